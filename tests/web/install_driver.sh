#!/usr/bin/env bash
# Installs the browser driver pinned by package-lock.json beside this script into build/web-driver
# of the checkout, never downloading a browser of its own; does nothing when it is current.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir=$(cd "$here/../.." && pwd)/build/web-driver
mkdir -p "$dir"
if cmp -s "$here/package-lock.json" "$dir/package-lock.json" && [[ -d $dir/node_modules/playwright-core ]]; then
  exit 0
fi
cp "$here/package.json" "$here/package-lock.json" "$dir/"
echo "Installing the browser driver into $dir"
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 PUPPETEER_SKIP_DOWNLOAD=1 \
  npm ci --prefix "$dir" --no-audit --no-fund --loglevel=error
