// CPrExtShadeDataList.h - the project's library of named external-shading records, from which
// windows take their shading by name, and into which user-entered coefficient pairs go.
//
// An owning set of records, equal (refused as duplicates) by name. XML: "ExtShades" with
// "Length" and one "ExtShade" per record. A library that cannot be read, or reads empty, falls back
// to its four starting records: one without shading and the slab, louver and user-input records
// "平板遮阳0", "百叶遮阳0", "自定义遮阳0".
#pragma once

#include "foundation/XSet.h"
#include "records/CPrExtShadeData.h"

#include <string>

class CArchive;
class CMarkup;

class CPrExtShadeDataList : public XSet<CPrExtShadeData> {
public:
  // The element tag of one record.
  static constexpr const char* kTag = "ExtShade";
  // Two coefficients closer than this are the same.
  static constexpr double kScTolerance = 0.0001;

  CPrExtShadeDataList();
  // An owning library with copies of the other's records.
  CPrExtShadeDataList(const CPrExtShadeDataList& other);
  CPrExtShadeDataList& operator=(const CPrExtShadeDataList& other);

  // Empties the library and adds the four starting records.
  void Init();

  CPrExtShadeData* At(int i) const { return this->Walk(i)->data; }
  // The first record of that name, or null.
  CPrExtShadeData* GetExtShadeData(const std::string& name);
  const CPrExtShadeData* GetExtShadeData(const std::string& name) const;
  // The first user-input record whose summer and (effective) winter coefficients both lie within
  // kScTolerance of the given ones, or null.
  CPrExtShadeData* FindExtShadeData(double summerSC, double winterSC);
  // FindExtShadeData, else a new user-input record of these coefficients (each taken only when it
  // is a valid coefficient, else 1.0) named "UIP_<n>", appended and answered.
  CPrExtShadeData* GetExtShadeData(double summerSC, double winterSC);
  // "<base>_<n>" for the first n from 0 that names no record; the base is "外遮阳" when empty, and
  // a base holding an underscore after its first character is cut before its last underscore.
  std::string getUniqueName(const std::string& base) const;

  // False, and the four starting records, when there is no "ExtShades" element or it holds none.
  bool LoadFrom(CMarkup& xml);
  void SaveTo(CMarkup& xml) const;
  // A 32-bit count, then each record's archive form. Loading reads into a new library and takes it
  // only when all of it read: a bad record throws and leaves the library as it was.
  void Serialize(CArchive& ar);
};
