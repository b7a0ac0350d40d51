// WallTest.cpp - kinds, main geometry, footprint, areas, copies and units of walls.
#include "model/SEWall.h"

#include "ElementTestUtil.h"
#include "WallFixture.h"

#include "model/CBldgScanner.h"
#include "model/CPtrMap.h"
#include "model/SEBaywinData.h"
#include "model/SEGirderData.h"
#include "model/SESpace.h"
#include "model/SEWindow.h"

#include "draftkernel/XPushPrec.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>
#include <numbers>

namespace {

SESpace WallMakeSpace(const char* usage) {
  SESpace s;
  s.SetUsage(usage);
  return s;
}

// A window of w × h standing in the wall face at x along the wall, y above its foot.
SEWindow* WallAddWindow(SEWall& wall, double x, double y, double w, double h) {
  auto* win = new SEWindow;
  win->SetStorey(wall.GetStorey());
  SetFace(*win, Upright(PlanRect(x, y, w, h)));
  win->SetWidth(w);
  wall.AddOpening(win);
  return win;
}

} // namespace

TEST(Wall, ExteriorKindFollowsBorderAndStorey) {
  using E = SEEnclosure;
  const struct {
    int storey;
    int border;
    E::EnclosureType kind;
    bool adiabatic;
  } cases[] = {
      {-1, SEWall::kBorderAuto, E::kUndergroundWall, false},
      {1, SEWall::kBorderAuto, E::kExtWall, false},
      {1, SEWall::kBorderNormal, E::kExtWall, false},
      {1, SEWall::kBorderSettlementJoint, E::kExpansionJointWall, false},
      {1, SEWall::kBorderExpansionJoint, E::kExpansionJointWall, false},
      {1, SEWall::kBorderSeismicJoint, E::kSeismicJointWall, false},
      {1, SEWall::kBorderUnderground, E::kUndergroundWall, false},
      {1, SEWall::kBorderUnheatedBalcony, E::kBalconyAdjWall, false},
      {1, SEWall::kBorderAdiabatic, E::kExtWall, true},
      {1, SEWall::kBorderGable, E::kGableWall, false},
      {1, SEWall::kBorderRoofFace, E::kExtWall, false},
      {1, 42, E::kExtWall, false},
  };
  for (const auto& c : cases) {
    WallBench bench(c.storey);
    SEWall* w = bench.AddWall(0, 4, 3);
    w->SetBorder(c.border);
    EXPECT_EQ(w->GetEnclosureType(), c.kind) << c.storey << " border " << c.border;
    EXPECT_EQ(w->IsInsulate(), c.adiabatic) << c.border;
  }
  // Setting another border clears the adiabatic flag again.
  WallBench bench;
  SEWall* w = bench.AddWall(0, 4, 3);
  w->SetBorder(SEWall::kBorderAdiabatic);
  w->SetBorder(SEWall::kBorderNormal);
  EXPECT_FALSE(w->IsInsulate());
}

TEST(Wall, InnerKindFollowsSpacesAndProjectType) {
  using E = SEEnclosure;
  const struct {
    const char* left;
    const char* right;
    int catalog;
    int project;
    E::EnclosureType kind;
  } cases[] = {
      {"封闭阳台", "楼梯间", SEWall::kCatalogOther, 1, E::kBalconyAdjWall},
      {"楼梯间", "楼梯间", SEWall::kCatalogParty, 1, E::kInnerWall},
      {"楼梯间", "卧室", SEWall::kCatalogOther, 1, E::kPartyWall},
      {"卧室", "起居室", SEWall::kCatalogParty, 1, E::kPartyWall},
      {"卧室", "起居室", SEWall::kCatalogOther, 1, E::kInnerWall},
      {"楼梯间", "卧室", SEWall::kCatalogOther, 2, E::kInnerWall},
      {"卧室", nullptr, SEWall::kCatalogParty, 1, E::kInnerWall},
  };
  for (const auto& c : cases) {
    WallBench bench;
    bench.WorkSet().m_curEnvSetting.SetProjectType(c.project);
    SEWall* w = bench.AddWall(0, 4, 3, c.catalog);
    SESpace left = WallMakeSpace(c.left);
    SESpace right = WallMakeSpace(c.right ? c.right : "");
    w->SetLeftSpace(&left);
    w->SetRightSpace(c.right ? &right : nullptr);
    EXPECT_EQ(w->GetEnclosureType(), c.kind) << c.left << " | " << (c.right ? c.right : "-") << " " << c.catalog;
  }
}

