// CSCellNumEdit.cpp - characters of the numeric cell editor.
#include "foundation/CSCellNumEdit.h"

#include "foundation/EditTyping.h"

CSCellNumEdit::CSCellNumEdit(CSGridCell* cell, int editType, int precision)
    : CSCellEdit(cell), CSNumLogic(precision), m_editType(editType) {
  m_edit.GetMessageMap().OnMessage(WM_CHAR, [this](WPARAM w, LPARAM l) {
    OnChar(static_cast<unsigned>(w), static_cast<unsigned>(l & 0xFFFF), static_cast<unsigned>((l >> 16) & 0xFFFF));
    return LRESULT(0);
  });
}

void CSCellNumEdit::OnChar(unsigned nChar, unsigned nRepCnt, unsigned nFlags) {
  if (m_editType == kNumber)
    CSNumLogic::OnChar(nChar, nRepCnt, nFlags);
  else
    m_edit.OnChar(nChar, nRepCnt, nFlags);
}

void CSCellNumEdit::OnBaseChar(unsigned nChar, unsigned nRepCnt, unsigned nFlags) { m_edit.OnChar(nChar, nRepCnt, nFlags); }

void CSCellNumEdit::SetSel(long first, long last) {
  SelectEditRange(m_edit, first, last);
}

void CSCellNumEdit::PeekMessage() { DropTypedAhead(m_edit); }

bool CSCellNumEdit::Input(const std::string& text, std::string& error) {
  if (!TypeIntoEdit(m_edit, text)) {
    error = "\"" + text + "\" cannot be typed into this cell";
    return false;
  }
  SetModified(1);
  return true;
}
