#!/usr/bin/env bash
# Reads ctest's log of a run (Testing/Temporary/LastTest.log of the build folder) and prints how many
# tests GoogleTest ran, passed, skipped and failed across the programs, then each failed test by
# name, the test a crashed or hung program was running, and how to run one again.
# Usage: tools/test-summary.sh LOG   (tools/test.sh calls it after ctest; exits 1 on a failure)
set -euo pipefail
log=$1
dir=$(cd "$(dirname "$log")/../.." && pwd)
[ -r "$log" ] || { echo "test-summary: no ctest log $log" >&2; exit 1; }
awk -v dir="$dir" '
function num(s) { sub(/^\[[^]]*\] */, "", s); return s + 0 }
function quote(s) { gsub(/[.*+?()|^$\[\]\\]/, "\\\\&", s); return s }
function finish() {
  if (name == "") return
  if (status == "Failed") {
    bad++
    if (listed > 0) {
      for (i = 1; i <= listed; i++) {
        printf "FAILED   %s: %s\n", name, lst[i]
        t = lst[i]; sub(/, where .*/, "", t)
        printf "         again alone: ctest --test-dir %s -R \"^%s$\" --output-on-failure\n", dir, quote(t)
      }
      if (seed != "")
        printf "         again in this order: GTEST_RANDOM_SEED=%s ctest --test-dir %s -R \"^%s$\" --output-on-failure\n", seed, dir, quote(name)
    } else if (running != "") {
      printf "CRASHED  %s: stopped in %s (crash, sanitizer report or timeout: see its output above)\n", name, running
      if (seed != "")
        printf "         again in this order: GTEST_RANDOM_SEED=%s ctest --test-dir %s -R \"^%s$\" --output-on-failure\n", seed, dir, quote(name)
    } else if (ran) {
      printf "FAILED   %s: after its tests passed (a leak or a check at exit: see its output above)\n", name
    } else {
      printf "FAILED   %s (see its output above)\n", name
    }
  }
  name = ""
}
/^[0-9]+\/[0-9]+ Testing: / { finish(); name = $0; sub(/^[0-9]+\/[0-9]+ Testing: /, "", name)
  status = ""; running = ""; listed = 0; inlist = 0; ran = 0; seed = ""; programs++; next }
/^Note: Randomizing tests. orders with a seed of / { seed = $NF; sub(/[^0-9]+$/, "", seed); if (seed == "") seed = $(NF-1) }
/^\[ RUN      \] / { running = substr($0, 14); next }
/^\[       OK \] / { running = ""; next }
/^\[==========\] [0-9]+ tests? from .* ran\./ { ran = 1; total += num($0); next }
/^\[  PASSED  \] [0-9]+ tests?\./ { passed += num($0); next }
/^\[  SKIPPED \] [0-9]+ tests?, listed below:/ { skipped += num($0); inlist = 0; next }
/^\[  FAILED  \] [0-9]+ tests?, listed below:/ { failed += num($0); inlist = 1; next }
/^\[  SKIPPED \] / { if ($0 ~ / \([0-9]+ ms\)$/) running = ""; next }
/^\[  FAILED  \] / { if ($0 ~ / \([0-9]+ ms\)$/) running = ""; else if (inlist) lst[++listed] = substr($0, 14); next }
/^Test Passed\./ { status = "Passed"; next }
/^Test Failed\./ { status = "Failed"; next }
/^End testing:/ { finish() }
END {
  finish()
  printf "GoogleTest: %d tests ran in %d ctest tests: %d passed, %d skipped, %d failed", total, programs, passed, skipped, failed
  printf "%s\n", (bad ? sprintf("; %d ctest tests failed", bad) : "")
  exit bad ? 1 : 0
}' "$log"