TEST(Wall, ClosedBalconyFlagAndBalconySpaceKinds) {
  WallBench bench;
  // A record giving border 6 together with the closed-balcony flag ends as border 5.
  SEWall* w = bench.AddWall(0, 4, 3);
  w->SetBorder(SEWall::kBorderAdiabatic);
  w->SetBorder(SEWall::kBorderUnheatedBalcony);
  EXPECT_EQ(w->GetEnclosureType(), SEEnclosure::kBalconyAdjWall);
  EXPECT_FALSE(w->IsInsulate());

  // An exterior wall of a closed balcony: its own kind, and 23 as the refined kind.
  SEWall* balc = bench.AddWall(0, 4, 3);
  SESpace space = WallMakeSpace("封闭阳台");
  balc->SetLeftSpace(&space);
  EXPECT_EQ(balc->GetEnclosureType(), SEEnclosure::kExtWall);
  EXPECT_EQ(balc->GetEnclosureType2(), SEEnclosure::kBalconyExtWall);
  EXPECT_EQ(balc->IsUnHeatBalSelfWall(), 1);
}

TEST(Wall, MainGeometryLeavesOutEndColumnsAndGirders) {
  WallBench bench;
  {
    SEWall* w = bench.AddWall(0, 6, 3);
    XPoint p1, p2;
    double h = 0.0;
    ASSERT_EQ(w->GetMainGeom(p1, p2, h), 1);
    EXPECT_TRUE(p1.IsEqual(XPoint(0, 0, 0)));
    EXPECT_TRUE(p2.IsEqual(XPoint(6, 0, 0)));
    EXPECT_NEAR(h, 3.0, 1e-9);
    SetPart(*w, SEWall::kGirder1, 0.4);
    ASSERT_EQ(w->GetMainGeom(p1, p2, h), 1);
    EXPECT_NEAR(h, 2.6, 1e-6);
    // Girders higher than the face leave no wall.
    SetPart(*w, SEWall::kGirder2, 3.0);
    EXPECT_EQ(w->GetMainGeom(p1, p2, h), 0);
  }
  {
    SEWall* w = bench.AddWall(0, 6, 3);
    w->SetStartColumn(bench.AddColumn(0.2, 0, 0.2, 3));
    w->SetEndColumn(bench.AddColumn(5.8, 0, 0.2, 3));
    XPoint p1, p2;
    double h = 0.0;
    ASSERT_EQ(w->GetMainGeom(p1, p2, h), 1);
    EXPECT_NEAR(p1.x, 0.4, 1e-9);
    EXPECT_NEAR(p2.x, 5.6, 1e-9);
  }
  {
    // A stepped face: the clear height is the lowest top.
    SEWall* w = bench.AddWall(0, 6, 3);
    ASSERT_TRUE(SetFace(*w, Upright(PlanFace({{0, 0}, {6, 0}, {6, 2.5}, {3, 2.5}, {3, 3}, {0, 3}}))));
    XPoint p1, p2;
    double h = 0.0;
    ASSERT_EQ(w->GetMainGeom(p1, p2, h), 1);
    EXPECT_NEAR(h, 2.5, 1e-9);
  }
  {
    // A column covering the whole wall leaves only a point at the wall's end.
    SEWall* w = bench.AddWall(0, 0.3, 3);
    w->SetStartColumn(bench.AddColumn(0.15, 0, 0.3, 3));
    XPoint p1, p2;
    double h = 0.0;
    ASSERT_EQ(w->GetMainGeom(p1, p2, h), 1);
    EXPECT_TRUE(p1.IsEqual(XPoint(0.3, 0, 0)));
    EXPECT_TRUE(p2.IsEqual(XPoint(0.3, 0, 0)));
  }
}

