// TWorkMatGrid.cpp - use counts, guarded deletes, library replacement, source marks and the heat
// storage check of the project's material grid.
#include "project/TWorkMatGrid.h"

#include "grids/CellToolHit.h"
#include "module/LayerCatalogModule.h"
#include "project/SheetMessages.h"

#include "library/CompareFloat.h"
#include "library/IniKeyAccess.h"
#include "library/TDataSource.h"
#include "library/TMatLib.h"
#include "library/TMaterial.h"

#include "base/AppPaths.h"
#include "base/NumberText.h"
#include "base/SaidOnce.h"
#include "base/StrFormat.h"
#include "ui/CDC.h"
#include "ui/CMenu.h"
#include "ui/MessageBoxService.h"

#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr COLORREF kSourceBack = RGB(255, 255, 220);
constexpr COLORREF kChanged = RGB(0, 0, 255);
constexpr COLORREF kOff = RGB(255, 0, 0);

std::optional<double> g_heatStoreTolerance; // read once per run

// The text of a source value as the tip shows it.
std::string SourceText(const std::string& text) { return text.empty() ? "*空*" : text; }

// Restores the no-confirmation switch on every way out.
class NoConfirmScope {
public:
  explicit NoConfirmScope(TLibGrid& grid) : m_grid(grid), m_previous(grid.GetNoDelConfirm()) { grid.SetNoDelConfirm(1); }
  ~NoConfirmScope() { m_grid.SetNoDelConfirm(m_previous); }
  NoConfirmScope(const NoConfirmScope&) = delete;
  NoConfirmScope& operator=(const NoConfirmScope&) = delete;

private:
  TLibGrid& m_grid;
  int m_previous;
};

} // namespace

TWorkMatGrid::TWorkMatGrid(TWorkSet* ws) : TMatGrid(ws, false, true) {
  AppendColumn("使用计数", 0);
  GetCol(kUseCount)->SetReadOnly(true);
  GetCol(kUseCount)->SetBackColor(GetSysColor(COLOR_BTNFACE));
  GetCol(kName)->SetRightButton(true);
  SetAutoFillRight(false);
}

TWorkMatGrid::~TWorkMatGrid() = default;

// ---- tolerance

double TWorkMatGrid::GetHeatStoreTolerance() {
  if (!g_heatStoreTolerance) {
    std::string text;
    g_heatStoreTolerance = 0.01;
    const std::string file = g_sAppRoot + "Sys\\vesk.ini";
    if (ReadFromIni(file.c_str(), "其他设置", "蓄热系数允许误差", text)) {
      // Read whole: a setting that is no number ("abc" was 0, marking every material) is named and
      // the tolerance stays the one without a setting.
      std::string refusal;
      if (const std::optional<double> read = ReadFieldNumber("蓄热系数允许误差", text, &refusal))
        g_heatStoreTolerance = *read;
      else
        SayOnce("\n " + file + "：" + refusal + "，按0.01计");
    }
  }
  return *g_heatStoreTolerance;
}

void TWorkMatGrid::ForgetHeatStoreTolerance() { g_heatStoreTolerance.reset(); }

// ---- notifications

void TWorkMatGrid::Notify(UINT message) const {
  if (CWnd* parent = GetParent())
    parent->SendMessage(message, 0, 0);
}

void TWorkMatGrid::OnDataChanged() {
  TMatGrid::OnDataChanged();
  Notify(WM_MATERIALS_CHANGED);
}

void TWorkMatGrid::EnableSelectButton() const {
  // The sheet's "选择" sits beside the pages: look for it up the parent chain.
  for (CWnd* w = GetParent(); w; w = w->GetParent())
    if (CWnd* button = w->GetDlgItem(IDC_SHEET_SELECT)) {
      button->EnableWindow(GetSelCount() > 0);
      return;
    }
}

void TWorkMatGrid::OnRowSelectChange() {
  TMatGrid::OnRowSelectChange();
  EnableSelectButton();
}

