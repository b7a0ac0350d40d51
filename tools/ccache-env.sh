# Sourced by the build scripts: the compiler cache lives outside the clone, so a fresh clone (CI's
# second build, a worktree) reuses what an earlier one compiled; paths under the clone are hashed
# relative to it. Expects $top, the clone's top folder.
export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/vesk-ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$top}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
# Room for the two builds CI makes (the tests; the sanitizer build with the fuzz targets) without
# evicting each other.
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-10G}"
