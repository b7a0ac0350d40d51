// CInnerStructGrid.cpp - columns, rows in and out, the auto-calculation flag, the K and D checks,
// colours and tips, and the calculated-values text.
#include "project/CInnerStructGrid.h"

#include "grids/CellToolHit.h"
#include "grids/TypedCellNumber.h"
#include "grids/XXCellEdit.h"
#include "project/SheetMessages.h"
#include "project/TWorkMatGrid.h"

#include "library/CompareFloat.h"
#include "library/TMatLib.h"
#include "library/TMatStruct.h"
#include "library/TPeriodicThermal.h"
#include "settings/CStructDatEx.h"
#include "settings/CVesStdSetting.h"

#include "draftkernel/SGlobalSetting.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "ui/CDC.h"
#include "ui/MessageBoxService.h"

#include <cmath>
#include <optional>

namespace {

// Shows constructions whose K and D are typed or calculated from their layers, and moves them
// between TMatStruct and row cells. The auto flag steers the rest: when it is on, K and D refuse
// editing and the page is asked to recalculate; when it is off they can be typed. For colours and
// the calculated-values text a row is read back into a temporary construction, whose layers are
// linked to a copy of the material grid's contents before anything is calculated. That link must
// come first, as the layers text alone names materials by id.
constexpr COLORREF kBlue = RGB(0, 0, 255);

} // namespace

// m_thickAdjust adds the two thickness adjustment commands to the context menu of the base grid.
CInnerStructGrid::CInnerStructGrid(TWorkSet* ws) : CStructGridEx(ws) {
  m_layersCol = 5;
  m_thickAdjust = true;
}

CInnerStructGrid::~CInnerStructGrid() = default;

void CInnerStructGrid::SetupColumns() {
  SetTreeLine(true);
  SetColPosFix(1);
  SetAutoFillRight(true);
  // The order here must agree with the column members. The layers and picture columns are hidden
  // by width 0 but still carry data.
  const struct {
    const char* header;
    int width;
  } columns[] = {{"类别\\名称", 260}, {"编号", 30}, {"传热系数\n(W/m2.K)", 80}, {"热惰性指标", 80},
                 {"自动计算", 80},    {"做法", 0},  {"图片", 0},                  {"数据来源", 120}};
  for (const auto& c : columns)
    AppendColumn(c.header, c.width);
  GetCol(m_nameCol)->SetRightButton(true);
  GetCol(m_idCol)->SetReadOnly(true);
  GetCol(m_idCol)->SetTextColor(RGB(0, 100, 0));
  GetCol(m_idCol)->SetBackColor(GetSysColor(COLOR_BTNFACE));
  GetCol(m_autoCol)->SetCheckButton(true);
  GetCol(m_pictureCol)->SetComboEdit(true);
}

// Three decimals is also the precision ShowCalcKD writes, so a K it has just written compares
// equal: 0.51234 is stored as 0.512 and matches.
bool CInnerStructGrid::KMatches(const TMatStruct& st) { return CompareFloat(st.CalcK(), st.OnlyGetUValue(), 3) == 0; }

bool CInnerStructGrid::DMatches(const TMatStruct& st) {
  return CompareFloat(st.GetLayers().CalInertiaIndex(), st.GetDValue(), 3) == 0;
}

// Used when groups are loaded. A construction stored without the flag gets it if both K and D
// already agree with its layers; one typed value that differs keeps the flag off, so that value is
// not calculated over.
void CInnerStructGrid::FillRow(TMatStruct& st, CSGridRow& row, TWorkSet* ws) {
  CStructGridEx::FillRow(st, row, ws);
  if (IsStructRow(row) && AtoiC(row.GetText(m_autoCol)) == 0 && KMatches(st) && DMatches(st))
    row.SetText(m_autoCol, "1");
}

void CInnerStructGrid::WriteStructToRow(TMatStruct& st, CSGridRow& row) {
  // The base sets the usage name from the row's group first, so the construction already knows its
  // group when it is formatted.
  CStructGridEx::WriteStructToRow(st, row);
  TMatStruct::Texts t;
  st.Format(t, false);
  row.SetText(m_nameCol, t[1]);
  row.SetText(m_idCol, t[0]);
  row.SetText(m_kCol, t[2]);
  row.SetText(m_dCol, t[3]);
  row.SetText(m_layersCol, t[5]);
  row.SetText(m_pictureCol, t[6]);
  row.SetText(m_sourceCol, t[7]);
  const CStructDatEx* ex = st.GetExData();
  // The flag comes from the extra data, not from the formatted texts; a construction without extra
  // data counts as off.
  row.SetText(m_autoCol, ex && ex->IsAutoCal() ? "1" : "0");
}

