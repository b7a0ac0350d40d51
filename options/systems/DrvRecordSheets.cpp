// DrvRecordSheets.cpp - the record sheets' pages in their order.
#include "systems/DrvRecordSheets.h"

// Adds pages in the order PageOfType counts on, since it returns a record's type directly as the
// page index.
CSheetDriveSys::CSheetDriveSys(bool elevatorsOnly) : m_bElevatorOnly(elevatorsOnly) {
  AddPage(&m_traction);
  AddPage(&m_hydraulic);
  AddPage(&m_escalator);
  if (!elevatorsOnly) {
    AddPage(&m_pump);
    AddPage(&m_fan);
  }
  AddPage(&m_none);
}

int CSheetDriveSys::PageOfType(int type) const {
  // With elevators only, index 3 is the empty page, so types stop at 2.
  const int last = m_bElevatorOnly ? 2 : 4;
  return type >= 0 && type <= last ? type : -1;
}

CSheetAirSys::CSheetAirSys() {
  AddPage(&m_fan);
  AddPage(&m_fanCoil);
  AddPage(&m_other);
  AddPage(&m_none);
}
