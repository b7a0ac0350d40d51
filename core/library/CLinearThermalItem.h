// CLinearThermalItem.h - one detail of a linear thermal bridge type: its ψ table over the
// insulation thickness, for one way of insulating the wall.
//
// The rows are kept in file order; the look-ups expect them in rising thickness (mm). ψ is in
// W/(m·K). An item without rows has no ψ: its look-ups answer 0 and it fills no record.
#pragma once

#include "library/CLinearThermalData.h"

#include "foundation/DList.h"

#include <string>

class CLinearThermal;
class CMarkup;

class CLinearThermalItem {
public:
  CLinearThermalItem() = default;

  const std::string& GetIndexName() const { return m_sIndex; }
  void SetIndexName(std::string name) { m_sIndex = std::move(name); }
  const std::string& GetPic() const { return m_sPic; }
  void SetPic(std::string pic) { m_sPic = std::move(pic); }
  // Insulation type (CLinearThermalType::HeatType).
  int GetHeatType() const { return m_iHeatType; }
  void SetHeatType(int heatType) { m_iHeatType = heatType; }
  DList<CLinearThermalData>& GetRows() { return m_rows; }
  const DList<CLinearThermalData>& GetRows() const { return m_rows; }

  // Reads the main element "Item": its rows are replaced by its "Data" children; "Index" and "Pic"
  // are taken as they are, "HeatType" only when present and not empty.
  void LoadFrom(CMarkup& xml);
  // Adds an "Item" element with its rows after the main element.
  void SaveTo(CMarkup& xml) const;

  // The row thicknesses that bracket `thick`; both the nearest end outside the rows, both `thick`
  // without rows.
  void GetVal1Val2(double thick, double& lower, double& upper) const;
  // ψ of the row nearest to `thick`; a thickness exactly halfway takes the thicker row.
  double FindItem(double thick) const;
  // ψ interpolated linearly between the bracketing rows (the thickness rounded to 0.001 mm first);
  // the first or last row's ψ outside them, no extrapolation.
  double FindItem_InsertVal(double thick) const;
  // ψ by the applied standard's value method: 0 interpolates, any other takes the nearest row.
  double GetLK(double thick) const;
  // True when this item has the same insulation type and, at the first row (by position) where the
  // two differ by 0.00001 or more, the smaller ψ. Thicknesses are not compared.
  bool BetterThan(const CLinearThermalItem& other) const;
  // Gives the record this item's index name and the ψ of the row of nearest thickness (the first of
  // equally near rows); false, the record unchanged, without rows.
  bool InitLinearThermal(CLinearThermal& record, double thick) const;

private:
  std::string m_sIndex;
  std::string m_sPic;
  int m_iHeatType = 0;
  DList<CLinearThermalData> m_rows{1};
};
