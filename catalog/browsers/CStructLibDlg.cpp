// CStructLibDlg.cpp - the construction library browser: set-up, toolbar commands, the library tree,
// the notice panel, the shown construction with its layers, K and D, section and picture,
// construction files, the library reload and leaving.
#include "browsers/CStructLibDlg.h"

#include "browsers/GridRecordFile.h"
#include "browsers/LibNotice.h"
#include "export/TGridToExcel.h"
#include "module/LayerCatalogModule.h"
#include "module/LibDialogs.h"
#include "module/LibFolders.h"
#include "settings/CEGlobalSetting.h"

#include "library/TMatLib.h"
#include "library/TStructLib.h"
#include "settings/TWorkSet.h"

#include "draftkernel/TDbConfig.h"

#include "cad/AcDbDatabase.h"

#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "ui/CButton.h"
#include "ui/CDataExchange.h"
#include "ui/CDialogTemplate.h"
#include "ui/CFileDialog.h"
#include "ui/CTabCtrl.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"
#include "ui/HostFrame.h"
#include "ui/MessageBoxService.h"
#include "ui/WindowPlacement.h"

#include <limits>
#include <numbers>

namespace {

// OnDestroy writes the window placement under this section and entry and OnInitDialog reads it
// back, so both have to use the same pair.
constexpr const char* kStructPlacementSection = "CStructLibDlg";
constexpr const char* kStructPlacementEntry = "WindowPlacement";
constexpr UINT kStructTimer = 1;

// The section preview and the user picture share one corner at (462, 246), because the tab shows
// one or the other. The preview is 62 high and ends at 308, which leaves room for the insert
// button at 311; the picture takes the full 78.
void EnsureStructLibDlgTemplate() {
  if (CUiResources::Find(CUiResources::CurrentModule(), CStructLibDlg::IDD))
    return;
  using D = CStructLibDlg;
  CDialogTemplate t;
  t.id = D::IDD;
  t.caption = "构造库";
  t.rect = DialogUnitsRect(0, 0, 596, 335);
  // Hides the control added last, so each call has to follow directly after the Add it is meant
  // for.
  auto hide = [&t] { t.controls.back().hidden = true; };
  t.Add("tree", D::IDC_TREE, "", DialogUnitsRect(7, 7, 140, 200));
  t.Add("web", D::IDC_BROWSER, "", DialogUnitsRect(7, 212, 140, 116));
  // Stays hidden: it gives OnInitDialog the place and the unit width of the toolbar.
  t.Add("static", D::IDC_TOOLBAR_PLACE, "", DialogUnitsRect(152, 7, 110, 14));
  hide();
  t.Add("custom", D::IDC_GRID, "", DialogUnitsRect(152, 24, 437, 160));
  t.Add("custom", D::IDC_LAYERS, "", DialogUnitsRect(152, 190, 300, 138));
  t.Add("radio", D::IDC_SINGLE, "单层", DialogUnitsRect(160, 196, 40, 12));
  hide();
  t.Add("radio", D::IDC_DOUBLE, "双层", DialogUnitsRect(205, 196, 40, 12));
  hide();
  t.Add("radio", D::IDC_TRIPLE, "三层", DialogUnitsRect(250, 196, 40, 12));
  hide();
  t.Add("static", D::IDC_CALC_LABEL, "计算值：", DialogUnitsRect(458, 190, 40, 10));
  t.Add("static", D::IDC_K_LABEL, "传热系数(W/m2.K)＝", DialogUnitsRect(458, 202, 80, 10));
  t.Add("edit", D::IDC_K, "", DialogUnitsRect(540, 200, 49, 12));
  t.Add("static", D::IDC_D_LABEL, "热惰性指标＝", DialogUnitsRect(458, 216, 80, 10));
  t.Add("edit", D::IDC_D, "", DialogUnitsRect(540, 214, 49, 12));
  t.Add("tab", D::IDC_TAB, "", DialogUnitsRect(458, 230, 131, 98));
  t.Add("static", D::IDC_PREVIEW, "", DialogUnitsRect(462, 246, 123, 62));
  t.Add("button", D::IDC_INSERT, "插入图中", DialogUnitsRect(535, 311, 50, 14));
  t.Add("static", D::IDC_PICTURE, "", DialogUnitsRect(462, 246, 123, 78));
  t.Add("button", D::IDC_UPDATE, "构造库有更新了", DialogUnitsRect(525, 6, 64, 14));
  hide();
  t.Add("edit", D::IDC_LINKEDIT, "", DialogUnitsRect(7, 212, 140, 20));
  hide();
  t.Add("html", D::IDC_HTML, "", DialogUnitsRect(7, 234, 140, 20));
  hide();
  CUiResources::Register(CUiResources::CurrentModule(), t);
}

// A construction that lies (floors, grounds, roofs, top and bottom slabs) is drawn horizontally;
// every other stands.
double RotationFor(const std::string& category) {
  // A word may stand anywhere in the category name. An empty name, as PreviewRow passes for a
  // category row, matches none and gives the standing angle of pi/2.
  for (const char* word : {"楼板", "地面", "屋顶", "顶", "底"})
    if (category.find(word) != std::string::npos)
      return 0;
  return std::numbers::pi / 2;
}

// Ids and tips belong together by position, 15 of each; a 0 between two groups has an empty tip. A
// button added to one list needs its tip at the same place in the other.
const std::vector<UINT> kStructToolbar = {33023, 33028, 0, 33026, 33024, 33027, 0, 33020, 0, 37012, 37013, 0, 37015, 0, 37016};
const std::vector<std::string> kStructTips = {"保存数据库", "恢复", "", "新建类别", "新建构造", "删除", "", "选定", "",
                                        "导入构造", "导出构造", "", "输出到EXCEL", "", "切换库显示"};

// The mode word of the working drawing's configuration record; 3 when it keeps none.
std::int16_t ReadDwgMode() {
  std::unique_ptr<TDbConfig> config = GetDwgGlobal(nullptr, 0);
  return config ? config->GetMode() : TDbConfig::kDefaultMode;
}

} // namespace

