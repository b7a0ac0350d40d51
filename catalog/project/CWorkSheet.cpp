// CWorkSheet.cpp - the project construction sheet: pages and buttons, the message hub, the material
// choice, loading and storing the working set, use counts and ids.
#include "project/CWorkSheet.h"

#include "project/SheetMessages.h"

#include "browsers/CDlgStructSel.h"
#include "grids/TypedCellNumber.h"
#include "cad/EdPrompts.h"
#include "base/AppPaths.h"

#include "module/LayerCatalogModule.h"
#include "settings/CEGlobalSetting.h"

#include "library/TMatLib.h"
#include "library/TMatStruct.h"
#include "settings/CDefaultEnclosureId.h"
#include "library/TStructLib.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "ui/CFileDialog.h"
#include "ui/CUiResources.h"
#include "ui/MessageBoxService.h"

#include <algorithm>
#include <optional>
#include <functional>

namespace {

constexpr UINT kTimer = 1;

// Registers both button menus in the module's resources on first use. The export menu stands for
// the pair: once it is found, the import menu is taken as registered too, so the two registrations
// must stay together. The constructor calls this before CreateButtons ties the menus to the
// buttons by id.
void EnsureMenus() {
  if (CUiResources::FindMenu(CUiResources::CurrentModule(), CWorkSheet::IDM_EXPORT))
    return;
  CMenuTemplate exportMenu;
  exportMenu.id = CWorkSheet::IDM_EXPORT;
  CMenuItemTemplate exportPopup;
  exportPopup.text = "Export";
  exportPopup.popup = {{CWorkSheet::ID_SAVE_DEFAULT, "存为默认", {}}, {CWorkSheet::ID_EXPORT_TO, "导出到...", {}}};
  exportMenu.items.push_back(exportPopup);
  CUiResources::RegisterMenu(CUiResources::CurrentModule(), exportMenu);
  CMenuTemplate importMenu;
  importMenu.id = CWorkSheet::IDM_IMPORT;
  CMenuItemTemplate importPopup;
  importPopup.text = "Import";
  importPopup.popup = {{CWorkSheet::ID_IMPORT_SELECTED, "选择性导入...", {}}, {CWorkSheet::ID_IMPORT_ALL, "导入...", {}}};
  importMenu.items.push_back(importPopup);
  CUiResources::RegisterMenu(CUiResources::CurrentModule(), importMenu);
}

// Every construction row of a grid (the children of folded groups too) and of its paste buffer.
void VisitStructRows(const CStructGridEx& grid, bool withPaste, const std::function<void(const CSGridRow&)>& f) {
  // A group row is never handed to `f` itself; it only passes the walk on to its children, at any
  // depth. A group row that is no tree row has no children to give and is skipped. The const_cast
  // serves AsTreeRow alone, the walk changes no row.
  std::function<void(const CSGridRow&)> walk = [&](const CSGridRow& row) {
    const CSGridTreeRow* t = const_cast<CSGridRow&>(row).AsTreeRow();
    if (grid.IsGroupRow(row)) {
      for (int i = 0; t && i < t->GetChildNum(); ++i)
        walk(*t->GetChildRow(i));
      return;
    }
    f(row);
  };
  for (int i = 0; i < grid.GetRootCount(); ++i)
    walk(*grid.GetRootRow(i));
  // Rows waiting to be pasted matter when ids are compared, but they use no material yet, so
  // callers choose whether they are visited.
  if (withPaste)
    for (const auto& r : grid.GetRowPaste())
      walk(*r);
}

} // namespace

