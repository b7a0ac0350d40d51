// StrArr.h - splitting a text into a list of pieces and finding a text in such a list.
//
// Texts are UTF-8; separators are single ASCII characters, so a multi-byte character is never split,
// and letter case is folded for ASCII letters only. The report helpers of the application and the
// usage filters of the model read lists this way.
#pragma once

#include <string>
#include <vector>

// Splits `text` at `sep` into `out` (emptied first). The whole text is trimmed of white space first;
// an empty remainder gives no piece. Every piece before a separator is trimmed and kept only when
// not empty; the piece after the last separator is kept as it stands, also when empty
// ("a, b ,,c" -> "a" "b" "c"; "a,b," -> "a" "b" ""; "a, b" -> "a" " b"). A separator that is not an
// ASCII character never matches, so such a text stays one piece.
void StrToStrArr(const std::string& text, std::vector<std::string>& out, char sep);

// Whether `text` is an element: compared exactly when `matchCase` is set, with ASCII letters folded
// when not. `index` is set to the first equal element, or -1.
bool StrInStrArr(const std::vector<std::string>& items, const std::string& text, int& index, bool matchCase);
bool StrInStrArr(const std::vector<std::string>& items, const std::string& text, bool matchCase);
