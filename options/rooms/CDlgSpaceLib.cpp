// CDlgSpaceLib.cpp - the room type library and the command "FJLX".
#include "rooms/CDlgSpaceLib.h"

#include "project/CGetInputDlg.h"
#include "project/SVeskGlbSet.h"
#include "rooms/CRoomFilterDlg.h"
#include "rooms/RoomTypeFile.h"

#include "app/CurWorkSet.h"
#include "records/CGetRoomTypes.h"
#include "records/CPrRoom.h"
#include "records/CPrRoomType.h"
#include "records/CWorkSetRoomTypes.h"
#include "records/TrimString.h"
#include "settings/CCurEnvSetting.h"
#include "settings/TWorkSet.h"

#include "cad/AcDbDatabase.h"
#include "cad/AcDbEntity.h"
#include "cad/AcDbObject.h"
#include "cad/AcutResbuf.h"
#include "cad/EdCommandLine.h"
#include "cad/EdPrompts.h"
#include "cad/EdSelection.h"
#include "draftkernel/CMarkup.h"
#include "draftkernel/CRegProperty.h"
#include "draftkernel/PickSet.h"
#include "draftkernel/RBList.h"
#include "draftkernel/TDbSpace.h"
#include "draftkernel/XStringList.h"
#include "ui/CAcModuleResourceOverride.h"
#include "ui/CFileDialog.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"
#include "ui/HostFrame.h"
#include "ui/MessageBoxService.h"

#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <filesystem>

namespace {

constexpr const char* kFileFilter = "房间类型表(*.sp.xml)|*.sp.xml||";
constexpr COLORREF kWindowText = 0; // item data 0: the window-text colour

// A room type as the working set stores it.
std::string StoredForm(const CPrRoomType& type) {
  // The text acts as a fingerprint: OnSelChange keeps it for a fresh copy of a system type and
  // OnOK compares it with the type's text at closing, so only what SaveTo writes counts as a
  // change.
  CMarkup xml;
  type.SaveTo(xml);
  return xml.GetDoc();
}

// Registers the dialog and the drop-down menu of its apply button once. DoModal calls this before
// the base class needs the template; a dialog that is already registered means the menu is too,
// since both are registered in the same call.
void EnsureSpaceLibTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CDlgSpaceLib::IDD))
    return;
  CDialogTemplate t;
  t.id = CDlgSpaceLib::IDD;
  t.caption = "房间功能";
  t.rect = DialogUnitsRect(0, 0, 295, 312);
  t.Add("list", CDlgSpaceLib::IDC_LIST, "", DialogUnitsRect(7, 7, 80, 250));
  t.Add("button", CDlgSpaceLib::IDC_ADD, "增加..", DialogUnitsRect(7, 262, 38, 14));
  t.Add("button", CDlgSpaceLib::IDC_DELETE, "删除", DialogUnitsRect(49, 262, 38, 14));
  t.Add("button", CDlgSpaceLib::IDC_RENAME, "改名..", DialogUnitsRect(7, 280, 38, 14));
  t.Add("button", CDlgSpaceLib::IDC_DEFAULT, "取默认值", DialogUnitsRect(49, 280, 38, 14));
  t.Add("static", CDlgSpaceLib::IDC_SHEET_PLACE, "", DialogUnitsRect(95, 7, 193, 270));
  // Refers to the static added just above, so nothing may be added between the two lines. The
  // control is never shown; OnInitDialog only reads its rectangle to place the sheet.
  t.controls.back().hidden = true;
  t.Add("button", CDlgSpaceLib::IDC_APPLY, "赋给房间", DialogUnitsRect(95, 291, 50, 14));
  t.Add("button", CDlgSpaceLib::IDC_EXPORT, "导出", DialogUnitsRect(150, 291, 30, 14));
  t.Add("button", CDlgSpaceLib::IDC_IMPORT, "导入", DialogUnitsRect(184, 291, 30, 14));
  t.Add("default", IDOK, "确定", DialogUnitsRect(218, 291, 34, 14));
  t.Add("button", IDCANCEL, "取消", DialogUnitsRect(255, 291, 34, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
  CMenuTemplate menu;
  menu.id = CDlgSpaceLib::IDM_APPLY;
  // The menu has one top item whose popup holds the single command. OnInitDialog hands the menu to
  // the apply button by IDM_APPLY, and the choice comes back to OnCommand as ID_APPLY_RENAME.
  CMenuItemTemplate popup;
  popup.popup.push_back({CDlgSpaceLib::ID_APPLY_RENAME, "赋给房间，并改变房间名称", {}});
  menu.items.push_back(popup);
  CUiResources::RegisterMenu(VESK_MODULE_NAME, menu);
}

// The constructor reads the last selection from this key and the destructor writes it back.
ArchReg::CRegProperty Settings() { return ArchReg::CRegProperty(DialogSettingsKey("CDlgSpaceLib")); }

// The search starts again from the beginning after each erasure, so a match formed by closing a
// gap goes too: removing "ab" from "aabb" leaves "ab", then nothing. `what` must not be empty,
// because an empty string is found at 0 every time and the loop would not end. The comparison is
// case-sensitive.
std::string RemoveAll(std::string text, const std::string& what) {
  for (size_t at; (at = text.find(what)) != std::string::npos;)
    text.erase(at, what.size());
  return text;
}

// Set by the keyword callback of the pick when the user answers "D".
bool s_filterAsked = false;

// The answer travels through s_filterAsked, which OnApplyToRooms clears before the pick and reads
// after it. The null result adds no entities to the selection.
resbuf* OnPickKeyword(const char* input) {
  if (input && EqualsNoCase(input, "D")) {
    s_filterAsked = true;
    if (CWnd* view = acedGetAcadDwgView())
      view->SetFocus();
    // Ends the selection prompt, as an Enter would.
    acedPostCommand("\n");
  }
  return nullptr;
}

// Writes with the document's update flag cleared for the time (the spaces are written directly).
template <class F> void ForEachSpace(const std::vector<AcDbObjectId>& ids, F f) {
  // An entity that does not open for writing is skipped without a message. The entity is closed
  // here after `f` returns, so `f` must neither close it nor keep the pointer.
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk || !entity)
      continue;
    // The callers select by entity type only; this narrows the result to normal spaces, so `f` can
    // run for fewer entities than were selected.
    if (CPrRoom::IsNormalSpace(entity))
      f(entity);
    entity->close();
  }
}

} // namespace

