// CDoorStructGrid.cpp - door columns, rows in and out, the default doors and the K edit.
#include "project/CDoorStructGrid.h"

#include "project/SheetMessages.h"

#include "grids/TypedCellNumber.h"

#include "library/TItemGroup.h"
#include "library/TMatLib.h"
#include "library/TMatStruct.h"
#include "model/StdPredicates.h"
#include "settings/CStructDatEx.h"
#include "settings/TWorkSet.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "ui/CDC.h"
#include "ui/MessageBoxService.h"

#include <cmath>
#include <optional>

// Shows door constructions as grid rows and reads edited rows back into structures. SetupColumns
// fixes the column indexes that WriteStructToRow and ReadRowToStruct share, so it has to run
// before either. AddDefaultStructs stocks m_defaults, from which InitNewRow fills new rows, and
// OnModified vets typed values before they reach a row. The layers column set here is the fourth
// one SetupColumns appends.
CDoorStructGrid::CDoorStructGrid(TWorkSet* ws) : CStructGridEx(ws) { m_layersCol = 3; }

// Defaulted here, where TMatStruct is a complete type, as destroying the copies owned by
// m_defaults requires.
CDoorStructGrid::~CDoorStructGrid() = default;

void CDoorStructGrid::AddDefaultStructs(TWorkSet& ws, const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    TItemGroup* group = ws.m_structLib.GetStructGroup(key);
    TMatStruct* cur = group ? group->GetCurStruct() : nullptr;
    if (!cur)
      continue;
    auto copy = std::make_unique<TMatStruct>(*cur);
    // Fixes the K worked out now as the copy's own value. Keys without a group or a current
    // structure are passed over, so FindDefaultStruct can return null for them.
    copy->SetK(cur->GetUValue(0));
    m_defaults.emplace_back(key, std::move(copy));
  }
}

const TMatStruct* CDoorStructGrid::FindDefaultStruct(const std::string& key) const {
  // The first match wins: a key added twice keeps answering with its earlier copy. The grid goes
  // on owning the result.
  for (const auto& [k, st] : m_defaults)
    if (k == key)
      return st.get();
  return nullptr;
}

void CDoorStructGrid::SetupColumns() {
  SetTreeLine(true);
  SetColPosFix(1);
  SetAutoFillRight(true);
  AppendColumn("类别\\名称", 260);
  AppendColumn("编号", 30);
  AppendColumn("传热系数\n(W/m2.K)", 75);
  AppendColumn("做法", 1);
  m_rouCol = -1;
  if (m_hasRouFlag && IsGuangDongStd()) {
    m_rouCol = 4;
    AppendColumn("太阳辐射\n吸收系数", 80);
  }
  // The absorptance column, when present, takes index 4 and pushes the source column to 5;
  // otherwise m_rouCol stays -1, which the other methods test before touching that column.
  m_sourceCol = m_rouCol >= 0 ? 5 : 4;
  AppendColumn("数据来源", 80);
  // Zero width hides the column but keeps its text, from which ReadRowToStruct rebuilds the
  // layers.
  SetColWidth(m_layersCol, 0);
  GetCol(m_nameCol)->SetRightButton(true);
  GetCol(m_idCol)->SetReadOnly(true);
  GetCol(m_idCol)->SetTextColor(RGB(0, 100, 0));
  GetCol(m_idCol)->SetBackColor(GetSysColor(COLOR_BTNFACE));
}

void CDoorStructGrid::WriteStructToRow(TMatStruct& st, CSGridRow& row) {
  CStructGridEx::WriteStructToRow(st, row);
  TMatStruct::Texts t;
  st.Format(t, false);
  row.SetText(m_nameCol, st.GetName());
  row.SetText(m_idCol, st.GetIdText());
  // The cell is what ReadRowToStruct reads back, so a round trip keeps three decimals: 2.34567
  // returns as 2.346.
  row.SetText(m_kCol, StrFormat("%.3f", st.GetUValue(0)));
  row.SetText(m_layersCol, t[5]);
  row.SetText(m_sourceCol, st.GetRemark());
  if (m_rouCol < 0)
    return;
  std::string rou;
  if (const CStructDatEx* ex = st.GetExData())
    rou = ex->GetRou(st, false);
  // Without a value of its own the door shows the project's with a mark, 0.7 as "0.70[默认]".
  if (rou.empty() && GetWorkSet())
    rou = StrFormat("%.2f", GetWorkSet()->m_curEnvSetting._GetDoorAbsorbCo()) + "[默认]";
  row.SetText(m_rouCol, rou);
}

