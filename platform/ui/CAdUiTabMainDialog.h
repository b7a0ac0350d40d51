// CAdUiTabMainDialog.h - the host's tabbed dialog: pages (child dialogs) behind a tab control.
//
// The dialog names its tab control with SetAcadTabPointer (usually a member bound by DDX_Control)
// and adds the pages with AddTab. Leaving a page asks its OnTabChanging; OK asks the active page,
// then tells every page OnMainDialogOK and ends with IDOK; Cancel tells them OnMainDialogCancel.
// Script actions go to the dialog's own controls first, then to the active page's; "page N"
// changes the tab.
#pragma once

#include "ui/CAdUiDialog.h"
#include "ui/CAdUiTab.h"

class CAdUiTabMainDialog : public CAdUiDialog {
public:
  explicit CAdUiTabMainDialog(UINT templateId = 0, CWnd* parent = nullptr) : CAdUiDialog(templateId, parent) {}

  void SetAcadTabPointer(CAdUiTab* tab) { m_tab = tab; }
  CAdUiTab* GetAcadTabPointer() const { return m_tab; }

  void OnOK() override;
  void OnCancel() override;

  CWnd* FindActionTarget(int id) override;
  bool ApplyAction(const CUiAction& action, std::string& error) override;
  std::string DescribeDialog() const override;

protected:
  bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
  CAdUiTab* m_tab = nullptr;
};
