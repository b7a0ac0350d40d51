// CShadeTypeDlg.cpp - the external shading types of the project and the command "ZYLX".
#include "tools/CShadeTypeDlg.h"

#include "tools/CGetInputDlgEx.h"
#include "tools/ShadePageTemplates.h"

#include "app/CurWorkSet.h"
#include "records/CPrWindow.h"
#include "records/CWorkSetExtShades.h"
#include "settings/TWorkSet.h"

#include "cad/AcDbEntity.h"
#include "cad/AcDbObject.h"
#include "cad/AcutResbuf.h"
#include "draftkernel/CRegProperty.h"
#include "draftkernel/DocData.h"
#include "draftkernel/EntitySelection.h"
#include "draftkernel/PickSet.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CFileDialog.h"
#include "ui/CStatic.h"
#include "ui/DialogDataExchange.h"
#include "ui/MessageBoxService.h"
#include "ui/SystemMetrics.h"

#include "base/AppPaths.h"

#include <memory>

namespace {

// Edits a working list of external shading types and carries the result to the project and the
// drawing's windows. The dialog fills m_list from the current working set or, as a picker, from
// the list it was given; the list box shows the names and the sheet the fields of the selected
// record, m_pShown. Page edits reach that record when the selection changes and before adding,
// importing or closing. OnOK assigns the list back and, outside the picker, rewrites the windows
// that name a type. Windows find their type by name, and the empty name means the default type.
constexpr const char* kLibraryFile = "ShadeLib\\默认外遮阳类型库.ws";
constexpr const char* kFileFilter = "工程文件(*.ws)|*.ws||";

ArchReg::CRegProperty ShadeTypeSettings() { return ArchReg::CRegProperty(DialogSettingsKey("CShadeTypeDlg")); }

// Holds the document's automatic update of dependents off while windows are rewritten one after
// the other, and puts it back as it was.
class CAutoUpdateOff {
public:
  CAutoUpdateOff() : m_data(GetCurDocData()) {
    if (m_data) {
      m_former = m_data->m_iAutoUpdate;
      m_data->m_iAutoUpdate = 0;
    }
  }
  ~CAutoUpdateOff() {
    if (m_data)
      m_data->m_iAutoUpdate = m_former;
  }
  // Not copyable, since a copy's destructor would put the former value back a second time, perhaps
  // too early.
  CAutoUpdateOff(const CAutoUpdateOff&) = delete;
  CAutoUpdateOff& operator=(const CAutoUpdateOff&) = delete;

private:
  SDocData* m_data;
  int m_former = 0;
};

// What a window whose type is gone carries: no shading, no name, no plate or louvre lengths.
CPrExtShadeData NoShading() {
  CPrExtShadeData none;
  none.Type = SEExtShading::kNone;
  SEExtShading::ClearExtShadingData(none.Slab);
  SEExtShading::ClearExtShadingData(none.Shutter);
  return none;
}

// A window given the default type: its type's name cleared and its kind none (the devices' values
// stay as they were).
void ClearWindowShading(AcDbEntity* window) {
  CPrExtShadeData shade;
  CPrWindow::GetExtShade(window, shade);
  shade.Name.clear();
  shade.Type = SEExtShading::kNone;
  CPrWindow::SetExtShade(window, shade);
}

// Calls `f` with each window opened for writing and closes it afterwards, so `f` must not close
// it. Windows that cannot be opened are passed over, and a return inside `f` skips only that
// window.
template <class F> void ForEachWindow(const std::vector<AcDbObjectId>& ids, F f) {
  const CAutoUpdateOff quiet;
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk || !entity)
      continue;
    f(entity);
    entity->close();
  }
}

// A kind the input dialog gave, or `fallback` when none was chosen.
SEExtShading::ShadingType KindOf(int kind, int fallback) {
  // Only 0 to kUserInput are kinds; a number outside that range must not reach the cast.
  return static_cast<SEExtShading::ShadingType>(kind >= 0 && kind <= SEExtShading::kUserInput ? kind : fallback);
}

} // namespace

// The path is shared by all dialogs of the session. OnBrowse assigns through the returned
// reference, so a later import takes the file chosen last.
std::string& CShadeTypeDlg::LibraryPath() {
  static std::string path;
  if (path.empty())
    path = ResolvePath(kLibraryFile);
  return path;
}

CShadeTypeDlg::CShadeTypeDlg(CWnd* parent) : CDialog(IDD, parent) {
  const ArchReg::CRegProperty reg = ShadeTypeSettings();
  reg.Read("m_sCurSel", m_sCurSel);
  reg.Read("m_iCurSel", m_iCurSel);
}