void TWorkMatGrid::Pick() {
  StoreToGroup(GetLib());
  Notify(WM_MATERIAL_PICKED);
}

void TWorkMatGrid::OnDblClick(CSGridCell* cell) {
  if (!IsChoosing()) {
    TLibGrid::OnDblClick(cell); // fold or unfold
    return;
  }
  if (GetSelCount() > 0)
    Pick();
}

void TWorkMatGrid::OnRClickRow(int row, int col, CPoint at) {
  (void)row, (void)col;
  if (IsContextMenuOn())
    ShowContextMenu(at.x, at.y);
}

// ---- the library button

bool TWorkMatGrid::OnCellButtonDown(CSGridCell& cell, std::string& text) {
  if (TMatGrid::OnCellButtonDown(cell, text))
    return true;
  CSGridRow& row = *cell.GetRow();
  if (cell.GetColIndex() != kName || IsCategory(row))
    return false;
  TMaterial picked;
  if (!SelectMatFromLib(picked, this, 1))
    return false;
  const std::string id = row.GetText(kId);
  const std::string uses = row.GetText(kUseCount);
  FillMaterialRow(picked, row, {});
  row.SetText(kId, id); // the layers that use it keep working
  row.SetText(kUseCount, uses);
  text = row.GetText(kName);
  Invalidate();
  OnDataChanged();
  return true;
}

bool TWorkMatGrid::OnCellButtonTip(CSGridCell& cell, std::string& tip) {
  if (cell.GetColIndex() == kName) {
    tip = "导入材料";
    return true;
  }
  return TMatGrid::OnCellButtonTip(cell, tip);
}

// ---- deletes

bool TWorkMatGrid::InUse(const CSGridRow& row) {
  if (!row.GetText(kUseCount).empty())
    return true;
  // A category takes its materials with it.
  const CSGridTreeRow* t = const_cast<CSGridRow&>(row).AsTreeRow();
  for (int i = 0; t && i < t->GetChildNum(); ++i)
    if (InUse(*t->GetChildRow(i)))
      return true;
  return false;
}

bool TWorkMatGrid::OnDeleteRow(CSGridRow& row) {
  if (GetNoDelConfirm() == 0 && InUse(row)) {
    MessageBox("无法删除——此材料正被某些构造使用！", "失败", MB_OK);
    return false;
  }
  return TMatGrid::OnDeleteRow(row);
}

void TWorkMatGrid::OnCommand101() {
  NoConfirmScope scope(*this);
  std::vector<CSGridRow*> rows;
  GetSelectedRows(rows);
  std::string used;
  for (const CSGridRow* row : rows)
    if (InUse(*row))
      used += (used.empty() ? "" : ", ") + row->GetText(kId);
  if (!used.empty()) {
    MessageBox("以下材料正被某些构造使用，无法删除！\n材料编号：" + used, "警告：", MB_OK);
    return;
  }
  if (rows.empty() || MessageBox("真的要删除所有选中的材料吗？", "请确认", MB_YESNO | MB_DEFBUTTON2) != IDYES)
    return;
  std::vector<int> indices;
  for (const CSGridRow* row : rows)
    indices.push_back(IndexOf(row));
  for (auto it = indices.rbegin(); it != indices.rend(); ++it) {
    UnSelect();
    if (SelectRow(*it))
      DeleteSelectedRows();
  }
}

bool TWorkMatGrid::OnKeyDelete() {
  if (IsEditing())
    return false;
  if (GetSelCount() < 2)
    DeleteSelectedRows();
  else
    OnCommand101();
  return true;
}

void TWorkMatGrid::ShowContextMenu(int x, int y) {
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 17, "从材料库中导入");
  menu.AppendMenu(MF_STRING, 1, "新建材料");
  if (GetSelCount() == 1) {
    menu.AppendMenu(MF_STRING, 13, "复制材料");
    menu.AppendMenu(MF_STRING, 4, "删除材料");
  } else {
    menu.AppendMenu(MF_STRING | MF_GRAYED, 13, "复制材料");
    menu.AppendMenu(MF_STRING, 101, "删除材料");
  }
  menu.AppendMenu(MF_STRING, 14, "查找材料");
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, this);
  menu.DestroyMenu();
}

