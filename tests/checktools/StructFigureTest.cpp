// StructFigureTest.cpp - the figure of the internal condensation check: the Pb and Ps curves, their
// leaders and labels as entities of the figure's block, placed as worked out here from the pressures,
// the thicknesses and the view angle; no curves for equal pressures or a point list that does not fit
// the layers; and the figure painted by its window, replayed onto a bitmap and probed pixel by pixel.
#include "checktools/CStructFigureCtrl.h"

#include "library/TMatLayer.h"
#include "library/TMaterial.h"
#include "library/TMultiMat.h"

#include "cad/AcDbBlockTable.h"
#include "cad/AcDbBlockTableRecord.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbHatch.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcDbText.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/ColorIndex.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbText.h"
#include "ui/CBitmap.h"
#include "ui/CDC.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A wall of two layers, outer first: 50 mm rock wool, 240 mm brick.
struct Wall {
  TMaterial wool{"岩棉板"}, brick{"砖墙"};
  TMultiMat layers;
  CFigurePointList points{1};
  Wall() {
    wool.SetHatch("隔热材料01");
    wool.SetColor(1);
    brick.SetHatch("砖");
    brick.SetColor(4);
    for (auto [m, t] : {std::pair{&wool, 50}, {&brick, 240}}) {
      TMatLayer layer;
      layer.SetMaterial(m, false);
      layer.SetThick(t);
      layers.AddTail(layer);
    }
  }
  // Pressures outer surface first.
  void Points(const std::vector<SFigurePoint>& pts) {
    points.Reset();
    for (const SFigurePoint& p : pts)
      points.Append(new SFigurePoint(p));
  }
};

// What the figure's block holds: its polylines (vertices, width of the first vertex, colour, layer)
// and its host texts; hatches counted.
struct Figure {
  struct Line {
    std::vector<AcGePoint3d> pts;
    double width = 0;
    int color = 0;
    std::string layer;
  };
  struct Text {
    std::string text;
    AcGePoint3d at;
    int color = 0;
    std::string layer;
    AcDbObjectId style;
    double height = 0;
  };
  std::vector<Line> lines;
  std::vector<Text> texts;
  int hatches = 0;
  // The polylines of a colour with a width.
  std::vector<Line> Of(int color, double width) const {
    std::vector<Line> out;
    for (const Line& l : lines)
      if (l.color == color && l.width == width)
        out.push_back(l);
    return out;
  }
};

// The newest anonymous block of the database.
Figure LastFigure(AcDbDatabase& db) {
  Figure f;
  AcDbBlockTable* bt = nullptr;
  if (db.getBlockTable(bt, AcDb::kForRead) != Acad::eOk)
    return f;
  AcDbObjectId last;
  for (int i = 0; i < 1000; ++i) {
    AcDbObjectId id;
    if (bt->getAt(("*U" + std::to_string(i)).c_str(), id) == Acad::eOk)
      last = id;
  }
  bt->close();
  AcDbBlockTableRecord* rec = nullptr;
  if (acdbOpenObject(rec, last, AcDb::kForRead) != Acad::eOk)
    return f;
  AcDbBlockTableRecordIterator* it = nullptr;
  rec->newIterator(it);
  for (; !it->done(); it->step()) {
    AcDbEntity* e = nullptr;
    if (it->getEntity(e, AcDb::kForRead) != Acad::eOk)
      continue;
    if (const AcDbPolyline* pl = AcDbPolyline::cast(e)) {
      Figure::Line l;
      for (unsigned i = 0; i < pl->numVerts(); ++i) {
        AcGePoint3d q;
        pl->getPointAt(i, q);
        l.pts.push_back(q);
      }
      double end = 0;
      pl->getWidthsAt(0, l.width, end);
      l.color = pl->colorIndex();
      l.layer = pl->layer();
      f.lines.push_back(l);
    } else if (const AcDbText* t = AcDbText::cast(e)) {
      f.texts.push_back({t->textStringConst(), t->position(), t->colorIndex(), t->layer(), t->textStyle(), t->height()});
    } else if (AcDbHatch::cast(e)) {
      ++f.hatches;
    }
    e->close();
  }
  delete it;
  rec->close();
  return f;
}

void ExpectAt(const AcGePoint3d& got, double x, double y, const std::string& what) {
  EXPECT_NEAR(got.x, x, 1e-9) << what;
  EXPECT_NEAR(got.y, y, 1e-9) << what;
}