// ---- CColorListBox

int CColorListBox::AddColorString(std::string_view text, COLORREF color) {
  const int index = AddString(text);
  // A negative index means the entry was not added, so there is no item to give a colour.
  if (index >= 0)
    SetItemData(index, color);
  return index;
}

// ---- CDlgSpaceLib

COLORREF CDlgSpaceLib::EntryColor(const CPrRoomType* type) {
  if (!type)
    return kWindowText;
  // System types get the paler shades: with zone type 1 a user type is RGB(200, 0, 0) and a system
  // type RGB(200, 125, 125); with another zone type they are the window-text colour and grey.
  const bool notConditioned = type->eZoneType == 1;
  if (type->IsCustom != 0)
    return notConditioned ? RGB(200, 0, 0) : kWindowText;
  return notConditioned ? RGB(200, 125, 125) : RGB(125, 125, 125);
}

CDlgSpaceLib::CDlgSpaceLib(CRoomTypeList* list, CWnd* parent)
    : ETSLayoutDialog(IDD, parent), m_pList(list), m_backup(1) {
  const ArchReg::CRegProperty reg = Settings();
  reg.Read("m_sCurSel", m_sCurSel);
  reg.Read("m_iCurSel", m_iCurSel);
  if (TWorkSet* ws = GetCurWorkSet())
    m_iProjectType = ws->m_curEnvSetting.GetProjectType();
}

// Runs after OK and Cancel alike, so the selection is remembered even when the edits are dropped.
CDlgSpaceLib::~CDlgSpaceLib() {
  ArchReg::CRegProperty reg = Settings();
  reg.Write("m_sCurSel", m_sCurSel);
  reg.Write("m_iCurSel", m_iCurSel);
}

int CDlgSpaceLib::DoModal() {
  // A local object, so that the override lasts until the modal loop has ended and also covers the
  // template lookup in the base class.
  CAcModuleResourceOverride resources;
  EnsureSpaceLibTemplate();
  return ETSLayoutDialog::DoModal();
}

