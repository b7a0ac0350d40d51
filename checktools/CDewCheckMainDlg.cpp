// CDewCheckMainDlg.cpp - the dew-point and surface condensation check dialog and its commands.
#include "checktools/CDewCheckMainDlg.h"
#include "checktools/CJWDCDewChkDlg.h"

#include "app/CurWorkSet.h"
#include "library/CNewLinearThermalLib.h"
#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "model/DewCheckDlgRegData.h"
#include "rules/items/DewPointCalc.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "CQxcsItem.h"

#include "cad/AcAxDocLock.h"
#include "cad/AcDbEntity.h"
#include "cad/AdsCodes.h"
#include "cad/EdCommandLine.h"
#include "cad/EdPrompts.h"
#include "draftkernel/CRegProperty.h"
#include "draftkernel/DrawingSpace.h"
#include "ui/CAcModuleResourceOverride.h"
#include "ui/CAcUiDialog.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

#include "base/AdsOut.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <set>
#include <cmath>
#include <limits>

namespace {

// Checks an inner surface for condensation by comparing the dew point of the room air with a
// surface temperature derived from thermal resistances. Edits of the input values, a newly picked
// construction, a change of tab and the message from a form page all lead to Calc, which reads the
// controls, calls DewCheckCalc and writes the results back. Mode 0 shows the heat-bridge tabs and
// the minimum-resistance check; mode 1 hides them and uses the corner formula throughout. The
// texts are loaded in the constructor and saved in the destructor. Both dialog commands give way
// to the node-table check when UseNodeDewCheck says so.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Used by both surface formulas and by DewCheckMinR. The dialog shows it as the fixed text
// "Ri=0.11", which does not follow a change made here.
constexpr double kRi = kDewChkInnerSurfaceR; // m²·K/W

// The order is that of the construction list, and filling stops at the first group the library
// lacks.
const char* const kStructGroups[] = {"外墙", "阳台隔墙", "梁柱", "热桥梁", "热桥板", "屋顶"};
// The position is the tab index: the first five names pair with m_forms, the last with the corner
// page.
const char* const kTabNames[] = {"热桥形式(a)", "热桥形式(b)", "热桥形式(c)", "热桥形式(d)", "热桥形式(e)", "墙角热桥"};
// The controls of the minimum-resistance check, hidden in the compact mode.
const int kCompactHidden[] = {16010, 16011, 16012, 16013, CDewCheckMainDlg::IDC_DELTAT, CDewCheckMainDlg::IDC_N,
                              CDewCheckMainDlg::IDC_N_PIC, CDewCheckMainDlg::IDC_DT_PIC, CDewCheckMainDlg::IDC_RMIN};
constexpr UINT kPictureN = 5041, kPictureDt = 5042;

std::string Shown(double v, const char* fmt) { return std::isfinite(v) ? StrFormat(fmt, v) : std::string(kNoValueText); }

// A text the page shows as a number, else NaN ("－" or empty).
double ShownValue(const std::string& text) {
  // The whole trimmed text has to parse, so a page's placeholder turns into NaN and not into 0.
  double v = 0.0;
  return ParseDouble(Trim(text), v) ? v : kNaN;
}

void EnsureDewCheckMainDlgTemplates() {
  EnsureHeatBridgePageTemplates();
  // The picture templates are registered in the same pass, so finding the main one means all three
  // are there.
  if (CUiResources::Find(VESK_MODULE_NAME, CDewCheckMainDlg::IDD))
    return;
  using D = CDewCheckMainDlg;
  CDialogTemplate t;
  t.id = D::IDD;
  t.caption = "结露检查";
  t.rect = DialogUnitsRect(0, 0, 330, 300);
  t.Add("static", -1, "构造", DialogUnitsRect(7, 9, 30, 8));
  t.Add("combo", D::IDC_STRUCT, "", DialogUnitsRect(40, 7, 200, 80));
  int y = 24;
  // Adds a label and its edit as one row. A hidden row still moves y on by 15, so the visible rows
  // keep their places: te starts at 39, below the hidden pressure row at 24, and the ten rows end
  // at 174, just above the tabs at 176.
  auto edit = [&](int id, const char* label, bool readOnly, bool hidden) {
    t.Add("static", -1, label, DialogUnitsRect(7, y + 2, 110, 8));
    t.controls.back().hidden = hidden;
    t.Add("edit", id, "", DialogUnitsRect(120, y, 60, 12));
    t.controls.back().disabled = readOnly;
    t.controls.back().hidden = hidden;
    y += 15;
  };
  edit(D::IDC_P, "冬季室外大气压力(Pa)", false, true);
  edit(D::IDC_TOUT, "te 室外计算温度(℃)", false, false);
  edit(D::IDC_TOUTAVG, "te 采暖期室外平均温度(℃)", false, true);
  edit(D::IDC_T, "ti 室内计算温度(℃)", false, false);
  edit(D::IDC_FA, "室内相对湿度 (%)", false, false);
  edit(D::IDC_FAOUT, "室外相对湿度 (%)", false, false);
  edit(D::IDC_R0, "R。传热阻(m^2.K/W)", true, false);
  edit(D::IDC_TL, "室内露点温度(℃)", true, false);
  edit(D::IDC_TSURIN, "内表面温度  (℃)", true, false);
  edit(D::IDC_CONCLUSION, "结论", true, false);
  t.Add("frame", -1, "说明", DialogUnitsRect(190, 24, 130, 30));
  t.Add("static", -1, "Ri=0.11", DialogUnitsRect(196, 36, 100, 8));
  t.Add("frame", D::IDC_MINR_GROUP, "最小经济热阻检查", DialogUnitsRect(190, 60, 130, 84));
  t.Add("static", 16010, "修正系数  n", DialogUnitsRect(196, 74, 60, 8));
  t.Add("edit", D::IDC_N, "", DialogUnitsRect(256, 72, 40, 12));
  t.Add("button", D::IDC_N_PIC, "＞", DialogUnitsRect(300, 72, 12, 12));
  t.Add("static", 16011, "允许温差Δt", DialogUnitsRect(196, 90, 60, 8));
  t.Add("edit", D::IDC_DELTAT, "", DialogUnitsRect(256, 88, 40, 12));
  t.Add("button", D::IDC_DT_PIC, "＞", DialogUnitsRect(300, 88, 12, 12));
  t.Add("picture", 16012, "", DialogUnitsRect(196, 104, 60, 20));
  t.Add("static", 16013, "R。min =", DialogUnitsRect(196, 128, 40, 8));
  t.Add("edit", D::IDC_RMIN, "", DialogUnitsRect(256, 126, 40, 12));
  t.controls.back().disabled = true;
  t.Add("tab", D::IDC_TAB, "", DialogUnitsRect(7, 176, 316, 100));
  t.Add("button", D::IDC_REPORT, "输出报告", DialogUnitsRect(190, 150, 60, 14));
  t.controls.back().hidden = true;
  t.Add("frame", D::IDC_FORMULA, "计算公式", DialogUnitsRect(7, 176, 316, 40));
  t.controls.back().hidden = true;
  t.Add("default", IDOK, "关闭", DialogUnitsRect(260, 150, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);

  // The picture dialogs of the standard's tables (the pictures are resources of their own).
  const std::pair<UINT, const char*> pictures[] = {{kPictureN, "温差修正系数"}, {kPictureDt, "允许温差"}};
  for (const auto& [id, caption] : pictures) {
    CDialogTemplate p;
    p.id = id;
    p.caption = caption;
    p.rect = DialogUnitsRect(0, 0, 240, 160);
    p.Add("picture", -1, "", DialogUnitsRect(7, 7, 226, 126));
    p.Add("default", IDOK, "关闭", DialogUnitsRect(95, 140, 50, 14));
    CUiResources::Register(VESK_MODULE_NAME, p);
  }
}

void ShowPicture(UINT id) {
  // The lock and the resource override have to outlast DoModal, so they are declared before the
  // dialog.
  AcAxDocLock lock;
  CAcModuleResourceOverride resources;
  CAcUiDialog dlg(id);
  dlg.DoModal();
}

} // namespace

// Expects p in Pa and fa as a fraction (0.6 for 60 %). With corner set, eta and r0Bridge are
// ignored; without it, xi and radmin stay NaN and their texts empty. An input that is NaN ends in
// a figure without a value, not in an error.
SDewCheckResult DewCheckCalc(double p, double te, double ti, double fa, double r0, bool corner, double eta,
                             double r0Bridge) {
  SDewCheckResult r{kNaN, kNaN, kNaN, kNaN, {}, {}, {}, {}, {}};
  r.td = CalDewpoint(ti, p, fa);
  if (corner) {
    // Fills xi from r0. Example with Ri = 0.11: ti 18, te -10, r0 0.7 and xi 1.5 give 18 - 28 /
    // 0.7 * 0.11 * 1.5 = 11.4.
    ModifyCornerCoCo(r0, r.xi);
    if (r0 != 0.0)
      r.thetaI = ti - (ti - te) / r0 * kRi * r.xi;
    // The test keeps both divisors from being zero. Continuing the example with a dew point of 12:
    // 0.7 * 28 * (1/6 - 1/6.6) = 0.297. The figure is positive when the surface is colder than the
    // dew point and negative when it is warmer, provided both lie below ti.
    if (ti != r.td && ti != r.thetaI)
      r.radmin = r0 * (ti - te) * (1.0 / (ti - r.td) - 1.0 / (ti - r.thetaI));
  } else if (r0 * r0Bridge != 0.0) {
    // eta moves the result between two plain cases: at 0 the fraction is 1 / r0, at 1 it is 1 /
    // r0Bridge. Example with Ri = 0.11: r0 1.0, r0Bridge 0.5 and eta 0.6 give 0.8 / 0.5 = 1.6, so
    // with ti 18 and te -10 the surface has 18 - 1.6 * 0.11 * 28 = 13.07.
    r.thetaI = ti - (r0Bridge + eta * (r0 - r0Bridge)) / (r0 * r0Bridge) * kRi * (ti - te);
  }
  // Infinities become NaN too, which leaves callers a single form of "no value".
  if (!std::isfinite(r.thetaI))
    r.thetaI = kNaN;
  if (!std::isfinite(r.radmin))
    r.radmin = kNaN;
  r.m_sTl = Shown(r.td, "%.2f");
  r.m_sTSurIn = Shown(r.thetaI, "%.2f");
  if (corner) {
    r.m_sCoCo = Shown(r.xi, "%.2f");
    r.m_sRadmin = Shown(r.radmin, "%.3f");
  }
  // Has to come before the comparison, because comparing with NaN is false and would read as dry.
  // The verdict uses the full values, not the texts: 12.004 against 12.001 is wet although both
  // show 12.00. Equal values count as dry.
  if (!std::isfinite(r.td) || !std::isfinite(r.thetaI))
    r.m_sConclusion = kDewConclusionUnknown;
  else
    r.m_sConclusion = r.td > r.thetaI ? kDewConclusionWet : kDewConclusionDry;
  return r;
}

double DewCheckMinR(double ti, double te, double n, double dt) {
  // With Ri = 0.11, ti 18, te -10, n 1 and dt 6 this gives 28 * 0.11 / 6 = 0.513. A dt of NaN also
  // fails the test and yields 0, so the caller has to sort out unread input first.
  return dt > 0.01 ? (ti - te) * n * kRi / dt : 0.0;
}

// ---- the dialog ------------------------------------------------------------------------------------

CDewCheckMainDlg::CDewCheckMainDlg(int mode, CWnd* parent) : CAcUiTabMainDialog(IDD, parent), m_iMode(mode) {
  EnsureDewCheckMainDlgTemplates();
  {
    const ArchReg::CRegProperty reg(DialogSettingsKey(kDewCheckMainDlgKey));
    // The names must match those in SaveSettings; a text added to one list is needed in the other
    // as well, or it will not survive the dialog.
    for (auto [name, value] : {std::pair<const char*, std::string*>{"m_sP", &m_sP},
                               {"m_sR0", &m_sR0},
                               {"m_sConclusion", &m_sConclusion},
                               {"m_sFa", &m_sFa},
                               {"m_sT", &m_sT},
                               {"m_sTOut", &m_sTOut},
                               {"m_sTOutAvg", &m_sTOutAvg},
                               {"m_sTSurIn", &m_sTSurIn},
                               {"m_sTl", &m_sTl},
                               {"m_sN", &m_sN},
                               {"m_sDeltaT", &m_sDeltaT},
                               {"m_sFaOut", &m_sFaOut}})
      reg.Read(name, *value);
    reg.Read("m_iActivepage", m_iActivepage);
  }
  InitTFaDataIfNeed(m_sT, m_sFa, m_sFaOut);
  // Forms are numbered from 1 but stored from 0: form 3 is m_forms[2] and sits on tab 2.
  for (int form = 1; form <= 5; ++form)
    m_forms[static_cast<size_t>(form - 1)] = std::make_unique<CHeatBridgeAChildDlg>(form);
  m_corner = std::make_unique<CHeatBridgeCornerChildDlg>();
  m_corner->m_bEmbedded = mode == 1;

  GetMessageMap().OnCommand(IDC_STRUCT, [this] { OnStructChanged(); }, CBN_SELCHANGE);
  for (int id : {IDC_P, IDC_FA, IDC_T, IDC_TOUT, IDC_TOUTAVG, IDC_R0})
    GetMessageMap().OnCommand(id, [this] { Calc(); }, EN_CHANGE);
  for (int id : {IDC_N, IDC_DELTAT})
    GetMessageMap().OnCommand(id, [this] { CalcMinR(); }, EN_CHANGE);
  GetMessageMap().OnCommand(IDC_N_PIC, [] { ShowPicture(kPictureN); });
  GetMessageMap().OnCommand(IDC_DT_PIC, [] { ShowPicture(kPictureDt); });
  GetMessageMap().OnCommand(IDC_REPORT, [this] { OnReport(); });
  // A form page reports new results this way, and Calc then fetches its eta and R' texts.
  GetMessageMap().OnMessage(CHeatBridgeAChildDlg::kMsgComputed, [this](WPARAM, LPARAM) {
    Calc();
    return LRESULT(0);
  });
}

CDewCheckMainDlg::~CDewCheckMainDlg() {
  // The tab can be asked only while its window exists; otherwise the page number kept by OnNotify
  // is saved.
  if (m_tab.GetSafeHwnd())
    m_iActivepage = m_tab.GetActiveTab();
  SaveSettings();
  // The embedded corner page goes before the dialog's own window.
  if (m_iMode == 1 && m_corner && m_corner->GetSafeHwnd())
    m_corner->DestroyWindow();
}

void CDewCheckMainDlg::SaveSettings() const {
  ArchReg::CRegProperty reg(DialogSettingsKey(kDewCheckMainDlgKey));
  for (auto [name, value] : {std::pair<const char*, const std::string*>{"m_sP", &m_sP},
                             {"m_sR0", &m_sR0},
                             {"m_sConclusion", &m_sConclusion},
                             {"m_sFa", &m_sFa},
                             {"m_sT", &m_sT},
                             {"m_sTOut", &m_sTOut},
                             {"m_sTOutAvg", &m_sTOutAvg},
                             {"m_sTSurIn", &m_sTSurIn},
                             {"m_sTl", &m_sTl},
                             {"m_sN", &m_sN},
                             {"m_sDeltaT", &m_sDeltaT},
                             {"m_sFaOut", &m_sFaOut},
                             {"m_sCurStruct", &m_sCurStruct}})
    reg.Write(name, *value);
  reg.Write("m_iActivepage", m_iActivepage);
}

// Numbers travel as plain texts, so a half-typed value passes through unchanged and is judged
// later in Calc.
void CDewCheckMainDlg::DoDataExchange(CDataExchange* pDX) {
  CAcUiTabMainDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_STRUCT, m_structCombo);
  DDX_Control(pDX, IDC_TAB, m_tab);
  DDX_Text(pDX, IDC_P, m_sP);
  DDX_Text(pDX, IDC_R0, m_sR0);
  DDX_Text(pDX, IDC_CONCLUSION, m_sConclusion);
  DDX_Text(pDX, IDC_FA, m_sFa);
  DDX_Text(pDX, IDC_T, m_sT);
  DDX_Text(pDX, IDC_TOUT, m_sTOut);
  DDX_Text(pDX, IDC_TOUTAVG, m_sTOutAvg);
  DDX_Text(pDX, IDC_TSURIN, m_sTSurIn);
  DDX_Text(pDX, IDC_TL, m_sTl);
  DDX_Text(pDX, IDC_N, m_sN);
  DDX_Text(pDX, IDC_DELTAT, m_sDeltaT);
  DDX_Text(pDX, IDC_FAOUT, m_sFaOut);
  DDX_Text(pDX, IDC_RMIN, m_sRMin);
}

