// CRoomFilterDlg.cpp - the room filter window, the filtered pick and the command "XZFJ".
#include "rooms/CRoomFilterDlg.h"

#include "app/CurWorkSet.h"
#include "library/CompareFloat.h"
#include "library/RoomUsageMap.h"
#include "records/CPrRoom.h"
#include "records/CRoomTypeList.h"
#include "records/CWorkSetRoomTypes.h"
#include "settings/CCurEnvSetting.h"
#include "settings/TWorkSet.h"

#include "cad/AcDbEntity.h"
#include "cad/AcDbObject.h"
#include "cad/EdCommandLine.h"
#include "cad/EdPrompts.h"
#include "cad/EdSelection.h"
#include "draftkernel/CRegProperty.h"
#include "draftkernel/EntitySelection.h"
#include "draftkernel/PickSet.h"
#include "draftkernel/RBList.h"
#include "draftkernel/TDbSpace.h"
#include "draftkernel/XStringList.h"
#include "ui/CAcModuleResourceOverride.h"
#include "ui/CComboBox.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"
#include "ui/HostFrame.h"

#include "base/NumberText.h"
#include "base/Text.h"

namespace {

// Lets the user pick spaces in the drawing while a modeless filter window stays open, then keeps
// the picked ones that meet the window's criteria. SelectFilteredRooms drives the run: it
// registers the dialog template, creates the window, takes the selection, reads the controls a
// last time and tests each picked entity with Passes. The criteria live in the dialog's members,
// which the constructor loads from the stored settings and the destructor writes back. The
// controls must be read before the window is destroyed, because the tests use only the members.
// The command then makes the kept rooms the current pick.
constexpr const char* kPrompt = "请选择房间：";
// Square millimetres of the drawing to square metres.
constexpr double kMm2ToM2 = 0.000001;

// The dialog layout is built in code and registered under the module name. Later calls find it
// there and return at once; it has to be registered before the window is created from IDD.
void EnsureRoomFilterDlgTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CRoomFilterDlg::IDD))
    return;
  CDialogTemplate t;
  t.id = CRoomFilterDlg::IDD;
  t.caption = "房间选项";
  t.rect = DialogUnitsRect(0, 0, 150, 124);
  t.Add("static", -1, "房间功能", DialogUnitsRect(7, 9, 40, 10));
  t.Add("combo", CRoomFilterDlg::IDC_FUNC, "", DialogUnitsRect(50, 7, 93, 80));
  t.Add("static", -1, "房间名称", DialogUnitsRect(7, 27, 40, 10));
  t.Add("edit", CRoomFilterDlg::IDC_NAME, "", DialogUnitsRect(50, 25, 93, 14));
  t.Add("static", -1, "房间编号", DialogUnitsRect(7, 45, 40, 10));
  t.Add("edit", CRoomFilterDlg::IDC_CODE, "", DialogUnitsRect(50, 43, 93, 14));
  t.Add("check", CRoomFilterDlg::IDC_NOT_HEATING, "选择不采暖房间", DialogUnitsRect(7, 62, 136, 10));
  t.Add("check", CRoomFilterDlg::IDC_MAX_AREA_ON, "最大使用面积", DialogUnitsRect(7, 80, 60, 10));
  t.Add("edit", CRoomFilterDlg::IDC_MAX_AREA, "", DialogUnitsRect(70, 78, 45, 14));
  t.Add("static", -1, "平方米", DialogUnitsRect(118, 80, 28, 10));
  t.Add("check", CRoomFilterDlg::IDC_MIN_AREA_ON, "最小使用面积", DialogUnitsRect(7, 100, 60, 10));
  t.Add("edit", CRoomFilterDlg::IDC_MIN_AREA, "", DialogUnitsRect(70, 98, 45, 14));
  t.Add("static", -1, "平方米", DialogUnitsRect(118, 100, 28, 10));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

ArchReg::CRegProperty RoomFilterSettings() { return ArchReg::CRegProperty(DialogSettingsKey("CRoomFilterDlg")); }

// The usage names the project offers, after "全部".
std::vector<std::string> UsageNames() {
  std::vector<std::string> names;
  TWorkSet* ws = GetCurWorkSet();
  if (!ws)
    return names;
  // Residential projects offer the dwelling types, public ones the usable types of the work set's
  // list. Another project type, or no work set, gives an empty list, so the combo then holds only
  // "全部".
  const int project = ws->m_curEnvSetting.GetProjectType();
  if (project == CCurEnvSetting::PT_RESIDENTIAL) {
    XStringList dwelling;
    GetDwellingRoomTypes(dwelling);
    names.assign(dwelling.begin(), dwelling.end());
  } else if (project == CCurEnvSetting::PT_PUBLIC) {
    if (CRoomTypeList* list = CWorkSetRoomTypes::Of(ws)) {
      CRoomTypeList usable(0);
      list->GetUsableRoomTypes(ws, usable);
      for (int i = 0; i < usable.Length(); ++i)
        names.push_back(usable.At(i)->GetName());
    }
  }
  return names;
}

} // namespace

