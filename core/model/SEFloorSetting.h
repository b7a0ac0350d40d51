// SEFloorSetting.h - what the two kinds of floor-table row share: storey height, the natural
// storey numbers the row stands for, and the flag the storey takes over.
//
// A row lives as long as the building's settings; the storeys made from it keep a pointer to its
// storey-number list, so a copied building re-points them through the map that CopyTo fills
// (old list -> new list).
#pragma once

#include "foundation/XList.h"

class CPtrMap;

class SEFloorSetting {
public:
  SEFloorSetting() = default;
  SEFloorSetting(const SEFloorSetting&) = delete;
  SEFloorSetting& operator=(const SEFloorSetting&) = delete;
  virtual ~SEFloorSetting() = default;

  // Storey height (drawing units until converted).
  double GetHeight() const { return m_dHeight; }
  void SetHeight(double h) { m_dHeight = h; }
  // The natural storey numbers of the row, its own first.
  XList<int>& GetFloorIndexLst() { return m_floorIndexes; }
  const XList<int>& GetFloorIndexLst() const { return m_floorIndexes; }
  void AddFloorIndex(int n) { m_floorIndexes.Append(new int(n)); }
  // Handed to the storey as its repeated-storey flag.
  int GetFlag() const { return m_iFlag; }
  void SetFlag(int flag) { m_iFlag = flag; }

  // Height × f.
  virtual void UnitConvert(double f) { m_dHeight *= f; }

protected:
  // Height, flag and the storey numbers (new cells with the same values) into dst; the map gets
  // this row's list -> dst's list.
  void CopyRowTo(SEFloorSetting& dst, CPtrMap& map) const;

private:
  double m_dHeight = 0.0;
  XList<int> m_floorIndexes{1};
  int m_iFlag = 0;
};