void CInnerStructGrid::ReadRowToStruct(TMatStruct& st, const CSGridRow& row) {
  CStructGridEx::ReadRowToStruct(st, row);
  st.SetName(row.GetText(m_nameCol));
  st.SetIdText(row.GetText(m_idCol));
  st.SetUValue(AtofC(row.GetText(m_kCol)));
  st.SetDValue(AtofC(row.GetText(m_dCol)));
  st.SetPicture(row.GetText(m_pictureCol));
  st.SetRemark(row.GetText(m_sourceCol));
  st.GetLayers().Init(row.GetText(m_layersCol));
  // Each read attaches a new extra-data object made from the id and the flag alone. A derived grid
  // that keeps more there must add it after calling this method.
  st.SetExData(new CStructDatEx(AtoiC(row.GetText(m_idCol)), AtoiC(row.GetText(m_autoCol)) != 0 ? 1 : 0));
}

bool CInnerStructGrid::IsAutoCalc(int index) const {
  // A negative index stands for the selected row; a row that does not exist reports off.
  if (index < 0)
    index = GetSelectedItem();
  const CSGridRow* row = GetRowPtr(index);
  return row && AtoiC(row->GetText(m_autoCol)) != 0;
}

// Picks the row as ReadCurrentStruct does, the current one before the selected one, so the results
// land on the row they were calculated from.
void CInnerStructGrid::ShowCalcKD(TMatStruct& st) {
  CSGridRow* row = GetCurrentRow();
  if (!row)
    row = GetSelectedRowPtr();
  if (!row)
    return;
  // This has to run before GetDValue below; its return value is not used, so it serves to bring
  // the construction's own D up to date.
  st.CalInertiaIndex();
  row->SetText(m_kCol, StrFormat("%.3f", st.CalcK()));
  row->SetText(m_dCol, StrFormat("%.3f", st.GetDValue()));
  Invalidate();
}

void CInnerStructGrid::InitNewRow(CSGridRow& row) {
  CStructGridEx::InitNewRow(row);
  // A new row with no K or D gets the flag, so its values will come from its layers. A copied row
  // that has both keeps the flag it was copied with.
  if (row.GetText(m_kCol).empty() || row.GetText(m_dCol).empty())
    row.SetText(m_autoCol, "1");
}

void CInnerStructGrid::FormatCalcText(std::string& text) {
  // The layers are linked to materials in lib, so lib must stay alive for as long as st is used in
  // calculations. Without a current construction the text is left as the caller passed it.
  TMatLib lib;
  TMatStruct st;
  if (!ReadCurrentStruct(st, lib))
    return;
  const int thick = st.GetTotalThickness();
  const double layersR = st.GetLayers().CalR();
  const double r = st.CalcR();
  const double k = st.CalcK();
  const double d = st.GetDValue();
  const TPeriodicThermal periodic(st);
  // This variant passes the two air resistances on to the periodic calculation and shows a summer
  // and a winter K; the other shows the mass per area instead.
  if (archSet.GetProductKind() == 4) {
    double rIn = 0, rOut = 0;
    st.CalcAirR(rIn, rOut);
    text = StrFormat("总厚度:%dmm  计算值: 导热阻R=%.3f, 热阻R=%.3f, 传热系数K=%.3f, 热惰性D=%.3f\n"
                     "衰减度ν=%.2f, 延迟时间ξ=%.2fh, 夏K=%.3f, 冬K=%.3f",
                     thick, layersR, r, k, d, periodic.CalMatV_Scale(rIn, rOut), periodic.CalMatE_Hour(rIn, rOut),
                     st.CalMatK_Summer(), st.CalMatK_Winter());
  } else {
    text = StrFormat("总厚度:%dmm  计算值: 导热阻R=%.3f, 热阻R=%.3f, 传热系数K=%.3f, 热惰性D=%.3f\n"
                     "衰减度ν=%.2f, 延迟时间ξ=%.2fh, 面密度=%.2fkg/㎡\n",
                     thick, layersR, r, k, d, periodic.CalcV(), periodic.CalcDelay(), st.CalcWeightPerArea());
  }
}

// ---- editing

CSCellCtrl* CInnerStructGrid::OnGetEditCtrl(CSGridCell& cell) {
  if (cell.GetColIndex() == m_kCol || cell.GetColIndex() == m_dCol)
    return new XXCellEdit(cell, 1, 3);
  return CStructGridEx::OnGetEditCtrl(cell);
}

