// CSCellButtonNumEdit.cpp - characters and read-only state of the numeric button cell editor.
#include "foundation/CSCellButtonNumEdit.h"

#include "foundation/EditTyping.h"

CSCellButtonNumEdit::CSCellButtonNumEdit(CSGridCell* cell, int editType, int precision, int readOnly)
    : CSCellButtonEdit(cell), CSNumLogic(precision), m_editType(editType), m_readOnly(readOnly) {
  m_edit.GetMessageMap().OnMessage(WM_CHAR, [this](WPARAM w, LPARAM l) {
    OnChar(static_cast<unsigned>(w), static_cast<unsigned>(l & 0xFFFF), static_cast<unsigned>((l >> 16) & 0xFFFF));
    return LRESULT(0);
  });
}

bool CSCellButtonNumEdit::Create(const CRect& rect) {
  const bool made = CSCellButtonEdit::Create(rect);
  OnCreate();
  return made;
}

int CSCellButtonNumEdit::OnCreate() {
  m_edit.SetReadOnly(m_readOnly != 0);
  return 0;
}

void CSCellButtonNumEdit::OnChar(unsigned nChar, unsigned nRepCnt, unsigned nFlags) {
  // A read-only editor takes no keystroke at all: the numeric logic would otherwise write its value
  // back into the text when the key changed nothing.
  if (m_edit.IsReadOnly())
    return;
  if (m_editType == kNumber)
    CSNumLogic::OnChar(nChar, nRepCnt, nFlags);
  else
    m_edit.OnChar(nChar, nRepCnt, nFlags);
}

void CSCellButtonNumEdit::OnBaseChar(unsigned nChar, unsigned nRepCnt, unsigned nFlags) {
  m_edit.OnChar(nChar, nRepCnt, nFlags);
}

void CSCellButtonNumEdit::SetSel(long first, long last) { SelectEditRange(m_edit, first, last); }

void CSCellButtonNumEdit::PeekMessage() { DropTypedAhead(m_edit); }

bool CSCellButtonNumEdit::Input(const std::string& text, std::string& error) {
  if (m_edit.IsReadOnly()) {
    error = "the cell is read-only: only its button changes it";
    return false;
  }
  if (!TypeIntoEdit(m_edit, text)) {
    error = "\"" + text + "\" cannot be typed into this cell";
    return false;
  }
  SetModified(1);
  return true;
}
