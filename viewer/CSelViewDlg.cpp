#include "viewer/CSelViewDlg.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

namespace {

void EnsureSelViewDlgTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CSelViewDlg::IDD))
    return;
  CDialogTemplate t;
  t.id = CSelViewDlg::IDD;
  t.caption = "选择保存图片的视图";
  t.rect = DialogUnitsRect(0, 0, 170, 110);
  const struct {
    int id;
    const char* text;
    int x, y;
  } boxes[] = {
      {CSelViewDlg::IDC_BACK, "后视图", 10, 10},         {CSelViewDlg::IDC_FRONT, "前视图", 90, 10},
      {CSelViewDlg::IDC_LEFT, "左视图", 10, 26},         {CSelViewDlg::IDC_RIGHT, "右视图", 90, 26},
      {CSelViewDlg::IDC_NORTH_EAST, "东北轴侧", 10, 42}, {CSelViewDlg::IDC_NORTH_WEST, "西北轴侧", 90, 42},
      {CSelViewDlg::IDC_SOUTH_EAST, "东南轴侧", 10, 58}, {CSelViewDlg::IDC_SOUTH_WEST, "西南轴侧", 90, 58},
  };
  for (const auto& b : boxes)
    t.Add("check", b.id, b.text, DialogUnitsRect(b.x, b.y, 70, 10));
  t.Add("default", IDOK, "确定", DialogUnitsRect(30, 86, 50, 14));
  t.Add("button", IDCANCEL, "取消", DialogUnitsRect(90, 86, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

} // namespace

int CSelViewDlg::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureSelViewDlgTemplate();
  return CDialog::DoModal();
}

void CSelViewDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_BACK, m_bBack);
  DDX_Check(pDX, IDC_FRONT, m_bFront);
  DDX_Check(pDX, IDC_LEFT, m_bLeft);
  DDX_Check(pDX, IDC_NORTH_EAST, m_bNorthEast);
  DDX_Check(pDX, IDC_NORTH_WEST, m_bNorthWest);
  DDX_Check(pDX, IDC_RIGHT, m_bRight);
  DDX_Check(pDX, IDC_SOUTH_EAST, m_bSouthEast);
  DDX_Check(pDX, IDC_SOUTH_WEST, m_bSouthWest);
}
