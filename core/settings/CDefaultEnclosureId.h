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
  enum Kind {
    EXT_WALL = 0, // 外墙
    INN_WALL,     // 内墙
    UNDER_WALL,   // 地下墙
    EXT_WIN,      // 外窗
    EXT_WIN2,     // always equal to the external window
    EXT_DOOR,     // 外门
    INN_DOOR,     // 内门
    ROOF,         // 屋顶
    FLOOR_SLAB,   // 楼板
    GROUND,       // 非周边地面
    APART_WALL,   // 户墙
    APART_DOOR,   // 户门
    OPEN_FLOOR,   // 挑空楼板
    kKindCount
  };

  CDefaultEnclosureId() = default;
  CDefaultEnclosureId(const CDefaultEnclosureId&) = default;
  CDefaultEnclosureId& operator=(const CDefaultEnclosureId&) = default;
  ~CDefaultEnclosureId() override = default;

  int GetId(Kind kind) const { return m_ids[kind]; }
  void SetId(Kind kind, int id) { m_ids[kind] = id; }

  // Writes or reads the block by the archive's direction; a short archive throws CArchiveException.
  void Serialize(CArchive& ar) override;
  // Refreshes every id from the library's groups; 0 for a null library (ids unchanged), else 1.
  int GetFromStructLib(TStructLib* lib);
  // The id of the first construction of a library group; 0 when the group is missing or empty.
  static int GetDefaultId(TStructLib* lib, const std::string& groupName);

private:
  int m_ids[kKindCount] = {1, 3, 2, 5, 5, 4, 10, 8, 6, 7, 2, 9, 11};
};
