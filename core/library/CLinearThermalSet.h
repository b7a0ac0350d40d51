// CLinearThermalSet.h - the linear thermal bridges chosen for a project: one record per bridge type,
// filled from the standard's library for the project's insulation type and thickness, and kept in
// the working set.
//
// The working set rebuilds the set from the standard when a drawing becomes active (InitFrom), then
// halves the ψ of the bridges shared by two elements (AdjustDivideType). Only values just taken from
// the library are halved: each record remembers whether its ψ came fresh from the library, so a
// record the library could not refill keeps its ψ through any number of activations.
#pragma once

#include "library/CLinearThermal.h"

#include "foundation/DList.h"

#include <string>

class CMarkup;
class CVesStdSetting;

class CLinearThermalSet {
public:
  // Default insulation thickness (mm) of a new set.
  static constexpr double kDefaultThick = 30.0;

  CLinearThermalSet() = default;
  CLinearThermalSet(const CLinearThermalSet& other);
  CLinearThermalSet& operator=(const CLinearThermalSet& other);

  // Thickness of the wall insulation (mm) and the insulation type (CLinearThermalType::HeatType).
  double GetThick() const { return m_dThick; }
  void SetThick(double thick) { m_dThick = thick; }
  int GetHeatType() const { return m_iHeatType; }
  void SetHeatType(int heatType) { m_iHeatType = heatType; }
  DList<CLinearThermal>& GetItems() { return m_items; }
  const DList<CLinearThermal>& GetItems() const { return m_items; }

  // No records, thickness 30 mm, insulation type 0.
  void Reset();
  // Reads the "LinearThermalSet" element at the main position, or the next one at the current
  // level: "Thick", "HeatType" and one record per "Item" child. False, the set unchanged, when there
  // is none.
  bool LoadFrom(CMarkup& xml);
  // Adds a "LinearThermalSet" element after the main element ("%g" for the thickness).
  void SaveTo(CMarkup& xml) const;

  // The first record of a bridge type; with an insulation type, null when it is not the set's.
  CLinearThermal* GetLinearThermal(int type) const;
  CLinearThermal* GetLinearThermal(int type, int heatType) const;
  // Copies the set's record of the record's type into it; false, the record unchanged, when the set
  // has none.
  bool CopyLinearThermalTo(CLinearThermal& record) const;
  // Halves the ψ of the records of the bridge types shared by two elements whose ψ was just taken
  // from the library, once: the mark of every record is cleared.
  void AdjustDivideType();
  // Rebuilds the records from the standard's library (null: the applied standard): one record per
  // bridge type 0 to 12, keeping the user's detail of an old record of the same type and library;
  // a record the library does not fill keeps the old record's detail and ψ. False when the library
  // cannot be read: the set is then left without records (thickness and insulation type kept), and
  // `problem`, when given, says why.
  bool InitFrom(const CVesStdSetting* standard, std::string* problem = nullptr);

private:
  DList<CLinearThermal> m_items{1};
  double m_dThick = kDefaultThick;
  int m_iHeatType = 0;
};
