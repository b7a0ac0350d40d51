// CUiAction.h - one thing a user does to a dialog, as a responder hands it to the modal loop.
//
// Parsed from a script line (docs/dialog-actions.md): a verb, the control id it acts on (0 for the
// dialog itself) and its arguments. `text` holds the rest of the line after the id, untouched, for
// verbs that take free text ("type 211 北京 朝阳").
#pragma once

#include <string>
#include <vector>

struct CUiAction {
  std::string verb; // lower case: press, check, type, select, dblclick, set, tree, treecheck, label,
                    // cell, edit, cellbutton, fold, page, wait, ok, cancel, close
  int id = 0;
  std::vector<std::string> args; // the words after the id
  std::string text;              // everything after the id, blanks kept
  std::string line;              // the line as written, for messages
};