// Every page is built whether or not it gets a tab. Three flags, read once here, decide the
// optional tabs, and PagesInOrder later relies on the same flags to find the pages without one, so
// they must not change afterwards.
CWorkSheet::CWorkSheet(TWorkSet* ws, const std::string& caption, CWnd* parent, const std::string& positionKey)
    : ETSLayoutPropertySheet(caption, parent), m_extPage(ws), m_balPage(ws), m_antiFirePage(ws), m_antiFireBarPage(ws),
      m_innerPage(ws), m_underGndPage(ws), m_doorPage(ws), m_winPage(ws), m_matPage(ws), m_ws(ws) {
  SetPlacementKey(positionKey);
  EnsureMenus();
  m_bShowBalcony = CVesStdSetting::g_stdSet.HasOtherFlag(2);
  m_bShowAntiFire = ws && ws->IsCalAntiFire() != 0;
  m_bShowAntiFireBar = ws && ws->IfUseAntiFireBar(1);
  AddPage(&m_extPage);
  if (m_bShowBalcony)
    AddPage(&m_balPage);
  if (m_bShowAntiFire)
    AddPage(&m_antiFirePage);
  if (m_bShowAntiFireBar)
    AddPage(&m_antiFireBarPage);
  AddPage(&m_underGndPage);
  AddPage(&m_innerPage);
  AddPage(&m_doorPage);
  AddPage(&m_winPage);
  // The materials page must be added last: PagesInOrder leaves out the last tab on that ground.
  AddPage(&m_matPage);
  // Pages without a tab need the material grid as well, because they are loaded, stored and
  // recounted with the others.
  for (CStructPage* page : StructPages())
    page->SetMatGrid(&m_matPage.Grid());
  RecountMaterialUses();
}

CWorkSheet::~CWorkSheet() = default;

std::vector<CStructPage*> CWorkSheet::StructPages() {
  return {&m_extPage, &m_balPage, &m_antiFirePage, &m_antiFireBarPage, &m_underGndPage, &m_innerPage, &m_doorPage, &m_winPage};
}

// Yields each construction page once: first those with tabs, in tab order, then those whose flag
// is off. With all three optional tabs absent the order is exterior, underground, inner, door,
// window, then balcony and the two fire pages.
std::vector<CStructPage*> CWorkSheet::PagesInOrder() {
  std::vector<CStructPage*> pages;
  for (int i = 0; i + 1 < GetPageCount(); ++i)
    if (auto* p = dynamic_cast<CStructPage*>(GetPage(i)))
      pages.push_back(p);
  if (!m_bShowBalcony)
    pages.push_back(&m_balPage);
  if (!m_bShowAntiFire)
    pages.push_back(&m_antiFirePage);
  if (!m_bShowAntiFireBar)
    pages.push_back(&m_antiFireBarPage);
  return pages;
}

// m_chosen serves both ways: until the choice is made it holds just the id to preselect, and
// OnSelect then fills it with the whole material row. Selection mode requires a working set, since
// choosing stores the sheet into it.
void CWorkSheet::SetSelectionMode(bool on, const std::string& id) {
  m_bSelectionMode = on;
  m_chosen.SetId(id);
}

// ---- pages

void CWorkSheet::ActivatePageByName() {
  if (m_pageToActivate.empty())
    return;
  const std::vector<std::pair<const char*, CPropertyPage*>> names = {
      {"外围护", &m_extPage}, {"封闭阳台", &m_balPage},  {"防火分仓", &m_antiFirePage}, {"防火隔离带", &m_antiFireBarPage},
      {"内围护", &m_innerPage}, {"地下围护", &m_underGndPage}, {"门", &m_doorPage}, {"窗", &m_winPage}, {"材料", &m_matPage}};
  for (const auto& [name, page] : names)
    if (m_pageToActivate == name) {
      // A page left out of the tabs has no index in the sheet, so naming it leaves the active page
      // as it is.
      const int index = GetPageIndex(page);
      if (index >= 0)
        SetActivePage(index);
      return;
    }
}

// During a choice the active tab is the materials page, so the page that asked is found by the
// index StartChoice noted. The result is null when that tab, or the active one outside a choice,
// is no construction page; callers must check.
CStructPage* CWorkSheet::GetActiveStructPage() {
  if (GetActivePage() == &m_matPage && m_bChoosing)
    return dynamic_cast<CStructPage*>(GetPage(m_requestingPage));
  return dynamic_cast<CStructPage*>(GetActivePage());
}

// ---- the working set

