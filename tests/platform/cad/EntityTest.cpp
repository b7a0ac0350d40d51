// EntityTest.cpp - geometry of the host entities: areas, the entity coordinate system,
// transformation, explosion and extents.
#include "DbTestUtil.h"
#include "cad/AcDb2dPolyline.h"
#include "cad/AcDb3dSolid.h"
#include "cad/AcDbArc.h"
#include "cad/AcDbBlockReference.h"
#include "cad/AcDbCircle.h"
#include "cad/AcDbFace.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbPolyFaceMesh.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcDbRegion.h"
#include "cad/AcDbXline.h"
#include "cad/DbXform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

constexpr double kEntityTol = 1e-9;

std::unique_ptr<AcDbPolyline> Square(double bulgeOnFirstEdge) {
  auto pl = std::make_unique<AcDbPolyline>();
  pl->addVertexAt(0, AcGePoint2d(0, 0), bulgeOnFirstEdge);
  pl->addVertexAt(1, AcGePoint2d(10, 0));
  pl->addVertexAt(2, AcGePoint2d(10, 10));
  pl->addVertexAt(3, AcGePoint2d(0, 10));
  pl->setClosed(true);
  return pl;
}

struct AreaCase {
  const char* name;
  double bulge;
  double expected; // independent: square plus or minus a half disc of radius 5
};

class PolylineArea : public ::testing::TestWithParam<AreaCase> {};

TEST_P(PolylineArea, CountsBulgedSegments) {
  double area = 0;
  ASSERT_EQ(Square(GetParam().bulge)->getArea(area), Acad::eOk);
  EXPECT_NEAR(area, GetParam().expected, kEntityTol);
}

