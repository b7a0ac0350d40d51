// CRunOutput.cpp - the energy run's text to the command line and the output window.
#include "library/CRunOutput.h"

#include "foundation/CDlgOutputText.h"

CRunOutput g_RunOutput;

void CRunOutput::Output(const char* text) {
  CTextOutput::Output(text);
  if (!text)
    return;
  CDlgOutputText* dlg = g_pDlgOutputText;
  if (!dlg || !dlg->IsWindow())
    return;
  dlg->ShowWindow(SW_SHOW);
  dlg->SendMessage(WM_OUTPUTTEXT_APPEND, 0, reinterpret_cast<LPARAM>(text));
}
