// CShadeWinGroup.h - the building's exterior windows grouped by orientation for the shading
// tables: alike windows merged into one item with a storey count, and per group the area-weighted
// means of the shading coefficient, of the external shading coefficient and of K.
#pragma once

#include "model/CFloorCodeRange.h"

#include <memory>
#include <string>
#include <vector>

class SCalItem;
class SCalMeanValue;
class SEBuilding;

// One distinct window of a group.
class CShadeWinItem {
public:
  CShadeWinItem() = default;
  CShadeWinItem(const CShadeWinItem&) = delete;
  CShadeWinItem& operator=(const CShadeWinItem&) = delete;

  // Made from a window item of the accumulator (see the fields).
  explicit CShadeWinItem(const SCalItem& item);

  bool HasHorzShading() const;
  bool HasVertShading() const;
  bool HasShading() const { return HasHorzShading() || HasVertShading(); }
  bool HasBoard() const { return m_dBoard > 0.0001; }
  // Same label and device; area, SCz, H, V, O and SC equal to 3 decimals; the pairs, board, board
  // size and the sixth slab value to 2.
  bool IsSameAs(const CShadeWinItem& other) const;

  std::string m_sLabel;
  std::string m_sDevice;      // the external shading device's name; empty without one
  CFloorCodeRange m_storeys;  // storey numbers the item stands for
  double m_dArea = 0.0;       // one window's area (m²)
  int m_nCount = 1;           // windows (storey counts added up)
  double m_dSCz = 0.0;        // shading coefficient with external shading
  double m_dH = 1.0;          // overhang coefficient
  double m_dV = 1.0;          // fin coefficient
  double m_dOpenArea = 0.0;   // openable area
  double m_dO = 1.0;          // what the rest of the device contributes
  double m_dSC = 0.0;
  double m_dK = 0.0;
  double m_dHorz[2] = {0.0, 0.0}; // overhang projection, its height above the window + window height
  double m_dVert[2] = {0.0, 0.0}; // fin projection, its distance from the window + window width
  double m_dBoard = 0.0;          // baffle height
  double m_dBoardSize = 0.0;      // window height (with an overhang) or width the baffle spans
  double m_dBoardTrans = 0.0;     // 1 - the baffle's shadowed share
  double m_dSlab6 = 0.0;          // the baffle's transmittance
};

// The windows of one orientation (0 east ... 3 north, -1 all).
class CShadeWinGroup {
public:
  CShadeWinGroup(SCalMeanValue& acc, int orientation);
  CShadeWinGroup(const CShadeWinGroup&) = delete;
  CShadeWinGroup& operator=(const CShadeWinGroup&) = delete;

  void AddItem(const SCalItem& item);
  int CountShaded() const;
  const char* OrientName() const;
  // The applied standard's weight of the group's orientation.
  double OrientWeight() const;

  std::vector<std::unique_ptr<CShadeWinItem>> m_items;
  int m_nOrient = -1;
  double m_dArea = 0.0;
  double m_dSumSC = 0.0;
  double m_dMeanSD = 1.0;
  double m_dSumSD = 0.0;
  double m_dMeanSC = 1.0;
  double m_dSumK = 0.0;
  double m_dMeanK = 0.0;
};

class CShadeWinGroupList {
public:
  // One group of all the building's windows (none without windows).
  void Build(const SEBuilding& building);
  // One group per orientation east, south, west, north that has windows.
  void BuildByOrientation(const SEBuilding& building);
  void Reset() { m_groups.clear(); }
  // Σ w × mean SC × area / Σ area × (w with the standard's use-scale-area switch, else 1); 1.0
  // when the denominator is at most 0.0001.
  double OverallValue() const;
  // Items over all groups.
  int RowCount() const;

  std::vector<std::unique_ptr<CShadeWinGroup>> m_groups;
};