INSTANTIATE_TEST_SUITE_P(Table, PolylineArea,
                         ::testing::Values(AreaCase{"straight", 0.0, 100.0},
                                           // Bulge 1 on the bottom edge of a counter-clockwise square
                                           // bends outwards (to the right of the edge).
                                           AreaCase{"half_disc_out", 1.0, 100.0 + 12.5 * std::numbers::pi},
                                           AreaCase{"half_disc_in", -1.0, 100.0 - 12.5 * std::numbers::pi}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Polyline, ExplodesIntoLinesAndArcsOnTheRightSide) {
  auto pl = Square(1.0);
  AcDbVoidPtrArray parts;
  ASSERT_EQ(pl->explode(parts), Acad::eOk);
  ASSERT_EQ(parts.length(), 4);
  auto* arc = AcDbArc::cast(static_cast<AcDbEntity*>(parts[0]));
  ASSERT_NE(arc, nullptr);
  EXPECT_NEAR(arc->center().x, 5, kEntityTol);
  EXPECT_NEAR(arc->center().y, 0, kEntityTol);
  EXPECT_NEAR(arc->radius(), 5, kEntityTol);
  // The arc runs below the edge: its middle point is at (5, -5).
  const double mid = (arc->startAngle() + arc->endAngle()) / 2;
  EXPECT_NEAR(std::sin(mid) * 5, arc->endAngle() > arc->startAngle() ? -5 : 5, kEntityTol);
  EXPECT_NEAR(arc->startPoint().x, 0, kEntityTol);
  EXPECT_NEAR(arc->endPoint().x, 10, kEntityTol);
  for (int i = 1; i < 4; ++i)
    EXPECT_NE(AcDbLine::cast(static_cast<AcDbEntity*>(parts[i])), nullptr);
  for (void* p : parts)
    delete static_cast<AcDbEntity*>(p);
}

TEST(Polyline, EcsOfADownwardNormalFollowsTheArbitraryAxisRule) {
  // For N = (0,0,-1) the ECS x axis is Wy x N = (-1,0,0) and y is N x x = (0,1,0).
  AcDbPolyline pl;
  pl.addVertexAt(0, AcGePoint2d(1, 2));
  pl.setNormal(AcGeVector3d(0, 0, -1));
  pl.setElevation(5);
  AcGePoint3d p;
  ASSERT_EQ(pl.getPointAt(0, p), Acad::eOk);
  EXPECT_NEAR(p.x, -1, kEntityTol);
  EXPECT_NEAR(p.y, 2, kEntityTol);
  EXPECT_NEAR(p.z, -5, kEntityTol);
  EXPECT_EQ(pl.getPointAt(1, p), Acad::eInvalidIndex);
}

TEST(Polyline, TransformMovesVerticesAndAMirrorTurnsBulges) {
  auto pl = Square(0.5);
  AcGeMatrix3d m = AcGeMatrix3d::rotation(std::numbers::pi / 2, AcGeVector3d::kZAxis);
  m = AcGeMatrix3d::translation(AcGeVector3d(100, 0, 7)) * m;
  ASSERT_EQ(pl->transformBy(m), Acad::eOk);
  AcGePoint3d p;
  pl->getPointAt(1, p);
  EXPECT_NEAR(p.x, 100, kEntityTol);
  EXPECT_NEAR(p.y, 10, kEntityTol);
  EXPECT_NEAR(p.z, 7, kEntityTol);
  EXPECT_NEAR(pl->elevation(), 7, kEntityTol);

  double before = 0, after = 0;
  pl->getArea(before);
  AcGeMatrix3d mirror; // x -> -x
  mirror.entry[0][0] = -1;
  pl->transformBy(mirror);
  pl->getArea(after);
  EXPECT_NEAR(after, before, 1e-6) << "a mirror keeps the area, so the bulges turned with it";
  double bulge = 0;
  pl->getBulgeAt(0, bulge);
  EXPECT_EQ(bulge, -0.5);
}

// A polyline in a tilted plane, moved, turned about a slanted axis and scaled: every vertex lands
// where the matrix takes its point in the world, and the elevation is the one of its new plane.
TEST(Polyline, TransformOfATiltedPolylineTakesEveryVertexWhereTheMatrixTakesIt) {
  AcDbPolyline pl;
  const AcGePoint2d corners[] = {{0, 0}, {4, 0}, {4, 3}, {1, 5}, {-2, 2}};
  for (unsigned i = 0; i < 5; ++i)
    pl.addVertexAt(i, corners[i]);
  pl.setNormal(AcGeVector3d(0.3, -0.5, 0.8));
  pl.setElevation(2.5);
  AcGeMatrix3d m = AcGeMatrix3d::rotation(0.7, AcGeVector3d(1, 2, 3));
  m = AcGeMatrix3d::translation(AcGeVector3d(10, -4, 6)) * DbScaling(2, 2, 2) * m;
  std::vector<AcGePoint3d> expected;
  for (unsigned i = 0; i < pl.numVerts(); ++i) {
    AcGePoint3d p;
    pl.getPointAt(i, p);
    expected.push_back(m * p);
  }
  ASSERT_EQ(pl.transformBy(m), Acad::eOk);
  ASSERT_EQ(pl.numVerts(), 5u);
  for (unsigned i = 0; i < pl.numVerts(); ++i) {
    AcGePoint3d p;
    pl.getPointAt(i, p);
    EXPECT_NEAR(p.x, expected[i].x, kEntityTol) << i;
    EXPECT_NEAR(p.y, expected[i].y, kEntityTol) << i;
    EXPECT_NEAR(p.z, expected[i].z, kEntityTol) << i;
  }
}

TEST(Polyline, IndexChecksAndOpenPolylineArea) {
  AcDbPolyline pl;
  EXPECT_EQ(pl.addVertexAt(1, AcGePoint2d(0, 0)), Acad::eInvalidIndex);
  EXPECT_EQ(pl.removeVertexAt(0), Acad::eInvalidIndex);
  pl.addVertexAt(0, AcGePoint2d(0, 0));
  pl.addVertexAt(1, AcGePoint2d(4, 0));
  pl.addVertexAt(2, AcGePoint2d(4, 3));
  double area = 0;
  pl.getArea(area);
  EXPECT_NEAR(area, 6, kEntityTol) << "an open polyline is closed by a straight segment for its area";
  AcDbVoidPtrArray parts;
  pl.explode(parts);
  EXPECT_EQ(parts.length(), 2) << "but explodes into its own segments only";
  for (void* p : parts)
    delete static_cast<AcDbEntity*>(p);
}

TEST(PolyFaceMesh, ExplodesIntoFacesWithEdgeVisibility) {
  AcDbPolyFaceMesh mesh;
  for (auto p : {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(10, 10, 0), AcGePoint3d(0, 10, 3)})
    mesh.appendVertex(new AcDbPolyFaceMeshVertex(p));
  mesh.appendFaceRecord(new AcDbFaceRecord(1, 2, 3, 4, true, false, true, true));
  mesh.appendFaceRecord(new AcDbFaceRecord(1, 3, 4, 0));
  AcDbFaceRecord bad(1, 2, 9, 0);
  EXPECT_EQ(mesh.appendFaceRecord(&bad), Acad::eInvalidIndex) << "a refused face stays the caller's";
  EXPECT_EQ(mesh.numVertices(), 4);
  EXPECT_EQ(mesh.numFaces(), 2);
  std::unique_ptr<AcDbObjectIterator> it(mesh.vertexIterator());
  int entries = 0;
  for (; !it->done(); it->step())
    ++entries;
  EXPECT_EQ(entries, 6);

  AcDbVoidPtrArray parts;
  ASSERT_EQ(mesh.explode(parts), Acad::eOk);
  ASSERT_EQ(parts.length(), 2);
  auto* quad = AcDbFace::cast(static_cast<AcDbEntity*>(parts[0]));
  auto* tri = AcDbFace::cast(static_cast<AcDbEntity*>(parts[1]));
  ASSERT_TRUE(quad && tri);
  bool visible = true;
  quad->isEdgeVisibleAt(1, visible);
  EXPECT_FALSE(visible);
  AcGePoint3d p;
  quad->getVertexAt(3, p);
  EXPECT_EQ(p, AcGePoint3d(0, 10, 3));
  tri->getVertexAt(3, p);
  EXPECT_EQ(p, AcGePoint3d(0, 10, 3)) << "a triangle repeats its third corner";
  for (void* e : parts)
    delete static_cast<AcDbEntity*>(e);
}

// The mesh keeps its vertex count: it holds at most 32,767 vertices (face records number them in
// 16 bits), faces keep naming only vertices it holds, also in a mesh read back from a drawing.
TEST(PolyFaceMesh, HoldsAtMost32767VerticesAndKeepsTheirCountThroughAReadBack) {
  AcDbDatabase db;
  auto* mesh = new AcDbPolyFaceMesh();
  for (int i = 0; i < 32767; ++i)
    ASSERT_EQ(mesh->appendVertex(new AcDbPolyFaceMeshVertex(AcGePoint3d(i, i % 7, 0))), Acad::eOk) << i;
  AcDbPolyFaceMeshVertex extra(AcGePoint3d(1, 1, 1));
  EXPECT_EQ(mesh->appendVertex(&extra), Acad::eOutOfRange) << "a refused vertex stays the caller's";
  ASSERT_EQ(mesh->appendFaceRecord(new AcDbFaceRecord(1, 2, 32767, 0)), Acad::eOk);
  EXPECT_EQ(mesh->appendVertex(&extra), Acad::eOutOfRange) << "faces between do not reset the count";
  EXPECT_EQ(mesh->numVertices(), 32767);
  EXPECT_EQ(mesh->numFaces(), 1);
  const AcDbObjectId id = AddToModelSpace(db, mesh);
  const std::string path = TempDrawingPath("big-mesh.dwx");
  ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk);
  AcDbDatabase back(false);
  ASSERT_EQ(back.readDwgFile(path.c_str()), Acad::eOk) << back.lastError();
  AcDbObjectId backId;
  back.getAcDbObjectId(backId, false, id.handle());
  AcDbPolyFaceMesh* read = nullptr;
  ASSERT_EQ(acdbOpenObject(read, backId, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(read->numVertices(), 32767);
  EXPECT_EQ(read->appendVertex(&extra), Acad::eOutOfRange);
  EXPECT_EQ(read->appendFaceRecord(new AcDbFaceRecord(32767, 1, 2, 0)), Acad::eOk);
  EXPECT_EQ(read->numFaces(), 2);
  read->close();
  AcDbPolyFaceMesh small;
  small.appendVertex(new AcDbPolyFaceMeshVertex(AcGePoint3d(0, 0, 0)));
  AcDbFaceRecord past(1, 2, 1, 0);
  EXPECT_EQ(small.appendFaceRecord(&past), Acad::eInvalidIndex) << "vertex 2 of a mesh of 1";
}

TEST(BlockReference, ExplodePlacesTheBlocksEntities) {
  AcDbDatabase db;
  AcDbBlockTable* bt = nullptr;
  db.getBlockTable(bt, AcDb::kForWrite);
  auto* block = new AcDbBlockTableRecord();
  block->setName("DOOR");
  block->setOrigin(AcGePoint3d(10, 0, 0));
  AcDbObjectId blockId;
  ASSERT_EQ(bt->add(blockId, block), Acad::eOk);
  auto* inBlock = new AcDbLine(AcGePoint3d(10, 0, 0), AcGePoint3d(110, 0, 0));
  block->appendAcDbEntity(inBlock);
  inBlock->close();
  block->close();
  bt->close();
  AcDbBlockReference ref(AcGePoint3d(50, 50, 0), blockId);
  ref.setRotation(std::numbers::pi / 2);
  ref.setScaleFactors(AcGePoint3d(2, 2, 2));
  AcDbVoidPtrArray parts;
  ASSERT_EQ(ref.explode(parts), Acad::eOk);
  ASSERT_EQ(parts.length(), 1);
  auto* line = AcDbLine::cast(static_cast<AcDbEntity*>(parts[0]));
  ASSERT_NE(line, nullptr);
  EXPECT_NEAR(line->startPoint().x, 50, kEntityTol);
  EXPECT_NEAR(line->startPoint().y, 50, kEntityTol);
  EXPECT_NEAR(line->endPoint().x, 50, kEntityTol);
  EXPECT_NEAR(line->endPoint().y, 250, kEntityTol);
  delete line;
  AcDbExtents ext;
  ASSERT_EQ(ref.getGeomExtents(ext), Acad::eOk);
  EXPECT_NEAR(ext.maxPoint().y, 250, kEntityTol);
}

TEST(Solid, BoxExplodesIntoSixFacesAndHasItsExtents) {
  AcDb3dSolid solid;
  EXPECT_EQ(solid.createBox(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1, 1)), Acad::eDegenerateGeometry);
  ASSERT_EQ(solid.createBox(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 2, 3)), Acad::eOk);
  AcDbVoidPtrArray parts;
  solid.explode(parts);
  EXPECT_EQ(parts.length(), 6);
  for (void* e : parts)
    delete static_cast<AcDbEntity*>(e);
  AcDbExtents ext;
  solid.getGeomExtents(ext);
  EXPECT_EQ(ext.maxPoint(), AcGePoint3d(1, 2, 3));
}

