// CProjectSettingPage.cpp - the project page: its lists, rules, handlers, validation and apply.
#include "project/CProjectSettingPage.h"

#include "tools/CDlgLinearThermal.h"
#include "tools/CDlgSetWallAvgKModi.h"
#include "tools/CLTCoefDlg.h"

#include "project/CDlgSelectStd.h"
#include "project/COtherParaPage.h"
#include "project/CPrjSettingSheet.h"
#include "project/LoadedCity.h"
#include "project/StdLists.h"
#include "systems/CAllEnergySetDlg.h"
#include "systems/CAntiFireBarSetDlg.h"
#include "systems/CAntifireSetDlg.h"

#include "app/CurWorkSet.h"
#include "app/TextHelpers.h"
#include "foundation/CDlgSelectAbsorbCo.h"
#include "foundation/ComboDroppedWidth.h"
#include "foundation/SVeskUtil.h"
#include "library/CLinearThermalLib.h"
#include "library/IniKeyAccess.h"
#include "model/GetDTCompassAngle.h"
#include "model/SEnSimulators.h"
#include "model/SEnergySimulator.h"
#include "model/StdPredicates.h"
#include "records/CWorkSetRoomTypes.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/COutWeaData.h"
#include "settings/CStdSubPath.h"
#include "settings/CurEnvSettingStorage.h"
#include "settings/DornOptionQueries.h"
#include "settings/TWorkSet.h"

#include "CQxcs.h"
#include "CQxcsItem.h"
#include "CSelectCityDlg.h"
#include "CSunRadDataCityName.h"

#include "cad/AcutResbuf.h"
#include "cad/AdsCodes.h"
#include "cad/EdLisp.h"

#include "draftkernel/CMarkup.h"
#include "draftkernel/XStringList.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"
#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <cstdlib>

