// CSCellButtonEdit.cpp - the button of a button cell editor.
#include "draftkernel/CSCellButtonEdit.h"

#include "draftkernel/CSGrid.h"

bool CSCellButtonEdit::PressButton() {
  if (!m_cell || !m_cell->GetGrid())
    return false;
  std::string text = GetEditText();
  if (!m_cell->GetGrid()->OnCellButtonDown(*m_cell, text))
    return false;
  SetEditText(text);
  SetModified(1);
  return true;
}