CShadeTypeDlg::CShadeTypeDlg(CPrExtShadeDataList* outer, CWnd* parent) : CShadeTypeDlg(parent) {
  m_pOuter = outer;
  m_bPicker = true;
}

CShadeTypeDlg::~CShadeTypeDlg() {
  // The picker uses the same settings key. It goes before the dialog that opened it, so the outer
  // dialog's selection is the one that remains.
  ArchReg::CRegProperty reg = ShadeTypeSettings();
  reg.Write("m_sCurSel", m_sCurSel);
  reg.Write("m_iCurSel", m_iCurSel);
}

int CShadeTypeDlg::DoModal() {
  CAcModuleResourceOverride resources;
  // The templates must be registered before the base class creates the window from one.
  EnsureShadeTemplates();
  return CDialog::DoModal();
}

void CShadeTypeDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LIST, m_listBox);
}

bool CShadeTypeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_list.Reset();
  if (m_bPicker) {
    if (m_pOuter)
      m_list = *m_pOuter;
  } else if (const CPrExtShadeDataList* project = CWorkSetExtShades::Of(GetCurWorkSet())) {
    m_list = *project;
  }
  CRect place;
  if (CWnd* holder = GetDlgItem(IDC_SHEET_PLACE))
    holder->GetWindowRect(&place);
  // The pages are added before Create, and the tab control is asked for only after it, when it
  // exists. With the tabs hidden, the user cannot switch to a page of another kind by hand.
  m_sheet.AddPages();
  m_sheet.Create(this);
  m_sheet.MoveWindow(CRect(place.left - kSheetShift, place.top - kSheetShift, place.right - kSheetShift,
                           place.bottom - kSheetShift));
  m_sheet.GetTabControl()->ShowWindow(SW_HIDE);
  if (auto* note = dynamic_cast<CStatic*>(GetDlgItem(IDC_NOTE)))
    note->SetTextColor(kNoteColour);
  FillList();
  if (m_bPicker) {
    for (int id : {IDC_IMPORT, IDC_BROWSE, IDC_APPLY})
      if (CWnd* w = GetDlgItem(id))
        w->ShowWindow(SW_HIDE);
    SetDlgItemText(IDOK, "选择");
    PlacePicker();
  } else {
    SetDlgItemText(IDOK, "确定");
  }
  return true;
}

void CShadeTypeDlg::PlacePicker() {
  const CWnd* parent = GetParentWnd();
  if (!parent)
    return;
  CRect owner, rect;
  parent->GetWindowRect(&owner);
  GetWindowRect(&rect);
  int x = owner.left + kPickerOffset, y = owner.top + kPickerOffset;
  // Kept on the screen: a dialog beyond its right or bottom edge goes to the left or top edge.
  if (x + rect.Width() > GetSystemMetrics(SM_CXSCREEN))
    x = 0;
  if (y + rect.Height() > GetSystemMetrics(SM_CYSCREEN))
    y = 0;
  MoveWindow(CRect(x, y, x + rect.Width(), y + rect.Height()));
}

// Rebuilds the list box from m_list and selects row m_iCurSel, or the last row when that is out of
// range: index 3 with three rows left selects row 2. An empty list gives -1, no selection. Row
// numbers serve as indexes into m_list, so the box must keep the order in which names are added.
void CShadeTypeDlg::FillList() {
  m_listBox.ResetContent();
  for (int i = 0; i < m_list.Length(); ++i)
    m_listBox.AddString(m_list.At(i)->Name);
  const int count = m_listBox.GetCount();
  m_listBox.SetCurSel(m_iCurSel >= 0 && m_iCurSel < count ? m_iCurSel : count - 1);
  // SetCurSel sends no LBN_SELCHANGE, so the handler is called by hand. The flag keeps it from
  // storing the page into m_pShown, which would undo the kind that OnRename has just set.
  m_bRefilling = true;
  OnSelChange();
  m_bRefilling = false;
  UpdateData(false);
}

void CShadeTypeDlg::OnSelChange() {
  // A field that is not a number keeps the record as it was (its message was shown).
  if (!m_bRefilling && m_pShown)
    m_sheet.StoreShown(*m_pShown);
  // The selection moves on even if the store above failed.
  m_iCurSel = m_listBox.GetCurSel();
  m_sCurSel = m_iCurSel >= 0 ? m_listBox.GetText(m_iCurSel) : std::string();
  m_pShown = m_iCurSel >= 0 && m_iCurSel < m_list.Length() ? m_list.At(m_iCurSel) : nullptr;
  m_sheet.ShowRecord(m_pShown);
  UpdateButtons();
}

