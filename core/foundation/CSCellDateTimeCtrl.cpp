// CSCellDateTimeCtrl.cpp - placing, reading and ending the month-and-day cell editor.
#include "foundation/CSCellDateTimeCtrl.h"

#include "CDate.h"
#include "draftkernel/CSGrid.h"
#include "foundation/MonthDayText.h"
#include "ui/CDC.h"

namespace {

// The picker's year: a leap year, so that every month and day of any year can be picked.
constexpr int kPickerYear = 2000;

} // namespace

CSCellDateTimeCtrl::CSCellDateTimeCtrl(CSGridCell* cell) : CSCellCtrl(cell) { m_modified = 1; }

bool CSCellDateTimeCtrl::Create(const CRect& rect) {
  CSGrid* grid = GetCell() ? GetCell()->GetGrid() : nullptr;
  if (!grid || IsWindow())
    return false;
  m_modified = 1; // the picker always reports its date
  ModifyStyle(0, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | DTS_UPDOWN | DTS_SHOWNONE | DTS_RIGHTALIGN);
  if (!CreateChild(grid, 0, CRect()))
    return false;
  if (CFont* font = grid->GetFont(); font && font->GetSafeHandle())
    SetFont(font, true);
  MoveWindow(rect.left - 1, rect.top - 1, rect.Width() + 1, rect.Height() + 2, true);
  ShowWindow(SW_SHOW);
  SetFormat("MM'-'dd");
  // The cell's month and day when they make a date of the schedule year, else 31 December.
  int month = 12, day = 31;
  int m = 0, d = 0;
  if (ReadMonthDayDigits(GetCell()->GetText(), '-', m, d) && CDate::isValidDate(m, d)) {
    month = m;
    day = d;
  }
  const SYSTEMTIME first{kPickerYear, 1, 1, 0, 0, 0};
  const SYSTEMTIME last{kPickerYear, 12, 31, 23, 0, 0};
  SetRange(&first, &last);
  SetTime(SYSTEMTIME{kPickerYear, month, day, 0, 0, 0});
  SetFocus();
  return true;
}

bool CSCellDateTimeCtrl::Input(const std::string& text, std::string& error) {
  int month = 0, day = 0;
  if (!ReadMonthDayDigits(text, '-', month, day) || !UserSetTime(SYSTEMTIME{kPickerYear, month, day, 0, 0, 0})) {
    error = "\"" + text + "\" is no month and day (MM-dd)";
    return false;
  }
  return true;
}

void CSCellDateTimeCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_F2)
    return; // swallowed: the picker has no text editing to start
  CDateTimeCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CSCellDateTimeCtrl::OnSetFocus(CWnd*) {
  if (CSGrid* grid = GetCell() ? GetCell()->GetGrid() : nullptr)
    grid->ShowActive(1);
}

void CSCellDateTimeCtrl::OnKillFocus(CWnd* next) {
  if (IsMyFocus(next))
    return; // the picker's own parts (its calendar) keep the edit going
  CSGrid* grid = GetCell() ? GetCell()->GetGrid() : nullptr;
  if (!grid)
    return;
  if (!grid->HasFocus(next))
    grid->ShowActive(0);
  grid->EndEdit(); // the grid destroys this window; the editor itself is deleted later
}

LRESULT CSCellDateTimeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_SETFOCUS: {
    const LRESULT r = CDateTimeCtrl::WindowProc(message, wParam, lParam);
    OnSetFocus(reinterpret_cast<CWnd*>(wParam));
    return r;
  }
  case WM_KILLFOCUS: {
    CWnd* next = reinterpret_cast<CWnd*>(wParam);
    if (IsMyFocus(next))
      return 0;
    const LRESULT r = CDateTimeCtrl::WindowProc(message, wParam, lParam);
    OnKillFocus(next);
    return r;
  }
  default:
    return CDateTimeCtrl::WindowProc(message, wParam, lParam);
  }
}
