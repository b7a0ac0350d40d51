// WallBridgesTest.cpp - linear thermal bridges of walls: window edges and their types, slabs,
// corners, the storey multiplier, ψ from the project's set, a library and the drawing-table
// library, and the heat the weighted mean adds.
#include "model/SELinearThermal.h"

#include "ElementTestUtil.h"
#include "WallFixture.h"

#include "model/SCalMeanValue.h"
#include "model/SEBalcony.h"
#include "model/SEDoor.h"
#include "model/SEFloor.h"
#include "model/SESpace.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"

#include "library/CLinearThermal.h"
#include "library/CLinearThermalLib.h"
#include "library/CLinearThermalType.h"
#include "library/CNewLTType.h"
#include "library/CNewLinearThermalGroup.h"
#include "library/CNewLinearThermalItem.h"
#include "library/CNewLinearThermalLib.h"

#include "settings/CVesStdSetting.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <vector>

namespace {
using LT = CLinearThermalType;

// Metres, bridges counted one by one (method 2), a project ψ per type, the storey standing for 3.
class BridgeBench : public WallBench {
public:
  explicit BridgeBench(int storeyNo = 1, int method = 2) : WallBench(storeyNo) {
    WorkSet().SetThermalMethod(method);
    Building().SetUnitMode(SEBuilding::kUnitMeter);
    Storey()->SetStoreyCount(3);
    AddStruct("外墙", 1, 0.5);
  }
  void SetPsi(int type, double psi) {
    auto* r = new CLinearThermal;
    r->SetType(type);
    r->SetTran(psi);
    r->SetIndexName("project");
    WorkSet().m_linearThermalSet.GetItems().Append(r);
  }
  // The 6 m × 3 m south wall at the storey's foot, with the room north of it.
  SEWall* SouthWall(const char* handle = "A1") {
    SEWall* w = AddWall(0.0, 6.0, 3.0);
    w->SetHandle(handle);
    w->SetStructureId(1);
    return w;
  }
  SESpace* Room(SEWall* w) {
    auto* s = NewSpace(&Building());
    s->SetStorey(Storey());
    XPoly2D outline;
    for (auto [x, y] : {std::pair{0.0, 0.0}, {6.0, 0.0}, {6.0, 5.0}, {0.0, 5.0}})
      outline.AppendNode(XPoint(x, y));
    outline.SetClosed(true);
    s->SetOutline(outline);
    Storey()->AddSpace(s);
    w->SetLeftSpace(s);
    return s;
  }
};

// Moves the wall onto the base line p0-p1 with a face `height` high facing `angle` (radians).
void Place(SEWall& w, const XPoint& p0, const XPoint& p1, double height, double angle = -std::numbers::pi / 2) {
  w.SetStartPoint(p0);
  w.SetEndPoint(p1);
  w.InitProfile(angle, height);
}

// A window of w × h standing in the south wall at x along it, y above its foot.
SEWindow* AddWindow(SEWall& wall, double x, double y, double w, double h) {
  auto* win = new SEWindow;
  win->SetStorey(wall.GetStorey());
  SetFace(*win, Upright(PlanRect(x, y, w, h)));
  win->SetHost(&wall);
  wall.AddOpening(win);
  return win;
}

// A horizontal slab over the room, the plan rectangle (0, 0)-(6, 5) at z, facing up or down.
SEFloor* WallBridgesSlab(BridgeBench& bench, double z, bool faceDown = false) {
  SEFloor* f = NewFloor(&bench.Building());
  f->SetStorey(bench.Storey());
  Face face = faceDown ? PlanRect(0.0, -5.0, 6.0, 5.0, -z) : PlanRect(0.0, 0.0, 6.0, 5.0, z);
  if (faceDown)
    face.aboutX = std::numbers::pi; // turned over: (x, y, z) -> (x, -y, -z)
  SetFace(*f, face);
  bench.Storey()->GetFloors().Append(f);
  return f;
}

std::vector<const SELinearThermal*> WallBridgesItems(const XList<SELinearThermal>& list) {
  std::vector<const SELinearThermal*> out;
  for (int i = 0; i < list.Length(); ++i)
    out.push_back(&list[i]);
  return out;
}

} // namespace