TEST(Region, AreaIsTheOuterLoopLessTheHoles) {
  AcDbRegion region;
  region.appendLoop({AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), AcGePoint3d(4, 4, 0), AcGePoint3d(0, 4, 0)});
  region.appendLoop({AcGePoint3d(1, 1, 0), AcGePoint3d(1, 2, 0), AcGePoint3d(2, 2, 0), AcGePoint3d(2, 1, 0)});
  double area = 0;
  region.getArea(area);
  EXPECT_NEAR(area, 15, kEntityTol);
  AcDbVoidPtrArray parts;
  region.explode(parts);
  ASSERT_EQ(parts.length(), 2);
  double loopArea = 0;
  AcDbPolyline::cast(static_cast<AcDbEntity*>(parts[0]))->getArea(loopArea);
  EXPECT_NEAR(loopArea, 16, kEntityTol);
  for (void* e : parts)
    delete static_cast<AcDbEntity*>(e);
}

TEST(Circle, ExtentsOfATiltedCircle) {
  // Normal along x: the circle lies in the y-z plane and has no extent in x.
  AcDbCircle c(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0), 2);
  AcDbExtents ext;
  c.getGeomExtents(ext);
  EXPECT_NEAR(ext.maxPoint().x, 0, kEntityTol);
  EXPECT_NEAR(ext.maxPoint().y, 2, kEntityTol);
  EXPECT_NEAR(ext.maxPoint().z, 2, kEntityTol);
  EXPECT_EQ(c.setRadius(0), Acad::eInvalidInput);
  double area = 0;
  c.getArea(area);
  EXPECT_NEAR(area, 4 * std::numbers::pi, kEntityTol);
}