CRoomFilterDlg::CRoomFilterDlg(CWnd* parent) : CModelessDialog(IDD, parent) {
  const ArchReg::CRegProperty reg = RoomFilterSettings();
  reg.Read("m_iFunc", m_iFunc);
  reg.Read("m_sName", m_sName);
  reg.Read("m_bNotHeating", m_bNotHeating);
  reg.Read("m_sFunc", m_sFunc);
  reg.Read("m_bMaxArea", m_bMaxArea);
  reg.Read("m_bMinArea", m_bMinArea);
  reg.Read("m_sMaxArea", m_sMaxArea);
  reg.Read("m_sMinArea", m_sMinArea);
  // On a first run nothing is stored. Passes would treat an empty text as a usage to match, so it
  // is replaced by the entry that means no restriction.
  if (m_sFunc.empty())
    m_sFunc = kAllUsages;
}

// Saving here covers each way out of SelectFilteredRooms, including a cancelled selection or a
// refused bound.
CRoomFilterDlg::~CRoomFilterDlg() {
  ArchReg::CRegProperty reg = RoomFilterSettings();
  reg.Write("m_iFunc", m_iFunc);
  reg.Write("m_sName", m_sName);
  reg.Write("m_sCode", m_sCode);
  reg.Write("m_bNotHeating", m_bNotHeating);
  reg.Write("m_bMaxArea", m_bMaxArea);
  reg.Write("m_bMinArea", m_bMinArea);
  reg.Write("m_sMaxArea", m_sMaxArea);
  reg.Write("m_sMinArea", m_sMinArea);
  reg.Write("m_sFunc", m_sFunc);
}

void CRoomFilterDlg::DoDataExchange(CDataExchange* pDX) {
  CModelessDialog::DoDataExchange(pDX);
  DDX_CBIndex(pDX, IDC_FUNC, m_iFunc);
  DDX_Text(pDX, IDC_NAME, m_sName);
  DDX_Text(pDX, IDC_CODE, m_sCode);
  DDX_Check(pDX, IDC_NOT_HEATING, m_bNotHeating);
  DDX_Check(pDX, IDC_MAX_AREA_ON, m_bMaxArea);
  DDX_Check(pDX, IDC_MIN_AREA_ON, m_bMinArea);
  DDX_Text(pDX, IDC_MAX_AREA, m_sMaxArea);
  DDX_Text(pDX, IDC_MIN_AREA, m_sMinArea);
}

bool CRoomFilterDlg::OnInitDialog() {
  if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_FUNC))) {
    combo->ResetContent();
    combo->AddString(kAllUsages);
    for (const std::string& name : UsageNames())
      combo->AddString(name);
    // The entry that begins with the remembered usage, else "全部".
    const int found = combo->FindString(-1, m_sFunc);
    // The index is looked up again from the text because the entries depend on the project, so a
    // stored index could point to another usage. With no match, found is -1, the index becomes 0
    // and m_sFunc becomes "全部".
    m_iFunc = found >= 0 ? found : 0;
    m_sFunc = combo->GetLBText(m_iFunc);
  }
  // Called after the combo is filled, since the index can only select an entry that already
  // exists.
  CModelessDialog::OnInitDialog(); // shows the members
  UpdateAreaEdits();
  return true;
}

void CRoomFilterDlg::UpdateAreaEdits() {
  if (CWnd* w = GetDlgItem(IDC_MAX_AREA))
    w->EnableWindow(m_bMaxArea);
  if (CWnd* w = GetDlgItem(IDC_MIN_AREA))
    w->EnableWindow(m_bMinArea);
}

// Without a window the members keep their last values, so the call is harmless after the user has
// closed it.
void CRoomFilterDlg::ReadControls() {
  if (!IsWindow())
    return;
  UpdateData(true);
  if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_FUNC)); combo && m_iFunc >= 0)
    m_sFunc = combo->GetLBText(m_iFunc);
  if (m_sFunc.empty())
    m_sFunc = kAllUsages;
}

bool CRoomFilterDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED && (id == IDC_MAX_AREA_ON || id == IDC_MIN_AREA_ON)) {
    // The check box states must reach the members first, because UpdateAreaEdits enables the edits
    // from them.
    ReadControls();
    UpdateAreaEdits();
    return true;
  }
  if (HIWORD(wParam) == CBN_SELCHANGE && id == IDC_FUNC) {
    ReadControls();
    return true;
  }
  return CModelessDialog::OnCommand(wParam, lParam);
}

