// CSheetAcSystem.cpp - the pages of one air-conditioning system and the ".acsch" schedule files.
#include "systems/CSheetAcSystem.h"

#include "app/CurWorkSet.h"
#include "model/SEAcSystem.h"
#include "model/SEAcSystemList.h"
#include "settings/CCurEnvSetting.h"
#include "settings/DornOptionQueries.h"
#include "settings/TWorkSet.h"

#include "CScheduleMgr.h"

#include "draftkernel/SGlobalSetting.h"
#include "ui/CAcModuleResourceOverride.h"
#include "ui/CComboBox.h"
#include "ui/CFileDialog.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"
#include "ui/MessageBoxService.h"

#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <cmath>
#include <fstream>
#include <limits>

namespace {

// Edits one air-conditioning system at a time through a sheet whose pages cover rooms, heat
// recovery, equipment parameters, air-side equipment and the daily schedule. LoadSystem hands the
// same system pointer to the pages and refreshes those that have a window; the four pages defined
// here also reload from it when activated. StoreSystem collects the values back into a system.
// Which pages the sheet has depends on the product and on the kind of energy calculation. The
// schedule page can also write its two days to a text file and read them back.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
constexpr const char* kAcschFilter = "空调时间表(*.acsch)|*.acsch||";

void Register(const CDialogTemplate& t) {
  if (!CUiResources::Find(VESK_MODULE_NAME, t.id))
    CUiResources::Register(VESK_MODULE_NAME, t);
}

void EnsureTemplates() {
  // The schedule template is registered last, so finding it means that the ones before it are
  // there as well. A template added after it would need this test moved to the new last one.
  if (CUiResources::Find(VESK_MODULE_NAME, CPageAcSysSchedule::IDD))
    return;
  {
    CDialogTemplate t;
    t.id = CPageAcSystem::IDD;
    t.caption = "包含房间";
    t.rect = DialogUnitsRect(0, 0, 230, 200);
    t.Add("tree", CPageAcSystem::IDC_TREE, "", DialogUnitsRect(7, 7, 216, 186));
    Register(t);
  }
  {
    CDialogTemplate t;
    t.id = CPageAcSystemPilk::IDD;
    t.caption = "负荷参数";
    t.rect = DialogUnitsRect(0, 0, 230, 200);
    t.Add("frame", -1, "热回收设置", DialogUnitsRect(7, 7, 216, 90));
    // Group marks the start of the radio group; DDX_Radio on IDC_NONE then gives 0, 1 or 2 in the
    // order the three buttons are added, and that index is stored as EtaType.
    t.Add("radio", CPageAcSystemPilk::IDC_NONE, "无热回收", DialogUnitsRect(15, 20, 60, 10)).Group();
    t.Add("radio", CPageAcSystemPilk::IDC_TOTAL, "全热回收", DialogUnitsRect(80, 20, 60, 10));
    t.Add("radio", CPageAcSystemPilk::IDC_SENSIBLE, "显热回收", DialogUnitsRect(145, 20, 60, 10));
    t.Add("static", -1, "回收效率", DialogUnitsRect(15, 42, 50, 10));
    t.Add("edit", CPageAcSystemPilk::IDC_ETA, "", DialogUnitsRect(70, 40, 60, 14));
    t.Add("static", -1, "排风比例", DialogUnitsRect(15, 64, 50, 10));
    t.Add("edit", CPageAcSystemPilk::IDC_ZETA, "", DialogUnitsRect(70, 62, 60, 14));
    Register(t);
  }
  {
    CDialogTemplate t;
    t.id = CAcSysParamDlg::IDD;
    t.caption = "系统参数";
    t.rect = DialogUnitsRect(0, 0, 230, 200);
    t.Add("static", -1, "系统", DialogUnitsRect(7, 9, 30, 10));
    t.Add("combo", CAcSysParamDlg::IDC_KIND, "", DialogUnitsRect(40, 7, 180, 80));
    std::vector<std::string> kinds;
    for (const auto& k : CAcSysParamDlg::Kinds())
      kinds.push_back(k.text);
    t.Items(kinds);
    t.Add("static", CAcSysParamDlg::IDC_LABEL1, "", DialogUnitsRect(7, 30, 70, 10));
    t.Add("edit", CAcSysParamDlg::IDC_VALUE1, "", DialogUnitsRect(80, 28, 60, 14));
    t.Add("radio", CAcSysParamDlg::IDC_COOL, "单冷", DialogUnitsRect(7, 50, 40, 10)).Group();
    t.Add("radio", CAcSysParamDlg::IDC_HEAT, "单暖", DialogUnitsRect(50, 50, 40, 10));
    t.Add("radio", CAcSysParamDlg::IDC_BOTH, "冷暖两用", DialogUnitsRect(93, 50, 50, 10));
    t.Add("static", CAcSysParamDlg::IDC_LABEL2, "", DialogUnitsRect(7, 70, 70, 10));
    t.Add("edit", CAcSysParamDlg::IDC_VALUE2, "", DialogUnitsRect(80, 68, 60, 14));
    t.Add("static", -1, "备注", DialogUnitsRect(7, 92, 30, 10));
    t.Add("editmulti", CAcSysParamDlg::IDC_NOTE, "", DialogUnitsRect(40, 90, 180, 60));
    Register(t);
  }
  {
    CDialogTemplate t;
    t.id = CPageAcSysSchedule::IDD;
    t.caption = "时间表";
    t.rect = DialogUnitsRect(0, 0, 300, 200);
    t.Add("static", -1, "工作日时间表--(开/关)", DialogUnitsRect(7, 7, 200, 10));
    t.Add("custom", CPageAcSysSchedule::IDC_WORKDAY, "", DialogUnitsRect(7, 20, 286, 30));
    t.Add("static", -1, "节假日时间表--(开/关)", DialogUnitsRect(7, 60, 200, 10));
    t.Add("custom", CPageAcSysSchedule::IDC_HOLIDAY, "", DialogUnitsRect(7, 73, 286, 30));
    t.Add("check", CPageAcSysSchedule::IDC_VACATION, "节假日包含寒暑假", DialogUnitsRect(7, 115, 120, 10));
    t.Add("button", CPageAcSysSchedule::IDC_EXPORT, "导出时间表", DialogUnitsRect(150, 112, 60, 14));
    t.Add("button", CPageAcSysSchedule::IDC_IMPORT, "导入时间表", DialogUnitsRect(215, 112, 60, 14));
    Register(t);
  }
}

void Enable(CWnd* page, int id, bool on) {
  if (CWnd* w = page->GetDlgItem(id))
    w->EnableWindow(on);
}

void Show(CWnd* page, int id, bool on) {
  if (CWnd* w = page->GetDlgItem(id))
    w->ShowWindow(on ? SW_SHOW : SW_HIDE);
}

} // namespace