class WallBridges : public ::testing::Test {
protected:
  void SetUp() override { ResetStdLinearThermalLib(); }
  void TearDown() override {
    ResetStdLinearThermalLib();
    CNewLinearThermalLib::g_NewLTLib.Reset();
  }
};

TEST_F(WallBridges, WindowEdgesGiveJambsHeadAndSillWithTheStoreyMultiplier) {
  BridgeBench bench;
  bench.SetPsi(LT::Wall2WindowSide, 0.3);
  bench.SetPsi(LT::Wall2WindowUp, 0.4);
  bench.SetPsi(LT::Wall2WindowBottom, 0.5);
  SEWall* w = bench.SouthWall();
  SEWindow* win = AddWindow(*w, 2.0, 0.9, 1.5, 1.2);
  ASSERT_TRUE(w->HasLinearThermals());
  XList<SELinearThermal> list(1);
  w->GetLinearThermals(list);
  ASSERT_EQ(list.Length(), 4);
  std::map<int, std::vector<double>> byType;
  int lefts = 0;
  for (const SELinearThermal* b : WallBridgesItems(list)) {
    byType[b->GetType()].push_back(b->GetLength());
    EXPECT_EQ(b->GetCount(), 3u);
    EXPECT_EQ(b->GetWall(), w);
    EXPECT_EQ(b->GetAdjoining(), win);
    lefts += b->IsWindowLeft() ? 1 : 0;
  }
  ASSERT_EQ(byType[LT::Wall2WindowSide].size(), 2u);
  EXPECT_NEAR(byType[LT::Wall2WindowSide][0], 1.2, 1e-9);
  EXPECT_NEAR(byType[LT::Wall2WindowSide][1], 1.2, 1e-9);
  ASSERT_EQ(byType[LT::Wall2WindowUp].size(), 1u);
  EXPECT_NEAR(byType[LT::Wall2WindowUp][0], 1.5, 1e-9);
  ASSERT_EQ(byType[LT::Wall2WindowBottom].size(), 1u);
  EXPECT_NEAR(byType[LT::Wall2WindowBottom][0], 1.5, 1e-9);
  EXPECT_EQ(lefts, 1);

  // The project's ψ for each type; the heat ψ · l · count.
  double heat = 0.0;
  for (const SELinearThermal* b : WallBridgesItems(list)) {
    const double want = b->GetType() == LT::Wall2WindowSide ? 0.3 : (b->GetType() == LT::Wall2WindowUp ? 0.4 : 0.5);
    EXPECT_NEAR(b->GetTran(), want, 1e-12);
    heat += b->GetLinearThermalHeat();
  }
  EXPECT_NEAR(heat, 3 * (2 * 0.3 * 1.2 + 0.4 * 1.5 + 0.5 * 1.5), 1e-9);

  // The winter K of the wall: its item's K plus Σψ·l over its area (the storey counts cancel).
  const double area = 18.0 - 1.5 * 1.2;
  EXPECT_NEAR(w->CalKWinter(), 0.5 + (2 * 0.3 * 1.2 + 0.4 * 1.5 + 0.5 * 1.5) / area, 1e-9);
}

TEST_F(WallBridges, OutlineDirectionOfTheOpeningDoesNotChangeTheTypes) {
  // The same window drawn clockwise: the sill is still the sill.
  BridgeBench bench;
  SEWall* w = bench.SouthWall();
  auto* win = new SEWindow;
  win->SetStorey(w->GetStorey());
  SetFace(*win, Upright(PlanFace({{2.0, 0.9}, {2.0, 2.1}, {3.5, 2.1}, {3.5, 0.9}})));
  win->SetHost(w);
  w->AddOpening(win);
  XList<SELinearThermal> list(1);
  w->GetLinearThermalsWall2Window(list);
  ASSERT_EQ(list.Length(), 4);
  for (const SELinearThermal* b : WallBridgesItems(list)) {
    const bool horizontal = std::fabs(b->GetLine().StartPoint().z - b->GetLine().EndPoint().z) < 1e-9;
    if (!horizontal)
      EXPECT_EQ(b->GetType(), LT::Wall2WindowSide);
    else
      EXPECT_EQ(b->GetType(), b->GetLine().StartPoint().z < 1.5 ? LT::Wall2WindowBottom : LT::Wall2WindowUp);
  }
}

