// SCalItem.h - one weighted item of a mean over the envelope: an element, column or beam with its
// K, its second value (D, or the total shading coefficient of a window), its weight and the
// construction it stands for.
//
// The model's elements make the items when a check asks a storey or the building for the items of
// one kind and orientation; SCalMeanValue averages them. Weights are areas in m² (lengths in m for
// linear items), K in W/(m²·K). An item without element, storey, construction or working set gives
// the defaults of GetValue's table, never a failure.
#pragma once

#include "model/SELinearThermal.h"
#include "model/SOrients.h"

#include "base/CObject.h"
#include "foundation/XList.h"

#include <string>

class SEBuilding;
class SEEnclosure;
class SEStorey;
class TMatStruct;
class TWorkSet;
class XPoint;
class XPoly2D;

// The absorptance correction of SCalItem::GetRou (on at load). The building's uncorrected mean
// absorptances switch it off for one computation; CCalItemRouCorrGuard restores it.
extern bool g_bCalItemRouCorr;

class CCalItemRouCorrGuard {
public:
  explicit CCalItemRouCorrGuard(bool on) : m_old(g_bCalItemRouCorr) { g_bCalItemRouCorr = on; }
  ~CCalItemRouCorrGuard() { g_bCalItemRouCorr = m_old; }
  CCalItemRouCorrGuard(const CCalItemRouCorrGuard&) = delete;
  CCalItemRouCorrGuard& operator=(const CCalItemRouCorrGuard&) = delete;

private:
  bool m_old;
};

class SCalItem : public CObject {
  DECLARE_DYNAMIC(SCalItem)

public:
  // What the item was made from.
  enum ItemType : int {
    kElement = 0,     // an envelope element (wall, floor, roof, window, door)
    kColumnStart = 1, // the column at the start of a wall
    kColumnEnd = 2,   // the column at the end of a wall
    kGirder = 3,      // a beam part of a wall; with sub-index -2 a beam under a slab
    kLintel = 4,      // a beam part over an opening of a wall
    kCount1 = 5,      // never multiplied by the storey's repeat count
    kColumnMid = 8,   // a column in the middle of a wall; its index in the sub-index
  };
  // The value GetValue gives.
  enum TValueType : int {
    kValK = 0, kValD = 1, kValD2 = 2, kValSCz = 3, kValSCw = 4, kValR = 5, kValSRC = 6, kValSCJS = 7,
    kValSCJSw = 8, kValMass = 9, kValRou = 10, kValGlassSC = 11, kValNormalInsR = 12, kValSHGC = 13,
    kValSelfSHGC = 14,
  };

  SCalItem() = default;
  // Copies every field; the bridges are copied one by one.
  SCalItem(const SCalItem& other);
  SCalItem& operator=(const SCalItem& other);
  ~SCalItem() override = default;

  // A new item of the same class holding a copy; the caller owns it.
  virtual SCalItem* Clone() const { return new SCalItem(*this); }

  // The value of that type (table in SCalItem.cpp); 1.0 for a type out of range.
  double GetValue(TValueType type) const;
  double GetValueSCz() const;
  double GetValueSCw() const;
  double GetValueR() const;
  double GetSRC() const;
  double GetSCJS() const;
  double GetSCJSw() const;
  double GetValueMass() const;
  double GetRou() const;
  double GetGlassSC() const;
  double GetValueNHeatInsMatR() const;
  double GetValueSHGC() const;
  double GetValueSelfSHGC() const;

  // The element for the element, column and beam items; null for other types.
  SEEnclosure* GetEnclosure() const;
  // The construction of the item's id in the library of its building's working set, or of the
  // current working set when the item has no storey or the building none; null without either.
  TMatStruct* GetStruct() const;
  // The building of the item's storey; null without storey.
  SEBuilding* GetBuilding() const;

  bool IsColu() const { return m_iType == kColumnStart || m_iType == kColumnEnd || m_iType == kColumnMid; }
  bool IsGirder() const { return m_iType == kGirder || m_iType == kLintel; }
  bool IsGirderOrColu() const { return IsColu() || IsGirder(); }
  bool IsGirderSlab() const { return m_iType == kGirder && m_iSubIndex == -2; }
  // True when the storey's repeat count does not apply: type 5, or an element item whose element
  // faces up or down (a roof or a floor, stated once for the storeys it stands for) and is not a
  // bay-window part.
  bool IsCount1() const;
  // Equal item types, the three column types counting as one.
  bool TypeIsSameAs(const SCalItem& other) const;
  // Same construction id and the same K at 3 decimals.
  bool IsSameStructWith(const SCalItem& other) const;
  // The construction has an insulating coating resistance (m²·K/W) for the item's first
  // orientation.
  bool HasExR_Insulate_HaiNan() const;
  // A column longer along its wall than `limit` (m) at 2 decimals; false for other items.
  bool IsLongColu(double limit) const;
  // The same with the applied standard's column length.
  bool IsLongColu() const;
  // The extent of a column outline along a wall direction (outline units): the diameter of a
  // circular outline; otherwise the largest positive projection onto the wall of one straight piece
  // of the outline (arcs cut into 30 pieces), 0 when none is positive.
  static double ColumnExtentAlong(const XPoly2D& outline, const XPoint& wallDir);

  // Σ ψ·l·n of the item's bridges, W/K; 0 without bridges.
  double GetLinearThermalHeat() const;
  // Multiplies the count of every bridge whose type a storey repeats by n.
  void MultiplyLinearThermalsBy(int n);

  SEStorey* m_pStorey = nullptr;      // the storey of the element
  std::string m_sName;                // the element's handle text
  SEEnclosure* m_pElement = nullptr;  // the element the item was made from; not owned
  int m_iType = kElement;             // ItemType
  double m_dK = 0.0;                  // W/(m²·K)
  double m_dValue2 = 0.0;             // D; for window items the total shading coefficient
  double m_dWeight = 0.0;             // m² (m for linear items)
  int m_iStructId = 0;                // the applied construction's id
  SOrients m_orients;                 // the orientations the element faces
  XList<SELinearThermal> m_linearThermals{1}; // owned
  int m_iSubIndex = -1;               // middle-column index; -2 a beam under a slab; -1 otherwise

protected:
  // The working set GetStruct reads.
  TWorkSet* GetWorkSet() const;
};

// The item of a window's shading coefficient: the total shading coefficient in the second value
// and the window's three coefficients (the asked season's, summer's and winter's) with its label and
// its shading device's description.
class SCalWinSC : public SCalItem {
  DECLARE_DYNAMIC(SCalWinSC)

public:
  SCalWinSC() { m_dValue2 = 1.0; }
  SCalWinSC(const SCalWinSC& other) = default;
  SCalWinSC& operator=(const SCalWinSC& other) = default;
  ~SCalWinSC() override = default;

  SCalItem* Clone() const override { return new SCalWinSC(*this); }

  double GetScExtSum() const { return m_dScExtSum; }
  double GetScExtWin() const { return m_dScExtWin; }

  std::string m_sLabel;      // the window's label
  std::string m_sShadeDesc;  // the description of its shading device
  double m_dSCw = 1.0;       // the coefficient of the asked season (SCw): SCz = total / SCw
  double m_dScExtSum = 1.0;  // summer
  double m_dScExtWin = 1.0;  // winter
};
