// CFormView.cpp - creating a form view from its template.
#include "ui/CFormView.h"

#include "ui/CUiResources.h"

IMPLEMENT_DYNAMIC(CFormView, CDialog)

CFormView::CFormView(UINT templateId) : CDialog(templateId) { SetChildDialog(true); }

bool CFormView::Create(CWnd* parent, UINT id, const CRect& rect) {
  if (!parent || IsWindow() || !CUiResources::Find(GetTemplateId()))
    return false;
  if (!CDialog::Create(GetTemplateId(), parent))
    return false;
  SetDlgCtrlID(static_cast<int>(id));
  MoveWindow(rect, true);
  OnInitialUpdate();
  return true;
}
