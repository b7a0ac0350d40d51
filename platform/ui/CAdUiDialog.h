// CAdUiDialog.h - the host's dialog with placement kept by name and elastic controls.
#pragma once

#include "ui/CAdUiBaseDialog.h"

class CAdUiDialog : public CAdUiBaseDialog {
public:
  explicit CAdUiDialog(UINT templateId = 0, CWnd* parent = nullptr) : CAdUiBaseDialog(templateId, parent) {}
};
