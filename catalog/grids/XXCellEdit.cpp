// XXCellEdit.cpp - characters of the number cell editor; the edit hooks are the ones the suite's
// numeric editors share (foundation/EditTyping).
#include "grids/XXCellEdit.h"

#include "foundation/EditTyping.h"

XXCellEdit::XXCellEdit(CSGridCell& cell, int editType, int precision)
    : CSCellEdit(&cell), CNumLogic(precision), m_editType(editType) {
  // Characters typed into the edit box are routed to this class's OnChar, which picks the filter
  // or the plain path. For WM_CHAR the low 16 bits of lParam are the repeat count and the high 16
  // bits the key flags.
  m_edit.GetMessageMap().OnMessage(WM_CHAR, [this](WPARAM w, LPARAM l) {
    OnChar(static_cast<unsigned>(w), static_cast<unsigned>(l & 0xFFFF), static_cast<unsigned>((l >> 16) & 0xFFFF));
    return LRESULT(0);
  });
}

XXCellEdit::~XXCellEdit() = default;

void XXCellEdit::OnChar(unsigned nChar, unsigned nRepCnt, unsigned nFlags) {
  if (m_editType == 1)
    CNumLogic::OnChar(nChar, nRepCnt, nFlags);
  else
    m_edit.OnChar(nChar, nRepCnt, nFlags);
}

// Goes straight to the edit box. Calling this class's OnChar here would send the character through
// the filter again.
void XXCellEdit::OnBaseChar(unsigned nChar, unsigned nRepCnt, unsigned nFlags) { m_edit.OnChar(nChar, nRepCnt, nFlags); }

void XXCellEdit::GetWindowText(std::string& text) const { text = m_edit.GetText(); }

void XXCellEdit::SetWindowText(const std::string& text) { m_edit.SetWindowText(text); }

void XXCellEdit::SetSel(long first, long last) { SelectEditRange(m_edit, first, last); }

void XXCellEdit::PeekMessage() { DropTypedAhead(m_edit); }

// The cell is marked modified after the whole text went in; a failure fills error and leaves the
// mark untouched.
bool XXCellEdit::Input(const std::string& text, std::string& error) {
  if (!TypeIntoEdit(m_edit, text)) {
    error = "\"" + text + "\" cannot be typed into this cell";
    return false;
  }
  SetModified(1);
  return true;
}
