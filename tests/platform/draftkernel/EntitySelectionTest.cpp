// EntitySelectionTest.cpp - selections of architecture entities in a drawing opened as the current
// document: type filters, the view-independent rectangle selection, asked selections and picks,
// and a collected set handed to the host as its pick-first selection.
#include "ArchTestUtil.h"

#include "base/AdsOut.h"
#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/EdResponder.h"
#include "cad/EdScriptResponder.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/EntitySelection.h"
#include "draftkernel/PickSet.h"
#include "draftkernel/RBList.h"
#include "draftkernel/XPointList.h"

namespace {

class EntitySelection : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterArchEntities();
    acDocManager->closeAll();
    std::string error;
    doc = acDocManager->openDocument(std::string(VESK_SOURCE_DIR) + "/samples/residential/residential-2storey.dwx", error);
    ASSERT_NE(doc, nullptr) << error;
    db = acdbWorkingDatabase();
    ASSERT_NE(db, nullptr);
  }
  void TearDown() override { acDocManager->closeAll(); }

  AcDbObjectId First(const char* dxfName) const {
    std::vector<AcDbObjectId> ids;
    GetEntByDxf(dxfName, ids, 0, db);
    return ids.empty() ? AcDbObjectId() : ids.front();
  }

  AcApDocument* doc = nullptr;
  AcDbDatabase* db = nullptr;
};

// The sample's walls run from junction to junction: per storey of 2 x 2 rooms the exterior walls
// are cut at the interior ones into 2 pieces a side, the two interior walls at their crossing.
constexpr int kExteriorPerStorey = 4 * 2, kInteriorPerStorey = 2 * 2;

TEST_F(EntitySelection, TypeAndCodeFiltersSeeTheEntitiesData) {
  const struct {
    const char* what;
    RBList filter;
    int count;
  } cases[] = {
      {"walls", RBList(RTDXF0, "QEL_WALL"), 2 * (kExteriorPerStorey + kInteriorPerStorey)},
      {"exterior walls (position code 75)", RBList(RTDXF0, "QEL_WALL", 75, 2), 2 * kExteriorPerStorey},
      {"rooms (kind 71)", RBList(RTDXF0, "QEL_SPACE", 71, 0), 8},
      {"openings or corner windows", RBList(RTDXF0, "QEL_OPENING,QEL_CORNER_WINDOW"), 18},
      {"roofs on their layer", RBList(8, "建筑-屋顶"), 2},
  };
  for (const auto& c : cases) {
    ASSERT_FALSE(c.filter.IsEmpty()) << c.what;
    PickSet set;
    EXPECT_EQ(set.Get("X", c.filter), RTNORM) << c.what;
    EXPECT_EQ(set.GetCount(), c.count) << c.what;
  }
  PickSet none;
  EXPECT_EQ(none.Get("X", RBList(RTDXF0, "QEL_LOUVER")), RTERROR);
  EXPECT_TRUE(none.IsEmpty());
}

TEST_F(EntitySelection, SafeSelectionIgnoresTheViewAndKeepsToTheRectangle) {
  // Storey 1 is drawn at x 27200-34400, y 0-9600 (the site frame comes first).
  const RBList walls(RTDXF0, "QEL_WALL");
  PickSet set;
  ASSERT_EQ(GetSafeSelection(set, 1, XPoint(27000, -100), XPoint(34600, 9700), walls), RTNORM);
  EXPECT_EQ(set.GetCount(), kExteriorPerStorey + kInteriorPerStorey);
  // Inside only: a window over the west half holds the west wall's two pieces only.
  ASSERT_EQ(GetSafeSelection(set, 0, XPoint(27000, -200), XPoint(30000, 9800), walls), RTNORM);
  EXPECT_EQ(set.GetCount(), 2);
  // Meeting: the same window also meets the west pieces of the south and north walls and of the
  // inner wall running east-west; the inner wall running north-south stands at x 30800, outside it.
  ASSERT_EQ(GetSafeSelection(set, 1, XPoint(27000, -200), XPoint(30000, 9800), walls), RTNORM);
  EXPECT_EQ(set.GetCount(), 2 + 3);
  EXPECT_EQ(GetSafeSelection(set, 1, XPoint(-1e6, -1e6), XPoint(-9e5, -9e5), walls), RTERROR);
  EXPECT_EQ(GetSafeSelection(set, 7, XPoint(), XPoint(), walls), RTERROR);
  ASSERT_EQ(GetSafeSelection(set, 2, XPoint(), XPoint(), walls), RTNORM);
  EXPECT_EQ(set.GetCount(), 2 * (kExteriorPerStorey + kInteriorPerStorey));

  XPoint lo, hi;
  ASSERT_EQ(GetSafeSelection(set, 1, XPoint(27000, -100), XPoint(34600, 9700), walls), RTNORM);
  ASSERT_TRUE(set.GetExtend(lo, hi));
  // Wall bodies: the exterior walls are 240 thick about their base lines.
  EXPECT_DOUBLE_EQ(lo.x, 27200.0 - 120.0);
  EXPECT_DOUBLE_EQ(hi.y, 9600.0 + 120.0);
  EXPECT_DOUBLE_EQ(hi.z, 3000.0);
}

