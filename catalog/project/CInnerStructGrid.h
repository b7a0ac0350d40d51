// CInnerStructGrid.h - the construction grid of constructions whose K and D are typed or
// calculated from their layers: name, id, K, D, the auto-calculation flag, the layers text, the
// picture and the data source. While a construction's flag is on its K and D follow its layers and
// cannot be typed; the flag is kept in the construction's extra data.
#pragma once

#include "project/CStructGridEx.h"

#include <cstdint>

class CInnerStructGrid : public CStructGridEx {
public:
  explicit CInnerStructGrid(TWorkSet* ws);
  ~CInnerStructGrid() override;

  int GetKCol() const { return m_kCol; }
  int GetDCol() const { return m_dCol; }
  int GetAutoCol() const { return m_autoCol; }
  int GetPictureCol() const { return m_pictureCol; }
  int GetSourceCol() const { return m_sourceCol; }

  // Whether the stored K (D) equals the one calculated from the layers at three decimals.
  static bool KMatches(const TMatStruct& st);
  static bool DMatches(const TMatStruct& st);

  void SetupColumns() override;
  void FillRow(TMatStruct& st, CSGridRow& row, TWorkSet* ws) override;
  void WriteStructToRow(TMatStruct& st, CSGridRow& row) override;
  void ReadRowToStruct(TMatStruct& st, const CSGridRow& row) override;
  bool IsAutoCalc(int row) const override;
  void ShowCalcKD(TMatStruct& st) override;
  // The values calculated from the current construction's layers (empty without one).
  void FormatCalcText(std::string& text) override;
  void InitNewRow(CSGridRow& row) override;

  // The text colour of a cell: K and D blue when they differ from the calculated values, the
  // names of the groups "户墙" and "分户墙" blue; black otherwise.
  COLORREF GetCellTextColor(int row, int col) const;
  bool OnCellTip(int row, int col, std::string& tip) const override;
  std::intptr_t OnToolHitTest(CPoint point, TOOLINFO* info) const override;

  // Grid hooks.
  CSCellCtrl* OnGetEditCtrl(CSGridCell& cell) override;
  bool OnBeforeEdit(CSGridCell& cell) override;
  bool OnModified(CSGridCell& cell, const std::string& newText) override;
  using CStructGridEx::OnModified;
  void OnBeforeRefresh(CSGridCell& cell) override;
  using CStructGridEx::OnBeforeRefresh;

protected:
  // The construction of a row with its layers linked to the project materials (for the colours).
  bool ReadLinkedRow(const CSGridRow& row, TMatStruct& st) const;

  int m_kCol = 2;
  int m_dCol = 3;
  int m_autoCol = 4;
  int m_pictureCol = 6;
  int m_sourceCol = 7;
};
