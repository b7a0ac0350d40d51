// CSCellButtonNumEdit.h - a numeric grid cell editor with a button at its right, optionally
// read-only.
//
// As CSCellNumEdit, with the cell button of the grid. A read-only editor shows its text and its
// button but takes no typing; the button may still change the text.
#pragma once

#include "draftkernel/CSCellButtonEdit.h"
#include "foundation/CSNumLogic.h"

class CSCellButtonNumEdit : public CSCellButtonEdit, public CSNumLogic {
public:
  enum EditType { kText = 0, kNumber = 1 };

  CSCellButtonNumEdit(CSGridCell* cell, int editType, int precision, int readOnly);

  int GetEditType() const { return m_editType; }
  int IsReadOnly() const { return m_readOnly; }
  // Places the edit box over the cell as usual, then makes it read-only (or editable).
  bool Create(const CRect& rect) override;
  void OnChar(unsigned nChar, unsigned nRepCnt, unsigned nFlags);
  bool Input(const std::string& text, std::string& error) override;

protected:
  // The creation step after the window is made: the read-only state.
  int OnCreate();
  void OnBaseChar(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
  void GetWindowText(std::string& text) const override { text = m_edit.GetText(); }
  void SetWindowText(const std::string& text) override { m_edit.SetWindowText(text); }
  void SetSel(long first, long last) override;
  void PeekMessage() override;

private:
  int m_editType;
  int m_readOnly;
};