class StructFigure : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterArchEntities();
    ctrl.Initialize(db);
    ctrl.SetMaterials(wall.layers, "岩棉砖墙");
    ctrl.SetFigurePoints(&wall.points);
  }
  AcDbDatabase db;
  Wall wall;
  CStructFigureCtrl ctrl;
};

// The pressures: Pb 300, 600, 1900 and Ps 200, 250, 1200 from the outer surface in; pmin 200,
// pmax 1900, so a pressure p lies at 300 + 400 (p - 200) / 1700 across the 1000 band.
const std::vector<SFigurePoint> kPoints = {{300, 200}, {600, 250}, {1900, 1200}};
double Across(double p) { return 300 + 400 * (p - 200) / 1700; }

TEST_F(StructFigure, curves_leaders_and_labels_of_a_standing_wall) {
  wall.Points(kPoints);
  ctrl.UpdateView();
  const Figure f = LastFigure(db);
  EXPECT_EQ(f.hatches, 2) << "the section comes first";
  // Standing (view angle π/2): across the band is +y, the layers run from the inner surface at
  // the origin towards -x; the inner surface first, then 240 and 290 out.
  const auto pb = f.Of(2, 10.0), ps = f.Of(6, 10.0);
  ASSERT_EQ(pb.size(), 1u);
  ASSERT_EQ(ps.size(), 1u);
  ASSERT_EQ(pb[0].pts.size(), 3u);
  ASSERT_EQ(ps[0].pts.size(), 3u);
  const double dist[3] = {0, 240, 290};
  const double pbv[3] = {1900, 600, 300}, psv[3] = {1200, 250, 200};
  for (int i = 0; i < 3; ++i) {
    ExpectAt(pb[0].pts[i], -dist[i], Across(pbv[i]), "Pb vertex " + std::to_string(i));
    ExpectAt(ps[0].pts[i], -dist[i], Across(psv[i]), "Ps vertex " + std::to_string(i));
  }
  EXPECT_EQ(pb[0].layer, "0");
  // Leaders from the middle of the outer segment to 350 past its outer end; Pb lies higher there
  // and rises 350, Ps 80.
  const auto lb = f.Of(2, 0.0), ls = f.Of(6, 0.0);
  ASSERT_EQ(lb.size(), 1u);
  ASSERT_EQ(ls.size(), 1u);
  ExpectAt(lb[0].pts[0], -265, (Across(600) + Across(300)) / 2, "Pb leader start");
  ExpectAt(lb[0].pts[1], -265 - 25 - 350, (Across(600) + Across(300)) / 2 + 350, "Pb leader end");
  ExpectAt(ls[0].pts[0], -265, (Across(250) + Across(200)) / 2, "Ps leader start");
  ExpectAt(ls[0].pts[1], -640, (Across(250) + Across(200)) / 2 + 80, "Ps leader end");
  // The labels 10 above the leaders' ends, in the curves' colours, the section's text style, layer 0.
  ASSERT_EQ(f.texts.size(), 2u);
  const AcDbObjectId style = GetTextStyleId(CStructPreviewCtrl::kTextStyleName, &db);
  ASSERT_FALSE(style.isNull());
  for (const Figure::Text& t : f.texts) {
    const bool isPb = t.text == "Pb";
    EXPECT_TRUE(isPb || t.text == "Ps") << t.text;
    const Figure::Line& leader = isPb ? lb[0] : ls[0];
    ExpectAt(t.at, leader.pts[1].x, leader.pts[1].y + 10, t.text);
    EXPECT_EQ(t.color, isPb ? 2 : 6);
    EXPECT_EQ(t.layer, "0");
    EXPECT_EQ(t.style, style);
    EXPECT_DOUBLE_EQ(t.height, TDbText::kDefaultHeight * ctrl.GetScale());
  }
  EXPECT_TRUE(ctrl.GetCurves().ok);
}

