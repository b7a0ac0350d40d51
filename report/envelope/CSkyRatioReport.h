// CSkyRatioReport.h - sections "SkyRatio" (skylight area against roof area, room by room and for the
// whole building) and "SkyAtriumRatio" (transparent part of the atrium roof against the atrium area).
#pragma once

#include "report/CEnergyReport.h"

#include <string>
#include <vector>

class CReportItem;
class SEBuilding;

// One room with skylights in its roof-type ceilings.
struct SSkyRoomRow {
  std::string code;
  std::string labels; // every skylight label followed by ","
  double skyArea = 0.0;     // m²
  double ceilingArea = 0.0; // m²
};

class CSkyRatioReport {
public:
  explicit CSkyRatioReport(CEnergyReport* report) : m_pReport(report) {}
  virtual ~CSkyRatioReport() = default;
  // "SkyRatio": the room table, the whole-building row and the check. Returns the item status.
  int Write(CReportItem& item, CConclusionRowList& rows, int level);
  // "SkyAtriumRatio": one row of the atrium's transparent area against its area. Returns the status.
  int WriteAtriumRatio(CReportItem& item, CConclusionRowList& rows, int level);

  // The rooms, storey by storey, whose non-empty ceilings hold skylights (openings counted upwards).
  static std::vector<SSkyRoomRow> CollectRooms(SEBuilding& building);

private:
  CEnergyReport* m_pReport; // not owned
};
