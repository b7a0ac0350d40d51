// EnvelopeAttribFixture.h - a small building in metres for the floor, ground, resistance and
// window-SC attribute keys: a heated and an unheated basement room, two storeys of rooms over it
// with a stair and a store, one room on top; floors between them of plain constructions (K, D
// typed in), grounds and basement walls of layered constructions of the shipped materials, and
// windows on the south and east facades with their environment shading.
//
// Storey   spaces (heated •, unheated ○; system label)     floors under the upper space
//   3      R3 •                                             F6: E ○ → R3 •   5 m²  K 3.0 D 1.5
//   2      C • "S1", D • "S2", E ○                          F3: A1 → C   30 m²  K 1.5 D 4.0
//                                                            F4: A2 → D   12 m²  K 1.2 D 2.5
//                                                            F5: U1 ○ → D  8 m²  K 0.8 D 1.0
//   1      A1 • "S1", A2 • "S1", U1 ○ (stair)               F1: B1 ○ → A1 20 m²  K 1.0 D 2.0
//                                                            F2: B2 → A2  10 m²  K 2.0 D 3.0
//                                                            F7: B3 ○ → A1  6 m²  K 0.6 D 2.2
//  -1      B1 ○ (open to outdoors), B2 • (no label), B3 ○ (closed)
//          grounds G1 under B1 20 m², G3 under B3 6 m² (non-perimeter, construction 21);
//          G2 under B2 10 m² perimeter band (construction 22);
//          basement walls W1 of B2 10 m × 3 m (construction 31, a ground construction),
//          W2 of B1 8 m × 3 m (construction 32, an ordinary wall construction of K 0.5).
#pragma once

#include "QuantityFixture.h"

#include "core/library/ThermalTestUtil.h"

#include "model/ModelModes.h"
#include "model/SEFloor.h"
#include "model/SESpace.h"

#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "settings/CEGlobalSetting.h"
#include "settings/TWorkSet.h"

#include <string>

// Make-ups of the layered constructions (material*thickness mm*correction): the non-perimeter
// ground 20 mm mortar (λ 0.93), 50 mm polystyrene (λ 0.045), 100 mm concrete (λ 1.51); the
// perimeter ground 76 mm of λ 0.05 over the concrete; the basement wall as the non-perimeter
// ground. Resistances by hand, the mortar and the insulation below the standard's insulation
// conductivity limit.
inline constexpr const char* kGroundMakeUp = "19*20*1.00,31*50*1.00,2*100*1.00";
inline constexpr const char* kPerimeterMakeUp = "30*76*1.00,2*100*1.00";
inline const double kGroundInsR = 0.02 / 0.93 + 0.05 / 0.045;
inline const double kGroundR = kGroundInsR + 0.1 / 1.51;
inline const double kPerimeterInsR = 0.076 / 0.05;
inline const double kPerimeterR = kPerimeterInsR + 0.1 / 1.51;

