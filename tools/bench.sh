#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them; extra arguments go to Google Benchmark.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/tools/install-deps.sh" test
cmake -S "$here" -B "$here/build-bench" -DCMAKE_BUILD_TYPE=Release -DGLIMMOR_TESTS=OFF -DGLIMMOR_BENCH=ON >/dev/null
cmake --build "$here/build-bench" -j"$(nproc)" --target glimmor_bench
for b in "$here"/build-bench/bench/*_bench; do
  echo "== $(basename "$b")"
  "$b" "$@"
done
