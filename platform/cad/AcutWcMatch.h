// AcutWcMatch.h - wildcard patterns as the host matches names (layers, entity types, block names).
//
// A pattern is a comma-separated list of alternatives; a text matches when one alternative matches
// it whole. In an alternative: "*" any run of characters (also none), "?" one character, "#" one
// digit, "@" one letter, "." one character that is neither digit nor letter, "[...]" one character
// of the set (ranges "a-z"; "[~...]" one not in it), "~" first negates the alternative, and "`"
// takes the next character literally ("`," for a comma). Characters are whole UTF-8 characters;
// letters and case folding are ASCII only.
#pragma once

#include "cad/EdCodes.h"

#include <string_view>

// RTNORM when `text` matches `pattern`, RTERROR otherwise (also for a null argument).
int acutWcMatch(const char* text, const char* pattern);
// The same with the choice of ignoring ASCII case (selection filters do).
bool WcMatch(std::string_view text, std::string_view pattern, bool ignoreCase);
