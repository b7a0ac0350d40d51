// CDlgDornParaPub.cpp - the public energy-consumption parameters and their enable rules.
#include "simlink/CDlgDornParaPub.h"

#include "settings/CDornOptions.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

#include <string>
#include <vector>

namespace {

// Edits the design and reference parameter sets of a CDornOptions in a modal dialog whose controls
// are laid out in code. The caller runs LoadFrom, then DoModal, then StoreTo; the members in
// between are the dialog's own copy. DoDataExchange moves them to and from the controls, and the
// Enable functions read the form back through it on opening and on clicks of the switches. The
// members can therefore have changed even when the user cancels, so StoreTo belongs after OK only.
// List choices travel as indices, which ties the order of the list items to the stored values.
std::vector<std::string> Counts() {
  std::vector<std::string> items;
  // An item's text is its index plus one: index 0 shows "1" and index 9 shows "10". LoadFrom and
  // StoreTo convert between count and index on this basis, so the list has to start at 1 without
  // gaps.
  for (int i = 1; i <= 10; ++i)
    items.push_back(std::to_string(i));
  return items;
}

// Registers the dialog layout on first use; later calls find it by module and id and return at
// once. The ids given here must match those in DoDataExchange, and labels and frames take -1
// because nothing addresses them afterwards.
void EnsureDornParaPubTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CDlgDornParaPub::IDD))
    return;
  using D = CDlgDornParaPub;
  CDialogTemplate t;
  t.id = D::IDD;
  t.caption = "能效参数设置";
  t.rect = DialogUnitsRect(0, 0, 380, 250);
  t.Add("frame", -1, "设计建筑", DialogUnitsRect(6, 4, 368, 40));
  t.Add("static", -1, "单位风量耗功率(W/m3.h)", DialogUnitsRect(12, 16, 90, 10));
  t.Add("edit", D::IDC_DES_ENPERUSF, "", DialogUnitsRect(104, 14, 40, 12));
  t.Add("static", -1, "热水系统输送能效比", DialogUnitsRect(150, 16, 80, 10));
  t.Add("edit", D::IDC_DES_ENPEREHW, "", DialogUnitsRect(234, 14, 40, 12));
  t.Add("static", -1, "冷水系统输送能效比", DialogUnitsRect(150, 30, 80, 10));
  t.Add("edit", D::IDC_DES_ENPERECW, "", DialogUnitsRect(234, 28, 40, 12));
  t.Add("frame", -1, "冷源", DialogUnitsRect(6, 46, 368, 58));
  t.Add("check", D::IDC_CSSTR, "同参照建筑", DialogUnitsRect(12, 56, 60, 10));
  t.Add("check", D::IDC_CHILLER, "冷水机组", DialogUnitsRect(12, 70, 50, 10));
  // The position of an item is what ends up in ChillerT: choosing the screw type "水冷-螺杆式" stores
  // 2. New types can only go at the end, or options stored earlier would change their meaning.
  t.Add("combo", D::IDC_CHILLER_TYPE, "", DialogUnitsRect(64, 68, 60, 80))
      .Items({"水冷-活塞式", "水冷-涡旋式", "水冷-螺杆式", "水冷-离心式", "风冷-活塞式", "风冷-漩涡式", "风冷-螺杆式"});
  t.Add("combo", D::IDC_CHILLER_COUNT, "", DialogUnitsRect(128, 68, 30, 80)).Items(Counts());
  t.Add("static", -1, "额定制冷量(kW)", DialogUnitsRect(162, 70, 56, 10));
  t.Add("edit", D::IDC_CHILLER_CAP, "", DialogUnitsRect(220, 68, 36, 12));
  t.Add("static", -1, "冷源性能系数COP", DialogUnitsRect(260, 70, 66, 10));
  t.Add("edit", D::IDC_DES_CSCOP, "", DialogUnitsRect(328, 68, 36, 12));
  t.Add("check", D::IDC_UNIT, "单元式机组", DialogUnitsRect(12, 86, 50, 10));
  // The index goes into UnitChillerT, 0 to 3 in this order, so the items must not be rearranged.
  t.Add("combo", D::IDC_UNIT_TYPE, "", DialogUnitsRect(64, 84, 60, 80))
      .Items({"风冷-接风管", "风冷-不接风管", "水冷-接风管", "水冷-不接风管"});
  t.Add("combo", D::IDC_UNIT_COUNT, "", DialogUnitsRect(128, 84, 30, 80)).Items(Counts());
  t.Add("static", -1, "额定制冷量(kW)", DialogUnitsRect(162, 86, 56, 10));
  t.Add("edit", D::IDC_UNIT_CAP, "", DialogUnitsRect(220, 84, 36, 12));
  t.Add("static", -1, "能效比", DialogUnitsRect(260, 86, 66, 10));
  t.Add("edit", D::IDC_UNIT_COP, "", DialogUnitsRect(328, 84, 36, 12));
  t.Add("frame", -1, "热源", DialogUnitsRect(6, 106, 368, 56));
  t.Add("check", D::IDC_HSSTR, "同参照建筑", DialogUnitsRect(12, 116, 60, 10));
  t.Add("check", D::IDC_BOILER, "锅炉", DialogUnitsRect(12, 130, 50, 10));
  // The index goes into BoilerT: coal 0, oil 1, gas 2. The heat source list of CDlgPlusEnergyPara
  // has gas before oil and fills another field, HST, so an index must not be carried from one to
  // the other.
  t.Add("combo", D::IDC_BOILER_TYPE, "", DialogUnitsRect(64, 128, 60, 80)).Items({"燃煤锅炉", "燃油锅炉", "燃气锅炉"});
  t.Add("combo", D::IDC_BOILER_COUNT, "", DialogUnitsRect(128, 128, 30, 80)).Items(Counts());
  t.Add("static", -1, "锅炉热效率", DialogUnitsRect(162, 130, 56, 10));
  t.Add("edit", D::IDC_BOILER_BE, "", DialogUnitsRect(220, 128, 36, 12));
  t.Add("check", D::IDC_HEATPUMP, "热泵", DialogUnitsRect(12, 146, 50, 10));
  t.Add("static", -1, "能效性能(COP/EER/IPLV)", DialogUnitsRect(64, 146, 94, 10));
  t.Add("edit", D::IDC_HEATPUMP_COP, "", DialogUnitsRect(162, 144, 36, 12));
  t.Add("frame", -1, "参照建筑", DialogUnitsRect(6, 164, 368, 60));
  t.Add("static", -1, "单位风量耗功率(W/m3.h)", DialogUnitsRect(12, 176, 90, 10));
  t.Add("edit", D::IDC_REF_ENPERUSF, "", DialogUnitsRect(104, 174, 40, 12));
  t.Add("static", -1, "热水系统输送能效比", DialogUnitsRect(150, 176, 80, 10));
  t.Add("edit", D::IDC_REF_ENPEREHW, "", DialogUnitsRect(234, 174, 40, 12));
  t.Add("static", -1, "冷水系统输送能效比", DialogUnitsRect(150, 190, 80, 10));
  t.Add("edit", D::IDC_REF_ENPERECW, "", DialogUnitsRect(234, 188, 40, 12));
  t.Add("static", -1, "锅炉热效率", DialogUnitsRect(12, 190, 90, 10));
  t.Add("edit", D::IDC_REF_BE, "", DialogUnitsRect(104, 188, 40, 12));
  t.Add("static", -1, "冷源性能系数", DialogUnitsRect(12, 206, 90, 10));
  t.Add("edit", D::IDC_REF_CSCOP, "", DialogUnitsRect(104, 204, 40, 12));
  t.Add("default", IDOK, "确定", DialogUnitsRect(260, 230, 50, 14));
  t.Add("button", IDCANCEL, "取消", DialogUnitsRect(320, 230, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

} // namespace

CDlgDornParaPub::CDlgDornParaPub(CWnd* parent) : CDialog(IDD, parent) {}

// The template has to be registered before the base call, which opens the dialog by its id. The
// resource override is a local so that it lasts until the dialog has closed.
int CDlgDornParaPub::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureDornParaPubTemplate();
  return CDialog::DoModal();
}

