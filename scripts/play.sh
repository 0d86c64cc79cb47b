#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release
# satsferry:// links (the wallet login's way back from the browser) open the game of this checkout:
# a desktop entry hands them over with --deep-link. Its own name leaves an installed package's
# satsferry.desktop unshadowed; the entry under that name that earlier runs wrote goes.
apps="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
mkdir -p "$apps"
if grep -qs '^Exec=.*/build/release/src/app/satsferry" --deep-link' "$apps/satsferry.desktop"; then
  rm -f "$apps/satsferry.desktop"
fi
cat > "$apps/satsferry-checkout.desktop" <<DESKTOP
[Desktop Entry]
Type=Application
Name=Sats Ferry (checkout)
Exec="$PWD/build/release/src/app/satsferry" --deep-link %u
MimeType=x-scheme-handler/satsferry;
NoDisplay=true
Terminal=false
DESKTOP
if command -v xdg-mime >/dev/null 2>&1; then
  xdg-mime default satsferry-checkout.desktop x-scheme-handler/satsferry || true
fi
exec build/release/src/app/satsferry "$@"
