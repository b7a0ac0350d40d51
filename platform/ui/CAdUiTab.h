// CAdUiTab.h - the tab control of the host's tabbed dialog: each tab shows a child dialog.
#pragma once

#include "ui/CAdUiTabChildDialog.h"
#include "ui/CTabCtrl.h"

#include <vector>

class CAdUiTab : public CTabCtrl {
public:
  // Adds a tab showing `child`, made from template `templateId` inside the tab's dialog (when the
  // tab is already placed, at once; the first tab added becomes active).
  bool AddTab(int index, std::string_view name, UINT templateId, CAdUiTabChildDialog* child);
  int GetActiveTab() const { return GetCurSel(); }
  // Leaves the active tab (it may refuse) and shows tab `index`.
  bool SetActiveTab(int index);
  CAdUiTabChildDialog* GetDialogPtr(int index) const;
  CAdUiTabChildDialog* GetActiveDialog() const { return GetDialogPtr(GetCurSel()); }
  int GetTabCount() const { return static_cast<int>(m_children.size()); }

private:
  friend class CAdUiTabMainDialog;
  void Show(int index);

  std::vector<CAdUiTabChildDialog*> m_children;
};