// ---- CPageAcSystem

CPageAcSystem::CPageAcSystem(SEBuilding* building) : ETSLayoutPropertyPage(IDD), m_pBuilding(building) {
  EnsureTemplates();
  m_tree.SetBuilding(building);
}

void CPageAcSystem::DoDataExchange(CDataExchange* pDX) {
  ETSLayoutPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TREE, m_tree);
}

bool CPageAcSystem::OnInitDialog() {
  ETSLayoutPropertyPage::OnInitDialog();
  m_tree.Fill(m_pBuilding);
  return true;
}

void CPageAcSystem::LoadFrom(SEAcSystem* system) {
  m_tree.ShowSystem(system);
  UpdateData(false);
}

bool CPageAcSystem::SaveTo(SEAcSystem* system) { return m_tree.StoreToSystem(system); }

bool CPageAcSystem::OnSetActive() {
  if (m_pSystem)
    LoadFrom(m_pSystem);
  return ETSLayoutPropertyPage::OnSetActive();
}

// The result of SaveTo is not used, so a refusal by the tree does not keep the user on the page;
// StoreRooms is the way to learn of it.
bool CPageAcSystem::OnKillActive() {
  if (m_pSystem)
    SaveTo(m_pSystem);
  return ETSLayoutPropertyPage::OnKillActive();
}

// ---- CPageAcSystemPilk

CPageAcSystemPilk::CPageAcSystemPilk() : ETSLayoutPropertyPage(IDD) { EnsureTemplates(); }

void CPageAcSystemPilk::DoDataExchange(CDataExchange* pDX) {
  ETSLayoutPropertyPage::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_NONE, m_iEtaType);
  DDX_Text(pDX, IDC_ETA, m_sEta);
  DDX_Text(pDX, IDC_ZETA, m_sZeta);
}

