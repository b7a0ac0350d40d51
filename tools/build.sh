#!/usr/bin/env bash
# Configures and builds the suite with all cores. Usage: tools/build.sh [--sanitize] [BUILD-OPTIONS...]
# The normal build goes to build/; the sanitizer build to build-asan/ (clang, every library and
# program with AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer's coverage, test code
# without the coverage; the tests and the fuzz targets of tests/fuzz, no benchmarks). BUILD-OPTIONS
# go to cmake --build (--target T... builds only the targets named). The last line printed is the
# build folder (what the build prints goes to stderr).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir="$top/build"
# VESK_DEBUG_INFO=OFF: the plain build without debug information. Passed at every
# configuration, so that a build folder follows the environment of its latest build.
extra=(-DVESK_DEBUG_INFO="${VESK_DEBUG_INFO:-ON}")
if [ "${1:-}" = "--sanitize" ]; then
  shift
  dir="$top/build-asan"
  # The optimisation (-O1, test code -O0) and the debug information (line tables) come with
  # VESK_SANITIZE.
  extra+=(-DVESK_SANITIZE=ON -DVESK_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=None
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
fi
. "$top/tools/ccache-env.sh"
cmake -S "$top" -B "$dir" -G Ninja "${extra[@]}" >/dev/null
"$top/tools/cached-build.sh" "$dir" "$@"
echo "$dir"
