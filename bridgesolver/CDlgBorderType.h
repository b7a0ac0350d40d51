// CDlgBorderType.h - "矩形材料块边界类型": the boundary kind that RQBJ gives the sides picked, shown
// modeless while the command picks. The kind is kept in the settings store under the dialog's
// settings key ("CBorderType") from one run to the next.
#pragma once

#include "ui/CModelessDialog.h"

class CDlgBorderType : public CModelessDialog {
public:
  enum { IDD = 3010 };
  static constexpr int IDC_FIRST_KIND = 3075; // 3075 to 3078: kinds 0 to 3

  explicit CDlgBorderType(CWnd* parent = nullptr);

  int m_nKind = 2;

  bool Create(UINT templateId = IDD, CWnd* parent = nullptr);
  // Reads the kind from the controls and stores it.
  void SaveKind();

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
};
