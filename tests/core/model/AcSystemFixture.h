// AcSystemFixture.h - a working set with custom room types and a building in metres whose rooms the
// air-conditioning system tests hand to systems: rooms of a given use area, height and plan box (so
// that their volume is plan area × height), conditioned or not by their room type, with a system
// label, and exterior walls with windows where a test needs ratios.
#pragma once

#include "core/CoreTestContext.h"
#include "core/model/QuantityFixture.h"

#include "model/CWorkSetAcSystems.h"
#include "model/SEAcSystemList.h"
#include "records/CPrRoomType.h"
#include "records/CRoomTypeList.h"
#include "records/CWorkSetRoomTypes.h"
#include "settings/TWorkSet.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>

// Room types of the fixture: conditioned (zone kind 0), unconditioned, a school classroom.
inline constexpr const char* kAcRoom = "空调房";
inline constexpr const char* kPlainRoom = "非空调房";
inline constexpr const char* kClassRoom = "教室";

class AcModel {
public:
  AcModel() {
    qb.Building().SetWorkSet(&ws);
    TestSettings().workSet = &ws;
    TestSettings().env = &ws.m_curEnvSetting;
    AddRoomType(kAcRoom, 0, "居住建筑");
    AddRoomType(kPlainRoom, 1, "居住建筑");
    AddRoomType(kClassRoom, 0, "学校建筑");
    storey1 = qb.AddStorey(1);
    storey2 = qb.AddStorey(2, 1, 3.0);
  }
  ~AcModel() {
    TestSettings().workSet = nullptr;
    TestSettings().env = nullptr;
  }
  AcModel(const AcModel&) = delete;
  AcModel& operator=(const AcModel&) = delete;

  SEBuilding& Building() { return qb.Building(); }
  SEAcSystemList& Systems() { return *CWorkSetAcSystems::Of(&ws); }

  // A room of the storey: its plan a box of `w` × `d` m at x0 (volume w·d·height), its use area
  // `area` m² (w·d when 0), its room type and system label.
  SESpace* Room(SEStorey* s, const char* code, double w, double d, double height, const char* type = kAcRoom,
                const char* label = "", double area = 0.0) {
    SESpace* sp = qb.AddSpace(s, type, true, area > 0.0 ? area : w * d);
    sp->SetCode(code);
    sp->SetBoundary(PlanBox(m_x, 0.0, m_x + w, d));
    sp->SetHeight(height);
    sp->SetSysLabel(label);
    m_x += w + 1.0;
    return sp;
  }
  // An exterior wall of `len` m (along x, along y when it faces east or west) facing o, holding a
  // w × h m window.
  SEWall* WallWithWindow(SESpace* sp, double len, Vesk::OrientType o, double w, double h) {
    const double facing = o == Vesk::kSouth ? -std::numbers::pi / 2 : o == Vesk::kNorth ? std::numbers::pi / 2
                          : o == Vesk::kWest ? std::numbers::pi : 0.0;
    const bool alongY = o == Vesk::kEast || o == Vesk::kWest;
    SEWall* wall = alongY ? qb.AddWall(sp->GetStorey(), sp, m_x, -5.0, m_x, -5.0 + len, facing, o)
                          : qb.AddWall(sp->GetStorey(), sp, m_x, -5.0, m_x + len, -5.0, facing, o);
    m_x += len + 1.0;
    sp->AddWall(wall);
    if (w > 0.0)
      qb.AddWindow(wall, w, h);
    return wall;
  }

  TWorkSet ws;
  QuantityBuilding qb;
  SEStorey* storey1 = nullptr;
  SEStorey* storey2 = nullptr;

private:
  void AddRoomType(const char* name, int zone, const char* bldgType) {
    auto* rt = new CPrRoomType();
    rt->IsCustom = 1;
    rt->Name = name;
    rt->SetBldgType(bldgType); // a custom type takes the building type's presets, so first
    rt->eZoneType = zone;
    CRoomTypeList* list = CWorkSetRoomTypes::Of(&ws);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->Append(rt));
  }
  double m_x = 0.0; // the next free plan position, so that no two rooms overlap
};