bool CPageAcSystemPilk::OnInitDialog() {
  ETSLayoutPropertyPage::OnInitDialog();
  UpdateEnable();
  return true;
}

// Types 1 and 2 open the efficiency and the exhaust share; with another type both fields are
// greyed out. SaveTo reads them all the same, so they must hold numbers even then.
void CPageAcSystemPilk::UpdateEnable() {
  const bool on = m_iEtaType == 1 || m_iEtaType == 2;
  Enable(this, IDC_ETA, on);
  Enable(this, IDC_ZETA, on);
}

bool CPageAcSystemPilk::OnSetActive() {
  if (m_pSystem)
    LoadFrom(m_pSystem);
  return ETSLayoutPropertyPage::OnSetActive();
}

bool CPageAcSystemPilk::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED && (id == IDC_NONE || id == IDC_TOTAL || id == IDC_SENSIBLE)) {
    ETSLayoutPropertyPage::OnCommand(wParam, lParam);
    UpdateData(true);
    UpdateEnable();
    return true;
  }
  return ETSLayoutPropertyPage::OnCommand(wParam, lParam);
}

void CPageAcSystemPilk::LoadFrom(SEAcSystem* system) {
  if (!system)
    return;
  m_iEtaType = system->EtaType;
  // SaveTo parses this text again, so a value passes through the page with two decimals: 0.678 is
  // shown and stored back as 0.68.
  m_sEta = StrFormat("%.2f", system->Eta);
  m_sZeta = StrFormat("%.2f", system->Zeta);
  UpdateData(false);
  UpdateEnable();
}

bool CPageAcSystemPilk::SaveTo(SEAcSystem* system) {
  if (!system)
    return true;
  if (IsWindow())
    UpdateData(true);
  // The typed numbers are read whole: one that is not leaves the system as it was, named.
  FieldNumberReader numbers;
  const double eta = numbers.Number("回收效率", m_sEta);
  const double zeta = numbers.Number("排风比例", m_sZeta);
  // Both fields are read before this test so that one message can name both. The three writes come
  // after it, which keeps type, efficiency and share from being stored in part.
  if (numbers.Refused()) {
    AfxMessageBox(numbers.Joined("\n") + "\n请输入数值。");
    return false;
  }
  system->EtaType = m_iEtaType;
  system->Eta = eta;
  system->Zeta = zeta;
  return true;
}

// ---- CAcSysParamDlg

const std::array<CAcSysParamDlg::SKind, CAcSysParamDlg::kKinds>& CAcSysParamDlg::Kinds() {
  // The position in the table is the combo index and m_iKind; the number after the text is the
  // SysType stored in the system, and the two differ: index 1 is type 3, index 2 is type 1.
  // LoadFrom holds the reverse mapping by hand, so a new row needs a case there too. kNone marks a
  // value without a default; OnKindChange never loads such a default into a field.
  static const std::array<SKind, kKinds> kinds = {{
      {"双管制风机盘管", 0, "制 冷 能 效 比", "制 热 能 效 比", 2.3, 1.9},
      {"多联式空调(热泵)机组", 3, "制冷综合性能系数", "制热综合性能系数", 4.0, 3.0},
      {"单元式房间空调器", 1, "制 冷 能 效 比", "制 热 能 效 比", 2.7, 1.9},
      {"散热器采暖空调器供冷", 5, "制 冷 能 效 比", "耗 电 输 热 比", 2.7, 0.00433},
      {"散热器采暖", 6, "制 冷 能 效 比", "耗 电 输 热 比", kNone, 0.00433},
      {"组合式空调机组", 7, "制 冷 能 效 比", "制 热 能 效 比", kNone, kNone},
  }};
  return kinds;
}

CAcSysParamDlg::CAcSysParamDlg() : ETSLayoutPropertyPage(IDD) {
  EnsureTemplates();
  ResetRemembered();
}

// Puts the table's defaults back for each kind. LoadFrom calls it first, so that values typed for
// one system do not turn up as suggestions for the next.
void CAcSysParamDlg::ResetRemembered() {
  for (int k = 0; k < kKinds; ++k) {
    m_remembered1[static_cast<size_t>(k)] = Kinds()[static_cast<size_t>(k)].value1;
    m_remembered2[static_cast<size_t>(k)] = Kinds()[static_cast<size_t>(k)].value2;
  }
}

