// CWinKSC2Dlg.cpp - the co-extruded window page: series and glass configurations of the table.
#include "project/CWinKSC2Dlg.h"

#include "foundation/ComboDroppedWidth.h"

#include "ui/CAdUiTab.h"
#include "ui/CAdUiTabMainDialog.h"
#include "ui/CDataExchange.h"
#include "ui/CDialogTemplate.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

#include <cmath>

namespace {

// Edits a window chosen as a series and a glass configuration from a shared table. Choosing either
// one copies the matching table row into the fields, while typing a glazing ratio derives the
// frame ratio from it. Recalc prefers the averages of a table row that agrees with the fields and
// otherwise weights them by area. The series is held as an index that serves both the table and
// the combo, so both must keep the same order.
constexpr double kSame = 0.00001;

void EnsureWinKSC2DlgTemplate() {
  if (CUiResources::Find(CUiResources::CurrentModule(), CWinKSC2Dlg::IDD))
    return;
  using D = CWinKSC2Dlg;
  CDialogTemplate t;
  t.id = D::IDD;
  t.caption = "铝塑共挤节能门窗";
  t.rect = DialogUnitsRect(0, 0, 300, 190);
  int y = 8;
  // Ten rows of 15 units from 8 end at 158, which puts the source line at 160.
  auto row = [&](const char* label, const char* kind, int id) {
    t.Add("static", -1, label, DialogUnitsRect(8, y + 2, 110, 8));
    t.Add(kind, id, "", DialogUnitsRect(120, y, 170, std::string(kind) == "combo" ? 120 : 12));
    y += 15;
  };
  row("系列", "combo", D::IDC_SERIES);
  row("玻璃配置", "combo", D::IDC_GLASS);
  row("窗框传热系数 W/(m2.K)", "edit", D::IDC_FRAME_K);
  row("框窗比", "edit", D::IDC_FRAME_RATIO);
  row("玻窗比", "edit", D::IDC_GLAZING);
  row("玻璃传热系数 W/(m2.K)", "edit", D::IDC_WIN_K);
  row("玻璃遮阳系数", "edit", D::IDC_WIN_SC);
  row("可见光透射比", "edit", D::IDC_TRANS);
  row("平均传热系数 W/(m2.K)", "edit", D::IDC_AVG_K);
  row("平均遮阳系数", "edit", D::IDC_AVG_SC);
  t.Add("static", D::IDC_SOURCE, "数据来源：《国家建筑标准设计图集 11CJ27》", DialogUnitsRect(8, y + 2, 284, 8));
  CUiResources::Register(CUiResources::CurrentModule(), t);
}

// Values that went through an edit field come back from text, so they are compared with a
// tolerance: 0.65 and 0.650005 count as equal, 0.65 and 0.6501 do not.
bool Same(double a, double b) { return std::fabs(a - b) <= kSame; }

} // namespace

// The table is held by reference and must be bound before ReadTrans, which searches it for the
// series name.
CWinKSC2Dlg::CWinKSC2Dlg(CWinStructTrans* trans, CWnd* parent)
    : CAdUiTabChildDialog(IDD, parent), m_pTrans(trans), m_table(GetWinKSCTable()) {
  EnsureWinKSC2DlgTemplate();
  GetMessageMap().OnCommand(IDC_SERIES, [this] { OnSeriesChange(); }, CBN_SELCHANGE);
  GetMessageMap().OnCommand(IDC_GLASS, [this] { OnGlassChange(); }, CBN_SELCHANGE);
  GetMessageMap().OnCommand(IDC_GLAZING, [this] { OnGlazingRatioChange(); }, EN_CHANGE);
  ReadTrans();
}

void CWinKSC2Dlg::FillFromRow(const TWinKSCRow& row) {
  m_sGlass = row.name;
  m_dFrameAreaRatio = row.frameRatio;
  m_dFrameK = row.frameK;
  m_dWinK = row.glassK;
  m_dWinSc = row.glassSc;
  // Derived from the frame ratio rather than copied, so a frame ratio of 0.35 shows 0.65. Recalc
  // compares this field with the row's own glazingRatio.
  m_dGlazingRatio = 1.0 - row.frameRatio;
  m_dTrans = row.trans;
  m_dAvgK = row.avgK;
  m_dAvgSc = row.avgSc;
}

