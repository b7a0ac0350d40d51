// FakeSvnClient.h - a stand-in for the version-control client in tests: a shell script that
// answers each call from canned files and records its arguments.
#pragma once

namespace testsupport {

// Answers every call from files "<command>.<n>.out/.err/.code/.sh" (the n-th call of that command)
// or "<command>.out/..." and records its arguments, one call a line.
inline constexpr const char* kFakeClient = R"(#!/bin/sh
d=$(dirname "$0")/canned
mkdir -p "$d"
echo "$*" >> "$d/calls"
n=$(cat "$d/$1.count" 2>/dev/null || echo 0)
n=$((n+1))
echo $n > "$d/$1.count"
f="$d/$1.$n"
[ -e "$f.code" ] || [ -e "$f.out" ] || [ -e "$f.err" ] || [ -e "$f.sh" ] || f="$d/$1"
[ -e "$f.out" ] && cat "$f.out"
[ -e "$f.err" ] && cat "$f.err" >&2
[ -e "$f.sh" ] && . "$f.sh"
exit $(cat "$f.code" 2>/dev/null || echo 0)
)";

} // namespace testsupport