CStructLibDlg::CStructLibDlg(TWorkSet* ws, CJudgeUsedMatLibCls* judge, CWnd* parent, int chooseMode)
    : CDialog(IDD, parent), m_grid(ws), m_previewDb(std::make_unique<AcDbDatabase>(true, true)),
      m_chooseMode(chooseMode), m_layerGrid(ws, chooseMode), m_judge(judge),
      m_bLibsLoaded(IsShowAllLibs()), m_ws(ws) {
  // The base class got only the number IDD; the template behind it has to be registered before the
  // dialog is shown.
  EnsureStructLibDlgTemplate();
  m_grid.SetFindKind(2);
  if (ws)
    m_grid.ReloadFromGroup(ws->m_structLib, 0, {});
  // Filling the grid is no edit of the user; without this reset a dialog just opened could ask to
  // save.
  m_grid.SetModified(0);
  if (ws)
    m_grid.SetLibPath(ws->m_structLib.GetFilePath());
  // The old mode has to be read before mode 1 is set, since OnDestroy or the destructor gives this
  // value back to the drawing.
  m_savedDwgMode = ReadDwgMode();
  SetDwgConfigMode(1, nullptr);
  if (chooseMode)
    SetEditable(false);
}

// OnDestroy sets m_bModeRestored, so after a dialog that was shown this does nothing and a mode
// set since then is kept.
CStructLibDlg::~CStructLibDlg() {
  // A dialog that was never shown still gives the drawing its mode back.
  if (!m_bModeRestored)
    SetDwgConfigMode(m_savedDwgMode, nullptr);
}

// Switches both grids together. PreviewRow sets the layer grid's editable flag again for each row,
// using m_bEditable, so that member has to be up to date before a row is shown.
void CStructLibDlg::SetEditable(bool on) {
  m_bEditable = on;
  m_grid.SetReadOnly(!on);
  m_layerGrid.SetReadOnly(!on);
  m_layerGrid.SetEditable(on ? 1 : 0);
}

// Binds the controls, and once m_bInitialised is set also carries the shown construction: saving
// goes from the layer grid to m_shown, then to the drawing, K and D; loading goes from m_shown to
// the layer grid. Both ways end by writing the makeup text into the shown row.
void CStructLibDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TREE, m_tree);
  DDX_Control(pDX, IDC_BROWSER, m_browser);
  DDX_Control(pDX, IDC_LINKEDIT, m_linkEdit);
  DDX_Control(pDX, IDC_HTML, m_htmlStatic);
  DDX_Control(pDX, IDC_K, m_kEdit);
  DDX_Control(pDX, IDC_D, m_dEdit);
  DDX_Control(pDX, IDC_PREVIEW, m_preview);
  if (!m_bInitialised)
    return;
  // The row whose construction is shown (the current row, once the user chose it).
  CSGridRow* current = m_grid.GetRowPtr(m_shownRow);
  CSGridTreeRow* child = current ? current->AsTreeRow() : nullptr;
  if (pDX->m_bSaveAndValidate) {
    // Name and usage are taken from the grid again, because they may have been edited there since
    // the row was shown. A row without a parent has no category to take a usage from.
    if (child && child->GetParentRow()) {
      m_shown.SetUsageName(TLibGrid::TopCategoryName(*current));
      m_shown.SetName(current->GetText(TStructGrid::kName));
    }
    m_layerGrid.ReadLayers(m_shown.GetLayers());
    // The layers just read are matched with the work set's materials before the preview, K and D
    // below use them.
    if (m_ws)
      m_shown.FindMatPtrIn(m_ws->m_matLib, false);
    DrawPreview();
    m_kEdit.SetWindowText(StrFormat("%.3f", m_shown.CalcK()));
    m_dEdit.SetWindowText(StrFormat("%.3f", m_shown.GetLayers().CalInertiaIndex()));
  } else {
    m_layerGrid.FillLayers(m_shown.GetLayers());
  }
  // ForgetShownRow sets the index to -1 so that no row is found here. A category is left out too,
  // as it has no makeup of its own.
  if (CSGridRow* row = m_grid.GetRowPtr(m_shownRow); row && !TLibGrid::IsCategory(*row)) {
    row->SetText(TStructGrid::kMakeup, m_shown.GetLayers().Format());
    m_grid.Invalidate();
  }
}

