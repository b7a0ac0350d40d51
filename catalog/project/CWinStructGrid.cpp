// CWinStructGrid.cpp - window columns, rows and compositions in and out, the range checks and the
// shading coefficients kept consistent with the glazing ratio.
#include "project/CWinStructGrid.h"

#include "browsers/ReferenceLink.h"
#include "project/CWinKSCMainDlg.h"

#include "app/XXCellEditEx.h"
#include "grids/TypedCellNumber.h"
#include "library/TMatStruct.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "ui/CComboBox.h"
#include "ui/CDC.h"
#include "ui/MessageBoxService.h"

#include <cmath>
#include <optional>

namespace {

// Keeps window rows in step with a composition record that each construction row carries beside
// its cells. FillRow and OnChildRowAppended create that record, OnModified and the reference
// dialog change it, and ReadRow copies it into the work set. Glass coefficient, window coefficient
// and glazing ratio depend on one another, so editing one recalculates another. A standard flag
// decides which of the two coefficients is displayed, but both cells hold text. Handlers must
// therefore update the hidden one too.
constexpr int kTransCol = 8;

bool WithoutWinSc() { return CVesStdSetting::g_stdSet.HasOtherExtFlag(4096); }
bool ReferenceOnly() { return CVesStdSetting::g_stdSet.HasOtherFlag(512); }

} // namespace

// The positions 6, 8 and 9 count into the column list of SetupColumns and must move with it.
CWinStructGrid::CWinStructGrid(TWorkSet* ws) : CDoorStructGrid(ws) {
  m_layersCol = 6;
  m_sourceCol = 9;
  m_transCol = kTransCol;
  m_kEditRefreshes = false;
}

CWinStructGrid::~CWinStructGrid() = default;

// Gives null for a row with no data or with data of another type, and callers test for that before
// using the record.
CWinRowData* CWinStructGrid::RowDataOf(const CSGridRow& row) { return dynamic_cast<CWinRowData*>(row.GetRowData()); }

void CWinStructGrid::SetupColumns() {
  SetTreeLine(true);
  SetColPosFix(1);
  SetAutoFillRight(true);
  const struct {
    const char* header;
    int width;
  } columns[] = {{"类别\\名称", 260}, {"编号", 30},    {"传热系数\n(W/m2.K)", 75}, {"玻璃遮阳系数", 85},
                 {"窗遮阳系数", 75},  {"玻窗比", 60},  {"做法", 1},                {"玻璃层数", 50},
                 {"可见光透射比", 80}, {"数据来源", 80}};
  for (const auto& c : columns)
    AppendColumn(c.header, c.width);
  SetColWidth(m_layersCol, 0);
  // One of the two coefficient columns is hidden by width alone. Its cell still exists and is read
  // when the glazing ratio changes.
  if (WithoutWinSc()) {
    SetColWidth(GetWinScCol(), 0);
  } else {
    SetColWidth(GetGlassScCol(), 0);
    GetCol(GetGlassScCol())->SetRightButton(true);
    GetCol(GetRatioCol())->SetRightButton(true);
  }
  GetCol(m_nameCol)->SetRightButton(true);
  GetCol(m_idCol)->SetReadOnly(true);
  GetCol(m_idCol)->SetTextColor(RGB(0, 100, 0));
  GetCol(m_idCol)->SetBackColor(GetSysColor(COLOR_BTNFACE));
  GetCol(GetLayerNumCol())->SetComboSel(true);
}

void CWinStructGrid::FillRow(TMatStruct& st, CSGridRow& row, TWorkSet* ws) {
  WriteStructToRow(st, row);
  const long id = st.GetId(); // an id that is not one whole number finds no record
  auto* data = new CWinRowData(id);
  // Without a stored record the row shows full transmittance and a window that is all glass.
  std::string trans = "1.0";
  double glazing = 1.0;
  if (const CWinStructTrans* known = ws ? ws->GetWinStructTrans(id) : nullptr) {
    data->m_trans = *known;
    trans = StrFormat("%.3f", known->m_dTrans);
    glazing = 1.0 - known->m_dFrameAreaRatio;
  }
  row.SetRowData(data);
  row.SetText(m_transCol, trans);
  const std::string ratio = StrFormat("%.2f", glazing);
  row.SetText(GetRatioCol(), ratio);
  // The glass's coefficient from the ratio as the cell shows it (two decimals).
  const double glassSc = CVesStdSetting::g_stdSet.HasOtherExtFlag(64)
                             ? st.GetSC() / ReadFieldNumber({}, ratio).value_or(glazing)
                             : data->m_trans.m_dWinSc;
  row.SetText(GetGlassScCol(), StrFormat("%.3f", glassSc));
}

