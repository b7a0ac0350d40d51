// TMultiMatGrid.cpp - columns, rows of layers, the owner's messages, the context menu, picks from
// the material library, the coefficient check and reference, and the colours of layer roles.
#include "grids/TMultiMatGrid.h"

#include "browsers/CMatLibDlg.h"
#include "browsers/CMatXZXSDlg.h"
#include "browsers/CModiRef2Dlg.h"
#include "browsers/ReferenceLink.h"
#include "grids/TLibGrid.h"
#include "grids/TypedCellNumber.h"
#include "grids/XXCellEdit.h"
#include "project/AdjustRemark.h"

#include "app/TextHelpers.h"
#include "app/XXCellEditEx.h"
#include "library/TMatLayer.h"
#include "library/TMatLib.h"
#include "library/TMaterial.h"
#include "library/TMultiMat.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "cad/AcAxDocLock.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "ui/Beep.h"
#include "ui/CDC.h"
#include "ui/CDialog.h"
#include "ui/CDialogTemplate.h"
#include "ui/CMenu.h"
#include "ui/CTemporaryResourceOverride.h"
#include "ui/CUiResources.h"
#include "ui/MessageBoxService.h"

#include <cmath>
#include <optional>

namespace {

struct SMultiMatColumn {
  const char* header;
  int width;
};

// Rows stand in the order of the column enum, because the constructor appends them one after
// another and everything else addresses columns by enum value. The array size is kColumnCount, so
// an entry too many does not compile, but a missing one leaves a null header and width 0.
const SMultiMatColumn kMultiMatColumns[TMultiMatGrid::kColumnCount] = {
    {"材料名称\n(由上到下/由外到内)", 140},
    {"编号", 32},
    {"厚度\n(mm)", 32},
    {"导热系数\n(W/m.K)", 56},
    {"蓄热系数\nW/(m2.K)", 56},
    {"修正\n系数", 45},
    {"密度\n(kg/m3)", 45},
    {"比热容\n(J/kg.K)", 56},
    {"蒸汽渗透系数\ng/(m.h.kPa)", 76},
};

// The picture page of the correction coefficients.
constexpr UINT kPictureRefDlg = 5043;
constexpr const char* kRefKey = "修正系数参考";

// Registers the dialog template in code the first time it is needed. The lookup makes later calls
// do nothing, so the same id is not registered twice; the mode 0 branch of
// ShowCoefficientReference must call this before it constructs the dialog from that id.
void EnsurePictureRefTemplate() {
  if (CUiResources::Find(CUiResources::CurrentModule(), kPictureRefDlg))
    return;
  CDialogTemplate t;
  t.id = kPictureRefDlg;
  t.caption = "修正系数参考";
  t.rect = DialogUnitsRect(0, 0, 400, 260);
  t.Add("static", 1000, "", DialogUnitsRect(7, 7, 386, 226));
  t.Add("button", IDOK, "确定", DialogUnitsRect(343, 239, 50, 14));
  CUiResources::Register(CUiResources::CurrentModule(), t);
}

} // namespace

TMultiMatGrid::TMultiMatGrid(TWorkSet* ws, int notifyOwner) : CSGrid(0, 100), m_notifyOwner(notifyOwner), m_ws(ws) {
  // The columns must exist before GetCol is used on them below.
  for (const SMultiMatColumn& c : kMultiMatColumns)
    AppendColumn(c.header, c.width);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  GetCol(kName)->SetRightButton(true);
  GetCol(kName)->SetBackColor(face);
  // These six columns show values that belong to the material. They change only when a row takes
  // another material, which keeps them in step with the id; the thickness and the coefficient
  // belong to the layer and stay open to typing.
  for (int c : {kId, kCond, kHeatStore, kDensity, kSpecHeat, kInfi}) {
    GetCol(c)->SetReadOnly(true);
    GetCol(c)->SetBackColor(face);
  }
  GetCol(kAdjust)->SetRightButton(true);
  GetCol(kAdjust)->SetTextColor(RGB(0, 0, 255));
  SetColPosFix(1);
}

TMultiMatGrid::~TMultiMatGrid() = default;

