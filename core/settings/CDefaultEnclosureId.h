// CDefaultEnclosureId.h - the construction that a project's library offers first for each kind of
// enclosure.
//
// Refreshed from the construction library whenever it is (re)loaded, and stored in the project
// settings archive as the block "DEFAULT_CLOSURE" (eleven of the thirteen ids). An id of 0 means none.
#pragma once

#include "base/CObject.h"

#include <string>

class CArchive;
class TStructLib;

class CDefaultEnclosureId : public CObject {
public:
  CDefaultEnclosureId() = default;
  CDefaultEnclosureId(const CDefaultEnclosureId&) = default;
  CDefaultEnclosureId& operator=(const CDefaultEnclosureId&) = default;
  ~CDefaultEnclosureId() override = default;

  // Writes or reads the block by the archive's direction; a short archive throws CArchiveException.
  void Serialize(CArchive& ar) override;
  // Refreshes every id from the library's groups; 0 for a null library (ids unchanged), else 1.
  int GetFromStructLib(TStructLib* lib);
  // The id of the first construction of a library group; 0 when the group is missing or empty.
  static long GetDefaultId(TStructLib* lib, const std::string& groupName);

  long m_lOutWall = 1;       // 外墙
  long m_lInWall = 3;        // 内墙
  long m_lUnderWall = 2;     // 地下墙
  long m_lOutWindow = 5;     // 外窗
  long m_lOutWindow2 = 5;    // always the external window's id
  long m_lOutDoor = 4;       // 外门
  long m_lInDoor = 10;       // 内门
  long m_lRoof = 8;          // 屋顶
  long m_lFloor = 6;         // 楼板
  long m_lInnerGround = 7;   // 非周边地面
  long m_lApartWall = 2;     // 户墙
  long m_lApartDoor = 9;     // 户门
  long m_lOverheadFloor = 11; // 挑空楼板
};
