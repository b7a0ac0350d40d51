// CSCellButtonEdit.h - a cell editor with an edit box and a "..." button at its right.
//
// Pressing the button asks the grid's OnCellButtonDown hook, which may change the text.
#pragma once

#include "draftkernel/CSCellEdit.h"

class CSCellButtonEdit : public CSCellEdit {
public:
  // The button is pressed; true when the hook changed the text.
  virtual bool PressButton();
};