// Must agree with the formats in FillLayerRow and FillLayerFromMaterial: conductivity "%.3f",
// coefficient "%.2f", density "%.1f", vapour permeability "%.4f". The name, id and thickness
// columns fall to 0.
int TMultiMatGrid::GetColDecimals(int col) {
  switch (col) {
  case kCond:
  case kHeatStore:
    return 3;
  case kAdjust:
    return 2;
  case kDensity:
  case kSpecHeat:
    return 1;
  case kInfi:
    return 4;
  default:
    return 0;
  }
}

// ---- rows

void TMultiMatGrid::FillLayerRow(const TMatLayer& layer, CSGridRow& row) const {
  const TMaterial* mat = layer.GetMaterial();
  // A layer whose material is not linked still gets its id, thickness and coefficient, so
  // ReadLayers and GetMakeupText return it intact. Only its thermal cells are left unfilled.
  row.SetText(kName, mat ? mat->GetName() : "未定义材料");
  row.SetText(kId, layer.GetMatId());
  row.SetText(kThick, StrFormat("%d", layer.GetThick()));
  row.SetText(kAdjust, StrFormat("%.2f", layer.GetAdjust()));
  if (!mat)
    return;
  row.SetText(kCond, StrFormat("%.3f", mat->GetConductivity()));
  row.SetText(kHeatStore, StrFormat("%.3f", mat->GetHeatStoreCoef()));
  row.SetText(kDensity, StrFormat("%.1f", mat->GetDensity()));
  row.SetText(kSpecHeat, StrFormat("%.1f", mat->GetSpecificHeat()));
  row.SetText(kInfi, StrFormat("%.4f", mat->GetInfiltrate()));
}

// Writes the material's own columns and leaves thickness and coefficient alone, since those belong
// to the layer. Each caller sets the coefficient from the remark and decides what happens to the
// thickness.
void TMultiMatGrid::FillLayerFromMaterial(const TMaterial& mat, CSGridRow& row) const {
  row.SetText(kName, mat.GetName());
  row.SetText(kId, mat.GetId());
  row.SetText(kDensity, StrFormat("%.1f", mat.GetDensity()));
  row.SetText(kCond, StrFormat("%.3f", mat.GetConductivity()));
  row.SetText(kSpecHeat, StrFormat("%.1f", mat.GetSpecificHeat()));
  row.SetText(kHeatStore, StrFormat("%.3f", mat.GetHeatStoreCoef()));
  row.SetText(kInfi, StrFormat("%.4f", mat.GetInfiltrate()));
}

std::string TMultiMatGrid::GetMaterialCoef(const std::string& remark) {
  // The factor starts at 1 because the result of the parse is not looked at: a remark that yields
  // nothing has to end up as "1.00".
  double factor = 1;
  ParseAdjustFromRemark(remark, factor);
  return StrFormat("%.2f", factor);
}

void TMultiMatGrid::FillLayers(const TMultiMat& layers) {
  DeleteAll();
  for (long i = 0; i < layers.GetLength(); ++i)
    FillLayerRow(layers.GetAt(i), *AppendRow());
  Invalidate();
}

// Rebuilds the layers from the cell texts alone, so what is shown is what comes back. A
// coefficient of 1.254 is filled in as "1.25" by FillLayerRow and is therefore read back as 1.25.
// Previous contents of the argument are dropped, and an empty grid gives an empty list.
void TMultiMatGrid::ReadLayers(TMultiMat& layers) const {
  layers.Clear();
  for (int r = 0; r < GetRowCount(); ++r) {
    const CSGridRow& row = *GetRowPtr(r);
    TMatLayer layer;
    layer.SetMatId(row.GetText(kId));
    layer.SetThick(AtoiC(row.GetText(kThick)));
    layer.SetAdjust(AtofC(row.GetText(kAdjust)));
    layers.AddTail(layer);
  }
}