// Takes the full set of sources from the design parameters but only five values from the reference
// ones. A count becomes a list index by subtracting one: 3 boilers select index 2. A stored count
// of 0 becomes -1, which StoreTo would turn back into 0.
void CDlgDornParaPub::LoadFrom(const CDornOptions& options) {
  const CDornSimuPara& d = options.SimuParaDesin;
  const CDornSimuPara& r = options.SimuParaRef;
  m_dEnPerUSF = d.EnPerUSF;
  m_dEnPerEHW = d.EnPerEHW;
  m_dEnPerECW = d.EnPerECW;
  m_dRefEnPerUSF = r.EnPerUSF;
  m_dRefEnPerEHW = r.EnPerEHW;
  m_dRefEnPerECW = r.EnPerECW;
  m_dRefBE = r.BE;
  m_dRefCSCOP = r.CSCOP;
  // The options keep switches as numbers; any value but 0 counts as on, and StoreTo writes it back
  // as 1.
  m_bHSSTR = d.HSSTR != 0;
  m_bCSSTR = d.CSSTR != 0;
  m_bChiller = d.bChiller != 0;
  m_iChillerT = d.ChillerT;
  m_iChillerC = d.ChillerC - 1;
  m_dChillerCAP = d.ChillerCAP;
  m_dCSCOP = d.CSCOP;
  m_bUnitChiller = d.bUnitChiller != 0;
  m_iUnitChillerT = d.UnitChillerT;
  m_iUnitChillerC = d.UnitChillerC - 1;
  m_dUnitChillerCAP = d.UnitChillerCAP;
  m_dUnitChillerCOP = d.UnitChillerCOP;
  m_bBoiler = d.bBoiler != 0;
  m_iBoilerT = d.BoilerT;
  m_iBoilerC = d.BoilerC - 1;
  m_dBE = d.BE;
  m_bHeatPump = d.bHeatPump != 0;
  m_dHeatPumpCOP = d.HeatPumpCOP;
}

