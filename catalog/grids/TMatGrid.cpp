// TMatGrid.cpp - columns, editors, checks, automatic values, hatch and colour cells, and the
// library of the material grid.
#include "grids/TMatGrid.h"

#include "grids/TypedCellNumber.h"
#include "grids/XXCellEdit.h"
#include "module/LayerCatalogModule.h"

#include "app/XXCellEditEx.h"
#include "library/TMatLib.h"
#include "library/TMaterial.h"
#include "settings/TWorkSet.h"

#include "cad/AcRxDynamicLinker.h"
#include "cad/AcedColorDialog.h"
#include "cad/AcutResbuf.h"
#include "cad/AdsCodes.h"
#include "cad/EdLisp.h"

#include "draftkernel/ColorIndex.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "ui/CDC.h"
#include "ui/MessageBoxService.h"

#include <cmath>
#include <optional>

namespace {

struct SColumn {
  const char* header;
  int width;
};

const SColumn kColumns[12] = {
    {"类别\\名称", 190},
    {"编号", 40},
    {"库别", 0},
    {"密度\n(kg/m3)", 45},
    {"导热系数\n(W/m.K)", 51},
    {"比热容\n(J/kg.K)", 51},
    {"蓄热系数\nW/(m2.K)", 60},
    {"蓄热系数理论值\nW/(m2.K)", 0},
    {"蒸汽渗透系数\ng/(m.h.kPa)", 76},
    {"填充图案", 70},
    {"颜色", 27},
    {"备注", 300},
};

std::string FolderOf(const std::string& path) {
  const size_t last = path.rfind('\\');
  return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

} // namespace

TMatGrid::TMatGrid(TWorkSet* ws, bool useModuleLib, bool projectGrid)
    : TLibGrid(1, projectGrid), m_useModuleLib(useModuleLib), m_ws(ws) {
  SetTreeLine(true);
  SetColPosFix(1);
  for (const SColumn& c : kColumns)
    AppendColumn(c.header, c.width);
  for (int c : {kId, kLib, kHeatStoreCalc}) {
    GetCol(c)->SetReadOnly(true);
    GetCol(c)->SetBackColor(GetSysColor(COLOR_BTNFACE));
  }
  GetCol(kSpecHeat)->SetRightButton(true);
  GetCol(kHeatStore)->SetRightButton(true);
  SetAutoFillRight(true);
}

TMatGrid::~TMatGrid() = default;

TMatLib& TMatGrid::GetLib() const { return m_useModuleLib || !m_ws ? g_MatLib : m_ws->m_matLib; }

// ---- rows

void TMatGrid::InitNewRow(CSGridRow& row) {
  TLibGrid::InitNewRow(row);
  if (row.GetText(kName).empty()) {
    row.SetText(kName, "新材料" + row.GetText(kId));
    row.SetText(kDensity, "1000.0");
    row.SetText(kCond, "1.000");
    row.SetText(kSpecHeat, "1000.0");
    row.SetText(kHeatStore, "10.000");
    row.SetText(kInfi, "0.0000");
  }
  if (IsProjectGrid())
    row.SetText(12, "");
}

void TMatGrid::NewMaterialRow() {
  CSGridRow* row = nullptr;
  if (GetRowCount() > 0) {
    if (GetSelCount() == 0)
      SelectRow(GetRowCount() - 1);
    row = InsertRowAfter(GetSelectedRowPtr());
  } else {
    row = AppendRow();
    SelectRow(IndexOf(row));
  }
  InitNewRow(*row);
  MoveTo(IndexOf(row));
}

bool TMatGrid::DoGridCommand(int id) {
  switch (id) {
  case 1:
    NewMaterialRow();
    return true;
  case 13: {
    CSGridRow* row = GetSingleSelectedRow(*this);
    if (!row)
      return true;
    const auto* data = dynamic_cast<const TLibRowData*>(row->GetRowData());
    if (CSGridRow* copy = InsertCopyAfter(row)) {
      if (data)
        copy->SetRowData(new TLibRowData(data->GetSource()));
      if (IsProjectGrid())
        copy->SetText(12, "");
    }
    return true;
  }
  case 17: {
    NewMaterialRow();
    CSGridRow* row = GetSelectedRowPtr();
    if (!row || IsCategory(*row))
      return true;
    TMaterial picked;
    if (SelectMatFromLib(picked, this, 1)) {
      const std::string id = row->GetText(kId);
      FillMaterialRow(picked, *row, {});
      row->SetText(kId, id);
      Invalidate();
      OnDataChanged();
    }
    return true;
  }
  default:
    return TLibGrid::DoGridCommand(id);
  }
}

void TMatGrid::AppendMaterial(TMaterial& mat) {
  CSGridRow* row = AppendRow();
  InitNewRow(*row);
  MoveTo(IndexOf(row));
  mat.SetId(row->GetText(kId));
  FillMaterialRow(mat, *row, {});
  Invalidate();
  StoreToGroup(GetLib());
}

// ---- editing

CSCellCtrl* TMatGrid::OnGetEditCtrl(CSGridCell& cell) {
  switch (cell.GetColIndex()) {
  case kDensity:
    return new XXCellEdit(cell, 1, 1);
  case kCond:
    return new XXCellEdit(cell, 1, 3);
  case kInfi:
    return new XXCellEdit(cell, 1, 4);
  case kSpecHeat:
    return new XXCellEditEx(cell, 1, 1, 0);
  case kHeatStore:
    return new XXCellEditEx(cell, 1, 3, 0);
  default:
    return nullptr;
  }
}

bool TMatGrid::OnCellButtonDown(CSGridCell& cell, std::string& text) {
  const int col = cell.GetColIndex();
  if (col != kSpecHeat && col != kHeatStore)
    return TLibGrid::OnCellButtonDown(cell, text);
  CSGridRow& row = *cell.GetRow();
  TMaterial mat;
  ReadMaterialRow(mat, row);
  FillMaterialRow(mat, row, {});
  text = col == kSpecHeat ? StrFormat("%.1f", mat.CalcSpecificHeat()) : StrFormat("%.3f", mat.CalcHeatStoreCoef());
  return true;
}

bool TMatGrid::OnCellButtonTip(CSGridCell& cell, std::string& tip) {
  if (cell.GetColIndex() != kSpecHeat && cell.GetColIndex() != kHeatStore)
    return false;
  tip = "自动计算";
  return true;
}

bool TMatGrid::OnModified(CSGridCell& cell, const std::string& newText) {
  if (!TLibGrid::OnModified(cell, newText))
    return false;
  const int col = cell.GetColIndex();
  double x = 0.0;
  if (col == kDensity || col == kCond || col == kSpecHeat || col == kHeatStore) {
    // Read whole: a text that is no number is refused, named, and the cell keeps its value.
    const std::optional<double> read = ReadTypedCellNumber(*this, cell, newText);
    if (!read)
      return false;
    x = *read;
  }
  const char* message = nullptr;
  switch (col) {
  case kDensity:
    if (std::fabs(x) < 0.1 || x < 0)
      message = "密度必须大于0！";
    break;
  case kCond:
    if (std::fabs(x) < 0.001 || x < 0)
      message = "导热系数必须大于0！";
    break;
  case kSpecHeat:
    if (std::fabs(x) < 0.1 || x < 0)
      message = "定压比热必须大于0！";
    break;
  case kHeatStore:
    if (std::fabs(x) < 0.001 || x < 0)
      message = "蓄热系数必须大于0";
    break;
  default:
    break;
  }
  if (message) {
    MessageBox(message, {}, MB_OK);
    return false;
  }
  return true;
}

std::string TMatGrid::PickHatchPattern(const std::string& current) {
  // The pattern manager is an outside module; loading one that is loaded already does nothing.
  if (!acrxLoadModule("PatternDepot", true, true))
    return {};
  resbuf* args = acutBuildList(RTSTR, "I_PatMan", RTSTR, current.c_str(), 0);
  resbuf* result = nullptr;
  std::string answer;
  if (acedInvoke(args, &result) == RTNORM && result && result->restype == RTSTR && result->resval.rstring)
    answer = result->resval.rstring;
  acutRelRb(result);
  acutRelRb(args);
  return answer;
}

bool TMatGrid::OnBeforeEdit(CSGridCell& cell) {
  if (!TLibGrid::OnBeforeEdit(cell))
    return false;
  const int col = cell.GetColIndex();
  if (col == kHatch) {
    SelectRow(cell.GetRowIndex());
    SetCurrentCell(cell.GetRowIndex(), col);
    const std::string answer = PickHatchPattern(cell.GetText());
    if (!answer.empty() && answer != cell.GetText()) {
      cell.SetText(answer);
      Invalidate();
      OnDataChanged();
    }
    return false;
  }
  if (col == kColor) {
    int index = AtoiC(cell.GetText());
    if (acedSetColorDialog(index, true, 0)) {
      cell.SetText(StrFormat("\n%d", index)); // readers of the text skip the line break
      Invalidate();
      OnDataChanged();
    }
    return false;
  }
  return true;
}

int TMatGrid::OnRefresh(CSGridCell& cell) {
  if (cell.GetColIndex() != kColor || IsCategory(*cell.GetRow()))
    return TLibGrid::OnRefresh(cell);
  if (CDC* dc = GetPaintDC()) {
    CRect rect = cell.GetRect();
    CRect outline(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
    dc->Rectangle(outline);
    dc->FillSolidRect(rect, ColorToRGB(AtoiC(cell.GetText())));
  }
  return 0;
}

void TMatGrid::OnDblClick(CSGridCell* cell) {
  if (cell && !IsCategory(*cell->GetRow())) {
    if (CWnd* parent = GetParent())
      parent->SendMessage(WM_COMMAND, 37000, 0);
    return;
  }
  TLibGrid::OnDblClick(cell);
}

// ---- the library

bool TMatGrid::AskSave() const {
  return MessageBox(StrFormat("材料库 %s 已被修改，是否保存？", GetLib().GetFilePath()), {},
                    MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void TMatGrid::OpenLib(const std::string& path) {
  if (path == GetLib().GetFilePath())
    return;
  if (IsModified() && AskSave())
    SaveLib();
  const std::string folder = FolderOf(path);
  const bool opened = m_useModuleLib || !m_ws ? OpenCurMatLib(folder) : OpenWorkMatLib(*m_ws, folder, folder);
  if (opened)
    g_sMatLibDir = folder;
  ReloadFromGroup(GetLib(), 0, {});
  SetColWidth(kLib, 0);
  if (CWnd* parent = GetParent())
    parent->SetWindowText("材料库(" + GetLib().GetFilePath() + ")");
  SetModified(0);
}

void TMatGrid::OpenLibs(const std::vector<std::string>& paths, const std::string& label) {
  if (IsModified() && AskSave())
    SaveLib();
  if (paths.empty())
    return;
  if (g_MatLib.OpenMatLib(paths[0]))
    for (size_t i = 1; i < paths.size(); ++i)
      if (!g_MatLib.TItemGroup::OpenMatLib(paths[i], false, static_cast<int>(i)))
        break;
  SetLibNames(paths);
  ReloadFromGroup(GetLib(), 0, {});
  SetColWidth(kLib, 50);
  if (CWnd* parent = GetParent())
    parent->SetWindowText("材料库(" + label + ")");
  SetModified(0);
}

void TMatGrid::SaveLib() {
  StoreToGroup(GetLib());
  if (!m_useModuleLib && m_ws) {
    // A working set's library is saved with its working set, never into a library table.
    SetModified(0);
    return;
  }
  // In renumber mode the owner saves the construction and the material table as one pair.
  const bool saved = m_renumberMode && m_renumberSave ? m_renumberSave() : SaveCurMatLib(g_sMatLibDir);
  if (saved)
    SetModified(0);
}

void TMatGrid::RestoreLib() {
  ReloadFromGroup(GetLib(), 0, {});
  SetModified(0);
}
