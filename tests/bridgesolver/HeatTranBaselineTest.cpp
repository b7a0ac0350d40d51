// HeatTranBaselineTest.cpp - the heat-transfer baseline: DWG and DXF records of every field (a
// later version, a missing marker, a value of another kind), the upper normal by direction, the
// range limits by value and by grip, grips and stretching, a scaling that keeps the ranges, the
// picture on a recording device with and without highlighted grips, tips and hints, the curves it
// takes, and a drawing saved with a baseline that passes a host without the module unchanged.
#include "QelLinearHeatTranBaseline.h"

#include "draftkernel/XRecordDevice.h"

#include "cad/AcApDocManager.h"
#include "cad/AcDbArc.h"
#include "cad/AcDbCircle.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbDeepCloneFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcDbProxyEntity.h"
#include "cad/AcGePlane.h"
#include "cad/AcRxDynamicLinker.h"

#include "draftkernel/DrawingSpace.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <unistd.h>

namespace {

// A baseline from (x0, y0) to (x1, y1).
std::unique_ptr<QelLinearHeatTranBaseline> MakeBaseline(double x0, double y0, double x1, double y1) {
  // The setters are checked with EXPECT, since a function that returns a value can't use ASSERT. A
  // refused point is reported and the baseline still goes back to the caller.
  auto b = std::make_unique<QelLinearHeatTranBaseline>();
  EXPECT_EQ(b->SetStartPoint(AcGePoint3d(x0, y0, 0)), Acad::eOk);
  EXPECT_EQ(b->SetEndPoint(AcGePoint3d(x1, y1, 0)), Acad::eOk);
  return b;
}

// A baseline whose every field differs from the defaults.
std::unique_ptr<QelLinearHeatTranBaseline> Unusual() {
  // The coordinates and ranges written here are sums of powers of two (320.125, 180.0625), so a
  // double holds them exactly and a record can be compared without a tolerance.
  auto b = MakeBaseline(12.5, -40.25, 812.75, 300.5);
  b->SetUpperRange(320.125);
  b->SetLowerRange(180.0625);
  // The reference point is given as a point 0.3 along the line and turned back into a parameter.
  // Rounding may leave that parameter beside 0.3, so the tests compare it with GetRefParam() and
  // not with the literal.
  EXPECT_EQ(b->SetRefPointFrom(b->GetStartPoint3d() + (b->GetEndPoint3d() - b->GetStartPoint3d()) * 0.3), Acad::eOk);
  b->SetPScale(50.0);
  return b;
}

// The baseline's own fields and, unless told otherwise, the base's drawing scale.
void ExpectSameFields(const QelLinearHeatTranBaseline& a, const QelLinearHeatTranBaseline& b, bool withBase = true) {
  // Exact equality on purpose: a record has to return the very doubles that were written, not
  // close ones.
  EXPECT_EQ(a.GetStartPoint3d(), b.GetStartPoint3d());
  EXPECT_EQ(a.GetEndPoint3d(), b.GetEndPoint3d());
  EXPECT_EQ(a.GetRefParam(), b.GetRefParam());
  EXPECT_EQ(a.GetUpperRange(), b.GetUpperRange());
  EXPECT_EQ(a.GetLowerRange(), b.GetLowerRange());
  // The base's part comes first in a record, so a reader that refuses at the baseline's own part
  // may already have taken the base's scale. Callers that check a refused read pass false.
  if (withBase) {
    EXPECT_EQ(a.GetPScale(), b.GetPScale());
  }
}

// For points that come out of arithmetic, such as projections, offsets and scalings, where the
// last bits may differ.
void ExpectNear(const AcGePoint3d& got, const AcGePoint3d& want) {
  EXPECT_NEAR(got.x, want.x, 1e-9);
  EXPECT_NEAR(got.y, want.y, 1e-9);
  EXPECT_NEAR(got.z, want.z, 1e-9);
}

// The class is registered for every test of this file, as the module does.
class Baseline : public ::testing::Test {
protected:
  // Registered once for the whole suite and withdrawn after its last test. The drawing test at the
  // end belongs to another suite and gets the class from the module, so it must not find this
  // registration still in place.
  static void SetUpTestSuite() { QelLinearHeatTranBaseline::RegisterClass(); }
  static void TearDownTestSuite() { QelLinearHeatTranBaseline::UnregisterClass(); }
};

// The DXF items of a baseline, and a filer reading them back.
std::vector<AcDbResValue> DxfItems(const QelLinearHeatTranBaseline& b) {
  AcDbDxfFiler out;
  // Writes the base's items first and then the baseline's own, so callers look for the class
  // marker instead of counting from the front.
  EXPECT_EQ(b.dxfOutFields(&out), Acad::eOk);
  return out.takeItems();
}

} // namespace