bool CDewCheckMainDlg::OnInitDialog() {
  CAcUiTabMainDialog::OnInitDialog();
  // Constructions of the groups in order; a missing group ends the list and nothing is selected.
  // A construction the library files under several groups is listed once: it is chosen by its name,
  // which finds the same construction whichever entry was picked.
  m_structCombo.ResetContent();
  // Turns false when there is no work set or a group is missing. Constructions already added stay
  // in the list, but the user has to pick one.
  bool complete = true;
  if (TWorkSet* ws = GetCurWorkSet()) {
    std::set<std::string> listed;
    for (const char* name : kStructGroups) {
      TItemGroup* group = ws->m_structLib.GetStructGroup(name);
      if (!group) {
        complete = false;
        break;
      }
      for (long i = 0; i < group->GetLength(); ++i)
        // A construction without a name cannot be chosen by name.
        if (const auto* st = dynamic_cast<const TMatStruct*>(group->GetAt(i));
            st && !st->GetName().empty() && listed.insert(st->GetName()).second)
          m_structCombo.AddString(st->GetName());
    }
  } else {
    complete = false;
  }
  if (complete && m_structCombo.GetCount() > 0)
    m_structCombo.SetCurSel(0);

  // The host keeps the placement under this name (both condensation dialogs share it).
  SetDialogName("VESK:DewCheckDlg");
  SetAcadTabPointer(&m_tab);
  for (int i = 0; i < 5; ++i)
    m_tab.AddTab(i, kTabNames[i], CHeatBridgeAChildDlg::TemplateId(i + 1), m_forms[static_cast<size_t>(i)].get());
  if (m_iMode == 0) {
    m_tab.AddTab(kCornerTab, kTabNames[kCornerTab], CHeatBridgeCornerChildDlg::IDD, m_corner.get());
  } else {
    // In mode 1 the corner page is a direct child of the dialog and not a tab, so the tab control
    // holds five pages.
    m_corner->Create(CHeatBridgeCornerChildDlg::IDD, this);
    m_corner->ShowWindow(SW_SHOW);
  }
  // Both modes share the stored page number: a 5 saved from the corner tab in mode 0 is out of
  // range in mode 1 and falls back to 0.
  if (m_iActivepage < 0 || m_iActivepage >= m_tab.GetTabCount())
    m_iActivepage = 0;
  m_tab.SetActiveTab(m_iActivepage);

  // Climate defaults of the project's city, then the condensation-check parameters over them.
  CQxcsItem& record = GetCurEnvSetting().GetQXCS();
  // Pressure, te and the seasonal average replace the texts loaded from the settings. GetJLJCPara
  // then overrides whatever it returns non-empty, so the stored ti and humidities survive only
  // where it gives nothing.
  m_sP = StrFormat("%.0f", record.m_dValue[CQxcsItem::V6] * 100.0); // hPa -> Pa
  m_sTOut = StrFormat("%.2f", record.GetHeatTemp());
  double avg = 0.0;
  if (!record.GetHeatingPeriodAvgTemp(avg))
    avg = 0.0;
  m_sTOutAvg = StrFormat("%.2f", avg);
  std::string p, te, ti, faOut, fa;
  GetJLJCPara(p, te, ti, faOut, fa);
  for (auto [from, to] : {std::pair{&p, &m_sP}, {&te, &m_sTOut}, {&ti, &m_sT}, {&faOut, &m_sFaOut}, {&fa, &m_sFa}})
    if (!from->empty())
      *to = *from;

  if (m_iMode == 1) {
    for (int id : kCompactHidden)
      if (CWnd* w = GetDlgItem(id))
        w->ShowWindow(SW_HIDE);
    for (int id : {IDC_REPORT, IDC_FORMULA})
      if (CWnd* w = GetDlgItem(id))
        w->ShowWindow(SW_SHOW);
    m_tab.ShowWindow(SW_HIDE);
    // The dialog ends where the tabs began (the tab's rectangle is in the dialog's coordinates).
    CRect tabRect, dlgRect;
    m_tab.GetWindowRect(&tabRect);
    GetWindowRect(&dlgRect);
    if (tabRect.top > 0)
      MoveWindow(dlgRect.left, dlgRect.top, dlgRect.Width(), tabRect.top);
  }
  // The members must reach the controls first: OnStructChanged starts by reading the controls back
  // and would otherwise overwrite the defaults just set.
  UpdateData(false);
  OnStructChanged();
  return true;
}

