// CExtStructGrid.cpp - absorptance and extra-resistance cells of the outer envelope grid.
#include "project/CExtStructGrid.h"

#include "grids/CDlgExRouEdit.h"
#include "grids/TypedCellNumber.h"
#include "project/SheetMessages.h"

#include "app/CurWorkSet.h"
#include "app/XXCellEditEx.h"
#include "foundation/ComboDroppedWidth.h"
#include "library/TMatStruct.h"
#include "settings/CStructDatEx.h"
#include "settings/CVesStdSetting.h"
#include "settings/ProjectStdLink.h"
#include "settings/TWorkSet.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "ui/CComboBox.h"
#include "ui/CDC.h"

namespace {

// Extends the inner construction grid with the outer-surface cells: the solar absorptance, its
// corrected value and an extra thermal resistance. Writing a construction to a row shows its own
// absorptance or the project default marked "[默认]"; reading the row back stores -1.0 for a marked
// or empty cell, so the marker text itself carries that state between the two. The edit, combo and
// button hooks deal with the added columns and leave other cells to CInnerStructGrid. Choosing a
// resistance, or confirming the absorptance dialog, on an auto-calculated row asks the page to
// recalculate.
bool IsRoofKey(const std::string& key) {
  return key == "屋顶" || key == "周边屋顶" || key == "屋顶防火隔离带" || key == "凸窗顶板";
}

} // namespace

// Three columns (5 absorptance, 6 corrected, 7 extra resistance) stand between the auto flag and
// the layers, so the layers, picture and source move from the base's 5, 6, 7 to 8, 9, 10. These
// indexes must follow the order of the table in SetupColumns.
CExtStructGrid::CExtStructGrid(TWorkSet* ws) : CInnerStructGrid(ws) {
  m_layersCol = 8;
  m_pictureCol = 9;
  m_sourceCol = 10;
}

CExtStructGrid::~CExtStructGrid() = default;

int CExtStructGrid::ExRKindOf(const std::string& key) {
  for (const char* wall : {"外墙", "阳台隔墙", "梁柱", "热桥梁", "热桥板", "凸窗侧板"})
    if (key == wall)
      return 0;
  // The two floors are matched by their whole key, grounds by the character "地" anywhere in it.
  // What matches neither this nor the wall list, such as "屋顶", gets kind 1.
  if (key == "凸窗底板" || key == "挑空楼板" || key.find("地") != std::string::npos)
    return 2;
  return 1;
}

std::string CExtStructGrid::RouText(const TMatStruct& st, const std::string& key) {
  std::string text;
  if (const CStructDatEx* ex = st.GetExData())
    text = ex->GetRou(st, false);
  // A construction's own text wins; the project setting is consulted only when that text is empty
  // or there is no extra data.
  if (!text.empty())
    return text;
  const TWorkSet* ws = GetCurWorkSet();
  if (!ws)
    return {};
  const CCurEnvSetting& env = ws->m_curEnvSetting;
  const double rho = IsRoofKey(key) ? env._GetRoofAbsorbCo(false) : env._GetWallAbsorbCo(false);
  // A default of 0.7 becomes "0.70[默认]". OnGetEditCtrl and ReadRowToStruct search for this exact
  // marker, so it has to change in all three places together.
  return StrFormat("%.2f", rho) + "[默认]";
}

