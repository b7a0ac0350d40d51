// CHeatBridgeNonChildDlg.cpp - the internal condensation table, its damp check, the spreadsheet
// export and the drawing table.
#include "checktools/CHeatBridgeNonChildDlg.h"

#include "checktools/CHeatBridgeChildDlg.h"

#include "app/CurWorkSet.h"
#include "foundation/CAuditStatusBar.h"
#include "foundation/DrawingTables.h"
#include "library/TMatLayer.h"
#include "library/TMatStruct.h"
#include "library/TMaterial.h"
#include "library/TStructLib.h"
#include "rules/items/CCheckingMoistureCondensation.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "CExcelApp.h"
#include "CExcelBook.h"
#include "CExcelSheet.h"
#include "CGridToExcel.h"
#include "CHeatInsulationRes.h"
#include "CQxcsItem.h"
#include "CVaporPressCal.h"

#include "draftkernel/TDbSheet.h"
#include "office/OfficeError.h"
#include "ui/CDC.h"
#include "ui/CMenu.h"
#include "ui/CUiAction.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"
#include "ui/MessageBoxService.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int kCols = 12;
constexpr int kColTheta = 4, kColPb = 5, kColPs = 6;

struct SColumn {
  const char* title;
  int width;
};
const SColumn kColumns[kCols] = {
    {"序号", 27},
    {"名称", 130},
    {"δ\n厚度\n(mm)", 35},
    {"ρ\n密度\n(kg/m3)", 40},
    {"θi\n温度\n(℃)", 45},
    {"Pb\n饱和水蒸汽分压力\n(Pa)", 60},
    {"Ps\n水蒸汽分压力\n(Pa)", 60},
    {"λ\n导热系数\n(m/k.W)", 40},
    {"α\n修正系数", 40},
    {"R\n热阻\n(m2.k/W)", 45},
    {"μ\n水蒸汽渗透系数\n(g/(m.h.kPa))", 55},
    {"H\n水蒸汽渗透阻\n(m2.h.Pa/g)", 60},
};

std::string Num(double v, const char* fmt) { return std::isfinite(v) ? StrFormat(fmt, v) : std::string(kNoValueText); }

double Psat(double t) { return std::isfinite(t) ? g_VPCal.GetVaporPress(t) : kNaN; }

SDewTableRow Boundary(const std::string& name, double theta, double pb, double ps) {
  SDewTableRow row;
  row.boundary = true;
  row.cells[1] = name;
  row.theta = theta;
  row.pb = pb;
  row.ps = ps;
  row.cells[kColTheta] = Num(theta, "%.2f");
  row.cells[kColPb] = Num(pb, "%.1f");
  row.cells[kColPs] = Num(ps, "%.1f");
  return row;
}

SDewTableRow Surface(const std::string& name, double r, double h) {
  SDewTableRow row;
  row.cells[1] = name;
  row.cells[9] = Num(r, "%.2f");
  row.cells[11] = Num(h, "%.4f");
  return row;
}

void Record(const char* key, double value) {
  if (CHeatInsulationRes::m_bOn)
    g_HIRes.AppendValue(key, value);
}

} // namespace

// ---- calculations ---------------------------------------------------------------------------------------