TEST_F(WallBridges, GatesOfTheSearch) {
  const struct {
    int method;
    int considerRQ;
    int catalog;
    bool bayPart;
    int searchSwitch;
    int count;
  } cases[] = {
      {2, 0, SEWall::kCatalogExterior, false, 1, 4}, {5, 0, SEWall::kCatalogExterior, false, 1, 4},
      {0, 0, SEWall::kCatalogExterior, false, 1, 0}, {1, 0, SEWall::kCatalogExterior, false, 1, 0},
      {2, 1, SEWall::kCatalogExterior, false, 1, 0}, {2, 0, SEWall::kCatalogOther, false, 1, 0},
      {2, 0, SEWall::kCatalogExterior, true, 1, 0},  {2, 0, SEWall::kCatalogExterior, false, 0, 0},
  };
  for (const auto& c : cases) {
    BridgeBench bench(1, c.method);
    bench.WorkSet().m_curEnvSetting.SetConsiderRQ(c.considerRQ);
    SEWall* w = bench.SouthWall();
    w->SetCatalog(c.catalog);
    if (c.catalog != SEWall::kCatalogExterior) {
      // An inner wall between two rooms.
      bench.Room(w);
      w->SetRightSpace(w->GetLeftSpace());
    }
    w->SetFeature(SEEnclosure::kBayWindowPart, c.bayPart);
    AddWindow(*w, 2.0, 0.9, 1.5, 1.2);
    const int old = g_nLinearThermalSearch;
    g_nLinearThermalSearch = c.searchSwitch;
    XList<SELinearThermal> list(1);
    w->GetLinearThermals(list);
    g_nLinearThermalSearch = old;
    EXPECT_EQ(list.Length(), c.count) << c.method << " " << c.considerRQ << " " << c.catalog << " " << c.bayPart
                                      << " " << c.searchSwitch;
  }
}

TEST_F(WallBridges, ShortEdgesAndEdgesOnTheWallOutlineAreNoJunctions) {
  BridgeBench bench;
  SEWall* w = bench.SouthWall();
  // 0.09 m wide: its two horizontal edges are too short (0.1 m or less); its jambs stay.
  AddWindow(*w, 1.0, 1.0, 0.09, 1.0);
  // A window down to the foot of the wall: its sill lies on the wall outline.
  AddWindow(*w, 3.0, 0.0, 1.0, 2.0);
  XList<SELinearThermal> list(1);
  w->GetLinearThermalsWall2Window(list);
  int sills = 0;
  for (const SELinearThermal* b : WallBridgesItems(list))
    sills += b->GetType() == LT::Wall2WindowBottom ? 1 : 0;
  EXPECT_EQ(list.Length(), 2 + 3);
  EXPECT_EQ(sills, 0);
}

TEST_F(WallBridges, DoorsCountOnlyUnderTheNodeTableMethodAndNeverAtTheSill) {
  for (int method : {2, 5}) {
    BridgeBench bench(1, method);
    SEWall* w = bench.SouthWall();
    auto* door = new SEDoor;
    door->SetStorey(w->GetStorey());
    door->SetEnclosureType(SEEnclosure::kExtDoor);
    SetFace(*door, Upright(PlanRect(4.0, 0.3, 0.9, 2.1))); // a raised sill, off the wall outline
    door->SetHost(w);
    w->AddOpening(door);
    XList<SELinearThermal> list(1);
    w->GetLinearThermalsWall2Window(list);
    EXPECT_EQ(list.Length(), method == 5 ? 3 : 0) << method;
    for (const SELinearThermal* b : WallBridgesItems(list))
      EXPECT_NE(b->GetType(), LT::Wall2WindowBottom);
  }
}

