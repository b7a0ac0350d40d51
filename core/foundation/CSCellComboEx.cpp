// CSCellComboEx.cpp - placing, filling and ending the combo box cell editor.
#include "foundation/CSCellComboEx.h"

#include "base/NumberText.h"
#include "draftkernel/CSGrid.h"
#include "ui/CDC.h"

#include <algorithm>

namespace {

int CharCount(const std::string& s) {
  return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

CSCellComboEx::CSCellComboEx(CSGridCell* cell, int editable)
    : CComboBox(editable != 0), CSCellCtrl(cell), m_bEditable(editable) {}

bool CSCellComboEx::Create(const CRect& rect) {
  SetModified(0);
  CSGrid* grid = GetCell() ? GetCell()->GetGrid() : nullptr;
  if (!grid || IsWindow())
    return false;
  ModifyStyle(0, WS_CHILD | WS_VISIBLE | WS_VSCROLL | (m_bEditable ? CBS_DROPDOWN : CBS_DROPDOWNLIST));
  if (!CreateChild(grid, 0, CRect()))
    return false;
  grid->OnCellComboString(*GetCell(), *this);
  if (CFont* font = grid->GetFont(); font && font->GetSafeHandle())
    SetFont(font, true);
  MoveWindow(rect.left - 1, rect.top - 1, rect.Width() + 1, rect.Height() * 18, true);
  ShowWindow(SW_SHOW);
  SetItemHeight(-1, static_cast<std::uint16_t>(grid->GetRowTextHeight() + grid->GetRowSpacing() - 4));
  const std::string& text = GetCell()->GetText();
  if (!m_bEditable)
    SelectString(-1, text); // the list-only box shows its selected item: that is its text
  else
    SetWindowText(text);
  SetFocus();
  return true;
}

int CSCellComboEx::IsLeftEnd() {
  if (!m_bEditable)
    return 1;
  return (GetEditSel() >> 16) == 0 ? 1 : 0;
}

int CSCellComboEx::IsRightEnd() {
  if (!m_bEditable)
    return 1;
  return static_cast<int>(GetEditSel() >> 16) == CharCount(GetText()) ? 1 : 0;
}

bool CSCellComboEx::Input(const std::string& text, std::string& error) {
  int index = FindStringExact(-1, text);
  if (index < 0 && text.size() > 1 && text[0] == '#' && text.find_first_not_of("0123456789", 1) == std::string::npos &&
      !ParseInt(std::string_view(text).substr(1), index))
    index = -1;
  if (index >= 0 && index < GetCount()) {
    if (index != GetCurSel())
      UserSelect(index);
    else if (m_bEditable && GetText() != text)
      UserType(text);
    return true;
  }
  if (m_bEditable) {
    UserType(text);
    return true;
  }
  error = "\"" + text + "\" is not in the list";
  return false;
}

bool CSCellComboEx::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND) {
    switch (HIWORD(wParam)) {
    case CBN_KILLFOCUS:
      OnCbnKillfocus();
      return true;
    case CBN_SETFOCUS:
      OnCbnSetfocus();
      return true;
    case CBN_EDITCHANGE:
      OnCbnEditchange();
      return true;
    case CBN_SELCHANGE:
      OnCbnSelchange();
      return true;
    default:
      break;
    }
  }
  return CComboBox::OnChildNotify(message, wParam, lParam, result);
}

void CSCellComboEx::OnCbnSetfocus() {
  if (CSGrid* grid = GetCell() ? GetCell()->GetGrid() : nullptr)
    grid->ShowActive(1);
}

void CSCellComboEx::OnCbnEditchange() { SetModified(1); }

void CSCellComboEx::OnCbnSelchange() {
  SetModified(1);
  if (CSGrid* grid = GetCell() ? GetCell()->GetGrid() : nullptr)
    grid->OnCellComboSelChange(*GetCell(), *this);
}

void CSCellComboEx::OnCbnKillfocus() {
  CSGrid* grid = GetCell() ? GetCell()->GetGrid() : nullptr;
  if (!grid)
    return;
  if (!grid->HasFocus(GetFocus()))
    grid->ShowActive(0);
  grid->EndEdit(); // the grid destroys this window; the editor itself is deleted later
}
