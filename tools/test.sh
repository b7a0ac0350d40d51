#!/usr/bin/env bash
# Sets up a fresh machine, builds the suite and runs every unit test.
# Usage: tools/test.sh [--sanitize]   (the sanitizer build runs every test program whole)
# Besides the build's packages it installs those of tools/packages-test.txt, the outside programs
# some tests check our files against (tests needing one are skipped where it is missing, unless
# VESK_REQUIRE_OFFICE=1 makes its absence a failure, as CI does).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/setup.sh"
"$top/tools/setup.sh" "$top/tools/packages-test.txt"
dir=$("$top/tools/build.sh" "$@" | tail -n 1)
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
# Each test case in a process of its own; under the sanitizers each test program whole, in one
# process, its tests shuffled (tests that do not restore what they change fail there).
labels=(-LE whole)
[ "${1:-}" = "--sanitize" ] && labels=(-LE unit)
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" --timeout 600 "${labels[@]}"
