// CSelViewDlg.h - the dialog "选择保存图片的视图": one check box per standard view whose picture
// is to be saved; left, right and the four axonometric views are chosen at first.
#pragma once

#include "ui/CDialog.h"

class CSelViewDlg : public CDialog {
public:
  static constexpr UINT IDD = 213;
  static constexpr int IDC_BACK = 238;
  static constexpr int IDC_FRONT = 237;
  static constexpr int IDC_LEFT = 235;
  static constexpr int IDC_NORTH_EAST = 242;
  static constexpr int IDC_NORTH_WEST = 241;
  static constexpr int IDC_RIGHT = 236;
  static constexpr int IDC_SOUTH_EAST = 240;
  static constexpr int IDC_SOUTH_WEST = 239;

  CSelViewDlg() : CDialog(IDD) {}
  // Shown with SceneViewer's own resources.
  int DoModal() override;

  bool m_bBack = false;
  bool m_bFront = false;
  bool m_bLeft = true;
  bool m_bNorthEast = true;
  bool m_bNorthWest = true;
  bool m_bRight = true;
  bool m_bSouthEast = true;
  bool m_bSouthWest = true;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
