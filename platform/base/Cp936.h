// Cp936.h - code page 936 (GBK) at the boundaries of a UTF-8 program.
//
// Every text inside the suite is UTF-8. Files of the installation and of projects (ini files, dBase
// tables, archives, rule and text tables) hold code page 936; they are converted here, on reading and
// on writing. Where the stored files' byte order or byte lengths matter (sorted lists, fixed-width
// fields, byte-count truncation), the helpers below answer in code-page-936 terms for UTF-8 texts.
#pragma once

#include <string>
#include <string_view>

// True when every byte of the text is below 0x80: such a text reads the same in code page 936 and
// UTF-8, and needs no conversion.
bool IsAscii(std::string_view text);

// Converts code-page-936 bytes to UTF-8. Never fails: a byte sequence that is not valid code page 936
// becomes U+FFFD (one per offending byte), so a damaged file still reads.
std::string Utf8FromCp936(std::string_view cp936);

// Converts code-page-936 bytes to UTF-8 for readers that must refuse a damaged file rather than read
// it half converted. Returns false, leaving `out` empty and the offset of the first byte that is not
// code page 936 (an invalid byte, or a lead byte cut off by the end of the text) in `badOffset`
// (when given).
bool Utf8FromCp936Strict(std::string_view cp936, std::string& out, size_t* badOffset = nullptr);

// Converts the bytes of a text that should be code page 936 but that some writers stored as UTF-8
// (a name typed on another system, a file saved by a UTF-8 editor under its old declaration). Bytes
// beyond ASCII that form valid UTF-8 are taken as UTF-8: decoding them again as code page 936 would
// garble them, and code page 936 text of real words is almost never valid UTF-8. Other bytes are
// converted as Utf8FromCp936Strict does; false, `out` empty and the offset of the first bad byte in
// `badOffset` (when given), when they are neither.
bool Utf8FromCp936OrUtf8(std::string_view bytes, std::string& out, size_t* badOffset = nullptr);

// Converts UTF-8 to code-page-936 bytes. Returns false, leaving `out` empty and a message in `error`
// (when given) that names the character offset, when the text is not valid UTF-8 or holds a
// character that code page 936 cannot store.
bool Cp936FromUtf8(std::string_view utf8, std::string& out, std::string* error = nullptr);

// As above, but a character that cannot be stored becomes '?': for texts written to outside programs
// where a replaced character is better than no file.
std::string Cp936FromUtf8Lossy(std::string_view utf8);

// Number of bytes the UTF-8 text takes in code page 936 (a character that cannot be stored counts as
// the one byte of its '?' replacement).
size_t Cp936Length(std::string_view utf8);

// Three-way comparison of two UTF-8 texts by their code-page-936 bytes (unsigned), which is the order
// of sorted lists and tables written by the original platform: "<0", 0 or ">0".
int Cp936Compare(std::string_view a, std::string_view b);

// Strict weak ordering by code-page-936 bytes, for std::map / std::sort.
struct Cp936Less {
  bool operator()(std::string_view a, std::string_view b) const { return Cp936Compare(a, b) < 0; }
};

// The longest prefix of the UTF-8 text whose code-page-936 length is at most `maxBytes`; a character
// is never split.
std::string Cp936Truncate(std::string_view utf8, size_t maxBytes);

// True when the text is valid UTF-8.
bool IsValidUtf8(std::string_view text);
// In a text read as code page 936, a stretch that was written as UTF-8: the first run of bytes
// beyond ASCII that is valid UTF-8 made only of characters of three or four bytes, as Chinese
// text in UTF-8 is (code page 936 text of real words almost never is). False when there is none;
// else its byte offset and length.
bool FindUtf8Run(std::string_view bytes, size_t& offset, size_t& length);
// The byte offset of the first malformed UTF-8 sequence, or std::string_view::npos for valid UTF-8.
size_t InvalidUtf8At(std::string_view text);