void CDlgSpaceLib::DoDataExchange(CDataExchange* pDX) {
  ETSLayoutDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LIST, m_list);
  DDX_Control(pDX, IDC_APPLY, m_apply);
}

bool CDlgSpaceLib::OnInitDialog() {
  ETSLayoutDialog::OnInitDialog();
  CRect place;
  if (CWnd* frame = GetDlgItem(IDC_SHEET_PLACE))
    frame->GetWindowRect(&place);
  m_sheet.AddTabs();
  m_sheet.Create(this);
  // The sheet keeps the width and height it has after Create; only its top left corner comes from
  // the placeholder, moved 7 dialog units to the left and up.
  const int shift = DialogUnitsToPixels(7);
  CRect rect;
  m_sheet.GetWindowRect(&rect);
  m_sheet.MoveWindow(CRect(place.left - shift, place.top - shift, place.left - shift + rect.Width(),
                           place.top - shift + rect.Height()));
  // Taken before the shared file is merged, so that Cancel also drops the types the merge
  // appended. The merge in turn comes before FillList, which looks up each entry's colour in the
  // merged list.
  if (m_pList)
    m_backup = *m_pList;
  if (g_VeskGlbSet.m_nPublicNewType != 0)
    MergeSharedFile();
  FillList();
  m_toolTip.Create(this);
  m_toolTip.Activate(true);
  m_toolTip.AddTool(&m_list, "红色字体为非空调房间");
  m_apply.SetPopMenu(IDM_APPLY);
  UpdateDefaultButton();
  return true;
}

// A public building project gets the names of kind 1 unfiltered. Any other project gets those of
// kind 0, without the names that contain the default mark.
std::vector<std::string> CDlgSpaceLib::RoomTypeNames() const {
  XStringList names;
  if (m_iProjectType == CCurEnvSetting::PT_PUBLIC) {
    g_GetRoomTypes.GetRoomTypes(names, 1);
    return std::vector<std::string>(names.begin(), names.end());
  }
  g_GetRoomTypes.GetRoomTypes(names, 0);
  std::vector<std::string> out;
  for (const std::string& n : names)
    if (n.find(CPrRoomType::kDefaultMark) == std::string::npos)
      out.push_back(n);
  return out;
}

// Rebuilds the list box from RoomTypeNames, keeping one entry per name, and then selects by
// m_sCurSel. A caller that wants a certain entry selected must set m_sCurSel first; m_iCurSel is
// worked out again by OnSelChange.
void CDlgSpaceLib::FillList() {
  m_list.ResetContent();
  for (const std::string& name : RoomTypeNames()) {
    if (m_list.FindStringExact(-1, name) >= 0)
      continue;
    m_list.AddColorString(name, EntryColor(m_pList ? m_pList->GetRoomType(name.c_str()) : nullptr));
  }
  // Without a match the last entry is selected. For an empty list that gives 0 - 1 = -1, which
  // means no selection.
  int sel = m_list.FindString(-1, m_sCurSel);
  if (sel < 0)
    sel = m_list.GetCount() - 1;
  m_list.SetCurSel(sel);
  // While this is set, OnSelChange does not store the form. The sheet may still show a type that
  // has just been deleted, renamed or replaced, and storing it would write old values over the
  // list's. OnAdd and OnRename therefore store the form themselves before they call FillList.
  m_bUpdating = true;
  OnSelChange();
  m_bUpdating = false;
  UpdateData(false);
}

