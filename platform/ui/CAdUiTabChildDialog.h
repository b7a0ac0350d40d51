// CAdUiTabChildDialog.h - a page of the host's tabbed dialog: a child dialog shown in a tab.
#pragma once

#include "ui/CAdUiDialog.h"

class CAdUiTabMainDialog;

class CAdUiTabChildDialog : public CAdUiDialog {
public:
  explicit CAdUiTabChildDialog(UINT templateId = 0, CWnd* parent = nullptr) : CAdUiDialog(templateId, parent) {
    SetChildDialog(true);
  }

  CAdUiTabMainDialog* GetMainDialog() const { return m_main; }
  void SetDirty(bool dirty = true) { m_dirty = dirty; }
  bool IsDirty() const { return m_dirty; }

  // The tab becomes active (true) or is left (false).
  virtual void OnTabActivation(bool activate) { (void)activate; }
  // The user leaves the tab (another tab, or OK): false keeps them on it. Default: the data pass.
  virtual bool OnTabChanging() { return UpdateData(true); }
  // The main dialog ends with OK or Cancel.
  virtual void OnMainDialogOK() {}
  virtual void OnMainDialogCancel() {}

private:
  friend class CAdUiTab;
  friend class CAdUiTabMainDialog;
  CAdUiTabMainDialog* m_main = nullptr;
  bool m_dirty = false;
};
