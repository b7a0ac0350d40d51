// Doe2NamesTest.cpp - keywords, names, POLYGON texts and the counters of the sizes DOE-2 accepts.
#include "Doe2TestSupport.h"

#include "simlink/Doe2Names.h"

#include "model/SEEnclosure.h"

#include "draftkernel/XPoly2D.h"

#include "base/AdsOut.h"

namespace {

// One number is tried on three functions with different ranges; null means that the function has
// no keyword for it. The rows -1 and 6 lie outside all three ranges.
TEST(Doe2Names, keyword_tables) {
  const struct {
    int v;
    const char* light;
    const char* zone;
    const char* furn;
  } rows[] = {{-1, nullptr, nullptr, nullptr},
              {0, nullptr, "CONDITIONED", nullptr},
              {1, "SUS-FLUOR", "UNCONDITIONED", "LIGHT"},
              {2, "REC-FLUOR-NV", "PLENUM", "MEDIUM"},
              {3, "REC-FLUOR-RV", nullptr, "HEAVEY"},
              {4, "REC-FLUOR-RSV", nullptr, nullptr},
              {5, "INCAND", nullptr, nullptr},
              {6, nullptr, nullptr, nullptr}};
  // Two nulls are equal by the pointer comparison. A string is built only when both are set, as
  // building one from null is undefined.
  auto same = [](const char* a, const char* b) { return a == b || (a && b && std::string(a) == b); };
  for (const auto& r : rows) {
    EXPECT_TRUE(same(GetLightingTypeKeyword(r.v), r.light)) << r.v;
    EXPECT_TRUE(same(GetZoneTypeKeyword(r.v), r.zone)) << r.v;
    EXPECT_TRUE(same(GetFurnitureTypeKeyword(r.v), r.furn)) << r.v;
  }
}

// An enclosure of a fixed kind.
class KindEnclosure : public SEEnclosure {
public:
  // Takes a plain int so that the loop below can run through the kinds by number, ends included.
  explicit KindEnclosure(int kind) : m_kind(kind) {}
  EnclosureType GetEnclosureType() override { return static_cast<EnclosureType>(m_kind); }

private:
  int m_kind;
};

TEST(Doe2Names, surface_and_construction_names_stay_within_doe2s_length) {
  // The index is the kind number; 0 and 22 have no name and give an empty text.
  const char* const kinds[] = {"",       "EWall",  "IWall",   "EWin",   "IWin",   "EDoor",  "IDoor",  "Roof",
                               "Grnd",   "Floor",  "DWall",   "DDoor",  "EFloor", "UWall",  "BEDoor", "UHBDoor",
                               "FSWall", "ASWall", "UHBWall", "UHBWin", "SGrnd",  "SWall",  ""};
  for (int kind = 0; kind <= 22; ++kind) {
    KindEnclosure e(kind);
    EXPECT_EQ(GetSurfaceKindName(e), kinds[kind]) << kind;
  }
  KindEnclosure wall(1);
  wall.SetID(999999999);
  EXPECT_EQ(MakeSurfaceName(wall), "EWall999999999");
  EXPECT_EQ(MakePolygonName(wall), "Poly999999999");
  // Kind 15 has one of the longest names, UHBDoor with 7 characters; with a nine-digit id that
  // makes 16.
  KindEnclosure longest(15);
  longest.SetID(999999999);
  EXPECT_LE(MakeSurfaceName(longest).size(), static_cast<size_t>(kMaxDoe2Name));
  KindEnclosure inner(2);
  inner.SetID(12);
  EXPECT_EQ(MakeSurfaceName(inner), "IWall12");
  // A virtual wall has no construction of its own and refers to the common AirCons.
  inner.SetFeature(SEEnclosure::kVirtual, true);
  EXPECT_EQ(MakeWallConsName(inner), "AirCons");
}

TEST(Doe2Names, polygon_of_five_vertices_is_three_lines_relative_and_counter_clockwise) {
  // A clockwise outline (PathArea positive) is reversed; repeated points are dropped.
  XPointList pts{{10, 10}, {10, 14}, {13, 16}, {16, 14}, {16, 14}, {16, 10}};
  XPoly2D outline(pts);
  ASSERT_GT(outline.PathArea(), 0);
  // Text already there must survive, as the polygon is appended.
  std::string text = "prefix\n";
  EXPECT_TRUE(AppendPolygon(outline, "Poly7", text));
  // Reversed, the outline starts at its last point (16,10), which becomes the origin: (16,14)
  // turns into (0,4), (13,16) into (-3,6) and (10,10) into (-6,0). The repeated (16,14) is gone,
  // leaving five vertices, one on the first line and two on each of the others.
  EXPECT_EQ(text, "prefix\nPoly7 =  POLYGON (0.000000,0.000000) \n          "
                  "(0.000000,4.000000) (-3.000000,6.000000) \n          "
                  "(-6.000000,4.000000) (-6.000000,0.000000)  ..");
  std::string none;
  // Two points enclose no area: the call returns false and leaves the text untouched.
  EXPECT_FALSE(AppendPolygon(XPoly2D(XPointList{{0, 0}, {1, 0}}), "P", none));
  EXPECT_EQ(none, "");
}

TEST_F(Doe2Fixture, counters_accept_up_to_their_limit_then_refuse_with_their_message) {
  const struct {
    // Pointers to members, so that one loop drives all four pairs of method and counter.
    bool (CDoe2File::*count)();
    int CDoe2File::*counter;
    int limit;
    const char* message;
  } rows[] = {
      {&CDoe2File::CountExtSurface, &CDoe2File::m_nExtSurfCount, 4096, "\n外墙屋顶及挑空楼板个数之和不能超过4096个"},
      {&CDoe2File::CountIntSurface, &CDoe2File::m_nIntSurfCount, 3048, "\n内墙及楼板个数之和不能超过3048个"},
      {&CDoe2File::CountGndSurface, &CDoe2File::m_nGndSurfCount, 256, "\n地下墙和地面不能超过256个"},
      {&CDoe2File::CountHourlyReport, &CDoe2File::m_nHourlyRptCount, 32, "\n房间全年负荷报告不能超过32个"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.message);
    auto file = NewFile();
    // Set just below the limit instead of counting up to it with thousands of calls.
    file.get()->*r.counter = r.limit - 1;
    AdsOutCapture out;
    EXPECT_TRUE((file.get()->*r.count)()) << "the last one allowed";
    EXPECT_EQ(out.Text(), "");
    EXPECT_FALSE((file.get()->*r.count)());
    EXPECT_FALSE((file.get()->*r.count)());
    EXPECT_EQ(out.Text(), std::string(r.message) + r.message) << "once for every refused element";
    // A refused call does not raise the counter, so it stays at the limit however often it is
    // asked.
    EXPECT_EQ(file.get()->*r.counter, r.limit);
  }
}

} // namespace
