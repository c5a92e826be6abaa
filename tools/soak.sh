#!/usr/bin/env bash
# Runs the whole-program soak for any seed and frame count, e.g.
#   tools/soak.sh --seed 42 --frames 200000                 (AddressSanitizer, UBSan, leak checks)
#   tools/soak.sh --release --seed 7 --frames 1000000 --report-every 100000
#   tools/soak.sh --release --memory                        (memory with the benchmark world)
# Other arguments go to glimmor_soak (see tests/soak/soak.cpp).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/tools/install-deps.sh" test
if [[ "${1:-}" == "--release" ]]; then
  shift
  build="$here/build-soak-release"
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ >/dev/null
else
  build="$here/build-soak"
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DGLIMMOR_SANITIZE=ON >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target glimmor_soak
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
exec "$build/tests/soak/glimmor_soak" "$@"
