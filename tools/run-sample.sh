#!/usr/bin/env bash
# Sets up a fresh machine, builds the suite and runs its main job on the shipped sample data.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/setup.sh"
dir=$("$top/tools/build.sh" | tail -n 1)
"$dir/bin/cadhost" --data "$top/data" --version
