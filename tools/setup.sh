#!/usr/bin/env bash
# Installs the Debian packages of a package list that are missing. Idempotent and quiet.
# Usage: tools/setup.sh [LIST]   (default: tools/packages.txt, what the build and the main job need;
# tools/test.sh adds tools/packages-test.txt, the outside programs the tests check against)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
list="${1:-$here/packages.txt}"
if [ ! -r "$list" ]; then
  echo "setup: cannot read package list $list" >&2
  exit 2
fi
mapfile -t wanted < <(grep -v '^#' "$list" | sed 's/\s*$//; /^\s*$/d')
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
