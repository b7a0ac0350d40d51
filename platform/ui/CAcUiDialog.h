// CAcUiDialog.h - the host's dialog base of plug-ins.
#pragma once

#include "ui/CAdUiDialog.h"

class CAcUiDialog : public CAdUiDialog {
public:
  explicit CAcUiDialog(UINT templateId = 0, CWnd* parent = nullptr) : CAdUiDialog(templateId, parent) {}
};
