// CAcSystemsDlg.cpp - the air-conditioning systems dialog and its command.
#include "systems/CAcSystemsDlg.h"

#include "project/CGetInputDlg.h"
#include "tools/SetupBuildingForCalc.h"

#include "app/CurWorkSet.h"
#include "library/CNewLinearThermalLib.h"
#include "model/CWorkSetAcSystems.h"
#include "model/ModelSetupSettings.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "settings/CCurEnvSetting.h"
#include "settings/TWorkSet.h"

#include "cad/AcDbDatabase.h"
#include "cad/AcDbEntity.h"
#include "cad/AcDbHandle.h"
#include "cad/AcDbObject.h"
#include "cad/AcutWcMatch.h"
#include "cad/EdCommandLine.h"
#include "cad/EdPrompts.h"
#include "draftkernel/CMarkup.h"
#include "draftkernel/CRegProperty.h"
#include "draftkernel/PickSet.h"
#include "draftkernel/RBList.h"
#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"
#include "ui/HostFrame.h"
#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"
#include "base/Cp936.h"

#include <set>

namespace {

void EnsureAcSystemsDlgTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CAcSystemsDlg::IDD))
    return;
  CDialogTemplate t;
  t.id = CAcSystemsDlg::IDD;
  t.caption = "空调系统类型（提示：双击系统名称可在图中高亮显示房间）";
  t.rect = DialogUnitsRect(0, 0, 400, 260);
  t.Add("list", CAcSystemsDlg::IDC_LIST, "", DialogUnitsRect(7, 7, 110, 170));
  t.Add("button", CAcSystemsDlg::IDC_ADD, "增加..", DialogUnitsRect(7, 182, 34, 14));
  t.Add("button", CAcSystemsDlg::IDC_DELETE, "删除", DialogUnitsRect(45, 182, 34, 14));
  t.Add("button", CAcSystemsDlg::IDC_RENAME, "改名..", DialogUnitsRect(83, 182, 34, 14));
  t.Add("button", CAcSystemsDlg::IDC_REPICK, "重选房间", DialogUnitsRect(7, 200, 52, 14));
  t.Add("button", CAcSystemsDlg::IDC_ADDPICK, "加房间", DialogUnitsRect(65, 200, 52, 14));
  t.Add("static", CAcSystemsDlg::IDC_SHEET_PLACE, "", DialogUnitsRect(130, 7, 263, 210));
  t.controls.back().hidden = true;
  t.Add("button", CAcSystemsDlg::IDC_APARTMENT, "按户划分系统", DialogUnitsRect(7, 239, 70, 14));
  t.Add("button", CAcSystemsDlg::IDC_RESET, "重置系统", DialogUnitsRect(82, 239, 50, 14));
  t.Add("default", IDOK, "确定", DialogUnitsRect(286, 239, 50, 14));
  t.Add("button", IDCANCEL, "取消", DialogUnitsRect(343, 239, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

ArchReg::CRegProperty Settings() { return ArchReg::CRegProperty(DialogSettingsKey("CAcSystemsDlg")); }

// The systems whose label is `label` followed by "@" and anything: the mirror systems of its
// standard storeys.
std::vector<SEAcSystem*> MirrorsOf(SEAcSystemList& list, const std::string& label) {
  std::vector<SEAcSystem*> out;
  const std::string pattern = label + "[@]*";
  for (int i = 0; i < list.Length(); ++i)
    if (acutWcMatch(list[i]->Label.c_str(), pattern.c_str()) == RTNORM)
      out.push_back(list[i]);
  return out;
}

int RoomsWithHandle(const SEAcSystem& system) {
  int n = 0;
  for (int i = 0; i < system.GetSpaces().Length(); ++i)
    if (!system.GetSpaces()[i].IsEmptyHandle())
      ++n;
  return n;
}

} // namespace

CAcSystemsDlg::CAcSystemsDlg(SEBuilding* building, CWnd* parent)
    : ETSLayoutDialog(IDD, parent), m_pBuilding(building), m_sheet(building) {
  EnsureAcSystemsDlgTemplate();
  const ArchReg::CRegProperty reg = Settings();
  reg.Read("m_sCurSel", m_sCurSel);
  reg.Read("m_iCurSel", m_iCurSel);
}

CAcSystemsDlg::~CAcSystemsDlg() {
  ArchReg::CRegProperty reg = Settings();
  reg.Write("m_sCurSel", m_sCurSel);
  reg.Write("m_iCurSel", m_iCurSel);
}

int CAcSystemsDlg::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureAcSystemsDlgTemplate();
  return ETSLayoutDialog::DoModal();
}

void CAcSystemsDlg::DoDataExchange(CDataExchange* pDX) {
  ETSLayoutDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LIST, m_list);
}

