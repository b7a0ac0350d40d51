// SelectWithKeywords.h - a selection at the command line that also takes a keyword typed instead
// of a pick.
//
// The user picks objects as usual; text that names no object is taken as a keyword: it is kept,
// the selection is ended as an Enter would, and the caller gets the keyword back. The keyword
// buffer is the module's one and is emptied at each selection.
#pragma once

#include <string>

class PickSet;
struct resbuf;

struct SSelectKeywordOptions {
  // Clears the pick-first selection first when the document's pick-first set is empty.
  bool clearEmptyPickFirst = true;
  // Turns the typed keyword to upper case (ASCII letters only).
  bool upperCaseKeyword = false;
};

// Fills `set` (emptied first) by a selection with the prompt (and the standard remove prompt) and
// the filter. Returns RTNORM (5100) with the set filled, RTKWORD (-5005) with `keyword` set when a
// keyword was typed, or another selection result (RTCAN cancelled, RTERROR nothing selected).
int SelectWithKeywords(PickSet& set, std::string& keyword, const char* prompt, const resbuf* filter,
                       const SSelectKeywordOptions& options = {});
