// CAcUiTabMainDialog.h - the plug-ins' tabbed dialog of the host.
#pragma once

#include "ui/CAcUiTab.h"
#include "ui/CAdUiTabMainDialog.h"

class CAcUiTabMainDialog : public CAdUiTabMainDialog {
public:
  explicit CAcUiTabMainDialog(UINT templateId = 0, CWnd* parent = nullptr) : CAdUiTabMainDialog(templateId, parent) {}
};
