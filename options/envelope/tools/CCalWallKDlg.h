// CCalWallKDlg.h - "单墙K值": the K of one external wall as the area-weighted mean of its five
// parts (the wall body and the column, beam, lintel and slab bridges), each K and area editable.
// Nothing is stored. K in W/(m²·K), areas in m².
#pragma once

#include "cad/AcDbObjectId.h"

#include "ui/CDialog.h"

#include <string>

class SEBuilding;
class SEWall;

class CCalWallKDlg : public CDialog {
public:
  static constexpr UINT IDD = 10033;
  // The five parts' K and area edits, in the order body, column, beam, lintel, slab.
  static constexpr int kPartCount = 5;
  static constexpr int kKIds[kPartCount] = {10003, 10007, 10005, 10009, 10011};
  static constexpr int kAreaIds[kPartCount] = {10004, 10008, 10006, 10010, 10014};
  static constexpr int IDC_RESULT = 10012, IDC_PICK = 10013;

  // `building`: a model prepared for the tools, not owned; may be null.
  explicit CCalWallKDlg(SEBuilding* building, CWnd* parent = nullptr);
  int DoModal() override;

  // Takes the model wall of a drawing wall: false, values unchanged, when it is not an external wall
  // (or balcony partition wall) of the model ("提取模型有误!" when it is not in the model at all).
  bool SetWall(AcDbObjectId id);
  // The values of a model wall.
  void SetWall(const SEWall& wall);
  // The mean of the parts as the result edit shows it: "%.3f", empty when the areas add up to 0.
  static std::string MeanText(const double k[kPartCount], const double area[kPartCount]);
  // Recomputes the result from the edits.
  void Recalc();

  std::string m_k[kPartCount];
  std::string m_area[kPartCount];
  std::string m_result;

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void OnPick();

  SEBuilding* m_pBuilding;
  bool m_bFilling = false;
};
