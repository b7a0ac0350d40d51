// XXCellEditEx.cpp - characters and read-only state of the exported cell editor.
#include "app/XXCellEditEx.h"

#include "foundation/EditTyping.h"

XXCellEditEx::XXCellEditEx(CSGridCell& cell, int editType, int precision, int readOnly)
    : CSCellButtonEdit(&cell), CNumLogic(precision), m_editType(editType), m_readOnly(readOnly) {
  m_edit.GetMessageMap().OnMessage(WM_CHAR, [this](WPARAM w, LPARAM l) {
    OnChar(static_cast<unsigned>(w), static_cast<unsigned>(l & 0xFFFF), static_cast<unsigned>((l >> 16) & 0xFFFF));
    return LRESULT(0);
  });
}

XXCellEditEx::~XXCellEditEx() = default;

bool XXCellEditEx::Create(const CRect& rect) {
  const bool made = CSCellButtonEdit::Create(rect);
  OnCreate();
  return made;
}

int XXCellEditEx::OnCreate() {
  m_edit.SetReadOnly(m_readOnly != 0);
  return 0;
}

void XXCellEditEx::OnChar(unsigned nChar, unsigned nRepCnt, unsigned nFlags) {
  // A read-only editor takes no keystroke: the numeric logic would otherwise write its value back
  // into the text when a key changed nothing.
  if (m_edit.IsReadOnly())
    return;
  if (m_editType == kNumber)
    CNumLogic::OnChar(nChar, nRepCnt, nFlags);
  else
    m_edit.OnChar(nChar, nRepCnt, nFlags);
}

void XXCellEditEx::OnBaseChar(unsigned nChar, unsigned nRepCnt, unsigned nFlags) { m_edit.OnChar(nChar, nRepCnt, nFlags); }

void XXCellEditEx::GetWindowText(std::string& text) const { text = m_edit.GetText(); }

void XXCellEditEx::SetWindowText(const std::string& text) { m_edit.SetWindowText(text); }

void XXCellEditEx::SetSel(long first, long last) { SelectEditRange(m_edit, first, last); }

void XXCellEditEx::PeekMessage() { DropTypedAhead(m_edit); }

bool XXCellEditEx::Input(const std::string& text, std::string& error) {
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
