// ListText.h - the list values of simulation input: a text of pieces between separator characters.
//
// A keyword that takes several values keeps them as one text with the pieces separated by "," (an
// hour range "1,8", the values of a day schedule "0,0.5,1"). The split and the join here are that
// list form's one rule; the schema's property classes and the multi-value grid use them. Pieces are
// never trimmed. The separator is one ASCII character, so a multi-byte character is never cut.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Appends the pieces of `text` to `list` (the list is not emptied first). An empty text appends
// nothing. Otherwise the text is cut at every separator; each piece before a separator is appended,
// an empty one only when `skipEmpty` is false; the piece after the last separator is always
// appended, also when it is empty ("a,,b" -> a, "", b; with skipEmpty a, b; "a," -> a, "" either way).
void SplitListText(std::string_view text, std::vector<std::string>& list, char separator, bool skipEmpty);

// Sets `result` to the elements joined with the separator, in order; with `skipEmpty` the empty
// elements are left out, so that no separator doubles or trails.
void CombListText(const std::vector<std::string>& list, std::string& result, char separator, bool skipEmpty);