TEST_F(Baseline, defaults_and_the_registered_class) {
  const QelLinearHeatTranBaseline b;
  EXPECT_EQ(b.GetRefParam(), 0.5);
  EXPECT_EQ(b.GetUpperRange(), 500.0);
  EXPECT_EQ(b.GetLowerRange(), 500.0);
  EXPECT_EQ(b.GetDrawType(), 1);
  AcRxClass* cls = acrxFindClass("QelLinearHeatTranBaseline");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(b.isA(), cls);
  EXPECT_STREQ(cls->parentName(), "TDbCurveEntity");
  EXPECT_STREQ(cls->dxfName(), "QEL_LHT_BASLINE");
  EXPECT_STREQ(cls->appName(), "BridgeSolver");
  EXPECT_EQ(cls->dwgVersion(), 31);
  EXPECT_EQ(cls->maintenanceVersion(), 6);
  EXPECT_EQ(cls->proxyFlags(), 1);
  EXPECT_TRUE(cls->isDerivedFrom(TDbCurveEntity::desc()));
  // The pointer found before the second call is compared with the one found after it, so a
  // replaced class object would show even if its name were the same.
  QelLinearHeatTranBaseline::RegisterClass();
  EXPECT_EQ(acrxFindClass("QelLinearHeatTranBaseline"), cls) << "registering again keeps the class";
  // create() hands over a new object that the caller owns. The cast yields null for an object of
  // another class, so it proves that the class makes baselines.
  std::unique_ptr<AcRxObject> made(cls->create());
  EXPECT_NE(QelLinearHeatTranBaseline::cast(made.get()), nullptr);
}

TEST_F(Baseline, dwg_record_keeps_every_field_and_refuses_a_later_version) {
  const auto b = Unusual();
  // One memory filer serves for both writing and reading. It has to be rewound in between, or the
  // reader would start behind the last field written.
  AcDbDeepCloneFiler filer;
  ASSERT_EQ(b->dwgOutFields(&filer), Acad::eOk);
  filer.seek(0, AcDb::kSeekFromStart);
  QelLinearHeatTranBaseline back;
  ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
  ExpectSameFields(back, *b);

  // The same record with version byte 4: the reader stops at the version.
  AcDbDeepCloneFiler later;
  // The qualified call writes the base's part alone, which leaves the version byte and what
  // follows to be put in by hand.
  ASSERT_EQ(b->TDbCurveEntity::dwgOutFields(&later), Acad::eOk);
  later.writeUInt8(4);
  // Data for a reader that wrongly goes on past the version: it would pick up (1, 2), and the
  // comparison with a default baseline below would fail.
  later.writePoint2d(AcGePoint2d(1, 2));
  later.seek(0, AcDb::kSeekFromStart);
  QelLinearHeatTranBaseline refused;
  EXPECT_EQ(refused.dwgInFields(&later), Acad::eMakeMeProxy);
  EXPECT_EQ(static_cast<int>(Acad::eMakeMeProxy), 301);
  ExpectSameFields(refused, QelLinearHeatTranBaseline(), false);
}

TEST_F(Baseline, dxf_record_files_each_field_under_its_own_code) {
  const auto b = Unusual();
  const std::vector<AcDbResValue> items = DxfItems(*b);
  // Ours follow our marker: 10 start, 11 end, 141 reference, 142 upper, 143 lower.
  auto marker = std::find_if(items.begin(), items.end(), [](const AcDbResValue& v) {
    return v.code() == 100 && v.textValue() == "QelLinearHeatTranBaseline";
  });
  ASSERT_NE(marker, items.end());
  // The marker and five fields, with nothing behind them. A sixth field added to the record breaks
  // this count and needs its own check here.
  ASSERT_EQ(items.end() - marker, 6);
  EXPECT_EQ(marker[1].code(), 10);
  EXPECT_EQ(marker[1].pointValue()[0], 12.5);
  EXPECT_EQ(marker[2].code(), 11);
  EXPECT_EQ(marker[2].pointValue()[1], 300.5);
  EXPECT_EQ(marker[3].code(), 141);
  EXPECT_EQ(marker[3].realValue(), b->GetRefParam());
  EXPECT_EQ(marker[4].code(), 142);
  EXPECT_EQ(marker[4].realValue(), 320.125);
  EXPECT_EQ(marker[5].code(), 143);
  EXPECT_EQ(marker[5].realValue(), 180.0625);

  // The reader gets the items exactly as written, base part included, so the drawing scale is
  // compared as well.
  AcDbDxfFiler in(items);
  QelLinearHeatTranBaseline back;
  ASSERT_EQ(back.dxfInFields(&in), Acad::eOk);
  ExpectSameFields(back, *b);

  // Read by code, not by place: the fields in reverse order, and a foreign item after them that is
  // left for its owner.
  std::vector<AcDbResValue> reversed(items.begin(), marker + 1);
  // The iterator steps back before it is read, so end() itself is never dereferenced. The loop
  // stops just behind the marker, which gives 143, 142, 141, 11, 10.
  for (auto it = items.end(); it != marker + 1;)
    reversed.push_back(*--it);
  reversed.push_back(AcDbResValue::text(1, "next"));
  AcDbDxfFiler in2(reversed);
  QelLinearHeatTranBaseline back2;
  ASSERT_EQ(back2.dxfInFields(&in2), Acad::eOk);
  ExpectSameFields(back2, *b);
  // Only the foreign text is left: the reader has to stop at a code it doesn't know without
  // consuming it.
  EXPECT_EQ(in2.remaining(), 1u);
}

