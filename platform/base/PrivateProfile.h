// PrivateProfile.h - the private-profile functions: one key of one ini file per call.
//
// Each call reads the file (code page 936, see IniFile.h; an unchanged file is parsed once and
// kept); sections and keys are matched without regard to ASCII case, and the last occurrence of a
// key counts. Paths are Windows-style or POSIX; relative ones lie under the installation root.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The leading decimal integer of the key's value (blanks skipped, an optional sign; 0 when the value
// does not start with a number). `defaultValue` when the file, the section or the key is missing or
// the value is empty.
int GetPrivateProfileIntA(std::string_view section, std::string_view key, int defaultValue, std::string_view path);
// The same key read whole, for a setting of the installation's or the user's ini files: the value
// one whole number (blanks around it allowed); `defaultValue` when the file, the section or the key
// is missing or the value is blank; a value that is not one ("1x", "abc", "1.5") is refused:
// `defaultValue`, and `refusal` (when given) names the key and the text ("NoDbRegion“1x”数值后有多余字符").
int GetPrivateProfileIntWhole(std::string_view section, std::string_view key, int defaultValue, std::string_view path,
                              std::string* refusal = nullptr);
// GetPrivateProfileIntWhole for one setting, a refused value named on the command line with its file
// ("<path>：LabelVisible“1x”数值后有多余字符，按默认值读取。").
int ReadProfileSettingInt(std::string_view section, std::string_view key, int defaultValue, std::string_view path);

// The key's value, without one pair of matching quotes (" or ') around it; `defaultValue` when the
// file, the section or the key is missing. With `bufferSize` > 0 the text is cut to at most
// bufferSize - 1 bytes of code page 936, never inside a character, as a buffer of that size holds.
std::string GetPrivateProfileStringA(std::string_view section, std::string_view key, std::string_view defaultValue,
                                     std::string_view path, size_t bufferSize = 0);

// Sets the key, creating the file and the section when they are missing; only the key's line
// changes and the file is written whole or not at all. False when the value cannot be stored (see
// IniFile::Set) or the file cannot be written; the reason goes to `error` when given.
bool WritePrivateProfileStringA(std::string_view section, std::string_view key, std::string_view value,
                                std::string_view path, std::string* error = nullptr);
