// SCalItemTest.cpp - the weighted item: values by type with their defaults, the construction's
// working set, counting once, type and construction likeness, column extents, bridges, copies and
// the orientation set.
#include "model/SCalItem.h"

#include "core/model/MeanFixture.h"

#include "library/CompareFloat.h"

#include "settings/CWinStructTrans.h"

#include "draftkernel/XPoly2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

using V = SCalItem::TValueType;

TEST(SOrients, MembersCountFirstAndTexts) {
  const struct {
    int bits;
    const char* text;
    int count;
    int first;
  } cases[] = {
      {0, "", 0, 6},
      {(1 << 1) | (1 << 3), "南|北", 2, 1},
      {0x3f, "东|南|西|北|上|下", 6, 0},
      {1 << 5, "下", 1, 5},
      {1 << 6, "", 0, 6}, // bit 6 is no orientation
  };
  for (const auto& c : cases) {
    const SOrients o(c.bits);
    EXPECT_EQ(o.GetOrientsStr(), c.text) << c.bits;
    EXPECT_EQ(o.GetOrientCount(), c.count) << c.bits;
    EXPECT_EQ(o.Get1stOrient(), c.first) << c.bits;
  }
  const struct {
    int orient;
    const char* text;
  } texts[] = {{-2, "未知"}, {-1, "待定"}, {0, "东"}, {3, "北"}, {5, "下"}, {6, "其它"}, {7, "未知"}};
  for (const auto& t : texts)
    EXPECT_STREQ(SOrients::GetOrientStr(t.orient), t.text) << t.orient;

  SOrients o;
  EXPECT_TRUE(o.SetOrient(Vesk::kNorth));
  EXPECT_FALSE(o.SetOrient(Vesk::kNorth));         // already set
  EXPECT_FALSE(o.SetOrient(Vesk::kOtherOrient));   // not a member orientation
  EXPECT_FALSE(o.SetOrient(Vesk::kOrientUndetermined));
  EXPECT_FALSE(o.HasOrient(-1));
  EXPECT_TRUE(o.SetOrient(Vesk::kNorth, false));
  EXPECT_EQ(o.GetBits(), 0);
}