TEST_F(Baseline, dxf_record_without_its_marker_or_with_a_wrong_value_is_refused_unchanged) {
  const auto b = Unusual();
  const std::vector<AcDbResValue> items = DxfItems(*b);
  std::vector<AcDbResValue> unmarked;
  // Drops the baseline's own marker only. Markers of the base classes stay, so the refusal comes
  // from the baseline's part.
  for (const AcDbResValue& v : items)
    if (!(v.code() == 100 && v.textValue() == "QelLinearHeatTranBaseline"))
      unmarked.push_back(v);
  AcDbDxfFiler in(unmarked);
  QelLinearHeatTranBaseline refused;
  EXPECT_EQ(refused.dxfInFields(&in), Acad::eBadDxfSequence);
  EXPECT_EQ(static_cast<int>(Acad::eBadDxfSequence), 52);
  ExpectSameFields(refused, QelLinearHeatTranBaseline(), false);

  // The text takes the place of the upper range, which comes after both points and the reference.
  // The start point checked below must still be the default, so values read before the bad one may
  // not stay in the object.
  std::vector<AcDbResValue> wrong = items;
  for (AcDbResValue& v : wrong)
    if (v.code() == 142)
      v = AcDbResValue::text(142, "wide");
  AcDbDxfFiler in2(wrong);
  QelLinearHeatTranBaseline refused2;
  EXPECT_EQ(refused2.dxfInFields(&in2), Acad::eInvalidResBuf);
  EXPECT_EQ(static_cast<int>(Acad::eInvalidResBuf), 51);
  EXPECT_EQ(refused2.GetUpperRange(), 500.0);
  EXPECT_EQ(refused2.GetStartPoint3d(), QelLinearHeatTranBaseline().GetStartPoint3d());
}

// Each line has two unit normals. The one whose larger component is positive counts as upper,
// whichever way the line is drawn. For (0,0) to (100,100) these are (r,-r) and (-r,r); the
// components tie, x decides, and (r,-r) is taken.
TEST_F(Baseline, the_upper_normal_points_to_the_side_of_its_larger_component) {
  const double r = std::sqrt(0.5);
  struct Case {
    double x0, y0, x1, y1;
    AcGeVector3d n;
  } cases[] = {
      {0, 0, 100, 0, {0, 1, 0}},    // horizontal: +y
      {100, 0, 0, 0, {0, 1, 0}},    // drawn leftwards too
      {0, 100, 0, 0, {1, 0, 0}},    // vertical drawn downwards: +x
      {0, 0, 0, 100, {1, 0, 0}},    // and upwards
      {0, 0, 100, 100, {r, -r, 0}}, // 45°: the components tie, x decides
      {0, 0, -100, 100, {r, r, 0}},
  };
  for (const Case& c : cases) {
    const auto b = MakeBaseline(c.x0, c.y0, c.x1, c.y1);
    const AcGeVector3d n = b->GetUpperNormal();
    EXPECT_NEAR(n.x, c.n.x, 1e-12) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
    EXPECT_NEAR(n.y, c.n.y, 1e-12) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
    EXPECT_NEAR(b->GetLowerNormal().x, -c.n.x, 1e-12);
  }
  // With the defaults, parameter 0.5 gives (0, 500) on the line. The upper normal is +x although
  // the line runs downwards, so a range of 500 leads to x = 500 above and x = -500 below.
  const auto down = MakeBaseline(0, 1000, 0, 0);
  ExpectNear(down->GetRefPoint(), AcGePoint3d(0, 500, 0));
  ExpectNear(down->GetUpperBorderPoint(), AcGePoint3d(500, 500, 0));
  ExpectNear(down->GetLowerBorderPoint(), AcGePoint3d(-500, 500, 0));
}