namespace {

// Runs the project page: it copies the settings and the current working set into members, fills
// the lists, keeps them consistent while the user changes choices, and stores the result on OK.
// m_pageStd holds the standard chosen on the page, and the selected energy kind and method are
// resolved by index against its lists, so it has to be reloaded before those selections are read.
// Handlers therefore refill from the standards down to the engines and then refresh the other
// page. Validate has to pass before Apply, which writes nothing when Inputs still equals its value
// from opening.
constexpr double kPagePi = 3.14159265358979323846;
using P = CProjectSettingPage;

void EnsureProjectSettingPageTemplate() {
  if (!CUiResources::Find(VESK_MODULE_NAME, P::IDD)) {
    CDialogTemplate t;
    t.id = P::IDD;
    t.caption = "工程信息";
    t.rect = DialogUnitsRect(0, 0, 300, 250);
    auto row = [&](int labelId, const char* label, int y) { t.Add("static", labelId, label, DialogUnitsRect(6, y + 2, 50, 10)); };
    row(-1, "工程名称", 4);
    t.Add("edit", P::IDC_PRJNAME, "", DialogUnitsRect(60, 4, 230, 12));
    row(-1, "设计编号", 18);
    t.Add("edit", P::IDC_DESIGN_NO, "", DialogUnitsRect(60, 18, 80, 12));
    row(-1, "建设单位", 32);
    t.Add("edit", P::IDC_OWNER, "", DialogUnitsRect(60, 32, 230, 12));
    row(-1, "设计单位", 46);
    t.Add("edit", P::IDC_DESIGNER, "", DialogUnitsRect(60, 46, 230, 12));
    row(-1, "地理位置", 60);
    t.Add("combo", P::IDC_CITY, "", DialogUnitsRect(60, 60, 120, 100));
    t.Add("radio", P::IDC_RESIDENTIAL, "居建", DialogUnitsRect(190, 60, 40, 12));
    t.Add("radio", P::IDC_PUBLIC, "公建", DialogUnitsRect(235, 60, 40, 12));
    row(P::IDC_TARGET_LABEL, "计算目标", 74);
    t.Add("combo", P::IDC_TARGET, "", DialogUnitsRect(60, 74, 120, 60));
    row(P::IDC_STD_LABEL, "标准选用", 88);
    t.Add("combo", P::IDC_STD, "", DialogUnitsRect(60, 88, 200, 100));
    t.Add("button", P::IDC_STD_SEL, "...", DialogUnitsRect(264, 88, 20, 12));
    row(P::IDC_STE_LABEL, "能效标准", 102);
    t.Add("combo", P::IDC_STE, "", DialogUnitsRect(60, 102, 200, 100));
    row(P::IDC_ENKIND_LABEL, "能耗种类", 116);
    t.Add("combo", P::IDC_ENKIND, "", DialogUnitsRect(60, 116, 120, 100));
    t.Add("button", P::IDC_ALL_ENERGY, "全能耗设置", DialogUnitsRect(190, 116, 60, 12));
    t.Add("button", P::IDC_ENERGY_COE, "能效设置", DialogUnitsRect(190, 116, 60, 12));
    row(P::IDC_ENGINE_LABEL, "计算工具", 130);
    t.Add("combo", P::IDC_ENGINE, "", DialogUnitsRect(60, 130, 120, 100));
    row(P::IDC_WEATHER_LABEL, "气象数据", 144);
    t.Add("combo", P::IDC_WEATHER, "", DialogUnitsRect(60, 144, 120, 100));
    row(-1, "结构类型", 158);
    t.Add("combodrop", P::IDC_STRUCT, "", DialogUnitsRect(60, 158, 120, 100));
    row(-1, "北向角度", 172);
    t.Add("edit", P::IDC_ANGLE, "", DialogUnitsRect(60, 172, 50, 12));
    t.Add("check", P::IDC_AUTO_NORTH, "自动提取指北针", DialogUnitsRect(115, 172, 80, 12));
    t.Add("button", P::IDC_PICK_NORTH, "选指北针<", DialogUnitsRect(200, 172, 50, 12));
    row(-1, "外墙吸收系数", 186);
    t.Add("edit", P::IDC_WALL_ABSORB, "", DialogUnitsRect(60, 186, 40, 12));
    t.Add("button", P::IDC_WALL_ABSORB_SEL, "...", DialogUnitsRect(102, 186, 16, 12));
    t.Add("static", -1, "屋顶吸收系数", DialogUnitsRect(125, 188, 50, 10));
    t.Add("edit", P::IDC_ROOF_ABSORB, "", DialogUnitsRect(178, 186, 40, 12));
    t.Add("button", P::IDC_ROOF_ABSORB_SEL, "...", DialogUnitsRect(220, 186, 16, 12));
    t.Add("check", P::IDC_COATING, "采用反射隔热涂料", DialogUnitsRect(6, 200, 90, 12));
    t.Add("check", P::IDC_FIRE_BARRIER, "防火隔离带", DialogUnitsRect(100, 200, 60, 12));
    t.Add("button", P::IDC_BARRIER_SET, "设置", DialogUnitsRect(162, 200, 30, 12));
    t.Add("static", -1, "自动考虑热桥", DialogUnitsRect(6, 216, 50, 10));
    t.Add("radio", P::IDC_RQ_YES, "是", DialogUnitsRect(60, 214, 25, 12));
    t.Add("radio", P::IDC_RQ_NO, "否", DialogUnitsRect(88, 214, 25, 12));
    t.Add("static", -1, "方法", DialogUnitsRect(118, 216, 20, 10));
    t.Add("combo", P::IDC_METHOD, "", DialogUnitsRect(140, 214, 90, 100));
    t.Add("button", P::IDC_LINEAR, "线性热桥设置", DialogUnitsRect(234, 214, 60, 12));
    t.Add("button", P::IDC_COMPARTMENT, "防火分仓设置", DialogUnitsRect(234, 228, 60, 12));
    // These controls start hidden because whether they appear depends on the energy kind, the
    // method and the label mode, which are known only after the lists are filled.
    // EnergyButtonsRule, MethodButtonsRule and LabelModeRules show them.
    for (int id : {P::IDC_LINEAR, P::IDC_COMPARTMENT, P::IDC_ALL_ENERGY, P::IDC_ENERGY_COE, P::IDC_TARGET_LABEL,
                   P::IDC_TARGET, P::IDC_PICK_NORTH})
      for (CControlTemplate& c : t.controls)
        if (c.id == id)
          c.hidden = true;
    // A group start separates the two radio pairs, so DDX_Radio returns an index within its own
    // pair: 居建 is 0 and 公建 is 1, then 是 is 0 and 否 is 1. Without the second start the four buttons
    // would count as one group.
    for (CControlTemplate& c : t.controls)
      if (c.id == P::IDC_RESIDENTIAL || c.id == P::IDC_RQ_YES)
        c.groupStart = true;
    CUiResources::Register(VESK_MODULE_NAME, t);
  }
}

bool TextHas(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Rounds to a tenth of a degree, and Apply converts the text back, so the stored angle takes on
// that rounding: 1.234 rad shows as "70.7" and would be written back as about 1.23395 rad.
std::string FormatAngle(double radians) { return StrFormat("%.1f", radians * 180.0 / kPagePi); }

// The path of a design (label: a label) standard, through the sub-folder when the file is missing.
std::string StandardPath(const std::string& name, bool label) {
  std::string path = g_sAppRoot + (label ? "SYS\\STE\\" : "SYS\\STD\\") + name;
  if (!FileExists(ResolvePath(path)))
    CareStdSubPath(path, name, label ? 1 : 0, nullptr);
  // Nothing checks the path again after the sub-folder search, so it can still name a file that
  // does not exist. Validate and Apply learn that from the result of the load.
  return path;
}

// An ini value that cannot be read counts as no regional variant. For the two ids accepted here
// OnInitDialog disables both 自动考虑热桥 buttons, so the stored choice is shown but cannot be changed
// on the page.
bool ReadRegionalVariant() {
  std::string id;
  if (!QelReadFromIni("VESKProduct.ini", "产品定制", "产品标识", id))
    return false;
  return id == "GZ" || id == "JS";
}

} // namespace

// ---- CProjectSettingPage

CProjectSettingPage::CProjectSettingPage(CCurEnvSetting* settings, CWnd* parent)
    : CAcUiTabChildDialog(IDD, parent), m_pSettings(settings) {
  EnsureProjectSettingPageTemplate();
  CCurEnvSetting& s = *m_pSettings;
  m_sPrjName = s.GetPrjName(0);
  // The design number is kept in the address field of the settings. Apply writes it back with
  // SetAddress, so the two calls have to stay paired.
  m_sDesignNo = s.GetAddress();
  m_sDesigner = s.GetDesigner();
  m_sOwner = s.GetOwner();
  UpdateProvinceCity(&s);
  TWorkSet* ws = GetCurWorkSet();
  // This has to come before m_sAngle is read from the settings further down, so that the field
  // opens with the compass angle. When no angle is found, the stored one stays.
  if (ws && s.GetAutoCompassAng()) {
    // Written at once, before and independent of OK.
    double angle = 0;
    if (GetDTCompassAngle(angle))
      s.SetAngle(angle);
  }
  if (ws) {
    m_iFireBarrier = ws->IfUseAntiFireBar0(0) ? 1 : 0;
    m_dRoofBandWidth = ws->GetRoofAFBarWidth();
    m_dWallBandWidth = ws->GetExtWallAFBarWidth();
    m_sWeaFile = ws->GetWeaName();
  }
  m_sCurCity = s.GetCity();
  // The member is a radio index, not the stored type: PT_PUBLIC gives 1 and any other type 0.
  // Apply converts back, writing 2 for index 1 and 1 for index 0.
  m_iBuildingType = s.GetProjectType() == CCurEnvSetting::PT_PUBLIC ? 1 : 0;
  m_iCalcCore = s.GetCalcCore() != 0 ? 1 : 0;
  // This too is a radio index: 0 selects 是 and 1 selects 否. The tests m_iConsiderRQ == 0 in this
  // class therefore mean that 是 is chosen, which reads backwards at first sight.
  m_iConsiderRQ = s.GetConsiderRQ() != 0 ? 1 : 0;
  m_bRegional = ReadRegionalVariant();
  // The coefficients and the angle are held as text, so that Validate can refuse an entry that is
  // no number and name it as typed. The two decimals are also what gets stored on a changed page:
  // 0.756 opens as "0.76" and is written back as 0.76.
  m_sWallAbsorb = StrFormat("%.2f", s._GetWallAbsorbCo(false));
  m_sRoofAbsorb = StrFormat("%.2f", s._GetRoofAbsorbCo(false));
  m_iAutoNorth = s.GetAutoCompassAng() ? 1 : 0;
  m_sAngle = FormatAngle(s.GetAngle());
  m_iWallCoating = s.IsModiWallAvgK();
  m_iRoofCoating = s.IsModiRoofK();
  if (ws) {
    m_linearSet = ws->m_linearThermalSet;
    m_sStructType = ws->GetFrameType();
  }
}

// Apart from the structure type, the list choices are not exchanged as values; they are read from
// the boxes when needed. The coating flags, band widths and weather file are also absent here,
// since handlers and rules set those members directly and UpdateData(true) must not be expected to
// update them.
void CProjectSettingPage::DoDataExchange(CDataExchange* pDX) {
  CAcUiTabChildDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_METHOD, m_cbMethod);
  DDX_Control(pDX, IDC_STRUCT, m_cbStruct);
  DDX_Control(pDX, IDC_ENGINE, m_cbEngine);
  DDX_Control(pDX, IDC_CITY, m_cbCity);
  DDX_Control(pDX, IDC_WEATHER, m_cbWea);
  DDX_Control(pDX, IDC_STD, m_cbStd);
  DDX_Control(pDX, IDC_STE, m_cbSte);
  DDX_Control(pDX, IDC_ENKIND, m_cbEnKind);
  DDX_Control(pDX, IDC_TARGET, m_cbTarget);
  DDX_CBString(pDX, IDC_STRUCT, m_sStructType);
  DDX_Text(pDX, IDC_PRJNAME, m_sPrjName);
  DDX_Text(pDX, IDC_DESIGN_NO, m_sDesignNo);
  DDX_Text(pDX, IDC_DESIGNER, m_sDesigner);
  DDX_Text(pDX, IDC_OWNER, m_sOwner);
  DDX_Radio(pDX, IDC_RESIDENTIAL, m_iBuildingType);
  DDX_Radio(pDX, IDC_RQ_YES, m_iConsiderRQ);
  DDX_Text(pDX, IDC_ROOF_ABSORB, m_sRoofAbsorb);
  DDX_Text(pDX, IDC_WALL_ABSORB, m_sWallAbsorb);
  DDX_Text(pDX, IDC_ANGLE, m_sAngle);
  DDX_Check(pDX, IDC_AUTO_NORTH, m_iAutoNorth);
  DDX_Check(pDX, IDC_FIRE_BARRIER, m_iFireBarrier);
}

