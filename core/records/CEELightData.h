// CEELightData.h - the lighting energy of one room type in a building: energy per floor area
// (kWh/(m²·a)), the floor area of its spaces (m²) and their count, each storey counted as often as
// it repeats. The energy-efficiency evaluation report and the DOE-2 link tabulate these.
#pragma once

#include "foundation/XList.h"

#include <string>

class CPrRoomType;
class SEBuilding;

class CEELightData {
public:
  // Working and rest days of a year.
  static constexpr int kWorkDaysPerYear = 252;
  static constexpr int kRestDaysPerYear = 113;

  // The room type is owned elsewhere (normally by the working set's room type list).
  explicit CEELightData(CPrRoomType* roomType) : m_pRoomType(roomType) {}
  virtual ~CEELightData() = default;

  // Energy per area from the lighting gain (W/m², GetLightQ with useDesign) and the full-load hours
  // of a working and a rest day: 0 without a room type (nothing changed), else 1. The energy is
  // known (m_bKnown) only when the room type gives its lighting gain and lighting schedule; a field
  // its space file left empty leaves it unknown ("－"), never 0.
  int CalEnergyPerArea(bool useDesign);

  // Sort predicate of the report: the room types' stored names by code-page-936 bytes.
  static int CompareData(const CEELightData* a, const CEELightData* b);
  // Search predicate: the room type's display name compared with `name`.
  static int CompareData(const CEELightData* data, const char* name);
  // Collects the building's spaces by room type (count and area, storeys by their repeat count):
  // a space joins the first entry whose room type is named as its usage, else a new entry with its
  // energy per area. The spaces come through the records' context (nothing without a provider).
  static void GetLightDatas(SEBuilding* building, XList<CEELightData>& list, bool useDesign);

  CPrRoomType* m_pRoomType;
  double m_dEnergyPerArea = 0; // kWh/(m²·a), meaningful when m_bKnown
  bool m_bKnown = false;
  double m_dArea = 0;          // m²
  int m_iCount = 0;

  // The full-load hours of one day's lighting schedule (rest day: the weekend schedule); the sum of
  // the items, with no cap at 24 hours.
  double GetWorkTime(int restDay) const;
};