TEST_F(Baseline, ranges_by_value_stop_at_a_hundredth_and_by_grip_at_five) {
  auto b = MakeBaseline(0, 0, 1000, 0);
  // The limit itself is allowed, and only a value under it is refused. A refusal keeps the range
  // set before.
  EXPECT_EQ(b->SetUpperRange(0.01), Acad::eOk);
  EXPECT_EQ(b->GetUpperRange(), 0.01);
  EXPECT_EQ(b->SetUpperRange(0.0099), Acad::eInvalidInput);
  EXPECT_EQ(b->GetUpperRange(), 0.01);
  EXPECT_EQ(b->SetLowerRange(0.0099), Acad::eInvalidInput);
  EXPECT_EQ(b->GetLowerRange(), 500.0);
  // Back to 500, so that the upper border point is at (500, 500) for the drags that follow.
  ASSERT_EQ(b->SetUpperRange(500.0), Acad::eOk);

  // Upper border point (500, 500): dragged to 5 above the line is a range of exactly 5.
  const AcDbIntArray upper{3};
  EXPECT_EQ(b->moveGripPointsAt(upper, AcGeVector3d(0, -495, 0)), Acad::eOk);
  EXPECT_EQ(b->GetUpperRange(), 5.0);
  ASSERT_EQ(b->SetUpperRange(500.0), Acad::eOk);
  // 500 - 495.01 leaves 4.99, just under the limit for grips. The same value would pass through
  // SetUpperRange, whose limit is 0.01.
  EXPECT_EQ(b->moveGripPointsAt(upper, AcGeVector3d(0, -495.01, 0)), Acad::eInvalidInput);
  EXPECT_EQ(b->GetUpperRange(), 500.0);
  // A refused drag moves the reference point neither.
  EXPECT_EQ(b->moveGripPointsAt(upper, AcGeVector3d(100, -495.01, 0)), Acad::eInvalidInput);
  EXPECT_EQ(b->GetRefParam(), 0.5);

  // The lower one likewise, and a drag sideways takes the reference point along.
  const AcDbIntArray lower{4};
  // The lower border point goes from (500, -500) to (600, -300), which gives parameter 600 / 1000
  // = 0.6 and range 300.
  EXPECT_EQ(b->moveGripPointsAt(lower, AcGeVector3d(100, 200, 0)), Acad::eOk);
  EXPECT_NEAR(b->GetRefParam(), 0.6, 1e-12);
  EXPECT_NEAR(b->GetLowerRange(), 300.0, 1e-9);
  // Beyond the line's end the reference point stays; the range still follows.
  EXPECT_EQ(b->moveGripPointsAt(lower, AcGeVector3d(900, 100, 0)), Acad::eOk);
  EXPECT_NEAR(b->GetRefParam(), 0.6, 1e-12);
  EXPECT_NEAR(b->GetLowerRange(), 200.0, 1e-9);
  // A point behind the reference point is no range.
  EXPECT_EQ(b->SetUpperRangeFrom(AcGePoint3d(600, -50, 0)), Acad::eInvalidInput);
  // The point is projected onto the line, so its y of 3 plays no part. 0.5 / 1000 = 0.0005 is
  // refused, while 1 / 1000 = 0.001 below is just accepted.
  EXPECT_EQ(b->SetRefPointFrom(AcGePoint3d(0.5, 3, 0)), Acad::eInvalidInput) << "below 0.001 of the line";
  EXPECT_EQ(b->SetRefPointFrom(AcGePoint3d(1, 3, 0)), Acad::eOk);
  EXPECT_EQ(b->GetRefParam(), 0.001);
}

