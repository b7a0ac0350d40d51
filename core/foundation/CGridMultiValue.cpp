// CGridMultiValue.cpp - filling, editors, lists, tips, height and joining of the multi-value grid.
#include "foundation/CGridMultiValue.h"

#include "foundation/CSCellButtonNumEdit.h"
#include "foundation/CSCellComboEx.h"
#include "foundation/ListText.h"

#include "base/StrFormat.h"
#include "base/Text.h"
#include "ui/CComboBox.h"
#include "ui/CDC.h"

#include <algorithm>
#include <vector>

const char* const CGridMultiValue::g_pszBlank = "[空白]";

namespace {

constexpr int kIndexColWidth = 30; // pixels
constexpr int kValueColWidth = 80; // pixels
// Option bits of the library's grid that this grid has always set.
constexpr unsigned kGridOptions = 0xC00;
// The grid's border: two pixels beyond the rows.
constexpr int kBorderAllowance = 2;

} // namespace

CGridMultiValue::CGridMultiValue() : CSGridEx(0, 100) {
  AppendColumn("序号", kIndexColWidth);
  CSGridCol* index = GetCol(0);
  index->SetReadOnly(true);
  index->SetTextAlign(DT_CENTER);
  AppendColumn("属性值", kValueColWidth);
  SetGridOption(GetGridOption() | kGridOptions);
}

bool CGridMultiValue::Init(IMultiValueRow* rowDatas) {
  if (!rowDatas)
    return false;
  m_pRowDatas = rowDatas;
  std::vector<std::string> parts;
  SplitListText(rowDatas->GetValueDisplay(), parts, ',', false);
  const int count = std::max(1, rowDatas->GetPropValueMaxCount());
  for (int i = 0; i < count; ++i) {
    CSGridRow* row = AppendRow();
    row->SetText(0, StrFormatC("%d", i + 1));
    if (static_cast<std::size_t>(i) < parts.size())
      row->SetText(1, parts[static_cast<std::size_t>(i)]);
  }
  RowsChanged();
  return true;
}

CSCellCtrl* CGridMultiValue::OnGetEditCtrl(CSGridCell& cell) {
  if (!IsValueCell(cell))
    return nullptr;
  CSGridCol* col = GetCol(1);
  col->SetComboEdit(false);
  col->SetComboSel(false);
  col->SetRightButton(false);
  switch (m_pRowDatas->GetPropValueType()) {
  case IMultiValueRow::Int:
  case IMultiValueRow::Real:
    return nullptr;
  case IMultiValueRow::Choice:
  case IMultiValueRow::ObjectList:
    return new CSCellComboEx(&cell, 0);
  case IMultiValueRow::Date:
    // Dates are shown, never typed.
    return new CSCellButtonNumEdit(&cell, CSCellButtonNumEdit::kText, 0, 1);
  default:
    return new CSCellComboEx(&cell, 1);
  }
}

void CGridMultiValue::OnCellComboString(CSGridCell& cell, CComboBox& combo) {
  if (IsValueCell(cell)) {
    combo.AddString(g_pszBlank);
    std::vector<std::string> list;
    const IMultiValueRow::TValueType type = m_pRowDatas->GetPropValueType();
    if (type == IMultiValueRow::Choice || type == IMultiValueRow::ObjectList)
      m_pRowDatas->GetValueDisplayList(list);
    if (type == IMultiValueRow::ObjectList)
      m_pRowDatas->GetNewValueDisplayList(list);
    for (const std::string& item : list)
      combo.AddString(item);
    // Case-insensitive prefix search from the top; no match selects nothing.
    combo.SelectString(-1, cell.GetText());
  }
  CSGridEx::OnCellComboString(cell, combo);
}

int CGridMultiValue::_OnModified(CSGridCell& cell, std::string& newText, bool flag) {
  (void)flag;
  if (IsValueCell(cell))
    ReplaceAll(newText, g_pszBlank, "");
  return 1;
}

int CGridMultiValue::OnCellTip(CSGridCell& cell, std::string& tip) {
  if (!m_pRowDatas || !m_pRowDatas->HasPropClass())
    return 0;
  if (cell.GetColIndex() == 0) {
    tip = m_pRowDatas->GetPropNote();
  } else if (cell.GetColIndex() == 1) {
    tip = m_pRowDatas->GetRangeTip();
    if (tip.empty())
      tip = m_pRowDatas->GetPropNote();
  }
  return tip.empty() ? 0 : 1;
}

int CGridMultiValue::ResizeWindowHeight(long& heightDiff) {
  const int rows = GetRowCount();
  if (rows == 0)
    return 0;
  CRect rect;
  GetWindowRect(&rect);
  const int fit = (rows + 1) * (GetRowTextHeight() + GetRowSpacing()) + kBorderAllowance; // one header row
  heightDiff = rect.Height() - fit;
  if (heightDiff < 0)
    return 0;
  MoveWindow(rect.left, rect.top, rect.Width(), fit, true);
  return 1;
}

void CGridMultiValue::CombString(std::string& text) const {
  std::vector<std::string> values;
  for (int i = 0; i < GetRowCount(); ++i)
    values.push_back(GetCellText(i, 1));
  CombListText(values, text, ',', true);
}