// Builds the whole column set itself instead of extending the base's, because the new columns lie
// in the middle.
void CExtStructGrid::SetupColumns() {
  SetTreeLine(true);
  SetColPosFix(1);
  // A column's place in this table is its index. Width 0 hides the layers and picture columns, yet
  // their cells still hold the text that ReadRowToStruct needs.
  const struct {
    const char* header;
    int width;
  } columns[] = {{"类别\\名称", 260},          {"编号", 30},         {"传热系数\n(W/m2.K)", 50},
                 {"热惰性指标", 65},           {"自动计算", 50},     {"太阳辐射\n吸收系数", 60},
                 {"修正后..\n吸收系数", 48},   {"附加热阻", 195},    {"做法", 0},
                 {"图片", 0},                  {"数据来源", 100}};
  for (const auto& c : columns)
    AppendColumn(c.header, c.width);
  GetCol(m_nameCol)->SetRightButton(true);
  GetCol(m_idCol)->SetReadOnly(true);
  GetCol(m_idCol)->SetTextColor(RGB(0, 100, 0));
  GetCol(m_idCol)->SetBackColor(GetSysColor(COLOR_BTNFACE));
  GetCol(m_autoCol)->SetCheckButton(true);
  GetCol(m_rouCol)->SetRightButton(true);
  GetCol(GetRouCorrCol())->SetReadOnly(true);
  GetCol(GetExRCol())->SetComboSel(true);
  GetCol(m_pictureCol)->SetComboEdit(true);
  // The corrected absorptance only where the standard corrects it.
  double probe = 0.5;
  // The call answers whether there is a correction and may overwrite its argument, hence the
  // throwaway variable. A width of 0 rather than a missing column keeps the later indexes valid.
  if (!CVesStdSetting::g_stdSet.ModiSolAbsorbCoe(probe))
    SetColWidth(GetRouCorrCol(), 0);
  // The extra resistance only where the project's region or the standard has entries.
  const TWorkSet* ws = GetCurWorkSet();
  const bool region4 = ws && static_cast<int>(ws->m_curEnvSetting.GetRegionType()) == 4;
  // The column is hidden only when all three tests agree that there is nothing to choose; one
  // non-empty list is enough to keep it.
  if (!region4 && StdAddR(0).empty() && StdAddR(1).empty())
    SetColWidth(GetExRCol(), 0);
}

void CExtStructGrid::WriteStructToRow(TMatStruct& st, CSGridRow& row) {
  CInnerStructGrid::WriteStructToRow(st, row);
  const CStructDatEx* ex = st.GetExData();
  row.SetText(GetExRCol(), ex ? ex->GetExR() : "0.0(无)");
  // A row that is no construction gets an empty key, which RouText treats like a wall key.
  const std::string key = IsStructRow(row) ? GroupKeyOf(row) : std::string();
  const std::string rou = RouText(st, key);
  row.SetText(m_rouCol, rou);
  double value = AtofC(rou);
  // The condition runs before the chosen branch, so value is already corrected when it is
  // formatted. Without a correction the cell is left blank instead of repeating the absorptance.
  row.SetText(GetRouCorrCol(), !rou.empty() && CVesStdSetting::g_stdSet.ModiSolAbsorbCoe(value) ? StrFormat("%.2f", value) : "");
}

void CExtStructGrid::ReadRowToStruct(TMatStruct& st, const CSGridRow& row) {
  // The base attaches a new extra-data object holding the id and the auto flag, so the resistance
  // and absorptance must be set after this call or they would be lost.
  CInnerStructGrid::ReadRowToStruct(st, row);
  CStructDatEx* ex = st.GetExData();
  if (!ex) {
    st.SetExData(new CStructDatEx(AtoiC(row.GetText(m_idCol)), 0));
    ex = st.GetExData();
  }
  ex->SetExR(row.GetText(GetExRCol()));
  // The project default stays the default: its value follows the project settings.
  const std::string rou = row.GetText(m_rouCol);
  // Storing the shown number of "0.70[默认]" would turn the default into the construction's own
  // value, and it would stop following the project.
  if (rou.empty() || rou.find("[默认]") != std::string::npos)
    ex->SetRouValue(-1.0);
  else
    ex->SetRou(rou);
}

bool CExtStructGrid::OnBeforeEdit(CSGridCell& cell) {
  // Kind 2 constructions take no extra resistance, so the cell does not open for editing.
  if (cell.GetColIndex() == GetExRCol() && IsStructRow(*cell.GetRow()) && ExRKindOf(GroupKeyOf(*cell.GetRow())) == 2)
    return false;
  return CInnerStructGrid::OnBeforeEdit(cell);
}

bool CExtStructGrid::OnModified(CSGridCell& cell, const std::string& newText) {
  // The absorptance is typed as text (its description may follow it): its number is read whole; an
  // emptied cell takes the project default.
  if (cell.GetColIndex() == m_rouCol && !newText.empty() && newText != cell.GetText() &&
      !ReadTypedAbsorptanceCell(*this, cell, newText, "提示"))
    return false;
  return CInnerStructGrid::OnModified(cell, newText);
}

