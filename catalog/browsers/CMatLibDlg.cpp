// CMatLibDlg.cpp - the material library browser: set-up, toolbar commands, the library tree, the
// notice panel, material files, renumbering and leaving.
#include "browsers/CMatLibDlg.h"

#include "browsers/GridRecordFile.h"

#include "browsers/LibNotice.h"
#include "export/TGridToExcel.h"
#include "module/LayerCatalogModule.h"
#include "module/LibDialogs.h"
#include "module/LibFolders.h"
#include "settings/CEGlobalSetting.h"

#include "library/TMatLib.h"
#include "settings/TWorkSet.h"

#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "ui/CDataExchange.h"
#include "ui/CDialogTemplate.h"
#include "ui/CFileDialog.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"
#include "ui/MessageBoxService.h"
#include "ui/WindowPlacement.h"

namespace {

// Runs the material library browser over the global g_MatLib. The constructor loads it into the
// grid, where edits stay until a save stores them back. Selecting a library in the tree gives the
// grid its id floor and path and then sends it command 15; selecting a folder opens the libraries
// below it together, read-only. Toolbar commands reach OnCommand, are checked by IsCommandEnabled
// and often go on to the grid as WM_COMMAND. Unsaved edits are asked about in AskBeforeClosing or,
// failing that, in OnDestroy, and m_bAskedOnClose prevents a second question.
constexpr const char* kPlacementSection = "CMatLibDlg";
constexpr const char* kPlacementEntry = "WindowPlacement";
constexpr UINT kTimer = 1;

void EnsureMatLibDlgTemplate() {
  if (CUiResources::Find(CUiResources::CurrentModule(), CMatLibDlg::IDD))
    return;
  CDialogTemplate t;
  t.id = CMatLibDlg::IDD;
  t.caption = "材料数据库";
  t.rect = DialogUnitsRect(0, 0, 571, 301);
  t.Add("tree", CMatLibDlg::IDC_TREE, "", DialogUnitsRect(7, 7, 140, 180));
  t.Add("web", CMatLibDlg::IDC_BROWSER, "", DialogUnitsRect(7, 190, 140, 104));
  t.Add("static", CMatLibDlg::IDC_TOOLBAR_PLACE, "", DialogUnitsRect(152, 7, 110, 14));
  // Never shown: OnInitDialog only reads its rectangle to place the toolbar.
  t.controls.back().hidden = true;
  t.Add("custom", CMatLibDlg::IDC_GRID, "", DialogUnitsRect(152, 24, 412, 270));
  t.Add("button", CMatLibDlg::IDC_RENUMBER, "重排编号", DialogUnitsRect(440, 6, 55, 14));
  t.controls.back().hidden = true;
  t.Add("button", CMatLibDlg::IDC_UPDATE, "构造库有更新了", DialogUnitsRect(500, 6, 64, 14));
  t.controls.back().hidden = true;
  t.Add("edit", CMatLibDlg::IDC_LINKEDIT, "", DialogUnitsRect(7, 190, 140, 20));
  t.controls.back().hidden = true;
  t.Add("html", CMatLibDlg::IDC_HTML, "", DialogUnitsRect(7, 212, 140, 20));
  t.controls.back().hidden = true;
  CUiResources::Register(CUiResources::CurrentModule(), t);
}

// A 0 is a separator. kTips runs parallel to this list, with an empty text at each separator, so
// the two must change together. The ids have to stay within 37000 to 37016, the range OnCommand
// treats as toolbar commands.
const std::vector<UINT> kToolbar = {37003, 37008, 0, 37006, 37004, 37007, 0, 37000, 0, 37010, 37011, 0, 37014, 0, 37016};
const std::vector<std::string> kTips = {"保存数据库", "恢复", "", "新建类别", "新建材料", "删除", "", "选定", "",
                                        "导入材料", "导出材料", "", "输出到EXCEL", "", "切换库显示"};

} // namespace