void CWinKSC2Dlg::ReadTrans() {
  if (m_pTrans && m_pTrans->m_iDataMode == 2) {
    m_sGlass = m_pTrans->m_sWinMat;
    m_dFrameAreaRatio = m_pTrans->m_dFrameAreaRatio;
    m_dFrameK = m_pTrans->m_dFrameK;
    m_dWinK = m_pTrans->m_dWinK;
    m_dWinSc = m_pTrans->m_dWinSc;
    m_dTrans = m_pTrans->m_dTrans;
    m_dGlazingRatio = 1.0 - m_dFrameAreaRatio;
    // A stored series name that the table lacks falls back to the first series, and an empty table
    // gives -1. The averages are not part of the composition and keep their present values.
    m_nSeries = m_table.empty() ? -1 : 0;
    for (std::size_t i = 0; i < m_table.size(); ++i)
      if (m_table[i].name == m_pTrans->m_sFrameMat) {
        m_nSeries = static_cast<int>(i);
        break;
      }
    return;
  }
  // Without a table the page keeps its own initial values.
  if (m_table.empty())
    return;
  m_nSeries = 0;
  if (!m_table.front().rows.empty())
    FillFromRow(m_table.front().rows.front());
}

void CWinKSC2Dlg::WriteTrans(CWinStructTrans& t) const {
  t.m_iDataMode = 2;
  t.m_sWinMat = m_sGlass;
  t.m_dFrameAreaRatio = m_dFrameAreaRatio;
  t.m_dFrameK = m_dFrameK;
  t.m_dWinK = m_dWinK;
  t.m_dWinSc = m_dWinSc;
  t.m_dTrans = m_dTrans;
  // With no valid series index the frame material name already in the composition stays. The
  // glazing ratio is not stored either: ReadTrans recovers it as one minus the frame ratio.
  if (m_nSeries >= 0 && m_nSeries < static_cast<int>(m_table.size()))
    t.m_sFrameMat = m_table[static_cast<std::size_t>(m_nSeries)].name;
}

bool CWinKSC2Dlg::OnInitDialog() {
  CAdUiTabChildDialog::OnInitDialog();
  m_seriesCombo.ResetContent();
  // Names are added in table order, since DDX_CBIndex exchanges m_nSeries as the position in this
  // list.
  for (const TWinKSCSeries& s : m_table)
    m_seriesCombo.AddString(s.name);
  // The configurations listed are those of the first series, whichever series is chosen.
  m_glassCombo.ResetContent();
  if (!m_table.empty())
    for (const TWinKSCRow& r : m_table.front().rows)
      m_glassCombo.AddString(r.name);
  SetMaxDroppedWidth(&m_seriesCombo);
  SetMaxDroppedWidth(&m_glassCombo);
  UpdateData(false);
  return true;
}

void CWinKSC2Dlg::DoDataExchange(CDataExchange* pDX) {
  CAdUiTabChildDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SERIES, m_seriesCombo);
  DDX_Control(pDX, IDC_GLASS, m_glassCombo);
  DDX_CBIndex(pDX, IDC_SERIES, m_nSeries);
  DDX_CBStringExact(pDX, IDC_GLASS, m_sGlass);
  DDX_Text(pDX, IDC_FRAME_K, m_dFrameK);
  DDV_MinMaxDouble(pDX, m_dFrameK, 0.0, 20.0);
  DDX_Text(pDX, IDC_FRAME_RATIO, m_dFrameAreaRatio);
  DDV_MinMaxDouble(pDX, m_dFrameAreaRatio, 0.0, 1.0);
  // While the flag is set the glazing field is neither written nor checked, which lets
  // OnGlazingRatioChange refresh the other controls without replacing the text being typed.
  if (!m_bKeepGlazingRatio) {
    DDX_Text(pDX, IDC_GLAZING, m_dGlazingRatio);
    DDV_MinMaxDouble(pDX, m_dGlazingRatio, 0.0, 1.0);
  }
  DDX_Text(pDX, IDC_WIN_K, m_dWinK);
  DDV_MinMaxDouble(pDX, m_dWinK, 0.0, 20.0);
  DDX_Text(pDX, IDC_WIN_SC, m_dWinSc);
  DDV_MinMaxDouble(pDX, m_dWinSc, 0.0, 1.0);
  DDX_Text(pDX, IDC_TRANS, m_dTrans);
  DDV_MinMaxDouble(pDX, m_dTrans, 0.0, 1.0);
  DDX_Text(pDX, IDC_AVG_K, m_dAvgK);
  DDV_MinMaxDouble(pDX, m_dAvgK, 0.0, 20.0);
  DDX_Text(pDX, IDC_AVG_SC, m_dAvgSc);
  DDV_MinMaxDouble(pDX, m_dAvgSc, 0.0, 1.0);
}