void CAcSysParamDlg::DoDataExchange(CDataExchange* pDX) {
  ETSLayoutPropertyPage::DoDataExchange(pDX);
  DDX_CBIndex(pDX, IDC_KIND, m_iKind);
  DDX_Text(pDX, IDC_VALUE1, m_dValue1);
  DDX_Radio(pDX, IDC_COOL, m_iCoolHeat);
  DDX_Text(pDX, IDC_VALUE2, m_dValue2);
  DDX_Text(pDX, IDC_NOTE, m_sNote);
}

bool CAcSysParamDlg::OnInitDialog() {
  ETSLayoutPropertyPage::OnInitDialog();
  ApplyRules();
  return true;
}

bool CAcSysParamDlg::OnSetActive() {
  if (m_pSystem)
    LoadFrom(m_pSystem);
  return ETSLayoutPropertyPage::OnSetActive();
}

void CAcSysParamDlg::ApplyRules() {
  if (!IsWindow())
    return;
  const int k = m_iKind;
  const SKind* kind = k >= 0 && k < kKinds ? &Kinds()[static_cast<size_t>(k)] : nullptr;
  if (kind) {
    if (CWnd* w = GetDlgItem(IDC_LABEL1))
      w->SetWindowText(kind->label1);
    if (CWnd* w = GetDlgItem(IDC_LABEL2))
      w->SetWindowText(kind->label2);
  }
  // Kinds 3 and 4 have a fixed mode, set in OnKindChange and LoadFrom, so the radio buttons are
  // off.
  for (int id : {IDC_COOL, IDC_HEAT, IDC_BOTH})
    Enable(this, id, k != 3 && k != 4);
  // For kinds 1 and 2 the mode decides: 0 opens only the cooling value, 1 only the heating value,
  // 2 both.
  Enable(this, IDC_VALUE1, k == 3 || ((k == 1 || k == 2) && m_iCoolHeat != 1));
  Enable(this, IDC_VALUE2, k == 3 || k == 4 || ((k == 1 || k == 2) && m_iCoolHeat != 0));
  // Hiding a field does not take it out of the exchange, so SaveTo still stores the number it
  // holds.
  const bool show1 = k == 1 || k == 2 || k == 3;
  const bool show2 = k == 1 || k == 2;
  Show(this, IDC_LABEL1, show1);
  Show(this, IDC_VALUE1, show1);
  Show(this, IDC_LABEL2, show2);
  Show(this, IDC_VALUE2, show2);
}

bool CAcSysParamDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) == CBN_SELCHANGE && id == IDC_KIND) {
    OnKindChange();
    return true;
  }
  if (HIWORD(wParam) == BN_CLICKED && (id == IDC_COOL || id == IDC_HEAT || id == IDC_BOTH)) {
    ETSLayoutPropertyPage::OnCommand(wParam, lParam);
    OnCoolHeatChange();
    return true;
  }
  return ETSLayoutPropertyPage::OnCommand(wParam, lParam);
}

void CAcSysParamDlg::OnKindChange() {
  // Taken before the exchange, which overwrites m_iKind with the new choice while the value fields
  // still hold the numbers of the old kind.
  const int previous = m_iKind;
  if (!UpdateData(true))
    return;
  ApplyRules();
  // Kinds 0 to 3 remember both values, kind 4 only the second; kind 5 remembers nothing and takes
  // over what the fields hold.
  auto save = [&](int k) {
    if (k >= 0 && k <= 3) {
      m_remembered1[static_cast<size_t>(k)] = m_dValue1;
      m_remembered2[static_cast<size_t>(k)] = m_dValue2;
    } else if (k == 4) {
      m_remembered2[4] = m_dValue2;
    }
  };
  auto load = [&](int k) {
    if (k >= 0 && k <= 3) {
      m_dValue1 = m_remembered1[static_cast<size_t>(k)];
      m_dValue2 = m_remembered2[static_cast<size_t>(k)];
    } else if (k == 4) {
      m_dValue2 = m_remembered2[4];
    }
  };
  // Saving under the old kind must come before loading the new one. Going from kind 1 with 4.2
  // typed to kind 2 puts 4.2 into m_remembered1[1] and, if the default is still there, 2.7 into
  // the field; going back brings 4.2 again.
  save(previous);
  load(m_iKind);
  // These are radio indexes: 2 is cooling and heating, 1 is heating only. Leaving kind 3 or 4
  // keeps the mode that was forced.
  if (m_iKind == 3)
    m_iCoolHeat = 2;
  else if (m_iKind == 4)
    m_iCoolHeat = 1;
  UpdateData(false);
  ApplyRules();
}

