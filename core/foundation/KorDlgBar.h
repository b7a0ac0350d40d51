// KorDlgBar.h - the 3D view module's progress bar, driven by name, and quiet LISP calls.
//
// The 3D view module registers the LISP functions "SetKorDlgBar" (title, range), "SetKorDlgBarPos"
// (position) and "RestoreKorDlgBar" with the host; every progress meter of the suite drives the bar
// through them. A function that is not registered (the module is not loaded) or fails changes
// nothing and reports nothing; whatever a function hands back is freed unread. Host's
// user-interface thread only.
#pragma once

#include <string>

struct resbuf;

// Calls the LISP function that the list names (its first item) and frees the list and the result.
// A null list is ignored.
void InvokeLispQuietly(resbuf* call);

// ("SetKorDlgBar" title range)
void KorDlgBarStart(const std::string& title, long range);
// ("SetKorDlgBarPos" pos)
void KorDlgBarPos(long pos);
// ("RestoreKorDlgBar")
void KorDlgBarRestore();
