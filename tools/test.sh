#!/usr/bin/env bash
# Installs what the tests need, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer (clang, with the fuzz targets) and runs every test
# through CTest. The real-window tests start and stop their own Xvfb.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/tools/install-deps.sh" test
build="$here/build-test"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DGLIMMOR_SANITIZE=ON -DGLIMMOR_FUZZ=ON -DGLIMMOR_FUZZ_SECONDS="${GLIMMOR_FUZZ_SECONDS:-5}" >/dev/null
cmake --build "$build" -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$build" && ctest --output-on-failure -j"$(nproc)" </dev/null
# The short soak's figures: frames, slowest frame, memory, frames per screen.
grep -h -A4 '^soak seed' Testing/Temporary/LastTest.log || true
