// CHeatBridgeNonChildDlg.h - the internal condensation table of one construction and the damp check
// of its insulation layer (GB 50176-93 §6, steady vapour transfer through the layers).
//
// Layers run from the outside (0) to the inside (n - 1). At every boundary the temperature follows
// the share of the thermal resistance on its inner side, θ = ti - (ti - te) / R0 · (R_inner + Ri), the
// actual vapour pressure the share of the vapour resistance, Ps = Pi - (H_inner + Hi) · (Pi - Pe) / H0,
// and the saturation pressure Pb = Psat(θ); vapour condenses where Ps exceeds Pb. Surface vapour
// resistances He = 1/375 and Hi = 1/125.3 (the units of the layers' H = d/μ).
//
// Damp check of the insulation layer over the heating period of Z days (§6.1.2):
//   Δω = 24 Z [ (Pi - Ps,c) / Ho,i - (Ps,c - Pe) / Ho,e ] / (10 ρ δi)   (% by weight)
// with Ps,c the saturation pressure at the outer face of the insulation layer, Ho,i and Ho,e the
// vapour resistances (m²·h·Pa/g) inside and outside that face, ρ (kg/m³) and δi (m) of the insulation.
#pragma once

#include "foundation/DList.h"

#include "draftkernel/CSGrid.h"
#include "ui/CAcUiTabChildDialog.h"
#include "ui/CListCtrl.h"

#include <array>
#include <string>
#include <vector>

class TMatStruct;

// One boundary of the figure: saturation and actual vapour pressure (Pa).
struct SFigurePoint {
  double m_dPb = 0.0;
  double m_dPs = 0.0;
};
using CFigurePointList = DList<SFigurePoint>;

inline constexpr double kVaporHe = 1.0 / 375.0;
inline constexpr double kVaporHi = 1.0 / 125.3;

// ---- the calculations ----------------------------------------------------------------------------------

struct SDewTableRow {
  std::array<std::string, 12> cells;
  bool boundary = false;
  double theta = 0.0, pb = 0.0, ps = 0.0; // boundary rows only
};
struct SDewTable {
  std::vector<SDewTableRow> rows;
  std::vector<SFigurePoint> points; // outer surface to inner surface, n + 1
  bool missingMu = false;           // a layer without vapour permeability
};
// The table of a construction; ti, te in °C, φi, φe fractions; `noRe`: no outer surface resistance
// (the standard's switch). Values that cannot be computed (R0 = 0) show "－".
SDewTable CalcDewStructTable(TMatStruct& st, bool noRe, double ti, double te, double fi, double fe);

struct SDampResult {
  bool ok = false;   // false: no result (no insulation layer, R0 < 0.0001, no heating days, ...)
  double dw = 0.0;   // Δω (%), not below 0, unrounded: this is what the limit is compared with
  int recorded = 0;  // Δω truncated toward zero, as recorded ("ω_l") and shown
  int allowed = -1;  // the allowed increment of the insulation material (-1 none)
};
// p in Pa; z heating days. Records its terms in g_HIRes while recording is on.
SDampResult CalcWeightHumidityIncrement(TMatStruct& st, double p, double ti, double te, double fi, double fe, int z);
// "满足" when the limit is at least Δω (unrounded), else "不满足".
bool DampLimitMet(int limit, double dw);

// ---- the table control and the data page -----------------------------------------------------------------

class CDewStructGrid : public CSGrid {
public:
  static constexpr UINT ID_EXPORT = 1000, ID_INSERT = 1001;
  static constexpr COLORREF kLayerBack = 231 | (234 << 8) | (243 << 16);
  static constexpr COLORREF kRed = 255;

  CDewStructGrid();
  void Fill(const SDewTable& table);
  bool IsLayerRow(int row) const { return row % 2 == 1; }
  // A boundary row whose Ps is above its Pb.
  bool IsCondensingRow(int row) const;

  using CSGrid::OnBeforeRefresh;
  void OnBeforeRefresh(CSGridCell& cell) override;
  using CSGrid::GetTextColor;
  COLORREF GetTextColor(const CSGridCell& cell) const override;
  using CSGrid::GetBackColor;
  COLORREF GetBackColor(const CSGridCell& cell) const override;

  // "导出到Excel" (1000) and "插入图中" (1001) at a screen point.
  virtual void ShowPopupMenu(CPoint screen);
  void OnMenu(UINT id);
  // Script verb "rclick ROW COL": the right button on a cell.
  bool DoUserAction(const CUiAction& action, std::string& error) override;

  // The table into a new workbook, sheet "无热桥"; false when there are no rows or the spreadsheet
  // program cannot start.
  bool ExportToExcel();
};

class CHeatBridgeNonChildDlg : public CAcUiTabChildDialog {
public:
  static constexpr UINT IDD = 5040;
  static constexpr int IDC_PLACEHOLDER = 16016, IDC_LIST = 1007;
  // Sent to the owning dialog by the table's "插入图中".
  static constexpr UINT kMsgInsert = 1001;

  explicit CHeatBridgeNonChildDlg(CWnd* parent = nullptr);
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  void SetFigurePoints(CFigurePointList* points) { m_pPoints = points; }
  // The table of the named construction of the working set's library; false (nothing changed)
  // when the library has no such construction. The missing-permeability warning comes after it.
  bool FillTable(const std::string& name, double ti, double te, double fi, double fe);
  // Empties the table and the figure's points (inputs that give no table).
  void ClearTable();
  // The damp check of the named construction with the climate record's heating days.
  SDampResult CalcIncrement(const std::string& name, double p, double ti, double te, double fi, double fe);
  // The table as a drawing table titled `title`, placed by the user; false when nothing was placed.
  bool InsertIntoDrawing(const std::string& title);

  CDewStructGrid m_grid;
  CListCtrl m_list; // hidden

private:
  CFigurePointList* m_pPoints = nullptr;
};

void EnsureDewTablePageTemplate();