void CExtStructGrid::OnCellComboString(CSGridCell& cell, CComboBox& combo) {
  if (cell.GetColIndex() != GetExRCol())
    return CInnerStructGrid::OnCellComboString(cell, combo);
  std::vector<std::string> entries;
  CStructDatEx::GetValidExR(entries, ExRKindOf(GroupKeyOf(*cell.GetRow())));
  combo.ResetContent();
  for (const std::string& e : entries)
    combo.AddString(e);
  SetMaxDroppedWidth(&combo);
}

// Auto-calculated rows take the choice at once; other rows keep the base handling. The text is put
// in the cell first because the recalculation works from the row, and the message is posted so
// that it runs after this handler has returned.
void CExtStructGrid::OnCellComboSelChange(CSGridCell& cell, CComboBox& combo) {
  if (cell.GetColIndex() != GetExRCol() || !IsAutoCalc(cell.GetRowIndex()))
    return CInnerStructGrid::OnCellComboSelChange(cell, combo);
  const int sel = combo.GetCurSel();
  if (sel < 0)
    return;
  cell.SetText(combo.GetLBText(sel));
  SetModified(1);
  if (CWnd* page = GetParent())
    page->PostMessage(WM_RECALC_STRUCT, 0, 0);
}

CSCellCtrl* CExtStructGrid::OnGetEditCtrl(CSGridCell& cell) {
  if (cell.GetColIndex() != m_rouCol)
    return CInnerStructGrid::OnGetEditCtrl(cell);
  // The project default is not typed over.
  const bool byDefault = cell.GetText().find("[默认]") != std::string::npos;
  return new XXCellEditEx(cell, 0, 0, byDefault ? 1 : 0);
}

// The absorptance button takes the row through a temporary construction: cells to struct, dialog
// on the struct, struct back to cells. A cancelled dialog leaves the row untouched.
bool CExtStructGrid::OnCellButtonDown(CSGridCell& cell, std::string& text) {
  CSGridRow& row = *cell.GetRow();
  if (cell.GetColIndex() == m_rouCol && IsStructRow(row)) {
    TMatStruct st;
    ReadRowToStruct(st, row);
    st.SetUsageName(GroupKeyOf(row));
    if (st.GetExData()) {
      CDlgExRouEdit dlg(this);
      CRect rect = cell.GetRect();
      ClientToScreen(&rect);
      dlg.m_cellRect = rect;
      dlg.LoadFromStruct(st);
      if (dlg.DoModal() == IDOK) {
        dlg.StoreToStruct(st);
        // The whole row is rewritten, so the corrected absorptance changes along with the typed
        // one; text then hands the new cell text to the caller.
        WriteStructToRow(st, row);
        text = row.GetText(m_rouCol);
        SetModified(1);
        Invalidate();
        RecalcIfAuto(cell.GetRowIndex());
        return true;
      }
    }
    return false;
  }
  return CInnerStructGrid::OnCellButtonDown(cell, text);
}

bool CExtStructGrid::OnCellButtonTip(CSGridCell& cell, std::string& tip) {
  if (CInnerStructGrid::OnCellButtonTip(cell, tip))
    return true;
  if (cell.GetColIndex() != m_rouCol)
    return false;
  tip = "编辑";
  return true;
}

bool CExtStructGrid::OnCellTip(int index, int col, std::string& tip) const {
  const CSGridRow* row = GetRowPtr(index);
  if (row && IsStructRow(*row) && col == m_rouCol) {
    TMatStruct st;
    // The cast is needed because ReadRowToStruct is not const; it fills st and leaves the row
    // alone.
    const_cast<CExtStructGrid*>(this)->ReadRowToStruct(st, *row);
    if (const CStructDatEx* ex = st.GetExData(); ex && !ex->GetRouDesc().empty()) {
      tip = ex->GetRouDesc();
      return true;
    }
    return false;
  }
  if (row && col == GetExRCol()) {
    const std::string text = row->GetText(col);
    // rfind with position 0 is a prefix test: the "0.0(无)" entry gives no tip, while other texts
    // are shown in full since the column may cut them off.
    if (text.empty() || text.rfind("0.0", 0) == 0)
      return false;
    tip = text;
    return true;
  }
  return CInnerStructGrid::OnCellTip(index, col, tip);
}
