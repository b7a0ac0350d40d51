#!/usr/bin/env bash
# Sets up a fresh machine, builds the suite and runs every unit test.
# Usage: tools/test.sh [--sanitize] [--per-case]
#   --sanitize  the sanitizer build (build-asan/: AddressSanitizer, UndefinedBehaviorSanitizer)
#   --per-case  each test case in a process of its own (also VESK_TEST_PER_CASE=1): slower, to bisect
#               a failure that depends on what ran before it in the same program
# By default each test program runs whole, in one process, its tests shuffled (--gtest_shuffle), the
# programs in parallel (a program of many test sources as a few shards: GoogleTest's sharding); a test that does not restore what it changes fails there. A summary at the
# end counts the tests GoogleTest ran and names each failed or crashed test.
# Besides the build's packages it installs those of tools/packages-test.txt, the outside programs
# some tests check our files against (tests needing one are skipped where it is missing, unless
# VESK_REQUIRE_OFFICE=1 makes its absence a failure, as CI does).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=()
per_case="${VESK_TEST_PER_CASE:-0}"
for a in "$@"; do
  case "$a" in
  --sanitize) build=(--sanitize) ;;
  --per-case) per_case=1 ;;
  *) echo "usage: tools/test.sh [--sanitize] [--per-case]" >&2; exit 2 ;;
  esac
done
"$top/tools/setup.sh"
"$top/tools/setup.sh" "$top/tools/packages-test.txt"
dir=$("$top/tools/build.sh" "${build[@]}" | tail -n 1)
# intercept_tls_get_addr=0: the leak checker misreads the dynamic thread-local blocks of the
# libraries the host loads with its plug-ins (the ray tracer's thread pool has them) and its tracer
# crashes at exit ("Tracer caught signal 11"); without the interception it leaves those blocks
# unscanned, so what only they hold would be reported, never hidden.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:intercept_tls_get_addr=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
# The leak checker leaves alone only what tools/lsan-suppressions.txt names: system libraries' caches;
# options the caller sets come after, so they win.
export LSAN_OPTIONS="suppressions=$top/tools/lsan-suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# ctest knows each program whole (label "whole") and each of its cases (label "unit"); the layering
# checks carry neither label and run either way.
labels=(-LE unit)
[ "$per_case" = 1 ] && labels=(-LE whole)
# A failed program's output is kept at both ends: the first lines and the last 200 kB, where
# GoogleTest lists the failed tests and a crash report follows the test that was running.
rc=0
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" --timeout 1800 "${labels[@]}" \
  --test-output-size-failed 262144 --test-output-truncation middle || rc=$?
"$top/tools/test-summary.sh" "$dir/Testing/Temporary/LastTest.log" || rc=1
exit "$rc"
