#!/usr/bin/env bash
# Sets up a fresh machine, builds the suite and runs every unit test.
# Usage: tools/test.sh [--sanitize]   (the sanitizer build also runs the whole test suite)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/setup.sh"
dir=$("$top/tools/build.sh" "$@" | tail -n 1)
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" --timeout 300
