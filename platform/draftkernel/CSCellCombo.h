// CSCellCombo.h - a cell editor with a combo box.
//
// The list comes from the column's choices and the grid's OnCellComboString hook. Choosing only:
// the input must be one of the items (by text, or "#n" for the n-th item from 0). An editable
// combo also takes any typed text. A change of the chosen item calls OnCellComboSelChange.
#pragma once

#include "draftkernel/CSCellCtrl.h"
#include "ui/CComboBox.h"

class CSCellCombo : public CSCellCtrl {
public:
  explicit CSCellCombo(bool editable = false) : m_combo(editable) {}

  void BeginEdit(CSGridCell& cell) override;
  bool Input(const std::string& text, std::string& error) override;
  void GetNewText(std::string& text) const override { text = m_combo.GetText(); }
  void SetNewText(const std::string& text) override { m_combo.SetWindowText(text); }
  CWnd* GetWnd() override { return &m_combo; }
  CComboBox& GetCombo() { return m_combo; }

protected:
  CComboBox m_combo;
};