TEST_F(WallBridges, NodeTableMethodTakesPsiByTheOpeningsNames) {
  // Drawing-table library: jamb nodes "C-1" 0.2 and "C-2" 0.25; head node "S-1" 0.35.
  auto group = [](int ltType, std::vector<std::pair<const char*, double>> nodes) {
    auto* g = new CNewLinearThermalGroup(TurnLTType(ltType));
    for (auto [name, psi] : nodes) {
      auto* item = new CNewLinearThermalItem;
      item->SetIndexName(name);
      item->SetValue(psi);
      g->GetItems().Append(item);
    }
    CNewLinearThermalLib::g_NewLTLib.GetData().Append(g);
  };
  group(LT::Wall2WindowSide, {{"C-1", 0.2}, {"C-2", 0.25}});
  group(LT::Wall2WindowUp, {{"S-1", 0.35}});
  BridgeBench bench(1, 5);
  SEWall* w = bench.SouthWall();
  SEWindow* win = AddWindow(*w, 2.0, 0.9, 1.5, 1.2);
  win->SetLTSide("C-2");
  win->SetLTUp("unknown"); // not in the group: its first node
  XList<SELinearThermal> list(1);
  w->GetLinearThermalsWall2Window(list);
  ASSERT_EQ(list.Length(), 4);
  for (const SELinearThermal* b : WallBridgesItems(list)) {
    switch (b->GetType()) {
    case LT::Wall2WindowSide:
      EXPECT_EQ(b->GetIndexName(), "C-2");
      EXPECT_NEAR(b->GetTran(), 0.25, 1e-12);
      break;
    case LT::Wall2WindowUp:
      EXPECT_EQ(b->GetIndexName(), "S-1");
      EXPECT_NEAR(b->GetTran(), 0.35, 1e-12);
      break;
    default: EXPECT_NEAR(b->GetTran(), 0.0, 1e-12); // no sill group: ψ 0
    }
  }
}

TEST_F(WallBridges, LibraryPsiIsHalvedForSharedJunctionsOnlyWhenStored) {
  // A library with one detail per type and ψ rising with the key: 0.2 at 0, 0.6 at 1.
  CLinearThermalLib lib;
  for (int type : {LT::Wall2WindowSide, LT::WallConer90}) {
    auto* g = new CLinearThermalGroup;
    g->SetType(type);
    auto* item = new CLinearThermalItem;
    item->SetIndexName("d");
    item->GetRows().Append(new CLinearThermalData(0.0, 0.2));
    item->GetRows().Append(new CLinearThermalData(1.0, 0.6));
    g->GetItems().Append(item);
    lib.GetGroups().Append(g);
  }
  BridgeBench bench;
  SEWall* w = bench.SouthWall();
  for (int type : {LT::Wall2WindowSide, LT::WallConer90, LT::Wall2Roof}) {
    SELinearThermal b;
    b.SetType(type);
    b.SetIndexName("d");
    b.SetWall(w);
    b.SetLine(XLine(XPoint(0, 0, 0), XPoint(0, 0, 2.0)));
    b.SetCount(3);
    const double psi = type == LT::Wall2Roof ? 0.0 : 0.2 + 0.4 * 0.5; // interpolated at 0.5; no roof group
    EXPECT_NEAR(b.GetLinearThermalHeat(0.5, &lib), 2.0 * 3 * psi, 1e-9) << type;
    EXPECT_EQ(b.GetTran(), 0.0); // the look-up alone stores nothing
    b.SetLinearThermalHeat(0.5, &lib);
    EXPECT_NEAR(b.GetTran(), type == LT::WallConer90 ? psi / 2 : psi, 1e-9) << type;
  }
  // Without a library the applied standard's is read; none is shipped, so ψ is 0.
  SELinearThermal b;
  b.SetType(LT::Wall2WindowSide);
  b.SetTran(0.7);
  b.SetLinearThermalHeat(0.5, nullptr);
  EXPECT_EQ(b.GetTran(), 0.0);
}

