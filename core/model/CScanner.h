// CScanner.h - the answers of a model walk: go on, stop the current list, or stop everything.
#pragma once

struct CScanner {
  // What a visitor callback or an element's Scan answers. 0 and 1 go on; 2 skips the remaining
  // elements of the list being walked; 3 ends the whole walk at once. The Scan operations of the
  // model report only 0 or 3 to their caller.
  enum TNextAction : int { kContinue = 0, kGoOn = 1, kStopSiblings = 2, kAbort = 3 };
};
