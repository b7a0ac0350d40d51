#!/usr/bin/env bash
# Configures and builds the suite with all cores. Usage: tools/build.sh [--sanitize]
# The normal build goes to build/, the sanitizer build to build-asan/; the last line printed is the
# build folder (what the build prints goes to stderr).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir="$top/build"
extra=()
if [ "${1:-}" = "--sanitize" ]; then
  dir="$top/build-asan"
  extra=(-DVESK_SANITIZE=ON -DVESK_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
fi
. "$top/tools/ccache-env.sh"
cmake -S "$top" -B "$dir" -G Ninja "${extra[@]}" >/dev/null
"$top/tools/cached-build.sh" "$dir"
echo "$dir"
