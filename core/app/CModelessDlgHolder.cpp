// CModelessDlgHolder.cpp - a modeless window under the main frame, focus back to the drawing.
#include "app/CModelessDlgHolder.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CModelessDialog.h"
#include "ui/HostFrame.h"

CModelessDlgHolder::CModelessDlgHolder(CModelessDialog* dlg, UINT templateId) : m_pDlg(dlg) {
  {
    CAcModuleResourceOverride resources;
    m_pDlg->Create(templateId, acedGetAcadFrame());
  }
  acedGetAcadDwgView()->SetFocus();
}

void CModelessDlgHolder::Destroy() {
  if (m_pDlg && m_pDlg->IsWindow())
    m_pDlg->DestroyWindow();
}
