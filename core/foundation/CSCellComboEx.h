// CSCellComboEx.h - a grid cell editor that is a combo box, list-only or editable.
//
// The grid fills the list (OnCellComboString) when the box is placed over the cell; the box opens
// with the cell's text, unmodified. Typing or a new choice marks it modified; losing the focus ends
// the edit. In a list-only box the arrow keys left and right leave at once; in an editable box
// left leaves only with the edit selection ending at 0 and right only with it ending at the text's
// end; up and down never leave (they move in the list).
#pragma once

#include "draftkernel/CSCellCtrl.h"
#include "ui/CComboBox.h"

class CSCellComboEx : public CComboBox, public CSCellCtrl {
public:
  CSCellComboEx(CSGridCell* cell, int editable);

  int IsEditable() const { return m_bEditable; }

  CWnd* GetWnd() override { return this; }
  // Makes the box a visible child of the cell's grid over the cell (its left - 1 and top - 1, the
  // cell's width + 1, 18 cells high with the list), fills it, gives it the grid's font and row
  // height less 4 pixels as selection field, selects the first item starting with the cell's text
  // (list-only box) or takes the cell's text (editable box), and gives it the focus.
  bool Create(const CRect& rect) override;
  void GetNewText(std::string& text) const override { text = GetText(); }
  void SetNewText(const std::string& text) override { SetWindowText(text); }
  int IsLeftEnd() override;
  int IsRightEnd() override;
  int IsUpEnd() override { return 0; }
  int IsDownEnd() override { return 0; }
  // The user's choice (an item's text, or "#n") or, in an editable box, typed text.
  bool Input(const std::string& text, std::string& error) override;

protected:
  // The box's own notifications, before the grid sees them.
  bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnCbnKillfocus();
  void OnCbnSetfocus();
  void OnCbnEditchange();
  void OnCbnSelchange();

private:
  int m_bEditable;
};