// The inverse of LoadFrom, so a field added to one must be added to the other. Values of disabled
// groups are written as well: an unticked boiler keeps its type, count and efficiency, and only
// bBoiler tells that it is off.
void CDlgDornParaPub::StoreTo(CDornOptions& options) const {
  CDornSimuPara& d = options.SimuParaDesin;
  CDornSimuPara& r = options.SimuParaRef;
  d.EnPerUSF = m_dEnPerUSF;
  d.EnPerEHW = m_dEnPerEHW;
  d.EnPerECW = m_dEnPerECW;
  r.EnPerUSF = m_dRefEnPerUSF;
  r.EnPerEHW = m_dRefEnPerEHW;
  r.EnPerECW = m_dRefEnPerECW;
  r.BE = m_dRefBE;
  r.CSCOP = m_dRefCSCOP;
  d.HSSTR = m_bHSSTR ? 1 : 0;
  d.CSSTR = m_bCSSTR ? 1 : 0;
  d.bChiller = m_bChiller ? 1 : 0;
  d.ChillerT = m_iChillerT;
  d.ChillerC = m_iChillerC + 1;
  d.ChillerCAP = m_dChillerCAP;
  d.CSCOP = m_dCSCOP;
  d.bUnitChiller = m_bUnitChiller ? 1 : 0;
  d.UnitChillerT = m_iUnitChillerT;
  d.UnitChillerC = m_iUnitChillerC + 1;
  d.UnitChillerCAP = m_dUnitChillerCAP;
  d.UnitChillerCOP = m_dUnitChillerCOP;
  d.bBoiler = m_bBoiler ? 1 : 0;
  d.BoilerT = m_iBoilerT;
  d.BoilerC = m_iBoilerC + 1;
  d.BE = m_dBE;
  d.bHeatPump = m_bHeatPump ? 1 : 0;
  d.HeatPumpCOP = m_dHeatPumpCOP;
}

