// CCalcWallLTKDlg.h - "单墙K值" of a project that counts linear thermal bridges: the K and area of
// the picked wall's body, its bridges (form, Ψ, length, Ψ·L) and the wall's mean K with them,
// K + ΣΨ·L / A. The bridge grid also lists the bridges of a selection summed by type and form.
// K in W/(m²·K), areas in m², Ψ in W/(m·K), lengths in m.
#pragma once

#include "cad/AcDbObjectId.h"

#include "draftkernel/CSGrid.h"

#include "ui/CDialog.h"

#include <string>

class SCalMeanValue;
class SEBuilding;

// The read-only bridge list: type, form, Ψ, L, L*Ψ, then a "合计" line.
class CCalcWallLTKGrid : public CSGrid {
public:
  CCalcWallLTKGrid() : CSGrid(0, 100) {}
  // The columns; call once the grid is created.
  void SetupColumns();
};

class CCalcWallLTKDlg : public CDialog {
public:
  static constexpr UINT IDD = 10035;
  static constexpr int IDC_MEAN_K = 10178, IDC_AREA = 10004, IDC_K = 10003, IDC_GRID = 10179, IDC_PICK = 10013;

  // `building`: a model prepared for the tools, not owned; may be null.
  explicit CCalcWallLTKDlg(SEBuilding* building, CWnd* parent = nullptr);
  int DoModal() override;

  // Loads a drawing wall: false, the values shown unchanged, when it is not an external wall (or
  // balcony partition wall) of the model.
  bool LoadWall(AcDbObjectId id);
  // The mean K text from the K and area texts and ΣΨ·L; empty when the area is (nearly) 0.
  void UpdateMeanK();
  static std::string MeanKText(double k, double area, double psiL);

  // The grid from one wall's items (its body's bridges), or from a selection's bridges summed by
  // type and form (orientations merged when `merge`).
  static void FillFromMeanValue(CSGrid& grid, const SCalMeanValue& mean);
  static void FillFromBridgeSummary(CSGrid& grid, const SCalMeanValue& mean, bool merge);
  static void FillBridgeGrid(CSGrid& grid, const SCalMeanValue& mean, bool summary, bool merge);

  CCalcWallLTKGrid& Grid() { return m_grid; }
  double PsiL() const { return m_dPsiL; }

  std::string m_sMeanK;
  std::string m_sArea;
  std::string m_sK;

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void OnPick();
  // The items of the model wall of that handle: false when there is none to show.
  bool CollectWall(const std::string& handle, SCalMeanValue& mean) const;

  CCalcWallLTKGrid m_grid;
  double m_dPsiL = 0.0;
  SEBuilding* m_pBuilding;
  std::string m_sHandle;
  bool m_bFilling = false;
};