CMatLibDlg::CMatLibDlg(TWorkSet* ws, CWnd* parent) : CDialog(IDD, parent), m_grid(ws, true, false), m_ws(ws) {
  EnsureMatLibDlgTemplate();
  m_grid.SetFindKind(1);
  m_grid.ReloadFromGroup(g_MatLib, 0, {});
  // Loading is not an edit; with the flag left set, the save button would be enabled and closing
  // would ask a needless question.
  m_grid.SetModified(0);
}

CMatLibDlg::~CMatLibDlg() = default;

void CMatLibDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TREE, m_tree);
  DDX_Control(pDX, IDC_BROWSER, m_browser);
  DDX_Control(pDX, IDC_LINKEDIT, m_linkEdit);
  DDX_Control(pDX, IDC_HTML, m_htmlStatic);
}

// The order matters: the grid and toolbar are created before the splitters take them as panes, and
// m_bInitialised is set only when the layout is complete, because OnSize ignores size messages
// until then.
bool CMatLibDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_grid.Create(this, IDC_GRID, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
  SetWindowText("材料库(" + g_MatLib.GetFilePath() + ")");
  if (CWnd* place = GetDlgItem(IDC_TOOLBAR_PLACE)) {
    CRect r;
    place->GetWindowRect(&r);
    // Three times the placeholder's width: one from 100 to 300 becomes 100 to 700.
    r.right = r.left + (r.right - r.left) * 3;
    m_toolBar.Create(this, IDC_TOOLBAR, r, kToolbar, kTips);
  }
  // The starting size from which OnSize works out the first change in height.
  GetClientRect(&m_clientRect);
  m_grid.GetWindowRect(&m_gridRect);
  if (m_mode == kRenumber) {
    if (CWnd* b = GetDlgItem(IDC_RENUMBER))
      b->ShowWindow(SW_SHOW);
    m_grid.SetRenumberMode(true);
    // Leads to the same routine that SaveOnLeaving uses in this mode, so the id changes are
    // applied whichever way the save starts.
    m_grid.SetRenumberSave([this] { return SaveRenumbered(); });
  }
  m_grid.SetIdFloor(GetMatStartCode(LibFolderName(g_MatLib.GetFilePath())));
  BuildLibraryTree();
  // The splitters: a vertical one right of the tree, a horizontal one under it.
  CRect tree, grid;
  m_tree.GetWindowRect(&tree);
  m_grid.GetWindowRect(&grid);
  m_vSplit.Create(this, IDC_VSPLIT, CRect(tree.right, tree.top, tree.right + m_splitThickness, grid.bottom), CSplitCtrl::kVertical);
  m_vSplit.AddPane(1, &m_tree);
  m_vSplit.AddPane(1, &m_browser);
  m_vSplit.AddPane(2, &m_toolBar);
  m_vSplit.AddPane(2, &m_grid);
  m_hSplit.Create(this, IDC_HSPLIT, CRect(tree.left, tree.bottom, tree.right, tree.bottom + m_splitThickness), CSplitCtrl::kHorizontal);
  m_hSplit.AddPane(1, &m_tree);
  m_hSplit.AddPane(2, &m_browser);
  // The horizontal splitter is itself a pane on the left side of the vertical one, so it follows
  // the width of the tree and the browser.
  m_vSplit.AddPane(1, &m_hSplit);
  if (m_resize.Create(this)) {
    m_resize.SetGripEnabled(true);
    m_resize.SetMinimumTrackingSize();
    // The browser has no entry here, because OnSize moves it by hand.
    m_resize.Add(IDC_GRID, 0, 0, 100, 100);
    m_resize.Add(IDC_TREE, 0, 0, 0, 100);
    m_resize.Add(IDC_VSPLIT, 0, 0, 0, 100);
    m_resize.Add(IDC_HSPLIT, 0, 100, 0, 0);
    m_resize.Add(IDC_RENUMBER, 100, 0, 0, 0);
    m_resize.Add(IDC_UPDATE, 100, 0, 0, 0);
  }
  m_bInitialised = true;
  // Every two seconds OnTimer looks whether the update check has found something or has an error
  // to show.
  SetTimer(kTimer, 2000);
  if (m_bCheckUpdates)
    m_updateCheck.Start(MakeStructLibUpdateEnv(), veskSet.GetUpdateMethod());
  std::string bytes;
  WINDOWPLACEMENT placement;
  // Comes after m_bInitialised is set, so that the size message it causes lays out the controls.
  // Without a stored placement the template's size stays.
  if (GetProfileBinary(kPlacementSection, kPlacementEntry, bytes) && PlacementFromBytes(bytes, placement))
    SetWindowPlacement(*this, placement);
  UpdateToolBar();
  return true;
}

