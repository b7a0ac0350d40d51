// CHeatBridgeChildDlg.cpp - the thermal-bridge form pages of the condensation check.
#include "checktools/CHeatBridgeChildDlg.h"

#include "checktools/CBookmarkIndex.h"

#include "app/CurWorkSet.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "settings/TWorkSet.h"

#include "draftkernel/CRegProperty.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kBridgeNaN = std::numeric_limits<double>::quiet_NaN();

// GB 50176-93 appendix 2: η of the plane bridge forms (a) to (d) against α/δ.
constexpr double kRatioKeys[9] = {0.02, 0.06, 0.1, 0.2, 0.4, 0.6, 0.8, 1.0, 1.5};
constexpr double kEta[4][9] = {
    {0.12, 0.24, 0.38, 0.55, 0.74, 0.83, 0.87, 0.90, 0.95},
    {0.07, 0.15, 0.26, 0.42, 0.62, 0.73, 0.81, 0.85, 0.94},
    {0.25, 0.50, 0.96, 1.26, 1.27, 1.21, 1.16, 1.10, 1.00},
    {0.04, 0.10, 0.17, 0.32, 0.50, 0.62, 0.71, 0.77, 0.89},
};
// Form (e) against α/δ, for δi/δ = 0.5 and 0.25.
constexpr double kRatioKeysE[8] = {0.04, 0.06, 0.08, 0.10, 0.12, 0.14, 0.16, 0.18};
constexpr double kEtaE50[8] = {0.011, 0.025, 0.044, 0.071, 0.102, 0.136, 0.17, 0.205};
constexpr double kEtaE25[8] = {0.006, 0.014, 0.025, 0.04, 0.054, 0.074, 0.092, 0.112};

std::string ShowValue(double v) { return std::isfinite(v) ? StrFormat("%.2f", v) : std::string(kNoValueText); }

const char* const kFormCaptions[5] = {"热桥形式(a)", "热桥形式(b)", "热桥形式(c)", "热桥形式(d)", "热桥形式(e)"};

} // namespace

double HeatBridgeLookup(const double* keys, const double* values, int n, double x) {
  if (n < 2)
    return kBridgeNaN;
  int lo = 0, hi = n - 1;
  int probe = (n - 1) / 2;
  for (int step = 0; step < 999; ++step) {
    if (std::fabs(keys[probe] - x) <= 0.001)
      return values[probe];
    if (hi - lo < 2)
      break;
    if (x > keys[probe])
      lo = probe;
    else if (x < keys[probe])
      hi = probe;
    else
      break; // x is not a number
    probe = (lo + hi) / 2;
  }
  return values[lo] + (values[hi] - values[lo]) * (x - keys[lo]) / (keys[hi] - keys[lo]);
}

double HeatBridgeEta(int form, double alphaDelta, double deltaiDelta) {
  if (form >= 1 && form <= 4) {
    if (alphaDelta > 1.5)
      return 1.0;
    return HeatBridgeLookup(kRatioKeys, kEta[form - 1], 9, alphaDelta);
  }
  if (form == 5) {
    const double a = HeatBridgeLookup(kRatioKeysE, kEtaE50, 8, alphaDelta);
    const double b = HeatBridgeLookup(kRatioKeysE, kEtaE25, 8, alphaDelta);
    // The two rows as a table of ascending keys {0.25 -> B, 0.5 -> A}.
    const double keys[2] = {0.25, 0.5};
    const double values[2] = {b, a};
    return HeatBridgeLookup(keys, values, 2, deltaiDelta);
  }
  return 0.0;
}