std::string TMultiMatGrid::GetMakeupText() const {
  std::string text;
  for (int r = 0; r < GetRowCount(); ++r) {
    const CSGridRow& row = *GetRowPtr(r);
    if (!text.empty())
      text += ",";
    // A row with id 12, thickness 20 and coefficient 1.00 becomes "12*20*1.00". GetLayerRoleColor
    // builds the same form for one row and hands it to TMatLayer::Init, so the order of the three
    // parts must not change.
    text += row.GetText(kId) + "*" + row.GetText(kThick) + "*" + row.GetText(kAdjust);
  }
  return text;
}

std::string TMultiMatGrid::GetLayerId(int index) const {
  if (index == -1)
    index = GetSelectedItem();
  const CSGridRow* row = GetRowPtr(index);
  return row ? row->GetText(kId) : std::string();
}

// Without a selected row nothing changes and the owner is not told. The old coefficient is
// overwritten by the one from the new material's remark, as it was meant for the previous
// material.
void TMultiMatGrid::ReplaceLayerMaterial(const TMaterial& mat) {
  CSGridRow* row = GetSelectedRowPtr();
  if (!row)
    return;
  FillLayerFromMaterial(mat, *row);
  row->SetText(kAdjust, GetMaterialCoef(mat.GetRemark()));
  Invalidate();
  Notify(WM_LAYERS_CHANGED);
}

CSGridRow* TMultiMatGrid::InsertRowAt(int index) {
  // An empty grid is served here too: index 0 is not below a row count of 0, so the row is simply
  // appended.
  if (index >= GetRowCount())
    return AppendRow();
  if (index > 0)
    return InsertRowAfter(GetRowPtr(index - 1));
  // The top: a row at the end, then every row's texts one row down (layer rows carry no row data).
  AppendRow();
  // Runs from the bottom up so that each row is copied before it is overwritten. With rows A, B, C
  // the append gives A, B, C, blank; row 3 takes C, row 2 takes B, row 1 takes A, and row 0 is
  // cleared below. From the top down, A would spread over every row. Only texts move, so a row
  // pointer kept from before now shows its upper neighbour's layer.
  for (int r = GetRowCount() - 1; r > 0; --r)
    for (int c = 0; c < kColumnCount; ++c)
      SetCellText(r, c, GetCellText(r - 1, c));
  for (int c = 0; c < kColumnCount; ++c)
    SetCellText(0, c, {});
  return GetRowPtr(0);
}

void TMultiMatGrid::InsertLayerMaterial(const TMaterial& mat) {
  CSGridRow* row = InsertRowAt(GetSelCount() > 0 ? GetSelectedItem() + 1 : GetRowCount());
  FillLayerFromMaterial(mat, *row);
  row->SetText(kThick, "20");
  row->SetText(kAdjust, GetMaterialCoef(mat.GetRemark()));
  // Sent only after all cells of the new row are written, because the owner may read the layers
  // back while it handles the message.
  Notify(WM_LAYERS_CHANGED);
  UnSelect();
  SelectRow(IndexOf(row));
  Invalidate();
}

// ---- the owner

void TMultiMatGrid::Notify(UINT message, WPARAM wParam) const {
  // SendMessage returns only when the parent has handled the message, so callers have to finish
  // their row changes before calling this.
  if (CWnd* parent = GetParent())
    parent->SendMessage(message, wParam, 0);
}

void TMultiMatGrid::OnDataChanged() { Notify(WM_LAYERS_CHANGED); }

void TMultiMatGrid::OnEndDeleteRow() {
  // Told once the rows are gone, so that an owner reading the layers back reads the rows left.
  Notify(WM_LAYERS_CHANGED);
}

// ---- picks from the material library