// The default type, whose name is empty, can be neither deleted nor renamed.
void CShadeTypeDlg::UpdateButtons() {
  const bool named = m_pShown && !m_pShown->Name.empty();
  for (int id : {IDC_DELETE, IDC_RENAME})
    if (CWnd* w = GetDlgItem(id))
      w->EnableWindow(named);
}

void CShadeTypeDlg::OnAdd() {
  // Stored first, because the new type starts as a copy of the shown record and must include the
  // edits on the page.
  if (m_pShown && !m_sheet.StoreShown(*m_pShown))
    return;
  const int proposed = m_pShown && m_pShown->Type != SEExtShading::kNone ? m_pShown->Type : SEExtShading::kSlab;
  CGetInputDlgEx input(this);
  input.m_sText = m_list.getUniqueName("");
  input.m_iKind = proposed;
  if (input.DoModal() != IDOK)
    return;
  // The default type has the empty name, so an empty name is taken too.
  if (m_list.GetExtShadeData(input.m_sText)) {
    AfxMessageBox("增加遮阳类型失败，不能增加同名遮阳类型!");
    return;
  }
  // The pointer is released only after Append has succeeded; on a refusal it still owns the record
  // and frees it.
  auto added = std::make_unique<CPrExtShadeData>(m_pShown ? *m_pShown : CPrExtShadeData());
  added->SetDefaultIfAll0();
  added->Name = input.m_sText;
  added->Type = KindOf(input.m_iKind, proposed);
  if (!m_list.Append(added.get()))
    return;
  added.release();
  m_iCurSel = m_list.Length() - 1;
  FillList();
}

void CShadeTypeDlg::OnDelete() {
  if (m_sCurSel.empty()) {
    AfxMessageBox("该遮阳类型不能删除!");
    return;
  }
  CPrExtShadeData* record = m_list.GetExtShadeData(m_sCurSel);
  if (!record)
    return;
  // The dialog and the sheet let go of the record before it is removed, so neither keeps a pointer
  // to it.
  if (record == m_pShown) {
    m_pShown = nullptr;
    m_sheet.ShowRecord(nullptr);
  }
  m_list.Remove(record);
  FillList();
}

void CShadeTypeDlg::OnRename() {
  CPrExtShadeData* record = m_list.GetExtShadeData(m_sCurSel);
  if (!record)
    return;
  if (record->Name.empty()) {
    AfxMessageBox("默认遮阳类型，不能修改!");
    return;
  }
  // The page shown is not stored first: values edited on it give way to the record's below.
  CGetInputDlgEx input(this);
  input.m_sText = record->Name;
  input.m_iKind = record->Type;
  if (input.DoModal() != IDOK)
    return;
  // Looked up only when the name changed, since the record would otherwise find itself as a
  // duplicate. A refused name does not stop the change of kind below.
  if (input.m_sText != record->Name) {
    if (m_list.GetExtShadeData(input.m_sText))
      AfxMessageBox("修改遮阳类型名称失败，不能有同名遮阳类型!");
    else
      record->Name = input.m_sText;
  }
  record->Type = KindOf(input.m_iKind, record->Type);
  FillList();
}

bool CShadeTypeDlg::ImportFrom(const std::string& path) {
  // The page shown is kept: the list is refilled below.
  if (m_pShown && !m_sheet.StoreShown(*m_pShown))
    return false;
  TWorkSet file;
  if (!file.OpenWsFile(path, 0)) {
    AfxMessageBox("不能打开该文件!");
    return false;
  }
  CPrExtShadeDataList* types = CWorkSetExtShades::Of(&file);
  if (!types || types->Length() == 0) {
    AfxMessageBox("该文件中没有外遮阳类型!");
    return false;
  }
  int chosen = -1;
  {
    // The picker works on its own list and assigns it back to `types` on OK, so its index fits
    // `types` even if entries were added or deleted in it.
    CShadeTypeDlg picker(types, this);
    if (picker.DoModal() != IDOK)
      return false;
    chosen = picker.m_iCurSel;
  }
  if (chosen < 0 || chosen >= types->Length()) {
    AfxMessageBox("没有选择外遮阳类型!");
    return false;
  }
  // `types` belongs to the local `file`, which ends with this method, so the project's list needs
  // a record of its own.
  auto copy = std::make_unique<CPrExtShadeData>(*types->At(chosen));
  if (m_list.GetExtShadeData(copy->Name))
    copy->Name = m_list.getUniqueName(copy->Name);
  if (!m_list.Append(copy.get()))
    return false;
  copy.release();
  m_iCurSel = m_list.Length() - 1;
  FillList();
  return true;
}

void CShadeTypeDlg::OnBrowse() {
  CFileDialog dlg(true, "ws", LibraryPath().c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFileFilter, this);
  if (dlg.DoModal() != IDOK)
    return;
  LibraryPath() = dlg.GetPathName();
  if (!FileExists(LibraryPath())) {
    AfxMessageBox("文件不存在!");
    return;
  }
  ImportFrom(LibraryPath());
}

