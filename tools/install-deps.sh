#!/usr/bin/env bash
# Installs the Debian packages that are missing: "run" for building and running,
# "test" for the tests as well. Uses sudo when not root; never asks questions.
set -euo pipefail
packages=(g++ cmake make pkg-config liballegro4-dev libx11-dev libpng-dev libsndfile1-dev)
if [ "${1:-run}" = test ]; then
  packages+=(clang clang-format libclang-rt-dev googletest libgtest-dev libbenchmark-dev xvfb xdotool x11-utils)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get install -y --no-install-recommends "${missing[@]}" </dev/null ||
  { $sudo apt-get update </dev/null && $sudo apt-get install -y --no-install-recommends "${missing[@]}" </dev/null; }