bool CAcSystemsDlg::OnInitDialog() {
  ETSLayoutDialog::OnInitDialog();
  // The sheet over the hidden static, 7 units up and left of its corner.
  CRect place;
  if (CWnd* frame = GetDlgItem(IDC_SHEET_PLACE))
    frame->GetWindowRect(&place);
  m_sheet.Create(this);
  const int shift = DialogUnitsToPixels(7);
  CRect rect;
  m_sheet.GetWindowRect(&rect);
  m_sheet.MoveWindow(CRect(place.left - shift, place.top - shift, place.left - shift + rect.Width(),
                           place.top - shift + rect.Height()));
  if (m_pBuilding && m_pBuilding->GetWorkSet())
    if (SEAcSystemList* list = CWorkSetAcSystems::Of(m_pBuilding->GetWorkSet()))
      systems = *list;
  m_sheet.SetSystemList(&systems);
  FillList();
  EnableButtons();
  m_sAtOpen = Snapshot();
  if (TWorkSet* ws = GetCurWorkSet(); ws && ws->m_curEnvSetting.GetProjectType() == CCurEnvSetting::PT_PUBLIC)
    if (CWnd* w = GetDlgItem(IDC_APARTMENT))
      w->ShowWindow(SW_HIDE);
  return true;
}

SEAcSystem* CAcSystemsDlg::LookUpCurrent() {
  if (m_iCurSel < 0 || m_iCurSel >= systems.Length())
    return nullptr;
  return systems.GetAcSystem(m_sCurSel);
}

void CAcSystemsDlg::StorePages() {
  if (m_pCurSystem)
    m_sheet.StoreSystem(m_pCurSystem);
}

void CAcSystemsDlg::FillList() {
  m_list.ResetContent();
  for (int i = 0; i < systems.Length(); ++i)
    m_list.AddString(systems[i]->Label);
  if (m_iCurSel < 0 || m_iCurSel >= m_list.GetCount())
    m_iCurSel = m_list.GetCount() - 1;
  m_list.SetCurSel(m_iCurSel);
  filling = true;
  OnSelChange();
  filling = false;
  UpdateData(false);
}

void CAcSystemsDlg::OnSelChange() {
  if (!filling)
    StorePages();
  m_iCurSel = m_list.GetCurSel();
  m_sCurSel = m_iCurSel >= 0 ? m_list.GetText(m_iCurSel) : std::string();
  m_pCurSystem = LookUpCurrent();
  m_sheet.LoadSystem(m_pCurSystem);
  EnableButtons();
}

void CAcSystemsDlg::EnableButtons() {
  const bool modify = m_pCurSystem && systems.CanModify(m_pCurSystem);
  for (int id : {IDC_DELETE, IDC_RENAME, IDC_REPICK, IDC_ADDPICK})
    if (CWnd* w = GetDlgItem(id))
      w->EnableWindow(modify);
}

bool CAcSystemsDlg::AskLabel(std::string& label) {
  CGetInputDlg input(this);
  input.m_sCaption = "输入空调系统名称";
  input.m_sText = label;
  input.m_bTwoCharMin = true;
  if (input.DoModal() != IDOK)
    return false;
  label = input.m_sText;
  return true;
}

void CAcSystemsDlg::OnAddSystem() {
  std::string label = systems.getUniqueSysLabel("");
  if (!AskLabel(label))
    return;
  if (Cp936Length(label) > kMaxLabelBytes) {
    AfxMessageBox("修改系统名称失败，系统名称过长!");
    return;
  }
  if (systems.GetAcSystem(label)) {
    AfxMessageBox("增加系统失败，不能增加同名系统!");
    return;
  }
  StorePages();
  auto* added = new SEAcSystem;
  if (m_pCurSystem)
    *added = *m_pCurSystem;
  added->ClearSpaces();
  added->Label = label;
  if (!systems.Append(added)) {
    delete added;
    return;
  }
  m_iCurSel = systems.Length() - 1;
  m_sCurSel = label;
  // The list keeps its order by label: select the new system where it went.
  for (int i = 0; i < systems.Length(); ++i)
    if (systems[i] == added)
      m_iCurSel = i;
  FillList();
}

void CAcSystemsDlg::OnRenameSystem() {
  if (!m_pCurSystem)
    return;
  if (m_pCurSystem->Label.empty()) {
    AfxMessageBox("默认系统类型，不能修改!");
    return;
  }
  const std::string old = m_pCurSystem->Label;
  std::string label = old;
  if (!AskLabel(label) || label == old)
    return;
  if (Cp936Length(label) > kMaxLabelBytes) {
    AfxMessageBox("修改系统名称失败，系统名称过长!");
    return;
  }
  if (systems.GetAcSystem(label)) {
    AfxMessageBox("修改系统名称失败，不能有同名系统!");
    return;
  }
  StorePages();
  const std::vector<SEAcSystem*> mirrors = MirrorsOf(systems, old);
  m_pCurSystem->Label = label;
  m_sCurSel = label;
  for (SEAcSystem* mirror : mirrors)
    mirror->Label = label + mirror->Label.substr(old.size());
  FillList();
}