bool TMultiMatGrid::PickFromLibrary(std::string (&texts)[kColumnCount]) {
  CTemporaryResourceOverride resources;
  CMatLibDlg dlg(m_ws, this);
  dlg.SetMode(CMatLibDlg::kPick);
  dlg.SetEditable(false);
  dlg.Grid().SetReadOnly(true);
  if (dlg.DoModal() != IDOK)
    return false;
  // The dialog object is still alive after DoModal, so its grid can be asked for the picked row.
  // OK without a single selected row counts as no pick, and the texts are left untouched.
  const CSGridRow* picked = TLibGrid::GetSingleSelectedRow(dlg.Grid());
  if (!picked)
    return false;
  // The two grids order their columns differently, density being column 3 there and 6 here, so
  // each text is copied by name. The library has no thickness, hence the 20 mm start value, and
  // the coefficient is worked out from the remark.
  texts[kName] = picked->GetText(TMatGrid::kName);
  texts[kId] = picked->GetText(TMatGrid::kId);
  texts[kThick] = "20";
  texts[kCond] = picked->GetText(TMatGrid::kCond);
  texts[kHeatStore] = picked->GetText(TMatGrid::kHeatStore);
  texts[kAdjust] = GetMaterialCoef(picked->GetText(TMatGrid::kRemark));
  texts[kDensity] = picked->GetText(TMatGrid::kDensity);
  texts[kSpecHeat] = picked->GetText(TMatGrid::kSpecHeat);
  texts[kInfi] = picked->GetText(TMatGrid::kInfi);
  return true;
}

void TMultiMatGrid::AddLayerFromLibrary() {
  std::string texts[kColumnCount];
  if (!PickFromLibrary(texts))
    return;
  // After the selected row; at the top when none is selected.
  CSGridRow* row = InsertRowAt(GetSelectedItem() + 1);
  for (int c = 0; c < kColumnCount; ++c)
    row->SetText(c, texts[c]);
  if (m_notifyOwner)
    Notify(WM_STRUCT_SELECTED);
  Notify(WM_LAYERS_CHANGED);
  Invalidate();
}

void TMultiMatGrid::AddEmptyLayerFromLibrary() {
  std::string texts[kColumnCount];
  if (!PickFromLibrary(texts))
    return;
  CSGridRow* row = AppendRow();
  row->SetText(kName, texts[kName]);
  row->SetText(kId, texts[kId]);
  Invalidate();
}

void TMultiMatGrid::ReplaceFromLibrary() {
  // Here the owner chooses the material, with wParam 1 meaning replace, and the grid leaves its
  // rows alone. In the other case the selected row is checked before the browser opens, so the
  // user is not asked to pick for nothing.
  if (m_notifyOwner) {
    Notify(WM_PICK_PROJECT_MATERIAL, 1);
    return;
  }
  CSGridRow* row = GetSelectedRowPtr();
  if (!row)
    return;
  std::string texts[kColumnCount];
  if (!PickFromLibrary(texts))
    return;
  for (int c = 0; c < kColumnCount; ++c)
    if (c != kThick)
      row->SetText(c, texts[c]);
  Notify(WM_LAYERS_CHANGED);
  Invalidate();
}

// ---- commands and the context menu

bool TMultiMatGrid::OnCommand(WPARAM wParam, LPARAM lParam) {
  (void)lParam;
  const int id = static_cast<int>(LOWORD(wParam));
  // Ids from 1 to 1000 are claimed by the grid, including those without a case, for which it
  // returns true and does nothing. Ids outside that range are left unhandled. The menu of
  // ShowContextMenu sends its choices here.
  if (id < 1 || id > 1000)
    return false;
  switch (id) {
  case 1:
    // The same command either asks the owner to add a layer, with wParam 0, or opens the browser
    // directly, depending on who manages the materials.
    if (m_notifyOwner)
      Notify(WM_PICK_PROJECT_MATERIAL, 0);
    else
      AddLayerFromLibrary();
    break;
  case 4:
    DoDelete();
    break;
  case 5:
    DoAppendRow();
    break;
  case 7:
    SelectAll();
    break;
  case 10:
    if (!m_notifyOwner)
      AddEmptyLayerFromLibrary();
    break;
  case 12:
    ReplaceFromLibrary();
    break;
  case 13:
    InsertCopyAfter();
    break;
  case 170:
    if (m_notifyOwner)
      Notify(WM_ADD_LIBRARY_MATERIAL);
    break;
  case 1000:
    Notify(WM_LAYER_ADJUST_KD);
    break;
  default:
    break;
  }
  return true;
}

