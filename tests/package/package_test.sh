#!/usr/bin/env bash
# Makes both packages, extracts them into a throw-away root and checks what they install; runs
# the installed game to a won level 1 and the installed server to /healthz with the sandbox
# wallet; runs lintian on both and systemd-analyze verify on the unit.
# package_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
src=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

if ! "$src/scripts/package.sh" "$work/debs" >"$work/package.log" 2>&1; then
  cat "$work/package.log" >&2
  fail "scripts/package.sh failed"
fi
game_deb=$(echo "$work"/debs/satsferry_*.deb)
server_deb=$(echo "$work"/debs/satsferry-server_*.deb)
[[ -f $game_deb && -f $server_deb ]] || fail "expected satsferry and satsferry-server packages"

# The files each package must hold, and what must not be there.
root=$work/root
dpkg-deb -x "$game_deb" "$root"
dpkg-deb -x "$server_deb" "$root"
expected=(
  usr/games/satsferry
  usr/share/satsferry/data/boats.json
  usr/share/satsferry/data/levels
  usr/share/satsferry/config/game.toml
  usr/share/satsferry/config/ads.toml
  usr/share/applications/satsferry.desktop
  usr/share/applications/satsferry-link.desktop
  usr/share/icons/hicolor/256x256/apps/satsferry.png
  usr/share/icons/hicolor/scalable/apps/satsferry.svg
  usr/share/man/man6/satsferry.6.gz
  usr/share/doc/satsferry/copyright
  usr/share/doc/satsferry/README.md
  usr/share/doc/satsferry/docs/playing.md
  usr/share/doc/satsferry/docs/command-line.md
  usr/bin/satsferry-server
  usr/bin/satsferry-sandbox-wallet
  etc/satsferry/server.toml
  etc/satsferry/sandbox_wallet.toml
  lib/systemd/system/satsferry-server.service
  usr/share/satsferry-server/wheel_prizes.json
  usr/share/man/man8/satsferry-server.8.gz
  usr/share/man/man1/satsferry-sandbox-wallet.1.gz
  usr/share/doc/satsferry-server/copyright
  usr/share/doc/satsferry-server/server.md
)
for path in "${expected[@]}"; do
  [[ -e $root/$path ]] || fail "$path is not installed"
done
[[ ! -e $root/etc/satsferry/satsferry-server.env ]] || fail "the secrets file is shipped"
grep -qx 'MimeType=x-scheme-handler/satsferry;' "$root/usr/share/applications/satsferry-link.desktop" ||
  fail "the link handler does not register x-scheme-handler/satsferry"
grep -q '^Icon=satsferry$' "$root/usr/share/applications/satsferry.desktop" || fail "no icon"
# No installed file, the programs included, names the checkout.
if grep -rlF "$src" "$root"; then fail "installed files name the checkout $src"; fi
# The man page as plain text: its options from --help, the installed folders, not the checkout's.
man_text=$(zcat "$root/usr/share/man/man6/satsferry.6.gz" | sed 's/\\-/-/g')
grep -q -- '--autopilot' <<<"$man_text" || fail "the man page lacks the options of --help"
grep -q 'DIR=/usr/share/satsferry/data' <<<"$man_text" || fail "the man page names no installed data"
if grep -F "$src" <<<"$man_text"; then fail "the man page names the checkout"; fi
depends() { dpkg-deb -f "$1" Depends; }
for lib in libsdl2-2.0-0 libbullet3 libsqlite3-0 fonts-dejavu-core; do
  depends "$game_deb" | grep -q "$lib" || fail "satsferry does not depend on $lib"
done
for lib in libpqxx libsqlite3-0 libssl3 adduser; do
  depends "$server_deb" | grep -q "$lib" || fail "satsferry-server does not depend on $lib"
done
dpkg-deb --ctrl-tarfile "$server_deb" | tar -xO ./conffiles | grep -qx /etc/satsferry/server.toml ||
  fail "/etc/satsferry/server.toml is not a conffile"
echo "installed paths: ok"