void CDoorStructGrid::ReadRowToStruct(TMatStruct& st, const CSGridRow& row) {
  CStructGridEx::ReadRowToStruct(st, row);
  st.SetName(row.GetText(m_nameCol));
  st.SetIdText(row.GetText(m_idCol));
  st.SetUValue(AtofC(row.GetText(m_kCol)));
  st.GetLayers().Init(row.GetText(m_layersCol));
  if (m_rouCol >= 0) {
    if (!st.GetExData())
      st.SetExData(new CStructDatEx(AtoiC(row.GetText(m_idCol)), 0));
    CStructDatEx* ex = st.GetExData();
    // Taken before SetRou, which may change the flag.
    const bool wasDefault = ex->IsDefRou();
    const std::string text = row.GetText(m_rouCol);
    ex->SetRou(text);
    // Within 0.001 of the project default the flag stays as it was; further away the value is the
    // door's own.
    const double def = GetWorkSet() ? GetWorkSet()->m_curEnvSetting._GetDoorAbsorbCo() : -1.0;
    const double value = AtofC(text);
    // With a default of 0.70, a typed 0.5 differs by 0.2 and becomes the door's own value, while
    // "0.7" over a default gets its mark back if SetRou dropped it. Without a working set the
    // default is -1, so no value from 0 up counts as near it.
    if (std::fabs(value - def) > 0.001) {
      if (ex->IsDefRou())
        ex->SetRouValue(value);
    } else if (wasDefault && !ex->IsDefRou()) {
      ex->SetRou(StrFormat("%g[默认]", value));
    }
  }
  st.SetRemark(row.GetText(m_sourceCol));
}

bool CDoorStructGrid::IsAutoCalc(int index) const {
  (void)index;
  const CSGridRow* row = GetSelectedRowPtr();
  return row && IsStructRow(*row);
}

void CDoorStructGrid::FormatCalcText(std::string& text) {
  TMatLib lib;
  TMatStruct st;
  // A row that cannot be read leaves `text` as it was passed in.
  if (!ReadCurrentStruct(st, lib))
    return;
  text = StrFormat("总厚度:%dmm  计算值: 热阻R=%.3f, 传热系数K=%.3f", st.GetTotalThickness(), st.CalcR(), st.CalcK());
}

void CDoorStructGrid::InitNewRow(CSGridRow& row) {
  CStructGridEx::InitNewRow(row);
  if (row.GetText(m_kCol).empty())
    row.SetText(m_kCol, "4.000");
  if (!m_kEditRefreshes || !IsStructRow(row))
    return;
  const TMatStruct* def = FindDefaultStruct(GroupKeyOf(row));
  if (!def)
    return;
  // A copy, because WriteStructToRow takes a non-const structure and the stored default must stay
  // unchanged. The write also replaces the new row's number and name, hence their saving before
  // and restoring after; K becomes the default's instead of 4.000.
  TMatStruct st(*def);
  const std::string id = row.GetText(m_idCol);
  const std::string name = row.GetText(m_nameCol);
  WriteStructToRow(st, row);
  row.SetText(m_idCol, id);
  row.SetText(m_nameCol, name);
}

bool CDoorStructGrid::OnModified(CSGridCell& cell, const std::string& newText) {
  if (!CStructGridEx::OnModified(cell, newText))
    return false;
  if (cell.GetColIndex() == m_kCol) {
    // Read whole: a text that is no number is refused, named, and the cell keeps its value.
    const std::optional<double> k = ReadTypedCellNumber(*this, cell, newText, "提示");
    if (!k)
      return false;
    // 0.001 itself passes; 0.0005 and negative values are refused.
    if (std::fabs(*k) < 0.001 || *k < 0) {
      MessageBox("传热系数必须大于0", "提示", MB_OK);
      return false;
    }
  } else if (cell.GetColIndex() == m_rouCol && m_rouCol >= 0 && !ReadTypedAbsorptanceCell(*this, cell, newText, "提示")) {
    return false;
  }
  if (m_kEditRefreshes && cell.GetColIndex() == m_kCol) {
    // Stored before the notice, so that a handler reading the row finds the new K.
    cell.SetText(newText);
    NotifyPage(WM_STRUCT_ADJUST_K);
  }
  return true;
}
