// CDialogExportGBXmlSetting.cpp - the dialog "导出GBXML设置".
#include "viewer/CDialogExportGBXmlSetting.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

namespace {

void EnsureDialogExportGBXmlSettingTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CDialogExportGBXmlSetting::IDD))
    return;
  CDialogTemplate t;
  t.id = CDialogExportGBXmlSetting::IDD;
  t.caption = "导出GBXML设置";
  t.rect = DialogUnitsRect(0, 0, 200, 70);
  t.Add("static", -1, "编码(&Encoding)", DialogUnitsRect(10, 10, 60, 10));
  t.Add("combo", CDialogExportGBXmlSetting::IDC_ENCODING, "", DialogUnitsRect(75, 8, 110, 60))
      .Items({"简体中文(GB2312)", "Unicode (UTF-8)"});
  t.Add("check", CDialogExportGBXmlSetting::IDC_NO_CHINESE, "不要中文", DialogUnitsRect(10, 28, 80, 10));
  t.Add("default", IDOK, "确定", DialogUnitsRect(80, 48, 50, 14));
  t.Add("button", IDCANCEL, "取消", DialogUnitsRect(138, 48, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

} // namespace

int CDialogExportGBXmlSetting::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureDialogExportGBXmlSettingTemplate();
  return CDialog::DoModal();
}

void CDialogExportGBXmlSetting::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_CBIndex(pDX, IDC_ENCODING, m_nEncoding);
  DDX_Check(pDX, IDC_NO_CHINESE, m_nNoChinese);
}