TEST_F(StructFigure, a_lying_roof_turns_the_curves_and_the_lower_curve_rises_less) {
  // Ps above Pb at the outer segment: Ps rises 350 there, Pb 80.
  wall.Points({{200, 900}, {300, 1000}, {1900, 1200}});
  ctrl.SetRotation(0.0);
  ctrl.UpdateView();
  const Figure f = LastFigure(db);
  // Lying (view angle 0): across the band is +x, the layers run up +y.
  const auto pb = f.Of(2, 10.0);
  ASSERT_EQ(pb.size(), 1u);
  ExpectAt(pb[0].pts[0], Across(1900), 0, "Pb inner");
  ExpectAt(pb[0].pts[2], Across(200), 290, "Pb outer");
  const auto lb = f.Of(2, 0.0), ls = f.Of(6, 0.0);
  ASSERT_EQ(lb.size(), 1u);
  ASSERT_EQ(ls.size(), 1u);
  ExpectAt(lb[0].pts[1], (Across(300) + Across(200)) / 2 + 80, 265 + 25 + 350, "Pb leader end");
  ExpectAt(ls[0].pts[1], (Across(1000) + Across(900)) / 2 + 350, 640, "Ps leader end");
}

TEST_F(StructFigure, no_curves_for_equal_pressures_or_points_that_do_not_fit_the_layers) {
  const struct Case {
    std::vector<SFigurePoint> points;
    const char* why;
  } cases[] = {
      {{{500, 500}, {500, 500}, {500, 500}}, "all pressures equal"},
      {{{300, 200}, {600, 250}}, "one point fewer than boundaries"},
      {{}, "no points"},
      {{{300, 200}, {std::nan(""), 250}, {1900, 1200}}, "a pressure that is no number"},
  };
  for (const Case& c : cases) {
    wall.Points(c.points);
    ctrl.UpdateView();
    const Figure f = LastFigure(db);
    EXPECT_EQ(f.hatches, 2) << c.why << ": the section stays";
    EXPECT_TRUE(f.Of(2, 10.0).empty()) << c.why;
    EXPECT_TRUE(f.Of(6, 10.0).empty()) << c.why;
    EXPECT_TRUE(f.texts.empty()) << c.why;
    EXPECT_FALSE(ctrl.GetCurves().ok) << c.why;
  }
}

TEST_F(StructFigure, the_painted_figure_shows_both_curves_on_the_raster) {
  CWnd parent;
  parent.CreateChild(nullptr, 1, CRect(0, 0, 400, 400));
  ASSERT_TRUE(ctrl.CreateChild(&parent, 100, CRect(0, 0, 340, 340)));
  wall.Points(kPoints);
  ctrl.UpdateView();
  ctrl.UpdateWindow();
  const CDCRecording* paint = ctrl.GetLastPaint();
  ASSERT_NE(paint, nullptr);
  CDC dc;
  CBitmap bmp;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  ASSERT_TRUE(bmp.CreateBitmap(340, 340));
  dc.SelectObject(&bmp);
  dc.Replay(*paint);
  // The view: 1.7 L = 1700 units across 340 pixels (5 units a pixel), centred on the band's middle
  // (0, 500); world (x, y) lands on pixel (170 + x / 5, 170 - (y - 500) / 5).
  auto pixel = [](double x, double y) {
    return CPoint{static_cast<int>(std::lround(170 + x / 5)), static_cast<int>(std::lround(170 - (y - 500) / 5))};
  };
  auto near = [&](CPoint p, COLORREF c) {
    int n = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        n += dc.GetPixel(p.x + dx, p.y + dy) == c;
    return n;
  };
  const COLORREF yellow = ColorToRGB(2), magenta = ColorToRGB(6);
  // The middles of the inner segments of both curves and of both leaders.
  EXPECT_GT(near(pixel(-120, (Across(1900) + Across(600)) / 2), yellow), 0) << "Pb, inner segment";
  EXPECT_GT(near(pixel(-120, (Across(1200) + Across(250)) / 2), magenta), 0) << "Ps, inner segment";
  const double pbMid = (Across(600) + Across(300)) / 2, psMid = (Across(250) + Across(200)) / 2;
  EXPECT_GT(near(pixel(-265 - 187.5, pbMid + 175), yellow), 0) << "Pb leader";
  EXPECT_GT(near(pixel(-265 - 187.5, psMid + 40), magenta), 0) << "Ps leader";
  // Away from the curves the section's black background.
  EXPECT_EQ(dc.GetPixel(330, 10), CGsPreviewCtrl::kBackground);
  int yellowPixels = 0, magentaPixels = 0;
  for (COLORREF c : bmp.Pixels()) {
    yellowPixels += c == yellow;
    magentaPixels += c == magenta;
  }
  // Two segments and a leader each, over 60 pixels' run.
  EXPECT_GT(yellowPixels, 60);
  EXPECT_GT(magentaPixels, 60);
  dc.DeleteDC();
  ctrl.DestroyWindow();
  parent.DestroyWindow();
}

} // namespace
