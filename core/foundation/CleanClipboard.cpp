// CleanClipboard.cpp - emptying the process's clipboard.
#include "foundation/CleanClipboard.h"

#include "base/Clipboard.h"

void CleanClipboard() {
  if (!OpenClipboard())
    return;
  EmptyClipboard();
  CloseClipboard();
}
