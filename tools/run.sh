#!/usr/bin/env bash
# Installs what is missing, builds the release program and starts it in the current folder.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/tools/install-deps.sh" run
cmake -S "$here" -B "$here/build-release" -DCMAKE_BUILD_TYPE=Release -DGLIMMOR_TESTS=OFF >/dev/null
cmake --build "$here/build-release" -j"$(nproc)" --target glimmor
exec "$here/build-release/src/glimmor" "$@"
