// CStructPage.cpp - the construction page: set-up, the messages of its grids, layers, section,
// thickness adjustments and the insertion into the drawing.
#include "project/CStructPage.h"

#include "module/LayerCatalogModule.h"
#include "project/SheetMessages.h"
#include "project/TWorkMatGrid.h"

#include "library/TMatLib.h"
#include "library/TMatStruct.h"
#include "library/TMaterial.h"
#include "settings/TWorkSet.h"

#include "draftkernel/TDbConfig.h"

#include "cad/AcDbDatabase.h"

#include "ui/Beep.h"
#include "ui/CDialogTemplate.h"
#include "ui/CUiResources.h"
#include "ui/HostFrame.h"

#include <numbers>

namespace {

// Runs on every construction of a page but registers the template once per module: as soon as the
// id can be found, later calls return at once.
void EnsureStructPageTemplate() {
  if (CUiResources::Find(CUiResources::CurrentModule(), CStructPage::IDD))
    return;
  using P = CStructPage;
  CDialogTemplate t;
  t.id = P::IDD;
  t.caption = "构造";
  t.rect = DialogUnitsRect(0, 0, 560, 300);
  t.Add("custom", P::IDC_GRID, "", DialogUnitsRect(7, 7, 546, 150));
  t.Add("custom", P::IDC_LAYERS, "", DialogUnitsRect(7, 162, 420, 100));
  t.Add("static", P::IDC_PREVIEW, "", DialogUnitsRect(432, 162, 121, 110));
  t.Add("static", P::IDC_CALC_TEXT, "", DialogUnitsRect(7, 266, 360, 24));
  // The three window buttons share the top left corner of the layers area, so they start hidden.
  t.Add("button", P::IDC_SINGLE, "单层窗", DialogUnitsRect(7, 162, 40, 12));
  t.controls.back().hidden = true;
  t.Add("button", P::IDC_DOUBLE, "双层窗", DialogUnitsRect(52, 162, 40, 12));
  t.controls.back().hidden = true;
  t.Add("button", P::IDC_TRIPLE, "三层窗", DialogUnitsRect(97, 162, 40, 12));
  t.controls.back().hidden = true;
  t.Add("button", P::IDC_INSERT, "插入图中", DialogUnitsRect(372, 272, 55, 14));
  CUiResources::Register(CUiResources::CurrentModule(), t);
}

// Floors, grounds, roofs, top and bottom slabs lie; everything else stands.
bool LiesFlat(const std::string& key) {
  // A word matches anywhere in the key, so a single "顶" or "底" is enough. "外墙" contains none of
  // the five and gives false, so its section stands.
  for (const char* word : {"楼板", "地面", "屋顶", "顶", "底"})
    if (key.find(word) != std::string::npos)
      return true;
  return false;
}

} // namespace

// The comma expression registers the template before the base class receives IDD, which has to
// exist by then. m_previewDb is declared before m_preview, so the database is made first and
// outlives the preview that draws from it.
CStructPage::CStructPage(TWorkSet* ws, std::vector<std::string> groups, std::string_view caption)
    : ETSLayoutPropertyPage((EnsureStructPageTemplate(), IDD), caption), m_ws(ws), m_groups(std::move(groups)),
      m_previewDb(std::make_unique<AcDbDatabase>(true, true)), m_layerGrid(ws, 1) {}

// Defined here because the header only forward-declares AcDbDatabase, and the unique_ptr needs the
// complete type to delete it.
CStructPage::~CStructPage() = default;

// Both grids get the same material grid. Null is accepted and makes StoreMaterials fall back on
// the working set's library.
void CStructPage::SetMatGrid(TWorkMatGrid* grid) {
  m_matGrid = grid;
  m_layerGrid.SetLinkedMatGrid(grid);
  if (CStructGridEx* g = GetStructGrid())
    g->SetMatGrid(grid);
}

void CStructPage::LoadPage(TWorkSet& ws) {
  if (CStructGridEx* g = GetStructGrid()) {
    g->LoadGroups(ws, m_groups);
    // Cleared after loading, so that filling the grid does not count as a change when
    // IsPageModified asks.
    g->SetModified(0);
  }
}

void CStructPage::StorePage(TWorkSet& ws) {
  if (CStructGridEx* g = GetStructGrid())
    g->StoreGroups(ws);
}

void CStructPage::UpdateCalcText() {
  // Emptied first: a page without a grid, or a grid that formats nothing, then shows a blank text
  // and not the values of the previous construction.
  m_calcText.clear();
  if (CStructGridEx* g = GetStructGrid())
    g->FormatCalcText(m_calcText);
  if (CWnd* text = GetDlgItem(IDC_CALC_TEXT))
    text->SetWindowText(m_calcText);
}

