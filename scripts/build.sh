#!/usr/bin/env bash
# Configures and builds one build folder: build.sh release|test|bench
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-release}
case "$kind" in
  release) flags=(-DCMAKE_BUILD_TYPE=Release -DSATSFERRY_TESTS=OFF -DSATSFERRY_BENCHMARKS=OFF
                  -DSATSFERRY_PACKAGING=ON) ;;
  # Light optimisation and line tables only: half the compile time of -O2 -g, asserts on.
  test) flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1"
               -DSATSFERRY_SANITIZE=ON -DSATSFERRY_WERROR=ON -DSATSFERRY_BENCHMARKS=OFF) ;;
  bench) flags=(-DCMAKE_BUILD_TYPE=Release -DSATSFERRY_TESTS=OFF -DSATSFERRY_BENCHMARKS=ON) ;;
  *) echo "usage: $0 release|test|bench" >&2; exit 2 ;;
esac
# ccache's own folder (~/.cache/ccache) outlives a checkout; paths under the checkout hash the same
# from any clone.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
# SATSFERRY_BUILD_DIR and JOBS let several people build side by side in one checkout.
dir=${SATSFERRY_BUILD_DIR:-build/$kind}
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir" --parallel "${JOBS:-$(nproc)}"
