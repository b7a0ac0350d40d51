// CSCellDateTimeCtrl.h - a grid cell editor that picks a month and day ("MM-dd").
//
// The picker holds a date of the year 2000, a leap year, so 29 February can be picked; the year is
// never shown or stored. It opens on the cell's month and day, read from the digits of the cell's
// text (the last two pieces between hyphens) when they make a date of the 365-day schedule year,
// and on 31 December otherwise. It reports its date as shown, always (it is modified from the
// start). F2 does nothing in it; up and down arrows leave it, left and right stay inside (they move
// between month and day).
#pragma once

#include "draftkernel/CSCellCtrl.h"
#include "ui/CDateTimeCtrl.h"

class CSCellDateTimeCtrl : public CDateTimeCtrl, public CSCellCtrl {
public:
  explicit CSCellDateTimeCtrl(CSGridCell* cell);

  CWnd* GetWnd() override { return this; }
  // Makes the picker a visible child of the cell's grid over the cell (its left - 1 and top - 1,
  // the cell's width + 1 and height + 2) with the grid's font, sets the format, the date and the
  // range of the year 2000, and gives it the focus.
  bool Create(const CRect& rect) override;
  void GetNewText(std::string& text) const override { text = GetText(); }
  void SetNewText(const std::string& text) override { CWnd::SetWindowText(text); }
  int IsLeftEnd() override { return 0; }
  int IsRightEnd() override { return 0; }
  int IsUpEnd() override { return 1; }
  int IsDownEnd() override { return 1; }
  // The user's pick, written as the cell shows it ("MM-dd", a day of the year 2000).
  bool Input(const std::string& text, std::string& error) override;

  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnSetFocus(CWnd* previous);
  void OnKillFocus(CWnd* next);
};
