#!/usr/bin/env bash
# Builds a configured build folder with all cores through the shared compiler cache, what the build
# prints going to stderr. Usage: tools/cached-build.sh DIR [cmake --build options...]
# An object left incomplete (a damaged cache entry, a compile stopped while it wrote) looks up to date
# and fails every later link with "file too short". When a build fails, such objects are removed and
# compiled again past the cache, whose entry is replaced, and the build is tried once more; a build
# that failed for another reason fails again the same way.
set -euo pipefail
dir=$1
shift
if cmake --build "$dir" -j "$(nproc)" "$@" >&2; then
  exit 0
fi
damaged=0
while IFS= read -r -d '' object; do
  if ! objdump -h "$object" >/dev/null 2>&1; then
    echo "build: incomplete object $object: compiled again" >&2
    rm -f "$object"
    damaged=1
  fi
done < <(find "$dir" -name '*.o' -print0)
[ "$damaged" = 1 ] || exit 1
CCACHE_RECACHE=1 cmake --build "$dir" -j "$(nproc)" "$@" >&2
