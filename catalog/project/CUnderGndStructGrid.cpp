// CUnderGndStructGrid.cpp - ground columns and rows in and out.
#include "project/CUnderGndStructGrid.h"

#include "library/TMatLib.h"
#include "library/TMatStruct.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "ui/CDC.h"

// Moves ground constructions between grid rows and structs, and shows resistance and inertia as
// figures derived from the construction. WriteStructToRow and ReadRowToStruct work as a pair over
// the same columns, and ReadRow adds the material lookup and the K calculation. ShowCalcKD
// refreshes the two derived cells of a row without rewriting the rest. The column members are
// positions in the list SetupColumns appends, so the two must change together.
CUnderGndStructGrid::CUnderGndStructGrid(TWorkSet* ws) : CStructGridEx(ws) { m_layersCol = 4; }

CUnderGndStructGrid::~CUnderGndStructGrid() = default;

void CUnderGndStructGrid::SetupColumns() {
  SetTreeLine(true);
  SetColPosFix(1);
  const struct {
    const char* header;
    int width;
  } columns[] = {{"类别\\名称", 260}, {"编号", 30}, {"导热阻", 75}, {"热惰性指标", 75}, {"做法", 1}, {"图片", 1}};
  for (const auto& c : columns)
    AppendColumn(c.header, c.width);
  SetColWidth(m_dCol, 1);
  SetColWidth(m_layersCol, 0);
  SetColWidth(m_pictureCol, 0);
  GetCol(m_nameCol)->SetRightButton(true);
  GetCol(m_idCol)->SetReadOnly(true);
  GetCol(m_idCol)->SetTextColor(RGB(0, 100, 0));
  GetCol(m_idCol)->SetBackColor(GetSysColor(COLOR_BTNFACE));
  GetCol(m_rCol)->SetReadOnly(true);
  GetCol(m_dCol)->SetReadOnly(true);
  GetCol(m_pictureCol)->SetComboEdit(true);
}

void CUnderGndStructGrid::WriteStructToRow(TMatStruct& st, CSGridRow& row) {
  CStructGridEx::WriteStructToRow(st, row);
  TMatStruct::Texts t;
  st.Format(t, false);
  row.SetText(m_nameCol, st.GetName());
  row.SetText(m_idCol, st.GetIdText());
  row.SetText(m_rCol, StrFormat("%.3f", st.CalcCheckR()));
  row.SetText(m_dCol, StrFormat("%.3f", st.GetDValue()));
  row.SetText(m_layersCol, t[5]);
  row.SetText(m_pictureCol, st.GetPicture());
}

// The resistance cell is not read back: it is a result of CalcCheckR, and the layers text carries
// the data behind it.
void CUnderGndStructGrid::ReadRowToStruct(TMatStruct& st, const CSGridRow& row) {
  CStructGridEx::ReadRowToStruct(st, row);
  st.SetName(row.GetText(m_nameCol));
  st.SetIdText(row.GetText(m_idCol));
  st.SetDValue(AtofC(row.GetText(m_dCol)));
  st.SetPicture(row.GetText(m_pictureCol));
  st.GetLayers().Init(row.GetText(m_layersCol));
}

void CUnderGndStructGrid::ReadRow(TMatStruct& st, const CSGridRow& row, TWorkSet* ws) {
  ReadRowToStruct(st, row);
  if (!ws)
    return;
  // Materials are looked up before CalUValue, which calculates from the layers.
  st.FindMatPtrIn(ws->m_matLib, false);
  if (CVesStdSetting::g_stdSet.GetGrdKCalcMethod() != 1)
    st.CalUValue();
}

void CUnderGndStructGrid::ShowCalcKD(TMatStruct& st) {
  CSGridRow* row = GetCurrentRow();
  if (!row)
    row = GetSelectedRowPtr();
  if (!row)
    return;
  // Runs before the cells are written, so the inertia cell shows the value for the layers as they
  // are now.
  st.CalInertiaIndex();
  row->SetText(m_rCol, StrFormat("%.3f", st.CalcCheckR()));
  row->SetText(m_dCol, StrFormat("%.3f", st.GetDValue()));
  Invalidate();
}

void CUnderGndStructGrid::FormatCalcText(std::string& text) {
  TMatLib lib;
  TMatStruct st;
  // On failure the caller's text stays as it was passed in.
  if (!ReadCurrentStruct(st, lib))
    return;
  text = StrFormat("总厚度:%dmm", st.GetTotalThickness());
}