TEST_F(WallBridges, RoofAndOverhangJunctionsKeepMultiplierOne) {
  {
    BridgeBench bench;
    bench.SetPsi(LT::Wall2Roof, 0.45);
    SEWall* w = bench.SouthWall();
    SESpace* room = bench.Room(w);
    SEFloor* roof = WallBridgesSlab(bench, 3.0);
    roof->SetDownSpace(room);
    room->GetCeilings().Append(roof);
    XList<SELinearThermal> list(1);
    w->GetLinearThermalsWall2Roof(list);
    ASSERT_EQ(list.Length(), 1);
    EXPECT_EQ(list[0].GetType(), LT::Wall2Roof);
    EXPECT_EQ(list[0].GetCount(), 1u);
    EXPECT_NEAR(list[0].GetLength(), 6.0, 1e-9);
    EXPECT_NEAR(list[0].GetTran(), 0.45, 1e-12);
    EXPECT_NEAR(list[0].GetLine().StartPoint().z, 3.0, 1e-9);
  }
  {
    BridgeBench bench(2);
    SEWall* w = bench.SouthWall();
    SESpace* room = bench.Room(w);
    SEFloor* floor = WallBridgesSlab(bench, 0.0, true);
    floor->SetUpSpace(room);
    room->GetFloors().Append(floor);
    ASSERT_EQ(floor->GetEnclosureType(), SEEnclosure::kOverhangFloor);
    XList<SELinearThermal> list(1);
    w->GetLinearThermalsWall2OutFloor(list);
    ASSERT_EQ(list.Length(), 1);
    EXPECT_EQ(list[0].GetType(), LT::Wall2OutFloor);
    EXPECT_EQ(list[0].GetCount(), 1u);
    EXPECT_NEAR(list[0].GetLength(), 6.0, 1e-9);
  }
}

TEST_F(WallBridges, SlabBetweenStoreysIsFoundFromBelowAndAboveWithProjectPsiUnhalved) {
  BridgeBench bench;
  bench.SetPsi(LT::Wall2Floor, 0.6);
  SEWall* below = bench.SouthWall("B1");
  SESpace* lower = bench.Room(below);
  // The wall of the storey above, on the same line.
  SEWall* above = bench.AddWall(0.0, 6.0, 3.0);
  above->SetHandle("B2");
  Place(*above, XPoint(0, 0, 3.0), XPoint(6, 0, 3.0), 3.0);
  SESpace* upper = NewSpace(&bench.Building());
  upper->SetStorey(bench.Storey());
  bench.Storey()->AddSpace(upper);
  above->SetLeftSpace(upper);
  lower->AddWall(below);
  SEFloor* slab = WallBridgesSlab(bench, 3.0);
  slab->SetDownSpace(lower);
  slab->SetUpSpace(upper);
  lower->GetCeilings().Append(slab);
  upper->GetFloors().Append(slab);

  XList<SELinearThermal> fromBelow(1), fromAbove(1);
  below->GetLinearThermalsWall2Roof(fromBelow);
  above->GetLinearThermalsWall2OutFloor(fromAbove);
  ASSERT_EQ(fromBelow.Length(), 1);
  ASSERT_EQ(fromAbove.Length(), 1);
  for (const XList<SELinearThermal>* l : {&fromBelow, &fromAbove}) {
    EXPECT_EQ((*l)[0].GetType(), LT::Wall2Floor);
    EXPECT_NEAR((*l)[0].GetTran(), 0.6, 1e-12);
    EXPECT_EQ((*l)[0].GetCount(), 3u);
  }
  // Without an exterior wall below on the same line the upper wall reports nothing.
  lower->GetWalls().Reset();
  XList<SELinearThermal> none(1);
  above->GetLinearThermalsWall2OutFloor(none);
  EXPECT_EQ(none.Length(), 0);
}