// Works in two halves: it first stores the form into the type that m_sCurSel still names, then
// reads the new selection and loads it. With "A" shown and "B" clicked, the form goes into "A"
// before "B" appears. Export, OK and the apply commands call it with an unchanged selection to
// bring list and form into step.
void CDlgSpaceLib::OnSelChange() {
  if (!m_bUpdating && m_pList) {
    if (CPrRoomType* type = m_pList->GetRoomType(m_sCurSel.c_str())) {
      // A typed number refused: the selection stays on the room type, for the user to mend it.
      if (!m_sheet.StoreRoomType(type, true)) {
        m_list.SetCurSel(m_iCurSel);
        m_pCurrent = type;
        return;
      }
      m_pCurrent = type;
    }
  }
  // From here on the selection members name the new entry, so the storing above must be finished.
  m_iCurSel = m_list.GetCurSel();
  m_sCurSel = m_iCurSel >= 0 ? m_list.GetText(m_iCurSel) : std::string();
  m_pCurrent = nullptr;
  if (m_pList && !m_sCurSel.empty()) {
    // A system type is edited through a copy in the list, which leaves the built-in values intact
    // for OnTakeDefault. An existing copy is used first, then a user type, and only when both are
    // absent is a new copy made. Its form as made is recorded so that OnOK can remove it if it was
    // merely looked at.
    m_pCurrent = m_pList->GetCopyOfFixedRoomType(m_sCurSel.c_str());
    if (!m_pCurrent)
      m_pCurrent = m_pList->GetCustomRoomType(m_sCurSel.c_str());
    if (!m_pCurrent) {
      m_pCurrent = m_pList->CopyFixedRoomType(m_sCurSel.c_str());
      if (m_pCurrent)
        m_madeCopies[m_pCurrent->Name] = StoredForm(*m_pCurrent);
    }
  }
  // When no type was found, the sheet and the buttons stay as they were.
  if (m_pCurrent) {
    m_sheet.SetRoomType(m_pCurrent);
    UpdateButtons();
  }
}

void CDlgSpaceLib::UpdateButtons() {
  if (CWnd* w = GetDlgItem(IDC_APPLY)) {
    w->ShowWindow(SW_SHOW);
    // A scratch copy receives the form, so that reading it here leaves the type in the list alone.
    // The apply button is enabled only if the building type shown, public or not, agrees with the
    // project's.
    CPrRoomType shown;
    if (m_pCurrent)
      shown = *m_pCurrent;
    m_sheet.StoreRoomType(&shown, false);
    const bool fits = m_iProjectType == CCurEnvSetting::PT_PUBLIC ? shown.IsPublicBldgType() : !shown.IsPublicBldgType();
    w->EnableWindow(fits);
  }
  // Deleting and renaming are for user types; with no current type both buttons are disabled too.
  const bool user = m_pCurrent && m_pCurrent->IsCustom != 0;
  for (int id : {IDC_DELETE, IDC_RENAME})
    if (CWnd* w = GetDlgItem(id))
      w->EnableWindow(user);
}

void CDlgSpaceLib::UpdateDefaultButton() {
  CWnd* button = GetDlgItem(IDC_DEFAULT);
  if (!button || !m_pList)
    return;
  CPrRoomType* current = m_pList->GetRoomType(m_sCurSel.c_str());
  if (!current)
    return;
  // The button appears only for a system type and only while the sheet's first page is active.
  const bool show = current->IsCustom == 0 && m_sheet.GetActiveIndex() == 0;
  button->ShowWindow(show ? SW_SHOW : SW_HIDE);
  if (!show)
    return;
  if (const CPrRoomType* fixed = g_GetRoomTypes.GetFixedRoomTypeByUseName(m_sCurSel.c_str())) {
    // The form is read into a copy because this runs on idle turns, when the user may be in the
    // middle of typing. The button is enabled while the values shown differ from the built-in
    // ones.
    CPrRoomType shown = *current;
    m_sheet.StoreRoomType(&shown, true);
    button->EnableWindow(!shown.ParamerEqualTo(*fixed));
  }
}

// The tests run from narrow to wide: the entries in the list box, then all types of the room type
// list, which may hold names the box does not offer for this project, and last the start of the
// name, up to kPrefixChars (16).
std::string CDlgSpaceLib::CheckName(const std::string& name, const char* sameNameMessage) const {
  if (m_list.FindStringExact(-1, name) >= 0)
    return sameNameMessage;
  if (m_pList && m_pList->GetRoomType(name.c_str()))
    return "增加房间类型失败,不能使用系统房间类型名称：" + name;
  const std::string prefix = TrimString(name, kPrefixChars);
  if (m_pList && !prefix.empty() && m_pList->GetRTByNameLen(prefix.c_str()))
    return "名称前缀：\"" + prefix + "\",不能与已有重复";
  return {};
}

