// ModelessDlgGuard.cpp - the modeless dialog beside the prompts.
#include "tools/ModelessDlgGuard.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CDialog.h"
#include "ui/HostFrame.h"

// Ties a modeless dialog's window to a scope: the resource override lasts only for the Create
// call, and the destructor destroys the window if it still exists.
ModelessDlgGuard::ModelessDlgGuard(CDialog& dlg, UINT templateId) : m_dlg(dlg) {
  {
    CAcModuleResourceOverride resources;
    m_created = m_dlg.Create(templateId, acedGetAcadFrame());
  }
  if (CWnd* view = acedGetAcadDwgView())
    view->SetFocus();
}

ModelessDlgGuard::~ModelessDlgGuard() {
  if (m_dlg.IsWindow())
    m_dlg.DestroyWindow();
}
