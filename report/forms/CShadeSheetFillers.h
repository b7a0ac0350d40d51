// CShadeSheetFillers.h - the shading coefficient tables of the drawing review forms: the windows
// of each orientation with their shading coefficients, the group means and the overall value.
#pragma once

#include "forms/CAuditSheetFiller.h"

#include <string>

class CShadeSheetFiller : public CAuditSheetFiller {
public:
  // `layer` must be one HasLayout accepts.
  CShadeSheetFiller(CRptEnergyData* owner, const std::string& layer);
  bool NeedsGroups() const override { return true; }
  void Fill(CDwgSheetTable& table) override;

  static bool HasLayout(const std::string& layer);

private:
  int m_nLayout; // 1, 2, 4, 5, 6 or 8; 0 unknown
};

// "遮阳设施性能表" (the building's distinct external shading devices with the orientations of their
// windows) and "遮阳设施性能表2" (per device the room and shading coefficient of its first east or
// west window).
class CShadeDeviceSheetFiller : public CAuditSheetFiller {
public:
  CShadeDeviceSheetFiller(CRptEnergyData* owner, bool byRoom) : CAuditSheetFiller(owner), m_bByRoom(byRoom) {}
  bool NeedsGroups() const override { return true; }
  void Fill(CDwgSheetTable& table) override;

private:
  void FillDevices(CDwgSheetTable& table);
  void FillRooms(CDwgSheetTable& table);

  bool m_bByRoom;
};