TEST(Entity, CloneKeepsDataLayerAndColour) {
  AcDbDatabase db;
  AddLayer(db, "WALL", 2);
  auto* pl = Square(0.25).release();
  {
    ScopedWorkingDatabase working(&db);
    pl->setLayer("WALL");
  }
  pl->setColorIndex(5);
  const AcDbObjectId id = AddToModelSpace(db, pl);
  AcDbPolyline* open = nullptr;
  acdbOpenObject(open, id, AcDb::kForRead);
  std::unique_ptr<AcDbEntity> copy(open->cloneEntity());
  open->close();
  auto* c = AcDbPolyline::cast(copy.get());
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->isDatabaseResident());
  EXPECT_EQ(c->layer(), "WALL");
  EXPECT_EQ(c->colorIndex(), 5);
  double bulge = 0;
  c->getBulgeAt(0, bulge);
  EXPECT_EQ(bulge, 0.25);
}

} // namespace

namespace {

TEST(OldStylePolyline, HasTheGeometryOfItsVerticesAndRoundTrips) {
  AcDbDatabase db;
  auto* pl = new AcDb2dPolyline();
  for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}})
    pl->appendVertex(new AcDb2dVertex(AcGePoint3d(x, y, 0), x == 0.0 && y == 0.0 ? 1.0 : 0.0));
  pl->makeClosed();
  double area = 0;
  pl->getArea(area);
  EXPECT_NEAR(area, 100 + 12.5 * std::numbers::pi, kEntityTol);
  const AcDbObjectId id = AddToModelSpace(db, pl);
  const std::string path = TempDrawingPath("old-polyline.dwx");
  ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk);
  AcDbDatabase back(false);
  ASSERT_EQ(back.readDwgFile(path.c_str()), Acad::eOk) << back.lastError();
  AcDbObjectId backId;
  back.getAcDbObjectId(backId, false, id.handle());
  AcDb2dPolyline* read = nullptr;
  ASSERT_EQ(acdbOpenObject(read, backId, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(read->numVerts(), 4);
  EXPECT_TRUE(read->isClosed());
  EXPECT_EQ(read->vertexAt(0)->bulge(), 1.0);
  EXPECT_STREQ(read->isA()->dxfName(), "POLYLINE");
  read->close();
}

} // namespace

