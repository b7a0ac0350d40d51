// CTabCtrl.h - a tab control: tab titles and the selected tab.
#pragma once

#include "ui/CWnd.h"

#include <vector>

class CTabCtrl : public CWnd {
public:
  int InsertItem(int index, std::string_view title);
  bool DeleteItem(int index);
  bool DeleteAllItems();
  int GetItemCount() const { return static_cast<int>(m_titles.size()); }
  std::string GetItemText(int index) const;
  int GetCurSel() const { return m_cur; }
  // Selects without notifying; returns the previous tab or -1.
  int SetCurSel(int index);

  // What the user does: TCN_SELCHANGING (a non-zero answer keeps the tab), then TCN_SELCHANGE.
  bool UserSelect(int index);

  bool DoUserAction(const CUiAction& action, std::string& error) override;
  std::string Describe() const override;

private:
  std::vector<std::string> m_titles;
  int m_cur = -1;
};