void TMultiMatGrid::ShowContextMenu(int x, int y) {
  const UINT editable = m_editable ? MF_STRING : MF_STRING | MF_GRAYED;
  // Copy, replace and delete act on existing rows, so they need a selection as well as an editable
  // grid. Both states are worked out each time the menu opens.
  const UINT onRows = m_editable && GetSelCount() > 0 ? MF_STRING : MF_STRING | MF_GRAYED;
  CMenu menu;
  menu.CreatePopupMenu();
  if (m_notifyOwner)
    menu.AppendMenu(editable, 170, "从材料库添加");
  menu.AppendMenu(editable, 1, "添加");
  menu.AppendMenu(onRows, 13, "复制");
  menu.AppendMenu(onRows, 12, "更换");
  menu.AppendMenu(onRows, 4, "删除");
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, this);
  menu.DestroyMenu();
}

void TMultiMatGrid::OnRClickRow(int row, int col, CPoint at) {
  CSGrid::OnRClickRow(row, col, at);
  ShowContextMenu(at.x, at.y);
}

LRESULT TMultiMatGrid::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_RBUTTONDOWN) {
    // The base class handles the click first, so the menu's greyed items follow the selection it
    // leaves. The point arrives in client coordinates and has to be converted, because the menu is
    // placed in screen coordinates.
    const LRESULT result = CSGrid::WindowProc(message, wParam, lParam);
    if (m_contextMenuOn) {
      CPoint at = PointOfLParam(lParam);
      ClientToScreen(&at);
      ShowContextMenu(at.x, at.y);
    }
    return result;
  }
  return CSGrid::WindowProc(message, wParam, lParam);
}

// ---- editing

CSCellCtrl* TMultiMatGrid::OnGetEditCtrl(CSGridCell& cell) {
  // Name, thickness and coefficient get an editor. The other six columns, read-only since the
  // constructor, get null.
  switch (cell.GetColIndex()) {
  case kName:
    return new XXCellEditEx(cell, 0, GetColDecimals(kName), 1);
  case kThick:
    return new XXCellEdit(cell, 1, GetColDecimals(kThick));
  case kAdjust:
    return new XXCellEditEx(cell, 1, GetColDecimals(kAdjust), 0);
  default:
    return nullptr;
  }
}

bool TMultiMatGrid::OnModified(CSGridCell& cell, const std::string& newText) {
  if (!CSGrid::OnModified(cell, newText))
    return false;
  if (cell.GetColIndex() == kThick)
    return ReadTypedCellInt(*this, cell, newText).has_value();
  if (cell.GetColIndex() != kAdjust)
    return true;
  const std::optional<double> read = ReadTypedCellNumber(*this, cell, newText);
  if (!read)
    return false;
  const double x = *read;
  // Both ends are excluded with a margin of 0.01, matching the two decimals shown: 0.005 and 1.995
  // are refused, while 0.02 and 1.98 pass.
  if (std::fabs(x) < 0.01 || x < 0 || std::fabs(x - 2) < 0.01 || x > 2) {
    MessageBox("修正系数必须介于0到2之间！", {}, MB_OK);
    return false;
  }
  return true;
}

bool TMultiMatGrid::OnKeyDelete() {
  const CSCellCtrl* editor = GetEditCtrl();
  // The name must go on matching the id and the thermal values beside it, so Delete in an open
  // name editor only beeps. With any other editor, or none, the base class decides.
  if (editor && editor->GetCell() && editor->GetCell()->GetColIndex() == kName) {
    Beep(400, 100);
    return true;
  }
  return CSGrid::OnKeyDelete();
}

bool TMultiMatGrid::OnCellButtonTip(CSGridCell& cell, std::string& tip) {
  if (cell.GetColIndex() == kName) {
    tip = "更换材料";
    return true;
  }
  if (cell.GetColIndex() == kAdjust) {
    tip = "修正系数参考";
    return true;
  }
  return CSGrid::OnCellButtonTip(cell, tip);
}

bool TMultiMatGrid::OnCellButtonDown(CSGridCell& cell, std::string& text) {
  if (cell.GetColIndex() == kName) {
    // The name is not typed: the editor's text gives way to the material picked.
    if (IsEditing())
      EndEdit(false);
    ReplaceFromLibrary();
    // False because the row has already been written, or the owner asked, and the caller's text
    // was not changed.
    return false;
  }
  if (cell.GetColIndex() == kAdjust)
    return ShowCoefficientReference(cell, text);
  return CSGrid::OnCellButtonDown(cell, text);
}

