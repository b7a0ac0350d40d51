// ArchDataEntityTest.cpp - the smaller entities' derived values and refusals, and adding entities
// and blocks to a drawing.
#include "ArchTestUtil.h"

#include "cad/AcDbBlockTableRecord.h"
#include "cad/AcDbExtents.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbText.h"
#include "cad/EdPictureWalk.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/TDbAxisLabelSet.h"
#include "draftkernel/TDbCurtainWall.h"
#include "draftkernel/TDbDimChain.h"
#include "draftkernel/TDbDormer.h"
#include "draftkernel/TDbRect.h"
#include "draftkernel/TDbText.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

namespace {

TEST(TDbRect, CornersTurnWithTheRotation) {
  TDbRect r;
  r.SetCenter(XPoint(1000, 500));
  r.SetSizeX(400.0);
  r.SetSizeY(200.0);
  EXPECT_EQ(r.GetRectStyle(), TDbRect::kMaterial);
  EXPECT_EQ(r.GetMatName(), "1");
  EXPECT_DOUBLE_EQ(r.GetConductivity(), 1.0);
  EXPECT_DOUBLE_EQ(r.GetLowLeft().x, 800.0);
  EXPECT_DOUBLE_EQ(r.GetUpRight().y, 600.0);
  EXPECT_DOUBLE_EQ(r.GetPolyline().Area(), 80000.0);
  // A quarter turn: the 400 side stands upright.
  r.SetRotation(std::numbers::pi / 2.0);
  EXPECT_NEAR(r.GetLowLeft().x, 1100.0, 1e-9);
  EXPECT_NEAR(r.GetLowLeft().y, 300.0, 1e-9);
  EXPECT_NEAR(r.GetPolyline().Area(), 80000.0, 1e-6);
  SBoundarySpec inside{2, 8.7, 0.0, 18.0, 0.0};
  r.SetTopBound(inside);
  EXPECT_EQ(r.GetTopBound(), inside);
  EXPECT_EQ(r.GetBottomBound(), SBoundarySpec());
}

// A plan picture draws a rectangle as its outline, turned with it.
TEST(TDbRect, APictureDrawsTheTurnedOutline) {
  auto db = NewArchDrawing();
  auto* r = new TDbRect;
  r->SetCenter(XPoint(1000, 500));
  r->SetSizeX(400.0);
  r->SetSizeY(200.0);
  r->SetRotation(std::numbers::pi / 6.0);
  const AcDbObjectId id = AddToModelSpace(r, 1, db.get());
  ASSERT_FALSE(id.isNull());
  const EdPicture pic = EdCollectPicture({id});
  ASSERT_EQ(pic.items.size(), 1u);
  const EdPicturePrimitive& outline = pic.items[0];
  EXPECT_EQ(outline.kind, EdPicturePrimitive::kPolygon);
  ASSERT_EQ(outline.points.size(), 4u);
  // Corners: the centre plus (±200, ±100) turned by 30 degrees.
  const double c = std::cos(std::numbers::pi / 6.0), s = std::sin(std::numbers::pi / 6.0);
  for (const auto& [dx, dy] : {std::pair{-200.0, -100.0}, {200.0, -100.0}, {200.0, 100.0}, {-200.0, 100.0}}) {
    const double x = 1000 + dx * c - dy * s, y = 500 + dx * s + dy * c;
    bool found = false;
    for (const AcGePoint3d& p : outline.points)
      found = found || (std::fabs(p.x - x) < 1e-6 && std::fabs(p.y - y) < 1e-6);
    EXPECT_TRUE(found) << "corner " << x << "," << y;
  }
}

TEST(TDbAxisLabelSet, TwoDimensionalGridNamesItsAxes) {
  TDbAxisLabelSet axes;
  ASSERT_EQ(axes.InitAxisTwoDim({0.0, 3600.0, 7200.0}, {0.0, 4800.0}), Acad::eOk);
  ASSERT_EQ(axes.GetAxisCount(), 5);
  EXPECT_EQ(axes.GetLabel(0), "1");
  EXPECT_EQ(axes.GetLabel(2), "3");
  EXPECT_EQ(axes.GetLabel(3), "A");
  EXPECT_DOUBLE_EQ(axes.GetAxisEnd(1).y, 4800.0);
  EXPECT_DOUBLE_EQ(axes.GetAxisEnd(4).x, 7200.0);
  EXPECT_EQ(axes.InitAxisTwoDim({}, {1.0}), Acad::eInvalidInput);
  EXPECT_EQ(axes.GetAxisCount(), 5) << "a refused grid leaves the old one";
}

// A chain measured along y (points given out of order, one off the line): one dimension line over
// all feet, an extension line for the point off it, a tick per point and the two spans as texts
// one text height to the left of their middles (the side the line's normal points to).
TEST(TDbDimChain, ExplodesIntoItsLineTicksAndSpans) {
  TDbDimChain chain;
  chain.SetPoints(XPointList{XPoint(0, 6000), XPoint(0, 0), XPoint(-1000, 2400)});
  chain.SetLinePoint(XPoint(0, 0));
  chain.SetDirection(std::numbers::pi / 2);
  chain.SetTextHeight(300);
  AcDbVoidPtrArray raw;
  ASSERT_EQ(chain.explode(raw), Acad::eOk);
  std::vector<std::unique_ptr<AcDbEntity>> pieces;
  for (int i = 0; i < raw.length(); ++i)
    pieces.emplace_back(static_cast<AcDbEntity*>(raw[i]));
  int lines = 0;
  std::vector<std::pair<std::string, XPoint>> texts;
  bool spanLine = false, extension = false;
  for (const auto& e : pieces) {
    if (const auto* l = AcDbLine::cast(e.get())) {
      ++lines;
      const XPoint a(l->startPoint()), b(l->endPoint());
      spanLine = spanLine || (a.IsEqual(XPoint(0, 0)) && b.IsEqual(XPoint(0, 6000)));
      extension = extension || (a.IsEqual(XPoint(-1000, 2400)) && b.IsEqual(XPoint(0, 2400)));
    } else if (const auto* t = AcDbText::cast(e.get())) {
      AcDbExtents ext;
      ASSERT_EQ(t->getGeomExtents(ext), Acad::eOk);
      texts.emplace_back(t->textStringConst(), XPoint((ext.minPoint().x + ext.maxPoint().x) / 2,
                                                      (ext.minPoint().y + ext.maxPoint().y) / 2));
      EXPECT_DOUBLE_EQ(t->height(), 300.0);
      EXPECT_DOUBLE_EQ(t->rotation(), std::numbers::pi / 2);
    }
  }
  EXPECT_EQ(lines, 1 + 1 + 3);
  EXPECT_TRUE(spanLine);
  EXPECT_TRUE(extension);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].first, "2400");
  EXPECT_NEAR(texts[0].second.x, -300.0, 1e-9);
  EXPECT_NEAR(texts[0].second.y, 1200.0, 1e-9);
  EXPECT_EQ(texts[1].first, "3600");
  EXPECT_NEAR(texts[1].second.y, 4200.0, 1e-9);
  // A single point measures nothing.
  chain.SetPoints(XPointList{XPoint(0, 0)});
  AcDbVoidPtrArray none;
  ASSERT_EQ(chain.explode(none), Acad::eOk);
  EXPECT_EQ(none.length(), 0);
}