void CWinStructGrid::WriteStructToRow(TMatStruct& st, CSGridRow& row) {
  CDoorStructGrid::WriteStructToRow(st, row);
  row.SetText(GetWinScCol(), StrFormat("%.3f", st.GetSC()));
  const std::string layers = row.GetText(m_layersCol);
  // The make-up of a window is "<glass layers>*0*1.00": its leading count is the format.
  row.SetText(GetLayerNumCol(), layers.empty() ? std::string("2") : StrFormat("%d", AtoiC(layers)));
}

void CWinStructGrid::ReadRowToStruct(TMatStruct& st, const CSGridRow& row) {
  CDoorStructGrid::ReadRowToStruct(st, row);
  st.SetSC(AtofC(row.GetText(GetWinScCol())));
  const std::string count = row.GetText(GetLayerNumCol());
  // Replaces the layers the base class read, because the user edits the count cell and not the
  // hidden make-up: a count of 3 becomes "3*0*1.00". An empty count leaves the base's layers in
  // place.
  if (!count.empty())
    st.GetLayers().Init(count + "*0*1.00");
}

void CWinStructGrid::ReadRow(TMatStruct& st, const CSGridRow& row, TWorkSet* ws) {
  ReadRowToStruct(st, row);
  if (!ws)
    return;
  // A row whose id is not one whole number has no construction a record could belong to: none is
  // kept for it, never one under the id of its leading digits.
  const std::optional<int> id = ReadIdCell(row.GetText(m_idCol));
  if (!id)
    return;
  const double trans = AtofC(row.GetText(m_transCol));
  auto* made = new CWinStructTrans(*id, trans);
  if (const CWinRowData* data = RowDataOf(row)) {
    *made = data->m_trans;
    // The copy above also brought the id and transmittance kept in the row data. Both are set
    // again from the cells, which hold the current values.
    made->m_id = *id;
    made->m_dTrans = trans;
  }
  ws->m_winStructTrans.Append(made);
}

// Defaults go into empty cells only, so texts set by the base class or the caller stay. They must
// come before OnChildRowAppended, which builds the record from the transmittance cell.
void CWinStructGrid::InitNewRow(CSGridRow& row) {
  CDoorStructGrid::InitNewRow(row);
  if (row.GetText(GetWinScCol()).empty())
    row.SetText(GetWinScCol(), "1.000");
  if (row.GetText(GetLayerNumCol()).empty())
    row.SetText(GetLayerNumCol(), "2");
  if (row.GetText(m_transCol).empty())
    row.SetText(m_transCol, "1.000");
  if (IsStructRow(row) && !RowDataOf(row))
    OnChildRowAppended(IndexOf(&row));
}

void CWinStructGrid::OnChildRowAppended(int index) {
  CSGridRow* row = GetRowPtr(index);
  // A row that already has data is left alone, so a repeated call adds no second record to the
  // work set.
  if (!row || RowDataOf(*row))
    return;
  const std::optional<int> whole = ReadIdCell(row->GetText(m_idCol));
  const long id = whole.value_or(TMatStruct::kUnreadId);
  const double trans = AtofC(row->GetText(m_transCol));
  // The work set and the row each get their own object, so later edits to the row's record do not
  // reach the work set by themselves. An id that is not a whole number gets the row's object but
  // no work set record.
  if (TWorkSet* ws = GetWorkSet(); ws && whole)
    ws->m_winStructTrans.Append(new CWinStructTrans(id, trans));
  auto* data = new CWinRowData(id);
  data->m_trans = CWinStructTrans(id, trans);
  row->SetRowData(data);
}

CSCellCtrl* CWinStructGrid::OnGetEditCtrl(CSGridCell& cell) {
  const int col = cell.GetColIndex();
  // When the glass coefficient is the one displayed, the K cell falls through to the base class
  // editor.
  if ((col == m_kCol && !WithoutWinSc()) || col == GetWinScCol() || col == m_transCol)
    return new XXCellEditEx(cell, 1, 3, 0);
  return CDoorStructGrid::OnGetEditCtrl(cell);
}

