#!/usr/bin/env bash
# make-node-table-template.sh - writes the node-table template drawing
# "data/sys/节点表/节点表-模板.dwx": an empty node table (nine column heads, the title "线性热桥节点表",
# layer "_SYS_HBTB") placed at the origin by the thermal-bridge command CJDB through cadhost.
#   tools/make-node-table-template.sh [BUILD_DIR]   (default build/)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
host="${1:-$top/build}/bin/cadhost"
if [ ! -x "$host" ]; then
  echo "make-node-table-template: no cadhost at $host (run tools/build.sh first)" >&2
  exit 1
fi
out="$top/data/sys/节点表/节点表-模板.dwx"
mkdir -p "$(dirname "$out")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/template.scr" <<SCRIPT
CJDB
check 3070 1
OK
0,0
SAVEAS
$work/template.dwx
SCRIPT
(cd "$work" && "$host" --data "$top/data" --load BridgeSolver --script "$work/template.scr")
mv "$work/template.dwx" "$out"
git -C "$top" status --short -- "data/sys/节点表"
