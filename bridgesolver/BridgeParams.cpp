// BridgeParams.cpp - the calculation parameters, their dialogs and the settings file section.
#include "BridgeParams.h"

#include "draftkernel/XIniAccess.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

#include "base/AppPaths.h"

#include <optional>

namespace {

// Keeps the inputs of the thermal-bridge calculations and lets four dialogs edit them. The dialog
// layouts are built in code, so DoModal and Create call EnsureTemplates before the base class
// shows anything. DoDataExchange then moves values between the controls and the members, and the
// static members outlast the dialog object. Two readers take optional settings from one section of
// an ini file. The baseline ranges are read from it once, until ResetBridgeParams clears the flag.
// The two air-value sets share control ids and defaults but no storage.
constexpr const char* kSettingsFile = "sys\\vesk.ini";
constexpr const char* kSection = "热桥模型";

// Whether a baseline dialog was made since the module loaded (the file is read only then).
bool g_bordersRead = false;

// Lays out two rows, the second 16 units below the first. Each 12-high edit box starts 2 above its
// 8-high label, which centres the two on each other. With top 28 the labels sit at 28 and 44 and
// the boxes at 26 and 42, so the block ends at 54, where the output group of the temperature-field
// dialog begins.
void AddAirControls(CDialogTemplate& t, int top) {
  t.Add("static", -1, "室内温度(℃)", DialogUnitsRect(10, top, 60, 8));
  t.Add("edit", IDC_BS_IN_TEMP, "", DialogUnitsRect(75, top - 2, 50, 12));
  t.Add("static", -1, "内表面换热系数", DialogUnitsRect(135, top, 60, 8));
  t.Add("edit", IDC_BS_IN_COEF, "", DialogUnitsRect(200, top - 2, 50, 12));
  t.Add("static", -1, "室外温度(℃)", DialogUnitsRect(10, top + 16, 60, 8));
  t.Add("edit", IDC_BS_OUT_TEMP, "", DialogUnitsRect(75, top + 14, 50, 12));
  t.Add("static", -1, "外表面换热系数", DialogUnitsRect(135, top + 16, 60, 8));
  t.Add("edit", IDC_BS_OUT_COEF, "", DialogUnitsRect(200, top + 14, 50, 12));
}

// An item's position is the value DDX_CBIndex stores in m_nSolveType, so reordering the list
// changes what a stored index means. The default 2 picks the third entry.
void AddSolveTypeCombo(CDialogTemplate& t, int top) {
  t.Add("static", -1, "求解方法", DialogUnitsRect(10, top + 2, 60, 8));
  t.Add("combo", IDC_BS_SOLVE_TYPE, "", DialogUnitsRect(75, top, 120, 60))
      .Items({"雅克比迭代法", "矩阵求逆法", "高斯-塞德尔迭代法"});
}

void AddOkCancel(CDialogTemplate& t, int top) {
  t.Add("default", IDOK, "确定", DialogUnitsRect(140, top, 50, 14));
  t.Add("button", IDCANCEL, "取消", DialogUnitsRect(200, top, 50, 14));
}

// Registers all four layouts, whichever dialog asks first. Each block looks up its id before
// building, so repeated calls add nothing.
void EnsureTemplates() {
  if (!CUiResources::Find(VESK_MODULE_NAME, CDlgTempFieldCalcPara::IDD)) {
    CDialogTemplate t;
    t.id = CDlgTempFieldCalcPara::IDD;
    t.caption = "解温度场计算参数";
    t.rect = DialogUnitsRect(0, 0, 262, 110);
    AddSolveTypeCombo(t, 8);
    AddAirControls(t, 28);
    t.Add("check", CDlgTempFieldCalcPara::IDC_MIN_TEMP, "输出内表面最低温度", DialogUnitsRect(10, 64, 90, 10));
    t.Add("group", CDlgTempFieldCalcPara::IDC_OUTPUT_GROUP, "输出", DialogUnitsRect(105, 54, 100, 24));
    t.Add("check", CDlgTempFieldCalcPara::IDC_GRAPHIC, "图形", DialogUnitsRect(110, 64, 40, 10));
    t.Add("check", CDlgTempFieldCalcPara::IDC_PICTURE, "图片", DialogUnitsRect(160, 64, 40, 10));
    AddOkCancel(t, 88);
    CUiResources::Register(VESK_MODULE_NAME, t);
  }
  if (!CUiResources::Find(VESK_MODULE_NAME, CDlgLinearHeatTranPara::IDD)) {
    CDialogTemplate t;
    t.id = CDlgLinearHeatTranPara::IDD;
    t.caption = "线性传热计算参数";
    t.rect = DialogUnitsRect(0, 0, 262, 110);
    AddSolveTypeCombo(t, 8);
    AddAirControls(t, 28);
    t.Add("check", CDlgLinearHeatTranPara::IDC_OUT_FIELD, "输出温度场", DialogUnitsRect(10, 64, 60, 10));
    t.Add("check", CDlgLinearHeatTranPara::IDC_CALC_PSI, "计算线性传热系数", DialogUnitsRect(80, 64, 80, 10));
    t.Add("check", CDlgLinearHeatTranPara::IDC_PARALLEL, "含平行热桥", DialogUnitsRect(170, 64, 60, 10));
    AddOkCancel(t, 88);
    CUiResources::Register(VESK_MODULE_NAME, t);
  }
  if (!CUiResources::Find(VESK_MODULE_NAME, CDlgBorderOfMatRect::IDD)) {
    CDialogTemplate t;
    t.id = CDlgBorderOfMatRect::IDD;
    t.caption = "设置与空气接触的边界的参数";
    t.rect = DialogUnitsRect(0, 0, 262, 86);
    AddAirControls(t, 8);
    AddOkCancel(t, 64);
    CUiResources::Register(VESK_MODULE_NAME, t);
  }
  if (!CUiResources::Find(VESK_MODULE_NAME, CDlgBaselinePara::IDD)) {
    CDialogTemplate t;
    t.id = CDlgBaselinePara::IDD;
    t.caption = "传热基线参数";
    t.rect = DialogUnitsRect(0, 0, 262, 60);
    t.Add("static", -1, "左(或下)范围", DialogUnitsRect(10, 10, 60, 8));
    t.Add("edit", CDlgBaselinePara::IDC_LOWER, "", DialogUnitsRect(75, 8, 50, 12));
    t.Add("static", -1, "右(或上)范围", DialogUnitsRect(135, 10, 60, 8));
    t.Add("edit", CDlgBaselinePara::IDC_UPPER, "", DialogUnitsRect(200, 8, 50, 12));
    AddOkCancel(t, 38);
    CUiResources::Register(VESK_MODULE_NAME, t);
  }
}

// The section of the settings file, or false when the file or the section is missing.
bool OpenSection(XIniAccess& ini) { return ini.IsFileValid() && ini.GetSection(kSection) == XIniAccess::kFound; }

// OK and Cancel of a parameter dialog: the modal loop ends when it is shown modal, the window
// closes when it is shown modeless.
template <class D> void EndOk(D& dlg) {
  // The base handlers are called by qualified name. A plain OnOK() would dispatch to the override
  // that called this function and recurse without end.
  if (dlg.IsModal())
    dlg.CDialog::OnOK();
  else
    dlg.CModelessDialog::OnOK();
}
template <class D> void EndCancel(D& dlg) {
  if (dlg.IsModal())
    dlg.CDialog::OnCancel();
  else
    dlg.CModelessDialog::OnCancel();
}

} // namespace