SDewTable CalcDewStructTable(TMatStruct& st, bool noRe, double ti, double te, double fi, double fe) {
  SDewTable table;
  const double u = st.GetUValue(noRe ? 1 : 0);
  const double r0 = u <= 0.0001 ? 0.0 : 1.0 / u;
  const TMultiMat& layers = st.GetLayers();
  const double h0 = st.CalcH() + kVaporHe + kVaporHi;
  const double pi = fi * Psat(ti), pe = fe * Psat(te);
  double ri = 0.0, re = 0.0;
  st.CalcAirR(ri, re);
  if (noRe)
    re = 0.0;
  const double g = (pi - pe) / h0;
  // A construction without resistance has no temperature profile: the boundaries show "－".
  auto theta = [&](long k) { return r0 > 0.0 ? ti - (ti - te) / r0 * (layers.CalR1m(k) + ri) : kNaN; };
  auto ps = [&](long k) { return pi - (layers.CalH1m(k) + kVaporHi) * g; };
  auto boundary = [&](const std::string& name, long inner) {
    const double t = theta(inner);
    const double p = ps(inner);
    const double pb = Psat(t);
    table.rows.push_back(Boundary(name, t, pb, p));
    table.points.push_back({pb, p});
  };

  table.rows.push_back(Boundary("             室外", te, Psat(te), pe));
  table.rows.push_back(Surface("室外对流层", re, kVaporHe));
  boundary("             外表面", 0);
  const long n = layers.GetLength();
  long k = 0;
  for (TMatLayer* layer = layers.GetFirst(); layer; layer = layers.GetNext(layer), ++k) {
    SDewTableRow row;
    const TMaterial* mat = layer->GetMaterial();
    row.cells[1] = mat ? mat->GetName() : std::string();
    row.cells[2] = StrFormat("%d", layer->GetThick());
    row.cells[3] = StrFormat("%.0f", mat ? mat->GetDensity() : 0.0);
    row.cells[7] = StrFormat("%.2f", mat ? mat->GetConductivity() : 0.0);
    row.cells[8] = StrFormat("%.2f", layer->GetAdjust());
    row.cells[9] = StrFormat("%.2f", layer->CalcR());
    row.cells[10] = StrFormat("%.4f", mat ? mat->GetInfiltrate() : 0.0);
    const double h = layer->CalcH();
    row.cells[11] = StrFormat("%.4f", h);
    if (h < 0.00001)
      table.missingMu = true;
    table.rows.push_back(row);
    boundary(k + 1 < n ? StrFormat("                %d~%d", static_cast<int>(k), static_cast<int>(k + 1))
                       : std::string("             内表面"),
             k + 1);
  }
  table.rows.push_back(Surface("室内对流层", ri, kVaporHi));
  table.rows.push_back(Boundary("             室内", ti, Psat(ti), pi));
  for (size_t i = 0; i < table.rows.size(); ++i)
    table.rows[i].cells[0] = StrFormat("%d", static_cast<int>(i + 1));
  return table;
}

SDampResult CalcWeightHumidityIncrement(TMatStruct& st, double p, double ti, double te, double fi, double fe, int z) {
  SDampResult result;
  const double r0 = st.CalcR();
  if (!(r0 >= 0.0001))
    return result;
  double pi = fi * Psat(ti), pe = fe * Psat(te);
  double idValue = static_cast<double>(st.GetId()), zValue = z;
  Record("构造ID", idValue);
  Record("P_e", p);
  Record("t_i", ti);
  Record("t_e_avg", te);
  Record("φ_i", fi);
  Record("φ_e", fe);
  Record("Z", zValue);
  Record("Pi", pi);
  Record("Pe", pe);

  const TMatLayer* insulation = nullptr;
  int allowed = -1;
  double hoe = 0.0, hoi = 0.0, roi = 0.0, hPassed = 0.0;
  const TMultiMat& layers = st.GetLayers();
  for (TMatLayer* layer = layers.GetFirst(); layer; layer = layers.GetNext(layer)) {
    const TMaterial* mat = layer->GetMaterial();
    if (!mat || mat->IsIgnored())
      continue;
    if (!insulation) {
      const int a = CCheckingMoistureCondensation::GetMatHumidityToAllowIncremental(*mat);
      if (a >= 1) {
        allowed = a;
        // Vapour must have passed some resistance outside the layer for it to count.
        if (hPassed > 0.000001)
          insulation = layer;
      }
    }
    const double h = layer->CalcH();
    if (!insulation) {
      hoe += h * 1000.0; // m²·h·kPa/g -> m²·h·Pa/g
      hPassed += h;
    } else {
      hoi += h * 1000.0;
      roi += layer->CalcR();
    }
  }
  result.allowed = allowed;
  if (!insulation)
    return result;
  double ri = 0.0, re = 0.0;
  st.CalcAirR(ri, re);
  double thetaC = ti - (ti - te) / r0 * (ri + roi);
  double psc = Psat(thetaC);
  double rho = insulation->GetMaterial()->GetDensity();
  double deltaI = insulation->GetThick() * 0.001; // mm -> m
  double r0v = r0;
  Record("Ro", r0v);
  Record("Ri", ri);
  Record("Re", re);
  Record("R_o_i", roi);
  Record("θ_c", thetaC);
  Record("Psc", psc);
  Record("ρ", rho);
  Record("δi", deltaI);
  Record("H_o_i", hoi);
  Record("H_o_e", hoe);
  // No heating days, no vapour resistance inside the face or no mass of insulation: no result.
  if (z <= 0 || !(hoi > 0.0) || !(rho * deltaI > 0.0))
    return result;
  double dw = ((pi - psc) / hoi - (psc - pe) / hoe) * 24.0 * z / (10.0 * rho * deltaI);
  if (!std::isfinite(dw))
    return result;
  if (dw < 0.0)
    dw = 0.0;
  int recorded = static_cast<int>(std::trunc(dw));
  Record("ω_l", recorded);
  result.ok = true;
  result.dw = dw;
  result.recorded = recorded;
  return result;
}

bool DampLimitMet(int limit, double dw) { return !(limit < dw); }