namespace {

struct MeetCase {
  const char* name;
  AcDb::Intersect type;
  int expected;
};

class PolylineMeetsLine : public ::testing::TestWithParam<MeetCase> {};

// A 10 x 10 square with a half disc bulging below its bottom edge, against the horizontal line
// y = -2 from x = 3 to x = 4: the line lies inside the half disc (radius 5 about (5, 0)) and meets
// the arc only when it is extended, at x = 5 -+ sqrt(21).
TEST_P(PolylineMeetsLine, CountsMeetingPoints) {
  auto pl = Square(1.0);
  AcDbLine line(AcGePoint3d(3, -2, 0), AcGePoint3d(4, -2, 0));
  AcGePoint3dArray pts;
  ASSERT_EQ(pl->intersectWith(&line, GetParam().type, pts), Acad::eOk);
  EXPECT_EQ(pts.length(), GetParam().expected);
  for (const auto& p : pts)
    EXPECT_NEAR(std::fabs(p.x - 5), std::sqrt(21.0), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Table, PolylineMeetsLine,
                         ::testing::Values(MeetCase{"on_both", AcDb::kOnBothOperands, 0},
                                           MeetCase{"extend_this", AcDb::kExtendThis, 0},
                                           MeetCase{"extend_line", AcDb::kExtendArg, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Intersect, ConstructionLineThroughASquareAndACircle) {
  auto pl = Square(0.0);
  AcDbXline xl;
  xl.setBasePoint(AcGePoint3d(0, 5, 0));
  AcGePoint3dArray pts;
  pl->intersectWith(&xl, AcDb::kOnBothOperands, pts);
  EXPECT_EQ(pts.length(), 2) << "the left and right edges";
  AcDbCircle c(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 5);
  AcDbCircle d(AcGePoint3d(8, 0, 0), AcGeVector3d::kZAxis, 5);
  AcGePoint3dArray cc;
  c.intersectWith(&d, AcDb::kOnBothOperands, cc);
  ASSERT_EQ(cc.length(), 2);
  EXPECT_NEAR(cc[0].x, 4, 1e-9);
  EXPECT_NEAR(std::fabs(cc[0].y), 3, 1e-9);
  AcDbFace face;
  AcGePoint3dArray none;
  EXPECT_EQ(c.intersectWith(&face, AcDb::kOnBothOperands, none), Acad::eNotApplicable);
}

} // namespace
