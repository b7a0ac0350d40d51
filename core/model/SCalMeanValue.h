// SCalMeanValue.h - the weighted-mean calculator over SCalItems: means of K, D, shading
// coefficients and the other item values, with the storeys' repeat counts, the linear thermal
// bridges, condensing and thinning of the list, and the coefficient methods of linear thermal
// bridges.
//
// A model storey stands for its repeat count of identical storeys: while the counting flag is set
// an item's weight counts m times, m the repeat count of its storey unless the item is counted once
// (SCalItem::IsCount1); SumList folds the counts into the weights and clears the flag. Whoever fills
// a calculator owns it and its items.
#pragma once

#include "model/SCalItem.h"

#include "foundation/DList.h"

class SEBuilding;
class TWorkSet;

class SCalMeanValue : public DList<SCalItem> {
public:
  SCalMeanValue() : DList<SCalItem>(1) {}

  bool IsCount() const { return m_bCount; }
  void SetCount(bool on) { m_bCount = on; }
  // The multiplier of an item: its storey's repeat count while counting, for an item with a storey
  // that is not counted once; 1 otherwise.
  int GetMultiplier(const SCalItem& item) const;

  // Σ value·m·weight / Σ m·weight; 0 when the total weight is below 1e-6. The total goes to
  // `totalWeight` (m² or m, repeat counts applied).
  double CalMeanValue(SCalItem::TValueType type, double& totalWeight) const;
  double CalMeanValue(SCalItem::TValueType type) const;
  // Mean K (W/(m²·K)) with and without its total weight.
  double CalMeanValue(double& totalWeight) const { return CalMeanValue(SCalItem::kValK, totalWeight); }
  double CalMeanValue() const { return CalMeanValue(SCalItem::kValK); }
  double CalMeanValueEx() const { return CalMeanValue(SCalItem::kValD); }
  double CalMeanValueExSCz() const { return CalMeanValue(SCalItem::kValSCz); }
  double CalMeanValueExSCw() const { return CalMeanValue(SCalItem::kValSCw); }
  double CalMeanValueR() const { return CalMeanValue(SCalItem::kValR); }
  double CalMeanValueMass() const { return CalMeanValue(SCalItem::kValMass); }
  double CalNormalHeatInsMatR() const { return CalMeanValue(SCalItem::kValNormalInsR); }
  // Σ m·weight; 0 for an empty list.
  double CalTotalWeight() const;
  // Σ of the items' bridge heat ψ·l·n (W/K); the storeys' repeat counts are not applied (a bridge's
  // own count carries them).
  double GetLinearThermalHeat() const;
  // Mean K plus the bridges' heat over the total weight; the plain mean K when that weight is at
  // most 1e-6.
  double CalMeanValueWithLinearThermalHeat() const;
  bool HasExR_Insulate_HaiNan() const;

  // Heaviest first; weights within 1e-6 keep their order.
  void SortByWeight();
  // Condenses the list in its order: an item joins the first earlier kept item of the same
  // construction and K (3 decimals) - and, by the flags, of the same second value and window data,
  // the same item type, the same storey - adding m·weight, its orientations and its bridges there;
  // an item that joins none is kept with weight m·weight. The counting flag is then cleared, so
  // every mean stays what it was.
  void SumList(bool byStorey, bool byType, bool byValue);
  void SumList(bool byStorey, bool byType) { SumList(byStorey, byType, true); }
  // Thinning by the storey number of the element's left-hand space, for element items with an
  // element: RemoveItemByStorey keeps those on storeys numbered up to n (removing those without such
  // a space); RemoveItemByStoreyLessEqual removes those on storeys numbered up to n (keeping those
  // without). Both answer the number of items left.
  int RemoveItemByStorey(int n);
  int RemoveItemByStoreyLessEqual(int n);

  // ---- Coefficient methods of linear thermal bridges (SCalMeanValueLT.cpp) ----
  // Each gives the mean K (W/(m²·K)) with the total weight in `totalWeight`; the items' own
  // bridges are not added. Scale method: the walls that carry windows scaled by the standard's
  // coefficient for ordinary windows or bay windows read at the external-wall K limit.
  double CalMeanValueScaleLTK(double& totalWeight) const;
  // Table method: the mean scaled by the coefficient read at the mean, bay windows counting when
  // their share of the window area is at least 0.30.
  double CalMeanValueBJScaleLTK(double& totalWeight) const;
  // Roof form: 1.1 × mean without skylights, 1.2 × mean with.
  double CalMeanValueBJScaleLTKRoof(double& totalWeight) const;
  // Total-scale method: bay windows by the standard's ratio and comparison mode; the table read at
  // the mean or at the limit by the standard's table mode.
  double CalMeanValueTolScaleLTK(double& totalWeight) const;

  // Whether bay windows count, from their share of the external window area: in the table method
  // when the share is at least 0.30, in the total-scale method when it reaches the standard's ratio
  // (comparison mode 1) or exceeds it (any other mode); shares compare by their full values (a share
  // of 0.304 exceeds 0.30, one of 0.295 falls short of it).
  static bool BayWinShareCounts(double share);
  static bool BayWinShareCounts(double share, double ratio, int cmpMode);
  // The roof factor for a skylight area (m²): 1.1 at or below 1e-5, else 1.2.
  static double RoofLTFactor(double skylightArea);

  // ---- thinning by the spaces' system labels ----
  // Removes the items whose element separates two spaces of one system (left and right space with
  // the same non-empty system label), and the items without an element or without a left-hand
  // space; the rest keep their order. Answers the number of items left.
  int RemoveSameSideSpcItems();

  // ---- thinning by construction group ----
  // Removes the items whose construction is not one of the group `groupKey` of the working set's
  // library (every item when there is no working set); items without data stay.
  void LeaveItemsByStructKey(const char* groupKey, TWorkSet* ws);

private:
  // The building of the first item; null for an empty list or an item without storey.
  SEBuilding* FirstBuilding() const;

  bool m_bCount = true;
};

// The standard's coefficients of the external-wall K for walls with ordinary windows and with bay
// windows, read at the external-wall K limit of the building in the group of the current working
// set's insulation type. Both start at 1.0; true only when the table, the group and both items are
// found (a missing item keeps its 1.0).
bool GetTMScaleLTMethodCoefVal(double& cPlain, double& cBay, SEBuilding* building);
// The coefficient for bay windows or ordinary windows read at x; 1.0 and false when not found.
bool GetTMBJScaleLTMethodCoefVal(double& c, bool bay, double x);