// All criteria must hold together; an empty text or an unchecked box does not restrict. Name and
// number match as case-sensitive substrings, so "10" finds "101" and "210".
bool CRoomFilterDlg::Passes(const SRoomFilterSpace& space, const std::string& defaultUsage) const {
  if (!space.normal)
    return false;
  if (m_bNotHeating && space.heated)
    return false;
  // A space with no usage of its own counts as having the project's default usage, so it passes
  // when that default is the one chosen.
  if (m_sFunc != kAllUsages && (space.usage.empty() ? defaultUsage : space.usage) != m_sFunc)
    return false;
  const std::string name = Trim(m_sName);
  if (!name.empty() && space.name.find(name) == std::string::npos)
    return false;
  const std::string code = Trim(m_sCode);
  if (!code.empty() && space.number.find(code) == std::string::npos)
    return false;
  // A bound that is not one number lets no room pass (SelectFilteredRooms names it).
  if (m_bMaxArea && !m_sMaxArea.empty()) {
    const std::optional<double> most = ParseFiniteDouble(m_sMaxArea);
    // The bounds are inclusive: with a maximum of 20, an area that compares equal to 20 gives 0
    // and passes.
    if (!most || CompareFloat(space.area, *most, 2) > 0)
      return false;
  }
  if (m_bMinArea && !m_sMinArea.empty()) {
    const std::optional<double> least = ParseFiniteDouble(m_sMinArea);
    if (!least || CompareFloat(space.area, *least, 2) < 0)
      return false;
  }
  return true;
}

// Checks the same bounds that Passes applies, so an unchecked or empty one is never refused. The
// maximum comes first, and only the first bad field is reported.
std::string CRoomFilterDlg::AreaRefusal() const {
  std::string refusal;
  if (m_bMaxArea && !m_sMaxArea.empty() && !ReadFieldNumber("最大使用面积", m_sMaxArea, &refusal))
    return refusal;
  if (m_bMinArea && !m_sMinArea.empty() && !ReadFieldNumber("最小使用面积", m_sMinArea, &refusal))
    return refusal;
  return {};
}

// Copies the entity's values into a plain record for the other overload. The entity must be open
// for reading; one that is not a space fails.
bool CRoomFilterDlg::Passes(const AcDbEntity* entity, const std::string& defaultUsage) const {
  const TDbSpace* space = TDbSpace::cast(entity);
  if (!space)
    return false;
  SRoomFilterSpace s;
  s.normal = CPrRoom::IsNormalSpace(entity) != 0;
  s.heated = CPrRoom::GetIsHeating(entity);
  s.usage = CPrRoom::GetUsing(entity);
  s.name = space->GetName();
  s.number = space->GetNumber();
  // A 3600 by 5000 outline has 18,000,000 square millimetres, which gives 18 square metres.
  s.area = space->GetOutline().Area() * kMm2ToM2;
  return Passes(s, defaultUsage);
}

// Adds to the caller's set without clearing it, so the result is also true when the set already
// held something.
bool SelectFilteredRooms(PickSet& set) {
  CRoomFilterDlg dlg(nullptr);
  {
    CAcModuleResourceOverride resources;
    EnsureRoomFilterDlgTemplate();
    dlg.Create(CRoomFilterDlg::IDD, acedGetAcadFrame());
  }
  // Creating the window can take the focus; the drawing needs it back for the selection prompt.
  acedGetAcadDwgView()->SetFocus();
  PickSet picked;
  const int status = SelectEntities(kPrompt, picked, RBList(RTDXF0, "QEL_SPACE"));
  // The window's last state, read before the spaces are tested and kept for the next run.
  dlg.ReadControls();
  if (dlg.IsWindow())
    dlg.DestroyWindow();
  // A cancelled selection ends without this message; a bad bound matters only once rooms were
  // picked.
  if (const std::string refusal = dlg.AreaRefusal(); status == RTNORM && !refusal.empty()) {
    acutPrintf("\n%s，未选择任何房间。", refusal.c_str());
    EdSetCommandFailed();
    return false;
  }
  if (status == RTNORM) {
    const std::string defaultUsage = GetCurWorkSet() ? GetCurWorkSet()->m_curEnvSetting.GetRoomUsing() : "";
    for (const AcDbObjectId& id : picked.GetIds()) {
      AcDbEntity* entity = nullptr;
      if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
        continue;
      const bool kept = dlg.Passes(entity, defaultUsage);
      // The entity is closed whether it was kept or not, before the next one is opened.
      entity->close();
      if (kept)
        set.Add(id);
    }
  }
  return set.GetCount() > 0;
}

void CmdRoomFilter() {
  PickSet set;
  if (!SelectFilteredRooms(set))
    return;
  // Reached only when at least one room was kept, so an empty result leaves the present pick
  // alone.
  set.SetPickFirst();
}
