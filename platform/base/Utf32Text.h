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
// Byte offset of character `n` of UTF-8 text, a character being a byte with the continuation bytes
// after it (the size when `n` is past the end; 0 for n <= 0). An edit's caret and selection count so.
size_t Utf8ByteOfChar(std::string_view s, int n);