TEST_F(WallBridges, CornersOfTwoExteriorWallsAreConvexOrConcave) {
  BridgeBench bench;
  SEWall* south = bench.SouthWall("S");
  bench.Room(south);
  // The west wall of the room, from (0, 5) to (0, 0), facing west.
  SEWall* west = bench.AddWall(0.0, 6.0, 3.0);
  west->SetHandle("W");
  Place(*west, XPoint(0, 5, 0), XPoint(0, 0, 0), 3.0, std::numbers::pi);
  XList<SELinearThermal> list(1);
  south->GetLinearThermalsWall2WallCorner(list);
  ASSERT_EQ(list.Length(), 1);
  EXPECT_EQ(list[0].GetType(), LT::WallConer90);
  EXPECT_NEAR(list[0].GetLength(), 3.0, 1e-9);
  EXPECT_EQ(list[0].GetAdjoining(), west);

  // The same corner seen from a room on the other side is concave.
  BridgeBench outside;
  SEWall* s2 = outside.SouthWall("S");
  SESpace* other = outside.Room(s2);
  XPoly2D o;
  for (auto [x, y] : {std::pair{-5.0, -5.0}, {6.0, -5.0}, {6.0, 0.0}, {-5.0, 0.0}})
    o.AppendNode(XPoint(x, y));
  o.SetClosed(true);
  other->SetOutline(o);
  SEWall* w2 = outside.AddWall(0.0, 6.0, 3.0);
  w2->SetHandle("W");
  Place(*w2, XPoint(0, 5, 0), XPoint(0, 0, 0), 3.0, std::numbers::pi);
  XList<SELinearThermal> l2(1);
  s2->GetLinearThermalsWall2WallCorner(l2);
  ASSERT_EQ(l2.Length(), 1);
  EXPECT_EQ(l2[0].GetType(), LT::WallConer270);
}

TEST_F(WallBridges, CopiesCarryEveryField) {
  BridgeBench bench;
  SEWall* w = bench.SouthWall();
  SELinearThermal a;
  a.SetType(LT::WallConer270);
  a.SetCode(7);
  a.SetIndexName("节点-1");
  a.SetTran(0.125);
  a.SetLine(XLine(XPoint(1, 2, 3), XPoint(4, 5, 6)));
  a.SetWall(w);
  a.SetAdjoining(w);
  a.SetCount(4);
  SELinearThermal b(a);
  SELinearThermal c;
  c = a;
  for (const SELinearThermal* x : {&b, &c}) {
    EXPECT_EQ(x->GetType(), a.GetType());
    EXPECT_EQ(x->GetCode(), 7);
    EXPECT_EQ(x->GetIndexName(), "节点-1");
    EXPECT_DOUBLE_EQ(x->GetTran(), 0.125);
    EXPECT_EQ(x->GetLine().EndPoint().y, 5.0);
    EXPECT_EQ(x->GetWall(), w);
    EXPECT_EQ(x->GetAdjoining(), w);
    EXPECT_EQ(x->GetCount(), 4u);
  }
}

TEST_F(WallBridges, StripOfTheBridgeLiesInTheWallPlane) {
  BridgeBench bench;
  SEWall* w = bench.SouthWall();
  SELinearThermal b;
  EXPECT_EQ(b.GetPolygon(), nullptr);
  b.SetWall(w);
  b.SetLine(XLine(XPoint(1, 0, 1), XPoint(3, 0, 1)));
  std::unique_ptr<AcDbPolyline> pl(b.GetPolygon());
  ASSERT_TRUE(pl);
  ASSERT_EQ(pl->numVerts(), 4u);
  double area = 0.0;
  pl->getArea(area);
  EXPECT_NEAR(std::fabs(area), 2.0 * 0.1, 1e-9);
  EXPECT_NEAR(pl->normal().y, -1.0, 1e-12);
  b.SetLine(XLine(XPoint(1, 0, 1), XPoint(1, 0, 1)));
  std::unique_ptr<AcDbPolyline> empty(b.GetPolygon());
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->numVerts(), 0u);
}

TEST_F(WallBridges, BalconySideWallGivesOneClosedBalconyJunctionAlongItsAxis) {
  for (int method : {2, 5}) {
    BridgeBench bench(1, method);
    bench.SetPsi(LT::Wall2BalconyClosed, 0.33);
    SEWall* w = bench.SouthWall();
    w->SetBorder(SEWall::kBorderUnheatedBalcony);
    bench.Room(w);
    ASSERT_EQ(w->GetEnclosureType2(), SEEnclosure::kBalconyAdjWall);
    AddWindow(*w, 2.0, 0.9, 1.5, 1.2); // not searched on a balcony side wall
    XList<SELinearThermal> list(1);
    w->GetLinearThermals(list);
    if (method == 5) {
      EXPECT_EQ(list.Length(), 0); // counted only when bridges are counted one by one (method 2)
      continue;
    }
    ASSERT_EQ(list.Length(), 1);
    EXPECT_EQ(list[0].GetType(), LT::Wall2BalconyClosed);
    EXPECT_NEAR(list[0].GetLine().StartPoint().x, 6.0, 1e-12); // from the end to the start
    EXPECT_NEAR(list[0].GetLength(), 6.0, 1e-12);
    EXPECT_EQ(list[0].GetCount(), 3u);
    EXPECT_NEAR(list[0].GetTran(), 0.33, 1e-12);
  }
}

