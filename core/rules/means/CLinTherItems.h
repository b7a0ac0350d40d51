// CLinTherItems.h - the linear thermal bridges of a building summed by kind for reports and totals.
//
// One CLinTherItem is one kind of bridge: its type (CLinearThermalType::Type), the orientation of
// the element that carries it (Vesk::OrientType, 1 south when it has none), its name, its ψ in
// W/(m·K) and its total length in m. Bridges of the same type, orientation and name whose ψ agree
// within kTolPsiMerge are one kind; their lengths add up.
#pragma once

#include "foundation/DList.h"

class SCalMeanValue;
class SELinearThermal;

#include <string>
#include <string_view>

class CLinTherItem {
public:
  int m_type = 0;
  int m_orient = 1;
  std::string m_sName;
  double m_dPsi = 0.0;    // W/(m·K)
  double m_dLength = 0.0; // m

  // ψ·l, W/K.
  double Heat() const { return m_dPsi * m_dLength; }
};

class CLinTherItems : public DList<CLinTherItem> {
public:
  CLinTherItems() : DList<CLinTherItem>(1) {}

  // Adds `length` m of a bridge kind (length × count of one bridge): to the kind of the same type,
  // orientation and name whose ψ agrees, else as a new kind at the end.
  void AddItem(int type, int orient, std::string_view name, double psi, double length);
  // Adds one bridge of an element: its length × count in the orientation of the wall that carries
  // it (south when it has none).
  void AddItem(const SELinearThermal& bridge);
  // Adds every bridge of every item of the calculator, then sorts; with `uniteOri` the kinds are
  // then merged over orientations.
  void Add(const SCalMeanValue& items);
  void Add(const SCalMeanValue& items, bool uniteOri);
  // Merges kinds that differ only in orientation: from the last to the second, each goes into the
  // first earlier kind of the same type and name whose ψ agrees, which keeps its orientation.
  void UniteOri();
  // Type ascending; orientation in the order -1, south, north, east, west, up, down, other (any other
  // value last); name in code-page-936 byte order; ψ·l ascending (within kTolPsiMerge equal). Stable.
  void SortItems();
  // The n-th (from 0) kind of that type and orientation (-1: any orientation); null when fewer.
  CLinTherItem* FindItem(int type, int orient, int n) const;
  // The same by the display name of the type (CLinearThermalType::GetTypeChsStr), byte for byte.
  CLinTherItem* FindItemByChsType(std::string_view typeName, int orient, int n) const;
  // Σ ψ·l over the kinds, W/K; 0 when empty.
  double TolTran() const;

private:
  CLinTherItem* FindSame(int type, int orient, std::string_view name, double psi) const;
  template <class P> CLinTherItem* FindNth(int orient, int n, P typeMatches) const;
};