// `name` is the proposal on entry and the typed text on success; after a cancel it is unchanged.
// The text is not checked here, so callers pass it to CheckName.
bool CDlgSpaceLib::AskName(std::string& name) {
  CGetInputDlg input(this);
  input.m_sCaption = "输入房间类型名称";
  input.m_sText = name;
  if (input.DoModal() != IDOK)
    return false;
  name = input.m_sText;
  return true;
}

void CDlgSpaceLib::OnAdd() {
  if (!m_pList)
    return;
  UpdateData(true);
  std::string name = m_pList->getUniqueName();
  if (!AskName(name))
    return;
  if (const std::string refused = CheckName(name, "增加房间类型失败，不能增加同名房间类型!"); !refused.empty()) {
    AfxMessageBox(refused);
    return;
  }
  // The form is stored first, so that the new type starts from the values on the screen and not
  // from those last saved.
  if (CPrRoomType* type = m_pList->GetRoomType(m_sCurSel.c_str())) {
    m_sheet.StoreRoomType(type, true);
    m_pCurrent = type;
  }
  auto* added = new CPrRoomType;
  if (m_pCurrent)
    *added = *m_pCurrent;
  // The copied flags must be reset: a copy of a system type would otherwise count as a system
  // type, which can be neither renamed nor deleted.
  added->IsCustom = 1;
  added->IsCopyFixed = 0;
  added->eZoneType = 0;
  added->Name = name;
  // The list takes the object over only when Append succeeds; otherwise it still belongs to this
  // method.
  if (!m_pList->Append(added))
    delete added;
  m_iCurSel = m_list.GetCount() - 1;
  m_sCurSel = name;
  FillList();
}

void CDlgSpaceLib::OnRename() {
  if (!m_pList)
    return;
  UpdateData(true);
  CPrRoomType* type = m_pList->GetRoomType(m_sCurSel.c_str());
  if (!type)
    return;
  if (type->IsCustom == 0) {
    AfxMessageBox(type->GetName().empty() ? "默认房间类型，不能修改!" : "该房间是系统房间，不能修改!");
    return;
  }
  std::string name = type->GetName();
  // An unchanged name ends here quietly; CheckName would refuse it as a duplicate of itself.
  if (!AskName(name) || name == type->GetName())
    return;
  if (const std::string refused = CheckName(name, "修改房间类型名称失败，不能有同名房间类型!"); !refused.empty()) {
    AfxMessageBox(refused);
    return;
  }
  m_sheet.StoreRoomType(type, true);
  type->Name = name;
  m_pCurrent = type;
  // Must follow the type's new name, because FillList and the next OnSelChange find the type
  // through m_sCurSel.
  m_sCurSel = name;
  FillList();
}

void CDlgSpaceLib::OnDelete() {
  if (!m_pList)
    return;
  UpdateData(true);
  if (m_sCurSel.empty()) {
    AfxMessageBox("该房间类型不能删除!");
    return;
  }
  CPrRoomType* type = m_pList->GetRoomType(m_sCurSel.c_str());
  if (!type)
    return;
  if (type->IsCustom == 0) {
    AfxMessageBox("该房间系统房间，不能删除!");
    return;
  }
  // m_pCurrent must not go on pointing to a type that leaves the list. FillList then chooses
  // another entry and sets it again.
  if (m_pCurrent == type)
    m_pCurrent = nullptr;
  m_pList->DList<CPrRoomType>::Remove(type);
  FillList();
}

void CDlgSpaceLib::OnTakeDefault() {
  if (!m_pCurrent)
    return;
  // The assignment below overwrites the whole object, so the name and the copy source are kept
  // here and put back. IsCopyFixed is set again as well, so that the entry is still found as the
  // copy of a system type.
  const std::string name = m_pCurrent->Name;
  const std::string source = m_pCurrent->CopySourceName;
  m_iCurSel = m_list.GetCurSel();
  m_sCurSel = m_iCurSel >= 0 ? m_list.GetText(m_iCurSel) : std::string();
  if (const CPrRoomType* fixed = g_GetRoomTypes.GetFixedRoomTypeByUseName(m_sCurSel.c_str())) {
    *m_pCurrent = *fixed;
    m_pCurrent->Name = name;
    m_pCurrent->CopySourceName = source;
    m_pCurrent->IsCopyFixed = 1;
  }
  // Reloads the sheet, which discards whatever was typed there before the reset.
  m_sheet.SetRoomType(m_pCurrent);
  UpdateButtons();
}