void EnsureHeatBridgePageTemplates() {
  if (CUiResources::Find(VESK_MODULE_NAME, CHeatBridgeCornerChildDlg::IDD))
    return;
  for (int form = 1; form <= 5; ++form) {
    CDialogTemplate t;
    t.id = CHeatBridgeAChildDlg::TemplateId(form);
    t.caption = kFormCaptions[form - 1];
    t.rect = DialogUnitsRect(0, 0, 220, 110);
    t.Add("picture", -1, "", DialogUnitsRect(7, 7, 90, 60));
    int y = 7;
    auto row = [&](const char* label, int id, bool readOnly, bool hidden) {
      t.Add("static", -1, label, DialogUnitsRect(105, y + 2, 40, 8));
      t.Add("edit", id, "", DialogUnitsRect(150, y, 60, 12));
      t.controls.back().disabled = readOnly;
      t.controls.back().hidden = hidden;
      y += 15;
    };
    row("α(mm)", CHeatBridgeAChildDlg::IDC_ALPHA, false, false);
    row("δ(mm)", CHeatBridgeAChildDlg::IDC_DELTA, false, false);
    row("δi(mm)", CHeatBridgeAChildDlg::IDC_DELTAI, false, form != 5);
    row("α/δ", CHeatBridgeAChildDlg::IDC_RATIO, true, false);
    row("δi/δ", CHeatBridgeAChildDlg::IDC_RATIOI, true, form != 5);
    row("η", CHeatBridgeAChildDlg::IDC_ETA, true, false);
    row("R'。", CHeatBridgeAChildDlg::IDC_R0, false, false);
    t.Add("button", CHeatBridgeAChildDlg::IDC_PICK, "＞", DialogUnitsRect(212, y - 15, 12, 12));
    CUiResources::Register(VESK_MODULE_NAME, t);
  }
  CDialogTemplate c;
  c.id = CHeatBridgeCornerChildDlg::IDD;
  c.caption = "墙角热桥";
  c.rect = DialogUnitsRect(0, 0, 220, 110);
  c.Add("frame", CHeatBridgeCornerChildDlg::IDC_PARAM_GROUP, "热桥参数", DialogUnitsRect(4, 4, 212, 100));
  c.Add("picture", CHeatBridgeCornerChildDlg::IDC_PICTURE, "", DialogUnitsRect(7, 14, 90, 60));
  c.Add("picture", CHeatBridgeCornerChildDlg::IDC_PICTURE_EMBEDDED, "", DialogUnitsRect(7, 14, 90, 60));
  c.controls.back().hidden = true;
  c.Add("static", CHeatBridgeCornerChildDlg::IDC_COCO_LABEL, "比例系数ξ", DialogUnitsRect(105, 16, 60, 8));
  c.Add("edit", CHeatBridgeCornerChildDlg::IDC_COCO, "", DialogUnitsRect(170, 14, 40, 12));
  c.controls.back().disabled = true;
  c.Add("static", -1, "内侧最小附加热阻Radmin", DialogUnitsRect(105, 34, 60, 16));
  c.Add("edit", CHeatBridgeCornerChildDlg::IDC_RADMIN, "", DialogUnitsRect(170, 34, 40, 12));
  c.controls.back().disabled = true;
  CUiResources::Register(VESK_MODULE_NAME, c);
}

// ---- CHeatBridgeAChildDlg --------------------------------------------------------------------------

UINT CHeatBridgeAChildDlg::TemplateId(int form) {
  static constexpr UINT kIds[5] = {5033, 5035, 5036, 5037, 5038};
  return form >= 1 && form <= 5 ? kIds[form - 1] : 5033;
}

std::string CHeatBridgeAChildDlg::SettingsKey(int form) { return StrFormat("CHeatBridge%dChildDlg", form); }

CHeatBridgeAChildDlg::CHeatBridgeAChildDlg(int form, CWnd* parent)
    : CAcUiTabChildDialog(TemplateId(form), parent), m_sAlpha(form == 5 ? "40" : "240"), m_sDelta("490"),
      m_sDeltai("240"), m_sR0("0.642"), m_iForm(form) {
  EnsureHeatBridgePageTemplates();
  const ArchReg::CRegProperty reg(DialogSettingsKey(SettingsKey(form)));
  reg.Read("m_sAlpha", m_sAlpha);
  reg.Read("m_sDelta", m_sDelta);
  reg.Read("m_sDeltai", m_sDeltai);
  reg.Read("m_sR0", m_sR0);
  for (int id : {IDC_ALPHA, IDC_DELTA, IDC_DELTAI, IDC_R0})
    GetMessageMap().OnCommand(id, [this] { Compute(); }, EN_CHANGE);
  GetMessageMap().OnCommand(IDC_PICK, [this] { OnPickStruct(); });
}

CHeatBridgeAChildDlg::~CHeatBridgeAChildDlg() { SaveSettings(); }

void CHeatBridgeAChildDlg::SaveSettings() const {
  ArchReg::CRegProperty reg(DialogSettingsKey(SettingsKey(m_iForm)));
  reg.Write("m_sAlpha", m_sAlpha);
  reg.Write("m_sDelta", m_sDelta);
  reg.Write("m_sDeltai", m_sDeltai);
  reg.Write("m_sR0", m_sR0);
}

