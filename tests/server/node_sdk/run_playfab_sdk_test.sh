#!/usr/bin/env bash
# Runs the PlayFab Node SDK test against satsferry-server serving TLS with a certificate made
# for this run.   run_playfab_sdk_test.sh SERVER_BINARY NODE_MODULES_PARENT
set -euo pipefail
server=${1:?server binary}
node_dir=${2:?folder holding node_modules}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
server_pid=
cleanup() {
  [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "/CN=127.0.0.1" \
  -addext "subjectAltName=IP:127.0.0.1" -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
# An accepting stand-in verifier: a won verdict for the one run the test sends.
cat >"$work/verifier.sh" <<'SH'
cat >/dev/null
echo '{"verdict":"won","build":"node-sdk-test","run":"node-sdk-run","level":1,"ship":1,"sim_seconds":1,"frames":60}'
SH
cat >"$work/server.toml" <<TOML
[server]
database = "sqlite:$work/rewards.sqlite3"
tls_certificate = "$work/cert.pem"
tls_private_key = "$work/key.pem"
session_secret = "node-sdk-test"
[wallet]
base_url = "http://127.0.0.1:9/"
[verify]
speed_rule = false
[[verify.builds]]
id = "node-sdk-test"
command = ["/bin/sh", "$work/verifier.sh"]
TOML
coproc SERVER { exec "$server" --config "$work/server.toml" --listen 127.0.0.1:0 --admin-listen 127.0.0.1:0; }
server_pid=$SERVER_PID
read -r -t 30 word url <&"${SERVER[0]}"
[[ "$word" == listening ]] || { echo "the server did not start" >&2; exit 1; }

SATSFERRY_SERVER_URL=$url NODE_EXTRA_CA_CERTS="$work/cert.pem" NODE_PATH="$node_dir/node_modules" \
  node --test "$here/playfab_sdk_test.js"
