// Utf32Text.h - characters (Unicode code points) of UTF-8 texts, for rules that count characters
// rather than bytes (line lengths of files read by outside programs, names cut to a length).
#pragma once

#include <string>
#include <string_view>

// A malformed byte (also of an overlong form, a surrogate or a value past U+10FFFF) counts as one
// character and converts to U+FFFD.
size_t Utf8CharCount(std::string_view s);
std::u32string Utf32FromUtf8(std::string_view s);
std::string Utf8FromUtf32(std::u32string_view s);