// ---- CDewStructGrid ---------------------------------------------------------------------------------

CDewStructGrid::CDewStructGrid() {
  for (const SColumn& c : kColumns)
    AppendColumn(c.title, c.width);
  SetReadOnly(true);
  SetColPosFix(1);
  SetAutoFillRight(true);
  GetMessageMap().OnCommand(ID_EXPORT, [this] { OnMenu(ID_EXPORT); });
  GetMessageMap().OnCommand(ID_INSERT, [this] { OnMenu(ID_INSERT); });
}

void CDewStructGrid::Fill(const SDewTable& table) {
  DeleteAll();
  for (const SDewTableRow& row : table.rows) {
    const int r = IndexOf(AppendRow());
    for (int c = 0; c < kCols; ++c)
      if (!row.cells[static_cast<size_t>(c)].empty())
        SetCellText(r, c, row.cells[static_cast<size_t>(c)]);
  }
}

bool CDewStructGrid::IsCondensingRow(int row) const {
  if (IsLayerRow(row))
    return false;
  double pb = 0.0, ps = 0.0;
  return ParseDouble(GetCellText(row, kColPb), pb) && ParseDouble(GetCellText(row, kColPs), ps) && ps > pb;
}

COLORREF CDewStructGrid::GetTextColor(const CSGridCell& cell) const {
  return IsCondensingRow(cell.GetRowIndex()) ? kRed : CSGrid::GetTextColor(cell);
}

COLORREF CDewStructGrid::GetBackColor(const CSGridCell& cell) const {
  return IsLayerRow(cell.GetRowIndex()) ? kLayerBack : CSGrid::GetBackColor(cell);
}

void CDewStructGrid::OnBeforeRefresh(CSGridCell& cell) {
  CSGrid::OnBeforeRefresh(cell);
  if (CDC* dc = GetPaintDC()) {
    const int row = cell.GetRowIndex();
    if (IsLayerRow(row))
      dc->SetBkColor(kLayerBack);
    else if (IsCondensingRow(row))
      dc->SetTextColor(kRed);
  }
}

bool CDewStructGrid::DoUserAction(const CUiAction& action, std::string& error) {
  // The right button on a cell: the grid's own handling (the cell becomes current), then the menu
  // at the pointer.
  if (action.verb != "rclick")
    return CSGrid::DoUserAction(action, error);
  CUiAction click = action;
  click.verb = "cell";
  if (!CSGrid::DoUserAction(click, error))
    return false;
  CPoint at(0, 0);
  ClientToScreen(&at);
  ShowPopupMenu(at);
  return true;
}

void CDewStructGrid::ShowPopupMenu(CPoint screen) {
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, ID_EXPORT, "导出到Excel");
  menu.AppendMenu(MF_STRING, ID_INSERT, "插入图中");
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, this);
}

void CDewStructGrid::OnMenu(UINT id) {
  if (id == ID_EXPORT) {
    ExportToExcel();
  } else if (id == ID_INSERT) {
    // The page's owner (the check dialog) places the table.
    CWnd* page = GetParent();
    if (CWnd* owner = page ? page->GetParent() : nullptr)
      owner->SendMessage(CHeatBridgeNonChildDlg::kMsgInsert);
  }
}

bool CDewStructGrid::ExportToExcel() {
  const int rows = GetRowCount();
  if (rows == 0)
    return false;
  CExcelApp excel;
  if (!excel.Initialize())
    return false;
  try {
    CExcelBook book = excel.AddBook("");
    CExcelSheet sheet = book.GetSheet(1);
    sheet.SetName("无热桥");
    CGridToExcel out(sheet, 0, 0, true);
    const int cols = GetColumnCount();
    {
      CAuditStatusBar bar("正在处理表头", cols, 0);
      for (int c = 0; c < cols; ++c) {
        bar.SetPos(c);
        out.SetCellValue(1, c + 1, GetCol(c)->GetName());
        out.SetCellBackColor(1, c + 1, 132 | (132 << 8) | (132 << 16));
        out.SetColWidth(c + 1, GetCol(c)->GetWidth());
      }
    }
    {
      CAuditStatusBar bar("正在处理列表项", rows, 0);
      for (int r = 0; r < rows; ++r) {
        bar.SetPos(r);
        for (int c = 0; c < cols; ++c) {
          out.SetCellValue(r + 2, c + 1, GetCellText(r, c));
          if (IsLayerRow(r))
            out.SetCellBackColor(r + 2, c + 1, 222 | (222 << 8) | (222 << 16));
          else if (IsCondensingRow(r))
            out.SetCellTextColor(r + 2, c + 1, kRed);
        }
      }
    }
    out.SetGridLine(1, 1, rows, cols - 1);
    out.OnEndGet();
  } catch (const office::OfficeError&) {
    excel.Quit();
    return false;
  } catch (const std::exception&) {
    AfxMessageBox("输出过程出现异常");
    excel.Quit();
    return false;
  }
  return true;
}

