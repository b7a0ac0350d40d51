// CReCal.cpp - the recalculation dialog.
#include "CReCal.h"

bool CReCal::OnInitDialog() {
  CDlgTempFieldCalcPara::OnInitDialog();
  for (int id : {IDC_OUTPUT_GROUP, IDC_GRAPHIC, IDC_PICTURE})
    if (CWnd* item = GetDlgItem(id))
      item->ShowWindow(SW_HIDE);
  m_bOutGraphic = 0;
  m_bOutPicture = 1;
  UpdateData(false);
  for (int id : {IDOK, IDCANCEL})
    if (CWnd* item = GetDlgItem(id))
      item->ShowWindow(SW_SHOW);
  return true;
}