void CWorkSheet::StoreSheet(TWorkSet& ws) {
  // The groups no page of this sheet shows stay as the working set holds them.
  std::vector<std::string> shown;
  // Groups of pages without a tab count as shown too, because those pages write their groups back
  // below. Leaving them out would store such groups twice, once from the page and once as kept
  // clones.
  for (CStructPage* page : PagesInOrder())
    shown.insert(shown.end(), page->GetGroups().begin(), page->GetGroups().end());
  // The clones must be taken before Clear empties the library. Their order among themselves is
  // kept, but they end up behind the groups the pages write.
  std::vector<TTreeItem*> kept;
  for (long i = 0; i < ws.m_structLib.GetLength(); ++i)
    if (TTreeItem* item = ws.m_structLib.GetAt(i);
        item && std::find(shown.begin(), shown.end(), item->GetName()) == shown.end())
      kept.push_back(item->Clone());
  ws.m_structLib.Clear();
  m_matPage.Grid().StoreToGroup(ws.m_matLib);
  for (CStructPage* page : PagesInOrder())
    page->StorePage(ws);
  for (TTreeItem* item : kept) {
    // A clone has to be given its new parent before it joins the rebuilt library.
    item->SetParent(&ws.m_structLib);
    ws.m_structLib.AddTail(item);
  }
  // Runs after materials and constructions are both in place, as ImportFile also does after
  // reading a file. The default enclosures are taken last, from the finished library with the kept
  // groups in it.
  ws.SetupMaterialPt();
  ws.m_curEnvSetting.GetDefaultEnclosureAr().GetFromStructLib(&ws.m_structLib);
}

void CWorkSheet::LoadSheet(TWorkSet& ws) {
  m_matPage.Grid().ReloadFromGroup(ws.m_matLib, 0, {});
  m_matPage.Grid().SetModified(0);
  for (CStructPage* page : PagesInOrder()) {
    // The layer grid is emptied first so that layers of the former content do not stay beside the
    // newly loaded constructions.
    page->LayerGrid().DeleteAll();
    page->LoadPage(ws);
  }
  RecountMaterialUses();
}

// Builds the column anew from all construction pages, one entry per layer rather than per
// construction. If construction 12 has layers of materials 3, 7 and 3, material 3 reads "12,12,"
// and material 7 reads "12,". Text left from an earlier count is cleared first, since the entries
// are appended.
void CWorkSheet::RecountMaterialUses() {
  TWorkMatGrid& mats = m_matPage.Grid();
  // The material rows by id, the children of folded categories included.
  std::vector<CSGridRow*> rows;
  std::function<void(CSGridRow&)> collect = [&](CSGridRow& row) {
    if (CSGridTreeRow* t = row.AsTreeRow(); t && t->IsParentRow()) {
      for (int i = 0; i < t->GetChildNum(); ++i)
        collect(*t->GetChildRow(i));
      return;
    }
    row.SetText(TWorkMatGrid::kUseCount, "");
    rows.push_back(&row);
  };
  for (int i = 0; i < mats.GetRootCount(); ++i)
    collect(*mats.GetRootRow(i));
  for (CStructPage* page : PagesInOrder()) {
    const CStructGridEx* grid = page->GetStructGrid();
    if (!grid)
      continue;
    // The paste buffer is left out here: a copied construction counts once it is a row of the
    // grid.
    VisitStructRows(*grid, false, [&](const CSGridRow& row) {
      const std::string structId = row.GetText(grid->GetIdCol());
      TMultiMat layers;
      layers.Init(row.GetText(grid->GetLayersCol()));
      for (long i = 0; i < layers.GetLength(); ++i) {
        // A layer's material id that is not one whole number is no material's: counted for none.
        const std::optional<int> matId = ReadIdCell(layers.GetAt(i).GetMatId());
        if (!matId)
          continue;
        // The first row with the id takes the entry, so of two materials sharing an id the later
        // one stays uncounted. `matId` holds a number at this point, hence a material row with an
        // unreadable id cannot match.
        for (CSGridRow* m : rows)
          if (ReadIdCell(m->GetText(TMatGrid::kId)) == matId) {
            m->SetText(TWorkMatGrid::kUseCount, m->GetText(TWorkMatGrid::kUseCount) + structId + ",");
            break;
          }
      }
    });
  }
}

// The row asking for an id normally carries it already, so one occurrence is fine and two mean a
// duplicate. With rows 4, 7 and 7, asking for 4 gives 4, asking for 7 gives 8, and asking for 0
// gives 8. When no row has an id yet the result is 1.
int CWorkSheet::MakeUniqueStructId(int id) {
  int count = 0;
  int highest = 0;
  for (CStructPage* page : PagesInOrder()) {
    const CStructGridEx* grid = page->GetStructGrid();
    if (!grid)
      continue;
    // The paste buffer takes part so that a new id does not collide with a construction that is
    // pasted later.
    VisitStructRows(*grid, true, [&](const CSGridRow& row) {
      const int rowId = ReadIdCell(row.GetText(grid->GetIdCol())).value_or(0); // none: as an empty cell
      highest = std::max(highest, rowId);
      if (rowId == id)
        ++count;
    });
  }
  return count < 2 && id != 0 ? id : highest + 1;
}