void CAcSystemsDlg::OnDeleteSystem() {
  StorePages();
  if (!m_pCurSystem)
    return;
  const int rooms = m_pCurSystem->GetSpaceCount();
  if (rooms > 0 &&
      AfxMessageBox("当前系统中有" + std::to_string(rooms) + "个房间，是否要删除该系统？", MB_YESNO) != IDYES)
    return;
  const DStack<SESpace> none;
  const std::vector<SEAcSystem*> mirrors =
      m_sCurSel.empty() ? std::vector<SEAcSystem*>() : MirrorsOf(systems, m_pCurSystem->Label);
  if (!m_pCurSystem->Label.empty())
    systems.SetSysSpaces(m_pCurSystem, none);
  for (SEAcSystem* mirror : mirrors)
    systems.SetSysSpaces(mirror, none);
  if (m_sCurSel.empty()) {
    AfxMessageBox("该系统不能删除!");
    return;
  }
  if (m_pCurSystem->GetSpaceCount() != 0) {
    AfxMessageBox("有房间使用了该系统，不能删除!");
    return;
  }
  for (SEAcSystem* mirror : mirrors)
    if (mirror->GetSpaceCount() == 0)
      systems.DList<SEAcSystem>::Remove(mirror);
  systems.DList<SEAcSystem>::Remove(m_pCurSystem);
  m_pCurSystem = nullptr;
  FillList();
}

void CAcSystemsDlg::OnResetSystems() {
  StorePages();
  const DStack<SESpace> none;
  for (int i = 0; i < systems.Length();) {
    SEAcSystem* s = systems[i];
    if (s->Label.empty()) {
      ++i;
      continue;
    }
    systems.SetSysSpaces(s, none);
    if (s == m_pCurSystem)
      m_pCurSystem = nullptr;
    systems.DList<SEAcSystem>::Remove(i);
  }
  m_pCurSystem = nullptr;
  FillList();
}

void CAcSystemsDlg::BeginDrawingWork() {
  UpdateData(true);
  ShowWindow(SW_HIDE);
  if (CWnd* frame = acedGetAcadFrame()) {
    frame->EnableWindow(true);
    frame->SetFocus();
  }
  StorePages();
  m_highlighted.clear();
}

void CAcSystemsDlg::EndDrawingWork() {
  if (CWnd* frame = acedGetAcadFrame())
    frame->EnableWindow(false);
  ShowWindow(SW_SHOW);
  SetFocus();
}

void CAcSystemsDlg::OnPickRooms(bool replace) {
  BeginDrawingWork();
  SEAcSystem* system = m_pCurSystem;
  if (system)
    acutPrintf("\n 当前系统中有%d个房间。", RoomsWithHandle(*system));
  PickSet picked;
  const RBList filter(RTDXF0, "QEL_SPACE");
  if (picked.Get(":$", "为当前系统选择房间", "移除房间", filter) == RTNORM && system && m_pBuilding) {
    DStack<SESpace> rooms;
    for (const AcDbObjectId& id : picked.GetIds()) {
      AcDbObject* object = nullptr;
      if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk || !object)
        continue;
      const std::string handle = object->getAcDbHandle().ascii();
      object->close();
      if (SESpace* space = m_pBuilding->SearchSpaceByHandle(handle); space && rooms.FindIndex(space) < 0)
        rooms.Append(space);
    }
    int count = RoomsWithHandle(*system);
    for (int i = 0; i < rooms.Length(); ++i)
      if (system->GetSpaces().FindIndex(rooms[i]) < 0)
        ++count;
    if (count > CTreeCtrlRooms::kMaxRooms) {
      AfxMessageBox("系统" + system->Label + "中房间个数(" + std::to_string(count) + ")" + "超过了256，请重新选择");
    } else {
      if (!replace)
        for (int i = 0; i < system->GetSpaces().Length(); ++i)
          if (rooms.FindIndex(system->GetSpaces()[i]) < 0)
            rooms.Append(system->GetSpaces()[i]);
      systems.SetSysSpaces(system, rooms);
    }
  }
  m_sheet.LoadSystem(m_pCurSystem);
  EndDrawingWork();
}

