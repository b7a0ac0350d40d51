// TrimString.h - a text cut to a number of characters (not bytes): the prefix that names of room
// types may not share.
#pragma once

#include <string>
#include <string_view>

// The first `n` characters of the UTF-8 text, or the whole text when it is not longer; a negative
// `n` gives an empty text.
std::string TrimString(std::string_view text, int n);