bool CWorkSheet::IsSheetModified() {
  for (CStructPage* page : PagesInOrder())
    if (page->IsPageModified())
      return true;
  return m_matPage.IsPageModified();
}

// ---- set-up

void CWorkSheet::CreateButtons() {
  CRect client;
  GetClientRect(&client);
  // The row is placed from the lower edge: a client area 600 high gives buttons from 573 to 594.
  // These are starting positions, which the layout built in OnInitDialog takes over.
  const int top = client.bottom - 27, bottom = client.bottom - 6;
  m_export.CreateChild(this, IDC_EXPORT, CRect(7, top, 77, bottom), "导出");
  m_export.SetPopMenu(IDM_EXPORT);
  m_import.CreateChild(this, IDC_IMPORT, CRect(83, top, 153, bottom), "导入");
  m_import.SetPopMenu(IDM_IMPORT);
  m_select.CreateChild(this, IDC_SELECT, CRect(483, top, 553, bottom), "选择");
  m_select.ShowWindow(SW_HIDE);
  m_return.CreateChild(this, IDC_RETURN, CRect(555, top, 625, bottom), "返回");
  m_return.ShowWindow(SW_HIDE);
  m_update.CreateChild(this, IDC_UPDATE, CRect(627, top, 727, bottom), "构造库有更新了");
  m_update.ShowWindow(SW_HIDE);
  m_paramCheckBox.CreateChild(this, IDC_PARAM_CHECK, CRect(699, top, 769, bottom), "参数检查");
  m_paramCheckBox.ShowWindow(SW_HIDE);
  if (CWnd* ok = GetDlgItem(IDOK))
    ok->MoveWindow(CRect(789, top, 859, bottom));
  if (CWnd* cancel = GetDlgItem(IDCANCEL))
    cancel->MoveWindow(CRect(869, top, 939, bottom));
}

bool CWorkSheet::OnInitDialog() {
  CreateButtons();
  ETSLayoutPropertySheet::OnInitDialog();
  // No Apply and no Help.
  for (int id : {ID_APPLY_NOW, 9})
    if (CWnd* button = GetDlgItem(id)) {
      button->ShowWindow(SW_HIDE);
      button->EnableWindow(false);
    }
  // The tabs: the construction pages by their kind (their captions), the materials page "材料".
  CStructGridEx::ReadNamingSwitch();
  if (m_bSelectionMode) {
    // The choice starts with the select button enabled even if no row was preselected; OnSelect
    // checks the row itself.
    MatGrid().SetReplaceMode(true);
    if (!m_chosen.GetId().empty())
      MatGrid().FindAndSel(m_chosen.GetId(), TMatGrid::kId);
    StartChoice(1);
  }
  ActivatePageByName();
  // The timer runs even when this sheet starts no check, because HasUpdate is a static result not
  // bound to this sheet's own checker. It is polled every two seconds.
  SetTimer(kTimer, 2000);
  if (m_bCheckForUpdate)
    m_updateCheck.Start(MakeStructLibUpdateEnv(), veskSet.GetUpdateMethod());
  if (GetActivePage() == &m_matPage)
    m_paramCheckBox.ShowWindow(SW_SHOW);
  // The bottom row keeps its order as the sheet is resized; the pages take the growth.
  auto row = MakePane(Direction::Horizontal);
  row->AddControl(&m_export, false, false).AddControl(&m_import, false, false).AddGap();
  row->AddControl(&m_select, false, false).AddControl(&m_return, false, false);
  row->AddControl(&m_update, false, false).AddControl(&m_paramCheckBox, false, false).AddGap();
  row->AddControl(GetDlgItem(IDOK), false, false).AddControl(GetDlgItem(IDCANCEL), false, false);
  auto root = MakePane(Direction::Vertical);
  root->AddGap().AddPane(row, false);
  SetRoot(this, root);
  if (CWnd* tab = GetTabControl(); tab && tab->IsWindow()) {
    CRect r;
    tab->GetWindowRect(&r);
    // A tab control without an area yet gives no usable rectangle to fit from.
    if (r.Width() > 0 && r.Height() > 0)
      FitChild(*tab);
  }
  for (int i = 0; i < GetPageCount(); ++i)
    if (CPropertyPage* page = GetPage(i); page->IsWindow())
      FitChild(*page);
  // Where the sheet was when it was last closed.
  RestorePlacement(*this);
  return true;
}