void CAcSystemsDlg::OnHighlightRooms() {
  BeginDrawingWork();
  if (m_pCurSystem) {
    AcDbDatabase* db = acdbWorkingDatabase();
    const DStack<SESpace>& spaces = m_pCurSystem->GetSpaces();
    for (int i = 0; i < spaces.Length(); ++i) {
      if (spaces[i].IsEmptyHandle() || !db)
        continue;
      AcDbObjectId id;
      if (db->getAcDbObjectId(id, false, AcDbHandle(spaces[i].GetHandle().c_str())) != Acad::eOk)
        continue;
      AcDbEntity* entity = nullptr;
      if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk || !entity)
        continue;
      entity->close();
      m_highlighted.push_back(id);
    }
  }
  std::string answer;
  acedGetString(0, ("\n 已经高亮显示当前系统的" + std::to_string(m_highlighted.size()) + "个房间<返回>:").c_str(),
                answer);
  m_highlighted.clear();
  EndDrawingWork();
}

void CAcSystemsDlg::OnDivideByApartment() {
  OnOK();
  m_bStored = true;
  SEAcSystemList::SetAcSystemByApartment();
  // The blank repeats the command, which opens the dialog again on the new systems.
  acedPostCommand(" ");
}

void CAcSystemsDlg::OnOK() {
  closing = true;
  m_sheet.SetClosing(true);
  // A typed number that is not one number keeps the dialog open, named.
  if (m_pCurSystem && (!m_sheet.StoreRooms(m_pCurSystem) || !m_sheet.StoreSystem(m_pCurSystem))) {
    m_sheet.LoadSystem(m_pCurSystem);
    closing = false;
    m_sheet.SetClosing(false);
    return;
  }
  ETSLayoutDialog::OnOK();
  StorePages();
  // Systems and rooms as they opened: nothing to write (the model build's initialisation of the
  // systems from the project settings included).
  if (Snapshot() == m_sAtOpen)
    return;
  m_bStored = true;
  if (m_pBuilding && m_pBuilding->GetWorkSet()) {
    systems.AutoMergeRESYS();
    if (SEAcSystemList* list = CWorkSetAcSystems::Of(m_pBuilding->GetWorkSet()))
      *list = systems;
  }
  if (TWorkSet* ws = GetCurWorkSet())
    ws->SetCentralHeatCold();
  systems.SaveSpacesToDwg();
}

bool CAcSystemsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (id == IDC_LIST && code == LBN_SELCHANGE) {
    OnSelChange();
    return true;
  }
  if (id == IDC_LIST && code == LBN_DBLCLK) {
    OnHighlightRooms();
    return true;
  }
  if (code == BN_CLICKED) {
    switch (id) {
    case IDC_ADD:
      OnAddSystem();
      return true;
    case IDC_DELETE:
      OnDeleteSystem();
      return true;
    case IDC_RENAME:
      OnRenameSystem();
      return true;
    case IDC_REPICK:
      OnPickRooms(true);
      return true;
    case IDC_ADDPICK:
      OnPickRooms(false);
      return true;
    case IDC_APARTMENT:
      OnDivideByApartment();
      return true;
    case IDC_RESET:
      OnResetSystems();
      return true;
    default:
      break;
    }
  }
  return ETSLayoutDialog::OnCommand(wParam, lParam);
}

void CmdAcSystems() {
  const int extTopAndBot = g_bExtTopAndBot;
  const int ltErrMode = g_iNewLTLibErrMode;
  const int autoMirror = g_bAutoMirrorSys;
  g_bExtTopAndBot = 0;
  g_iNewLTLibErrMode = 1;
  g_bAutoMirrorSys = 0;
  struct Restore {
    int a, b, c;
    ~Restore() {
      g_bExtTopAndBot = a;
      g_iNewLTLibErrMode = b;
      g_bAutoMirrorSys = c;
    }
  } restore{extTopAndBot, ltErrMode, autoMirror};
  // The model build initialises the systems from the project settings: stored only with an OK that
  // writes them.
  CStoredAcSystems stored;
  SEBuilding building;
  if (SetupBuildingForCalc(building)) {
    building.ReCodeEObjectId();
    if (TWorkSet* ws = building.GetWorkSet())
      ws->CollectAcSystem(building);
  }
  CAcModuleResourceOverride resources;
  CAcSystemsDlg dlg(&building, acedGetAcadFrame());
  dlg.DoModal();
  if (dlg.Stored())
    stored.Commit();
}

std::string CAcSystemsDlg::Snapshot() const {
  CMarkup xml;
  systems.SaveTo(xml);
  std::string s = xml.GetDoc();
  for (int i = 0; i < systems.Length(); ++i) {
    s += "\n" + systems[i].Label + ":";
    const DStack<SESpace>& spaces = systems[i].GetSpaces();
    for (int k = 0; k < spaces.Length(); ++k)
      s += " " + spaces[k].GetHandle();
  }
  return s;
}
