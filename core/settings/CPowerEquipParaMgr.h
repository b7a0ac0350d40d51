// CPowerEquipParaMgr.h - the power-equipment records of one equipment type, a set keyed by name.
//
// The set carries the Chinese name of its type (the prefix of new record names) and the English one
// (the tag of its XML elements and the key from which its type is told).
#pragma once

#include "foundation/XSet.h"
#include "settings/CPowerEquipPara.h"

#include <string>

class CMarkup;

class CPowerEquipParaMgr : public XSet<CPowerEquipPara> {
public:
  using TEquipType = CPowerEquipPara::TEquipType;

  // An empty set named after `type`.
  explicit CPowerEquipParaMgr(TEquipType type = CPowerEquipPara::TraTypeEle);
  // An empty set with these names.
  CPowerEquipParaMgr(const std::string& nameChs, const std::string& nameEn);
  // Copies both names and a copy of each record, in order.
  CPowerEquipParaMgr(const CPowerEquipParaMgr& other);
  CPowerEquipParaMgr& operator=(const CPowerEquipParaMgr& other);

  // The names of a type; empty for a value that is no type.
  static std::string GetNameChs(TEquipType type);
  static std::string GetNameEn(TEquipType type);

  // The first type (0 to 6) whose English name is NameEn; 6 (other equipment) when none is.
  TEquipType GetEquipType() const;
  // NameChs followed by the smallest number from 1 that gives a name no record has.
  std::string GetNewName() const;
  // The first record whose name equals the text byte for byte; null when none.
  CPowerEquipPara* FindByName(const std::string& name) const;

  // Sums of the records' energy (CPowerEquipPara::GetEnergy), kWh; 0 for an empty set.
  double GetEnergy(bool withSaving) const;
  double GetEnergy(int hours) const;

  // XML: the element NameEn + "Mgr" with the attributes "NameChs" and "NameEn", holding the records
  // in the list form with the tag NameEn. LoadFrom finds the element named by the current NameEn
  // (false, nothing changed, when it is missing), takes NameChs from it and reads the records under
  // the tag its "NameEn" attribute gives (NameEn when the attribute is empty); NameEn itself stays,
  // so what is read is written where it is found again. False when the record list is missing (the
  // set is then empty).
  void SaveTo(CMarkup& xml) const;
  bool LoadFrom(CMarkup& xml);

  std::string NameChs;
  std::string NameEn;
};