bool CDewCheckMainDlg::IsCornerCase() {
  // Mode 1 is decided without asking the tab control, which is hidden there and has no corner tab.
  return m_iMode == 1 || (m_tab.GetSafeHwnd() && m_tab.GetActiveTab() == kCornerTab);
}

void CDewCheckMainDlg::OnStructChanged() {
  UpdateData(true);
  const int sel = m_structCombo.GetCurSel();
  m_sCurStruct = sel >= 0 ? m_structCombo.GetLBText(sel) : std::string();
  TWorkSet* ws = GetCurWorkSet();
  // When the name is not found, or nothing is selected, the previous resistance stays in place and
  // the check still runs with it.
  if (TMatStruct* st = ws ? ws->m_structLib.GetStruct(m_sCurStruct, nullptr) : nullptr) {
    // The standard's setting decides which of the two U-values of the construction is asked for.
    const double u = st->GetUValue(CVesStdSetting::g_stdSet.IsDewCheckNoRe() ? 1 : 0);
    // The resistance is the reciprocal, so U = 0.5 gives "2". A U-value near zero gives "0" to
    // avoid the division; DewCheckCalc then finds no surface temperature and the conclusion is
    // unknown.
    m_sR0 = u <= 0.0001 ? std::string("0") : StrFormat("%g", 1.0 / u);
    UpdateData(false);
  }
  Calc();
}

