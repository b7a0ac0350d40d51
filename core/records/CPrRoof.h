// CPrRoof.h - the roof record: an enclosure with a border kind, a side construction and the number
// of the room it belongs to.
//
// Border kind 3 marks a transparent roof (skylight-like). The static GetBordType lifts a stored 0 to
// 3 only for a skylight face usage, the record's reading also for glass-curtain and window usages:
// the two differ on purpose (callers of each rely on their form). Roof fields always use the
// per-key store ("VESK_ROOF_BORDTYPE", "VESK_ROOF_SPACE_CODE", "VESK_ROOF_SIDE_STRUCT_ID").
#pragma once

#include "records/CPrEnclose.h"

#include <string>

// Data part of the roof record.
struct tagPrRoof {
  tagPrRoof() { ClearData(); }
  void ClearData();
  void _GetDataFrom(const AcDbEntity* entity);
  void _SetDataTo(AcDbEntity* entity) const;

  int m_iBordType;          // 0 ordinary, 3 transparent
  long m_lSideStructID;     // construction of the roof's side; -1 none
  std::string m_sSpaceCode; // number of the room the roof belongs to
};

class CPrRoof : public CPrEnclose, public tagPrRoof {
public:
  CPrRoof() = default;
  CPrRoof(const CPrRoof&) = default;
  CPrRoof& operator=(const CPrRoof&) = default;

  void ClearData() override;
  void GetDataFrom(const AcDbEntity* entity) override;
  void SetDataTo(AcDbEntity* entity) const override;

  static int GetBordType(const AcDbEntity* entity);
  static void SetBordType(AcDbEntity* entity, int kind);
  static std::string GetSpaceCode(const AcDbEntity* entity);
  static void SetSpaceCode(AcDbEntity* entity, const std::string& code);
  static long GetSideRoofStructID(const AcDbEntity* entity);
  static void SetSideRoofStructID(AcDbEntity* entity, long id);
};