// Both calculation dialogs inherit this one set: an indoor temperature of 20 typed in one is what
// the other shows next, while the set of CDlgBorderOfMatRect stays as it was.
double CBorderOfAirPara::m_dInCoef = kDefaultInCoef;
double CBorderOfAirPara::m_dInTemp = kDefaultInTemp;
double CBorderOfAirPara::m_dOutCoef = kDefaultOutCoef;
double CBorderOfAirPara::m_dOutTemp = kDefaultOutTemp;

double CDlgBorderOfMatRect::m_dInCoef = kDefaultInCoef;
double CDlgBorderOfMatRect::m_dInTemp = kDefaultInTemp;
double CDlgBorderOfMatRect::m_dOutCoef = kDefaultOutCoef;
double CDlgBorderOfMatRect::m_dOutTemp = kDefaultOutTemp;

// ResetBridgeParams repeats these starting values, and the two 300.0 ranges below, as literals, so
// a changed default must be changed in both places.
int CDlgTempFieldCalcPara::m_nSolveType = 2;
int CDlgTempFieldCalcPara::m_bOutMinTemp = 1;
int CDlgTempFieldCalcPara::m_bOutGraphic = 0;
int CDlgTempFieldCalcPara::m_bOutPicture = 1;

int CDlgLinearHeatTranPara::m_nSolveType = 2;
int CDlgLinearHeatTranPara::m_bOutField = 0;
int CDlgLinearHeatTranPara::m_bCalcPsi = 1;

double CDlgBaselinePara::m_dLowerRange = 300.0;
double CDlgBaselinePara::m_dUpperRange = 300.0;

