// Utf16.h - UTF-16 text (files written by programs of the wide-character world) to UTF-8.
#pragma once

#include <string>
#include <string_view>

// Converts UTF-16 bytes (little- or big-endian, without byte-order mark) to UTF-8. Strict: an odd
// byte count or an unpaired surrogate gives false with the byte offset of the fault in `badOffset`
// (when given) and `out` unchanged. Lenient: an unpaired surrogate becomes U+FFFD and a trailing odd
// byte is dropped; always true.
bool Utf8FromUtf16(std::string_view bytes, bool bigEndian, bool strict, std::string& out, size_t* badOffset = nullptr);
