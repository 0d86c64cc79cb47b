#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks optimised and runs them all.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh bench
for b in build/bench/bench/bench_*; do
  [[ -x "$b" ]] || continue
  # Arguments are Google Benchmark flags; the bench scripts take theirs from the environment.
  if [[ "$(head -c 2 "$b")" == "#!" ]]; then
    "$b"
  else
    "$b" "$@"
  fi
done
