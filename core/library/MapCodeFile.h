// MapCodeFile.h - the coded form in which library files store their items.
//
// The code runs over the bytes with an 8-bit key: each output byte is the input byte XOR the key,
// and the key then becomes the coded byte of that step (the output when coding, the input when
// decoding) rotated left by kMapCodeRotation bits. The key starts at kMapCodeInitialKey. Coding and
// then decoding gives the bytes back. Library files written with other values cannot be read with
// these: they are part of the file format (docs/aslib-format.md).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::uint8_t kMapCodeInitialKey = 0xA5;
inline constexpr int kMapCodeRotation = 3;
// Files of this size (bytes) or longer are not coded.
inline constexpr std::int64_t kMapCodeSizeLimit = 1048576;

// The coded (coding true) or decoded form of the bytes.
std::string MapCodeBytes(std::string_view bytes, bool coding);

// Writes the coded (flag 1) or decoded (flag 0) form of the whole source file into the target file.
// A source that cannot be opened is tried once more after 100 ms. A source of kMapCodeSizeLimit
// bytes or more is refused before anything is written, and the target is written whole or not at
// all, so a failure leaves an existing target as it was. 1 on success, 0 on failure.
int MapCodeFile(std::string_view source, std::string_view target, int coding);
