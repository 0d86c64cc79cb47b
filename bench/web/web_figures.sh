#!/usr/bin/env bash
# The web build's figures in headless Chromium, served as scripts/web.sh serves it: the compressed
# download, the time to the first frame and the frame rate of level 20. Builds what is missing.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
[[ -f "$root/build/web/www/index.html" ]] || "$root/scripts/web.sh" --build-only
"$root/scripts/build.sh" release >/dev/null
export NODE_PATH=$root/build/web-driver/node_modules
export SATSFERRY_SOURCE_DIR=$root
export SATSFERRY_SERVER_BINARY=$root/build/release/server/satsferry-server
export SATSFERRY_SANDBOX_WALLET_BINARY=$root/build/release/tools/satsferry-sandbox-wallet
export SATSFERRY_WEB_ROOT=$root/build/web/www
export SATSFERRY_WEB_VERIFIER=$root/build/web/verify/satsferry-verify.js
exec node "$root/bench/web/web_figures.js" "$@"
