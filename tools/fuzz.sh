#!/usr/bin/env bash
# Builds the fuzz targets of the file readers in the sanitizer build (build-asan/, clang: its libraries
# carry libFuzzer's coverage, so only the targets' own sources are compiled for them; the sanitizer
# test run builds them too) and runs each over its seed corpus for SECONDS (default 60).
# Usage: tools/fuzz.sh [SECONDS] [-j JOBS] [TARGET...]
#   JOBS targets run at once (default 1); without TARGETs every target of tests/fuzz/corpus/ runs.
# A target works on a corpus of its own in build-asan/fuzz/corpus/<target> (the inputs it finds go
# there; the seeds in tests/fuzz/corpus/<target> are only read), logs to
# build-asan/fuzz/logs/<target>.log and leaves an input that broke a reader in
# build-asan/fuzz/artifacts/. Prints the inputs tried per target; exits 1 when a target found a fault.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=60
jobs=1
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
  -j) jobs="$2"; shift 2 ;;
  -j*) jobs="${1#-j}"; shift ;;
  [0-9]*) seconds="$1"; shift ;;
  *) targets+=("$1"); shift ;;
  esac
done
if [ ${#targets[@]} -eq 0 ]; then
  for d in "$top"/tests/fuzz/corpus/*/; do
    targets+=("$(basename "$d")")
  done
fi

"$top/tools/setup.sh"
"$top/tools/setup.sh" "$top/tools/packages-test.txt"
build=$("$top/tools/build.sh" --sanitize --target "${targets[@]}" | tail -n 1)
dir="$build/fuzz"
mkdir -p "$dir/artifacts" "$dir/logs"
# The caches system libraries keep until exit (fontconfig's font patterns, met by readers whose
# input is drawn) are no leaks of a reader: the same suppressions as the sanitizer test run.
export LSAN_OPTIONS="suppressions=$top/tools/lsan-suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

run() {
  local name=$1
  mkdir -p "$dir/corpus/$name"
  # A reader taking 10 s over one input hangs; 2 GB of memory for one input is a fault too.
  "$build/bin/$name" "$dir/corpus/$name" "$top/tests/fuzz/corpus/$name" -max_total_time="$seconds" \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$dir/artifacts/$name-" \
    >"$dir/logs/$name.log" 2>&1 && echo ok >"$dir/logs/$name.status" || echo FAULT >"$dir/logs/$name.status"
}

running=0
for name in "${targets[@]}"; do
  rm -f "$dir/logs/$name.status"
  run "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait || true

failed=0
printf '%-24s %14s  %s\n' target "inputs tried" result
for name in "${targets[@]}"; do
  tried=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$dir/logs/$name.log" | tail -n 1 | grep -o '[0-9]*$' || true)
  result=$(cat "$dir/logs/$name.status" 2>/dev/null || echo FAULT)
  printf '%-24s %14s  %s\n' "$name" "${tried:-?}" "$result"
  if [ "$result" != ok ]; then
    failed=1
    echo "--- $dir/logs/$name.log (end):"
    tail -n 40 "$dir/logs/$name.log"
  fi
done
exit "$failed"