TEST_F(WallBridges, OpenBalconyInFrontOfTheWallGivesItsEdgeAlongTheWall) {
  const struct {
    int method;
    bool closed;
    int count;
  } cases[] = {{2, false, 1}, {2, true, 0}, {5, false, 0}};
  for (const auto& c : cases) {
    BridgeBench bench(1, c.method);
    SEWall* w = bench.SouthWall();
    bench.Room(w);
    auto* balc = new SEBalcony;
    XPoly2D outline;
    for (auto [x, y] : {std::pair{1.0, 0.0}, {4.0, 0.0}, {4.0, -1.5}, {1.0, -1.5}})
      outline.AppendNode(XPoint(x, y));
    outline.SetClosed(true);
    balc->SetOutline2d(outline);
    balc->SetRailEdge(0x1); // the edge along the wall has no rail
    balc->SetClosed(c.closed);
    bench.Storey()->GetBalconys().Append(balc);
    XList<SELinearThermal> list(1);
    w->GetLinearThermalsWall2UnClosedBalc(list);
    ASSERT_EQ(list.Length(), c.count) << c.method << " " << c.closed;
    if (c.count == 1) {
      EXPECT_EQ(list[0].GetType(), LT::Wall2BalconyUnenclosed);
      EXPECT_NEAR(list[0].GetLength(), 3.0, 1e-12);
      EXPECT_EQ(list[0].GetCount(), 3u);
    }
  }
}

TEST_F(WallBridges, NodeTableCornerNamesComeFromTheSharedColumnOrTheNodeIndex) {
  // Drawing-table corner group: "J-1" 0.5 and "J-2" 0.7; a corner is shared, so ψ is halved.
  auto* g = new CNewLinearThermalGroup(TurnLTType(LT::WallConer90));
  for (auto [name, psi] : {std::pair{"J-1", 0.5}, {"J-2", 0.7}}) {
    auto* item = new CNewLinearThermalItem;
    item->SetIndexName(name);
    item->SetValue(psi);
    g->GetItems().Append(item);
  }
  CNewLinearThermalLib::g_NewLTLib.GetData().Append(g);
  for (bool byColumn : {true, false}) {
    ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet);
    CVesStdSetting::g_stdSet.SetInnerFlag(0x10, byColumn ? 1 : 0);
    BridgeBench bench(1, 5);
    SEWall* south = bench.SouthWall("S");
    bench.Room(south);
    SEWall* west = bench.AddWall(0.0, 6.0, 3.0);
    west->SetHandle("W");
    Place(*west, XPoint(0, 5, 0), XPoint(0, 0, 0), 3.0, std::numbers::pi);
    SEColumn* corner = bench.AddColumn(0.0, 0.0, 0.2, 3.0);
    corner->SetLTCorner("J-2");
    corner->SetLTTee("J-1");
    south->SetStartColumn(corner);
    west->SetEndColumn(corner);
    XList<SELinearThermal> list(1);
    south->GetLinearThermalsWall2WallCorner(list);
    ASSERT_EQ(list.Length(), 1) << byColumn;
    EXPECT_EQ(list[0].GetType(), LT::WallConer90);
    // By column: both walls exterior, so the column's corner name; by the node index: no entry
    // for the two walls, so the group's first node.
    EXPECT_EQ(list[0].GetIndexName(), byColumn ? "J-2" : "J-1");
    EXPECT_NEAR(list[0].GetTran(), (byColumn ? 0.7 : 0.5) / 2, 1e-12);
  }
}