// Polygon selections by the points of an outline: crossing ("CP") takes what meets it, window
// ("WP") what lies wholly inside; storey 1's four rooms are 3.6 x 4.8 m about x 30800, y 4800.
TEST_F(EntitySelection, polygon_selections_take_what_meets_or_lies_inside_the_outline) {
  const RBList rooms(RTDXF0, "QEL_SPACE", 71, 0);
  const XPointList storey1 = {XPoint(27000, -200), XPoint(34600, -200), XPoint(34600, 9800), XPoint(27000, 9800)};
  // An L over the west half and the south-east room: three rooms wholly inside.
  const XPointList ell = {XPoint(27000, -200), XPoint(34600, -200), XPoint(34600, 4900),
                          XPoint(31000, 4900), XPoint(31000, 9800), XPoint(27000, 9800)};
  // A sliver across the middle of the west half: it meets both west rooms and holds none.
  const XPointList sliver = {XPoint(27000, 4700), XPoint(30000, 4700), XPoint(30000, 4900), XPoint(27000, 4900)};
  const struct {
    const char* mode;
    const XPointList* polygon;
    int count;
  } cases[] = {{"CP", &storey1, 4}, {"WP", &storey1, 4}, {"WP", &ell, 3}, {"CP", &sliver, 2}};
  for (const auto& c : cases) {
    PickSet set;
    EXPECT_EQ(set.Get(c.mode, *c.polygon, rooms), RTNORM) << c.mode << " " << c.count;
    EXPECT_EQ(set.GetCount(), c.count) << c.mode << " " << c.count;
  }
  PickSet none;
  EXPECT_EQ(none.Get("WP", sliver, rooms), RTERROR);
  EXPECT_TRUE(none.IsEmpty());
}

TEST_F(EntitySelection, AskedSelectionKeepsOnlyWhatPassesTheFilter) {
  EdScriptResponder script("ALL\n\n");
  EdResponderScope scope(&script);
  PickSet set;
  ASSERT_EQ(SelectEntities("\n请选择房间：", set, RBList(RTDXF0, "QEL_SPACE")), RTNORM);
  EXPECT_EQ(set.GetCount(), 12);
  PickSet walls = set.BaseFilter(RBList(RTDXF0, "QEL_WALL"));
  EXPECT_TRUE(walls.IsEmpty());
  PickSet rooms = set.BaseFilter(RBList(71, 0));
  EXPECT_EQ(rooms.GetCount(), 8);
  rooms += set;
  EXPECT_EQ(rooms.GetCount(), 12) << "adding a set adds only what is missing";
}

TEST_F(EntitySelection, SinglePickRefusesOtherTypesAndAsksAgain) {
  const AcDbObjectId wall = First("QEL_WALL");
  const AcDbObjectId space = First("QEL_SPACE");
  EdScriptResponder script("handle=" + wall.handle().ascii() + "\nhandle=" + space.handle().ascii() + "\n\n");
  EdResponderScope scope(&script);
  AdsOutCapture out;
  AcDbObjectId got;
  XPoint at;
  ASSERT_EQ(SelectEntity1("\n选择房间<退出>:", got, at, RBList(RTDXF0, "QEL_SPACE")), RTNORM);
  EXPECT_EQ(got, space);
  EXPECT_NE(out.Text().find("不符合要求"), std::string::npos);
  EXPECT_EQ(SelectEntity1("\n选择房间<退出>:", got, at, RBList(RTDXF0, "QEL_SPACE")), RTNONE);
}

TEST_F(EntitySelection, a_collected_set_becomes_the_pick_first_selection_and_an_empty_one_clears_it) {
  PickSet walls;
  ASSERT_EQ(walls.Get("X", RBList(RTDXF0, "QEL_WALL", 75, 2)), RTNORM);
  PickSet collected(2);
  collected.Add(walls.GetAt(3));
  collected.Add(walls.GetAt(1));
  ASSERT_EQ(collected.SetPickFirst(), RTNORM);
  PickSet first;
  ASSERT_EQ(first.Get("I"), RTNORM);
  EXPECT_EQ(first.GetIds(), collected.GetIds()) << "the members, in their order";

  ASSERT_EQ(PickSet().SetPickFirst(), RTNORM);
  EXPECT_EQ(first.Get("I"), RTERROR) << "an empty set clears the pick-first selection";
}

} // namespace
