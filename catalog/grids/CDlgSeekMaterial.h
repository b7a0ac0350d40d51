// CDlgSeekMaterial.h - "查找": the search text of the library grids, a label and a hint line.
#pragma once

#include "ui/CDialog.h"

#include <string>

class CDlgSeekMaterial : public CDialog {
public:
  enum { IDD = 5032, IDC_TEXT = 1143, IDC_LABEL = 12041, IDC_HINT = 12042 };
  explicit CDlgSeekMaterial(CWnd* parent = nullptr);

  std::string m_sText;
  std::string m_sLabel = "全部或部分名称：";
  std::string m_sHint;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