// The set's dimension chains: the upright axes measured along x, the level ones along y; a
// direction with a single axis has none.
TEST(TDbAxisLabelSet, ChainsMeasureTheAxesOfEachDirection) {
  TDbAxisLabelSet axes;
  ASSERT_EQ(axes.InitAxisTwoDim({0.0, 3600.0, 7200.0}, {0.0, 4800.0}), Acad::eOk);
  // The upright axes start on the lowest level, the level ones at the leftmost upright axis; each
  // chain's line runs through its first axis start.
  std::unique_ptr<TDbDimChain> upright(axes.InitAxisTwoDim(0));
  ASSERT_NE(upright, nullptr);
  ASSERT_EQ(upright->GetPoints().size(), 3u);
  const double xs[] = {0.0, 3600.0, 7200.0};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(upright->GetPoints()[i].x, xs[i]) << i;
    EXPECT_DOUBLE_EQ(upright->GetPoints()[i].y, 0.0) << i;
  }
  EXPECT_TRUE(upright->GetLinePoint().IsEqual(XPoint(0, 0)));
  EXPECT_DOUBLE_EQ(upright->GetDirection(), 0.0);
  EXPECT_DOUBLE_EQ(upright->GetTextHeight(), axes.GetTextHeight());
  std::unique_ptr<TDbDimChain> level(axes.InitAxisTwoDim(1));
  ASSERT_NE(level, nullptr);
  ASSERT_EQ(level->GetPoints().size(), 2u);
  const double ys[] = {0.0, 4800.0};
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_DOUBLE_EQ(level->GetPoints()[i].x, 0.0) << i;
    EXPECT_DOUBLE_EQ(level->GetPoints()[i].y, ys[i]) << i;
  }
  EXPECT_TRUE(level->GetLinePoint().IsEqual(XPoint(0, 0)));
  EXPECT_DOUBLE_EQ(level->GetDirection(), std::numbers::pi / 2);
  TDbAxisLabelSet single;
  single.AddAxis("1", XPoint(0, 0), XPoint(0, 9000));
  EXPECT_EQ(std::unique_ptr<TDbDimChain>(single.InitAxisTwoDim(0)), nullptr);
  EXPECT_EQ(std::unique_ptr<TDbDimChain>(single.InitAxisTwoDim(1)), nullptr);
}