void CProjectSettingPage::ShowControl(int id, bool show) {
  if (CWnd* w = GetDlgItem(id))
    w->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CProjectSettingPage::EnableControl(int id, bool enable) {
  if (CWnd* w = GetDlgItem(id))
    w->EnableWindow(enable);
}

// The order matters. The calculation target is selected before the standard lists are filled, the
// page standard is loaded before kinds, engines and methods are derived from it, and the
// visibility rules run once there are selections to read.
bool CProjectSettingPage::OnInitDialog() {
  CAcUiTabChildDialog::OnInitDialog();
  m_toolTip.Create(this);
  m_toolTip.Activate(true);
  ReadLoadedCityFile();
  FillCityList();
  FillStructList(*this);
  if (m_bRegional) {
    EnableControl(IDC_RQ_YES, false);
    EnableControl(IDC_RQ_NO, false);
  }
  if (veskSet.IsTARN())
    RenameCalcTargets();
  for (const std::string& name : g_sCalcTargetNames)
    m_cbTarget.AddString(name);
  // Without a working set the target starts at index 2, the same entry that LabelModeRules forces
  // for a 云南 label standard.
  m_cbTarget.SetCurSel(GetCurWorkSet() ? CodeToCalcTarget(GetDornCalGoal()) : 2);
  FillWeaList(*this);
  FillStdList(*this);
  FillSteList(*this);
  UpdateData(false);
  ReloadPageStd();
  OnStdChange();
  FillEnKindList();
  FillEngineList();
  WeatherVisibility();
  UpdateCoatingBox();
  EnableControl(IDC_BARRIER_SET, m_iFireBarrier != 0);
  FillMethodList();
  EnableControl(IDC_METHOD, m_iConsiderRQ == 0);
  EnergyButtonsRule();
  LabelModeRules();
  if (veskSet.IsTARN())
    LabelModeLayout();
  EnableControl(IDC_ANGLE, m_iAutoNorth == 0);
  UpdateAbsorbTips();
  // Taken last, so that whatever the fills and rules selected or reset while opening belongs to
  // the starting state and does not count as a change by the user.
  m_sInputsAtOpen = Inputs();
  return true;
}

// Joins the page's state into one string that is only compared for equality. The separators keep
// neighbours apart: "ab" followed by "c" differs from "a" followed by "bc". Text fields are taken
// from the members, so UpdateData(true) has to run first, as Apply does. A new field that Apply
// stores must be added here too, or a change to it alone would be dropped.
std::string CProjectSettingPage::Inputs() const {
  std::string s;
  for (const CComboBox* box : {&m_cbMethod, &m_cbStruct, &m_cbEngine, &m_cbCity, &m_cbWea, &m_cbStd, &m_cbSte, &m_cbEnKind, &m_cbTarget})
    s += box->GetText() + '\x1f' + std::to_string(box->GetCurSel()) + '\x1e';
  for (const std::string* text : {&m_sStructType, &m_sPrjName, &m_sDesignNo, &m_sDesigner, &m_sOwner, &m_sRoofAbsorb, &m_sWallAbsorb,
                                  &m_sAngle, &m_sCurCity, &m_sWeaFile})
    s += *text + '\x1e';
  for (int value : {m_iBuildingType, m_iCalcCore, m_iConsiderRQ, m_iAutoNorth, m_iFireBarrier, m_iWallCoating, m_iRoofCoating})
    s += std::to_string(value) + '\x1e';
  s += DoubleToStr(m_dRoofBandWidth, 6, true) + '\x1e' + DoubleToStr(m_dWallBandWidth, 6, true) + '\x1e';
  // The linear thermal set is compared through the markup it saves, so a difference counts here if
  // SaveTo writes it.
  CMarkup linear;
  m_linearSet.SaveTo(linear);
  return s + linear.GetDoc();
}

// ---- The city list

void CProjectSettingPage::ReadLoadedCityFile() {
  // The user's list, else the one the installation ships (never written: the user's copy is).
  const std::string path = LoadedCityFilePath();
  const std::string from = LoadedCityReadPath();
  ReadLoadedCities(from, m_sCurCity, m_loadedCities);
  // Written again at once when that changes it: a first run creates the file, a damaged one is
  // replaced, a new current city is added. A file that holds the list already is left alone.
  std::string stored;
  if (from == path && ReadFileBytes(path, stored) && stored == LoadedCitiesBytes(m_loadedCities))
    return;
  std::string error;
  // A failed write is only reported. The list in memory stays in use, so the page works on with
  // it.
  if (!WriteLoadedCities(path, m_loadedCities, &error))
    adsout << "\n无法写入文件: " << path << " " << error;
}

void CProjectSettingPage::FillCityList() {
  SortLoadedCities(m_loadedCities);
  m_cbCity.ResetContent();
  for (const std::string& city : m_loadedCities)
    m_cbCity.AddString(city);
  // The last row does not name a city but opens the city selection. OnCityChange recognises it by
  // its position, so cities have to be inserted before it, and the search below stops one row
  // short of it.
  m_cbCity.AddString(kMoreCities);
  SetMaxDroppedWidth(&m_cbCity);
  const std::string current = m_pSettings->GetCity();
  int sel = -1;
  for (int i = 0; i + 1 < m_cbCity.GetCount(); ++i)
    if (m_cbCity.GetLBText(i) == current) {
      sel = i;
      break;
    }
  // When the current city is not in the list, sel is still -1 and the box shows no selection,
  // which Validate then refuses as an empty city.
  m_cbCity.SetCurSel(sel);
}

void CProjectSettingPage::OnCityChange() {
  const int last = m_cbCity.GetCount() - 1;
  if (m_cbCity.GetCurSel() == last) {
    if (CQxcsItem* item = SelectCity(m_sCurCity)) {
      const std::string name = item->GetFullCityName();
      int found = -1;
      for (int i = 0; i < last; ++i)
        if (m_cbCity.GetLBText(i) == name)
          found = i;
      if (found < 0) {
        // The new city takes the index of the 更多地点 row and pushes that row down by one: with 5
        // rows, last is 4, the city goes to 4 and the special row to 5. It also goes to the end of
        // m_loadedCities, unsorted until FillCityList next sorts the list.
        found = m_cbCity.InsertString(last, name);
        m_loadedCities.push_back(name);
        std::string error;
        if (!WriteLoadedCities(LoadedCityFilePath(), m_loadedCities, &error))
          adsout << "\n无法写入文件: " << LoadedCityFilePath() << " " << error;
      }
      m_cbCity.SetCurSel(found);
      m_sCurCity = name;
    } else {
      // The selection was cancelled, so the box has to leave the special row again. It returns to
      // the city in use, or to no selection when that city is not listed.
      int back = -1;
      for (int i = 0; i < last; ++i)
        if (m_cbCity.GetLBText(i) == m_sCurCity)
          back = i;
      m_cbCity.SetCurSel(back);
    }
    // The count is read again instead of using last, because an inserted city has moved the
    // special row down and now sits at the old last index itself.
    if (m_cbCity.GetCurSel() == m_cbCity.GetCount() - 1)
      return;
  } else if (m_cbCity.GetCurSel() >= 0) {
    m_sCurCity = m_cbCity.GetLBText(m_cbCity.GetCurSel());
  }
  // An unknown city is reported but not taken back; the lists below are still filled for it.
  if (!GetWeaLib().GetItem(m_sCurCity))
    AfxMessageBox("所选城市数据不存在");
  FillWeaList(*this);
  FillStdList(*this);
  FillSteList(*this);
  ReloadPageStd();
  FillEnKindList();
  FillEngineList();
  UpdateCoatingBox();
  FillMethodList();
  LabelModeRules();
  RefreshOtherPage();
}

// ---- Standards, energy kinds, engines, methods

void CProjectSettingPage::ReloadPageStd() { LoadStdSetting(m_pageStd, this); }

// Hands over m_pageStd as it is now, so handlers that change the standard have to call
// ReloadPageStd first. A page without a sheet has no other page to refresh.
void CProjectSettingPage::RefreshOtherPage() {
  if (m_pSheet)
    m_pSheet->RefreshOtherPage(m_pageStd);
}

// Loads the standard into a temporary, so that a design or label name can be given without
// touching m_pageStd. Rows are added in the order of GetEnTypes, which lets ChosenEnergyKind turn
// a row index back into a kind; this holds only while m_pageStd was loaded from the same choice.
// If the load fails, the box stays empty and the chosen kind is 0.
void CProjectSettingPage::FillEnKindList(const std::string* design, const std::string* label) {
  CVesStdSetting temp;
  const bool loaded = LoadStdSetting(temp, this, design, label);
  m_cbEnKind.ResetContent();
  if (loaded) {
    for (int kind : temp.GetEnTypes())
      m_cbEnKind.AddString(SVeskUtil::GetECKindStr(kind));
    m_cbEnKind.SetCurSel(temp.GetEnTypes().empty() ? -1 : 0);
    const TWorkSet* ws = GetCurWorkSet();
    const std::string shown = design ? *design : m_cbStd.GetText();
    // The stored kind belongs to the stored standard, so it is preselected only while that
    // standard is shown. With kinds 22 and 23 and a stored 23, row 1 is selected; under another
    // standard the first row stays selected.
    if (ws && shown == ws->GetStdName()) {
      const int kind = veskSet.IsTARN() ? ws->m_dornOptions.CalcOpt.GetEnKind() : ws->m_iEnType;
      const auto& kinds = temp.GetEnTypes();
      const auto at = std::find(kinds.begin(), kinds.end(), kind);
      if (at != kinds.end())
        m_cbEnKind.SetCurSel(static_cast<int>(at - kinds.begin()));
    }
  }
  SetMaxDroppedWidth(&m_cbEnKind);
}

int CProjectSettingPage::CalcTargetCode() const { return CalcTargetToCode(m_cbTarget.GetCurSel()); }

// Returns 0 for no selection and also for an index beyond the kinds of m_pageStd, which guards
// against a box filled from a different standard. FillEngineList takes 0 as the request to ask
// this method.
int CProjectSettingPage::ChosenEnergyKind() const {
  const int sel = m_cbEnKind.GetCurSel();
  const auto& kinds = m_pageStd.GetEnTypes();
  return sel >= 0 && sel < static_cast<int>(kinds.size()) ? kinds[static_cast<std::size_t>(sel)] : 0;
}

int CProjectSettingPage::ChosenMethod() const {
  const int sel = m_cbMethod.GetCurSel();
  const auto& methods = m_pageStd.GetLTMethods();
  return sel >= 0 && sel < static_cast<int>(methods.size()) ? methods[static_cast<std::size_t>(sel)] : 0;
}

void CProjectSettingPage::FillEngineList(int kind) {
  // Kind 0 means the kind selected in the box, so FillEnKindList has to run before this list is
  // filled without an argument.
  if (kind == 0)
    kind = ChosenEnergyKind();
  XStringList keys, descs;
  g_EnSimulators.GetEnSimNames(kind, keys);
  g_EnSimulators.GetEnSimDescs(kind, descs);
  std::vector<std::string> k(keys.begin(), keys.end()), d(descs.begin(), descs.end());
  if (TextHas(m_cbStd.GetText(), "贵州")) {
    // Descriptions and keys are parallel lists, so both lose the same index. The loop runs from
    // the end, so an erase does not shift entries still to be visited, and testing before the
    // decrement keeps the unsigned index valid: three entries are visited as 2, 1, 0.
    for (std::size_t i = d.size(); i-- > 0;)
      if (TextHas(d[i], "江苏")) {
        d.erase(d.begin() + static_cast<std::ptrdiff_t>(i));
        if (i < k.size())
          k.erase(k.begin() + static_cast<std::ptrdiff_t>(i));
      }
  }
  m_cbEngine.ResetContent();
  for (const std::string& desc : d)
    m_cbEngine.AddString(desc);
  const TWorkSet* ws = GetCurWorkSet();
  std::string tool = ws ? ws->GetCalTool() : std::string();
  // A stored tool that is not offered for this kind and standard is replaced by the first one
  // offered, for the display only; the working set keeps its tool until Apply. With nothing
  // offered the stored key is still passed on.
  if (std::find(k.begin(), k.end(), tool) == k.end() && !k.empty())
    tool = k.front();
  SEnergySimulator* engine = g_EnSimulators.AutoGetEnSim(kind, tool.c_str(), false);
  if (engine)
    m_cbEngine.SelectString(-1, engine->GetDesc());
  else
    m_cbEngine.SetCurSel(-1);
  SetMaxDroppedWidth(&m_cbEngine);
}

void CProjectSettingPage::FillMethodList(const std::string* design, const std::string* label) {
  CVesStdSetting temp;
  const bool loaded = LoadStdSetting(temp, this, design, label);
  m_cbMethod.ResetContent();
  if (loaded)
    for (int m : temp.GetLTMethods())
      m_cbMethod.AddString(SVeskUtil::GetThermalMethodStr(m));
  const TWorkSet* ws = GetCurWorkSet();
  int current = ws ? ws->GetThermalMethod() : 0;
  // Method 3 is not stored as a method. Apply writes it as method 0 with the anti-fire flag set,
  // and this turns that pair back into 3 so that the right row can be found.
  if (ws && current == 0 && ws->m_iCalAntiFire)
    current = 3;
  m_cbMethod.SetCurSel(m_cbMethod.GetCount() > 0 ? 0 : -1);
  const std::string shown = design ? *design : m_cbStd.GetText();
  if (loaded && ws && shown == ws->GetStdName()) {
    const auto& methods = temp.GetLTMethods();
    const auto at = std::find(methods.begin(), methods.end(), current);
    if (at != methods.end())
      m_cbMethod.SetCurSel(static_cast<int>(at - methods.begin()));
  }
  SetMaxDroppedWidth(&m_cbMethod);
  // Has to follow the selection, because the rule reads the chosen method from the box.
  MethodButtonsRule();
}

// The two buttons occupy the same place in the template. They never show together, because one
// needs kind 23 and the other kind 22, a public building and, in label mode, that
// GetNXJS_UseDialog is off.
void CProjectSettingPage::EnergyButtonsRule() {
  const int kind = ChosenEnergyKind();
  ShowControl(IDC_ALL_ENERGY, kind == 23);
  bool coe = kind == 22 && m_iBuildingType == 1;
  if (veskSet.IsTARN())
    coe = coe && !veskSet.GetNXJS_UseDialog();
  ShowControl(IDC_ENERGY_COE, coe);
}

// More than a display rule: it can reset m_linearSet and clear the fire barrier, so merely
// selecting another method discards linear settings that no longer apply. Without a selected
// method both halves are skipped and their controls stay as they were.
void CProjectSettingPage::MethodButtonsRule() {
  EnergyButtonsRule();
  const bool selected = m_cbMethod.GetCurSel() >= 0;
  const int m = ChosenMethod();
  if (selected && GetDlgItem(IDC_LINEAR)) {
    if (m_iConsiderRQ == 1) {
      m_linearSet.Reset();
      ShowControl(IDC_LINEAR, false);
    } else if (m == 2 || m == 4 || m == 6 || m == 7) {
      bool noGroup = false;
      bool show = true;
      // Methods 4, 6 and 7 pick a heat type from the standard's library, so the button is worth
      // showing only when there is more than one group: one group hides it, two show it. Method 2
      // skips the library and shows the button, and a library that does not load leaves it shown
      // as well.
      if (m != 2) {
        CLinearThermalLib lib;
        if (lib.LoadFrom(1, &m_pageStd)) {
          noGroup = lib.FindGroup(static_cast<CLinearThermalType::HeatType>(m_linearSet.GetHeatType())) == nullptr;
          show = lib.GetGroups().Length() > 1;
        }
      }
      ShowControl(IDC_LINEAR, show);
      // A heat type with no group in the library, or a nonzero one under a standard whose
      // calculation method is 0, cannot be kept. The reset comes before InitFrom, which then works
      // on the cleared set.
      if (noGroup || (m_pageStd.GetLTCalcMethod() == 0 && m_linearSet.GetHeatType() != 0))
        m_linearSet.Reset();
      m_linearSet.InitFrom(&m_pageStd);
    } else {
      m_linearSet.Reset();
      ShowControl(IDC_LINEAR, false);
    }
  }
  if (selected && GetDlgItem(IDC_COMPARTMENT)) {
    const bool compartments = m_iConsiderRQ == 0 && m == 3;
    ShowControl(IDC_COMPARTMENT, compartments);
    // Compartments exclude the fire barrier. The box and the member are cleared together, because
    // a box left ticked would set the member again at the next UpdateData(true). The changed mark
    // makes OnTabChanging hide the 周边屋顶宽 row on the other page.
    if (compartments) {
      if (CButton* box = dynamic_cast<CButton*>(GetDlgItem(IDC_FIRE_BARRIER)))
        box->SetCheck(0);
      EnableControl(IDC_BARRIER_SET, false);
      ShowControl(IDC_FIRE_BARRIER, false);
      ShowControl(IDC_BARRIER_SET, false);
      m_iFireBarrier = 0;
      m_iBarrierChanged = 1;
    } else {
      ShowControl(IDC_FIRE_BARRIER, true);
      ShowControl(IDC_BARRIER_SET, true);
    }
    // Comes last on purpose: in label mode the barrier controls stay hidden even if the branch
    // above has just shown them.
    if (veskSet.IsTARN()) {
      ShowControl(IDC_FIRE_BARRIER, false);
      ShowControl(IDC_BARRIER_SET, false);
    }
  }
}

// The weather list matters only for an engine whose description contains DOE2. The test reads the
// box text, so it has to run after the engine list is filled or changed.
void CProjectSettingPage::WeatherVisibility() {
  const bool doe2 = TextHas(m_cbEngine.GetText(), "DOE2");
  ShowControl(IDC_WEATHER_LABEL, doe2);
  ShowControl(IDC_WEATHER, doe2);
}

// A standard that names its own weather file takes the choice away: the file is selected if it is
// listed and the box is locked either way. Without such a file the box is unlocked. The position
// in m_arrWeaFile serves as the row index, so the array and the box need the same order.
void CProjectSettingPage::StdWeatherFileRule() {
  const std::string own = m_pageStd.GetWeaLibFile();
  if (own.empty()) {
    EnableControl(IDC_WEATHER, true);
    return;
  }
  for (std::size_t i = 0; i < m_arrWeaFile.size(); ++i)
    if (m_arrWeaFile[i] == own) {
      m_sWeaFile = own;
      m_cbWea.SetCurSel(static_cast<int>(i));
    }
  EnableControl(IDC_WEATHER, false);
}

void CProjectSettingPage::OnLinearSetting() {
  UpdateData(true);
  const int m = ChosenMethod();
  // For these methods only the heat type can be chosen, and GetLTTabMode decides which of the two
  // dialogs asks for it. The lambda takes their common base, so both are set up and read back
  // alike.
  if (m == 4 || m == 6 || m == 7) {
    auto run = [&](CLTCoefDlgBase& dlg) {
      dlg.m_pStd = &m_pageStd;
      dlg.m_iHeatType = m_linearSet.GetHeatType();
      if (dlg.DoModal() == IDOK)
        m_linearSet.SetHeatType(dlg.m_iHeatType);
    };
    if (m_pageStd.GetLTTabMode() == 2) {
      CLTCoef2Dlg dlg(this);
      run(dlg);
    } else {
      CLTCoefDlg dlg(this);
      run(dlg);
    }
    return;
  }
  CDlgLinearThermal dlg(this);
  dlg.m_pStd = &m_pageStd;
  dlg.m_iCalMethod = m;
  // The dialog edits a copy of the set, which comes back only on OK, so Cancel leaves the page's
  // set untouched.
  dlg.m_set = m_linearSet;
  if (dlg.DoModal() == IDOK)
    m_linearSet = dlg.m_set;
}

// The box shows whether the wall or the roof coating is on. Clicking it opens a dialog instead of
// switching a flag, so the tick is set from the two flags again afterwards, even when the dialog
// was cancelled.
void CProjectSettingPage::UpdateCoatingBox() {
  ShowControl(IDC_COATING, m_pageStd.GetHeatReflectModiMode() != 0);
  if (CButton* box = dynamic_cast<CButton*>(GetDlgItem(IDC_COATING)))
    box->SetCheck(m_iWallCoating || m_iRoofCoating ? 1 : 0);
  UpdateAbsorbTips();
  Invalidate();
}

void CProjectSettingPage::UpdateAbsorbTips() {
  // ModiSolAbsorbCoe changes its argument in place, so the old value is kept for comparison and a
  // hint appears only when the value really moved. If a standard turns 0.5 into 0.6, the hint
  // reads "修正后:0.6"; if it leaves 0.5 alone, the hint is empty.
  auto tip = [&](const std::string& text) {
    const std::optional<double> read = ParseFiniteDouble(text);
    if (!read)
      return std::string(); // no correction of a text that is no number
    double v = *read;
    const double before = v;
    return m_pageStd.ModiSolAbsorbCoe(v) && v != before ? StrFormat("修正后:%g", v) : std::string();
  };
  m_sWallTip = tip(m_sWallAbsorb);
  m_sRoofTip = tip(m_sRoofAbsorb);
  // Probes the standard with 1.0 to learn whether it corrects at all, independent of what is typed
  // in the two fields.
  double one = 1.0;
  m_bAbsorbBlue = m_pageStd.ModiSolAbsorbCoe(one) && one != 1.0;
  if (!IsWindow())
    return;
  for (int id : {IDC_WALL_ABSORB, IDC_ROOF_ABSORB})
    if (CWnd* edit = GetDlgItem(id))
      m_toolTip.AddTool(edit, id == IDC_WALL_ABSORB ? m_sWallTip : m_sRoofTip);
}

void CProjectSettingPage::LabelModeRules() {
  const bool tarn = veskSet.IsTARN();
  if (tarn && veskSet.GetNXJS_UseDialog()) {
    for (int id : {IDC_ENKIND_LABEL, IDC_ENKIND, IDC_ENGINE_LABEL, IDC_ENGINE})
      ShowControl(id, false);
  }
  if (tarn) {
    ShowControl(IDC_FIRE_BARRIER, false);
    ShowControl(IDC_BARRIER_SET, false);
    const bool yunnan = TextHas(m_cbSte.GetText(), "云南");
    // Forced before the label standard's visibility is decided below, because that decision reads
    // the selected target.
    if (yunnan)
      m_cbTarget.SetCurSel(2);
    ShowControl(IDC_TARGET_LABEL, !yunnan);
    ShowControl(IDC_TARGET, !yunnan);
  }
  // The label standard is shown only in label mode and only for the target whose code is 0.
  // Outside label mode the controls are hidden.
  const bool ste = tarn && CalcTargetToCode(m_cbTarget.GetCurSel()) == 0;
  ShowControl(IDC_STE_LABEL, ste);
  ShowControl(IDC_STE, ste);
}

void CProjectSettingPage::LabelModeLayout() {
  if (CWnd* label = GetDlgItem(IDC_STD_LABEL))
    label->SetWindowText("节能标准");
  auto bottom = [&](int id) {
    CRect r;
    if (CWnd* w = GetDlgItem(id))
      w->GetWindowRect(&r);
    return r.bottom;
  };
  auto move = [&](int id, int dy) {
    if (CWnd* w = GetDlgItem(id)) {
      CRect r;
      w->GetWindowRect(&r);
      w->MoveWindow(CRect(r.left, r.top + dy, r.right, r.bottom + dy));
    }
  };
  // The shifts are measured from label to label. By the template the rows start at 88 and 130, and
  // at 74 and 116, so both distances come from 42 dialog units.
  const int dy1 = bottom(IDC_ENGINE_LABEL) - bottom(IDC_STD_LABEL);
  const int dy2 = bottom(IDC_ENKIND_LABEL) - bottom(IDC_TARGET_LABEL);
  for (int id : {IDC_STD_LABEL, IDC_STD, IDC_STD_SEL})
    move(id, dy1);
  for (int id : {IDC_TARGET_LABEL, IDC_TARGET})
    move(id, dy2);
}

// Kinds and methods are filled for the newly selected name, and the engines after them because
// they depend on the selected kind. With nothing selected the page standard, kinds and methods
// stay as they are, while the rest is still brought up to date.
void CProjectSettingPage::OnStdChange() {
  if (m_cbStd.GetCurSel() >= 0) {
    ReloadPageStd();
    const std::string name = m_cbStd.GetText();
    FillEnKindList(&name);
    FillMethodList(&name);
    StdWeatherFileRule();
  }
  FillEngineList();
  WeatherVisibility();
  UpdateCoatingBox();
  RefreshOtherPage();
  FillWeaList(*this);
}

void CProjectSettingPage::OnSteChange() {
  if (m_cbSte.GetCurSel() >= 0) {
    ReloadPageStd();
    const std::string label = m_cbSte.GetText();
    FillEnKindList(nullptr, &label);
    FillMethodList(nullptr, &label);
  }
  LabelModeRules();
  FillEngineList();
  UpdateCoatingBox();
  RefreshOtherPage();
}

// ---- Handlers

void CProjectSettingPage::OnBandWidths() {
  TWorkSet* ws = GetCurWorkSet();
  // The working set's barrier flag is switched on while the dialog runs and put back after OK and
  // Cancel alike. The page's own tick reaches the working set only in Apply, so a return added in
  // between would leave the flag on.
  const bool wasOff = ws && !ws->IfUseAntiFireBar0(1);
  if (wasOff)
    ws->SetUseAntiFireBar(true);
  CAntiFireBarSetDlg dlg(this);
  dlg.roofBandWidth = DoubleToStr(m_dRoofBandWidth, 3, true);
  dlg.wallBandWidth = DoubleToStr(m_dWallBandWidth, 3, true);
  if (dlg.DoModal() == IDOK) {
    // The dialog keeps a width that does not read whole out: the width stays as it was.
    m_dRoofBandWidth = ParseFiniteDouble(dlg.roofBandWidth).value_or(m_dRoofBandWidth);
    m_dWallBandWidth = ParseFiniteDouble(dlg.wallBandWidth).value_or(m_dWallBandWidth);
  }
  if (wasOff)
    ws->SetUseAntiFireBar(false);
}

void CProjectSettingPage::OnAbsorbChoice(bool wall) {
  std::string& value = wall ? m_sWallAbsorb : m_sRoofAbsorb;
  // Typed text is read first, because the UpdateData(false) after the choice rewrites the page's
  // fields from the members and would undo unread typing. The dialog gets value and city in one
  // string, such as "0.75,北京", and leaves the new value in the same string.
  UpdateData(true);
  std::string text = value + "," + m_sCurCity;
  if (SelectAbsorbCo(text, this)) {
    value = text;
    UpdateData(false);
    UpdateAbsorbTips();
  }
}

void CProjectSettingPage::OnSelectStd() {
  CDlgSelectStd dlg(this);
  dlg.m_pArrNames = &m_arrStdName;
  dlg.m_pArrDescs = &m_arrStdDesc;
  dlg.m_sChosen = m_cbStd.GetText();
  if (dlg.DoModal() != IDOK)
    return;
  if (!dlg.m_sChosen.empty())
    m_cbStd.SelectString(-1, dlg.m_sChosen);
  // Called directly, because selecting a row from code sends no CBN_SELCHANGE.
  OnStdChange();
}

void CProjectSettingPage::OnEnergyCoeSetting() {
  // Calls a function by its registered name through AutoLISP; the 0 ends the argument list. The
  // result is not used, but it belongs to the caller, as the arguments do, so both buffers are
  // released.
  resbuf* args = acutBuildList(RTSTR, "OnEnergyCoeSetting", 0);
  resbuf* result = nullptr;
  acedInvoke(args, &result);
  if (result)
    acutRelRb(result);
  acutRelRb(args);
}

bool CProjectSettingPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (code == CBN_SELCHANGE) {
    switch (id) {
    case IDC_CITY:
      OnCityChange();
      return true;
    case IDC_STD:
      OnStdChange();
      return true;
    case IDC_STE:
      OnSteChange();
      return true;
    case IDC_TARGET:
      // Runs from the source to what depends on it: the standard lists, then m_pageStd, then the
      // kinds, then the engines for the chosen kind. Reloading m_pageStd later would resolve the
      // new row index against the old standard's kinds.
      FillStdList(*this);
      FillSteList(*this);
      ReloadPageStd();
      FillEnKindList();
      FillEngineList();
      UpdateCoatingBox();
      FillMethodList();
      LabelModeRules();
      RefreshOtherPage();
      return true;
    case IDC_ENKIND:
      if (m_cbEnKind.GetCurSel() >= 0)
        FillEngineList(ChosenEnergyKind());
      EnergyButtonsRule();
      RefreshOtherPage();
      return true;
    case IDC_ENGINE:
      UpdateData(true);
      WeatherVisibility();
      return true;
    case IDC_WEATHER: {
      UpdateData(true);
      const std::string name = m_cbWea.GetText();
      for (std::size_t i = 0; i < m_arrWeaName.size() && i < m_arrWeaFile.size(); ++i)
        if (m_arrWeaName[i] == name)
          m_sWeaFile = m_arrWeaFile[i];
      return true;
    }
    case IDC_METHOD:
      MethodButtonsRule();
      return true;
    default:
      break;
    }
  }
  if (code == BN_CLICKED) {
    switch (id) {
    case IDC_RESIDENTIAL:
    case IDC_PUBLIC:
      // Brings the clicked button into m_iBuildingType first, since EnergyButtonsRule tests it
      // when the method list is refilled below.
      UpdateData(true);
      FillStdList(*this);
      FillSteList(*this);
      ReloadPageStd();
      FillEnKindList();
      FillEngineList();
      LabelModeRules();
      FillMethodList();
      UpdateCoatingBox();
      RefreshOtherPage();
      return true;
    case IDC_RQ_YES:
    case IDC_RQ_NO:
      UpdateData(true);
      EnableControl(IDC_METHOD, m_iConsiderRQ == 0);
      MethodButtonsRule();
      return true;
    case IDC_FIRE_BARRIER:
      UpdateData(true);
      m_iBarrierChanged = 1;
      EnableControl(IDC_BARRIER_SET, m_iFireBarrier != 0);
      return true;
    case IDC_BARRIER_SET:
      OnBandWidths();
      return true;
    case IDC_COMPARTMENT: {
      CAntifireSetDlg dlg(this);
      dlg.DoModal();
      return true;
    }
    case IDC_LINEAR:
      OnLinearSetting();
      return true;
    case IDC_COATING: {
      CDlgSetWallAvgKModi dlg(this, &m_pageStd);
      dlg.m_iWall = m_iWallCoating;
      dlg.m_iRoof = m_iRoofCoating;
      if (dlg.DoModal() == IDOK) {
        m_iWallCoating = dlg.m_iWall;
        m_iRoofCoating = dlg.m_iRoof;
      }
      UpdateCoatingBox();
      return true;
    }
    case IDC_ALL_ENERGY: {
      CAllEnergySetDlg dlg(this);
      dlg.DoModal();
      return true;
    }
    case IDC_ENERGY_COE:
      OnEnergyCoeSetting();
      return true;
    case IDC_WALL_ABSORB_SEL:
      OnAbsorbChoice(true);
      return true;
    case IDC_ROOF_ABSORB_SEL:
      OnAbsorbChoice(false);
      return true;
    case IDC_AUTO_NORTH: {
      UpdateData(true);
      EnableControl(IDC_ANGLE, m_iAutoNorth == 0);
      double angle = 0;
      // Ticking the box puts the compass angle into the field at once, but not into the settings,
      // which get it from Apply. If no angle is found, or the box is unticked, the text stays as
      // it was.
      if (m_iAutoNorth && GetDTCompassAngle(angle)) {
        m_sAngle = FormatAngle(angle);
        UpdateData(false);
      }
      return true;
    }
    case IDC_STD_SEL:
      OnSelectStd();
      return true;
    default:
      break;
    }
  }
  return CAcUiTabChildDialog::OnCommand(wParam, lParam);
}