TEST_F(Baseline, grips_stretch_and_transform) {
  auto b = MakeBaseline(0, 0, 1000, 0);
  AcGePoint3dArray grips;
  AcDbIntArray modes, ids;
  ASSERT_EQ(b->getGripPoints(grips, modes, ids), Acad::eOk);
  // The order is start, end, reference, upper border, lower border. moveGripPointsAt takes these
  // positions as indices, and the hints follow them too, so a changed order has to be carried
  // through all of them.
  ASSERT_EQ(grips.length(), 5);
  ExpectNear(grips[2], AcGePoint3d(500, 0, 0));
  ExpectNear(grips[3], AcGePoint3d(500, 500, 0));
  ExpectNear(grips[4], AcGePoint3d(500, -500, 0));

  const AcGeVector3d off(10, 20, 0);
  // The steps below build on each other: each expected point starts from where the previous move
  // left the line.
  EXPECT_EQ(b->moveGripPointsAt(AcDbIntArray{0}, off), Acad::eOk);
  ExpectNear(b->GetStartPoint3d(), AcGePoint3d(10, 20, 0));
  ExpectNear(b->GetEndPoint3d(), AcGePoint3d(1000, 0, 0));
  // The reference grip moves the whole line by the offset and leaves the parameter alone: (10, 20)
  // becomes (20, 40) and (1000, 0) becomes (1010, 20).
  EXPECT_EQ(b->moveGripPointsAt(AcDbIntArray{2}, off), Acad::eOk);
  ExpectNear(b->GetStartPoint3d(), AcGePoint3d(20, 40, 0));
  ExpectNear(b->GetEndPoint3d(), AcGePoint3d(1010, 20, 0));
  // Both ends together in one call: the start is now (30, 60), which the stretch check further
  // down relies on.
  EXPECT_EQ(b->moveGripPointsAt(AcDbIntArray{0, 1}, off), Acad::eOk);
  ExpectNear(b->GetEndPoint3d(), AcGePoint3d(1020, 40, 0));
  // A zero offset is accepted and changes nothing.
  EXPECT_EQ(b->moveGripPointsAt(AcDbIntArray{1}, AcGeVector3d(0, 0, 0)), Acad::eOk);
  ExpectNear(b->GetEndPoint3d(), AcGePoint3d(1020, 40, 0));

  AcGePoint3dArray stretch;
  ASSERT_EQ(b->getStretchPoints(stretch), Acad::eOk);
  // Only the two ends stretch. The reference and border points are derived from them and follow by
  // themselves.
  ASSERT_EQ(stretch.length(), 2);
  EXPECT_EQ(b->moveStretchPointsAt(AcDbIntArray{1}, AcGeVector3d(-20, -40, 0)), Acad::eOk);
  ExpectNear(b->GetStartPoint3d(), AcGePoint3d(30, 60, 0));
  ExpectNear(b->GetEndPoint3d(), AcGePoint3d(1000, 0, 0));
  // After this the line runs from (0, 0) to (970, -60), which is why the doubled end below is
  // (1940, -120).
  EXPECT_EQ(b->moveStretchPointsAt(AcDbIntArray{0, 1}, AcGeVector3d(-30, -60, 0)), Acad::eOk);
  ExpectNear(b->GetStartPoint3d(), AcGePoint3d(0, 0, 0));

  // Scaling doubles the line and keeps the ranges and the reference parameter.
  ASSERT_EQ(b->SetUpperRange(300), Acad::eOk);
  ASSERT_EQ(b->transformBy(AcGeMatrix3d::scaling(2.0)), Acad::eOk);
  ExpectNear(b->GetEndPoint3d(), AcGePoint3d(1940, -120, 0));
  EXPECT_EQ(b->GetUpperRange(), 300.0);
  EXPECT_EQ(b->GetLowerRange(), 500.0);
  EXPECT_EQ(b->GetRefParam(), 0.5);
  // Lifted out of the plane, it stays in it.
  ASSERT_EQ(b->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 50))), Acad::eOk);
  EXPECT_EQ(b->GetStartPoint3d().z, 0.0);
}

TEST_F(Baseline, snaps_plane_and_the_line_it_makes) {
  const auto b = MakeBaseline(0, 0, 1000, 0);
  AcGePoint3dArray ends, mids, others;
  AcDbIntArray ids;
  b->getOsnapPoints(AcDb::kOsModeEnd, 0, {}, {}, AcGeMatrix3d(), ends, ids);
  // Border points count as end snaps too, after the two ends of the line.
  ASSERT_EQ(ends.length(), 4);
  ExpectNear(ends[0], AcGePoint3d(0, 0, 0));
  ExpectNear(ends[1], AcGePoint3d(1000, 0, 0));
  ExpectNear(ends[2], AcGePoint3d(500, 500, 0));
  ExpectNear(ends[3], AcGePoint3d(500, -500, 0));
  b->getOsnapPoints(AcDb::kOsModeMid, 0, {}, {}, AcGeMatrix3d(), mids, ids);
  // At the default parameter of 0.5 the middle of the line and the reference point coincide, so
  // this check can't tell which of the two is offered.
  ASSERT_EQ(mids.length(), 1);
  ExpectNear(mids[0], AcGePoint3d(500, 0, 0));
  b->getOsnapPoints(AcDb::kOsModeCen, 0, {}, {}, AcGeMatrix3d(), others, ids);
  EXPECT_EQ(others.length(), 0);

  EXPECT_TRUE(b->isPlanar());
  AcGePlane plane;
  AcDb::Planarity planarity = AcDb::kNonPlanar;
  ASSERT_EQ(b->getPlane(plane, planarity), Acad::eOk);
  EXPECT_EQ(planarity, AcDb::kLinear);
  EXPECT_EQ(plane.normal(), AcGeVector3d::kZAxis);
  // The line is a new object that belongs to the caller. It is in no database, so the unique_ptr
  // may delete it.
  std::unique_ptr<AcDbLine> line(b->MakeHostLine());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->endPoint(), AcGePoint3d(1000, 0, 0));
  EXPECT_EQ(b->GetXLine().EndPoint(), XPoint(1000, 0));
}