// ---- the toolbar

bool CMatLibDlg::IsCommandEnabled(UINT id) const {
  const int selected = m_grid.GetSelCount();
  switch (id) {
  case ID_SAVE:
  case ID_RESTORE:
    return m_grid.IsModified();
  case ID_NEWCAT:
  case ID_NEWMAT:
  case ID_IMPORT:
    return m_bEditable;
  case ID_DELETE:
    return m_bEditable && selected > 0;
  case ID_SELECT: {
    const CSGridRow* row = TLibGrid::GetSingleSelectedRow(m_grid);
    const CSGridTreeRow* t = row ? const_cast<CSGridRow*>(row)->AsTreeRow() : nullptr;
    // Only a single selected material can be chosen; a category row is refused. AsTreeRow is not
    // const, hence the cast, but the row is only read.
    return m_bOkAllowed && row && !(t && t->IsParentRow());
  }
  case ID_EXPORT:
    return selected > 0;
  case ID_EXCEL:
    return m_grid.GetRowCount() > 0;
  default:
    // Commands without a rule above, such as ID_SWITCH or ID_OPENLIB, are available at any time.
    return true;
  }
}

void CMatLibDlg::UpdateToolBar() {
  if (m_toolBar.IsWindow())
    m_toolBar.UpdateButtons([this](UINT id) { return IsCommandEnabled(id); });
}

bool CMatLibDlg::ApplyAction(const CUiAction& action, std::string& error) {
  UpdateToolBar(); // before each message, as the toolbar's update handlers run
  const bool done = CDialog::ApplyAction(action, error);
  // Once more, as the action may have changed the selection or the modified state.
  UpdateToolBar();
  return done;
}

bool CMatLibDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const CWnd* from = reinterpret_cast<const CWnd*>(lParam);
  // These two buttons are recognised by their sender ahead of the id ranges, so neither range can
  // take them for a toolbar or grid command.
  if (from && from->GetDlgCtrlID() == IDC_RENUMBER) {
    OnRenumberButton();
    return true;
  }
  if (from && from->GetDlgCtrlID() == IDC_UPDATE) {
    OnUpdateButton();
    return true;
  }
  if (id >= 37000 && id <= 37016) {
    SetFocus();
    // Checked again here, since the message can come without a click on an enabled button; a
    // disabled command still counts as handled.
    if (!IsCommandEnabled(id))
      return true;
    switch (id) {
    case ID_SAVE:
      m_grid.SendMessage(WM_COMMAND, 8, 0);
      break;
    case ID_RESTORE:
      m_grid.SendMessage(WM_COMMAND, 9, 0);
      break;
    case ID_NEWCAT:
      // The grid has separate commands for working with and without selected rows: 3 or 6 for a
      // new category, 1 or 5 for a new material.
      m_grid.SendMessage(WM_COMMAND, m_grid.GetSelCount() ? 3 : 6, 0);
      break;
    case ID_NEWMAT:
      m_grid.SendMessage(WM_COMMAND, m_grid.GetSelCount() ? 1 : 5, 0);
      break;
    case ID_DELETE:
      m_grid.SendMessage(WM_COMMAND, 4, 0);
      break;
    case ID_SELECT:
      EndDialog(IDOK);
      break;
    case ID_IMPORT:
      OnImport();
      break;
    case ID_EXPORT:
      OnExport();
      break;
    case ID_SWITCH:
      OnSwitchDisplay();
      break;
    case ID_NEWLIB:
      OnCreateLib();
      break;
    case ID_OPENLIB:
      OnOpenLib();
      break;
    case ID_SELECTALL:
      // Works as a toggle: when every row is already selected, the command clears the selection.
      if (m_grid.GetSelCount() == m_grid.GetRowCount() && m_grid.GetRowCount() > 0)
        m_grid.UnSelect();
      else
        m_grid.SelectAll();
      break;
    case ID_EXCEL:
      ExportGridToExcel(&m_grid, "材料库");
      break;
    default:
      break;
    }
    UpdateToolBar();
    return true;
  }
  // Enter and Esc never edit the library: Enter does nothing (OK comes only from "选定"), Esc
  // closes the dialog as its close box does.
  if (!from && (id == IDOK || id == IDCANCEL)) {
    // While a save question is open Esc is swallowed, so the dialog cannot close underneath it.
    if (id == IDCANCEL && !m_bAsking)
      OnCancel();
    return true;
  }
  // Everything else of 1 to 10000 is the grid's, unless a question is open.
  if (id >= 1 && id <= 10000 && !from) {
    if (!m_bAsking)
      m_grid.SendMessage(WM_COMMAND, id, 0);
    UpdateToolBar();
    return true;
  }
  // Other control notifications carry a sender and so arrive here even when their id lies in the
  // grid's range.
  return CDialog::OnCommand(wParam, lParam);
}