// Runs the full calculation because the minimum resistance also depends on ti and te.
void CDewCheckMainDlg::CalcMinR() { Calc(); }

void CDewCheckMainDlg::Calc() {
  // UpdateData needs a window, and change handlers may call in before or after it exists.
  if (!GetSafeHwnd())
    return;
  UpdateData(true);
  // Every typed number read whole: a refused one gives no figure, and the conclusion names the
  // field and the text instead of a verdict.
  FieldNumberReader read;
  // The humidity is typed in percent and passed on as a fraction: 60 becomes 0.6.
  const double p = read.Number("冬季室外大气压力(Pa)", m_sP), te = read.Number("te 室外计算温度(℃)", m_sTOut),
               ti = read.Number("ti 室内计算温度(℃)", m_sT), fa = read.Number("室内相对湿度(%)", m_sFa) / 100.0,
               r0 = read.Number("R。传热阻(m^2.K/W)", m_sR0);
  // The minimum resistance check (hidden in the compact mode, where its fields are not named).
  FieldNumberReader minR;
  const double n = minR.Number("修正系数 n", m_sN), dt = minR.Number("允许温差Δt", m_sDeltaT);
  // DewCheckMinR answers 0 for a dt that is not a number, which would look like a real result.
  // Unread input is therefore turned into NaN here and shown as no value.
  const bool minRRead = std::isfinite(ti) && std::isfinite(te) && !minR.Refused();
  m_sRMin = Shown(minRRead ? DewCheckMinR(ti, te, n, dt) : kNaN, "%.3f");
  const bool corner = IsCornerCase();
  double eta = kNaN, r0Bridge = kNaN;
  std::string bridgeRefusal;
  if (!corner) {
    // The first five tabs supply eta and R'. If neither a form nor the corner page applies, both
    // stay NaN and so does the surface temperature.
    const int tab = m_tab.GetActiveTab();
    if (tab >= 0 && tab < 5) {
      const CHeatBridgeAChildDlg& form = *m_forms[static_cast<size_t>(tab)];
      // eta is a figure the page computed, so a missing one is simply no value. R' goes through
      // the reader so that an unreadable text is named in the conclusion.
      eta = ShownValue(form.EtaText());
      r0Bridge = read.Number("R'。", form.R0Text());
      bridgeRefusal = form.Refusal();
    }
  }
  // Collected only now because the form's R' above may have added a refusal to the same reader.
  std::string refusal = read.Joined();
  // The parts are joined with "；": the main fields first, then the form page, then n and Δt, which
  // mode 1 leaves out because it hides them.
  for (const std::string& more : {bridgeRefusal, m_iMode == 1 ? std::string() : minR.Joined()})
    if (!more.empty())
      refusal += (refusal.empty() ? "" : "；") + more;
  SDewCheckResult r = DewCheckCalc(p, te, ti, fa, r0, corner, eta, r0Bridge);
  // Any refused text replaces the verdict, even when the remaining figures could be computed.
  if (!refusal.empty())
    r.m_sConclusion = refusal;
  if (corner) {
    m_corner->m_sCoCo = r.m_sCoCo;
    m_corner->m_sRadmin = r.m_sRadmin;
    // The texts are stored in any case, but a page without a window cannot take them into its
    // controls yet.
    if (m_corner->GetSafeHwnd())
      m_corner->UpdateData(false);
  }
  m_sTl = r.m_sTl;
  m_sTSurIn = r.m_sTSurIn;
  m_sConclusion = r.m_sConclusion;
  UpdateData(false);
}