void CAcSysParamDlg::OnCoolHeatChange() {
  UpdateData(true);
  ApplyRules();
}

void CAcSysParamDlg::LoadFrom(SEAcSystem* system) {
  if (!system)
    return;
  ResetRemembered();
  m_dValue1 = system->CoolingEER;
  m_dValue2 = system->HeatingEER;
  auto remember = [&](int k) {
    m_remembered1[static_cast<size_t>(k)] = system->CoolingEER;
    m_remembered2[static_cast<size_t>(k)] = system->HeatingEER;
  };
  // Turns SysType into the combo index, the reverse of the table in Kinds: type 5 becomes index 3.
  // The system's own values go among the remembered ones, so that for types 1, 3 and 5 switching
  // to another kind and back returns them instead of the defaults.
  switch (system->SysType) {
  case 1:
    m_iKind = 2;
    remember(2);
    break;
  case 3:
    m_iKind = 1;
    remember(1);
    break;
  case 5:
    m_iKind = 3;
    remember(3);
    // Loading writes to the system here: this type has one mode only, and m_iCoolHeat is taken
    // from AcType after the switch.
    system->AcType = SEAcSystem::kCoolingAndHeating;
    break;
  case 6:
    m_iKind = 4;
    m_remembered2[4] = system->HeatingEER;
    system->AcType = SEAcSystem::kHeatingOnly;
    break;
  case 0:
  case 7:
    m_iKind = system->SysType == 0 ? 0 : 5;
    remember(0);
    remember(2);
    m_remembered1[3] = system->CoolingEER;
    break;
  default:
    break; // the kind shown stays as it was
  }
  m_iCoolHeat = system->AcType;
  m_sNote = system->Note;
  if (IsWindow())
    UpdateData(false);
  ApplyRules();
}

void CAcSysParamDlg::SaveTo(SEAcSystem* system) {
  if (!system)
    return;
  if (IsWindow())
    UpdateData(true);
  system->CoolingEER = m_dValue1;
  system->HeatingEER = m_dValue2;
  if (m_iKind >= 0 && m_iKind < kKinds)
    system->SysType = Kinds()[static_cast<size_t>(m_iKind)].sysType;
  system->AcType = m_iCoolHeat;
  system->Note = m_sNote;
  system->UseEER = true;
}

// ---- CPageAcSysSchedule

CPageAcSysSchedule::CPageAcSysSchedule() : ETSLayoutPropertyPage(IDD) {
  EnsureTemplates();
  m_holiday.m_iHoliday = 1;
}

bool CPageAcSysSchedule::OnInitDialog() {
  ETSLayoutPropertyPage::OnInitDialog();
  m_workday.Create(this, IDC_WORKDAY);
  m_holiday.Create(this, IDC_HOLIDAY);
  m_holiday.m_iHoliday = 1;
  TWorkSet* ws = GetCurWorkSet();
  Show(this, IDC_VACATION, ws && ws->m_curEnvSetting.GetProjectType() == CCurEnvSetting::PT_PUBLIC);
  return true;
}

bool CPageAcSysSchedule::OnSetActive() {
  if (m_pSystem)
    LoadFrom(m_pSystem);
  return ETSLayoutPropertyPage::OnSetActive();
}

bool CPageAcSysSchedule::OnKillActive() {
  if (m_pSystem)
    SaveTo(m_pSystem);
  return ETSLayoutPropertyPage::OnKillActive();
}

void CPageAcSysSchedule::UpdateVacationBox() { Enable(this, IDC_VACATION, !(m_pSystem && m_pSystem->IsHasSchoolRoom())); }

void CPageAcSysSchedule::LoadFrom(SEAcSystem* system) {
  if (!system)
    return;
  m_workday.ShowFrom(system);
  m_holiday.ShowFrom(system);
  if (auto* box = dynamic_cast<CButton*>(GetDlgItem(IDC_VACATION)))
    box->SetCheck(system->SummerWinterHoliday ? BST_CHECKED : BST_UNCHECKED);
  Enable(this, IDC_VACATION, !system->IsHasSchoolRoom());
}

