// EntityProtocolTest.cpp - the drawing and editing protocol of host entities: draw contexts and
// the traits of what is drawn, the base's answers for grips and snaps, copying properties,
// listing, intersections projected onto a plane, and the match-properties protocol class.
#include "DbTestUtil.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbMatchProperties.h"
#include "cad/AcDbText.h"
#include "cad/AcGePlane.h"
#include "cad/AcGiViewportDraw.h"
#include "cad/AcGiWorldDraw.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(EntityProtocol, plane_constants_are_whole_whatever_the_order_files_start_in) {
  // The constants are built while the library loads; built from other files' constants they came
  // out as zero vectors.
  const struct {
    const AcGePlane& plane;
    AcGeVector3d normal;
  } cases[] = {{AcGePlane::kXYPlane, {0, 0, 1}}, {AcGePlane::kYZPlane, {1, 0, 0}}, {AcGePlane::kZXPlane, {0, 1, 0}}};
  for (const auto& c : cases)
    EXPECT_TRUE(c.plane.normal().isEqualTo(c.normal));
}

TEST(EntityProtocol, intersections_projected_onto_a_plane_lie_on_this_entity) {
  // Two lines at different heights that cross in plan at (5, 5).
  AcDbLine high(AcGePoint3d(0, 0, 7), AcGePoint3d(10, 10, 7)), low(AcGePoint3d(0, 10, 0), AcGePoint3d(10, 0, 0));
  AcGePoint3dArray pts;
  ASSERT_EQ(high.intersectWith(&low, AcDb::kOnBothOperands, AcGePlane::kXYPlane, pts), Acad::eOk);
  ASSERT_EQ(pts.length(), 1);
  EXPECT_TRUE(pts[0].isEqualTo(AcGePoint3d(5, 5, 7)));
  // Seen along X (the YZ plane), lines in vertical planes x = const cross where y and z agree.
  AcDbLine a(AcGePoint3d(1, 0, 0), AcGePoint3d(1, 10, 10)), b(AcGePoint3d(4, 0, 10), AcGePoint3d(4, 10, 0));
  pts.removeAll();
  ASSERT_EQ(a.intersectWith(&b, AcDb::kOnBothOperands, AcGePlane::kYZPlane, pts), Acad::eOk);
  ASSERT_EQ(pts.length(), 1);
  EXPECT_TRUE(pts[0].isEqualTo(AcGePoint3d(1, 5, 5)));
  // A null entity is an error in both forms.
  EXPECT_EQ(a.intersectWith(nullptr, AcDb::kOnBothOperands, pts), Acad::eNullObjectPointer);
  EXPECT_EQ(a.intersectWith(nullptr, AcDb::kOnBothOperands, AcGePlane::kXYPlane, pts), Acad::eNullObjectPointer);
}

TEST(EntityProtocol, base_entity_draws_itself_whole_and_has_no_grips_or_snaps) {
  AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0));
  line.setColorIndex(4);
  AcGiWorldDraw wd;
  wd.subEntityTraits().setSelectionMarker(7);
  AcGiDrawableTraits traits;
  line.setAttributes(&traits);
  EXPECT_EQ(traits.color(), 4);
  EXPECT_TRUE(line.worldDraw(&wd));
  ASSERT_EQ(wd.geometry().pieces().size(), 1u);
  const AcGiDrawnPiece& piece = wd.geometry().pieces()[0];
  EXPECT_EQ(piece.kind, AcGiDrawnPiece::kEntity);
  EXPECT_EQ(piece.entityClass, "AcDbLine");
  EXPECT_EQ(piece.marker, 7);
  ASSERT_NE(AcDbLine::cast(piece.entity.get()), nullptr);
  EXPECT_EQ(AcDbLine::cast(piece.entity.get())->endPoint(), AcGePoint3d(3, 4, 0));
  AcGiViewportDraw vd;
  line.viewportDraw(&vd);
  EXPECT_TRUE(vd.geometry().pieces().empty());
  EXPECT_EQ(line.viewportDrawLogicalFlags(&vd), 0u);

  AcGePoint3dArray grips;
  AcDbIntArray modes, ids;
  EXPECT_EQ(line.getGripPoints(grips, modes, ids), Acad::eOk);
  EXPECT_EQ(grips.length(), 0);
  EXPECT_EQ(line.getStretchPoints(grips), Acad::eOk);
  EXPECT_EQ(line.moveGripPointsAt(AcDbIntArray{}, AcGeVector3d(1, 0, 0)), Acad::eOk);
  EXPECT_EQ(line.moveStretchPointsAt(AcDbIntArray{0}, AcGeVector3d(1, 0, 0)), Acad::eInvalidIndex);
  EXPECT_EQ(line.getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), grips, ids),
            Acad::eOk);
  EXPECT_EQ(grips.length(), 0);
}

TEST(EntityProtocol, properties_copy_from_another_entity_and_an_entity_lists_itself) {
  AcDbDatabase db;
  const AcDbObjectId layer = AddLayer(db, "暖通-焓湿图");
  auto* src = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  src->setLayer(layer);
  src->setColorIndex(2);
  const AcDbObjectId srcId = AddToModelSpace(db, src);
  AcDbText text;
  AcDbLine* open = nullptr;
  ASSERT_EQ(acdbOpenObject(open, srcId, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(text.setPropertiesFrom(open), Acad::eOk);
  EXPECT_EQ(text.setPropertiesFrom(nullptr), Acad::eNullObjectPointer);
  EXPECT_EQ(text.layer(), "暖通-焓湿图");
  EXPECT_EQ(text.colorIndex(), 2);
  AdsOutCapture out;
  open->list();
  EXPECT_NE(out.Text().find("暖通-焓湿图"), std::string::npos) << out.Text();
  EXPECT_NE(out.Text().find(open->getAcDbHandle().ascii()), std::string::npos) << out.Text();
  // Open for reading, it refuses to take properties.
  EXPECT_EQ(open->setPropertiesFrom(&text), Acad::eNotOpenForWrite);
  open->close();
}

TEST(EntityProtocol, match_properties_protocol_is_a_class_for_extensions) {
  AcRxClass* cls = AcDbMatchProperties::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_STREQ(cls->name(), "AcDbMatchProperties");
  EXPECT_EQ(cls->create(), nullptr); // a protocol: nothing to make
  EXPECT_EQ(acrxFindClass("AcDbMatchProperties"), cls);
}

} // namespace
