// ObjectCopyTest.cpp - copying a drawing object's data into another object.
#include "foundation/ObjectCopy.h"

#include "platform/cad/DbTestUtil.h"

#include "cad/AcDbLine.h"
#include "cad/AcDbPolyline.h"

#include <gtest/gtest.h>

namespace {

// A closed outline of three vertices at elevation 3000 mm, the middle edge an arc.
AcDbPolyline* MakeOutline() {
  auto* p = new AcDbPolyline();
  p->addVertexAt(0, AcGePoint2d(0, 0));
  p->addVertexAt(1, AcGePoint2d(6000, 0), 0.5);
  p->addVertexAt(2, AcGePoint2d(6000, 4000));
  p->setClosed(true);
  p->setElevation(3000);
  return p;
}

void ExpectOutline(const AcDbPolyline& p) {
  ASSERT_EQ(p.numVerts(), 3u);
  AcGePoint2d pt;
  double bulge = 0;
  p.getPointAt(2, pt);
  EXPECT_EQ(pt.x, 6000);
  EXPECT_EQ(pt.y, 4000);
  p.getBulgeAt(1, bulge);
  EXPECT_EQ(bulge, 0.5);
  EXPECT_TRUE(p.isClosed());
  EXPECT_EQ(p.elevation(), 3000);
}

TEST(ObjectCopyTest, polyline_data_is_copied_into_another_polyline) {
  AcDbPolyline* source = MakeOutline();
  AcDbPolyline target;
  target.addVertexAt(0, AcGePoint2d(1, 1));
  ASSERT_TRUE(CopyObjectData(source, &target));
  ExpectOutline(target);
  delete source;
}

TEST(ObjectCopyTest, resident_target_must_be_open_for_write) {
  AcDbDatabase db;
  const AcDbObjectId id = AddToModelSpace(db, new AcDbPolyline());
  AcDbPolyline* source = MakeOutline();

  AcDbPolyline* target = nullptr;
  ASSERT_EQ(acdbOpenObject(target, id, AcDb::kForRead), Acad::eOk);
  EXPECT_FALSE(CopyObjectData(source, target));
  EXPECT_EQ(target->numVerts(), 0u);
  target->close();

  ASSERT_EQ(acdbOpenObject(target, id, AcDb::kForWrite), Acad::eOk);
  EXPECT_TRUE(CopyObjectData(source, target));
  ExpectOutline(*target);
  target->close();
  delete source;
}

TEST(ObjectCopyTest, missing_objects_and_other_classes_are_refused) {
  AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0));
  AcDbPolyline polyline;
  EXPECT_FALSE(CopyObjectData(&line, &polyline));
  EXPECT_EQ(polyline.numVerts(), 0u);
  EXPECT_FALSE(CopyObjectData(nullptr, &polyline));
  EXPECT_FALSE(CopyObjectData(&line, nullptr));
}

} // namespace