void CPageAcSysSchedule::SaveTo(SEAcSystem* system) {
  if (!system)
    return;
  // Each grid writes back only when it holds 24 values.
  m_workday.StoreTo(system);
  m_holiday.StoreTo(system);
  if (auto* box = dynamic_cast<CButton*>(GetDlgItem(IDC_VACATION)))
    system->SummerWinterHoliday = box->GetCheck() == BST_CHECKED;
}

bool CPageAcSysSchedule::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_EXPORT) {
    OnExportSchedule();
    return true;
  }
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_IMPORT) {
    OnImportSchedule();
    return true;
  }
  return ETSLayoutPropertyPage::OnCommand(wParam, lParam);
}

std::string CPageAcSysSchedule::ExportName(const SEAcSystem& system) {
  return (system.Label.empty() ? std::string("默认系统") : system.Label) + "_空调日时间表";
}

std::string CPageAcSysSchedule::WithAcschExt(const std::string& path) {
  return path.find(".acsch") == std::string::npos ? path + ".acsch" : path;
}

std::string CPageAcSysSchedule::ParseAcschLine(const std::string& line) {
  std::vector<std::string> values;
  // An empty result means refusal. The line must expand to exactly kHours values, so a day with
  // one entry too few or too many is refused whole.
  if (!CScheduleMgr::ExpandDayText(line.c_str(), values) || values.size() != CRoomScheduleGrid::kHours)
    return {};
  std::string out;
  for (const std::string& v : values) {
    const std::string t = Trim(v);
    // The comparison is on trimmed text: a value of " 1" passes, a value of "1.0" does not.
    if (t != "0" && t != "1")
      return {};
    out += (out.empty() ? "" : ",") + t;
  }
  return out;
}

bool WriteAcschFile(const std::string& path, const std::string& workday, const std::string& holiday) {
  // Workday first, holiday second, one line each; ReadAcschFile and the import rely on this order.
  return WriteFileAtomic(path, workday + "\r\n" + holiday + "\r\n");
}

bool ReadAcschFile(const std::string& path, std::string& workday, std::string& holiday, std::string* error) {
  workday.clear();
  holiday.clear();
  std::string text;
  if (!ReadFileBytes(path, text, error))
    return false;
  std::vector<std::string> lines;
  size_t start = 0;
  // Two lines at most are taken; later ones are ignored. The <= lets an empty text count as one
  // empty line. For "1\r\n0\r\n" the first pass cuts at position 2 and drops the '\r', leaving
  // "1"; start becomes 3 and the second pass gives "0".
  while (start <= text.size() && lines.size() < 2) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos)
      end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  // A file with a single line gets an empty holiday line here, which the import reports as
  // missing.
  lines.resize(2);
  workday = lines[0];
  holiday = lines[1];
  return true;
}

void CPageAcSysSchedule::OnExportSchedule() {
  if (!m_pSystem)
    return;
  // What the grids hold reaches the system first, so that the file holds what is shown.
  SaveTo(m_pSystem);
  CFileDialog dlg(false, "acsch", ExportName(*m_pSystem).c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  kAcschFilter, this);
  if (dlg.DoModal() != IDOK)
    return;
  const std::string path = WithAcschExt(dlg.GetPathName());
  if (!WriteAcschFile(path, m_pSystem->GetACSch(), m_pSystem->GetACSchWEH()))
    AfxMessageBox("无法写入文件：" + path);
}

