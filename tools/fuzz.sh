#!/usr/bin/env bash
# Runs every fuzz target for longer than the test command does (default 300 s each).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/tools/install-deps.sh" test
build="$here/build-fuzz"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DGLIMMOR_SANITIZE=ON -DGLIMMOR_FUZZ=ON -DGLIMMOR_FUZZ_SECONDS="${1:-300}" >/dev/null
cmake --build "$build" -j"$(nproc)"
cd "$build" && ctest --output-on-failure -R '^fuzz\.' </dev/null