TEST_F(Baseline, takes_straight_open_curves_of_the_plane_only) {
  AcDbPolyline straight;
  straight.addVertexAt(0, AcGePoint2d(0, 0));
  straight.addVertexAt(1, AcGePoint2d(50, 50));
  straight.addVertexAt(2, AcGePoint2d(100, 100));
  AcDbPolyline bent;
  bent.addVertexAt(0, AcGePoint2d(0, 0));
  // One unit above the chord y = x, so the vertex lies about 0.71 off the line.
  bent.addVertexAt(1, AcGePoint2d(50, 51));
  bent.addVertexAt(2, AcGePoint2d(100, 100));
  AcDbPolyline bulged;
  // The bulge belongs to the segment that starts at this vertex and makes it an arc, although the
  // two vertices alone would describe a straight line.
  bulged.addVertexAt(0, AcGePoint2d(0, 0), 0.5);
  bulged.addVertexAt(1, AcGePoint2d(100, 100));
  AcDbPolyline closed;
  closed.addVertexAt(0, AcGePoint2d(0, 0));
  closed.addVertexAt(1, AcGePoint2d(100, 100));
  closed.setClosed(true);
  const AcDbLine line(AcGePoint3d(1, 2, 0), AcGePoint3d(301, 2, 0));
  // Only the far end is lifted, by 0.01: one point out of the plane is enough for a refusal.
  const AcDbLine lifted(AcGePoint3d(1, 2, 0), AcGePoint3d(301, 2, 0.01));
  const AcDbArc arc(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 100, 0, std::numbers::pi / 2);
  const AcDbCircle circle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 100);
  struct Case {
    const AcDbCurve* curve;
    bool taken;
  } cases[] = {{&line, true},    {&straight, true}, {&bent, false},   {&bulged, false},
               {&closed, false}, {&lifted, false},  {&arc, false},    {&circle, false}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    // A new baseline for each case, with ends that occur in none of the curves, so a refused curve
    // that still changed the line would be noticed.
    auto b = MakeBaseline(-5, -5, -1, -1);
    EXPECT_EQ(b->SetFromCurve(cases[i].curve), cases[i].taken) << i;
    if (!cases[i].taken)
      ExpectNear(b->GetEndPoint3d(), AcGePoint3d(-1, -1, 0));
  }
  auto b = MakeBaseline(-5, -5, -1, -1);
  ASSERT_TRUE(b->SetFromCurve(&straight));
  ExpectNear(b->GetEndPoint3d(), AcGePoint3d(100, 100, 0));
  EXPECT_FALSE(b->SetFromCurve(nullptr));

  // A length of 5e-7 is too short to be taken, and the line from the polyline has to survive the
  // refusal.
  EXPECT_EQ(b->SetFromXLine(XLine(XPoint(0, 0), XPoint(5e-7, 0))), Acad::eInvalidInput);
  ExpectNear(b->GetEndPoint3d(), AcGePoint3d(100, 100, 0));
  EXPECT_EQ(b->SetFromXLine(XLine(XPoint(3, 4), XPoint(30, 40))), Acad::eOk);
  ExpectNear(b->GetStartPoint3d(), AcGePoint3d(3, 4, 0));
  ExpectNear(b->GetEndPoint3d(), AcGePoint3d(30, 40, 0));
}

