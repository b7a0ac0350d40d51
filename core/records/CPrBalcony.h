// CPrBalcony.h - the balcony record: the constructions of a balcony's windows and slabs and whether
// it is recessed, on top of the thermal-object record (whose construction is the balustrade's).
//
// The recessed flag and the window construction live in id xrecords ("OST_BALC_AOFLAG",
// "OST_BALCSTRUCTLIB_XREC", StructIdXrec.h: a negative value removes the entry), the slab ids in
// the keys "VESK_BALC_FLOOR_ID", "VESK_BALC_TOPTOPROOF_ID" and "VESK_BALC_ONEBOTTOMFLOOR_ID".
#pragma once

#include "records/CPrThermoObject.h"

class CPrBalcony : public CPrThermoObject {
public:
  CPrBalcony() { ClearData(); }
  CPrBalcony(const CPrBalcony&) = default;
  CPrBalcony& operator=(const CPrBalcony&) = default;

  void ClearData() override;
  // Own members, then the thermal-object part.
  void GetDataFrom(const AcDbEntity* entity) override;
  void SetDataTo(AcDbEntity* entity) const override;

  // The window construction is not tested against the library; an absent recessed flag reads 0.
  void _GetBalconyDataFrom(const AcDbEntity* entity);
  void _SetBalconyDataFrom(AcDbEntity* entity) const;

  int m_iAOFlag;                 // 1 recessed balcony
  long m_lWinStructID;           // window construction, -1 none
  long m_lFloorStructID;         // floor slab
  long m_lTopTopRoofStructID;    // top slab exposed to outdoor air
  long m_lOneBottomFloorStructID;// bottom slab exposed to outdoor air
};
