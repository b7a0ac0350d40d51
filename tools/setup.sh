#!/usr/bin/env bash
# Installs the Debian packages of a package list that are missing, and generates the locale the
# tests of number reading need (de_DE.UTF-8, a decimal-comma locale). Idempotent and quiet.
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
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
# Tests read numbers under a locale that writes a decimal comma (from the `locales` package).
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  echo "setup: generating the locale de_DE.UTF-8"
  $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