class EnvelopeAttribFixture : public ThermalFixture {
protected:
  void SetUp() override {
    ThermalFixture::SetUp();
    ws.SetThermalMethod(0);
    ws.m_curEnvSetting.SetConsiderRQ(0);
    ws.m_structLib.Clear();
    AddPlain("楼板", 11, 1.0, 2.0);
    AddPlain("楼板", 12, 2.0, 3.0);
    AddPlain("楼板", 13, 1.5, 4.0);
    AddPlain("楼板", 14, 1.2, 2.5);
    AddPlain("楼板", 15, 0.8, 1.0);
    AddPlain("楼板", 16, 3.0, 1.5);
    AddPlain("楼板", 17, 0.6, 2.2);
    AddLayered("非周边地面", 21, kGroundMakeUp);
    AddLayered("周边地面", 22, kPerimeterMakeUp);
    AddLayered("地下墙", 31, kGroundMakeUp);
    AddPlain("外墙", 32, 0.5, 3.0);
    b().SetWorkSet(&ws);

    SEStorey* s0 = qb.AddStorey(-1, 1, -3.0);
    SEStorey* s1 = qb.AddStorey(1, 1, 0.0);
    SEStorey* s2 = qb.AddStorey(2, 1, 3.0);
    SEStorey* s3 = qb.AddStorey(3, 1, 6.0);
    B1 = Space(s0, false, "");
    B1->SetIfOpeningRoom(1);
    B2 = Space(s0, true, "");
    B3 = Space(s0, false, "");
    A1 = Space(s1, true, "S1");
    A2 = Space(s1, true, "S1");
    U1 = Space(s1, false, "");
    C = Space(s2, true, "S1");
    D = Space(s2, true, "S2");
    E = Space(s2, false, "");
    R3 = Space(s3, true, "");

    F1 = Floor(s1, B1, A1, 20, 11);
    F2 = Floor(s1, B2, A2, 10, 12);
    F7 = Floor(s1, B3, A1, 6, 17);
    F3 = Floor(s2, A1, C, 30, 13);
    F4 = Floor(s2, A2, D, 12, 14);
    F5 = Floor(s2, U1, D, 8, 15);
    F6 = Floor(s3, E, R3, 5, 16);
    G1 = Floor(s0, nullptr, B1, 20, 21);
    G2 = Floor(s0, nullptr, B2, 10, 22);
    G2->SetFeature(SEEnclosure::kSideBand, true);
    G3 = Floor(s0, nullptr, B3, 6, 21);
    W1 = qb.AddWall(s0, B2, 0, 0, 10, 0, -std::numbers::pi / 2, Vesk::kSouth);
    W1->SetEnclosureType(SEEnclosure::kUndergroundWall);
    W1->SetStructId(31);
    W2 = qb.AddWall(s0, B1, 0, 10, 8, 10, std::numbers::pi / 2, Vesk::kNorth);
    W2->SetEnclosureType(SEEnclosure::kUndergroundWall);
    W2->SetStructId(32);
  }

  SEBuilding& b() { return qb.Building(); }
  TMatStruct* Struct(int id) { return ws.m_structLib.GetStruct(id, nullptr); }
  // The K the library gives a construction (ground constructions compute theirs).
  double LibK(int id) { return Struct(id)->GetUValue(0); }

  // A plain construction of typed-in K and D.
  void AddPlain(const char* group, int id, double k, double d) {
    TMatStruct* st = NewStruct(group, id);
    st->SetUValue(k);
    st->SetDValue(d);
  }
  // A layered construction of the shipped materials, of its group's usage.
  void AddLayered(const char* group, int id, const char* makeUp) {
    TMatStruct* st = NewStruct(group, id);
    st->GetLayers().Init(makeUp);
    st->FindMatPtrIn(mats, true);
    st->SetUsageName(group);
  }

  TWorkSet ws;
  QuantityBuilding qb;
  SESpace *B1, *B2, *B3, *A1, *A2, *U1, *C, *D, *E, *R3;
  SEFloor *F1, *F2, *F3, *F4, *F5, *F6, *F7, *G1, *G2, *G3;
  SEWall *W1, *W2;

private:
  TMatStruct* NewStruct(const char* group, int id) {
    TItemGroup* grp = ws.m_structLib.GetStructGroup(group);
    if (!grp) {
      grp = new TItemGroup(group);
      grp->SetParent(&ws.m_structLib);
      ws.m_structLib.AddTail(grp);
    }
    auto* st = new TMatStruct("构造" + std::to_string(id));
    st->SetIdText(std::to_string(id));
    st->SetParent(grp);
    grp->AddTail(st);
    return st;
  }
  SESpace* Space(SEStorey* s, bool heated, const char* sysLabel) {
    SESpace* sp = qb.AddSpace(s, "卧室", heated);
    sp->SetSysLabel(sysLabel);
    return sp;
  }
  // A level floor of `area` m² (area × 1 m) on the storey's base, of the spaces below and above
  // (no space below: a ground).
  SEFloor* Floor(SEStorey* s, SESpace* down, SESpace* up, double area, int structId) {
    SEFloor* f = NewFloor(&b());
    f->SetStorey(s);
    f->SetDownSpace(down);
    f->SetUpSpace(up);
    f->SetStructId(structId);
    SetFace(*f, PlanRect(0, 0, area, 1.0, s->GetElevation()));
    s->GetFloors().Append(f);
    return f;
  }
};
