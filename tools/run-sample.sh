#!/usr/bin/env bash
# Sets up a fresh machine, builds the suite and runs its main job on the shipped sample data:
# cadhost loads the plug-ins of samples/main-job/load.lst, opens the two-storey residential sample,
# runs samples/main-job/run.scr (docs/script-format.md) and writes a plan picture and a copy of the
# drawing into build/sample-out/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/setup.sh"
dir=$("$top/tools/build.sh" | tail -n 1)
out="$dir/sample-out"
rm -rf "$out"
mkdir -p "$out"
cd "$out"
"$dir/bin/cadhost" --data "$top/data" --version
"$dir/bin/cadhost" --data "$top/data" --load "$top/samples/main-job/load.lst" \
  "$top/samples/residential/residential-2storey.dwx" --script "$top/samples/main-job/run.scr"
echo "sample output in $out:"
ls "$out"