bool CProjectSettingPage::OnTabChanging() {
  UpdateData(true);
  // Once the barrier has been touched, the other page must no longer offer the 周边屋顶宽 row. The grid
  // is rebuilt only if the row was still visible, so later tab changes cost nothing. Returning
  // true lets the tab change go on.
  if (m_iBarrierChanged && m_pSheet) {
    COtherParaGrid& grid = m_pSheet->OtherPage().Grid();
    if (SParaItem* item = grid.FindItem("周边屋顶宽"); item && item->visible) {
      item->visible = 0;
      grid.FillGrid();
    }
  }
  return true;
}

// ---- OK

bool CProjectSettingPage::Validate() {
  UpdateData(true);
  const std::string city = m_cbCity.GetText();
  // The entry that opens the city selection has a text too, so an empty check alone would accept
  // it as a city.
  if (city.empty() || TextHas(city, "更多地点")) {
    AfxMessageBox("必须选择地理位置！");
    return false;
  }
  const std::string design = m_cbStd.GetText();
  if (design.empty()) {
    AfxMessageBox("必须选择标准！");
    return false;
  }
  const bool tarn = veskSet.IsTARN();
  if (tarn && m_cbSte.GetText().empty()) {
    AfxMessageBox("必须选择能效标准！");
    return false;
  }
  // The typed numbers read whole: one that does not keeps the sheet open, named with its text.
  FieldNumberReader numbers;
  // The three fields are collected before the reader is asked, so one message can name several
  // refused entries.
  numbers.Number("北向角度", m_sAngle);
  numbers.Number("外墙吸收系数", m_sWallAbsorb);
  numbers.Number("屋顶吸收系数", m_sRoofAbsorb);
  if (numbers.Refused()) {
    AfxMessageBox(numbers.Joined("\n") + "\n请输入数值。");
    return false;
  }
  // The standards are tried before anything is stored: one that does not load keeps the sheet open.
  CVesStdSetting trial;
  const std::string path = StandardPath(design, false);
  if (!trial.LoadFromFile(ResolvePath(path))) {
    AfxMessageBox("无法加载标准: " + path);
    return false;
  }
  if (tarn) {
    const std::string label = StandardPath(m_cbSte.GetText(), true);
    // Loaded on top of the design standard without a reset, in the same order as Apply does it, so
    // the trial meets the same combination that will be put to use.
    if (!trial.LoadFromFileNoReset(ResolvePath(label))) {
      AfxMessageBox("无法加载标准: " + label);
      return false;
    }
  }
  return true;
}