void CWinStructGrid::OnCellComboString(CSGridCell& cell, CComboBox& combo) {
  if (cell.GetColIndex() != GetLayerNumCol())
    return CDoorStructGrid::OnCellComboString(cell, combo);
  combo.ResetContent();
  for (const char* n : {"1", "2", "3"})
    combo.AddString(n);
}

bool CWinStructGrid::OnModified(CSGridCell& cell, const std::string& newText) {
  const int col = cell.GetColIndex();
  const char* refusal = nullptr;
  // These four columns are checked here as numbers from 0 to 1, and edits in other columns go to
  // the base class.
  if (col == m_transCol)
    refusal = "可见光透射比须介于0到1之间!";
  else if (col == GetRatioCol())
    refusal = "玻窗比须介于0到1之间!";
  else if (col == GetGlassScCol() || col == GetWinScCol())
    refusal = "遮阳系数须介于0到1之间!";
  if (!refusal)
    return CDoorStructGrid::OnModified(cell, newText);
  // Read whole: a text that is no number is refused, named, and the cell keeps its value.
  const std::optional<double> read = ReadTypedCellNumber(*this, cell, newText, "提示");
  if (!read)
    return false;
  const double x = *read;
  // 1.001 itself is refused although 1.001 − 1 falls a hair short of 0.001 in binary.
  if (std::fabs(x) < 0.001 || x < 0 || x - 1.0 >= 0.001 - 1e-9) {
    MessageBox(refusal, "提示", MB_OK);
    return false;
  }
  CSGridRow& row = *cell.GetRow();
  CWinRowData* data = RowDataOf(row);
  // Transmittance has no dependent cell. ReadRow and OnCellButtonDown take it from the cell when
  // they need it.
  if (!data || col == m_transCol)
    return true;
  CWinStructTrans& t = data->m_trans;
  if (col == GetGlassScCol()) {
    t.m_dWinSc = x;
    // The frame ratio is refreshed from the ratio cell first, because the coefficient calculation
    // uses the record and not the cells.
    t.m_dFrameAreaRatio = 1.0 - AtofC(row.GetText(GetRatioCol()));
    row.SetText(GetWinScCol(), StrFormat("%g", t.CalcScValue()));
  } else if (col == GetWinScCol()) {
    t.m_dFrameAreaRatio = 1.0 - AtofC(row.GetText(GetRatioCol()));
    t.m_dWinSc = t.CalcGlsScValue(x);
    row.SetText(GetGlassScCol(), StrFormat("%g", t.m_dWinSc));
  } else {
    // The new ratio comes from x, since the cell does not hold the typed text yet. The displayed
    // coefficient is then kept and the hidden one recalculated: the window's from the glass when
    // the flag is set, otherwise the glass's from the window.
    t.m_dFrameAreaRatio = 1.0 - x;
    t.m_dWinSc = AtofC(row.GetText(GetGlassScCol()));
    if (WithoutWinSc()) {
      row.SetText(GetWinScCol(), StrFormat("%g", t.CalcScValue()));
    } else {
      t.m_dWinSc = t.CalcGlsScValue(AtofC(row.GetText(GetWinScCol())));
      row.SetText(GetGlassScCol(), StrFormat("%g", t.m_dWinSc));
    }
  }
  return true;
}