void CMatLibDlg::OnOK() {
  // OK comes only from "选定"; Enter does nothing (see OnCommand).
}

// ---- the library tree

void CMatLibDlg::BuildLibraryTree() {
  // Must come before DeleteAllItems, which removes the items that hold the data.
  m_tree.FreeItemData(TVI_ROOT);
  m_tree.DeleteAllItems();
  if (m_tree.GetImageList(TVSIL_NORMAL) == nullptr)
    m_tree.InitImages();
  std::string root = GetLibRoot();
  // Trailing separators are cut so that joining adds exactly one: "D:\Lib\" becomes "D:\Lib" and
  // then "D:\Lib\MATERIAL.DBF".
  while (!root.empty() && (root.back() == '\\' || root.back() == '/'))
    root.pop_back();
  const std::string file = root + "\\MATERIAL.DBF";
  const bool isLib = FileExists(ResolvePath(file));
  // When the root holds no material file, the top item gets a path ending in "\NULL" in place of a
  // .DBF name, so that OnTreeSelChanged can treat it as a folder.
  HTREEITEM top = m_tree.InsertLibItem("材料库", isLib ? file : root + "\\NULL", isLib, TVI_ROOT);
  m_tree.FillLibTree(root + "\\*.*", top, 1, true);
  m_tree.AddPublicLibs(1);
  m_tree.Expand(top, TVE_EXPAND);
  std::string name = AsciiUpper(LibFolderName(g_MatLib.GetFilePath()));
  m_tree.SelectLib(name);
}