// Serves both directions, with pDX deciding which. Each call of an Enable function for a group
// passes through here and reads the whole form, not just the switch that was clicked.
void CDlgDornParaPub::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_DES_ENPERUSF, m_dEnPerUSF);
  DDX_Text(pDX, IDC_DES_ENPEREHW, m_dEnPerEHW);
  DDX_Text(pDX, IDC_DES_ENPERECW, m_dEnPerECW);
  DDX_Text(pDX, IDC_REF_ENPERUSF, m_dRefEnPerUSF);
  DDX_Text(pDX, IDC_REF_ENPEREHW, m_dRefEnPerEHW);
  DDX_Text(pDX, IDC_REF_ENPERECW, m_dRefEnPerECW);
  DDX_Text(pDX, IDC_REF_BE, m_dRefBE);
  DDX_Text(pDX, IDC_REF_CSCOP, m_dRefCSCOP);
  DDX_Check(pDX, IDC_HSSTR, m_bHSSTR);
  DDX_Check(pDX, IDC_CSSTR, m_bCSSTR);
  DDX_Check(pDX, IDC_CHILLER, m_bChiller);
  DDX_CBIndex(pDX, IDC_CHILLER_TYPE, m_iChillerT);
  DDX_CBIndex(pDX, IDC_CHILLER_COUNT, m_iChillerC);
  DDX_Text(pDX, IDC_CHILLER_CAP, m_dChillerCAP);
  DDX_Text(pDX, IDC_DES_CSCOP, m_dCSCOP);
  DDX_Check(pDX, IDC_UNIT, m_bUnitChiller);
  DDX_CBIndex(pDX, IDC_UNIT_TYPE, m_iUnitChillerT);
  DDX_CBIndex(pDX, IDC_UNIT_COUNT, m_iUnitChillerC);
  DDX_Text(pDX, IDC_UNIT_CAP, m_dUnitChillerCAP);
  DDX_Text(pDX, IDC_UNIT_COP, m_dUnitChillerCOP);
  DDX_Check(pDX, IDC_BOILER, m_bBoiler);
  DDX_CBIndex(pDX, IDC_BOILER_TYPE, m_iBoilerT);
  DDX_CBIndex(pDX, IDC_BOILER_COUNT, m_iBoilerC);
  DDX_Text(pDX, IDC_BOILER_BE, m_dBE);
  DDX_Check(pDX, IDC_HEATPUMP, m_bHeatPump);
  DDX_Text(pDX, IDC_HEATPUMP_COP, m_dHeatPumpCOP);
}

// The base call comes first because the two calls after it read the form back into the members;
// the controls must hold the loaded values by then.
bool CDlgDornParaPub::OnInitDialog() {
  CDialog::OnInitDialog();
  EnableHeatSource();
  EnableColdSource();
  return true;
}

void CDlgDornParaPub::Enable(int id, bool on) {
  if (CWnd* w = GetDlgItem(id))
    w->EnableWindow(on);
}

// The fields open only with the boiler ticked and "同参照建筑" unticked. The form is read first since
// the members still hold the state from before the click.
void CDlgDornParaPub::EnableBoiler() {
  UpdateData(true);
  for (int id : {IDC_BOILER_TYPE, IDC_BOILER_BE, IDC_BOILER_COUNT})
    Enable(id, !m_bHSSTR && m_bBoiler);
}

void CDlgDornParaPub::EnableHeatPump() {
  UpdateData(true);
  Enable(IDC_HEATPUMP_COP, !m_bHSSTR && m_bHeatPump);
}

// The upper switch of the heat group. It disables the boiler and heat pump checks without clearing
// them, then lets both groups follow; unticking it later brings back the fields that were open
// before.
void CDlgDornParaPub::EnableHeatSource() {
  UpdateData(true);
  Enable(IDC_BOILER, !m_bHSSTR);
  Enable(IDC_HEATPUMP, !m_bHSSTR);
  EnableBoiler();
  EnableHeatPump();
}

void CDlgDornParaPub::EnableChiller() {
  UpdateData(true);
  for (int id : {IDC_CHILLER_TYPE, IDC_CHILLER_COUNT, IDC_CHILLER_CAP, IDC_DES_CSCOP})
    Enable(id, !m_bCSSTR && m_bChiller);
}

// Independent of the chiller group: both can be ticked, and then both sets of fields are open.
void CDlgDornParaPub::EnableUnit() {
  UpdateData(true);
  for (int id : {IDC_UNIT_TYPE, IDC_UNIT_COUNT, IDC_UNIT_CAP, IDC_UNIT_COP})
    Enable(id, !m_bCSSTR && m_bUnitChiller);
}

// Same scheme as EnableHeatSource, for the chiller and the unit machines. The two calls at the end
// are needed because the fields below each check depend on this switch too.
void CDlgDornParaPub::EnableColdSource() {
  UpdateData(true);
  Enable(IDC_CHILLER, !m_bCSSTR);
  Enable(IDC_UNIT, !m_bCSSTR);
  EnableChiller();
  EnableUnit();
}

bool CDlgDornParaPub::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The high word holds the notification and the low word the control id. Clicks on other buttons,
  // OK and Cancel among them, go on to the base class.
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
    case IDC_HSSTR:
      EnableHeatSource();
      return true;
    case IDC_CSSTR:
      EnableColdSource();
      return true;
    case IDC_CHILLER:
      EnableChiller();
      return true;
    case IDC_UNIT:
      EnableUnit();
      return true;
    case IDC_BOILER:
      EnableBoiler();
      return true;
    case IDC_HEATPUMP:
      EnableHeatPump();
      return true;
    default:
      break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}