// ---- marks

bool TWorkMatGrid::DiffersFromSource(const CSGridRow& row, int col, std::string* original) const {
  const auto* data = dynamic_cast<const TLibRowData*>(row.GetRowData());
  if (!data || IsCategory(row))
    return false;
  TMaterial source;
  if (!data->GetSource().GetMat(source))
    return false;
  TMaterial mat;
  ReadMaterialRow(mat, row);
  auto number = [&](double a, double b, unsigned char digits, const char* format) {
    if (CompareFloat(a, b, digits) == 0)
      return false;
    if (original)
      *original = StrFormat(format, b);
    return true;
  };
  auto text = [&](const std::string& a, const std::string& b) {
    if (a == b)
      return false;
    if (original)
      *original = SourceText(b);
    return true;
  };
  switch (col) {
  case kName:
    return text(mat.GetName(), source.GetName());
  case kDensity:
    return number(mat.GetDensity(), source.GetDensity(), 1, "%.1f");
  case kCond:
    return number(mat.GetConductivity(), source.GetConductivity(), 3, "%.3f");
  case kSpecHeat:
    return number(mat.GetSpecificHeat(), source.GetSpecificHeat(), 1, "%.1f");
  case kHeatStore:
    return number(mat.GetHeatStoreCoef(), source.GetHeatStoreCoef(), 3, "%.3f");
  case kInfi:
    return number(mat.GetInfiltrate(), source.GetInfiltrate(), 4, "%.4f");
  case kRemark:
    return text(mat.GetRemark(), source.GetRemark());
  default:
    return false;
  }
}

bool TWorkMatGrid::IsHeatStoreOff(const CSGridRow& row) const {
  if (IsCategory(row))
    return false;
  TMaterial mat;
  ReadMaterialRow(mat, row);
  return std::fabs(mat.GetHeatStoreCoef() - mat.CalcHeatStoreCoef()) > GetHeatStoreTolerance();
}

COLORREF TWorkMatGrid::GetCellTextColor(int row, int col) const {
  const CSGridRow* r = GetRowPtr(row);
  if (!r)
    return RGB(0, 0, 0);
  COLORREF color = RGB(0, 0, 0);
  if (col != kId && DiffersFromSource(*r, col, nullptr))
    color = kChanged;
  if (col == kHeatStore && m_paramCheck && IsHeatStoreOff(*r))
    color = kOff;
  return color;
}

COLORREF TWorkMatGrid::GetCellBackColor(int row, int col) const {
  const CSGridRow* r = GetRowPtr(row);
  if (r && col != kId && dynamic_cast<const TLibRowData*>(r->GetRowData()))
    return kSourceBack;
  return RGB(255, 255, 255);
}

void TWorkMatGrid::OnBeforeRefresh(CSGridCell& cell) {
  TMatGrid::OnBeforeRefresh(cell);
  CDC* dc = GetPaintDC();
  if (!dc)
    return;
  const int row = cell.GetRowIndex(), col = cell.GetColIndex();
  const CSGridRow& r = *cell.GetRow();
  if (col != kId && dynamic_cast<const TLibRowData*>(r.GetRowData()))
    dc->SetBkColor(kSourceBack);
  if ((col != kId && DiffersFromSource(r, col, nullptr)) || (col == kHeatStore && m_paramCheck && IsHeatStoreOff(r)))
    dc->SetTextColor(GetCellTextColor(row, col));
}

bool TWorkMatGrid::OnCellTip(int row, int col, std::string& tip) const {
  const CSGridRow* r = GetRowPtr(row);
  std::string original;
  if (!r || col == kId || !DiffersFromSource(*r, col, &original))
    return false;
  tip = "已修改,原值:" + original;
  return true;
}

std::intptr_t TWorkMatGrid::OnToolHitTest(CPoint point, TOOLINFO* info) const {
  return CellToolHitTest(*this, point, info);
}