void CShadeTypeDlg::OnApply() {
  // The page is read into a local record, so cancelling the selection leaves the list's record as
  // it was.
  CPrExtShadeData shown = m_pShown ? *m_pShown : CPrExtShadeData();
  if (!m_sheet.StoreShown(shown))
    return;
  shown.Name = m_sCurSel;
  // Hidden so that the user can pick in the drawing; it is shown again before the status is
  // tested, so that Esc returns to a visible dialog.
  ShowWindow(SW_HIDE);
  PickSet windows;
  resbuf* mask = CPrWindow::ExtShadingMask();
  const int status = SelectEntities("\n选择外窗:", windows, mask);
  acutRelRb(mask);
  ShowWindow(SW_SHOW);
  if (status != RTNORM)
    return; // Esc: the dialog stays
  ForEachWindow(windows.GetIds(), [&](AcDbEntity* window) {
    if (!CPrWindow::IsCanShading(window))
      return;
    // The empty name marks the default type, which clears the window's name and kind instead of
    // writing the record's values.
    if (m_sCurSel.empty())
      ClearWindowShading(window);
    else
      CPrWindow::SetExtShade(window, shown);
  });
  // Applying also closes the dialog: OnOK stores the page, writes the list to the project and
  // refreshes the other windows that name a type.
  OnOK();
}

void CShadeTypeDlg::OnOK() {
  // A field that is not a number keeps the dialog open, with nothing written.
  if (m_pShown && !m_sheet.StoreShown(*m_pShown))
    return;
  EndDialog(IDOK);
  if (m_bPicker) {
    if (m_pOuter)
      *m_pOuter = m_list;
    return;
  }
  CPrExtShadeDataList* project = CWorkSetExtShades::Of(GetCurWorkSet());
  if (!project)
    return;
  *project = m_list;
  RefreshWindows(*project);
}

// Goes through the windows of the whole drawing that match the mask and gives each the current
// values of the type it names. A window without a type name is left alone; one whose name is no
// longer in the list loses its shading.
void CShadeTypeDlg::RefreshWindows(const CPrExtShadeDataList& list) {
  PickSet all;
  resbuf* mask = CPrWindow::ExtShadingMask();
  all.Get("X", mask);
  acutRelRb(mask);
  const CPrExtShadeData none = NoShading();
  ForEachWindow(all.GetIds(), [&](AcDbEntity* window) {
    CPrExtShadeData shade;
    CPrWindow::GetExtShade(window, shade);
    if (shade.Name.empty())
      return;
    const CPrExtShadeData* type = list.GetExtShadeData(shade.Name);
    CPrWindow::SetExtShade(window, type ? *type : none);
  });
}

bool CShadeTypeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = static_cast<int>(LOWORD(wParam));
  const UINT code = HIWORD(wParam);
  // Every notification of the list box ends here; a double click counts as OK only in the picker.
  if (id == IDC_LIST) {
    if (code == LBN_SELCHANGE)
      OnSelChange();
    else if (code == LBN_DBLCLK && m_bPicker)
      OnOK();
    return true;
  }
  if (code == BN_CLICKED) {
    switch (id) {
    case IDC_ADD: OnAdd(); return true;
    case IDC_DELETE: OnDelete(); return true;
    case IDC_RENAME: OnRename(); return true;
    case IDC_IMPORT: ImportFrom(LibraryPath()); return true;
    case IDC_BROWSE: OnBrowse(); return true;
    case IDC_APPLY: OnApply(); return true;
    default: break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

// The dialog's own controls win over a field of the active page with the same id; the base class
// is asked last.
CWnd* CShadeTypeDlg::FindActionTarget(int id) {
  if (CWnd* own = GetDlgItem(id))
    return own;
  if (CPropertyPage* page = m_sheet.GetActivePage())
    if (CWnd* field = page->GetDlgItem(id))
      return field;
  return CDialog::FindActionTarget(id);
}

std::string CShadeTypeDlg::DescribeDialog() const {
  std::string s = CDialog::DescribeDialog();
  if (const CPropertyPage* page = m_sheet.GetActivePage()) {
    s += "\n  page \"" + page->GetTitle() + "\"";
    // Hidden controls are left out, so the description matches what the user sees on the page.
    for (const CWnd* c : page->GetChildren())
      if (c->IsWindowVisible())
        s += "\n    " + c->Describe();
  }
  return s;
}

void CmdShadeTypes() {
  CShadeTypeDlg dlg;
  // The result is not needed, because OnOK has already written the project and the windows.
  dlg.DoModal();
}
