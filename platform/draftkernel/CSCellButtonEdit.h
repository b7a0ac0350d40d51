// CSCellButtonEdit.h - a cell editor with an edit box and a "..." button at its right.
//
// Pressing the button asks the grid's OnCellButtonDown hook, which may change the text.
#pragma once

#include "draftkernel/CSCellEdit.h"

class CSCellButtonEdit : public CSCellEdit {
public:
  using CSCellEdit::CSCellEdit;

  // The button is pressed; true when the hook changed the text (the editor is then modified).
  virtual bool PressButton();
};
