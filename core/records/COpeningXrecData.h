// COpeningXrecData.h - the opening xrecord "OSTREVA_OPENING_XREC": eight texts shared by the door,
// opening, window and bay-window records.
#pragma once

#include <string>

// A construction id the opening record stores: an empty text is 0 (no construction) as ever; a text
// that is no whole number is named on the command line and `current` kept.
long StoredStructId(const std::string& text, long current);

class AcDbEntity;

class COpeningXrecData {
public:
  COpeningXrecData();
  // No xrecord: true, values unchanged. An item that is not text: false, the items before it kept.
  bool GetFrom(const AcDbEntity* entity);
  bool SetTo(AcDbEntity* entity) const;

  std::string m_sGapCo;         // 1 gap coefficient (door)
  std::string m_sGapLen;        // 2 gap length (door)
  std::string m_sHeatPressCo;   // 3 heat-pressure coefficient (door)
  int m_iShadingType;           // 4 external-shading type, "%d" (window, shading record)
  std::string m_sLintelID;      // 5 lintel construction id (opening)
  std::string m_sSideSlabID;    // 6 side slab construction id (bay window)
  std::string m_sTopSlabID;     // 7 top slab construction id (bay window)
  std::string m_sBottomSlabID;  // 8 bottom slab construction id (bay window)
};