// ---- CHeatBridgeNonChildDlg -----------------------------------------------------------------------------

void EnsureDewTablePageTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CHeatBridgeNonChildDlg::IDD))
    return;
  CDialogTemplate t;
  t.id = CHeatBridgeNonChildDlg::IDD;
  t.caption = "数据表格";
  t.rect = DialogUnitsRect(0, 0, 420, 200);
  t.Add("custom", CHeatBridgeNonChildDlg::IDC_PLACEHOLDER, "", DialogUnitsRect(4, 4, 412, 192));
  t.Add("listctrl", CHeatBridgeNonChildDlg::IDC_LIST, "", DialogUnitsRect(4, 4, 10, 10));
  t.controls.back().hidden = true;
  CUiResources::Register(VESK_MODULE_NAME, t);
}

CHeatBridgeNonChildDlg::CHeatBridgeNonChildDlg(CWnd* parent) : CAcUiTabChildDialog(IDD, parent) {
  EnsureDewTablePageTemplate();
}

void CHeatBridgeNonChildDlg::DoDataExchange(CDataExchange* pDX) {
  CAcUiTabChildDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LIST, m_list);
}

bool CHeatBridgeNonChildDlg::OnInitDialog() {
  CAcUiTabChildDialog::OnInitDialog();
  m_grid.Create(this, IDC_PLACEHOLDER, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER);
  return true;
}

bool CHeatBridgeNonChildDlg::FillTable(const std::string& name, double ti, double te, double fi, double fe) {
  TWorkSet* ws = GetCurWorkSet();
  TMatStruct* st = ws ? ws->m_structLib.GetStruct(name, nullptr) : nullptr;
  if (!st)
    return false;
  const SDewTable table = CalcDewStructTable(*st, CVesStdSetting::g_stdSet.IsDewCheckNoRe(), ti, te, fi, fe);
  if (m_pPoints) {
    m_pPoints->Reset();
    for (const SFigurePoint& p : table.points)
      m_pPoints->Append(new SFigurePoint(p));
  }
  m_grid.Fill(table);
  if (m_grid.GetSafeHwnd())
    m_grid.Refresh();
  if (table.missingMu)
    MessageBox("部分材料没有蒸气渗透系数！", "警告：", MB_OK | MB_ICONEXCLAMATION);
  return true;
}

void CHeatBridgeNonChildDlg::ClearTable() {
  if (m_pPoints)
    m_pPoints->Reset();
  m_grid.DeleteAll();
  if (m_grid.GetSafeHwnd())
    m_grid.Refresh();
}

SDampResult CHeatBridgeNonChildDlg::CalcIncrement(const std::string& name, double p, double ti, double te, double fi,
                                                  double fe) {
  TWorkSet* ws = GetCurWorkSet();
  TMatStruct* st = ws ? ws->m_structLib.GetStruct(name, nullptr) : nullptr;
  if (!st)
    return {};
  return CalcWeightHumidityIncrement(*st, p, ti, te, fi, fe, GetCurEnvSetting().GetQXCS().GetHeatingDay());
}

bool CHeatBridgeNonChildDlg::InsertIntoDrawing(const std::string& title) {
  const int rows = m_grid.GetRowCount();
  const int cols = m_grid.GetColumnCount();
  auto* sheet = new TDbSheet;
  if (!InitQelTable(*sheet, rows + 1, cols, title.c_str())) {
    delete sheet;
    return false;
  }
  for (int c = 0; c < cols; ++c) {
    sheet->SetText(0, c, m_grid.GetCol(c)->GetName());
    sheet->SetColumnWidth(c, m_grid.GetCol(c)->GetWidth() / 3 + 3);
  }
  // The head row is taller (its titles run over three lines) and marked as the head.
  sheet->SetRowHeight(0, 20);
  for (int c = 0; c < cols; ++c)
    if (STabCell* cell = sheet->GetCell(0, c))
      cell->SetGridStyle(1);
  for (int r = 0; r < rows; ++r) {
    const bool red = m_grid.IsCondensingRow(r);
    for (int c = 0; c < cols; ++c) {
      sheet->SetText(r + 1, c, m_grid.GetCellText(r, c));
      if (red)
        if (STabCell* cell = sheet->GetCell(r + 1, c))
          cell->SetGridStyle(8 | (1 << 8)); // condensing: the red style, its second value 1
    }
  }
  return PlaceDbSheet(sheet, title.c_str(), 1) == 5100;
}