void CWorkSheet::OnSize(UINT type, int cx, int cy) {
  ETSLayoutPropertySheet::OnSize(type, cx, cy);
  // A minimized window reports no useful client size, and laying out to it would collapse the
  // controls.
  if (type != SIZE_MINIMIZED)
    UpdateLayout(cx, cy);
}

void CWorkSheet::OnDestroy() {
  // The placement has to be read while the window still exists, so it is saved before the base
  // class handles the destruction.
  SavePlacement(*this);
  ETSLayoutPropertySheet::OnDestroy();
}

void CWorkSheet::OnTimer(UINT id) {
  if (id != kTimer)
    return ETSLayoutPropertySheet::OnTimer(id);
  m_update.ShowWindow(CLibUpdateCheck::HasUpdate() ? SW_SHOW : SW_HIDE);
}

// ---- material choice

void CWorkSheet::StartChoice(int selected) {
  m_bChoosing = true;
  // Must be noted before the switch below, after which the active index would be that of the
  // materials page and the way back would be lost.
  m_requestingPage = GetActiveIndex();
  SetActivePage(&m_matPage);
  m_select.ShowWindow(SW_SHOW);
  m_return.ShowWindow(SW_SHOW);
  // While a choice is open the sheet must not be confirmed, cancelled by its button or refilled
  // from a file; EndChoice enables the same four controls again.
  for (int id : {static_cast<int>(IDC_EXPORT), static_cast<int>(IDC_IMPORT), static_cast<int>(IDOK), static_cast<int>(IDCANCEL)})
    if (CWnd* w = GetDlgItem(id))
      w->EnableWindow(false);
  m_select.EnableWindow(selected != 0);
}

void CWorkSheet::EndChoice() {
  // Either mode may have led to the choice, so both are switched off, whichever was set.
  MatGrid().SetAddMode(false);
  MatGrid().SetReplaceMode(false);
  m_bChoosing = false;
  if (GetPage(m_requestingPage))
    SetActivePage(m_requestingPage);
  m_select.ShowWindow(SW_HIDE);
  m_return.ShowWindow(SW_HIDE);
  for (int id : {static_cast<int>(IDC_EXPORT), static_cast<int>(IDC_IMPORT), static_cast<int>(IDOK), static_cast<int>(IDCANCEL)})
    if (CWnd* w = GetDlgItem(id))
      w->EnableWindow(true);
}

// This and OnSelect hand over to each other without looping: here selection mode goes to OnSelect,
// which finishes by itself, while OnSelect comes here only outside selection mode.
void CWorkSheet::OnMaterialPicked() {
  if (m_bSelectionMode) {
    OnSelect();
    return;
  }
  // The page must take the material before EndChoice, because GetActiveStructPage depends on the
  // choice still being open. After that the return to the page also ends the add or replace mode.
  if (CStructPage* page = GetActiveStructPage())
    page->TakePickedMaterial();
  EndChoice();
}

void CWorkSheet::OnSelect() {
  if (m_bSelectionMode) {
    // With no row or a category selected nothing happens and the sheet stays open for another try.
    if (CSGridRow* row = MatGrid().GetSelectedRowPtr(); row && !TLibGrid::IsCategory(*row)) {
      MatGrid().ReadMaterialRow(m_chosen, *row);
      // Edits made to the sheet during the selection are stored along with the choice, not dropped
      // when the dialog ends.
      StoreSheet(*m_ws);
      EndDialog(IDOK);
    }
    return;
  }
  // The materials go into the working set first, so that it already holds a material added during
  // this choice when the page takes it.
  if (m_ws)
    MatGrid().StoreToGroup(m_ws->m_matLib);
  OnMaterialPicked();
}

// Every page shows its layers afresh, but previews and calculated texts follow just for pages
// whose layers are shown and not empty.
void CWorkSheet::OnMaterialsChanged() {
  for (CStructPage* page : PagesInOrder()) {
    page->ShowLayers();
    if (page->AreLayersShown() && page->LayerGrid().GetRowCount() > 0) {
      RecountMaterialUses();
      page->RefreshPreview();
      page->UpdateCalcText();
    }
  }
}

