// CWinStructGrid.h - the construction grid of windows: the door grid's columns with the glass and
// window shading coefficients, the glazing ratio, the number of glass layers and the visible
// transmittance. Each window row carries its composition (frame and glass, CWinRowData); the
// working set keeps one composition per window construction.
#pragma once

#include "project/CDoorStructGrid.h"

#include "settings/CWinStructTrans.h"

#include "draftkernel/CSRowData.h"

// The composition kept with one window row.
class CWinRowData : public CSRowData {
public:
  explicit CWinRowData(long id) : m_trans(id, 1.0) {}
  CWinStructTrans m_trans;
};

class CWinStructGrid : public CDoorStructGrid {
public:
  explicit CWinStructGrid(TWorkSet* ws);
  ~CWinStructGrid() override;

  int GetGlassScCol() const { return 3; }
  int GetWinScCol() const { return 4; }
  int GetRatioCol() const { return 5; }
  int GetLayerNumCol() const { return 7; }
  static CWinRowData* RowDataOf(const CSGridRow& row);

  void SetupColumns() override;
  void FillRow(TMatStruct& st, CSGridRow& row, TWorkSet* ws) override;
  void WriteStructToRow(TMatStruct& st, CSGridRow& row) override;
  void ReadRow(TMatStruct& st, const CSGridRow& row, TWorkSet* ws) override;
  void ReadRowToStruct(TMatStruct& st, const CSGridRow& row) override;
  void InitNewRow(CSGridRow& row) override;
  void OnChildRowAppended(int index) override;

  // Grid hooks.
  CSCellCtrl* OnGetEditCtrl(CSGridCell& cell) override;
  void OnCellComboString(CSGridCell& cell, CComboBox& combo) override;
  bool OnModified(CSGridCell& cell, const std::string& newText) override;
  using CDoorStructGrid::OnModified;
  bool OnCellButtonDown(CSGridCell& cell, std::string& text) override;
  bool OnCellButtonTip(CSGridCell& cell, std::string& tip) override;

  // The name of a window taken from a co-extruded series: the series name, cut before "常用" when
  // that word follows its first character, "+" and the glass configuration.
  static std::string WindowNameOf(const std::string& series, const std::string& glass);
};
