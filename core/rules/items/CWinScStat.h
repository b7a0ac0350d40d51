// CWinScStat.h - the statistics of a building's windows for the report and the average-shading-
// coefficient tool: rows of like windows per facade with their area-weighted K and shading
// coefficients, the building's composite coefficients, and the distinct external shading devices.
//
// Made empty, filled by StatWinInfo from an assembled building model (in metres), read, destroyed
// by its user. Areas in m², K in W/(m²·K); SHGC is 0.87 × the composite shading coefficient.
#pragma once

#include "rules/items/CInputShadList.h"
#include "rules/items/CRptOpenList.h"
#include "rules/items/CShutShadList.h"
#include "rules/items/CSlabShadList.h"

#include "foundation/XIntList.h"
#include "VeskOrient.h"

#include <string>

class SCalWinSC;
class SEBuilding;

class CWinScStat {
public:
  CWinScStat() = default;
  CWinScStat(const CWinScStat&) = delete;
  CWinScStat& operator=(const CWinScStat&) = delete;
  virtual ~CWinScStat() = default;

  // Fills the four facade tables (east, south, west, north) and the shading lists. `flag` 0 counts
  // windows as the standard's bay-window glass setting and m_bBayWin say, any other flag all
  // windows alike; `mode`, unless -1, is the window calculation mode for the call (the previous
  // mode is restored afterwards). Nothing happens without a building.
  void StatWinInfo(SEBuilding* building, int flag, int mode);

  // Σ of the four tables' total areas (m²).
  double TotalArea() const;
  // Number of rows of the four tables.
  int TotalCount() const;
  // The building's composite shading coefficient: weighted by the orientation weights in the
  // denominator too when the standard uses scaled areas ("面积权重"), else only in the numerator.
  double CalComplexSc() const;
  // Σ w·A·SC / Σ w·A over the facades (w the standard's orientation weights, A the table's area,
  // SC its mean composite SC); 0 when the denominator is at most 1e-6.
  double CalComplexSc_ScaleArea() const;
  // Σ w·A·SC / Σ A; 0 when the denominator is at most 1e-6.
  double CalComplexSc_NoScaleArea() const;
  // As the scaled form with the tables' mean summer / winter composite SCs.
  double CalComplexSummerSc() const;
  double CalComplexWinterSc() const;
  // Σ A·K / Σ A with the tables' mean K; 0 when Σ A is at most 1e-6.
  double CalComplexK() const;
  // Appends the constructions of the rows of the tables east, west, south, north, without repeats.
  void GetStructIds(XIntList& ids) const;
  // Rebuilds the three shading lists from the external devices of the building's windows.
  void StatShadType(SEBuilding& building);

  CSlabShadList m_slabShads;   // distinct slab devices
  CShutShadList m_shutShads;   // distinct louver devices
  CInputShadList m_inputShads; // distinct user-entered devices
  CRptOpenList m_eastWins;
  CRptOpenList m_westWins;
  CRptOpenList m_southWins;
  CRptOpenList m_northWins;
  // Set by the caller: the ordinary statistics (flag 0) count only bay windows.
  bool m_bBayWin = false;

protected:
  // Rebuilds the table of facade `o` from the building's windows (see StatWinInfo for `flag`).
  void StatWinKSC(CRptOpenList& list, Vesk::OrientType o, SEBuilding& building, int flag);
  // The entry's row merges into a row of the same type, or is appended.
  void AddWinDat(CRptOpenList& list, const SCalWinSC& entry);
  // The table's total area and its area-weighted means; every mean 0 for no area.
  void CalAreaKSC(CRptOpenList& list);
  // Each row's storey text from its storeys.
  void ResetStoreyDesc(CRptOpenList& list, SEBuilding& building);
  // The natural storeys that the model storeys stand for, as text ("2~5,7"): a storey number
  // contributes the storey numbers of every floor-table entry whose list begins with it (the frame
  // table when the building's storeys are framed in its drawing, else the file table), or itself
  // when no entry begins with it.
  std::string GetStoreyDesc(const XIntList& storeys, SEBuilding& building);

private:
  // Σ w·A·value / Σ w·A (scaled) or / Σ A, `value` a table mean.
  double WeightedByOrient(double CRptOpenList::*value, bool scaled) const;
};