bool CWinStructGrid::OnCellButtonDown(CSGridCell& cell, std::string& text) {
  const int col = cell.GetColIndex();
  const bool valueCol =
      col == m_kCol || col == GetGlassScCol() || col == GetWinScCol() || col == GetRatioCol() || col == m_transCol;
  if (!valueCol)
    return CDoorStructGrid::OnCellButtonDown(cell, text);
  CSGridRow& row = *cell.GetRow();
  CWinRowData* data = RowDataOf(row);
  // A row without a record has nothing for the dialog to edit, so it gets the reference text, as
  // does every row when the flag allows reference only. Returning false leaves the cell unchanged.
  if (!data || ReferenceOnly()) {
    std::string key;
    if (col == m_kCol)
      key = "外窗传热系数参考";
    else if (col == GetWinScCol())
      key = "外窗遮阳系数参考";
    else if (col == m_transCol)
      key = "可见光透射比参考";
    ShowReference(this, key, "sys\\典型外窗K与SC·典型玻璃可见光透射比列表.htm");
    return false;
  }
  CWinStructTrans& t = data->m_trans;
  // Written to the record before the dialog is constructed, because its pages read the record in
  // their constructors.
  t.m_dTrans = AtofC(row.GetText(m_transCol));
  t.m_iGlassLayerNum = AtoiC(row.GetText(GetLayerNumCol()));
  const double k = AtofC(row.GetText(m_kCol));
  const double winSc = AtofC(row.GetText(GetWinScCol()));
  const double ratio = AtofC(row.GetText(GetRatioCol()));
  CWinKSCMainDlg dlg(this, &t);
  CRect rect = cell.GetRect();
  // The dialog places itself on the screen, so the cell rectangle must be converted from grid
  // coordinates first.
  ClientToScreen(&rect);
  dlg.m_anchor = rect;
  // The averages are not stored in the record, so the pages are given those in the cells. This has
  // to follow construction, which would otherwise overwrite them.
  dlg.m_page1.m_dAvgK = k;
  dlg.m_page1.m_dAvgSc = winSc;
  dlg.m_page1.m_dFrameAreaRatio = 1.0 - ratio;
  dlg.m_page2.m_dAvgK = k;
  dlg.m_page2.m_dAvgSc = winSc;
  dlg.m_page2.m_dGlazingRatio = ratio;
  if (dlg.DoModal() != IDOK)
    return false;
  row.SetText(m_transCol, StrFormat("%g", t.m_dTrans));
  // The data mode tells which page wrote the record on OK. Averages are taken from that page's
  // fields, the one place they exist. The second page also renames the window but leaves the layer
  // count cell as it was.
  if (t.m_iDataMode == 1) {
    row.SetText(m_kCol, StrFormat("%g", dlg.m_page1.m_dAvgK));
    row.SetText(GetWinScCol(), StrFormat("%g", dlg.m_page1.m_dAvgSc));
    row.SetText(GetGlassScCol(), StrFormat("%g", dlg.m_page1.m_dWinSc));
    row.SetText(GetLayerNumCol(), StrFormat("%d", t.m_iGlassLayerNum));
    row.SetText(GetRatioCol(), StrFormat("%g", 1.0 - t.m_dFrameAreaRatio));
  } else if (t.m_iDataMode == 2) {
    row.SetText(m_nameCol, WindowNameOf(t.m_sFrameMat, t.m_sWinMat));
    row.SetText(m_kCol, StrFormat("%g", dlg.m_page2.m_dAvgK));
    row.SetText(GetWinScCol(), StrFormat("%g", dlg.m_page2.m_dAvgSc));
    row.SetText(GetGlassScCol(), StrFormat("%g", dlg.m_page2.m_dWinSc));
    row.SetText(GetRatioCol(), StrFormat("%g", dlg.m_page2.m_dGlazingRatio));
  }
  EndEdit();
  // Read after the row is updated, so the caller receives the new value of the cell whose button
  // was pressed.
  text = row.GetText(col);
  SetModified(1);
  Invalidate();
  return true;
}

std::string CWinStructGrid::WindowNameOf(const std::string& series, const std::string& glass) {
  // "X常用Y" names its windows "X+glass"; a series starting with "常用" keeps its whole name.
  static const std::string kCommon = "常用";
  const std::size_t at = series.find(kCommon);
  // "A常用B" with glass "C" gives "A+C", while "常用B" gives "常用B+C". A series without the marker also
  // keeps its whole name.
  const std::string head = at != std::string::npos && at > 0 ? series.substr(0, at) : series;
  return head + "+" + glass;
}

bool CWinStructGrid::OnCellButtonTip(CSGridCell& cell, std::string& tip) {
  if (CDoorStructGrid::OnCellButtonTip(cell, tip))
    return true;
  const int col = cell.GetColIndex();
  // The base class answers first. Of the value columns, the glass coefficient and the glazing
  // ratio get no tip here.
  if (col != m_kCol && col != GetWinScCol() && col != m_transCol)
    return false;
  tip = ReferenceOnly() ? "参考信息" : "编辑器";
  return true;
}