void CProjectSettingPage::Apply() {
  UpdateData(true);
  TWorkSet* ws = GetCurWorkSet();
  if (!ws)
    return;
  // OK on a page the user left as it opened writes nothing: what the page filled in for the user
  // (the standard's weather file, its energy kind, the construction names it renames) is stored only
  // with a change the user confirms.
  if (Inputs() == m_sInputsAtOpen)
    return;
  CCurEnvSetting& s = *m_pSettings;
  // Read before SetCity overwrites it; the sun radiation step near the end needs the old name to
  // see whether the city changed.
  const std::string oldCity = s.GetCity();
  const bool tarn = veskSet.IsTARN();
  // 2.
  s.SetCity(m_sCurCity);
  s.SetPrjName(m_sPrjName.c_str());
  s.SetDefaultRoomParm(CCurEnvSetting::DesignParm());
  s.SetDesigner(m_sDesigner.c_str());
  s.SetOwner(m_sOwner.c_str());
  s.SetAddress(m_sDesignNo.c_str());
  s.SetProjectType(m_iBuildingType == 1 ? 2 : 1);
  // 3.
  auto* roomTypes = dynamic_cast<CWorkSetRoomTypes*>(ws->GetRoomTypes());
  // Done here with the new project type and calculation settings, and again in step 11 once the
  // standard is loaded and the coefficients are stored. Room types of another class give null and
  // are skipped both times.
  if (roomTypes)
    roomTypes->RefreshFixedTypes(ws);
  s.SetCalcCore(m_iCalcCore);
  s.SetConsiderRQ(m_iConsiderRQ);
  // 4, 5.
  const std::string design = m_cbStd.GetText();
  ws->SetStdName(design.c_str());
  const std::string path = StandardPath(design, false);
  // Here the chosen standard becomes the global one; until now the page worked on its own
  // m_pageStd. A failure is only printed and the remaining steps still run, since Validate has
  // already loaded the same file. The label standard has to follow, as it is added to what this
  // load put there.
  if (!CVesStdSetting::g_stdSet.LoadFromFile(ResolvePath(path)))
    adsout << "\n无法加载标准: " << path;
  if (tarn) {
    const std::string label = m_cbSte.GetText();
    ws->SetSteName(label.c_str());
    const std::string labelPath = StandardPath(label, true);
    if (!CVesStdSetting::g_stdSet.LoadFromFileNoReset(ResolvePath(labelPath)))
      adsout << "\n无法加载标准: " << labelPath;
  }
  // 6.
  CVesStdSetting::g_stdSet.ModiStructNamesByAlias();
  COutWeaData::gs_OutWea.Init(CVesStdSetting::g_stdSet.GetWeatherParamFile().c_str());
  s.UpdCurStdQxcs();
  // 7.
  const int kind = ChosenEnergyKind();
  if (tarn)
    ws->m_dornOptions.CalcOpt.SetEnKind(kind);
  else
    ws->SetEnType(kind);
  std::string tool;
  // The tool is stored by key only when it differs from the automatic choice. If AutoGetEnSim
  // yields the same key, or no engine matches the description, the stored key is empty.
  if (SEnergySimulator* chosen = g_EnSimulators.GetEnSimByDesc(m_cbEngine.GetText().c_str())) {
    tool = chosen->GetKey();
    SEnergySimulator* automatic = g_EnSimulators.AutoGetEnSim(0, ws->GetCalTool().c_str(), false);
    if (automatic && tool == automatic->GetKey())
      tool.clear();
  }
  ws->SetCalTool(tool.c_str());
  // 8.
  const int method = ChosenMethod();
  // Method 3 is stored as the anti-fire flag with method 0, and FillMethodList reads that pair
  // back as 3. Other methods clear the flag, so the two are never set together here.
  if (method == 3) {
    ws->SetCalAntiFire(1);
    ws->SetThermalMethod(0);
  } else {
    ws->SetThermalMethod(method);
    ws->SetCalAntiFire(0);
  }
  ws->DealWithAntiFire();
  // The flag goes into the global standard, so this has to stay behind the load above.
  if (method == 5)
    CVesStdSetting::g_stdSet.SetOtherExtFlag(0x10, 1);
  // 9.
  ws->SetUseAntiFireBar(m_iFireBarrier == 1);
  ws->SetRoofAFBarWidth(m_dRoofBandWidth);
  ws->SetExtWallAFBarWidth(m_dWallBandWidth);
  ws->SetWeaName(m_sWeaFile.c_str());
  // 10.
  // Numbers that do not read whole (Validate refuses them) leave what is stored.
  if (const std::optional<double> v = ParseFiniteDouble(m_sWallAbsorb))
    s._SetWallAbsorbCo(*v);
  if (const std::optional<double> v = ParseFiniteDouble(m_sRoofAbsorb))
    s._SetRoofAbsorbCo(*v);
  // The field is in degrees and the settings hold radians: "90.0" is stored as about 1.5708.
  if (const std::optional<double> v = ParseFiniteDouble(m_sAngle))
    s.SetAngle(*v * kPagePi / 180.0);
  s.SetAutoCompassAng(m_iAutoNorth);
  // Such a standard hides the coating box, so flags left over from an earlier standard could not
  // be seen or changed by the user. They are cleared instead of stored.
  if (m_pageStd.GetHeatReflectModiMode() == 0) {
    m_iWallCoating = 0;
    m_iRoofCoating = 0;
  }
  s.SetModiWallAvgK(m_iWallCoating);
  s.SetModiRoofK(m_iRoofCoating);
  // 11.
  if (roomTypes)
    roomTypes->RefreshFixedTypes(ws);
  ws->m_structLib.AutoCalKD();
  // Adjusted before the copy, so that the page and the working set end up with the same set.
  m_linearSet.AdjustDivideType();
  ws->m_linearThermalSet = m_linearSet;
  ws->SetFrameType(m_sStructType.c_str());
  // 12.
  if (oldCity != m_sCurCity) {
    if (g_pSunRadCity)
      g_pSunRadCity->SetCityNameValid(false);
    EnsureSunRadDataCity();
  }
  // 13.
  if (tarn) {
    // The goal joins the energy kind stored in step 7 before AutoInit and SetWorkSet run, so both
    // calls find the new choices in the options.
    ws->m_dornOptions.CalcOpt.CalGoal =
        static_cast<CDornCalcOpt::GoalType>(CalcTargetToCode(m_cbTarget.GetCurSel()));
    ws->m_dornOptions.CalcOpt.AutoInit();
    ws->m_dornOptions.CalcOpt.SetWorkSet();
  }
  // The systems take now what the next model build would give them from these settings, so
  // that a command that only builds the model leaves the stored systems as they are.
  ws->InitAcSystemsFromSettings();
}