// Works in both directions: pDX carries the direction, so the same four lines fill the edit boxes
// and read them back.
void CBorderOfAirPara::ExchangeAirValues(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_BS_IN_TEMP, m_dInTemp);
  DDX_Text(pDX, IDC_BS_IN_COEF, m_dInCoef);
  DDX_Text(pDX, IDC_BS_OUT_TEMP, m_dOutTemp);
  DDX_Text(pDX, IDC_BS_OUT_COEF, m_dOutCoef);
}

CDlgTempFieldCalcPara::CDlgTempFieldCalcPara(CWnd* parent, UINT templateId) : CModelessDialog(templateId, parent) {
  SetFeature(7);
}

// The resource override is declared first and lives until the function returns, so it spans the
// registration and the whole modal loop.
int CDlgTempFieldCalcPara::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureTemplates();
  return CModelessDialog::DoModal();
}

// Modeless way of showing the same dialog. The override here ends once creation is done, not when
// the window closes.
bool CDlgTempFieldCalcPara::Create(UINT templateId, CWnd* parent) {
  CAcModuleResourceOverride resources;
  EnsureTemplates();
  return CModelessDialog::Create(templateId, parent);
}

// The targets are static, so reading the controls also changes what the next instance of this
// dialog starts with.
void CDlgTempFieldCalcPara::DoDataExchange(CDataExchange* pDX) {
  CModelessDialog::DoDataExchange(pDX);
  DDX_CBIndex(pDX, IDC_BS_SOLVE_TYPE, m_nSolveType);
  ExchangeAirValues(pDX);
  DDX_Check(pDX, IDC_MIN_TEMP, m_bOutMinTemp);
  DDX_Check(pDX, IDC_GRAPHIC, m_bOutGraphic);
  DDX_Check(pDX, IDC_PICTURE, m_bOutPicture);
}

// These overrides exist because the dialogs can be shown both ways; the helpers ask IsModal at the
// moment of closing.
void CDlgTempFieldCalcPara::OnOK() { EndOk(*this); }
void CDlgTempFieldCalcPara::OnCancel() { EndCancel(*this); }
void CDlgLinearHeatTranPara::OnOK() { EndOk(*this); }
void CDlgLinearHeatTranPara::OnCancel() { EndCancel(*this); }
void CDlgBaselinePara::OnCancel() { EndCancel(*this); }

int CDlgBorderOfMatRect::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureTemplates();
  return CDialog::DoModal();
}

// This class does not derive from CBorderOfAirPara, so the names resolve to its own static members
// and nothing typed here reaches the calculation dialogs.
void CDlgBorderOfMatRect::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_BS_IN_TEMP, m_dInTemp);
  DDX_Text(pDX, IDC_BS_IN_COEF, m_dInCoef);
  DDX_Text(pDX, IDC_BS_OUT_TEMP, m_dOutTemp);
  DDX_Text(pDX, IDC_BS_OUT_COEF, m_dOutCoef);
}

CDlgLinearHeatTranPara::CDlgLinearHeatTranPara(CWnd* parent) : CModelessDialog(IDD, parent) { SetFeature(7); }

int CDlgLinearHeatTranPara::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureTemplates();
  return CModelessDialog::DoModal();
}

bool CDlgLinearHeatTranPara::Create(UINT templateId, CWnd* parent) {
  CAcModuleResourceOverride resources;
  EnsureTemplates();
  return CModelessDialog::Create(templateId, parent);
}

void CDlgLinearHeatTranPara::DoDataExchange(CDataExchange* pDX) {
  CModelessDialog::DoDataExchange(pDX);
  DDX_CBIndex(pDX, IDC_BS_SOLVE_TYPE, m_nSolveType);
  ExchangeAirValues(pDX);
  DDX_Check(pDX, IDC_OUT_FIELD, m_bOutField);
  DDX_Check(pDX, IDC_CALC_PSI, m_bCalcPsi);
  // Unlike the other targets here, this one belongs to the dialog object, so it is 0 again in each
  // new dialog while the other switches keep their last state.
  DDX_Check(pDX, IDC_PARALLEL, m_bParallel);
}

CDlgBaselinePara::CDlgBaselinePara(CWnd* parent) : CModelessDialog(IDD, parent) {
  if (!g_bordersRead) {
    // Set before the read, so a missing file or section is not tried again. Later constructions
    // skip the read and keep the ranges the user has typed.
    g_bordersRead = true;
    ReadBaselineBorders(m_dLowerRange, m_dUpperRange);
  }
}

