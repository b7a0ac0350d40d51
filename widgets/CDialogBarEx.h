// CDialogBarEx.h - the suite's common base of dialog bars (docked windows made from a template).
#pragma once

#include "base/CObject.h"
#include "ui/CDialogBar.h"

class CDialogBarEx : public CDialogBar {
  DECLARE_DYNAMIC(CDialogBarEx)

public:
  CDialogBarEx() = default;

  // The numeric form forwards to the form taking a resource name ("#N").
  bool Create(CWnd* parent, UINT templateId, UINT style, UINT id) override;
  bool Create(CWnd* parent, std::string_view templateName, UINT style, UINT id) override {
    return CDialogBar::Create(parent, templateName, style, id);
  }
};