// A click on the flag is handled here as a toggle, and false is returned so that no cell editor
// opens.
bool CInnerStructGrid::OnBeforeEdit(CSGridCell& cell) {
  CSGridRow& row = *cell.GetRow();
  const int col = cell.GetColIndex();
  if (col == m_autoCol) {
    if (IsGroupRow(row)) {
      SelectRow(cell.GetRowIndex());
      return false;
    }
    // The old state is kept because the cell is overwritten next. Only switching on needs a
    // recalculation; switching off leaves the present K and D as a start for typing.
    const bool wasOff = AtoiC(cell.GetText()) == 0;
    cell.SetText(wasOff ? "1" : "0");
    SetModified(1);
    Invalidate();
    if (wasOff)
      if (CWnd* page = GetParent())
        page->PostMessage(WM_RECALC_STRUCT, 0, 0);
    return false;
  }
  // A typed value would be replaced by the next calculation, so both cells are locked while the
  // flag is on.
  if ((col == m_kCol || col == m_dCol) && AtoiC(row.GetText(m_autoCol)) != 0)
    return false;
  return CStructGridEx::OnBeforeEdit(cell);
}

bool CInnerStructGrid::OnModified(CSGridCell& cell, const std::string& newText) {
  const int col = cell.GetColIndex();
  if (col == m_kCol || col == m_dCol) {
    // Unchanged text is turned down quietly, so it does not count as an edit.
    if (newText == cell.GetText())
      return false;
    // Read whole: a text that is no number is refused, named, and the cell keeps its value.
    const std::optional<double> read = ReadTypedCellNumber(*this, cell, newText, "提示");
    if (!read)
      return false;
    const double x = *read;
    // Values that would vanish at three decimals count as zero: 0.0004 is refused, 0.001 is
    // accepted.
    if (std::fabs(x) < 0.001 || x < 0) {
      MessageBox(col == m_kCol ? "传热系数必须大于0" : "热惰性指标必须大于0", "提示", MB_OK);
      return false;
    }
    return true;
  }
  return CStructGridEx::OnModified(cell, newText);
}

// ---- colours and tips

bool CInnerStructGrid::ReadLinkedRow(const CSGridRow& row, TMatStruct& st) const {
  if (IsGroupRow(row))
    return false;
  const_cast<CInnerStructGrid*>(this)->ReadRowToStruct(st, row);
  st.SetUsageName(GroupKeyOf(row));
  return true;
}

COLORREF CInnerStructGrid::GetCellTextColor(int index, int col) const {
  const CSGridRow* row = GetRowPtr(index);
  if (!row)
    return RGB(0, 0, 0);
  if (col == m_nameCol && IsGroupRow(*row)) {
    const std::string key = GroupKeyOf(*row);
    return key == "户墙" || key == "分户墙" ? kBlue : RGB(0, 0, 0);
  }
  if (col != m_kCol && col != m_dCol)
    return RGB(0, 0, 0);
  TMatStruct st;
  if (!ReadLinkedRow(*row, st))
    return RGB(0, 0, 0);
  TMatLib lib;
  // Taken from the material grid rather than the working set, so material edits not yet stored
  // already affect the colour.
  if (GetMatGrid())
    GetMatGrid()->StoreToGroup(lib);
  st.FindMatPtrIn(lib, false);
  const bool matches = col == m_kCol ? KMatches(st) : DMatches(st);
  return matches ? RGB(0, 0, 0) : kBlue;
}

void CInnerStructGrid::OnBeforeRefresh(CSGridCell& cell) {
  CStructGridEx::OnBeforeRefresh(cell);
  const int col = cell.GetColIndex();
  if (col != m_nameCol && col != m_kCol && col != m_dCol)
    return;
  if (CDC* dc = GetPaintDC()) {
    const COLORREF color = GetCellTextColor(cell.GetRowIndex(), col);
    // K and D get their colour even when it is black, so a blue from another cell cannot carry
    // over. A black name is skipped, which keeps the colour the base has chosen.
    if (color != RGB(0, 0, 0) || col != m_nameCol)
      dc->SetTextColor(color);
  }
}

// Two easily confused group names get an explanation. The name is turned into its key first, so
// the tip also appears under a standard that shows the group by another name.
bool CInnerStructGrid::OnCellTip(int index, int col, std::string& tip) const {
  const CSGridRow* row = GetRowPtr(index);
  if (!row || col != m_nameCol)
    return false;
  const std::string name = row->GetText(m_nameCol);
  const std::string key = CVesStdSetting::g_stdSet.StructGrpAlias2Key(name);
  if (key == "户墙") {
    tip = "户与楼梯间隔墙";
    return true;
  }
  if (key == "分户墙") {
    tip = "户与户的分隔墙";
    return true;
  }
  return false;
}

std::intptr_t CInnerStructGrid::OnToolHitTest(CPoint point, TOOLINFO* info) const {
  return CellToolHitTest(*this, point, info);
}