int CDlgBaselinePara::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureTemplates();
  return CModelessDialog::DoModal();
}

bool CDlgBaselinePara::Create(UINT templateId, CWnd* parent) {
  CAcModuleResourceOverride resources;
  EnsureTemplates();
  return CModelessDialog::Create(templateId, parent);
}

// The ranges go to the drag only after a successful read from the controls. Filling the controls,
// or input that fails the exchange, leaves the entity being drawn alone, and a null m_pDrag simply
// skips the step.
bool CDlgBaselinePara::UpdateData(bool saveAndValidate) {
  const bool ok = CModelessDialog::UpdateData(saveAndValidate);
  if (ok && saveAndValidate && m_pDrag)
    m_pDrag->SetRanges(m_dLowerRange, m_dUpperRange);
  return ok;
}

void CDlgBaselinePara::DoDataExchange(CDataExchange* pDX) {
  CModelessDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_LOWER, m_dLowerRange);
  DDX_Text(pDX, IDC_UPPER, m_dUpperRange);
}

// With a drag attached, input that cannot be read keeps the dialog open. Without one, closing is
// left entirely to EndOk.
void CDlgBaselinePara::OnOK() {
  // The drag follows what was typed before the window goes.
  if (m_pDrag && !UpdateData(true))
    return;
  EndOk(*this);
}

// The search ends at the first PScale entry even when its value cannot be read, so a second entry
// is not tried. The scale is written only on the path that returns true, so a caller can preset a
// fallback.
bool GetPScale(double& scale) {
  XIniAccess ini(ResolvePath(kSettingsFile));
  if (!OpenSection(ini))
    return false;
  for (int i = 0; i < ini.GetDescCount(); ++i) {
    const XIniDesc* d = ini.GetDesc(i);
    if (d && d->GetKey() == "PScale") {
      // A scale that is not one number is named and counts as none given.
      const std::optional<double> v = d->ReadSettingDouble("vesk.ini");
      if (!v)
        return false;
      scale = *v;
      return true;
    }
  }
  return false;
}

// The order of the entries decides the result. BaselineBorder 500 followed by DownBorder 200 gives
// lower 200 and upper 500; in the opposite order both end at 500.
void ReadBaselineBorders(double& lower, double& upper) {
  XIniAccess ini(ResolvePath(kSettingsFile));
  if (!OpenSection(ini))
    return;
  for (int i = 0; i < ini.GetDescCount(); ++i) {
    const XIniDesc* d = ini.GetDesc(i);
    if (!d)
      continue;
    // A border that is not one number is named and the border stays as it was.
    if (d->GetKey() == "DownBorder") {
      if (const std::optional<double> v = d->ReadSettingDouble("vesk.ini"))
        lower = *v;
    } else if (d->GetKey() == "UpBorder") {
      if (const std::optional<double> v = d->ReadSettingDouble("vesk.ini"))
        upper = *v;
    } else if (d->GetKey() == "BaselineBorder") {
      if (const std::optional<double> v = d->ReadSettingDouble("vesk.ini"))
        lower = upper = *v;
    }
  }
}

// Covers the static values only: m_bParallel and m_pDrag belong to dialog objects and stay as they
// are, as do the layouts already registered.
void ResetBridgeParams() {
  CBorderOfAirPara::m_dInCoef = CDlgBorderOfMatRect::m_dInCoef = kDefaultInCoef;
  CBorderOfAirPara::m_dInTemp = CDlgBorderOfMatRect::m_dInTemp = kDefaultInTemp;
  CBorderOfAirPara::m_dOutCoef = CDlgBorderOfMatRect::m_dOutCoef = kDefaultOutCoef;
  CBorderOfAirPara::m_dOutTemp = CDlgBorderOfMatRect::m_dOutTemp = kDefaultOutTemp;
  CDlgTempFieldCalcPara::m_nSolveType = 2;
  CDlgTempFieldCalcPara::m_bOutMinTemp = 1;
  CDlgTempFieldCalcPara::m_bOutGraphic = 0;
  CDlgTempFieldCalcPara::m_bOutPicture = 1;
  CDlgLinearHeatTranPara::m_nSolveType = 2;
  CDlgLinearHeatTranPara::m_bOutField = 0;
  CDlgLinearHeatTranPara::m_bCalcPsi = 1;
  CDlgBaselinePara::m_dLowerRange = 300.0;
  CDlgBaselinePara::m_dUpperRange = 300.0;
  // With the flag cleared, the next baseline dialog constructed reads the file again over the
  // 300.0 defaults just set.
  g_bordersRead = false;
}
