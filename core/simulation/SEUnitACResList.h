// SEUnitACResList.h - the unit air-conditioner results of one building kind, kept in a small XML file
// beside the project.
//
// The DOE-2 link makes one record per system whose units cool or heat and saves the list; the
// compliance report loads it again for its unit air-conditioner tables. The file is the project
// folder, the project name, "_REF" (reference building) or "_BASE" (base building) and
// ".AcUnitRes"; ".AcUnitRes" alone without a current working set. Its form:
//   <ResRoot><UnitACRes><UnitAC>record's children</UnitAC>...</UnitACRes></ResRoot>
#pragma once

#include "foundation/DList.h"
#include "simulation/SEUnitACResDat.h"

#include <string>
#include <vector>

class CMarkup;

class SEUnitACResList : public DList<SEUnitACResDat> {
public:
  // An empty owning list for the building kind (Vesk::BldgType: 0 design, 1 reference, 2 base).
  explicit SEUnitACResList(int bldgType);
  ~SEUnitACResList() override = default;

  int GetBldgType() const { return m_iBldgType; }
  // Writes the whole file (or nothing: a failed write keeps the previous file); the save's result.
  bool SaveToFile() const;
  // Empties the list and reads the file; false when it cannot be read or holds no record. A number
  // of a record that is not one number is refused (SEUnitACResDat::LoadFrom): the record is kept with
  // that figure not known, and GetRefusals() names the file, line and text of each.
  bool LoadFormFile();
  // The refusals of the last LoadFormFile, each "<file> 第N行 <element> "text" why".
  const std::vector<std::string>& GetRefusals() const { return m_refusals; }
  // 1 when a record's units heat.
  int HasHeatUnitAc() const;

protected:
  std::string GetDefualtFile() const;
  // The element "UnitACRes" with one "UnitAC" per record; LoadFrom appends a record for each
  // "UnitAC" of the element (the list is not emptied first).
  void SaveTo(CMarkup& xml) const;
  void LoadFrom(CMarkup& xml);

private:
  int m_iBldgType;
  std::vector<std::string> m_refusals;
};
