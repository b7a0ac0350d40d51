// CDefaultEnclosureId.h - the id of the construction a project's library offers first for each
// kind of enclosure (0: none).
#pragma once

class CDefaultEnclosureId {
public:
  enum Kind {
    EXT_WALL = 0,  // 外墙
    INN_WALL,      // 内墙
    UNDER_WALL,    // 地下墙
    EXT_WIN,       // 外窗
    EXT_WIN2,      // always equal to the external window
    EXT_DOOR,      // 外门
    INN_DOOR,      // 内门
    ROOF,          // 屋顶
    FLOOR_SLAB,    // 楼板
    GROUND,        // 非周边地面
    APART_WALL,    // 户墙
    APART_DOOR,    // 户门
    OPEN_FLOOR,    // 挑空楼板
    kKindCount
  };

  int GetId(Kind kind) const { return m_ids[kind]; }
  void SetId(Kind kind, int id) { m_ids[kind] = id; }

private:
  int m_ids[kKindCount] = {1, 3, 2, 5, 5, 4, 10, 8, 6, 7, 2, 9, 11};
};
