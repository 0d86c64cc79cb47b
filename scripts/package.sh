#!/usr/bin/env bash
# Installs what is missing, builds the release and makes the Debian packages satsferry and
# satsferry-server with CPack: package.sh [OUTPUT_DIR] (default build/packages).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release
out=$(realpath -m "${1:-build/packages}")
mkdir -p "$out"
# fakeroot makes every file root's in the packages, whoever builds them.
fakeroot cpack --config "${SATSFERRY_BUILD_DIR:-build/release}/CPackConfig.cmake" -B "$out/cpack" >&2
mv -f "$out"/cpack/*.deb "$out"/
rm -rf "$out/cpack"
ls "$out"/*.deb
