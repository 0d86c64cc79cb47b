#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and the sanitizers, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh test
# GCC 12's sanitizer runtime can misread a dynamic TLS block (the GL driver's) as an old glibc
# header at exit, and the leak checker then dies before it reports. Without the __tls_get_addr
# interceptor those blocks are found through the heap like any other allocation.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# A test that hangs fails after ten minutes instead of holding the run.
ctest --test-dir build/test --output-on-failure --timeout 600 --parallel "$(nproc)" "$@"
