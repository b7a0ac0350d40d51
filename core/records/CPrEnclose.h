// CPrEnclose.h - the enclosure record: a thermal object with an orientation (walls, roofs,
// openings).
//
// The orientation is the property key "VESK_WALL_ORIENTATION" as text: -1 "自动确定" (decided from
// the geometry), 0 "东", 1 "南", 2 "西", anything else "北".
#pragma once

#include "records/CPrThermoObject.h"

// Data part of the enclosure record.
struct tagPrEnclose {
  tagPrEnclose() { ClearData(); }
  void ClearData() { m_iOrient = -1; }
  // An absent key keeps -1; an empty text and "自动确定" give -1, "东" 0, "南" 1, "西" 2, any other 3.
  void _GetDataFrom(const AcDbEntity* entity);
  void _SetDataTo(AcDbEntity* entity) const;

  int m_iOrient; // Vesk::OrientType: -1 automatic, 0 east, 1 south, 2 west, 3 north
};

class CPrEnclose : public CPrThermoObject, public tagPrEnclose {
public:
  CPrEnclose() = default;
  CPrEnclose(const CPrEnclose&) = default;
  CPrEnclose& operator=(const CPrEnclose&) = default;

  void ClearData() override;
  void GetDataFrom(const AcDbEntity* entity) override;
  void SetDataTo(AcDbEntity* entity) const override;

  static int GetOrient(const AcDbEntity* entity);
  static void SetOrient(AcDbEntity* entity, int orient);
  // The stored text of an orientation and the orientation of a stored text.
  static const char* OrientToStr(int orient);
  static int StrToOrient(const std::string& text);
};