TEST(Wall, PointOnTheFootprintUpToTheSnapDistance) {
  WallBench bench;
  SEWall* w = bench.AddWall(0, 4, 3);
  const double s = _distSnap;
  const struct {
    XPoint q;
    bool in;
  } cases[] = {
      {XPoint(0, 0), true},          {XPoint(4, 0), true},          {XPoint(2, 0), true},
      {XPoint(2, 2 * s * 0.999), true}, {XPoint(2, 2 * s * 1.01), false}, {XPoint(4 + s * 0.9, 0), true},
      {XPoint(4 + s * 1.5, 0), false}, {XPoint(-1, 0), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(w->IsPtInWall(c.q), c.in) << c.q.x << ", " << c.q.y;
}

TEST(Wall, MainAreaLeavesOutOpeningsAndNeverGoesNegative) {
  WallBench bench;
  SEWall* w = bench.AddWall(0, 4, 3);
  WallAddWindow(*w, 1, 1, 1.5, 1.2);
  EXPECT_NEAR(w->CalMainArea(), 12.0 - 1.8, 1e-6);
  EXPECT_NEAR(w->GetWinArea(), 1.8, 1e-6);
  WallAddWindow(*w, 0, 0, 4, 3);
  WallAddWindow(*w, 0, 0, 4, 3);
  EXPECT_EQ(w->CalMainArea(), 0.0);
}

TEST(Wall, UnitConversionScalesOpeningsGirdersAndBaseLine) {
  WallBench bench;
  SEWall* w = bench.AddWall(0, 4000, 3000);
  w->SetExtSurfArea(12e6);
  SetPart(*w, SEWall::kGirder1, 400);
  w->GetGirder1().SetLength(4000);
  SEWindow* win = WallAddWindow(*w, 1000, 1000, 1500, 1200);
  w->UnitConvert(0.001);
  EXPECT_NEAR(w->GetGirder1().GetHeight(), 0.4, 1e-6);
  EXPECT_NEAR(w->GetGirder1().GetLength(), 4.0, 1e-6);
  EXPECT_TRUE(w->GetEndPoint().IsEqual(XPoint(4, 0, 0)));
  EXPECT_NEAR(w->GetExtSurfArea(), 12.0, 1e-5);
  EXPECT_NEAR(w->GetBaseArea(), 12.0, 1e-6);
  EXPECT_NEAR(win->GetBaseArea(), 1.8, 1e-6);
  // Face less the window and the 0.4 m girder along the 4 m wall.
  EXPECT_NEAR(w->CalMainArea(), 12.0 - 1.8 - 1.6, 1e-5);
}

TEST(Wall, SplitAtAPointGivesEachOpeningToOnePiece) {
  WallBench bench;
  SEWall* w = bench.AddWall(0, 6, 3);
  w->SetExtSurfArea(18.0);
  w->SetGroundRatio(0.5);
  WallAddWindow(*w, 0.5, 1, 1, 1);   // centre 1.0: first piece
  WallAddWindow(*w, 3.5, 1, 1, 1);   // centre 4.0: second piece
  WallAddWindow(*w, 1.5, 1.5, 1, 1); // centre 2.0, the split point itself
  const struct {
    double x;
    int pieces;
    int first, second; // openings in each piece
    double firstLen;
  } cases[] = {
      {2.0, 2, 1, 2, 2.0}, {3.0, 2, 2, 1, 3.0}, {0.0, 0, 0, 0, 0.0}, {6.0, 0, 0, 0, 0.0}, {-1.0, 0, 0, 0, 0.0},
      {7.0, 0, 0, 0, 0.0},
  };
  for (const auto& c : cases) {
    XList<SEWall> out(1);
    EXPECT_EQ(w->SplitSEWall(XPoint(c.x, 0.7), out), c.pieces ? 1 : 0) << c.x;
    ASSERT_EQ(out.Length(), c.pieces) << c.x;
    if (!c.pieces)
      continue;
    EXPECT_EQ(out[0].GetOpenings().Length(), c.first) << c.x;
    EXPECT_EQ(out[1].GetOpenings().Length(), c.second) << c.x;
    EXPECT_NEAR(out[0].GetWidth(), c.firstLen, 1e-6);
    EXPECT_NEAR(out[0].GetBaseArea(), 3 * c.firstLen, 1e-6);
    EXPECT_NEAR(out[1].GetBaseArea(), 3 * (6 - c.firstLen), 1e-6);
    EXPECT_NEAR(out[0].GetExtSurfArea() + out[1].GetExtSurfArea(), 18.0, 1e-5);
    EXPECT_EQ(out[0].GetGroundRatio(), 0.0);
    EXPECT_EQ(out[1].GetOpenings()[0].GetHost(), &out[1]);
  }
  // The wall itself keeps its openings.
  EXPECT_EQ(w->GetOpenings().Length(), 3);
}

TEST(Wall, SplitAtTwoPoints) {
  WallBench bench;
  SEWall* w = bench.AddWall(0, 6, 3);
  const struct {
    double x1, x2;
    std::vector<double> starts; // start x of the pieces, in list order
  } cases[] = {
      {2, 4, {0, 2, 4}},
      {4, 2, {4, 0, 2}}, // the second point splits the first piece, whose parts go to the end
      {0, 3, {0, 3}},    // the first point does not split: the wall is split at the second
      {2, 6, {0, 2}},    // the second point splits no piece
      {0, 6, {}},
  };
  for (const auto& c : cases) {
    XList<SEWall> out(1);
    EXPECT_EQ(w->SplitSEWall(XPoint(c.x1, 0), XPoint(c.x2, 0), out), c.starts.empty() ? 0 : 1);
    ASSERT_EQ(out.Length(), static_cast<int>(c.starts.size())) << c.x1 << " " << c.x2;
    double length = 0.0;
    for (int i = 0; i < out.Length(); ++i) {
      EXPECT_NEAR(out[i].GetStartPoint().x, c.starts[i], 1e-9) << c.x1 << " " << c.x2 << " piece " << i;
      length += out[i].GetWidth();
    }
    if (out.Length()) {
      EXPECT_NEAR(length, 6.0, 1e-6);
    }
  }
}

TEST(Wall, FlatWindowsAreWindowsWithoutBayData) {
  WallBench bench;
  SEWall* w = bench.AddWall(0, 6, 3);
  EXPECT_FALSE(w->HasFlatWin());
  SEWindow* bay = WallAddWindow(*w, 0.5, 1, 1, 1);
  bay->SetEnclosureType(SEEnclosure::kExtWindow);
  bay->SetBaywin(new SEBaywinData);
  EXPECT_FALSE(w->HasFlatWin());
  SEWindow* flat = WallAddWindow(*w, 3, 1, 1, 1);
  flat->SetEnclosureType(SEEnclosure::kExtWindow);
  EXPECT_TRUE(w->HasFlatWin());
  w->SetFeature(SEEnclosure::kBayWindowPart, true);
  EXPECT_FALSE(w->HasFlatWin());
}

TEST(Wall, SplitAtTheGroundLine) {
  const struct {
    const char* what;
    double scale; // 1 a model in metres, 1000 one still in millimetres
    double ratio;
    int inOutMm;
    bool twoSpaces;
    int border;
    int result;
    double under, upper; // heights of the parts, 0 when not made
  } cases[] = {
      {"share 0.25", 1, 0.25, 450, false, -1, 1, 0.75, 2.25},
      {"ground 450 mm higher", 1, 0.0, -450, false, -1, 1, 0.45, 2.55},
      {"ground 450 mm higher, model in mm", 1000, 0.0, -450, false, -1, 1, 450, 2550},
      {"ground 300 mm higher is not below", 1, 0.0, -300, false, -1, 0, 0, 0},
      {"ground 4 m higher", 1, 0.0, -4000, false, -1, 1, 3.0, 0},
      {"spaces on both sides", 1, 0.25, 450, true, -1, 0, 0, 0},
      {"underground border", 1, 0.25, 450, false, SEWall::kBorderUnderground, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WallBench bench;
    ScopedValue<double> lowStorey(g_dLowStoreyMaxH); // the conversion scales it
    if (c.scale == 1)
      bench.Building().UnitConvert(0.001); // before any wall: only the unit state changes
    bench.WorkSet().m_curEnvSetting.SetInOutDistance(c.inOutMm);
    std::optional<XPushPrec> snap;
    if (c.scale == 1000)
      snap.emplace(1.0, -1.0); // drawing units
    SEWall* w = bench.AddWall(0, 4 * c.scale, 3 * c.scale);
    SESpace room = WallMakeSpace("卧室");
    w->SetLeftSpace(&room);
    if (c.twoSpaces)
      w->SetRightSpace(&room);
    w->SetBorder(c.border);
    w->SetGroundRatio(c.ratio);
    w->SetExtSurfArea(12 * c.scale * c.scale);
    SetPart(*w, SEWall::kGirder1, 0.4 * c.scale);
    XList<SEWall> out(1);
    ASSERT_EQ(w->SplitWallWithGrdRatio(out), c.result);
    ASSERT_EQ(out.Length(), (c.under > 0) + (c.upper > 0));
    int i = 0;
    if (c.under > 0) {
      SEWall& u = out[i++];
      EXPECT_NEAR(u.GetBaseArea() / u.GetWidth(), c.under, 1e-4 * c.scale);
      EXPECT_EQ(u.GetBorder(), SEWall::kBorderUnderground);
      EXPECT_EQ(u.GetGroundRatio(), 1.0);
      EXPECT_EQ(u.GetExtSurfArea(), 0.0);
      EXPECT_FALSE(u.GetGirder1().IsPresent());
      EXPECT_EQ(u.GetEnclosureType(), SEEnclosure::kUndergroundWall);
    }
    if (c.upper > 0) {
      SEWall& u = out[i];
      EXPECT_NEAR(u.GetBaseArea() / u.GetWidth(), c.upper, 1e-4 * c.scale);
      EXPECT_NEAR(u.GetStartPoint().z, c.under, 1e-9 * c.scale);
      EXPECT_EQ(u.GetGroundRatio(), 0.0);
      EXPECT_TRUE(u.GetGirder1().IsPresent());
      EXPECT_NEAR(u.GetExtSurfArea(), 12 * c.scale * c.upper / (3 * c.scale) * c.scale, 1e-3 * c.scale * c.scale);
    }
  }
}

TEST(Wall, CopiesShareColumnsAndHoldTheirOwnGirders) {
  WallBench bench;
  SEWall* w = bench.AddWall(0, 6, 3);
  SEColumn* col = bench.AddColumn(0.2, 0, 0.2, 3);
  w->SetStartColumn(col);
  w->SetBorder(SEWall::kBorderGable);
  w->SetGroundRatio(0.25);
  SetPart(*w, SEWall::kGirder2, 0.12);
  w->GetGirder2().SetFireStructId(7);

  std::unique_ptr<SEWall> clone(static_cast<SEWall*>(w->Clone()));
  EXPECT_EQ(clone->GetStartColumn(), col);
  EXPECT_EQ(clone->GetGirder2().GetOwner(), clone.get());
  EXPECT_EQ(clone->GetGirder2().GetGroupKey(), "热桥板");
  EXPECT_EQ(clone->GetGirder2().GetFireStructId(), 7);
  EXPECT_NEAR(clone->GetGirder2().GetHeight(), 0.12, 1e-6);
  EXPECT_EQ(clone->GetBorder(), SEWall::kBorderGable);
  EXPECT_NEAR(clone->GetGroundRatio(), 0.25, 1e-6);

  SEColumn copyCol;
  CPtrMap map;
  map.Set(col, &copyCol);
  SEWall dst;
  w->CopyTo(dst, map);
  EXPECT_EQ(dst.GetStartColumn(), &copyCol);
  EXPECT_EQ(dst.GetGirder2().GetOwner(), &dst);
  EXPECT_NEAR(dst.GetGirder2().GetHeight(), 0.12, 1e-6);
  EXPECT_EQ(dst.GetEnclosureType(), SEEnclosure::kGableWall);
}

TEST(Wall, WalkVisitsOnlyGirderPartsThatArePresent) {
  struct Count : CBldgScanner {
    int girders = 0;
    R OnGirderDataBegin(SEGirderData&) override {
      ++girders;
      return CScanner::kContinue;
    }
  };
  WallBench bench;
  SEWall* w = bench.AddWall(0, 6, 3);
  Count none;
  w->Scan(none);
  EXPECT_EQ(none.girders, 0);
  SetPart(*w, SEWall::kGirder1, 0.4);
  SetPart(*w, SEWall::kGirderWall, 0.3);
  Count two;
  w->Scan(two);
  EXPECT_EQ(two.girders, 2);
}