// ---- commands

void CWorkSheet::OnOK() {
  // Pages as they were filled are not read back: reading rebuilds the library in the pages' order
  // and gives every construction a record of its extra data, changes nobody made.
  if (m_ws && IsSheetModified())
    StoreSheet(*m_ws);
  EndDialog(IDOK);
}

void CWorkSheet::OnClose() {
  if (!IsSheetModified()) {
    EndDialog(IDCANCEL);
    return;
  }
  // Cancel keeps the sheet open, Yes stores through OnOK, and No ends the dialog with IDCANCEL
  // without storing.
  const int answer = MessageBox("将修改保存?", {}, MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer == IDCANCEL)
    return;
  if (answer == IDYES) {
    OnOK();
    return;
  }
  EndDialog(IDCANCEL);
}

void CWorkSheet::OnParamCheck() {
  m_paramCheck = m_paramCheckBox.GetCheck();
  MatGrid().SetParamCheck(m_paramCheck != 0);
  // Width 0 hides the calculated heat storage column while the check is off.
  MatGrid().SetColWidth(TMatGrid::kHeatStoreCalc, m_paramCheck ? 88 : 0);
  MatGrid().Invalidate();
}

void CWorkSheet::OnUpdateButton() {
  // With update method 2 the update runs while the sheet stays open, and the button is disabled.
  // Otherwise the sheet is ended first, after asking about unsaved changes, and Cancel there
  // abandons the update too.
  if (veskSet.GetUpdateMethod() == 2) {
    m_update.EnableWindow(false);
    CmdUpdateStructLib();
    return;
  }
  if (IsSheetModified()) {
    const int answer = MessageBox("将修改保存?", {}, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL)
      return;
    if (answer == IDYES)
      OnOK();
    else
      EndDialog(IDCANCEL);
  } else {
    EndDialog(IDCANCEL);
  }
  // EndDialog does not leave this handler, so the update still starts from here after the sheet
  // was told to end.
  CmdUpdateStructLib();
}

bool CWorkSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  // `lParam` carries a window pointer here. A direct child of the sheet is identified by its own
  // control id; a menu command without a sender, or a sender with another parent, goes by the low
  // word of `wParam`.
  const CWnd* from = reinterpret_cast<const CWnd*>(lParam);
  const int id = from && from->GetParent() == this ? from->GetDlgCtrlID() : static_cast<int>(LOWORD(wParam));
  switch (id) {
  case IDOK:
    // Other notifications of the OK button fall through to the base class; a command without a
    // sender counts as a confirmation.
    if (HIWORD(wParam) == BN_CLICKED || !from) {
      OnOK();
      return true;
    }
    break;
  case IDC_SELECT:
    OnSelect();
    return true;
  case IDC_RETURN:
    // In selection mode there is no page waiting for a material, so Return cancels the whole
    // sheet.
    if (m_bSelectionMode)
      EndDialog(IDCANCEL);
    else
      EndChoice();
    return true;
  case IDC_UPDATE:
    OnUpdateButton();
    return true;
  case IDC_PARAM_CHECK:
    OnParamCheck();
    return true;
  case IDC_EXPORT:
  case ID_EXPORT_TO:
    OnExportTo();
    return true;
  case IDC_IMPORT:
  case ID_IMPORT_ALL:
    OnImportAll();
    return true;
  case ID_IMPORT_SELECTED:
    OnImportSelected();
    return true;
  case ID_SAVE_DEFAULT:
  case 1234:
    SaveAsDefault();
    return true;
  default:
    break;
  }
  return ETSLayoutPropertySheet::OnCommand(wParam, lParam);
}

LRESULT CWorkSheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_STRUCTS_CHANGED:
    RecountMaterialUses();
    return 1;
  case WM_MATERIALS_CHANGED:
    OnMaterialsChanged();
    return 1;
  case WM_PICK_PROJECT_MATERIAL:
    StartChoice(static_cast<int>(wParam));
    return 1;
  case WM_MATERIAL_PICKED:
    OnMaterialPicked();
    return 1;
  // `wParam` is the row and `lParam` the id it proposes. The row index is taken to belong to the
  // active construction page, or to the exterior page when none is active. The id is written back
  // even if it was accepted unchanged.
  case WM_NEW_STRUCT_ID: {
    const int id = MakeUniqueStructId(static_cast<int>(lParam));
    CStructPage* page = GetActiveStructPage();
    if (!page)
      page = &m_extPage;
    if (CStructGridEx* grid = page->GetStructGrid())
      grid->SetRowId(static_cast<int>(wParam), id);
    return 1;
  }
  default:
    return ETSLayoutPropertySheet::WindowProc(message, wParam, lParam);
  }
}