void CDlgSpaceLib::OnApplyToRooms(bool rename) {
  // The form is applied only as a whole: a refused typed number applies nothing.
  if (CPrRoomType* type = m_pList ? m_pList->GetRoomType(m_sCurSel.c_str()) : nullptr)
    if (!m_sheet.StoreRoomType(type, true))
      return;
  OnSelChange();
  // The rooms receive the name without the default mark, and the type to apply is looked up again
  // under that shortened name after the pick.
  const std::string usage = RemoveAll(m_sCurSel, CPrRoomType::kDefaultMark);
  ShowWindow(SW_HIDE);
  // A modal dialog keeps the main frame disabled, so the frame is enabled for the pick and
  // disabled again before the dialog returns.
  if (CWnd* frame = acedGetAcadFrame()) {
    frame->EnableWindow(true);
    frame->SetFocus();
  }
  s_filterAsked = false;
  PickSet set;
  acedInitGet(0, "D_D");
  // The callback is global to the host, so the previous one is put back right after the pick,
  // whatever its status.
  const EdSSOtherCallback previous = acedSSSetOtherCallbackPtr(&OnPickKeyword);
  const int status = set.Get(":$", "\n 请选择房间[过滤房间(D)]<退出>:", "请移去选择的构件或[添加构件(A)]:",
                             RBList(RTDXF0, "QEL_SPACE"));
  acedSSSetOtherCallbackPtr(previous);
  bool ok = status == RTNORM;
  // The filter can show up as the callback's flag or as a keyword status. In both cases the pick's
  // own status no longer counts, only whether the filter left rooms in the set.
  if (s_filterAsked || status == RTKWORD) {
    SelectFilteredRooms(set);
    ok = set.GetCount() > 0;
  }
  s_filterAsked = false;
  if (CWnd* frame = acedGetAcadFrame())
    frame->EnableWindow(false);
  ShowWindow(SW_SHOW);
  SetFocus();
  // With nothing picked the dialog stays open; after a successful pick OnOK closes it and keeps
  // the edits.
  if (!ok)
    return;
  acutPrintf("\n选到了%d个房间", set.GetCount());
  const CPrRoomType* type = m_pList ? m_pList->GetRoomType(usage.c_str()) : nullptr;
  ForEachSpace(set.GetIds(), [&](AcDbEntity* entity) {
    // Only the menu command changes the room's own name. The usage is set in both cases, and the
    // type's data whenever a type was found.
    if (rename)
      if (TDbSpace* space = TDbSpace::cast(entity))
        space->SetName(usage);
    CPrRoom::SetUsing(entity, usage);
    if (type)
      type->SetDataTo(entity);
  });
  OnOK();
}

void CDlgSpaceLib::ApplyToAllOfType() {
  if (CPrRoomType* type = m_pList ? m_pList->GetRoomType(m_sCurSel.c_str()) : nullptr)
    if (!m_sheet.StoreRoomType(type, true))
      return;
  OnSelChange();
  // Filled from the form alone, not from the type in the list; whatever the form does not store
  // keeps the constructor's value.
  CPrRoomType fresh;
  if (!m_sheet.StoreRoomType(&fresh, true))
    return;
  PickSet all;
  // "X" searches the whole drawing without a prompt. Rooms are then matched by their usage, which
  // must equal the selected name exactly, and the dialog stays open afterwards.
  if (all.Get("X", RBList(RTDXF0, "QEL_SPACE")) != RTNORM && all.GetCount() == 0) {
    AfxMessageBox("没有任何可应用的对象！");
    return;
  }
  int count = 0;
  ForEachSpace(all.GetIds(), [&](AcDbEntity* entity) {
    if (CPrRoom::GetUsing(entity) == m_sCurSel) {
      fresh.SetDataTo(entity);
      ++count;
    }
  });
  if (count == 0)
    AfxMessageBox("没有任何可应用的对象！");
  else
    AfxMessageBox(StrFormat("已经成功应该到%d个房间对象", count));
}

