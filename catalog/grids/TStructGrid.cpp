// TStructGrid.cpp - columns, editors and checks of the construction grid, the automatic K and D,
// the picture list, the choice by double click, and the construction library it opens and saves.
#include "grids/TStructGrid.h"

#include "browsers/CStructLibDlg.h"
#include "grids/TypedCellNumber.h"
#include "grids/XXCellEdit.h"
#include "module/LayerCatalogModule.h"

#include "app/XXCellEditEx.h"
#include "library/TMatStruct.h"
#include "library/TMultiMat.h"
#include "library/TStructLib.h"
#include "settings/TWorkSet.h"

#include "base/FindFiles.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "ui/CComboBox.h"
#include "ui/CDC.h"
#include "ui/MessageBoxService.h"

#include <cmath>
#include <optional>

namespace {

struct SStructColumn {
  const char* header;
  int width;
};

// Entries follow the column enum, as the constructor appends them in this order. The calculated K
// and the make-up get width 0 but still hold text: UpdateComputedK writes the one, and OnDblClick
// reads layers from the other.
const SStructColumn kStructColumns[TStructGrid::kColumnCount] = {
    {"类别\\名称", 390},
    {"编号", 30},
    {"传热系数\n(W/m2.K)", 55},
    {"传热系数\n计算值(W/m2.K)", 0},
    {"热惰性指标", 65},
    {"遮阳系数", 52},
    {"做法", 0},
    {"图片", 80},
    {"备注", 100},
};

// Below this a K, D or shading coefficient counts as none (the numbers are typed with 3 decimals).
constexpr double kNoValue = 0.001;

// Keeps the trailing backslash, so "D:\lib\walls" gives "D:\lib\". A path without a backslash
// gives an empty folder.
std::string StructFolderOf(const std::string& path) {
  const size_t last = path.rfind('\\');
  return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

} // namespace

TStructGrid::TStructGrid(TWorkSet* ws) : TLibGrid(1, false), m_ws(ws) {
  SetTreeLine(true);
  SetColPosFix(1);
  for (const SStructColumn& c : kStructColumns)
    AppendColumn(c.header, c.width);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  for (int c : {kId, kKCalc, kMakeup}) {
    GetCol(c)->SetReadOnly(true);
    GetCol(c)->SetBackColor(face);
  }
  GetCol(kId)->SetTextColor(RGB(0, 100, 0));
  // The entries of this column's list come from OnCellComboString.
  GetCol(kPicture)->SetComboEdit(true);
  // K and D get their "自动计算" button from their editors; the columns carry the button too, so
  // that a cell's button can be pressed without opening its editor first.
  GetCol(kK)->SetRightButton(true);
  GetCol(kD)->SetRightButton(true);
  SetAutoFillRight(true);
}

TStructGrid::~TStructGrid() = default;

// Needs a working set, as the pointer is not checked here. OpenLib, SaveLib and RestoreLib return
// early without one, and AskSave may only be called when there is one.
TStructLib& TStructGrid::GetStructLib() const { return m_ws->m_structLib; }

// Windows are the special case throughout the grid: their K and D are typed instead of computed,
// their shading default differs, and their make-up is not checked for missing materials.
bool TStructGrid::IsInWindowCategory(const CSGridRow& row) { return IsWindowCategory(TopCategoryName(row)); }

// ---- rows

void TStructGrid::InitNewRow(CSGridRow& row) {
  // The base class goes first because the default name is built from the row's id: id 7 gives
  // "新构造7".
  TLibGrid::InitNewRow(row);
  if (row.GetText(kName).empty())
    row.SetText(kName, StrFormat("新构造%s", row.GetText(kId)));
  // A value that is no number or 0 (a new row's empty cell) takes the category's default.
  const auto none = [&](int col) { return ReadFieldNumber({}, row.GetText(col)).value_or(0.0) == 0; };
  if (none(kK))
    row.SetText(kK, "4.000");
  if (none(kD))
    row.SetText(kD, "1.000");
  const CSGridTreeRow* t = row.AsTreeRow();
  // The shading default depends on the category, so a row without a parent gets none. Under a
  // window category it is 1.000, elsewhere 0.000.
  if (none(kSC) && t && t->GetParentRow())
    row.SetText(kSC, IsInWindowCategory(row) ? "1.000" : "0.000");
}

void TStructGrid::ReadLinkedStruct(const CSGridRow& row, TMatStruct& st) const {
  // Builds a fresh construction from the row's texts for each calculation, so K and D follow the
  // current cells. The layers hold only material ids until they are linked to the working set's
  // library; without a working set that step is left out.
  ReadStructRow(st, row);
  const CSGridTreeRow* t = const_cast<CSGridRow&>(row).AsTreeRow();
  if (t && t->GetParentRow())
    st.SetUsageName(TopCategoryName(row));
  if (m_ws)
    st.FindMatPtrIn(m_ws->m_matLib, false);
}

void TStructGrid::UpdateComputedK(int index) {
  if (index == -1)
    index = GetSelectedItem();
  CSGridRow* row = GetRowPtr(index);
  if (!row)
    return;
  TMatStruct st;
  ReadLinkedStruct(*row, st);
  st.CalUValue();
  // The result goes into the calculated column and leaves the K the user typed or accepted
  // untouched.
  row->SetText(kKCalc, StrFormat("%.3f", st.CalcK()));
  Invalidate();
}

// ---- editing

CSCellCtrl* TStructGrid::OnGetEditCtrl(CSGridCell& cell) {
  const int col = cell.GetColIndex();
  if (col != kK && col != kD && col != kSC)
    return TLibGrid::OnGetEditCtrl(cell);
  // Shading coefficients, and the K and D of windows, get the plain editor because there is
  // nothing to compute for them. Other rows get the extended one, which carries the automatic
  // calculation button.
  if (col == kSC || IsInWindowCategory(*cell.GetRow()))
    return new XXCellEdit(cell, 1, 3);
  return new XXCellEditEx(cell, 1, 3, 0);
}

bool TStructGrid::OnCellButtonTip(CSGridCell& cell, std::string& tip) {
  if (TLibGrid::OnCellButtonTip(cell, tip))
    return true;
  switch (cell.GetColIndex()) {
  case kK:
  case kD:
    tip = "自动计算";
    return true;
  case kMakeup:
    tip = "做法编辑";
    return true;
  default:
    return false;
  }
}

bool TStructGrid::OnCellButtonDown(CSGridCell& cell, std::string& text) {
  const int col = cell.GetColIndex();
  // A window construction has no layers to compute from: its K and D are typed.
  if ((col != kK && col != kD) || IsCategory(*cell.GetRow()) || IsInWindowCategory(*cell.GetRow()))
    return false;
  TMatStruct st;
  ReadLinkedStruct(*cell.GetRow(), st);
  if (col == kK) {
    text = StrFormat("%.3f", st.CalcK());
  } else {
    // This has to run before GetDValue, which reads the D of the construction just built from the
    // row.
    st.CalInertiaIndex();
    text = StrFormat("%.3f", st.GetDValue());
  }
  return true;
}

bool TStructGrid::OnModified(CSGridCell& cell, const std::string& newText) {
  // The base class may refuse the text first. After that only K, D and the shading coefficient are
  // checked as numbers; other columns are accepted as they are.
  if (!TLibGrid::OnModified(cell, newText))
    return false;
  const int col = cell.GetColIndex();
  if (col != kK && col != kD && col != kSC)
    return true;
  const std::optional<double> read = ReadTypedCellNumber(*this, cell, newText);
  if (!read)
    return false;
  const double x = *read;
  const char* message = nullptr;
  switch (col) {
  case kK:
    if (std::fabs(x) < kNoValue || x < 0)
      message = "传热系数必须大于0！";
    break;
  case kD:
    if (std::fabs(x) < kNoValue || x < 0)
      message = "热惰性指标必须大于0！";
    break;
  case kSC:
    // The upper limit includes 1 with a tolerance of 0.001: 1.0005 passes and 1.002 is refused. At
    // the lower end 0 is refused, as for K and D.
    if (std::fabs(x) < kNoValue || x < 0 || (x > 1 && std::fabs(x - 1) >= kNoValue))
      message = "遮阳系数必须介于0到1之间！";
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

void TStructGrid::OnCellComboString(CSGridCell& cell, CComboBox& combo) {
  if (cell.GetColIndex() != kPicture)
    return;
  std::vector<std::string> names;
  // Without a library folder there is nowhere to search, and the list stays empty.
  if (!GetLibFolder().empty())
    FindFiles(GetLibFolder(), "*.jpg", names);
  for (const std::string& name : names)
    combo.AddString(name);
}

// ---- choosing and the browser

void TStructGrid::OnDblClick(CSGridCell* cell) {
  if (!cell || IsCategory(*cell->GetRow()))
    return;
  const CSGridRow& row = *cell->GetRow();
  // Every layer's material must be in the working set's library before the construction can be
  // chosen. The first missing id is reported and the choice is dropped, so the parent receives no
  // command.
  if (!IsInWindowCategory(row) && m_ws) {
    TMultiMat layers;
    layers.Init(row.GetText(kMakeup));
    for (long i = 0; i < layers.GetLength(); ++i) {
      const std::string& id = layers.GetAt(i).GetMatId();
      if (!m_ws->m_matLib.FindMatByID(id)) {
        MessageBox(StrFormat("数据库中缺少编号为:%s 的材料", id), {}, MB_OK);
        return;
      }
    }
  }
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, kChooseCommand, 0);
}

void TStructGrid::OnRowSelectChange() {
  TLibGrid::OnRowSelectChange();
  CSGridRow* row = GetSelectedRowPtr();
  // The grid may sit in other windows too. Only the construction browser has layer controls and a
  // preview to update, so with another parent the work ends here.
  auto* browser = dynamic_cast<CStructLibDlg*>(GetParent());
  if (!row || !browser)
    return;
  browser->ShowLayerControls(IsInWindowCategory(*row), AtoiC(row->GetText(kMakeup)));
  browser->PreviewCurrentRow();
}

// ---- the library

bool TStructGrid::AskSave() const {
  return MessageBox(StrFormat("构造库 %s 已被修改，是否保存？", GetStructLib().GetFilePath()), {},
                    MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void TStructGrid::OpenLib(const std::string& path) {
  if (!m_ws)
    return;
  // Asked before anything is opened, because SaveLib writes to g_sStructLibDir, which still names
  // the old folder here. Answering No lets the reload below discard the edits.
  if (IsModified() && AskSave())
    SaveLib();
  const std::string folder = StructFolderOf(path);
  auto* browser = dynamic_cast<CStructLibDlg*>(GetParent());
  if (!OpenWorkStructLib(*m_ws, folder, browser ? browser->GetJudge() : g_pJudgeUsedMatLib, false))
    return;
  // The folder changes only once the library has opened. If opening fails, the method has already
  // returned with the rows and the folder for saving as they were.
  g_sStructLibDir = folder;
  ReloadFromGroup(GetStructLib(), 0, {});
  if (CWnd* parent = GetParent())
    parent->SetWindowText("构造库(" + GetStructLib().GetFilePath() + ")");
  SetModified(0);
  if (browser)
    browser->PreviewFirstRow();
}

void TStructGrid::SaveLib() {
  if (!m_ws)
    return;
  // The rows go into the library first, since SaveWorkStructLib is given the working set and not
  // the grid.
  StoreToGroup(GetStructLib());
  m_ws->SetupMaterialPt(); // the stored constructions' layers find their materials again
  // A save that failed keeps the grid modified: its edits are still to be saved.
  if (SaveWorkStructLib(*m_ws, g_sStructLibDir))
    SetModified(0);
}

void TStructGrid::RestoreLib() {
  if (!m_ws)
    return;
  // Rows come back from the library in memory, without reading the file again, so edits not yet
  // stored into it are lost.
  ReloadFromGroup(GetStructLib(), 0, {});
  SetModified(0);
}