// Goes from the index to the series name and then searches every series of that name, so rows
// under a repeated name are found too. The first row with the chosen glass wins. When there is
// none, the fields keep their values.
void CWinKSC2Dlg::FindAndFill() {
  if (m_nSeries < 0 || m_nSeries >= static_cast<int>(m_table.size()))
    return;
  const std::string& series = m_table[static_cast<std::size_t>(m_nSeries)].name;
  for (const TWinKSCSeries& s : m_table) {
    if (s.name != series)
      continue;
    for (const TWinKSCRow& r : s.rows)
      if (r.name == m_sGlass) {
        FillFromRow(r);
        return;
      }
  }
}

void CWinKSC2Dlg::OnSeriesChange() {
  if (!UpdateData(true))
    return;
  FindAndFill();
  UpdateData(false);
}

// The same handler serves both combos because FindAndFill uses the series and the glass together.
void CWinKSC2Dlg::OnGlassChange() { OnSeriesChange(); }

bool CWinKSC2Dlg::Recalc() {
  if (!UpdateData(true))
    return false;
  m_dAvgK = 0.0;
  m_dAvgSc = 0.0;
  const TWinKSCRow* found = nullptr;
  if (m_nSeries >= 0 && m_nSeries < static_cast<int>(m_table.size()))
    for (const TWinKSCRow& r : m_table[static_cast<std::size_t>(m_nSeries)].rows)
      if (r.name == m_sGlass && Same(r.glazingRatio, m_dGlazingRatio) && Same(r.glassK, m_dWinK) &&
          Same(r.glassSc, m_dWinSc) && Same(r.frameRatio, m_dFrameAreaRatio) && Same(r.frameK, m_dFrameK)) {
        found = &r;
        break;
      }
  if (found) {
    m_dAvgK = found->avgK;
    m_dAvgSc = found->avgSc;
    m_dTrans = found->trans;
  } else {
    // With glass K 2.0 on 0.65 of the area and frame K 3.0 on 0.35, the average is 1.3 + 1.05 =
    // 2.35. The frame adds nothing to the shading coefficient: glass 0.6 on 0.65 gives 0.39.
    m_dAvgK = m_dWinK * m_dGlazingRatio + m_dFrameK * m_dFrameAreaRatio;
    m_dAvgSc = m_dGlazingRatio * m_dWinSc;
  }
  UpdateData(false);
  return true;
}

void CWinKSC2Dlg::OnGlazingRatioChange() {
  if (!UpdateData(true))
    return;
  // A glazing ratio of 0.7 sets the frame ratio to 0.3.
  if (m_dGlazingRatio > -kSame && m_dGlazingRatio < 1.0 + kSame)
    m_dFrameAreaRatio = 1.0 - m_dGlazingRatio;
  m_bKeepGlazingRatio = true;
  UpdateData(false);
  m_bKeepGlazingRatio = false;
}

void CWinKSC2Dlg::OnMainDialogOK() {
  const CAdUiTabMainDialog* main = GetMainDialog();
  const CAdUiTab* tab = main ? main->GetAcadTabPointer() : nullptr;
  // The data mode 2 written here also makes the main dialog open on this page the next time.
  if (m_pTrans && tab && tab->GetActiveDialog() == this)
    WriteTrans(*m_pTrans);
}