void CHeatBridgeAChildDlg::DoDataExchange(CDataExchange* pDX) {
  CAcUiTabChildDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_ALPHA, m_sAlpha);
  DDX_Text(pDX, IDC_DELTA, m_sDelta);
  DDX_Text(pDX, IDC_DELTAI, m_sDeltai);
  DDX_Text(pDX, IDC_R0, m_sR0);
  DDX_Text(pDX, IDC_RATIO, m_sRatio);
  DDX_Text(pDX, IDC_RATIOI, m_sRatioI);
  DDX_Text(pDX, IDC_ETA, m_sEta);
}

bool CHeatBridgeAChildDlg::OnInitDialog() {
  CAcUiTabChildDialog::OnInitDialog();
  Compute();
  return true;
}

void CHeatBridgeAChildDlg::Compute() {
  if (GetSafeHwnd())
    UpdateData(true);
  // Each typed size read whole; a refused one shows no ratio and is named to the main dialog.
  FieldNumberReader read;
  const double alpha = read.Number("α(mm)", m_sAlpha), delta = read.Number("δ(mm)", m_sDelta);
  const double deltai = m_iForm == 5 ? read.Number("δi(mm)", m_sDeltai) : kBridgeNaN;
  m_sRefusal = read.Joined();
  // A zero thickness has no ratio: the page shows "－" and the main dialog draws no conclusion.
  const double ratio = delta != 0.0 ? alpha / delta : kBridgeNaN;
  const double ratioI = delta != 0.0 ? deltai / delta : kBridgeNaN;
  m_sRatio = ShowValue(ratio);
  m_sRatioI = ShowValue(ratioI);
  m_sEta = ShowValue(HeatBridgeEta(m_iForm, ratio, ratioI));
  if (GetSafeHwnd())
    UpdateData(false);
  if (CWnd* parent = GetParent())
    parent->PostMessage(kMsgComputed);
}

void CHeatBridgeAChildDlg::OnPickStruct() {
  std::string chosen;
  if (!ChooseStruct("", "梁柱,热桥梁,热桥板", chosen))
    return;
  TWorkSet* ws = GetCurWorkSet();
  TMatStruct* st = ws ? ws->m_structLib.GetStruct(chosen, nullptr) : nullptr;
  if (!st)
    return;
  if (GetSafeHwnd())
    UpdateData(true);
  const double u = st->GetUValue(0);
  // A construction without a heat-transfer coefficient gives no resistance; R'0 stays.
  if (u > 0.0001)
    m_sR0 = StrFormat("%g", 1.0 / u);
  if (GetSafeHwnd())
    UpdateData(false);
  Compute();
}

// ---- CHeatBridgeCornerChildDlg ----------------------------------------------------------------------

CHeatBridgeCornerChildDlg::CHeatBridgeCornerChildDlg(CWnd* parent) : CAcUiTabChildDialog(IDD, parent) {
  EnsureHeatBridgePageTemplates();
  const ArchReg::CRegProperty reg(DialogSettingsKey(kSettingsKey));
  reg.Read("m_sCoCo", m_sCoCo);
  reg.Read("m_sRadmin", m_sRadmin);
}

CHeatBridgeCornerChildDlg::~CHeatBridgeCornerChildDlg() { SaveSettings(); }

void CHeatBridgeCornerChildDlg::SaveSettings() const {
  ArchReg::CRegProperty reg(DialogSettingsKey(kSettingsKey));
  reg.Write("m_sCoCo", m_sCoCo);
  reg.Write("m_sRadmin", m_sRadmin);
}

void CHeatBridgeCornerChildDlg::DoDataExchange(CDataExchange* pDX) {
  CAcUiTabChildDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_COCO, m_sCoCo);
  DDX_Text(pDX, IDC_RADMIN, m_sRadmin);
}

bool CHeatBridgeCornerChildDlg::OnInitDialog() {
  CAcUiTabChildDialog::OnInitDialog();
  if (m_bEmbedded) {
    for (int id : {IDC_PARAM_GROUP, IDC_COCO_LABEL, IDC_COCO, IDC_PICTURE})
      if (CWnd* w = GetDlgItem(id))
        w->ShowWindow(SW_HIDE);
    if (CWnd* w = GetDlgItem(IDC_PICTURE_EMBEDDED))
      w->ShowWindow(SW_SHOW);
  }
  return true;
}
