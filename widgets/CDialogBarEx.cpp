// CDialogBarEx.cpp - the run-time class and creation of the dialog bar base.
#include "CDialogBarEx.h"

IMPLEMENT_DYNAMIC(CDialogBarEx, CDialogBar)

bool CDialogBarEx::Create(CWnd* parent, UINT templateId, UINT style, UINT id) {
  return Create(parent, MakeIntResource(templateId), style, id);
}
