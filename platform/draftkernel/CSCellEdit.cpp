// CSCellEdit.cpp - the edit-box cell editor's end tests.
#include "draftkernel/CSCellEdit.h"

#include <algorithm>

int CSCellEdit::IsLeftEnd() {
  int start = 0, end = 0;
  m_edit.GetSel(start, end);
  return end == 0 ? 1 : 0;
}

int CSCellEdit::IsRightEnd() {
  int start = 0, end = 0;
  m_edit.GetSel(start, end);
  const std::string t = m_edit.GetText();
  const int length = static_cast<int>(std::count_if(t.begin(), t.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
  return end == length ? 1 : 0;
}