bool CMatLibDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr && static_cast<int>(hdr->idFrom) == IDC_TREE && hdr->code == TVN_SELCHANGED) {
    OnTreeSelChanged();
    return true;
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

std::string CMatLibDlg::LibNameOf(const std::string& path) const { return LibFolderName(path); }

void CMatLibDlg::OnTreeSelChanged() {
  HTREEITEM item = m_tree.GetSelectedItem();
  if (!item)
    return;
  const std::string path = m_tree.GetItemPath(item);
  // The test ignores case, and it alone decides between opening one library and opening a folder.
  if (AsciiUpper(path).find(".DBF") != std::string::npos)
    OpenTreeLibrary(path);
  else
    OpenFolderLibraries(item);
  ShowNotice(LibFolderOf(path));
  UpdateToolBar();
}

void CMatLibDlg::OpenTreeLibrary(const std::string& path) {
  const std::string name = LibNameOf(path);
  // In pick mode the editing state set earlier stays. Otherwise a user library can be edited, and
  // any other only when g_bEditLib is set.
  if (m_mode != kPick) {
    m_bEditable = IsUserLib(name) || g_bEditLib;
    m_grid.SetReadOnly(!m_bEditable);
  }
  m_grid.SetIdFloor(GetMatStartCode(name));
  m_grid.SetLibPath(path);
  // Sent last, so that the grid handles it with the new library's floor and path.
  m_grid.SendMessage(WM_COMMAND, 15, 0);
}

void CMatLibDlg::OpenFolderLibraries(HTREEITEM item) {
  const std::string folderPath = m_tree.GetItemPath(item);
  const std::string label = LibFolderOf(folderPath) + "...";
  std::vector<std::string> paths;
  // Only direct children count; libraries deeper in the tree are not gathered.
  for (HTREEITEM c = m_tree.GetChildItem(item); c; c = m_tree.GetNextSiblingItem(c)) {
    const std::string p = m_tree.GetItemPath(c);
    if (AsciiUpper(p).find(".DBF") != std::string::npos)
      paths.push_back(LibFolderOf(p) + "MATERIAL.DBF");
  }
  if (!paths.empty())
    m_grid.SetLibPath(paths.front());
  m_bEditable = false;
  // The rows come from several files at once, so this view is read-only even when a single user
  // library lies in the folder.
  m_grid.SetReadOnly(true);
  m_grid.OpenLibs(paths, label);
}

void CMatLibDlg::ShowNotice(const std::string& folder) {
  const LibNotice notice = BuildLibNotice(folder, "tmpAd2.htm");
  m_noticeText = notice.text;
  m_noticeHtml = notice.text;
  m_linkEdit.SetMoreTarget(notice.moreTarget);
  m_htmlStatic.SetWindowText(notice.text);
  // If the page could not be written, the browser keeps its previous one, although the text
  // members already hold the new notice.
  if (notice.written)
    m_browser.Navigate(notice.file);
}

// ---- libraries

void CMatLibDlg::OnCreateLib() {
  CCreateLibDlg dlg(1, nullptr);
  if (dlg.DoModal() != IDOK)
    return;
  const std::string file = dlg.GetCreatedFile();
  const std::string name = LibNameOf(file);
  m_bEditable = IsUserLib(name) || g_bEditLib;
  m_grid.SetReadOnly(!m_bEditable);
  m_grid.SetIdFloor(GetMatStartCode(name));
  m_grid.SetLibPath(file);
  m_grid.SendMessage(WM_COMMAND, 15, 0);
}

void CMatLibDlg::OnOpenLib() {
  CSelLibDlg dlg(1, g_MatLib.GetFilePath(), nullptr);
  if (dlg.DoModal() != IDOK)
    return;
  const std::string file = dlg.GetSelectedFile();
  const std::string name = LibNameOf(file);
  m_bEditable = IsUserLib(name) || g_bEditLib;
  m_grid.SetReadOnly(!m_bEditable);
  m_grid.SetIdFloor(GetMatStartCode(name));
  m_grid.SetLibPath(file);
  m_grid.SendMessage(WM_COMMAND, 15, 0);
}

void CMatLibDlg::OnSwitchDisplay() {
  // Flipped before the rebuild, so that the tree is filled under the new setting.
  SetShowAllLibs(!IsShowAllLibs());
  BuildLibraryTree();
  // The current library may be missing from the new tree; the root is then selected instead.
  if (!m_tree.GetSelectedItem()) {
    HTREEITEM first = m_tree.GetRootItem();
    m_tree.SelectItem(first);
  }
  // Called directly, so that the grid and notice follow the tree even if the rebuild sent no
  // selection message.
  OnTreeSelChanged();
}

// ---- material and project files

void CMatLibDlg::OnExport() {
  CFileDialog dlg(false, nullptr, "", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "材料文件(*.mf)|*.mf||", this);
  dlg.SetTitle("导出材料");
  if (dlg.DoModal() != IDOK)
    return;
  ExportTo(dlg.GetPathName());
}

bool CMatLibDlg::ExportTo(std::string path) {
  // A bare name gets the extension: "steel" becomes "steel.mf".
  if (path.find(".mf") == std::string::npos)
    path += ".mf";
  std::vector<CSGridRow*> rows;
  m_grid.GetSelectedRows(rows);
  std::string error;
  if (!ExportMaterialFile(rows, path, error)) {
    AfxMessageBox("不能写材料文件:" + error);
    return false;
  }
  return true;
}

void CMatLibDlg::OnImport() {
  CFileDialog dlg(true, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "材料文件(*.mf;*.ws;)|*.mf;*.ws;||", this);
  dlg.SetTitle("导入材料");
  if (dlg.DoModal() != IDOK)
    return;
  ImportFrom(dlg.GetPathName());
}

void CMatLibDlg::ImportFrom(const std::string& path) {
  if (EndsWithNoCase(path, ".ws")) {
    TWorkSet opened;
    // A work set that cannot be opened or holds no materials leaves the grid as it is.
    if (!opened.OpenWsFile(path, 1) || opened.m_matLib.GetLeafNum() == 0)
      return;
    TWorkSet merged;
    // Both libraries are emptied so that the merge starts from the grid's rows alone.
    merged.m_matLib.Clear();
    merged.m_structLib.Clear();
    // The grid's rows, unsaved edits included, go in first and the opened set is merged into them.
    // g_MatLib is not written here, so the import remains an unsaved edit.
    m_grid.StoreToGroup(merged.m_matLib);
    merged.Merge(opened);
    m_grid.ReloadFromGroup(merged.m_matLib, 0, {});
    m_grid.OnDataChanged();
    return;
  }
  // Taken a record at a time: a file of a million materials holds no list of them beside the grid.
  GridRecordFileReader file;
  std::vector<std::string> refused;
  std::string error;
  int held = 0;
  // On failure the grid has not been touched; `held` is the number of materials the file records,
  // used only in the message.
  if (!OpenMaterialFile(path, file, refused, error, held)) {
    AfxMessageBox(StrFormat("材料文件已损坏，未导入任何材料（文件中记有 %d 个材料）:%s", held, error));
    return;
  }
  if (!refused.empty())
    AfxMessageBox(StrFormat("材料文件中有 %d 个材料未导入:\n%s", static_cast<int>(refused.size()), Join(refused, "\n")));
  // Refused materials are only listed above; the remaining ones are still imported.
  ImportGridRecords(m_grid, file);
}

// ---- renumbering and saving

void CMatLibDlg::Renumber(int start) {
  // The changes are kept for SaveRenumbered, which needs them to write the libraries.
  m_idChanges = RenumberMaterialRows(m_grid, start);
}

void CMatLibDlg::OnRenumberButton() {
  // The id column becomes editable and takes the name column's colour to show it. This happens
  // before the question, so it stays so after a cancel.
  if (CSGridCol* col = m_grid.GetCol(TMatGrid::kId)) {
    col->SetReadOnly(false);
    col->SetBackColor(m_grid.GetCol(TMatGrid::kName)->GetBackColor());
  }
  CChangeCodeDlg dlg(this);
  if (dlg.DoModal() != IDOK)
    return;
  Renumber(dlg.m_iStart);
  UpdateToolBar();
}

bool CMatLibDlg::SaveRenumbered() {
  std::vector<std::string> paths;
  CollectMatLibPaths(paths, GetLibRoot());
  const std::string matPath = g_MatLib.GetFilePath();
  const std::string structPath = LibFolderOf(matPath) + "STRUCTURE.DBF";
  // The construction library in the same folder goes into the same call, so both files are written
  // from one list of id changes.
  m_bSaveRefused = !SaveRenumberedPair(m_idChanges, paths, structPath, g_MatLib, matPath);
  if (m_bSaveRefused)
    return false;
  // Dropped only after a successful save; a refused one keeps the list for another try.
  m_idChanges.clear();
  return true;
}

bool CMatLibDlg::AskSave() {
  // While this is set, OnCommand ignores Esc and the commands meant for the grid.
  m_bAsking = true;
  const bool yes = m_grid.AskSave();
  m_bAsking = false;
  return yes;
}

bool CMatLibDlg::SaveOnLeaving() {
  // Comes first, because both ways of saving below write g_MatLib and not the grid.
  m_grid.StoreToGroup(g_MatLib);
  if (m_mode == kRenumber) {
    if (!SaveRenumbered())
      return false;
    m_grid.SetModified(0);
    return true;
  }
  const std::string path = g_MatLib.GetFilePath();
  // An empty library is written by the base class's Save, bypassing the one of TMatLib.
  const bool saved = g_MatLib.GetLength() == 0 ? g_MatLib.TItemGroup::Save(path, true) : g_MatLib.Save(path, true);
  m_bSaveRefused = !saved;
  if (saved)
    m_grid.SetModified(0);
  return saved;
}

bool CMatLibDlg::AskBeforeClosing() {
  if (!m_grid.IsModified())
    return true;
  // Answering no lets the dialog close without the edits; only a yes followed by a failed save
  // keeps it open.
  if (AskSave() && !SaveOnLeaving())
    return false; // the reason was shown by the library; the dialog keeps the edits
  m_bAskedOnClose = true;
  return true;
}

void CMatLibDlg::OnClose() {
  // The title bar's close: asked here, while the dialog can still stay open.
  if (AskBeforeClosing())
    EndDialog(IDCANCEL);
}

void CMatLibDlg::OnTimer(UINT id) {
  if (id != kTimer)
    return CDialog::OnTimer(id);
  // Shown once the background check found an update; a line it could not show is shown here.
  if (CWnd* b = GetDlgItem(IDC_UPDATE))
    b->ShowWindow(CLibUpdateCheck::HasUpdate() ? SW_SHOW : SW_HIDE);
  if (const std::string error = m_updateCheck.TakeError(); !error.empty())
    MessageBox(error);
}

void CMatLibDlg::OnUpdateButton() {
  // The updater program runs beside the dialog; the update in process ends it first.
  if (veskSet.GetUpdateMethod() == 2) {
    if (CWnd* b = GetDlgItem(IDC_UPDATE))
      b->EnableWindow(false);
  } else {
    if (!AskBeforeClosing())
      return;
    // AskBeforeClosing leaves this unset when nothing was modified, so it is set here for both
    // cases.
    m_bAskedOnClose = true;
    EndDialog(IDCANCEL);
  }
  CmdUpdateStructLib();
}

void CMatLibDlg::OnDestroy() {
  WINDOWPLACEMENT placement;
  if (GetWindowPlacement(*this, placement)) {
    // Any state but maximized is stored as normal, so a dialog closed while minimized does not
    // reopen as an icon.
    if (placement.showCmd != SW_SHOWMAXIMIZED)
      placement.showCmd = SW_SHOWNORMAL;
    WriteProfileBinary(kPlacementSection, kPlacementEntry, PlacementToBytes(placement));
  }
  m_tree.FreeItemData(TVI_ROOT);
  // Reached with the question unasked when the dialog ended another way, such as by "选定". The
  // window is already going, so a failed save can no longer keep it open.
  if (!m_bAskedOnClose && m_grid.IsModified() && AskSave())
    SaveOnLeaving();
  KillTimer(kTimer);
  CDialog::OnDestroy();
}

void CMatLibDlg::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  if (!m_bInitialised || type == SIZE_MINIMIZED)
    return;
  CRect browser;
  // Read before Layout, so that the shift below starts from the old position.
  m_browser.GetWindowRect(&browser);
  const int dy = cy - m_clientRect.Height();
  m_resize.Layout(cx, cy);
  // The browser moves without growing: from a client height of 600 to 650, dy is 50 and both edges
  // go down by 50.
  browser.top += dy;
  browser.bottom += dy;
  m_browser.MoveWindow(browser);
  // Becomes the base for the next change; without it each resize would add the earlier shifts
  // again.
  m_clientRect = CRect(0, 0, cx, cy);
}