bool CDewCheckMainDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The base class goes first so that the tab control has switched before GetActiveTab is asked.
  // Another page means another formula or other values of eta and R', hence the new calculation.
  const bool handled = CAcUiTabMainDialog::OnNotify(wParam, lParam, result);
  const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr && hdr->code == TCN_SELCHANGE && hdr->hwndFrom == &m_tab) {
    m_iActivepage = m_tab.GetActiveTab();
    Calc();
  }
  return handled;
}

// The current texts and page are saved before the dialog closes. acedPostCommand only queues its
// text, so JNBG starts after this handler has returned; the line break stands for Enter.
void CDewCheckMainDlg::OnReport() {
  UpdateData(true);
  if (m_tab.GetSafeHwnd())
    m_iActivepage = m_tab.GetActiveTab();
  SaveSettings();
  OnOK();
  acedPostCommand("JNBG\n");
}

// ---- the commands ------------------------------------------------------------------------------------

void CmdLDWD() {
  double t = 18.0, fa = 60.0;
  ads_real v = 0.0;
  // Plain Enter answers RTNONE and keeps the default shown in brackets; v is used only after
  // RTNORM. Any other answer, such as Escape, ends the command without output.
  int rc = acedGetReal(StrFormat("\n 计算露点温度，输入干球温度(℃):<%.1f>", t).c_str(), &v);
  if (rc == RTNORM)
    t = v;
  else if (rc != RTNONE)
    return;
  rc = acedGetReal(StrFormat(" 输入相对湿度(%%):<%.1f>", fa).c_str(), &v);
  if (rc == RTNORM)
    fa = v;
  else if (rc != RTNONE)
    return;
  // The pressure is fixed at 100000 Pa here, unlike in the dialog, and the percentage is turned
  // into a fraction.
  const double td = CalDewpoint(t, 100000.0, fa / 100.0);
  if (std::isfinite(td))
    adsout << StrFormat("\n 露点温度为%g℃", td);
  else
    adsout << "\n 该温度和相对湿度没有露点温度(超出水蒸汽分压力表的范围)。";
}

// True when the drawing holds a node table on the table layer, or when the work set's thermal
// method is 5. The drawing is asked first, so a table alone is enough even without a work set.
bool UseNodeDewCheck() {
  std::vector<AcDbObjectId> ids;
  GetEntByDxf(CNewLinearThermalLib::kDxfName, ids, 0);
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk || !ent)
      continue;
    const bool onLayer = EqualsNoCase(ent->layer(), CNewLinearThermalLib::kLayer);
    // Closed before the result is acted on, so that the early return does not leave the entity
    // open.
    ent->close();
    if (onLayer)
      return true;
  }
  const TWorkSet* ws = GetCurWorkSetPtr();
  return ws && ws->GetThermalMethod() == 5;
}

namespace {

void RunDewCheck(int mode) {
  // The node check takes over for both commands, and the mode then has no effect.
  if (UseNodeDewCheck()) {
    ShowNodeDewCheck();
    return;
  }
  AcAxDocLock lock;
  CAcModuleResourceOverride resources;
  CDewCheckMainDlg dlg(mode);
  dlg.DoModal();
}

} // namespace

void CmdJLJC() { RunDewCheck(0); }
void CmdJLJCJS() { RunDewCheck(1); }