# The installed game, moved away from where it was extracted, finds its data beside it and keeps
# the player's data in the XDG folder.
mv "$root" "$work/moved"
root=$work/moved
home=$work/home
report=$(HOME=$home XDG_DATA_HOME= SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  "$root/usr/games/satsferry" --headless --level 1 --autopilot win --seconds 150 --report json \
  2>"$work/game.log") || { cat "$work/game.log" >&2; fail "the installed game failed"; }
grep -q '"outcome":"won"' <<<"$report" || { cat "$work/game.log" >&2; fail "level 1 not won: $report"; }
[[ -f $home/.local/share/satsferry/settings.sqlite3 ]] || fail "no settings store in the XDG folder"
"$root/usr/games/satsferry" --help | grep -qF "$root/usr/share/satsferry/data" ||
  fail "the installed game does not look for its data beside it"
echo "installed game: won level 1"

# The installed server with its sandbox wallet, secrets from the environment, on loopback.
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT
export SATSFERRY_WALLET_API_KEY=package-test-key SATSFERRY_WALLET_CLIENT_SECRET=package-test-secret
export SATSFERRY_SESSION_SECRET=package-test-session-secret-0123456789abcdef
# Waits for a program's "listening URL" line on its stdout (FILE) and prints the URL.
listening_url() {
  for _ in $(seq 300); do
    if url=$(sed -n 's/^listening //p' "$1") && [[ -n $url ]]; then
      echo "${url%/}"
      return
    fi
    sleep 0.1
  done
  cat "$1" "$2" >&2
  fail "$3 did not start"
}
"$root/usr/bin/satsferry-sandbox-wallet" --config "$root/etc/satsferry/sandbox_wallet.toml" \
  --listen 127.0.0.1:0 >"$work/wallet.out" 2>"$work/wallet.log" &
pids+=($!)
wallet=$(listening_url "$work/wallet.out" "$work/wallet.log" "the sandbox wallet")
# The installed settings, with the paths of this root in place of /usr.
sed -e "s|\"/usr/|\"$root/usr/|" -e "s|^base_url = .*|base_url = \"$wallet/\"|" \
  "$root/etc/satsferry/server.toml" >"$work/server.toml"
mkdir -p "$work/state"
"$root/usr/bin/satsferry-server" --config "$work/server.toml" --listen 127.0.0.1:0 --admin-listen 127.0.0.1:0 \
  --db "sqlite:$work/state/satsferry-server.sqlite3" >"$work/server.out" 2>"$work/server.log" &
pids+=($!)
server=$(listening_url "$work/server.out" "$work/server.log" "the server")
port=${server##*:}
exec 3<>"/dev/tcp/127.0.0.1/$port"
printf 'GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n' >&3
health=$(cat <&3)
exec 3<&-
grep -q '^HTTP/1.1 200' <<<"$health" || fail "/healthz answered: $health"
grep -q '"status":"ok"' <<<"$health" || fail "/healthz answered: $health"
echo "installed server: /healthz ok"

# lintian: no errors; its warnings are printed.
status=0
lintian --tag-display-limit 0 --fail-on error "$game_deb" "$server_deb" >"$work/lintian.log" 2>&1 ||
  status=$?
grep -v 'running with root privileges' "$work/lintian.log" || true
((status == 0)) || fail "lintian found errors"
echo "lintian: no errors"

# The unit, checked by systemd on this machine with its programs' paths pointed into the root
# (--root would want a whole system there); its man page is looked up there too.
mkdir -p "$work/unit"
sed "s|=/usr/bin/|=$root/usr/bin/|g" "$root/lib/systemd/system/satsferry-server.service" \
  >"$work/unit/satsferry-server.service"
status=0
MANPATH=$root/usr/share/man systemd-analyze verify "$work/unit/satsferry-server.service" \
  >"$work/unit.log" 2>&1 || status=$?
cat "$work/unit.log"
[[ $status -eq 0 && ! -s $work/unit.log ]] || fail "systemd-analyze verify refused the unit"
echo "systemd unit: verified"
