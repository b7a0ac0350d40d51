#!/usr/bin/env bash
# Configures and builds the suite with all cores. Usage: tools/build.sh [--sanitize]
# The normal build goes to build/, the sanitizer build to build-asan/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir="$top/build"
extra=()
if [ "${1:-}" = "--sanitize" ]; then
  dir="$top/build-asan"
  extra=(-DVESK_SANITIZE=ON -DVESK_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
fi
export CCACHE_DIR="${CCACHE_DIR:-$top/.ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-3G}"
cmake -S "$top" -B "$dir" -G Ninja "${extra[@]}" >/dev/null
cmake --build "$dir" -j "$(nproc)"
echo "$dir"