// A plain item and a window item without element or construction give the defaults of each type.
TEST(SCalItem, ValuesByTypeWithoutConstruction) {
  SCalItem plain;
  plain.m_dK = 0.5;
  plain.m_dValue2 = 2.5;
  SCalWinSC win;
  win.m_dK = 2.0;
  win.m_dValue2 = 0.4;
  win.m_dSCw = 0.8;
  SCalWinSC winNoSCw; // SCw at or below 1e-6 counts as none
  winNoSCw.m_dValue2 = 0.45;
  winNoSCw.m_dSCw = 1e-7;
  SCalItem zeroK;
  const struct {
    const SCalItem* item;
    int type;
    double value;
  } cases[] = {
      {&plain, 0, 0.5},   {&plain, 1, 2.5},    {&plain, 2, 2.5},  {&plain, 3, 2.5},  {&plain, 4, 1.0},
      {&plain, 5, 2.0},   {&zeroK, 5, 0.0},    {&plain, 6, 1.0},  {&plain, 7, 1.0},  {&plain, 8, 1.0},
      {&plain, 9, 0.0},   {&plain, 10, 0.0},   {&plain, 11, 0.0}, {&plain, 12, 0.0}, {&plain, 13, 0.0},
      {&plain, 14, 0.0},  {&plain, 15, 1.0},   {&plain, -1, 1.0},
      {&win, 0, 2.0},     {&win, 1, 0.4},      {&win, 3, 0.5},    {&win, 4, 0.8},    {&win, 5, 0.5},
      {&winNoSCw, 3, 0.45}, {&winNoSCw, 4, 1.0},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(c.item->GetValue(V(c.type)), c.value, 1e-12) << "type " << c.type << " item K " << c.item->m_dK;
}

// SCz of a window item without its own SCw: the element's own SC for the window kinds (3, 4, 19),
// the total otherwise; a plain item keeps its second value.
TEST(SCalItem, SCzOfWindowItemsWithoutSCwComesFromTheWindowKinds) {
  MeanBuilding b({1});
  SEWall* wall = b.AddWall(0, Vesk::kSouth, 1);
  const struct {
    SEEnclosure::EnclosureType kind;
    bool winItem;
    double scz;
  } cases[] = {
      {SEEnclosure::kClosedBalconyWindow, true, 0.6}, {SEEnclosure::kExtWindow, true, 0.6},
      {SEEnclosure::kInnerWindow, true, 0.6},         {SEEnclosure::kExtDoor, true, 0.45},
      {SEEnclosure::kClosedBalconyWindow, false, 0.45},
  };
  for (const auto& c : cases) {
    SEWindow* w = b.AddWindow(wall, c.kind, 5);
    std::unique_ptr<SCalItem> item(c.winItem ? new SCalWinSC : new SCalItem);
    item->m_pElement = w;
    item->m_dValue2 = 0.45;
    if (auto* ws = dynamic_cast<SCalWinSC*>(item.get()))
      ws->m_dSCw = 0.0;
    EXPECT_NEAR(item->GetValue(SCalItem::kValSCz), c.scz, 1e-12) << c.kind << " " << c.winItem;
  }
}

// With a construction: R, SHGC, own SHGC and glass SC come from it; the working set is the item's
// building's, or the current one for an item without storey.
TEST(SCalItem, ConstructionFromTheBuildingsOrTheCurrentWorkingSet) {
  MeanBuilding b({1});
  TWorkSet current; // another library: id 5 is a window of SC 0.3 there
  FillMeanLibrary(current);
  current.m_structLib.GetStruct(5, nullptr)->SetSC(0.3);
  TestSettings().workSet = &current;
  b.WorkSet().m_winStructTrans.Append(new CWinStructTrans(5, 0.7));

  SCalWinSC onStorey;
  onStorey.m_pStorey = b.Storey(0);
  onStorey.m_iStructId = 5;
  onStorey.m_dSCw = 0.8;
  SCalWinSC loose = onStorey;
  loose.m_pStorey = nullptr;

  EXPECT_EQ(onStorey.GetStruct(), b.WorkSet().m_structLib.GetStruct(5, nullptr));
  EXPECT_EQ(loose.GetStruct(), current.m_structLib.GetStruct(5, nullptr));
  EXPECT_NEAR(onStorey.GetValue(SCalItem::kValSelfSHGC), 0.6 * 0.87, 1e-12);
  EXPECT_NEAR(onStorey.GetValue(SCalItem::kValSHGC), 0.8 * 0.6 * 0.87, 1e-12);
  EXPECT_NEAR(loose.GetValue(SCalItem::kValSelfSHGC), 0.3 * 0.87, 1e-12);
  // The glass SC through the working set's window make-up of the construction; none: 0.
  EXPECT_NEAR(onStorey.GetValue(SCalItem::kValGlassSC), CWinStructTrans(5, 0.7).CalcGlsScValue(0.6), 1e-12);
  EXPECT_EQ(loose.GetValue(SCalItem::kValGlassSC), 0.0);
  // A building without working set falls back to the current one.
  b.Building().SetWorkSet(nullptr);
  EXPECT_EQ(onStorey.GetStruct(), current.m_structLib.GetStruct(5, nullptr));
  // No working set anywhere: no construction, the defaults.
  TestSettings().workSet = nullptr;
  EXPECT_EQ(onStorey.GetStruct(), nullptr);
  EXPECT_EQ(onStorey.GetValue(SCalItem::kValSHGC), 0.0);
  b.Building().SetWorkSet(&b.WorkSet());
}

// A roof or floor item stands once for the storeys its storey repeats, unless it is a bay-window
// part; the mean over a storey of five shows it.
TEST(SCalItem, CountedOnceForRoofsAndFloorsWithoutTheBayWindowFlag) {
  MeanBuilding b({5});
  SEFloor* roof = b.AddRoof(0, 3);
  SEFloor* bayRoof = b.AddRoof(0, 3);
  bayRoof->SetFeature(SEEnclosure::kBayWindowPart, true);
  SEFloor* floor = b.AddRoof(0, 3);
  floor->SetOrientType(Vesk::kDown);
  SEWall* wall = b.AddWall(0, Vesk::kSouth, 1);
  const struct {
    SEEnclosure* element;
    int type;
    bool count1;
    double total; // of a 10 m² item on the storey of five
  } cases[] = {
      {roof, SCalItem::kElement, true, 10.0},     {bayRoof, SCalItem::kElement, false, 50.0},
      {floor, SCalItem::kElement, true, 10.0},    {wall, SCalItem::kElement, false, 50.0},
      {nullptr, SCalItem::kElement, false, 50.0}, {roof, SCalItem::kColumnStart, false, 50.0},
      {wall, SCalItem::kCount1, true, 10.0},
  };
  for (const auto& c : cases) {
    SCalMeanValue list;
    SCalItem* item = NewItem(c.element, 10.0, 0.4);
    item->m_pStorey = b.Storey(0);
    item->m_iType = c.type;
    list.Append(item);
    EXPECT_EQ(item->IsCount1(), c.count1) << c.type;
    EXPECT_DOUBLE_EQ(list.CalTotalWeight(), c.total) << c.type;
  }
}

TEST(SCalItem, TypeAndConstructionLikeness) {
  const struct {
    int a, b;
    bool same;
  } types[] = {
      {1, 8, true}, {1, 2, true}, {8, 2, true}, {0, 0, true}, {1, 3, false}, {3, 4, false}, {5, 0, false}, {8, 3, false},
  };
  for (const auto& t : types) {
    SCalItem a, b;
    a.m_iType = t.a;
    b.m_iType = t.b;
    EXPECT_EQ(a.TypeIsSameAs(b), t.same) << t.a << " " << t.b;
    EXPECT_EQ(b.TypeIsSameAs(a), t.same) << t.b << " " << t.a;
  }
  const struct {
    int idA;
    double kA;
    int idB;
    double kB;
    bool same;
  } structs[] = {
      {1, 0.4531, 1, 0.4534, true},  // both 0.453 at 3 decimals
      {1, 0.453, 1, 0.454, false},
      {1, 0.45, 2, 0.45, false},     // another construction
      {1, 0.4526, 1, 0.4534, true},  // both round to 0.453
  };
  for (const auto& s : structs) {
    SCalItem a, b;
    a.m_iStructId = s.idA;
    a.m_dK = s.kA;
    b.m_iStructId = s.idB;
    b.m_dK = s.kB;
    EXPECT_EQ(a.IsSameStructWith(b), s.same) << s.kA << " " << s.kB;
  }
}

TEST(SCalItem, KindPredicates) {
  const struct {
    int type, subIndex;
    bool colu, girder, girderSlab;
  } cases[] = {
      {0, -1, false, false, false}, {1, -1, true, false, false}, {2, -1, true, false, false},
      {8, 0, true, false, false},   {3, -1, false, true, false}, {3, -2, false, true, true},
      {4, -2, false, true, false},  {5, -1, false, false, false},
  };
  SEWall wall;
  for (const auto& c : cases) {
    SCalItem item;
    item.m_iType = c.type;
    item.m_iSubIndex = c.subIndex;
    item.m_pElement = &wall;
    EXPECT_EQ(item.IsColu(), c.colu) << c.type;
    EXPECT_EQ(item.IsGirder(), c.girder) << c.type;
    EXPECT_EQ(item.IsGirderOrColu(), c.colu || c.girder) << c.type;
    EXPECT_EQ(item.IsGirderSlab(), c.girderSlab) << c.type;
    EXPECT_EQ(item.GetEnclosure(), c.type == 5 ? nullptr : &wall) << c.type;
    EXPECT_FALSE(item.IsLongColu(0.0)) << c.type; // a wall without columns has no long column
  }
}

XPoly2D Circle(double r) {
  XPoly2D p;
  p.AppendNode(XPoint(r, 0.0), std::numbers::pi);
  p.AppendNode(XPoint(-r, 0.0), std::numbers::pi);
  return p;
}

XPoly2D SCalItemRect(double x0, double y0, double w, double h) {
  XPoly2D p;
  p.AppendNode(XPoint(x0, y0));
  p.AppendNode(XPoint(x0 + w, y0));
  p.AppendNode(XPoint(x0 + w, y0 + h));
  p.AppendNode(XPoint(x0, y0 + h));
  return p;
}

// The extent of a column along its wall: a circle's diameter; a polygon's largest projection of one
// side onto the wall's direction.
TEST(SCalItem, ColumnExtentAlongTheWall) {
  const struct {
    XPoly2D outline;
    XPoint wallDir;
    double extent;
  } cases[] = {
      {Circle(0.3), XPoint(1, 0), 0.6},
      {Circle(0.3), XPoint(0, -1), 0.6},
      {SCalItemRect(0, 0, 0.6, 0.4), XPoint(1, 0), 0.6},  // the 0.6 m side along the wall
      {SCalItemRect(0, 0, 0.6, 0.4), XPoint(0, 1), 0.4},  // turned: the 0.4 m side
      {SCalItemRect(0, 0, 0.6, 0.4), XPoint(-1, 0), 0.6}, // the opposite side runs along a reversed wall
  };
  for (const auto& c : cases)
    EXPECT_NEAR(SCalItem::ColumnExtentAlong(c.outline, c.wallDir), c.extent, 1e-9);
  // The limit compares at 2 decimals: the 0.6 m circle is longer than 0.5, not than 0.6.
  EXPECT_GT(CompareFloat(SCalItem::ColumnExtentAlong(Circle(0.3), XPoint(1, 0)), 0.5, 2), 0);
  EXPECT_EQ(CompareFloat(SCalItem::ColumnExtentAlong(Circle(0.3), XPoint(1, 0)), 0.6, 2), 0);
}

SELinearThermal* Bridge(int type, double psi, double length, unsigned count = 1) {
  auto* b = new SELinearThermal;
  b->SetType(type);
  b->SetTran(psi);
  b->SetLine(XLine(XPoint(0, 0), XPoint(length, 0)));
  b->SetCount(count);
  return b;
}

TEST(SCalItem, BridgesHeatMultiplyAndDeepCopies) {
  SCalWinSC item;
  item.m_sLabel = "C1";
  item.m_dSCw = 0.7;
  item.m_linearThermals.Append(Bridge(CLinearThermalType::Wall2Roof, 0.5, 4.0));       // 2 W/K
  item.m_linearThermals.Append(Bridge(CLinearThermalType::Wall2WindowSide, 0.2, 3.0)); // 0.6 W/K
  item.m_linearThermals.Append(Bridge(CLinearThermalType::Wall2OutFloor, 0.1, 10.0));  // 1 W/K
  EXPECT_NEAR(item.GetLinearThermalHeat(), 3.6, 1e-12);

  std::unique_ptr<SCalItem> clone(item.Clone());
  ASSERT_NE(dynamic_cast<SCalWinSC*>(clone.get()), nullptr);
  EXPECT_EQ(static_cast<SCalWinSC&>(*clone).m_sLabel, "C1");
  EXPECT_EQ(static_cast<SCalWinSC&>(*clone).m_dSCw, 0.7);
  // The roof and the overhanging floor are not repeated by a storey: only the window side triples.
  clone->MultiplyLinearThermalsBy(3);
  EXPECT_NEAR(clone->GetLinearThermalHeat(), 2.0 + 1.8 + 1.0, 1e-12);
  EXPECT_NEAR(item.GetLinearThermalHeat(), 3.6, 1e-12); // the copy's bridges are its own

  SCalItem assigned;
  assigned.m_linearThermals.Append(Bridge(0, 9.0, 9.0));
  assigned = *clone;
  EXPECT_EQ(assigned.m_linearThermals.Length(), 3);
  EXPECT_NEAR(assigned.GetLinearThermalHeat(), 4.8, 1e-12);
  EXPECT_EQ(SCalWinSC().m_dValue2, 1.0); // a new window item's total SC
  EXPECT_EQ(SCalItem().m_iSubIndex, -1);
}

} // namespace
