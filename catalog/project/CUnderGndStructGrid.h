// CUnderGndStructGrid.h - the construction grid of ground floors and underground walls: name, id,
// the thermal resistance and the thermal inertia calculated from the layers (read-only), the layers
// text and the picture. The K a construction stores is calculated from its layers when it is read
// back, unless the standard takes the ground K another way.
#pragma once

#include "project/CInnerStructGrid.h"
#include "project/CStructGridEx.h"

class CUnderGndStructGrid : public CStructGridEx {
public:
  explicit CUnderGndStructGrid(TWorkSet* ws);
  ~CUnderGndStructGrid() override;

  int GetRCol() const { return m_rCol; }
  int GetDCol() const { return m_dCol; }
  int GetPictureCol() const { return m_pictureCol; }

  void SetupColumns() override;
  void WriteStructToRow(TMatStruct& st, CSGridRow& row) override;
  void ReadRow(TMatStruct& st, const CSGridRow& row, TWorkSet* ws) override;
  void ReadRowToStruct(TMatStruct& st, const CSGridRow& row) override;
  void ShowCalcKD(TMatStruct& st) override;
  void FormatCalcText(std::string& text) override;

private:
  int m_rCol = 2;
  int m_dCol = 3;
  int m_pictureCol = 5;
};

// The ground groups shown as inner constructions.
class CUnderGrd2StructGrid : public CInnerStructGrid {
public:
  using CInnerStructGrid::CInnerStructGrid;
};
