#!/usr/bin/env bash
# Starts or stops a throw-away PostgreSQL 15 cluster on loopback for tests and benchmarks.
#   pg_test_cluster.sh start STATE_DIR   -> writes STATE_DIR/url (postgresql://...) and STATE_DIR/data
#   pg_test_cluster.sh stop STATE_DIR
set -euo pipefail
action=${1:?start or stop}
state=${2:?state folder}
bin=/usr/lib/postgresql/15/bin

as_postgres() {
  if ((EUID == 0)); then runuser -u postgres -- "$@"; else "$@"; fi
}

stop_cluster() {
  if [[ -f "$state/data" ]]; then
    local data
    data=$(cat "$state/data")
    if [[ -d "$data" ]]; then
      as_postgres "$bin/pg_ctl" -D "$data/db" -m immediate -w stop >/dev/null 2>&1 || true
      rm -rf "$data"
    fi
  fi
  rm -f "$state/url" "$state/data"
}

case "$action" in
  start)
    if [[ ! -x "$bin/initdb" ]]; then
      echo "PostgreSQL 15 is missing: installing it from Debian"
      sudo_cmd=()
      ((EUID == 0)) || sudo_cmd=(sudo)
      DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends postgresql-15 \
        || { "${sudo_cmd[@]}" apt-get update -q && DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends postgresql-15; }
    fi
    mkdir -p "$state"
    stop_cluster
    data=$(mktemp -d /tmp/satsferry-pg.XXXXXX)
    chmod 755 "$data"
    ((EUID == 0)) && chown postgres:postgres "$data"
    echo "$data" >"$state/data"
    as_postgres "$bin/initdb" -D "$data/db" -A trust -U postgres >"$data/initdb.log" 2>&1
    # A free port: try random ones until the server comes up.
    for attempt in $(seq 1 20); do
      port=$((20000 + RANDOM % 40000))
      if as_postgres "$bin/pg_ctl" -D "$data/db" -l "$data/server.log" -w -t 30 \
        -o "-k $data -p $port -c listen_addresses=127.0.0.1 -c max_connections=600 -c shared_buffers=128MB" \
        start >/dev/null 2>&1; then
        echo "postgresql://postgres@127.0.0.1:$port/postgres" >"$state/url"
        echo "PostgreSQL test cluster on port $port"
        exit 0
      fi
    done
    echo "could not start PostgreSQL; see $data/server.log" >&2
    exit 1
    ;;
  stop)
    stop_cluster
    ;;
  *)
    echo "usage: $0 start|stop STATE_DIR" >&2
    exit 2
    ;;
esac