TEST_F(Baseline, draws_line_end_circles_bars_and_ticks_on_the_device) {
  auto b = MakeBaseline(0, 0, 1000, 0);
  // Two different ranges, so that swapped upper and lower marks would show in the coordinates.
  b->SetUpperRange(200);
  b->SetLowerRange(100);
  XRecordDevice device;
  device.SetColorIndex(3);
  ASSERT_EQ(b->Output2d(device), Acad::eOk);
  const auto& calls = device.Calls();
  // One line, two end circles, and a tick and a bar for each of the two borders. The order matters
  // as well, since the checks below go by index.
  ASSERT_EQ(calls.size(), 7u);
  // The line: a polyline of width 5 drawn as an entity, in the device's colour.
  ASSERT_EQ(calls[0].kind, XRecordDevice::Call::kEntity);
  const auto* pl = AcDbPolyline::cast(calls[0].entity.get());
  ASSERT_NE(pl, nullptr);
  ASSERT_EQ(pl->numVerts(), 2u);
  double w0 = 0, w1 = 0;
  pl->getWidthsAt(1, w0, w1);
  EXPECT_EQ(w0, 5.0);
  EXPECT_EQ(w1, 5.0);
  EXPECT_EQ(pl->colorIndex(), 3);
  // The end circles: closed 16-gons of radius 10, the first vertex on +x.
  for (int i : {1, 2}) {
    ASSERT_EQ(calls[i].kind, XRecordDevice::Call::kPolyline);
    ASSERT_EQ(calls[i].points.size(), 16u);
    EXPECT_TRUE(calls[i].closed);
    ExpectNear(calls[i].points[0], AcGePoint3d(i == 1 ? 10 : 1010, 0, 0));
    // Sixteen vertices are 22.5° apart, so the fourth after the first is at 90°. Finding it at +y
    // also fixes the direction as counter-clockwise.
    ExpectNear(calls[i].points[4], AcGePoint3d(i == 1 ? 0 : 1000, 10, 0));
  }
  // At U (500, 200): the tick down to 175 and the bar from 525 to 475; at D (500, -100) alike.
  const AcGePoint3d want[4][2] = {{{500, 200, 0}, {500, 175, 0}},
                                  {{525, 200, 0}, {475, 200, 0}},
                                  {{500, -100, 0}, {500, -75, 0}},
                                  {{525, -100, 0}, {475, -100, 0}}};
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(calls[3 + i].kind, XRecordDevice::Call::kLine) << i;
    ExpectNear(calls[3 + i].points[0], want[i][0]);
    ExpectNear(calls[3 + i].points[1], want[i][1]);
  }

  // Highlighted grips: the two bars, then one line from tick to tick instead of the ticks.
  b->SetGripHighlight(true);
  XRecordDevice lit;
  ASSERT_EQ(b->Output2d(lit), Acad::eOk);
  const auto& l = lit.Calls();
  // One call fewer: the line from (500, 175) to (500, -75) joins the inner ends of both ticks and
  // replaces the two of them.
  ASSERT_EQ(l.size(), 6u);
  ExpectNear(l[3].points[0], AcGePoint3d(525, 200, 0));
  ExpectNear(l[4].points[0], AcGePoint3d(525, -100, 0));
  ExpectNear(l[5].points[0], AcGePoint3d(500, 175, 0));
  ExpectNear(l[5].points[1], AcGePoint3d(500, -75, 0));

  // Output3d draws the same.
  XRecordDevice three;
  b->Output3d(three);
  // Six and not seven, because the grips of this baseline are still highlighted.
  EXPECT_EQ(three.Calls().size(), 6u);
}

TEST_F(Baseline, a_baseline_shorter_than_the_snap_distance_draws_its_mid_point_only) {
  // The setters accept a length of 0.0005, so such a baseline can exist and the drawing has to
  // cope with it. Its middle is at 100 + 0.0005 / 2 = 100.00025.
  const auto b = MakeBaseline(100, 100, 100.0005, 100);
  XRecordDevice device;
  ASSERT_EQ(b->Output2d(device), Acad::eOk);
  ASSERT_EQ(device.Calls().size(), 1u);
  EXPECT_EQ(device.Calls()[0].kind, XRecordDevice::Call::kPoint);
  ExpectNear(device.Calls()[0].points[0], AcGePoint3d(100.00025, 100, 0));
}

TEST_F(Baseline, tips_and_grip_hints) {
  // Sides of 300 and 400 make a length of exactly 500, so the first tip doesn't depend on
  // rounding.
  auto b = MakeBaseline(0, 0, 300, 400);
  b->SetUpperRange(120.25);
  std::vector<SObjectTip> tips;
  b->GetObjTips(tips);
  ASSERT_EQ(tips.size(), 3u);
  EXPECT_EQ(tips[0].label, "长度");
  EXPECT_EQ(tips[0].value, "500.0");
  EXPECT_EQ(tips[1].label, "上距");
  EXPECT_EQ(tips[1].value, "120.2") << "%.1f of 120.25 rounds to even";
  EXPECT_EQ(tips[2].label, "下距");
  EXPECT_EQ(tips[2].value, "500.0");
  const char* hints[] = {"起点", "终点", "平移", "范围", "范围"};
  for (int i = 0; i < 5; ++i) {
    // Filled beforehand, so a grip whose hint is never written fails the comparison.
    std::string text = "x";
    EXPECT_EQ(b->GetGripHint(i, text), Acad::eOk);
    EXPECT_EQ(text, hints[i]) << i;
  }
  std::string kept = "unchanged";
  // An index behind the last grip is no error: the call reports eOk and leaves the text alone.
  EXPECT_EQ(b->GetGripHint(5, kept), Acad::eOk);
  EXPECT_EQ(kept, "unchanged");
}