// ---- working-set files

bool CWorkSheet::ReadWorkSetFile(std::string path, TWorkSet& into) {
  // "a" becomes "a.wsx" and "a.ws" stays as it is. The longer ending is tested first below,
  // because ".ws" is also found inside ".wsx".
  if (path.find(".wsx") == std::string::npos && path.find(".ws") == std::string::npos)
    path += ".wsx";
  if (path.find(".wsx") != std::string::npos)
    return into.OpenWsxFile(path);
  return into.OpenWsFile(path, 0);
}

bool CWorkSheet::ImportFile(const std::string& path) {
  // Reading goes into a separate working set, so a failed read leaves the sheet untouched. On
  // success the sheet is refilled, while m_ws is not written here.
  TWorkSet read;
  if (!ReadWorkSetFile(path, read)) {
    acutPrintf("\n导入失败！");
    return false;
  }
  read.SetupMaterialPt();
  LoadSheet(read);
  return true;
}

bool CWorkSheet::ExportFile(std::string path) {
  if (path.find(".wsx") == std::string::npos)
    path += ".wsx";
  // The pages are stored into a temporary working set: the file gets the current edits, and m_ws
  // stays as it was.
  TWorkSet out;
  StoreSheet(out);
  if (!out.SaveWsxFile(path)) {
    acutPrintf("\n导出失败！");
    return false;
  }
  return true;
}

bool CWorkSheet::SaveAsDefault() {
  TWorkSet out;
  StoreSheet(out);
  // The folder name is joined on directly, so g_sAppRoot has to end with a separator.
  const std::string path = g_sAppRoot + "SYS\\qel_workset.ws_";
  if (!out.SaveWsFile(path, 1)) {
    acutPrintf("\n默认工程构造保存失败: %s", path.c_str());
    return false;
  }
  return true;
}

void CWorkSheet::OnImportAll() {
  CFileDialog dlg(true, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, "工程构造(*.wsx;*.ws)|*.wsx;*.ws||", this);
  dlg.SetTitle("导入工程构造");
  if (dlg.DoModal() == IDOK)
    ImportFile(dlg.GetPathName());
}

void CWorkSheet::OnImportSelected() {
  CFileDialog dlg(true, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, "工程构造(*.wsx;*.ws)|*.wsx;*.ws||", this);
  dlg.SetTitle("导入工程构造");
  if (dlg.DoModal() != IDOK)
    return;
  TWorkSet read;
  if (!ReadWorkSetFile(dlg.GetPathName(), read)) {
    acutPrintf("\n导入失败！");
    return;
  }
  CDlgStructSel sel(this);
  sel.SetItemGroup(&read.m_structLib);
  // Cancelling or choosing nothing leaves the sheet unchanged.
  if (sel.DoModal() != IDOK || sel.GetSelectedPaths().empty())
    return;
  // The tree's paths start below the library; the library's own paths start with its root.
  std::string root;
  // For a root path "Lib", the selected path "Walls\W1" becomes "Lib\Walls\W1".
  read.m_structLib.GetPathName2(root);
  std::vector<std::string> keep;
  for (const std::string& path : sel.GetSelectedPaths())
    keep.push_back(root + "\\" + path);
  read.m_structLib.DeleteItems(keep);
  // The merge starts from the sheet as it stands, unsaved edits included, and adds the selected
  // constructions from the file. The sheet is then reloaded from the result, so the edits survive
  // the import.
  TWorkSet merged;
  StoreSheet(merged);
  merged.Merge(read);
  LoadSheet(merged);
}

void CWorkSheet::OnExportTo() {
  CFileDialog dlg(false, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "工程构造(*.wsx)|*.wsx||", this);
  dlg.SetTitle("导出工程构造");
  if (dlg.DoModal() == IDOK)
    ExportFile(dlg.GetPathName());
}
