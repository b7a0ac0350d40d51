// CSCellCombo.cpp - filling and choosing in the combo cell editor.
#include "draftkernel/CSCellCombo.h"

#include "base/NumberText.h"
#include "draftkernel/CSGrid.h"

void CSCellCombo::BeginEdit(CSGridCell& cell) {
  m_cell = &cell;
  m_combo.ResetContent();
  CSGrid* grid = cell.GetGrid();
  if (grid) {
    if (const CSGridCol* col = grid->GetCol(cell.GetColIndex()))
      for (const std::string& item : col->GetComboList())
        m_combo.AddString(item);
    grid->OnCellComboString(cell, m_combo);
  }
  SetEditText(cell.GetText());
  m_modified = 0;
}

bool CSCellCombo::Input(const std::string& text, std::string& error) {
  int index = m_combo.FindStringExact(-1, text);
  // "#N" picks the item by index; digits only, so that "#+1" or "# 1" is no index.
  if (index < 0 && text.size() > 1 && text[0] == '#' && text.find_first_not_of("0123456789", 1) == std::string::npos &&
      !ParseInt(std::string_view(text).substr(1), index))
    index = -1;
  if (index >= 0 && index < m_combo.GetCount()) {
    const int before = m_combo.GetCurSel();
    m_combo.SetCurSel(index);
    SetModified(1);
    if (index != before && m_cell && m_cell->GetGrid())
      m_cell->GetGrid()->OnCellComboSelChange(*m_cell, m_combo);
    return true;
  }
  if (m_combo.IsDropDown()) {
    m_combo.SetWindowText(text);
    SetModified(1);
    return true;
  }
  error = "\"" + text + "\" is not in the list";
  return false;
}
