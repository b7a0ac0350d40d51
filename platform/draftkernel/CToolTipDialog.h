// CToolTipDialog.h - a dialog whose controls carry tool tips: the tips are registered by control id
// once the window exists, and every message on its way to the dialog is relayed to the tip control.
#pragma once

#include "ui/CDialog.h"
#include "ui/CToolTipCtrl.h"

#include <string>
#include <string_view>

class CToolTipDialog : public CDialog {
public:
  explicit CToolTipDialog(UINT templateId = 0, CWnd* parent = nullptr) : CDialog(templateId, parent) {}

  // The tip of control `id`; false when the dialog has no such control (or no window yet).
  bool AddToolTip(int id, std::string_view text);
  // The tip of control `id`; empty when it has none.
  std::string GetToolTip(int id) const;
  CToolTipCtrl& ToolTips() { return m_tips; }

protected:
  bool OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  CToolTipCtrl m_tips;
};
