// CAcUiTabChildDialog.h - the plug-ins' page of a host tabbed dialog.
#pragma once

#include "ui/CAdUiTabChildDialog.h"

class CAcUiTabChildDialog : public CAdUiTabChildDialog {
public:
  explicit CAcUiTabChildDialog(UINT templateId = 0, CWnd* parent = nullptr) : CAdUiTabChildDialog(templateId, parent) {}
};
