#!/usr/bin/env python3
"""Lists the file-local functions that sources compiled in one unit could mistake for each other.

Usage: tools/unity-clashes.py UNITS_BUILD OBJECTS_BUILD

UNITS_BUILD is a build folder configured with units (VESK_UNITY_SIZE above 1); OBJECTS_BUILD one
where each source was compiled alone and without optimisation, so that no file-local function is
inlined away (e.g. `cmake -B build-alone -G Ninja -DVESK_UNITY_SIZE=1 -DCMAKE_BUILD_TYPE=Debug`,
built). The two may come from different clones: sources are matched by their path under the
source tree.

In a unit, what one source declares at file scope is seen by the sources after it. Two file-local
functions of the same name and the same parameters stop the compiler; of different parameters they
silently become one overload set, and a call in the later source may pick the earlier source's
function. Listed per unit:
  joins   a file-local function of an earlier source has the name of one the later source defines
          or calls, with other parameters (rename one of them);
  shadows a file-local function of an earlier source has the name of a function outside both
          that the later source calls (check that the call still means the outside one).
Exit status 1 when anything is listed.
"""
import json
import os
import re
import shlex
import subprocess
import sys
from collections import defaultdict
from concurrent.futures import ThreadPoolExecutor


def source_top(build):
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("CMAKE_HOME_DIRECTORY:"):
                return os.path.realpath(line.split("=", 1)[1].strip())
    sys.exit(f"{build}: no CMakeCache.txt with CMAKE_HOME_DIRECTORY")


def units(build, top):
    """Yields (unit path, [source paths relative to top]) for every unit of the build."""
    for root, dirs, files in os.walk(build):
        if not root.endswith(".units"):
            continue
        for name in sorted(files):
            if not name.endswith(".cpp"):
                continue
            path = os.path.join(root, name)
            members = []
            with open(path, encoding="utf-8") as f:
                for line in f:
                    m = re.match(r'#include "(.*)"', line)
                    if m:
                        src = os.path.realpath(os.path.join(root, m.group(1)))
                        members.append(os.path.relpath(src, top))
            yield path, members


def objects(build, top):
    """Maps each source (relative to the source tree) to its objects in the build."""
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        db = json.load(f)
    result = defaultdict(list)
    for entry in db:
        args = shlex.split(entry["command"])
        if "-o" not in args:
            continue
        obj = os.path.join(entry["directory"], args[args.index("-o") + 1])
        src = os.path.relpath(os.path.realpath(entry["file"]), top)
        result[src].append(obj)
    return result


ANON = "(anonymous namespace)::"
# A free function: at file scope or in a namespace (the suite's namespaces are lower case), in an
# anonymous namespace or not; no template, no member of a class.
FREE = re.compile(r"^(?:[a-z_]\w*::)*[A-Za-z_]\w*$")


def key_of(demangled):
    """The name a call would use (anonymous namespaces left out) and the parameter list of a free
    function; None for anything else (members and templates: a clash of those stops the compiler)."""
    if " [clone" in demangled:
        demangled = demangled[: demangled.index(" [clone")]
    bare = demangled.replace(ANON, "")
    cut = bare.find("(")
    if cut <= 0 or not FREE.match(bare[:cut]):
        return None
    # Something local to a function (a lambda, a class of its body) is no function of the file.
    depth = 0
    for i in range(cut, len(bare)):
        depth += {"(": 1, ")": -1}.get(bare[i], 0)
        if depth == 0:
            if bare.startswith("::", i + 1):
                return None
            break
    name, demangled = bare[:cut], bare
    if name.startswith(("std::", "__", "testing::", "_GLOBAL")):
        return None
    return name, demangled[cut:]


def symbols(obj):
    """(file-local free functions {name: {params}}, free functions used or defined {name})."""
    out = subprocess.run(["nm", "-C", obj], capture_output=True, text=True, check=True).stdout
    local, used = defaultdict(set), set()
    for line in out.splitlines():
        m = re.match(r"^(?:[0-9a-f]+)?\s+(\w) (.*)$", line)
        if not m:
            continue
        kind, name = m.groups()
        k = key_of(name)
        if k is None:
            continue
        used.add(k[0])
        if kind == "t":
            local[k[0]].add(k[1])
    return local, used


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    units_build, objects_build = sys.argv[1:]
    top_u, top_o = source_top(units_build), source_top(objects_build)
    objs = objects(objects_build, top_o)
    all_units = list(units(units_build, top_u))
    wanted = sorted({o for _, members in all_units for src in members for o in objs.get(src, [])
                     if os.path.exists(o)})
    with ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
        read = dict(zip(wanted, pool.map(symbols, wanted)))
    cache = {}

    def syms(src):
        if src not in cache:
            local, used = defaultdict(set), set()
            for obj in objs.get(src, []):
                if obj in read:
                    l, u = read[obj]
                    for n, p in l.items():
                        local[n] |= p
                    used |= u
            cache[src] = (local, used)
        return cache[src]

    found = 0
    missing = set()
    for unit, members in all_units:
        for i, later in enumerate(members):
            if later not in objs:
                missing.add(later)
                continue
            l_local, l_used = syms(later)
            for earlier in members[:i]:
                e_local, _ = syms(earlier)
                for name, params in sorted(e_local.items()):
                    if name in l_local and l_local[name] != params:
                        print(f"joins   {os.path.relpath(unit, units_build)}: {name}{sorted(params)} in "
                              f"{earlier}, {name}{sorted(l_local[name])} in {later}")
                        found += 1
                    elif name not in l_local and name in l_used:
                        print(f"shadows {os.path.relpath(unit, units_build)}: {name} of {earlier} "
                              f"is a name {later} calls")
                        found += 1
    for src in sorted(missing):
        print(f"note: {src} has no object in {objects_build}", file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