void CStructPage::LayoutPage() {
  // The sheet's client area less the margins: the grid on top, the layers below it beside the
  // section, the calculated values under the layers.
  CRect r;
  GetClientRect(&r);
  // The 232 below the grid make room for the lower controls. A client area of 800 x 600 gives the
  // grid 11..769 across and 11..368 down; the layers then span 11..578, the section 579..769 down
  // to 525, and the calculated text 508..540.
  r = CRect(r.left + 11, r.top + 11, r.right - 31, r.bottom - 232);
  if (r.Width() <= 0 || r.Height() <= 0)
    return;
  if (CStructGridEx* g = GetStructGrid(); g && g->IsWindow())
    g->MoveWindow(r);
  if (m_layerGrid.IsWindow())
    m_layerGrid.MoveWindow(CRect(r.left, r.bottom - 4, r.right - 191, r.bottom + 135));
  if (m_preview.IsWindow())
    m_preview.MoveWindow(CRect(r.right - 190, r.bottom - 4, r.right, r.bottom + 157));
  CWnd* text = GetDlgItem(IDC_CALC_TEXT);
  if (text)
    text->MoveWindow(CRect(r.left, r.bottom + 140, r.right - 263, r.bottom + 172));
  // Kept so when the sheet is resized: the grid takes the growth; below it the layers (over the
  // calculated values and "插入图中") stretch sideways beside the section, which keeps its size.
  auto textRow = MakePane(Direction::Horizontal);
  textRow->AddControl(text, true, false, 100).AddControl(GetDlgItem(IDC_INSERT), false, false);
  auto left = MakePane(Direction::Vertical);
  left->AddControl(&m_layerGrid, false).AddPane(textRow, false);
  auto bottom = MakePane(Direction::Horizontal);
  bottom->AddPane(left, true, 100).AddControl(&m_preview, false, false);
  auto root = MakePane(Direction::Vertical);
  root->AddControl(GetStructGrid(), true, true, 200).AddPane(bottom, false);
  SetRoot(this, root);
}

void CStructPage::OnSize(UINT type, int cx, int cy) {
  ETSLayoutPropertyPage::OnSize(type, cx, cy);
  // A minimized window reports no usable size, and laying out to it would collapse the controls.
  if (type != SIZE_MINIMIZED)
    UpdateLayout(cx, cy);
}

// Edits are ended before the flag is read, so a value still in a cell editor counts. The layer
// grid goes first because a layer change arriving as WM_LAYERS_CHANGED marks the construction grid
// modified.
bool CStructPage::IsPageModified() {
  m_layerGrid.EndEdit(true);
  CStructGridEx* g = GetStructGrid();
  if (!g)
    return false;
  g->EndEdit(true);
  return g->IsModified();
}

bool CStructPage::OnInitDialog() {
  ETSLayoutPropertyPage::OnInitDialog();
  const auto style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  if (CStructGridEx* g = GetStructGrid())
    g->Create(this, IDC_GRID, style);
  m_layerGrid.Create(this, IDC_LAYERS, style);
  if (CWnd* placeholder = GetDlgItem(IDC_PREVIEW))
    m_preview.Attach(*placeholder);
  m_preview.Initialize(*m_previewDb);
  m_preview.UpdateView();
  // A page made after the sheet was resized takes the sheet's growth.
  if (auto* sheet = dynamic_cast<ETSLayoutMgr*>(GetParent()))
    sheet->FitChild(*this);
  LayoutPage();
  // The drawing's mode word is 1 while the page's window exists.
  std::unique_ptr<TDbConfig> config = GetDwgGlobal(nullptr, 0);
  // Read before the mode is set to 1, since OnDestroy writes this value back. Without a
  // configuration the default mode is what gets restored.
  m_savedDwgMode = config ? config->GetMode() : TDbConfig::kDefaultMode;
  SetDwgConfigMode(1, nullptr);
  // Stays disabled until RefreshPreview finds a construction row selected.
  if (CWnd* insert = GetDlgItem(IDC_INSERT))
    insert->EnableWindow(false);
  return true;
}

void CStructPage::OnDestroy() {
  // -1 means that no mode was saved: a page destroyed before its dialog was initialized leaves the
  // drawing's mode alone, and resetting it below prevents a second restore.
  if (m_savedDwgMode >= 0)
    SetDwgConfigMode(static_cast<std::int16_t>(m_savedDwgMode), nullptr);
  m_savedDwgMode = -1;
  m_preview.clearAll();
  ETSLayoutPropertyPage::OnDestroy();
}

