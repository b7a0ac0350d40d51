// CAcUiTabChildDialog.h - a page of a host tab dialog.
#pragma once

#include "ui/CAcUiDialog.h"

class CAcUiTabChildDialog : public CAcUiDialog {
public:
  explicit CAcUiTabChildDialog(UINT templateId = 0, CWnd* parent = nullptr) : CAcUiDialog(templateId, parent) {}
};
