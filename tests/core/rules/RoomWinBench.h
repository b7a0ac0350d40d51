// RoomWinBench.h - for the room window and reference-building tests: a box building in metres with
// a working set whose library holds the window and wall constructions, rooms with walls facing a
// given way, windows in them and ground floors.
#pragma once

#include "../model/QuantityFixture.h"

#include "model/SEFloor.h"

#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "settings/TWorkSet.h"

#include <numbers>
#include <string>

// Construction ids of the bench's library (K W/(m²·K), SC).
enum BenchStruct : int {
  kWin25 = 2,   // 外窗 K 2.5, SC 0.8
  kWin32 = 3,   // 外窗 K 3.2, SC 0.7
  kWin25b = 4,  // 外窗 K 2.5004, SC 0.8: K equal to kWin25 at 3 decimals
  kWin11 = 5,   // 外窗 K 11.0, SC 0.8
  kWinDark = 6, // 外窗 K 2.5, SC 0: a fully opaque glazing
  kWall = 2,    // 外墙 K 1.0
  kGround = 2,  // 非周边地面 and 周边地面 K 0.5
};

class RoomWinBench : public QuantityBuilding {
public:
  RoomWinBench() {
    m_ws.m_structLib.Clear();
    AddStruct("外窗", kWin25, 2.5, 0.8);
    AddStruct("外窗", kWin32, 3.2, 0.7);
    AddStruct("外窗", kWin25b, 2.5004, 0.8);
    AddStruct("外窗", kWin11, 11.0, 0.8);
    AddStruct("外窗", kWinDark, 2.5, 0.0);
    AddStruct("外墙", kWall, 1.0, 1.0);
    AddStruct("非周边地面", kGround, 0.5, 1.0);
    AddStruct("周边地面", kGround, 0.5, 1.0);
    Building().SetWorkSet(&m_ws);
  }
  RoomWinBench(const RoomWinBench&) = delete;
  RoomWinBench& operator=(const RoomWinBench&) = delete;

  TWorkSet& WorkSet() { return m_ws; }

  void AddStruct(const char* group, int id, double k, double sc) {
    TItemGroup* grp = m_ws.m_structLib.GetStructGroup(group);
    if (!grp) {
      grp = new TItemGroup(group);
      grp->SetParent(&m_ws.m_structLib);
      m_ws.m_structLib.AddTail(grp);
    }
    auto* st = new TMatStruct(std::string(group) + std::to_string(id));
    st->SetIdText(std::to_string(id));
    st->SetUValue(k);
    st->SetSC(sc);
    st->SetParent(grp);
    grp->AddTail(st);
  }

  // A room of the storey.
  SESpace* Room(SEStorey* s, const char* code, const char* usage) {
    SESpace* sp = AddSpace(s, usage, true, 20.0);
    sp->SetCode(code);
    return sp;
  }
  // An exterior wall of the room facing `o` (east, south, west or north), `length` m long at x.
  SEWall* Wall(SEStorey* s, SESpace* room, Vesk::OrientType o, double x, double length) {
    static constexpr double kFacing[] = {0.0, -std::numbers::pi / 2, std::numbers::pi, std::numbers::pi / 2};
    const bool alongY = o == Vesk::kEast || o == Vesk::kWest; // the wall runs across its facing
    SEWall* w = alongY ? AddWall(s, room, x, 0, x, length, kFacing[o], o) : AddWall(s, room, x, 0, x + length, 0, kFacing[o], o);
    w->SetStructureId(kWall);
    room->AddWall(w);
    return w;
  }
  // A window of w × h m in the wall with that label and construction.
  SEWindow* Win(SEWall* wall, const char* label, double w, double h, int structId) {
    SEWindow* win = AddWindow(wall, w, h, structId);
    win->SetLabel(label);
    return win;
  }
  // A ground floor under the room (perimeter ground with `perimeter`).
  SEFloor* Ground(SEStorey* s, SESpace* room, bool perimeter) {
    SEFloor* f = NewFloor(&Building());
    SetFace(*f, PlanRect(0, 0, 4, 4));
    f->SetStorey(s);
    f->SetUpSpace(room);
    f->SetStructureId(kGround);
    f->SetFeature(SEEnclosure::kSideBand, perimeter);
    s->GetFloors().Append(f);
    return f;
  }

private:
  TWorkSet m_ws;
};