std::string CDlgSpaceLib::ExportName() const {
  std::string name;
  resbuf rb{};
  if (acedGetVar("DWGNAME", &rb) == RTNORM && rb.restype == RTSTR && rb.resval.rstring) {
    name = rb.resval.rstring;
    // acedGetVar allocates the string for the caller, so it is released once copied.
    acutDelString(rb.resval.rstring);
  }
  // The suffix is added before the extension is removed: "plan.dwg" becomes "plan.dwg(居建)" and
  // then "plan(居建)". If the variable cannot be read, the suffix alone is the name.
  name += m_iProjectType == CCurEnvSetting::PT_PUBLIC ? "(公建)" : "(居建)";
  return RemoveAll(RemoveAll(name, ".dwg"), ".dwx");
}

void CDlgSpaceLib::OnExport() {
  // Stores the form first, so that the file contains the values on the screen.
  OnSelChange();
  CFileDialog dlg(false, nullptr, ExportName().c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFileFilter, this);
  if (dlg.DoModal() != IDOK || !m_pList)
    return;
  std::string path = dlg.GetPathName();
  if (path.find(".xml") == std::string::npos)
    path += ".xml";
  // Receives pointers to the types of m_pList, not copies, so this list must not delete them when
  // it goes out of scope.
  CRoomTypeList entries(0);
  for (int i = 0; i < m_list.GetCount(); ++i) {
    const std::string text = m_list.GetText(i);
    if (text.empty())
      continue;
    // Only user types are exported, and only those the list box offers for the project type.
    if (CPrRoomType* type = m_pList->GetRoomType(text.c_str()); type && type->IsCustom != 0)
      entries.DList<CPrRoomType>::Append(type);
  }
  std::string error;
  if (!WriteRoomTypeFile(path, entries, &error))
    AfxMessageBox("无法写入房间类型表：" + path);
}

void CDlgSpaceLib::ImportFiles(const std::vector<std::string>& paths) {
  if (!m_pList)
    return;
  for (const std::string& path : paths) {
    CRoomTypeList read; // owns what it read
    std::string error;
    std::vector<std::string> notes;
    if (!ReadRoomTypeFile(path, read, &error, &notes)) {
      // Nothing of a refused file is imported; the list keeps what it had.
      AfxMessageBox("无法导入房间类型表：" + error);
      continue;
    }
    if (!notes.empty())
      AfxMessageBox(Join(notes, "\n"));
    for (int i = 0; i < read.Length(); ++i) {
      // `read` deletes its types at the end of each turn, so the list needs objects of its own.
      auto* copy = new CPrRoomType(*read.At(i));
      const std::string name = copy->GetName();
      if (m_list.FindStringExact(-1, name) >= 0) {
        if (AfxMessageBox("房间类型：\"" + name + "\" 已存在，是否替换?", MB_YESNO) == IDYES) {
          // The replacement is assigned into the existing object, so pointers to it, such as
          // m_pCurrent, remain valid. It needs a user type with the same name and building type; a
          // system type of that name is left as it is, even after Yes.
          for (int j = 0; j < m_pList->Length(); ++j) {
            CPrRoomType* t = m_pList->At(j);
            if (t->IsCustom != 0 && t->GetName() == name && t->GetBldgType() == copy->GetBldgType()) {
              *t = *copy;
              break;
            }
          }
        }
        delete copy;
        continue;
      }
      if (!m_pList->Append(copy))
        delete copy;
    }
    // Done after each file, so that the next file's names are compared with those just imported.
    // The sheet is reloaded too and shows replaced values.
    FillList();
  }
}

void CDlgSpaceLib::OnImport() {
  CFileDialog dlg(true, nullptr, nullptr, OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT, kFileFilter, this);
  if (dlg.DoModal() != IDOK)
    return;
  ImportFiles(dlg.GetPathNames());
}

bool CDlgSpaceLib::MergeSharedFile() {
  if (!m_pList)
    return false;
  CRoomTypeList read; // owns what it read
  std::string error;
  // The user's own shared file; before he has one, the one the installation may ship.
  std::string shared = GetSharedRoomTypeFile();
  if (!FileExists(shared) && FileExists(GetInstalledRoomTypeFile()))
    shared = GetInstalledRoomTypeFile();
  std::vector<std::string> notes;
  if (!ReadRoomTypeFile(shared, read, &error, &notes)) {
    // No shared file is the usual case; one that is there and refused is said.
    if (FileExists(shared))
      AfxMessageBox("共享房间类型表未读入：" + error);
    return false;
  }
  if (!notes.empty())
    AfxMessageBox(Join(notes, "\n"));
  // Asks no question about existing names, unlike ImportFiles: a type that Append refuses is
  // simply dropped.
  for (int i = 0; i < read.Length(); ++i) {
    auto* type = new CPrRoomType(*read.At(i));
    if (!m_pList->Append(type))
      delete type;
  }
  return true;
}

