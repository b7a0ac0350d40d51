// CGetInputDlgEx.h - "输入" of the external shading types: a type's name and its kind (无外遮阳,
// 平板遮阳, 百叶遮阳, 自定义遮阳). Unlike the plain name input it takes any name; the shading type
// list decides what it accepts.
#pragma once

#include "project/CGetInputDlg.h"

class CGetInputDlgEx : public CGetInputDlg {
public:
  static constexpr UINT IDD = 10013;
  // The first of the four kind radios, kinds 0 to 3 in order.
  static constexpr int IDC_KIND = 10051;

  explicit CGetInputDlgEx(CWnd* parent = nullptr);
  int DoModal() override;

  int m_iKind = 0; // in: the kind shown; out: the kind chosen (0 none, 1 plate, 2 louvre, 3 given)

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
};