LRESULT CStructPage::NotifySheet(UINT message, WPARAM wParam, LPARAM lParam) const {
  CWnd* sheet = GetParent();
  return sheet ? sheet->SendMessage(message, wParam, lParam) : 0;
}

// The material grid takes precedence because it can hold edits that the working set does not have
// yet. With neither a grid nor a working set, `lib` stays as the caller passed it.
void CStructPage::StoreMaterials(TMatLib& lib) const {
  if (m_matGrid)
    m_matGrid->StoreToGroup(lib);
  else if (m_ws)
    lib = m_ws->m_matLib;
}

// ---- layers and section

void CStructPage::ShowLayers() {
  // Cleared before the selection is checked, so a group row or an empty selection leaves no layers
  // of the previous construction behind.
  m_layerGrid.DeleteAll();
  m_layersShown = false;
  CStructGridEx* g = GetStructGrid();
  std::string text;
  if (!g || !g->GetLayersText(g->GetSelectedItem(), text))
    return;
  m_layersShown = true;
  TMatLib lib;
  StoreMaterials(lib);
  TMultiMat layers;
  layers.Init(text);
  layers.FindMatPtrIn(lib, false);
  // A layer without a project material stays, named "未定义材料", so that no edit drops it.
  m_layerGrid.FillLayers(layers);
}

void CStructPage::RefreshPreview() {
  TMatLib lib;
  StoreMaterials(lib);
  // The layers come from the layer grid, not from the construction row. After a change of
  // selection ShowLayers therefore has to run first, or the section would show the previous
  // construction.
  m_layerGrid.ReadLayers(m_layers);
  m_layers.FindMatPtrIn(lib, false);
  // Drawn without a name for now; a selected construction row replaces this below with its own
  // name and also enables the insertion.
  m_preview.SetMaterials(m_layers, nullptr);
  CWnd* insert = GetDlgItem(IDC_INSERT);
  if (insert)
    insert->EnableWindow(false);
  CStructGridEx* g = GetStructGrid();
  CSGridRow* row = g ? g->GetSelectedRowPtr() : nullptr;
  if (row && g->IsStructRow(*row)) {
    const std::string name = row->GetText(g->GetNameCol());
    m_preview.SetMaterials(m_layers, name.c_str());
    if (insert)
      insert->EnableWindow(true);
    // The group key decides the rotation: a key with "楼板" gives 0, "外墙" gives a quarter turn.
    m_preview.SetRotation(LiesFlat(g->GroupKeyOf(*row)) ? 0.0 : std::numbers::pi / 2);
  }
  if (m_preview.GetDatabase())
    m_preview.UpdateView();
}

void CStructPage::TakePickedMaterial() {
  if (!m_matGrid)
    return;
  CSGridRow* row = m_matGrid->GetSelectedRowPtr();
  if (!row || TLibGrid::IsCategory(*row))
    return;
  TMaterial mat;
  m_matGrid->ReadMaterialRow(mat, *row);
  // The mode was set by WM_PICK_PROJECT_MATERIAL, which turns on exactly one of the two. With
  // neither on, the pick changes nothing.
  if (m_matGrid->IsAddMode())
    m_layerGrid.InsertLayerMaterial(mat);
  else if (m_matGrid->IsReplaceMode())
    m_layerGrid.ReplaceLayerMaterial(mat);
}

void CStructPage::AdjustToStored(bool withD) {
  CStructGridEx* g = GetStructGrid();
  TMatLib lib;
  TMatStruct st;
  if (!g || !g->ReadCurrentStruct(st, lib))
    return;
  // The targets are taken from `st` before its layers are adjusted. `st` is a separate object, so
  // a failed adjustment returns without touching the row.
  const double k = st.GetUValue(0);
  const bool done = withD ? st.SetKD(k, st.GetDValue()) : st.SetK(k);
  if (!done) {
    Beep(200, 50);
    return;
  }
  CSGridRow* row = g->GetCurrentRow() ? g->GetCurrentRow() : g->GetSelectedRowPtr();
  g->WriteStructToRow(st, *row);
  g->SetModified(1);
  g->Invalidate();
  // Reads the layers text back from the row, so it has to follow WriteStructToRow.
  ShowLayers();
  UpdateCalcText();
}

