// CDialogExportGBXmlSetting.h - the dialog "导出GBXML设置": the file's encoding and whether texts of
// the project's data may go into it.
#pragma once

#include "ui/CDialog.h"

class CDialogExportGBXmlSetting : public CDialog {
public:
  static constexpr UINT IDD = 214;
  static constexpr int IDC_ENCODING = 236;
  static constexpr int IDC_NO_CHINESE = 237;

  CDialogExportGBXmlSetting() : CDialog(IDD) {}
  // Shown with SceneViewer's own resources.
  int DoModal() override;

  int m_nEncoding = 1;  // 0 GB2312, 1 UTF-8
  int m_nNoChinese = 1; // "不要中文"

protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