bool TMultiMatGrid::ShowCoefficientReference(CSGridCell& cell, std::string& text) {
  // A reference shown by this call takes precedence; the dialogs below are the fallback.
  if (ShowReference(this, kRefKey, {}))
    return false;
  AcAxDocLock lock;
  CTemporaryResourceOverride resources;
  const std::string stdName = m_ws ? m_ws->GetStdName() : std::string();
  // The standard's name overrides the configured mode. Modes 0 and 2 only display a reference,
  // mode 1 lets the user pick a value, and any other mode does nothing.
  const int mode = stdName.find("武汉城市圈居建2009") != std::string::npos ? 2 : CVesStdSetting::g_stdSet.GetModiRefMode();
  if (mode == 0) {
    EnsurePictureRefTemplate();
    CDialog dlg(kPictureRefDlg, this);
    dlg.DoModal();
    return false;
  }
  if (mode == 2) {
    CModiRef2Dlg dlg(this);
    dlg.DoModal();
    return false;
  }
  if (mode != 1)
    return false;
  CMatXZXSDlg dlg(this);
  if (dlg.DoModal() != IDOK || dlg.GetSelectedIndex() < 0 ||
      dlg.GetSelectedIndex() >= static_cast<int>(dlg.GetEntries().size()))
    return false;
  const std::string value = DoubleToStr(dlg.GetEntries()[static_cast<size_t>(dlg.GetSelectedIndex())].coefficient, 3, true);
  CSCellCtrl* editor = GetEditCtrl();
  if (editor && editor->GetCell() == &cell) {
    // Pressed in the open editor: the editor takes the value and the edit ends with it.
    if (editor->GetEditText() != value) {
      editor->SetEditText(value);
      editor->SetModified(1);
    }
    EndEdit(true);
    // The value has already gone in through the editor, so the caller must not set the text a
    // second time.
    return false;
  }
  text = value;
  return true;
}

// ---- colours of layer roles

COLORREF TMultiMatGrid::GetLayerRoleColor(int rowIndex) const {
  const CSGridRow* row = GetRowPtr(rowIndex);
  if (!row)
    return RGB(0, 0, 0);
  TMatLayer layer;
  layer.Init(row->GetText(kId) + "*" + row->GetText(kThick) + "*" + row->GetText(kAdjust));
  TMatLib linked;
  TMaterial* mat = nullptr;
  if (m_linkedMatGrid) {
    // The linked grid is stored into a temporary library on every call, so colours follow its
    // current rows, even edits not yet saved. The price is a full copy for each name or id cell
    // painted.
    m_linkedMatGrid->StoreToGroup(linked);
    mat = linked.FindMatByID(row->GetText(kId));
  } else if (m_ws) {
    mat = m_ws->m_matLib.FindMatByID(row->GetText(kId));
  }
  if (!mat)
    return RGB(0, 0, 0);
  layer.SetMaterial(mat, false);
  const CHeatConJudge& judge = CVesStdSetting::g_stdSet.GetHeatConJudge();
  const bool insulating = judge.IsHeatInsMatLay(&layer);
  const bool bearing = judge.IsConsMatLay(&layer);
  COLORREF color = RGB(0, 0, 0);
  if (insulating && bearing)
    color = judge.m_clrHeatInsCons;
  else if (insulating)
    color = judge.m_clrHeatIns;
  else if (bearing)
    color = judge.m_clrCons;
  // The material belongs to the temporary library or the working set. The temporary one is
  // destroyed before the layer, being declared after it, so the link is cut first.
  layer.SetMaterial(nullptr, false);
  return color;
}

void TMultiMatGrid::OnBeforeRefresh(CSGridCell& cell) {
  // Only the name and id carry the role colour; other cells keep the colour already set.
  if (cell.GetColIndex() != kName && cell.GetColIndex() != kId)
    return;
  if (CDC* dc = GetPaintDC())
    dc->SetTextColor(GetLayerRoleColor(cell.GetRowIndex()));
}