void CPageAcSysSchedule::OnImportSchedule() {
  if (!m_pSystem)
    return;
  CFileDialog dlg(true, "acsch", nullptr, OFN_HIDEREADONLY, kAcschFilter, this);
  if (dlg.DoModal() != IDOK)
    return;
  const std::string path = dlg.GetPathName();
  std::string lines[2];
  if (!ReadAcschFile(path, lines[0], lines[1])) {
    AfxMessageBox("文件不存在");
    return;
  }
  // A line that is not empty must make 24 values of 0 or 1; otherwise the system keeps its day.
  auto take = [&](const std::string& line, const char* missing, bool holiday) {
    // Tested before parsing, because ParseAcschLine also returns an empty string for bad data and
    // the two cases have different messages.
    if (Trim(line).empty()) {
      AfxMessageBox(missing);
      return;
    }
    const std::string day = ParseAcschLine(line);
    if (day.empty()) {
      AfxMessageBox("数据必须1或0");
      return;
    }
    if (holiday) {
      m_pSystem->SetACSchWEH(day.c_str());
      // The grid is refreshed at once; otherwise the next SaveTo would write its old values over
      // the imported day.
      m_holiday.ShowFrom(m_pSystem);
      UpdateVacationBox();
    } else {
      m_pSystem->SetACSch(day.c_str());
      m_workday.ShowFrom(m_pSystem);
    }
  };
  // The two days are taken independently: a refused holiday line does not undo a workday line
  // already stored.
  take(lines[0], "无空调工作日时间表！", false);
  take(lines[1], "无空调节假日时间表！", true);
}

// ---- CSheetAcSystem

int CSheetAcSystem::ProductCode() { return archSet.m_nProductCode; }

bool CSheetAcSystem::IsWholeEnergy() {
  TWorkSet* ws = GetCurWorkSet();
  return ws && ws->GetEnType() == kWholeEnergyKind;
}

CSheetAcSystem::CSheetAcSystem(SEBuilding* building) : m_pageRooms(building) {
  isWholeEnergy = IsWholeEnergy();
  const int product = ProductCode();
  AddPage(&m_pageRooms);
  if (product == kPilkProduct)
    AddPage(&m_pagePilk);
  // The parameter page comes with kProduct3 or a whole-energy calculation; the air-side page needs
  // kProduct3 and calculation goal 3. A page that is not added still exists as a member, which is
  // why the load and store methods test IsWindow.
  if (product == kProduct3 || isWholeEnergy) {
    AddPage(&m_pageParam);
    if (product == kProduct3 && GetDornCalGoal() == 3)
      AddPage(&m_airSys);
  }
  AddPage(&m_pageSchedule);
}

void CSheetAcSystem::SetSystemList(SEAcSystemList* list) {
  m_pSystems = list;
  m_pageRooms.Tree().SetSystemList(list);
}

void CSheetAcSystem::LoadSystem(SEAcSystem* system) {
  m_pSystem = system;
  // The pointer goes to the pages whether or not they have a window, because one without a window
  // loads from its pointer once it is activated. Those with a window are refreshed below.
  m_pageRooms.SetSystem(system);
  m_pagePilk.SetSystem(system);
  m_pageParam.SetSystem(system);
  m_airSys.SetSystem(system);
  m_pageSchedule.SetSystem(system);
  if (m_pageRooms.IsWindow())
    m_pageRooms.LoadFrom(system);
  if (m_pagePilk.IsWindow())
    m_pagePilk.LoadFrom(system);
  if (ProductCode() == kProduct3 || isWholeEnergy) {
    if (m_pageParam.IsWindow())
      m_pageParam.LoadFrom(system);
    if (m_airSys.IsWindow())
      m_airSys.FillTree();
  }
  if (m_pageSchedule.IsWindow())
    m_pageSchedule.LoadFrom(system);
}

// Only the heat recovery page can make the result false, and the pages after it are still stored
// when it refuses. Pages without a window are skipped, so the system keeps its values for them.
// Null counts as success.
bool CSheetAcSystem::StoreSystem(SEAcSystem* system) {
  if (!system)
    return true;
  if (m_pageRooms.IsWindow())
    m_pageRooms.SaveTo(system); // a refusal is ignored here
  bool stored = true;
  if (m_pagePilk.IsWindow())
    stored = m_pagePilk.SaveTo(system);
  if (m_pageParam.IsWindow())
    m_pageParam.SaveTo(system);
  // The equipment records are edited in place, so only the page of the selected record is left to
  // store.
  if (m_airSys.IsWindow())
    m_airSys.StoreCurrentRecord();
  if (m_pageSchedule.IsWindow())
    m_pageSchedule.SaveTo(system);
  return stored;
}

// Returns what StoreSystem ignores: the tree's answer on the rooms. Without a window there is
// nothing to store, which counts as success.
bool CSheetAcSystem::StoreRooms(SEAcSystem* system) {
  if (!m_pageRooms.IsWindow())
    return true;
  return m_pageRooms.SaveTo(system);
}