// A chain keeps its points (heights too), line point, direction and text height through the
// (code, value) filer, the binary filer of a copy and the drawing file.
TEST(TDbDimChain, EveryFieldSurvivesTheFilers) {
  auto db = NewArchDrawing();
  auto* chain = new TDbDimChain();
  const XPointList points{XPoint(100, 200, 0), XPoint(3700, 200, 1500), XPoint(7300, 250, -300)};
  ASSERT_EQ(chain->SetPoints(points), Acad::eOk);
  ASSERT_EQ(chain->SetLinePoint(XPoint(100, -800, 60)), Acad::eOk);
  ASSERT_EQ(chain->SetDirection(0.3), Acad::eOk);
  ASSERT_EQ(chain->SetTextHeight(350), Acad::eOk);
  auto same = [&](const TDbDimChain& c, const char* how) {
    SCOPED_TRACE(how);
    ASSERT_EQ(c.GetPoints().size(), points.size());
    for (size_t i = 0; i < points.size(); ++i) {
      EXPECT_DOUBLE_EQ(c.GetPoints()[i].x, points[i].x) << i;
      EXPECT_DOUBLE_EQ(c.GetPoints()[i].y, points[i].y) << i;
      EXPECT_DOUBLE_EQ(c.GetPoints()[i].z, points[i].z) << i;
    }
    EXPECT_DOUBLE_EQ(c.GetLinePoint().x, 100.0);
    EXPECT_DOUBLE_EQ(c.GetLinePoint().y, -800.0);
    EXPECT_DOUBLE_EQ(c.GetLinePoint().z, 60.0);
    EXPECT_DOUBLE_EQ(c.GetDirection(), 0.3);
    EXPECT_DOUBLE_EQ(c.GetTextHeight(), 350.0);
  };
  TDbDimChain fromItems;
  AcDbDxfFiler in(DxfItems(chain));
  ASSERT_EQ(fromItems.dxfInFields(&in), Acad::eOk) << in.errorMessage();
  same(fromItems, "items");
  std::unique_ptr<AcDbEntity> clone(chain->cloneEntity());
  const auto* copied = TDbDimChain::cast(clone.get());
  ASSERT_NE(copied, nullptr);
  same(*copied, "binary");
  const AcDbObjectId id = AddToModelSpace(chain, 1, db.get());
  ASSERT_FALSE(id.isNull());
  auto copy = RoundTrip(*db);
  ASSERT_NE(copy, nullptr);
  AcDbObjectId copyId;
  ASSERT_EQ(copy->getAcDbObjectId(copyId, false, id.handle()), Acad::eOk);
  ReadOpen<TDbDimChain> back(copyId);
  ASSERT_TRUE(back.get());
  same(*back.get(), "drawing file");
}

TEST(TDbCurtainWall, EndsSetWidthAndDirection) {
  TDbCurtainWall cw;
  ASSERT_EQ(cw.SetEnds(XPoint(0, 0), XPoint(0, 6000)), Acad::eOk);
  EXPECT_DOUBLE_EQ(cw.GetWidth(), 6000.0);
  EXPECT_NEAR(cw.GetDirection(), std::numbers::pi / 2.0, 1e-12);
  EXPECT_TRUE(cw.IsWindow());
  EXPECT_DOUBLE_EQ(cw.GetOutlineArea(), 6000.0 * 3000.0);
}

TEST(TDbDormer, ShapeKindsAndDirectionAreChecked) {
  TDbDormer d;
  SDormerData data;
  data.m_nKind = 5;
  EXPECT_EQ(d.SetDormerPar(data), Acad::eInvalidInput);
  data.m_nKind = 4;
  data.W = 1800.0;
  EXPECT_EQ(d.SetDormerPar(data), Acad::eOk);
  SDormerData back;
  d.GetDormerPar(back);
  EXPECT_EQ(back, data);
  EXPECT_EQ(d.SetPlacement(XPoint(1, 2, 3), XPoint()), Acad::eInvalidInput);
  ASSERT_EQ(d.SetPlacement(XPoint(1, 2, 3), XPoint(0, 3, 4)), Acad::eOk);
  EXPECT_DOUBLE_EQ(d.GetDormerDir().z, 0.8) << "the direction is kept as a unit vector";
}

TEST(DrawingSpace, AddsEntitiesAndBlocksOnce) {
  auto db = NewArchDrawing();
  auto* text = new TDbText();
  text->SetText("说明");
  text->SetStyleName("Standard");
  const AcDbObjectId id = AddToModelSpace(text, 0, db.get());
  ASSERT_FALSE(id.isNull());
  EXPECT_TRUE(text->isWriteEnabled()) << "close 0 leaves the entity open for the caller";
  EXPECT_TRUE(AddToModelSpace(text, 1, db.get()).isNull()) << "an entity joins one drawing once";
  AcDbVoidPtrArray pieces;
  ASSERT_EQ(text->explode(pieces), Acad::eOk);
  text->close();
  ASSERT_EQ(pieces.length(), 1);
  std::unique_ptr<AcDbText> plain(static_cast<AcDbText*>(pieces[0]));
  EXPECT_EQ(plain->textStringConst(), "说明");
  EXPECT_FALSE(plain->textStyle().isNull());

  auto* block = new AcDbBlockTableRecord();
  block->setName("*U");
  const AcDbObjectId bid = AddBlock(block, 0, db.get());
  ASSERT_FALSE(bid.isNull());
  EXPECT_EQ(block->appendAcDbEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0))), Acad::eOk);
  EXPECT_TRUE(block->isAnonymous());
  block->close();
  EXPECT_TRUE(AddToCurrentSpace(nullptr, 1, db.get()).isNull());
}

} // namespace
