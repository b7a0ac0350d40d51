// CSCellNumEdit.h - a grid cell editor for numbers: an edit box run by the numeric edit logic.
//
// With edit type 1 every character goes through the numeric logic, which undoes a keystroke that
// leaves no number or one out of range; any other edit type takes every character as a plain edit
// box does. The precision goes to the logic; its other settings keep their defaults.
#pragma once

#include "draftkernel/CSCellEdit.h"
#include "foundation/CSNumLogic.h"

class CSCellNumEdit : public CSCellEdit, public CSNumLogic {
public:
  enum EditType { kText = 0, kNumber = 1 };

  CSCellNumEdit(CSGridCell* cell, int editType, int precision);

  int GetEditType() const { return m_editType; }
  // A character typed into the editor (the edit box's WM_CHAR).
  void OnChar(unsigned nChar, unsigned nRepCnt, unsigned nFlags);
  // The input typed character by character; refused when a keystroke is refused or undone.
  bool Input(const std::string& text, std::string& error) override;

protected:
  // The logic's hooks on the editor's own edit box.
  void OnBaseChar(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
  void GetWindowText(std::string& text) const override { text = m_edit.GetText(); }
  void SetWindowText(const std::string& text) override { m_edit.SetWindowText(text); }
  void SetSel(long first, long last) override;
  void PeekMessage() override;

private:
  int m_editType;
};