void CStructPage::OnInsert() {
  CWnd* frame = acedGetAcadFrame();
  // Remembered before the frame is enabled, so that the frame goes back to its earlier state, such
  // as disabled under a modal sheet.
  const bool frameEnabled = frame && frame->IsWindowEnabled();
  if (frame) {
    frame->EnableWindow(true);
    frame->SetFocus();
  }
  CWnd* sheet = GetParent();
  // The sheet is hidden so that the drawing is free while InsertToCurDb runs, then shown again
  // with the focus.
  if (sheet)
    sheet->ShowWindow(SW_HIDE);
  m_preview.InsertToCurDb();
  if (frame)
    frame->EnableWindow(frameEnabled);
  if (sheet) {
    sheet->EnableWindow(true);
    sheet->ShowWindow(SW_SHOW);
    sheet->SetFocus();
  }
}

// ---- messages

bool CStructPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  // `lParam` carries the sending control as a CWnd pointer here; without one the id comes from the
  // low word of `wParam`.
  const CWnd* from = reinterpret_cast<const CWnd*>(lParam);
  const int id = from ? from->GetDlgCtrlID() : static_cast<int>(LOWORD(wParam));
  CStructGridEx* g = GetStructGrid();
  switch (id) {
  case IDC_SINGLE:
  case IDC_DOUBLE:
  case IDC_TRIPLE:
    if (g)
      g->SetLayersText(id == IDC_SINGLE ? "1*0*1.00" : id == IDC_DOUBLE ? "2*0*1.00" : "3*0*1.00");
    return true;
  case IDC_INSERT:
    OnInsert();
    return true;
  default:
    return ETSLayoutPropertyPage::OnCommand(wParam, lParam);
  }
}

LRESULT CStructPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  CStructGridEx* g = GetStructGrid();
  switch (message) {
  case WM_LAYERS_CHANGED:
    if (g) {
      // The text goes into the row before the recalculation, because WM_RECALC_STRUCT reads the
      // construction back from that row. The calculated text is refreshed last, once the new
      // values are there.
      g->SetLayersText(m_layerGrid.GetMakeupText());
      g->RecalcIfAuto(-1);
      g->SetModified(1);
    }
    NotifySheet(WM_STRUCTS_CHANGED);
    RefreshPreview();
    UpdateCalcText();
    return 1;
  case WM_STRUCT_SELECTED:
    if (wParam)
      NotifySheet(WM_STRUCTS_CHANGED);
    // The order matters: RefreshPreview reads the layer grid that ShowLayers has just filled.
    ShowLayers();
    RefreshPreview();
    UpdateCalcText();
    return 1;
  case WM_PICK_PROJECT_MATERIAL:
    if (!m_matGrid)
      return 0;
    // A `wParam` of 0 asks for a new layer, any other value for a replacement, so the two modes
    // exclude each other.
    m_matGrid->SetAddMode(wParam == 0);
    m_matGrid->SetReplaceMode(wParam != 0);
    // For a replacement the selected layer's present material is selected first, so the choice
    // starts from it. The selection count sent to the sheet is taken afterwards and includes this.
    if (wParam != 0)
      if (const std::string id = m_layerGrid.GetLayerId(-1); !id.empty())
        m_matGrid->FindAndSel(id, TMatGrid::kId);
    return NotifySheet(WM_PICK_PROJECT_MATERIAL, static_cast<WPARAM>(m_matGrid->GetSelCount()));
  case WM_ADD_LIBRARY_MATERIAL: {
    TMaterial picked;
    if (!m_matGrid || !SelectMatFromLib(picked, this, 1))
      return 0;
    // The material joins the project before a layer uses it; otherwise a lookup of the new layer
    // in the project's materials would miss it.
    m_matGrid->AppendMaterial(picked);
    m_layerGrid.InsertLayerMaterial(picked);
    return 1;
  }
  case WM_RECALC_STRUCT: {
    TMatLib lib;
    TMatStruct st;
    // A group row or no current row returns 0 and leaves the shown values unchanged.
    if (!g || !g->ReadCurrentStruct(st, lib))
      return 0;
    g->ShowCalcKD(st);
    return 1;
  }
  case WM_STRUCT_ADJUST_K:
    AdjustToStored(false);
    return 1;
  case WM_STRUCT_ADJUST_KD:
  case WM_LAYER_ADJUST_KD:
    AdjustToStored(true);
    return 1;
  case WM_NEW_STRUCT_ID:
    // Passed up because a single page cannot tell which ids the other pages use.
    return NotifySheet(message, wParam, lParam);
  case WM_LINK_BRIDGES:
    if (g)
      g->LinkBridges(g->GetSelectedItem());
    return 1;
  default:
    return ETSLayoutPropertyPage::WindowProc(message, wParam, lParam);
  }
}
