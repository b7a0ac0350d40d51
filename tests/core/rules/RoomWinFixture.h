// RoomWinFixture.h - a two-storey building of rooms facing several orientations, its areas easy by
// hand, for the room window items. Walls are 3 m high; windows use construction 11 (K 2.0, SC 0.6)
// or 12 (K 3.0, SC 0.8).
//
// Storey 1: 101@1 卧室, a 10 m south wall with a 3 × 1.5 m window (ratio 0.15) and a 5 m east wall
// with a 1 × 1 m window (the south facade has the larger window area: main orientation south);
// 102 起居室, south 10 m, 5 × 1.8 m (0.30, construction 12); 103 卧室, east 6 m, 2 × 1.8 m (0.20);
// 104 卧室, north 10 m, 4 × 1.5 m (0.20). Storey 2: 101@2 卧室, south 10 m, 5 × 1.8 m (0.30,
// construction 12; the same room code as 101@1); 201 起居室, west 10 m, 6 × 2.5 m (0.50); 202 卧室,
// south 10 m, 3.8 × 1.5 m (0.19). On request a closed balcony YT1 (封闭阳台, unheated) on storey 1
// with a south 4 m wall and a 2 × 1.5 m window.
#pragma once

#include "core/CoreTestContext.h"
#include "core/model/QuantityFixture.h"

#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "settings/TWorkSet.h"

#include <map>
#include <numbers>
#include <string>

class RoomWinBuilding {
public:
  explicit RoomWinBuilding(bool closedBalcony = false) {
    ws.SetThermalMethod(0);
    ws.m_structLib.Clear();
    AddStruct(11, 2.0, 0.6);
    AddStruct(12, 3.0, 0.8);
    qb.Building().SetWorkSet(&ws);
    TestSettings().workSet = &ws;
    const double pi = std::numbers::pi;
    SEStorey* s1 = qb.AddStorey(1);
    SESpace* r = Room(s1, "101@1", "卧室", 20);
    Wall(s1, r, 0, 10, -pi / 2, Vesk::kSouth, 3, 1.5, 11);
    Wall(s1, r, 10, 5, 0, Vesk::kEast, 1, 1, 12);
    Wall(s1, Room(s1, "102", "起居室", 20), 20, 10, -pi / 2, Vesk::kSouth, 5, 1.8, 12);
    Wall(s1, Room(s1, "103", "卧室", 10), 40, 6, 0, Vesk::kEast, 2, 1.8, 11);
    Wall(s1, Room(s1, "104", "卧室", 20), 60, 10, pi / 2, Vesk::kNorth, 4, 1.5, 11);
    if (closedBalcony) {
      SESpace* balc = Room(s1, "YT1", "封闭阳台", 6);
      balc->SetFeature(SESpace::kHeated, false);
      Wall(s1, balc, 80, 4, -pi / 2, Vesk::kSouth, 2, 1.5, 11);
    }
    SEStorey* s2 = qb.AddStorey(2, 1, 3.0);
    Wall(s2, Room(s2, "101@2", "卧室", 20), 0, 10, -pi / 2, Vesk::kSouth, 5, 1.8, 12);
    Wall(s2, Room(s2, "201", "起居室", 10), 20, 10, pi, Vesk::kWest, 6, 2.5, 11);
    Wall(s2, Room(s2, "202", "卧室", 10), 40, 10, -pi / 2, Vesk::kSouth, 3.8, 1.5, 11);
  }
  ~RoomWinBuilding() { TestSettings().workSet = nullptr; }
  RoomWinBuilding(const RoomWinBuilding&) = delete;
  RoomWinBuilding& operator=(const RoomWinBuilding&) = delete;

  SEBuilding& Building() { return qb.Building(); }

  TWorkSet ws;
  QuantityBuilding qb;
  std::map<std::string, SESpace*> rooms;

private:
  SESpace* Room(SEStorey* s, const char* code, const char* usage, double area) {
    SESpace* sp = qb.AddSpace(s, usage, true, area);
    sp->SetCode(code);
    rooms[code] = sp;
    return sp;
  }
  // A wall of `len` m from (x, 0) along x (along y for east and west), facing `facing`, with a w × h m window of construction id.
  void Wall(SEStorey* s, SESpace* sp, double x, double len, double facing, Vesk::OrientType o, double w, double h,
            int structId) {
    const bool alongY = o == Vesk::kEast || o == Vesk::kWest;
    SEWall* wall = alongY ? qb.AddWall(s, sp, x, 0, x, len, facing, o) : qb.AddWall(s, sp, x, 0, x + len, 0, facing, o);
    sp->AddWall(wall);
    qb.AddWindow(wall, w, h, structId);
  }
  void AddStruct(int id, double k, double sc) {
    TItemGroup* grp = ws.m_structLib.GetStructGroup("外窗");
    if (!grp) {
      grp = new TItemGroup("外窗");
      grp->SetParent(&ws.m_structLib);
      ws.m_structLib.AddTail(grp);
    }
    auto* st = new TMatStruct("外窗" + std::to_string(id));
    st->SetIdText(std::to_string(id));
    st->SetUValue(k);
    st->SetSC(sc);
    st->SetParent(grp);
    grp->AddTail(st);
  }
};
