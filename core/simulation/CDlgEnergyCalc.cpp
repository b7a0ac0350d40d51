// CDlgEnergyCalc.cpp - template, starting state, rules and confirmation of the energy calculation
// dialog.
#include "simulation/CDlgEnergyCalc.h"

#include "simulation/BuildTypeNames.h"

#include "settings/CCurEnvSetting.h"
#include "settings/DornOptionQueries.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "settings/CQxcsItemEx.h"
#include "ui/CAcModuleResourceOverride.h"
#include "ui/DialogDataExchange.h"
#include "ui/CUiResources.h"

#include <string>

namespace {

// The energy kind of the whole energy of Yunnan, for which the energy boxes make no sense.
constexpr int kYunnanKind = 23;

} // namespace

CDlgEnergyCalc::CDlgEnergyCalc(CWnd* parent) : CAcUiDialog(IDD, parent) {
  EnsureTemplate();
  GetMessageMap().OnCommand(IDC_DESIGN, [this] { OnBuildingClicked(IDC_REFERENCE); });
  GetMessageMap().OnCommand(IDC_REFERENCE, [this] { OnBuildingClicked(IDC_DESIGN); });
}

void CDlgEnergyCalc::EnsureTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, IDD))
    return;
  CDialogTemplate t;
  t.id = IDD;
  t.caption = "能效计算";
  t.rect = DialogUnitsRect(0, 0, 192, 153);
  t.Add("frame", -1, "计算建筑", DialogUnitsRect(7, 7, 178, 28));
  t.Add("check", IDC_DESIGN, "标识建筑(&D)", DialogUnitsRect(15, 19, 70, 10));
  t.Add("check", IDC_REFERENCE, "比对建筑(&R)", DialogUnitsRect(100, 19, 70, 10));
  t.Add("frame", IDC_ENERGY_FRAME, "能耗类型", DialogUnitsRect(7, 40, 178, 28));
  t.Add("check", IDC_LIGHTING, "照明能耗(&L)", DialogUnitsRect(15, 52, 50, 10));
  t.Add("check", IDC_HEATING, "采暖能耗(&H)", DialogUnitsRect(70, 52, 50, 10));
  t.Add("check", IDC_COOLING, "空调能耗(&C)", DialogUnitsRect(125, 52, 50, 10));
  t.Add("frame", IDC_LOAD_FRAME, "负荷计算", DialogUnitsRect(7, 73, 178, 28));
  t.Add("check", IDC_FRESH_AIR, "计算新风", DialogUnitsRect(15, 85, 50, 10));
  t.Add("default", IDOK, "确定(&O)", DialogUnitsRect(40, 130, 50, 14));
  t.Add("button", IDCANCEL, "取消(&C)", DialogUnitsRect(102, 130, 50, 14));
  // Labels and lists kept from an earlier layout: created hidden, never shown, filled or read.
  const struct {
    int id;
    const char* text;
  } labels[] = {{319, "计算目标"}, {340, "空调系统"}, {341, "围护结构"}, {342, "空调系统"}};
  for (const auto& l : labels) {
    t.Add("static", l.id, l.text, DialogUnitsRect(7, 106, 40, 8));
    t.controls.back().hidden = true;
  }
  for (int id : {336, 337, 338, 339}) {
    t.Add("combo", id, "", DialogUnitsRect(50, 106, 100, 60));
    t.controls.back().hidden = true;
  }
  CUiResources::Register(VESK_MODULE_NAME, std::move(t));
}

int CDlgEnergyCalc::DoModal() {
  CAcModuleResourceOverride resources;
  return CAcUiDialog::DoModal();
}

void CDlgEnergyCalc::DoDataExchange(CDataExchange* pDX) {
  CAcUiDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_DESIGN, m_design);
  DDX_Check(pDX, IDC_REFERENCE, m_reference);
  DDX_Check(pDX, IDC_LIGHTING, m_lighting);
  DDX_Check(pDX, IDC_HEATING, m_heating);
  DDX_Check(pDX, IDC_COOLING, m_cooling);
  DDX_Check(pDX, IDC_FRESH_AIR, m_freshAir);
}

void CDlgEnergyCalc::Show(int id, bool show) {
  if (CWnd* w = GetDlgItem(id))
    w->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CDlgEnergyCalc::Disable(int id) {
  if (CWnd* w = GetDlgItem(id))
    w->EnableWindow(false);
}

bool CDlgEnergyCalc::OnInitDialog() {
  CAcUiDialog::OnInitDialog();
  TWorkSet* ws = GetCurWorkSetPtr();
  bool whole = false, goal = false;
  if (ws) {
    whole = ws->GetEnType() == kYunnanKind;
    const int g = GetDornCalGoal();
    goal = g == 1 || g == 2;
  }
  Show(IDC_LIGHTING, !whole && !goal);
  Show(IDC_HEATING, !whole);
  Show(IDC_COOLING, !whole);
  Show(IDC_ENERGY_FRAME, !whole);
  Show(IDC_FRESH_AIR, false);
  Show(IDC_LOAD_FRAME, false);

  SetDlgItemText(IDC_REFERENCE, std::string(GetRefBuildTypeName2()) + "(&R)");
  SetDlgItemText(IDC_DESIGN, std::string(GetDesignBuildTypeName2()) + "(&D)");
  if (!ws)
    return true;
  CDornCalcOpt& opt = ws->m_dornOptions.CalcOpt;
  opt.AutoInit();
  m_design = opt.DB;
  m_reference = opt.RB;
  m_lighting = opt.LE;
  m_heating = opt.HE;
  m_cooling = opt.CE;

  const int region = static_cast<int>(ws->m_curEnvSetting.GetQXCS().GetRegionType());
  if (ws->m_curEnvSetting.GetProjectType() == 1) {
    Disable(IDC_LIGHTING);
    if (region == 1 || region == 2) {
      Disable(IDC_COOLING);
      Disable(IDC_DESIGN);
      Disable(IDC_REFERENCE);
    }
  }
  if (region == 4) {
    Disable(IDC_COOLING);
  } else if (region == 1 || region == 2) {
    Disable(IDC_HEATING);
  } else if (region == 3) {
    Disable(IDC_COOLING);
    Disable(IDC_HEATING);
  }
  UpdateData(false);
  return true;
}

void CDlgEnergyCalc::OnBuildingClicked(int other) {
  UpdateData(true);
  if (m_design || m_reference)
    return;
  (other == IDC_DESIGN ? m_design : m_reference) = 1;
  UpdateData(false);
}

void CDlgEnergyCalc::OnOK() {
  if (!UpdateData(true))
    return;
  if (TWorkSet* ws = GetCurWorkSetPtr()) {
    CDornCalcOpt& opt = ws->m_dornOptions.CalcOpt;
    opt.DB = m_design;
    opt.RB = m_reference;
    opt.LE = m_lighting;
    opt.CE = m_cooling;
    opt.HE = m_heating;
    opt.SetWorkSet();
  }
  EndDialog(IDOK);
}
