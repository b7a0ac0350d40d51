// CDlgExportTypeSel.cpp - the dialog "导出格式选择".
#include "viewer/CDlgExportTypeSel.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

namespace {

void EnsureExportTypeSelTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CDlgExportTypeSel::IDD))
    return;
  CDialogTemplate t;
  t.id = CDlgExportTypeSel::IDD;
  t.caption = "导出格式选择";
  t.rect = DialogUnitsRect(0, 0, 160, 90);
  t.Add("radio", CDlgExportTypeSel::IDC_GBXML, "GBXML", DialogUnitsRect(12, 10, 80, 10)).Group();
  t.Add("radio", CDlgExportTypeSel::IDC_DOE21, "DOE2.1", DialogUnitsRect(12, 24, 80, 10));
  t.Add("radio", CDlgExportTypeSel::IDC_DOE22, "DOE2.2", DialogUnitsRect(12, 38, 80, 10));
  t.Add("radio", CDlgExportTypeSel::IDC_ENERGYPLUS, "EnergyPlus 7.1", DialogUnitsRect(12, 52, 80, 10));
  t.Add("default", IDOK, "确 定", DialogUnitsRect(100, 10, 50, 14));
  t.Add("button", IDCANCEL, "取 消", DialogUnitsRect(100, 30, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

} // namespace

int CDlgExportTypeSel::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureExportTypeSelTemplate();
  return CDialog::DoModal();
}

void CDlgExportTypeSel::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_GBXML, m_nIndex);
}
