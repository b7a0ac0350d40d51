#!/usr/bin/env bash
# regen-samples.sh - rewrites the shipped sample drawings and their folders' project settings with
# the generator of the current build (after a change to samples/buildings or to the filing); the
# test SampleDrawings.CheckedInFilesAreWhatTheBuilderDraws fails while they are stale.
#   tools/regen-samples.sh [BUILD_DIR]   (default build/)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
gen="${1:-$top/build}/bin/vesk-samplegen"
if [ ! -x "$gen" ]; then
  echo "regen-samples: no generator at $gen (run tools/build.sh first)" >&2
  exit 1
fi
"$gen" residential "$top/samples/residential/residential-2storey.dwx"
"$gen" public "$top/samples/public/public-small.dwx"
"$gen" workset residential "$top/data" "$top/samples/residential"
"$gen" workset public "$top/data" "$top/samples/public"
git -C "$top" status --short -- samples
