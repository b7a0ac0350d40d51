// Text.h - everyday operations on UTF-8 texts: ASCII case folding, trimming, splitting, replacing.
//
// Case folding touches ASCII letters only; bytes of multi-byte characters are never changed, so a
// Chinese text compares and folds as itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

std::string AsciiUpper(std::string_view s);
std::string AsciiLower(std::string_view s);
// Equality and three-way comparison with ASCII letters folded to one case.
bool EqualsNoCase(std::string_view a, std::string_view b);
int CompareNoCase(std::string_view a, std::string_view b);

// Whitespace here is ASCII blank, tab, CR, LF, VT and FF.
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);
std::string Trim(std::string_view s);

// Splits at every occurrence of `sep` (a non-empty text). Empty pieces are kept unless
// `keepEmpty` is false; an empty text gives one empty piece when kept, none otherwise.
std::vector<std::string> Split(std::string_view s, std::string_view sep, bool keepEmpty = true);
std::string Join(const std::vector<std::string>& parts, std::string_view sep);

// Replaces every occurrence of `from` (non-empty) by `to`, left to right, without rescanning what was
// inserted. Returns the number of replacements.
size_t ReplaceAll(std::string& s, std::string_view from, std::string_view to);
std::string Replaced(std::string_view s, std::string_view from, std::string_view to);

bool StartsWithNoCase(std::string_view s, std::string_view prefix);
bool EndsWithNoCase(std::string_view s, std::string_view suffix);
