#!/usr/bin/env bash
# Builds the game for the web (build/web: the page in www/, the Node.js verifier in verify/) and
# serves it with the rewards server and the sandbox wallet on loopback, printing the address.
# --build-only builds and stops there (tests, CI).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_only=false
[[ "${1:-}" == "--build-only" ]] && build_only=true
jobs=${JOBS:-8}
build="$root/build/web"

"$root/scripts/setup.sh"
command -v emcc >/dev/null || { echo "web.sh: emscripten (emcc) is not installed" >&2; exit 1; }
# Debian's emscripten finds its JavaScript tools (acorn) in Debian's Node.js module folder.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

prefix=$(JOBS=$jobs "$root/scripts/web-deps.sh")
echo "web.sh: building the game for the web in $build"
emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSATSFERRY_WERROR=ON \
  -DSATSFERRY_WEB_DEPS="$prefix" >/dev/null
cmake --build "$build" -j "$jobs"
$build_only && exit 0

"$root/scripts/build.sh" release
build_id=$(node "$build/verify/satsferry-verify.js" --build-id)
state=${XDG_DATA_HOME:-$HOME/.local/share}/satsferry/web-server
mkdir -p "$state"
# The server replays the page's wins with the web build's own verifier.
config="$state/server.toml"
cp "$root/config/server.toml" "$config"
cat >>"$config" <<TOML

[[verify.builds]]
id = "$build_id"
command = ["node", "$build/verify/satsferry-verify.js", "--verify-run", "-"]
memory_mb = 0   # WebAssembly under Node reserves ~10 GB of address space; its heap stops at 2 GB
TOML

export SATSFERRY_WALLET_API_KEY=${SATSFERRY_WALLET_API_KEY:-$(openssl rand -hex 24)}
export SATSFERRY_WALLET_CLIENT_SECRET=${SATSFERRY_WALLET_CLIENT_SECRET:-$(openssl rand -hex 24)}
export SATSFERRY_SESSION_SECRET=${SATSFERRY_SESSION_SECRET:-$(openssl rand -hex 32)}
listen=${SATSFERRY_WEB_LISTEN:-127.0.0.1:8080}
# /metrics on any free port unless named, so a server already on the usual one does not stop this.
admin_listen=${SATSFERRY_WEB_ADMIN_LISTEN:-127.0.0.1:0}
# The wallet sends a login back only to a registered address: the page's return page, exactly.
# The page learns the wallet's address from the server ([wallet] base_url of its config).
"$root/build/release/tools/satsferry-sandbox-wallet" --config "$root/config/sandbox_wallet.toml" \
  --redirect-uri "http://$listen/wallet-login.html" &
wallet=$!
trap 'kill "$wallet" 2>/dev/null || true' EXIT
echo "web.sh: open http://$listen/ in a browser"
"$root/build/release/server/satsferry-server" --config "$config" --listen "$listen" \
  --admin-listen "$admin_listen" --db "sqlite:$state/rewards.sqlite3" --web-root "$build/www"