void CDlgSpaceLib::OnOK() {
  ETSLayoutDialog::OnOK();
  OnSelChange();
  if (!m_pList)
    return;
  // A fixed type only looked at stays the fixed type: its copy goes unless the user changed it.
  for (int i = m_pList->Length() - 1; i >= 0; --i) {
    const CPrRoomType* type = m_pList->At(i);
    const auto made = m_madeCopies.find(type->Name);
    // Runs from the end so that a removal does not shift the entries still to be visited. A copy
    // goes only if it was made in this dialog and its stored form is unchanged; copies from
    // earlier sessions stay.
    if (type->IsCopyFixed != 0 && made != m_madeCopies.end() && StoredForm(*type) == made->second)
      m_pList->Remove(i);
  }
  m_madeCopies.clear();
  m_pCurrent = nullptr;
  if (CSheetRoomType::ProductCode() == CSheetRoomType::kPilkProduct)
    m_pList->ApplyToSpaceEntity();
  if (g_VeskGlbSet.m_nPublicNewType != 0) {
    const std::string path = GetSharedRoomTypeFile();
    std::error_code ec;
    // The folder may not exist before the first save. An error here is not reported by itself,
    // since the write below then fails and shows the message.
    std::filesystem::create_directories(PathFolder(path), ec);
    if (!WriteRoomTypeFile(path, *m_pList))
      AfxMessageBox("无法写入公用房间类型文件：" + path);
  }
}

void CDlgSpaceLib::OnCancel() {
  if (m_pList)
    *m_pList = m_backup;
  // The assignment replaces the list's contents, so the pointer may no longer refer to a type in
  // it.
  m_pCurrent = nullptr;
  ETSLayoutDialog::OnCancel();
}

LRESULT CDlgSpaceLib::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == CPageRoomTypePilk::WM_APPLY_TO_ROOMS) {
    ApplyToAllOfType();
    return 0;
  }
  if (message == WM_KICKIDLE) {
    UpdateDefaultButton();
    return 0;
  }
  // Messages arrive before OnInitDialog has created the tool tip, hence the test.
  if (m_toolTip.IsWindow())
    m_toolTip.RelayEvent(message);
  return ETSLayoutDialog::WindowProc(message, wParam, lParam);
}

bool CDlgSpaceLib::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  bool handled = true;
  // Must come before the test for BN_CLICKED, since a selection change has another notification
  // code. Commands left unhandled, such as IDOK and IDCANCEL, go on to the base class.
  if (id == IDC_LIST && code == LBN_SELCHANGE)
    OnSelChange();
  else if (id == static_cast<int>(ID_APPLY_RENAME))
    OnApplyToRooms(true);
  else if (code != BN_CLICKED)
    handled = false;
  else if (id == IDC_ADD)
    OnAdd();
  else if (id == IDC_DELETE)
    OnDelete();
  else if (id == IDC_RENAME)
    OnRename();
  else if (id == IDC_DEFAULT)
    OnTakeDefault();
  else if (id == IDC_APPLY)
    OnApplyToRooms(false);
  else if (id == IDC_EXPORT)
    OnExport();
  else if (id == IDC_IMPORT)
    OnImport();
  else
    handled = false;
  if (handled)
    return true;
  return ETSLayoutDialog::OnCommand(wParam, lParam);
}

void CmdSpaceLib() {
  TWorkSet* ws = GetCurWorkSet();
  if (!ws)
    return;
  // The dialog edits this list in place and does not own it. Without a working set or a list the
  // command ends silently.
  CRoomTypeList* list = CWorkSetRoomTypes::Of(ws);
  if (!list)
    return;
  CAcModuleResourceOverride resources;
  CDlgSpaceLib dlg(list, acedGetAcadFrame());
  dlg.DoModal();
}
