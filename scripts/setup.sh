#!/usr/bin/env bash
# Installs the Debian packages the project needs that are not installed yet, and the browser tests'
# npm driver; does nothing when all are there.
set -euo pipefail

packages=(
  cmake g++ ninja-build pkg-config ccache clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev fonts-dejavu-core
  libgles-dev libegl-dev libgl1-mesa-dri libglm-dev libstb-dev
  libbullet-dev
  libsqlite3-dev sqlite3
  libcurl4-openssl-dev libcpp-httplib-dev libboost1.81-dev libboost-url1.81-dev
  libpqxx-dev postgresql libicu-dev
  nlohmann-json3-dev libtomlplusplus-dev libcli11-dev libspdlog-dev
  libssl-dev openssl libhowardhinnant-date-dev
  xdg-utils
  libnotify-bin
  imagemagick
  dpkg-dev fakeroot lintian help2man lowdown librsvg2-bin systemd
  emscripten node-acorn chromium
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

# Node.js with npm may come from elsewhere than Debian; only ask for Debian's when there is none.
command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)

if ((${#missing[@]} > 0)); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if ((EUID != 0)); then
    sudo_cmd=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The browser tests' driver from npm, pinned by tests/web/package-lock.json, into build/.
"$(dirname "$0")/../tests/web/install_driver.sh"