// Saves a baseline with the module loaded, reads and saves the drawing again with the module
// unloaded, then compares both files and reads the second one with the module back. It uses no
// fixture, because the module has to be what registers the class and withdraws it.
TEST(BaselineDrawing, a_drawing_with_a_baseline_passes_a_host_without_the_module_unchanged) {
  // The process id keeps runs that go on at the same time out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::path(GetTempFolder()) / ("baseline-proxy-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string first = (folder / "first.dwx").string(), second = (folder / "second.dwx").string();
  // Remembered so that the document current before the test can be made current again at the end.
  AcApDocument* previous = acDocManager->curDocument();
  {
    AdsOutCapture quiet;
    ASSERT_TRUE(acrxDynamicLinker->loadModule(BRIDGE_SOLVER_PLUGIN, false));
  }
  const auto model = Unusual();
  {
    // The block destroys the database, and the baseline in it, before the module is unloaded and
    // the class disappears.
    AcDbDatabase db(true, false);
    // A plain pointer, because the database owns the entity once it has been added to model space.
    auto* b = new QelLinearHeatTranBaseline();
    // Every field through the binary copy.
    AcDbDeepCloneFiler filer;
    model->dwgOutFields(&filer);
    filer.seek(0, AcDb::kSeekFromStart);
    ASSERT_EQ(b->dwgInFields(&filer), Acad::eOk);
    ASSERT_FALSE(AddToModelSpace(b, 1, &db).isNull());
    ASSERT_EQ(db.saveAs(first.c_str()), Acad::eOk);
  }
  ASSERT_TRUE(acrxDynamicLinker->unloadModule(BRIDGE_SOLVER_PLUGIN));
  // A precondition for the next part: with the class still registered, reading would make a real
  // baseline and the test would say nothing about proxies.
  ASSERT_EQ(acrxFindClass("QelLinearHeatTranBaseline"), nullptr);
  {
    // Created without the default contents, since readDwgFile fills it.
    AcDbDatabase db(false, true);
    ASSERT_EQ(db.readDwgFile(first.c_str()), Acad::eOk) << db.lastError();
    std::vector<AcDbObjectId> ids;
    GetEntityFromDatabase(ids, &db);
    bool proxy = false;
    for (const AcDbObjectId& id : ids) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForRead) == Acad::eOk) {
        // Stays true once a proxy has been met, so its place among the entities doesn't matter.
        // Each entity that was opened is closed again before the database is saved.
        proxy = proxy || AcDbProxyEntity::cast(e) != nullptr;
        e->close();
      }
    }
    EXPECT_TRUE(proxy) << "kept as a proxy";
    ASSERT_EQ(db.saveAs(second.c_str()), Acad::eOk);
  }
  {
    // Loaded again so that the second file is read with the class known and the proxy's data can
    // turn back into a baseline.
    AdsOutCapture quiet;
    ASSERT_TRUE(acrxDynamicLinker->loadModule(BRIDGE_SOLVER_PLUGIN, false));
  }
  // Equal but for the records of the library's own classes, which every reader has.
  auto withoutLibraryClasses = [](const std::string& path) {
    std::string text, kept;
    // EXPECT, since the lambda returns a string. An unreadable file is reported here and yields an
    // empty text.
    EXPECT_TRUE(ReadFileBytes(path, text));
    std::size_t from = 0;
    for (std::size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1) {
      // The newline is kept with its line, so a difference in line breaks counts as a difference
      // between the files.
      const std::string line = text.substr(from, end + 1 - from);
      // rfind with position 0 looks only at the start of the line, so this is a prefix test and
      // the same text further along a line doesn't drop it.
      if (line.rfind(" <class name=\"TDb", 0) != 0)
        kept += line;
    }
    return kept;
  };
  EXPECT_EQ(withoutLibraryClasses(first), withoutLibraryClasses(second));
  {
    AcDbDatabase db(false, true);
    ASSERT_EQ(db.readDwgFile(second.c_str()), Acad::eOk) << db.lastError();
    std::vector<AcDbObjectId> ids;
    // Looked up by the DXF name under which the class is registered. Exactly one hit means the
    // entity was neither lost nor doubled on its way through the proxy.
    GetEntByDxf("QEL_LHT_BASLINE", ids, 0, &db);
    ASSERT_EQ(ids.size(), 1u);
    QelLinearHeatTranBaseline* back = nullptr;
    ASSERT_EQ(acdbOpenObject(back, ids[0], AcDb::kForRead), Acad::eOk);
    // Includes the base's drawing scale, so the proxy has to carry the base's part of the record
    // as well.
    ExpectSameFields(*back, *model);
    back->close();
  }
  acrxDynamicLinker->unloadModule(BRIDGE_SOLVER_PLUGIN);
  // There may have been no current document at the start, and then there is nothing to restore.
  if (previous)
    acDocManager->setCurDocument(previous);
  // With an error code remove_all reports a failure instead of throwing, so a leftover folder
  // doesn't fail the test.
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