bool CStructLibDlg::OnInitDialog() {
  // The base call binds the controls through DoDataExchange; m_bInitialised is still false, so no
  // construction is moved yet.
  CDialog::OnInitDialog();
  m_grid.Create(this, IDC_GRID, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
  m_layerGrid.Create(this, IDC_LAYERS, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
  SetWindowText("构造库(" + (m_ws ? m_ws->m_structLib.GetFilePath() : std::string()) + ")");
  if (CWnd* place = GetDlgItem(IDC_TOOLBAR_PLACE)) {
    CRect r;
    place->GetWindowRect(&r);
    // Three times the width of the placeholder: 110 dialog units there make a bar of about 330.
    r.right = r.left + (r.right - r.left) * 3;
    m_toolBar.Create(this, IDC_TOOLBAR, r, kStructToolbar, kStructTips);
  }
  if (auto* tab = dynamic_cast<CTabCtrl*>(GetDlgItem(IDC_TAB))) {
    tab->InsertItem(0, "系统示图");
    tab->InsertItem(1, "用户示图");
    tab->SetCurSel(0);
  }
  if (CWnd* picture = GetDlgItem(IDC_PICTURE))
    picture->ShowWindow(SW_HIDE);
  m_kEdit.SetReadOnly(true);
  m_dEdit.SetReadOnly(true);
  if (m_grid.GetColumnCount() > 0 && m_grid.GetRowCount() > 0) {
    // Passed as no data row, so the layers, K and D start out empty even if row 0 is a
    // construction.
    PreviewRow(*m_grid.GetRowPtr(0), false);
    PaintUserPicture();
  }
  GetClientRect(&m_clientRect);
  // Stays disabled until PreviewCurrentRow shows a construction.
  if (CWnd* insert = GetDlgItem(IDC_INSERT))
    insert->EnableWindow(false);
  // Comes after the grids are created: a selection change in the tree leads to OnTreeSelChanged,
  // which works on the grid.
  BuildLibraryTree();
  // The splitters: a vertical one right of the tree, a horizontal one under the construction grid
  // and one under the tree.
  CRect tree, grid, layers, browser;
  m_tree.GetWindowRect(&tree);
  m_grid.GetWindowRect(&grid);
  m_layerGrid.GetWindowRect(&layers);
  m_browser.GetWindowRect(&browser);
  // The bars are placed from the window rectangles just read, so the controls need their starting
  // places first. The vertical bar reaches from the top of the tree to the bottom of the layer
  // grid.
  m_vSplit.Create(this, IDC_VSPLIT, CRect(tree.right, tree.top, tree.right + m_splitThickness, layers.bottom), CSplitCtrl::kVertical);
  m_hSplit.Create(this, IDC_HSPLIT, CRect(grid.left, grid.bottom, grid.right, grid.bottom + m_splitThickness), CSplitCtrl::kHorizontal);
  m_treeSplit.Create(this, IDC_TREESPLIT, CRect(tree.left, tree.bottom, tree.right, tree.bottom + m_splitThickness), CSplitCtrl::kHorizontal);
  // The two horizontal bars are panes of the vertical one as well, so they follow when the columns
  // change their width.
  m_vSplit.AddPane(1, &m_tree);
  m_vSplit.AddPane(1, &m_treeSplit);
  m_vSplit.AddPane(1, &m_browser);
  m_vSplit.AddPane(2, &m_grid);
  m_vSplit.AddPane(2, &m_hSplit);
  m_vSplit.AddPane(2, &m_layerGrid);
  m_vSplit.AddPane(2, &m_toolBar);
  m_hSplit.AddPane(1, &m_grid);
  m_hSplit.AddPane(2, &m_layerGrid);
  for (int id : {IDC_PREVIEW, IDC_PICTURE})
    if (CWnd* w = GetDlgItem(id))
      m_hSplit.AddPane(2, w);
  m_treeSplit.AddPane(1, &m_tree);
  m_treeSplit.AddPane(2, &m_browser);
  // The four numbers are the percentages of the dialog's growth that go to left, top, width and
  // height. If the dialog grows by 100 by 50 pixels, the construction grid becomes 100 wider and
  // 50 higher, and the preview moves 100 right and 50 down. The notice browser is not registered
  // here; OnSize moves it.
  if (m_resize.Create(this)) {
    m_resize.SetGripEnabled(true);
    m_resize.SetMinimumTrackingSize(CSize(800, 500));
    m_resize.Add(IDC_TOOLBAR_PLACE, 0, 0, 100, 0);
    m_resize.Add(IDC_GRID, 0, 0, 100, 100);
    m_resize.Add(IDC_HSPLIT, 0, 100, 100, 0);
    m_resize.Add(IDC_TREESPLIT, 0, 100, 0, 0);
    m_resize.Add(IDC_LAYERS, 0, 100, 100, 0);
    for (int id : {IDC_PREVIEW, IDC_INSERT, IDC_PICTURE, IDC_K_LABEL, IDC_K, IDC_D_LABEL, IDC_D, IDC_TAB})
      m_resize.Add(id, 100, 100, 0, 0);
    m_resize.Add(IDC_CALC_LABEL, 0, 100, 0, 0);
    for (int id : {IDC_SINGLE, IDC_DOUBLE, IDC_TRIPLE})
      m_resize.Add(id, 0, 100, 100, 0);
    m_resize.Add(IDC_TREE, 0, 0, 0, 100);
    m_resize.Add(IDC_VSPLIT, 0, 0, 0, 100);
    m_resize.Add(IDC_UPDATE, 100, 0, 0, 0);
  }
  // From here on DoDataExchange moves data and OnSize lays out the controls; both need the grids,
  // the splitters and m_resize to be ready.
  m_bInitialised = true;
  // Every two seconds OnTimer looks at the result of the background update check, which starts
  // only if m_bCheckUpdates is set.
  SetTimer(kStructTimer, 2000);
  if (m_bCheckUpdates)
    m_updateCheck.Start(MakeStructLibUpdateEnv(), veskSet.GetUpdateMethod());
  std::string bytes;
  WINDOWPLACEMENT placement;
  // Restored after m_bInitialised is set, so that a change of size it brings goes through the
  // layout in OnSize. Without a stored or readable placement the template size stays.
  if (GetProfileBinary(kStructPlacementSection, kStructPlacementEntry, bytes) && PlacementFromBytes(bytes, placement))
    SetWindowPlacement(*this, placement);
  UpdateToolBar();
  return true;
}

// ---- the toolbar

bool CStructLibDlg::IsCommandEnabled(UINT id) const {
  const int selected = m_grid.GetSelCount();
  // Asked for the look of the buttons and again by OnCommand before a command runs, so a rule
  // changed here holds for both.
  switch (id) {
  case ID_SAVE:
  case ID_RESTORE:
    return m_grid.IsModified();
  case ID_NEWCAT:
  case ID_NEWSTRUCT:
  case ID_IMPORT:
    return m_bEditable;
  case ID_DELETE:
    return m_bEditable && selected > 0;
  // Needs choose mode and a single selected row that is a construction; a category cannot be
  // chosen.
  case ID_SELECT: {
    const CSGridRow* row = TLibGrid::GetSingleSelectedRow(m_grid);
    return m_chooseMode && row && !TLibGrid::IsCategory(*row);
  }
  case ID_EXPORT:
    return selected > 0;
  case ID_EXCEL:
    return m_grid.GetRowCount() > 0;
  // Commands not listed, such as switching the display or selecting all, are possible at any time.
  default:
    return true;
  }
}

void CStructLibDlg::UpdateToolBar() {
  if (m_toolBar.IsWindow())
    m_toolBar.UpdateButtons([this](UINT id) { return IsCommandEnabled(id); });
}

bool CStructLibDlg::ApplyAction(const CUiAction& action, std::string& error) {
  UpdateToolBar(); // before each message, as the toolbar's update handlers run
  const bool done = CDialog::ApplyAction(action, error);
  // The action may have closed the dialog, and then there is no toolbar left to update.
  if (IsWindow())
    UpdateToolBar();
  return done;
}

// Sorts commands in a fixed order: buttons of the dialog by their control id, then the toolbar's
// ids, then Enter and Esc, then the grid's own numbers, and the rest to the base class. The order
// matters because IDOK and IDCANCEL also lie within the grid's range of 1 to 10000.
bool CStructLibDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const CWnd* from = reinterpret_cast<const CWnd*>(lParam);
  if (from) {
    switch (from->GetDlgCtrlID()) {
    case IDC_SINGLE:
      OnGlassLayers(1);
      return true;
    case IDC_DOUBLE:
      OnGlassLayers(2);
      return true;
    case IDC_TRIPLE:
      OnGlassLayers(3);
      return true;
    case IDC_INSERT:
      OnInsert();
      return true;
    case IDC_UPDATE:
      OnUpdateButton();
      return true;
    default:
      break;
    }
  }
  if ((id >= 33020 && id <= 33029) || (id >= 37012 && id <= 37016)) {
    SetFocus();
    // A disabled command counts as handled, so it reaches neither the grid nor the base class.
    if (!IsCommandEnabled(id))
      return true;
    switch (id) {
    case ID_SAVE:
      // Saving is the grid's work under its command 8. Success shows in the modified flag, which
      // AskBeforeClosing and OnDestroy test after the same call.
      m_grid.SendMessage(WM_COMMAND, 8, 0);
      break;
    case ID_RESTORE:
      m_grid.SendMessage(WM_COMMAND, 9, 0);
      // Restoring may change the rows, so the remembered index could name a different
      // construction; it is dropped and the first row shown instead.
      ForgetShownRow();
      PreviewFirstRow();
      break;
    case ID_NEWCAT:
      // The grid has separate commands for a new category with a selection (3) and without one
      // (6); for a new construction they are 1 and 5.
      m_grid.SendMessage(WM_COMMAND, m_grid.GetSelCount() ? 3 : 6, 0);
      break;
    case ID_NEWSTRUCT:
      m_grid.SendMessage(WM_COMMAND, m_grid.GetSelCount() ? 1 : 5, 0);
      break;
    case ID_DELETE:
      m_grid.SendMessage(WM_COMMAND, 4, 0);
      // After the deletion the old index may name another row, and the next data exchange would
      // write the old makeup into it.
      ForgetShownRow();
      break;
    case ID_SELECT:
      // Ends the dialog directly, because OnOK is empty here and would leave it open.
      if (m_chooseMode)
        EndDialog(IDOK);
      break;
    case ID_IMPORT:
      OnImport();
      break;
    case ID_EXPORT:
      OnExport();
      break;
    case ID_SWITCH:
      ReloadLibraries();
      break;
    case ID_NEWLIB:
      OnCreateLib();
      break;
    case ID_OPENLIB:
      OnOpenLib();
      break;
    case ID_SELECTALL:
      // Works as a switch: with 10 of 10 rows selected the selection is cleared, with 9 of 10 all
      // are selected. The second test keeps an empty grid, where 0 equals 0, out of the first
      // branch.
      if (m_grid.GetSelCount() == m_grid.GetRowCount() && m_grid.GetRowCount() > 0)
        m_grid.UnSelect();
      else
        m_grid.SelectAll();
      break;
    case ID_EXCEL:
      ExportGridToExcel(&m_grid, "构造库");
      break;
    default:
      break;
    }
    if (IsWindow())
      UpdateToolBar();
    return true;
  }
  // Enter and Esc never edit the library: Enter does nothing (OK comes only from "选定"), Esc
  // closes the dialog as its close box does.
  if (!from && (id == IDOK || id == IDCANCEL)) {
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
  return CDialog::OnCommand(wParam, lParam);
}

LRESULT CStructLibDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Goes to OnLayersChanged, which reads the layer grid back into the shown construction.
  if (message == WM_LAYERS_OF_SHOWN) {
    OnLayersChanged();
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

void CStructLibDlg::OnOK() {
  // OK comes only from "选定"; Enter does nothing (see OnCommand).
}

// ---- the library tree

void CStructLibDlg::BuildLibraryTree() {
  // The data hanging on the items has to be freed first; once the items are deleted it can no
  // longer be reached through the tree.
  m_tree.FreeItemData(TVI_ROOT);
  m_tree.DeleteAllItems();
  // ReloadLibraries builds the tree again, and the images of the first time are then still there.
  if (m_tree.GetImageList(TVSIL_NORMAL) == nullptr)
    m_tree.InitImages();
  std::string root = GetLibRoot();
  // Trailing separators go, so that the paths joined below have exactly one: "lib\" and "lib" both
  // give "lib\STRUCTURE.DBF".
  while (!root.empty() && (root.back() == '\\' || root.back() == '/'))
    root.pop_back();
  const std::string file = root + "\\STRUCTURE.DBF";
  const bool isLib = FileExists(ResolvePath(file));
  // Without a library in the root folder the top item gets a path ending in NULL. It has no .DBF
  // in it, so OnTreeSelChanged treats the item as a plain folder.
  HTREEITEM top = m_tree.InsertLibItem("构造库", isLib ? file : root + "\\NULL", isLib, TVI_ROOT);
  m_tree.FillLibTree(root + "\\*.*", top, 0, true);
  m_tree.AddPublicLibs(0);
  m_tree.Expand(top, TVE_EXPAND);
  const std::string path = m_ws ? m_ws->m_structLib.GetFilePath() : std::string();
  m_tree.SelectLib(AsciiUpper(LibFolderName(path)));
}

bool CStructLibDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr && static_cast<int>(hdr->idFrom) == IDC_TREE && hdr->code == TVN_SELCHANGED) {
    OnTreeSelChanged();
    return true;
  }
  if (hdr && static_cast<int>(hdr->idFrom) == IDC_TAB && hdr->code == TCN_SELCHANGE) {
    OnTabChanged();
    return true;
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

void CStructLibDlg::OnTreeSelChanged() {
  HTREEITEM item = m_tree.GetSelectedItem();
  if (!item)
    return;
  const std::string path = m_tree.GetItemPath(item);
  // A path with .DBF in any case of letters is a library and is opened. Anything else is a folder:
  // the grid is emptied, and the shown row, whose index now means nothing, is forgotten.
  if (AsciiUpper(path).find(".DBF") != std::string::npos) {
    OpenTreeLibrary(path);
  } else {
    m_grid.DeleteAll();
    ForgetShownRow();
  }
  ShowNotice(LibFolderOf(path));
  // Fills the layer grid from m_shown; after a folder was chosen m_shown is empty, so the old
  // layers disappear.
  UpdateData(false);
  UpdateToolBar();
}

void CStructLibDlg::OpenTreeLibrary(const std::string& path) {
  // Choose mode outweighs the rest: even with g_bEditLib on, a library opened for choosing stays
  // read-only. Otherwise a user library or g_bEditLib is enough.
  const bool editable = !m_chooseMode && (IsUserLib(LibFolderName(path)) || g_bEditLib);
  SetEditable(editable);
  // The path has to be set before command 15, which makes the grid open the library under it.
  m_grid.SetLibPath(path);
  m_grid.SendMessage(WM_COMMAND, 15, 0);
}

void CStructLibDlg::ShowNotice(const std::string& folder) {
  const LibNotice notice = BuildLibNotice(folder, "tmpAd.htm");
  m_noticeText = notice.text;
  m_noticeHtml = notice.text;
  m_linkEdit.SetMoreTarget(notice.moreTarget);
  m_htmlStatic.SetWindowText(notice.text);
  // If the notice page could not be written, the browser keeps the page it has.
  if (notice.written)
    m_browser.Navigate(notice.file);
}

// ---- the shown construction

void CStructLibDlg::ShowLayerControls(bool windowCategory, int glassLayers) {
  // The layer grid and the three glass buttons replace each other. With two glass layers the
  // button at index 1, "双层", is checked; a number outside 1 to 3 checks none.
  m_layerGrid.ShowWindow(windowCategory ? SW_HIDE : SW_SHOW);
  const int ids[3] = {IDC_SINGLE, IDC_DOUBLE, IDC_TRIPLE};
  for (int i = 0; i < 3; ++i)
    if (auto* b = dynamic_cast<CButton*>(GetDlgItem(ids[i]))) {
      b->ShowWindow(windowCategory ? SW_SHOW : SW_HIDE);
      b->SetCheck(windowCategory && glassLayers == i + 1 ? 1 : 0);
    }
}

// The index -1 keeps DoDataExchange from writing into a row and OnInsert from starting; the empty
// construction and picture path leave nothing of the old row to be shown.
void CStructLibDlg::ForgetShownRow() {
  m_shownRow = -1;
  m_shown = TMatStruct();
  m_picturePath.clear();
}

void CStructLibDlg::SetPreviewEnabled(bool on) {
  m_layerGrid.EnableWindow(on);
  if (CWnd* preview = GetDlgItem(IDC_PREVIEW))
    preview->EnableWindow(on);
}

// Builds m_shown anew from the texts of the row and brings the layer grid, the section, K, D and
// the picture in line with it. It does not set m_shownRow: the caller does that, because the index
// decides which row later edits go to.
void CStructLibDlg::PreviewRow(CSGridRow& row, bool dataRow) {
  m_layerGrid.SetEditable(dataRow && m_bEditable ? 1 : 0);
  if (m_bPreviewDrawn)
    m_preview.clearAll();
  std::string category = TLibGrid::TopCategoryName(row);
  std::string makeup = row.GetText(TStructGrid::kMakeup);
  const std::string picture = row.GetText(TStructGrid::kPicture);
  // The row holds the picture's path relative to the library folder; an empty cell must stay
  // empty, or the folder itself would be taken for a picture.
  m_picturePath = picture.empty() ? std::string() : m_grid.GetLibFolder() + picture;
  // For a category the texts are emptied, so the steps below run as usual but produce no layers
  // and no picture.
  if (!dataRow) {
    makeup.clear();
    category.clear();
    m_picturePath.clear();
    m_kEdit.SetWindowText({});
    m_dEdit.SetWindowText({});
  }
  if (m_chooseMode) {
    m_layerGrid.GetCol(TMultiMatGrid::kName)->SetComboSel(true);
    m_layerGrid.GetCol(TMultiMatGrid::kId)->SetComboSel(true);
  } else {
    m_layerGrid.GetCol(TMultiMatGrid::kName)->SetRightButton(true);
  }
  // Starts from a fresh object, so that no usage name or layer of the construction shown before
  // remains.
  m_shown = TMatStruct();
  m_shown.SetName(row.GetText(TStructGrid::kName));
  m_shown.GetLayers().Init(makeup);
  if (m_ws)
    m_shown.FindMatPtrIn(m_ws->m_matLib, false);
  m_layerGrid.FillLayers(m_shown.GetLayers());
  m_previewRotation = RotationFor(category);
  DrawPreview();
  if (dataRow) {
    CSGridTreeRow* t = row.AsTreeRow();
    // The usage is set before CalcK, as in DoDataExchange, so that showing a row and editing its
    // layers calculate K from the same state.
    if (t && t->GetParentRow())
      m_shown.SetUsageName(TLibGrid::TopCategoryName(row));
    m_kEdit.SetWindowText(StrFormat("%.3f", m_shown.CalcK()));
    m_dEdit.SetWindowText(StrFormat("%.3f", m_shown.GetLayers().CalInertiaIndex()));
  }
  PaintUserPicture();
}

// Draws m_shown into the dialog's own database, not into the user's drawing; OnInsert is the step
// that puts it there. The flag set at the end tells PreviewRow and OnDestroy that there is
// something to clear.
void CStructLibDlg::DrawPreview() {
  if (!m_preview.IsWindow())
    return;
  m_preview.Initialize(*m_previewDb);
  const std::string& name = m_shown.GetName();
  m_preview.SetMaterials(m_shown.GetLayers(), name.empty() ? nullptr : name.c_str());
  m_preview.SetRotation(m_previewRotation);
  m_preview.UpdateView();
  m_bPreviewDrawn = true;
}

void CStructLibDlg::OnInsert() {
  // Needs a construction on show, and choosing does not change the drawing.
  if (m_chooseMode || m_shownRow < 0)
    return;
  // The user places the section in the drawing: the host's window takes the input meanwhile and
  // gets back the state the modal dialog gave it.
  CWnd* frame = acedGetAcadFrame();
  const bool frameEnabled = frame && frame->IsWindowEnabled();
  if (frame) {
    frame->EnableWindow(true);
    frame->SetFocus();
  }
  // The dialog is out of the way while the user places the section and comes back with the focus
  // afterwards.
  ShowWindow(SW_HIDE);
  m_preview.InsertToCurDb();
  if (frame)
    frame->EnableWindow(frameEnabled);
  EnableWindow(true);
  ShowWindow(SW_SHOW);
  SetFocus();
}

void CStructLibDlg::PreviewCurrentRow() {
  // Switched off first, so that the early returns for a missing row or a category leave it off.
  if (CWnd* insert = GetDlgItem(IDC_INSERT))
    insert->EnableWindow(false);
  // The selection moves before the current cell does: the selected row is the one to show.
  const int index = m_grid.GetSelectedItem() >= 0 ? m_grid.GetSelectedItem() : m_grid.GetCurIndex();
  CSGridRow* row = m_grid.GetRowPtr(index);
  if (!row)
    return;
  if (TLibGrid::IsCategory(*row)) {
    // A category shows nothing: no construction of it may be written back into a row.
    ForgetShownRow();
    PreviewRow(*row, false);
    SetPreviewEnabled(false);
    return;
  }
  // From here on edits in the layer grid are written into this row.
  m_shownRow = index;
  PreviewRow(*row, true);
  SetPreviewEnabled(true);
  if (CWnd* insert = GetDlgItem(IDC_INSERT))
    insert->EnableWindow(!m_chooseMode);
}

void CStructLibDlg::PreviewFirstRow() {
  // A library opened anew: the row shown before belongs to another library.
  ForgetShownRow();
  CSGridRow* row = m_grid.GetRowPtr(0);
  if (!row)
    return;
  // m_shownRow stays -1 for a category, so nothing is written back into it.
  if (TLibGrid::IsCategory(*row)) {
    PreviewRow(*row, false);
    SetPreviewEnabled(false);
    return;
  }
  m_shownRow = 0;
  PreviewRow(*row, true);
  SetPreviewEnabled(true);
}

void CStructLibDlg::OnLayersChanged() {
  // Comes first: it reads the layers into m_shown and writes the new makeup into the row, and the
  // grid computes K after that.
  UpdateData(true);
  m_grid.UpdateComputedK(-1);
  m_grid.SetModified(1);
  UpdateToolBar();
}

void CStructLibDlg::OnGlassLayers(int layers) {
  CSGridRow* row = m_grid.GetSelectedRowPtr();
  if (!row || !m_bEditable)
    return;
  // Writes the makeup of a glass construction into the selected row; "双层" gives "2*0*1.00".
  row->SetText(TStructGrid::kMakeup, StrFormat("%d*0*1.00", layers));
  m_grid.Invalidate();
  m_grid.SetModified(1);
  UpdateToolBar();
}

void CStructLibDlg::OnTabChanged() {
  const auto* tab = dynamic_cast<const CTabCtrl*>(GetDlgItem(IDC_TAB));
  // Without a tab control the system drawing counts as chosen.
  const bool system = !tab || tab->GetCurSel() == 0;
  for (int id : {IDC_PREVIEW, IDC_INSERT})
    if (CWnd* w = GetDlgItem(id))
      w->ShowWindow(system ? SW_SHOW : SW_HIDE);
  if (CWnd* w = GetDlgItem(IDC_PICTURE))
    w->ShowWindow(system ? SW_HIDE : SW_SHOW);
  PaintUserPicture();
}

void CStructLibDlg::PaintUserPicture() {
  CWnd* picture = GetDlgItem(IDC_PICTURE);
  if (!picture) {
    // With no control to draw on, the picture held so far is dropped.
    m_userPicture.Clear();
    return;
  }
  // A missing or damaged picture draws nothing.
  m_userPicture.DrawImage(picture, m_picturePath);
}

void CStructLibDlg::OnPaint() {
  // The base class paints first; in the other order its painting could cover the picture.
  CDialog::OnPaint();
  PaintUserPicture();
}

// ---- libraries

void CStructLibDlg::OnCreateLib() {
  CCreateLibDlg dlg(0, nullptr);
  if (dlg.DoModal() != IDOK)
    return;
  const std::string file = dlg.GetCreatedFile();
  m_grid.SetLibPath(file);
  m_grid.SendMessage(WM_COMMAND, 15, 0);
  // The new library is added to the existing tree, which is not built again for it.
  m_tree.AddNewLib(LibFolderName(file), 0);
}

void CStructLibDlg::OnOpenLib() {
  CSelLibDlg dlg(0, m_ws ? m_ws->m_structLib.GetFilePath() : std::string(), nullptr);
  if (dlg.DoModal() != IDOK)
    return;
  m_grid.SetLibPath(dlg.GetSelectedFile());
  m_grid.SendMessage(WM_COMMAND, 15, 0);
}

void CStructLibDlg::ReloadLibraries() {
  SetShowAllLibs(!IsShowAllLibs());
  // The materials of the other libraries are loaded at most once in the life of the dialog. The
  // flag starts true if all libraries were already on show, and is set before the loading begins.
  if (!m_bLibsLoaded && m_ws) {
    m_bLibsLoaded = true;
    const std::string own = g_sMatLibDir + "MATERIAL.DBF";
    // The own library is opened first, for the global library and for the work set; if either
    // fails, the tree and the grids stay as they are.
    if (!g_MatLib.OpenMatLib(own) || !m_ws->m_matLib.OpenMatLib(own))
      return;
    std::vector<std::string> paths;
    CollectMatLibPaths(paths, GetLibRoot());
    // The own library is already open and is skipped whatever the case of its path; the loop ends
    // at the first library that cannot be opened.
    for (const std::string& path : paths)
      if (!EqualsNoCase(path, own) && !m_ws->m_matLib.TItemGroup::OpenMatLib(path, false, 0))
        break;
  }
  BuildLibraryTree();
  // If the new tree has no item selected, the first one is taken, so that OnTreeSelChanged has
  // something to work on.
  if (!m_tree.GetSelectedItem()) {
    HTREEITEM first = m_tree.GetRootItem();
    m_tree.SelectItem(first);
  }
  OnTreeSelChanged();
  // Comes last, because the data exchange in OnTreeSelChanged fills the layer grid.
  m_layerGrid.DeleteAll();
}

// ---- construction files

void CStructLibDlg::OnExport() {
  CFileDialog dlg(false, nullptr, "", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "构造文件(*.stf)|*.stf||", this);
  dlg.SetTitle("导出构造");
  if (dlg.DoModal() != IDOK)
    return;
  ExportTo(dlg.GetPathName());
}

bool CStructLibDlg::ExportTo(std::string path) {
  // A name typed without the extension gets it: "wall" becomes "wall.stf", while "wall.stf" stays.
  if (path.find(".stf") == std::string::npos)
    path += ".stf";
  std::vector<CSGridRow*> rows;
  m_grid.GetSelectedRows(rows);
  std::string error;
  if (!WriteGridRecordFile(rows, path, error)) {
    AfxMessageBox("不能写构造文件:" + error);
    return false;
  }
  return true;
}

void CStructLibDlg::OnImport() {
  CFileDialog dlg(true, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "构造文件(*.stf)|*.stf||", this);
  dlg.SetTitle("导入构造");
  if (dlg.DoModal() != IDOK)
    return;
  ImportFrom(dlg.GetPathName());
}

// Fails at two levels: a file that cannot be read imports nothing and returns false, while single
// refused constructions are listed in a message, the others are imported and the result is true.
bool CStructLibDlg::ImportFrom(const std::string& path) {
  // The figures of a construction read back; the computed K (column 3) is shown, never read.
  constexpr double kAny = std::numeric_limits<double>::max();
  static const std::vector<GridFigureRule> rules = {
      {TStructGrid::kK, "传热系数", 0, false, kAny, false, false},
      {TStructGrid::kD, "热惰性指标", 0, false, kAny, false, false},
      {TStructGrid::kSC, "遮阳系数", 0, false, kAny, false, false},
  };
  std::vector<GridRecord> records;
  std::vector<std::string> refused;
  std::string error;
  int held = 0;
  if (!ReadGridRecordFile(path, m_grid.GetColumnCount(), rules, records, refused, error, held)) {
    AfxMessageBox(StrFormat("构造文件已损坏，未导入任何构造（文件中记有 %d 个构造）:%s", held, error));
    return false;
  }
  if (!refused.empty())
    AfxMessageBox(StrFormat("构造文件中有 %d 个构造未导入:\n%s", static_cast<int>(refused.size()), Join(refused, "\n")));
  ImportGridRecords(m_grid, records);
  // New rows may move the old ones, so the remembered index can no longer be relied on.
  ForgetShownRow();
  m_grid.SetModified(1);
  return true;
}

// ---- the update button and leaving

void CStructLibDlg::OnTimer(UINT id) {
  // Timers of other ids belong to the base class.
  if (id != kStructTimer)
    return CDialog::OnTimer(id);
  // Shown once the background check found an update; a line it could not show is shown here.
  if (CWnd* b = GetDlgItem(IDC_UPDATE))
    b->ShowWindow(CLibUpdateCheck::HasUpdate() ? SW_SHOW : SW_HIDE);
  if (const std::string error = m_updateCheck.TakeError(); !error.empty())
    MessageBox(error);
}

bool CStructLibDlg::AskSave() {
  // Messages still arrive while the question is open; with the flag set, OnCommand holds back Esc
  // and the grid's commands until it is answered.
  m_bAsking = true;
  const bool yes = m_grid.AskSave();
  m_bAsking = false;
  return yes;
}

// True means the dialog may close: nothing was changed, the user declined to save, or the save
// succeeded.
bool CStructLibDlg::AskBeforeClosing() {
  if (!m_grid.IsModified())
    return true;
  if (!AskSave()) {
    // After a "no" the grid is still modified, and without the flag OnDestroy would ask the same
    // question again.
    m_bAskedOnClose = true;
    return true;
  }
  m_grid.SendMessage(WM_COMMAND, 8, 0);
  // A save that failed keeps the dialog and its edits; the reason was shown by the library.
  m_bSaveRefused = m_grid.IsModified();
  if (m_bSaveRefused)
    return false;
  m_bAskedOnClose = true;
  return true;
}

void CStructLibDlg::OnUpdateButton() {
  // The updater program runs beside the dialog; the update in process ends it first.
  if (veskSet.GetUpdateMethod() == 2) {
    if (CWnd* b = GetDlgItem(IDC_UPDATE))
      b->EnableWindow(false);
  } else {
    if (m_grid.IsModified() && !AskBeforeClosing())
      return;
    m_bAskedOnClose = true;
    EndDialog(IDCANCEL);
  }
  CmdUpdateStructLib();
}

void CStructLibDlg::OnClose() {
  // The title bar's close: asked here, while the dialog can still stay open.
  if (!AskBeforeClosing())
    return;
  EndDialog(IDCANCEL);
}

void CStructLibDlg::OnDestroy() {
  WINDOWPLACEMENT placement;
  if (GetWindowPlacement(*this, placement)) {
    // Only the maximised state is kept: a dialog that was minimised when it closed opens next time
    // at its normal size.
    if (placement.showCmd != SW_SHOWMAXIMIZED)
      placement.showCmd = SW_SHOWNORMAL;
    WriteProfileBinary(kStructPlacementSection, kStructPlacementEntry, PlacementToBytes(placement));
  }
  m_tree.FreeItemData(TVI_ROOT);
  // Reached with unsaved edits when the dialog ended without the question, as "选定" does through
  // EndDialog. The window can no longer stay open here, so a failed save is only noted in
  // m_bSaveRefused.
  if (!m_bAskedOnClose && m_grid.IsModified() && AskSave()) {
    m_grid.SendMessage(WM_COMMAND, 8, 0);
    m_bSaveRefused = m_grid.IsModified();
  }
  SetDwgConfigMode(m_savedDwgMode, nullptr);
  // Tells the destructor that the drawing already has its mode back.
  m_bModeRestored = true;
  if (m_bPreviewDrawn)
    m_preview.clearAll();
  KillTimer(kStructTimer);
  CDialog::OnDestroy();
}

void CStructLibDlg::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  if (!m_bInitialised || type == SIZE_MINIMIZED)
    return;
  // A maximised window cannot be dragged larger, so it shows no grip.
  m_resize.SetGripEnabled(type != SIZE_MAXIMIZED);
  CRect browser;
  m_browser.GetWindowRect(&browser);
  // The browser keeps its size and follows the lower edge: if the client height goes from 600 to
  // 650 it moves down by 50, and a smaller height moves it up.
  const int dy = cy - m_clientRect.Height();
  m_resize.Layout(cx, cy);
  browser.top += dy;
  browser.bottom += dy;
  m_browser.MoveWindow(browser);
  // The new size is the base from which the next call works out its difference; if it were not
  // stored, the browser would be moved by the same distance again.
  m_clientRect = CRect(0, 0, cx, cy);
}
