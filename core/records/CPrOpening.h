// CPrOpening.h - the opening record: the lintel above an opening and the linear thermal bridges at
// its jambs, top and bottom, on top of the enclosure record.
//
// Lintel height and extension (mm) and the three thermal-bridge names are property keys
// "VESK_OPENING_..."; the lintel construction id is item 5 of the opening xrecord
// (COpeningXrecData.h), decimal text, -1 for none.
#pragma once

#include "records/CPrEnclose.h"

#include <string>

// Data part of the opening record.
struct tagPrOpening {
  tagPrOpening() { ClearData(); }
  void ClearData();
  // Absent keys keep the field; a failed read of the opening xrecord keeps the construction id.
  void _GetDataFrom(const AcDbEntity* entity);
  // Writes all five keys and the whole opening xrecord (its other items read back first).
  void _SetDataTo(AcDbEntity* entity) const;

  double m_dLintelHeight;      // mm
  double m_dLintelOverWidth;   // mm, extension of the lintel beyond each jamb
  long m_lLintelStructID;      // -1 none
  std::string m_sLTSideType;   // thermal-bridge name at the jambs
  std::string m_sLTUpType;     // above
  std::string m_sLTDownType;   // below
};

class CPrOpening : public tagPrOpening, virtual public CPrEnclose {
public:
  CPrOpening() = default;
  CPrOpening(const CPrOpening&) = default;
  CPrOpening& operator=(const CPrOpening&) = default;

  void ClearData() override;
  void GetDataFrom(const AcDbEntity* entity) override;
  void SetDataTo(AcDbEntity* entity) const override;

  // One field each: a getter reads a cleared data part; a setter reads it, changes the field and
  // writes the whole part back.
  static double GetLintelHeight(const AcDbEntity* entity);
  static void SetLinteHeight(AcDbEntity* entity, const double& height);
  static double GetLintelOverWidth(const AcDbEntity* entity);
  static void SetLinteOverWidth(AcDbEntity* entity, const double& width);
  static long GetLintelStructID(const AcDbEntity* entity);
  static void SetLinteStructID(AcDbEntity* entity, long id);
  static void SetLinteData(AcDbEntity* entity, long id, double height, double overWidth);
  static std::string GetLTSideType(const AcDbEntity* entity);
  static void SetLTSideType(AcDbEntity* entity, const char* name);
  static std::string GetLTUpType(const AcDbEntity* entity);
  static void SetLTUpType(AcDbEntity* entity, const char* name);
  static std::string GetLTDownType(const AcDbEntity* entity);
  static void SetLTDownType(AcDbEntity* entity, const char* name);
};
