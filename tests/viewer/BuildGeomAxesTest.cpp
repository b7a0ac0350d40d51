// The axis grid and the axis marks in the building scene, from a small drawing made by the test:
// curves on the axis layer inside the storey frames, taken to metres from the frame's base point
// and turned to north, once per storey the frame serves; an axis label set's bubbles, labels and
// dimension chain as curves and text outlines; everything shown as the labels are.
#include "viewer/CBuildGeom.h"

#include "CurrentDrawing.h"

#include "model/SEBuilding.h"
#include "settings/TWorkSet.h"

#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/AcDbArc.h"
#include "cad/AcDbLine.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/FloorTable.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbAxisLabelSet.h"
#include "draftkernel/TDbFloorFrame.h"
#include "ui/CWnd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

using scene_test::CurrentDrawing;

SFloorTableLine Frame(XPoint lo, XPoint hi, XPoint base, const char* floors) {
  auto frame = std::make_unique<TDbFloorFrame>();
  frame->SetCorners(lo, hi);
  frame->SetBasePoint(base);
  frame->SetFloorText(floors);
  SFloorTableLine line;
  line.m_sFloors = floors;
  line.m_frameId = AddToModelSpace(frame.release());
  return line;
}

void OnLayer(AcDbEntity* e, const std::string& layer) {
  e->setLayer(layer.c_str());
  AddToModelSpace(e);
}

// The entities of one kind by storey key.
std::multimap<int, const CGeomEntity*> EntitiesOf(const CBuildGeom& view, int kind) {
  std::multimap<int, const CGeomEntity*> m;
  for (const auto& g : view.Groups())
    if (g->m_kind == kind)
      for (const auto& e : g->m_entities)
        m.emplace(e->m_key, e.get());
  return m;
}

struct BuildGeomAxesBox {
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  void Add(const XPoly2D& p) {
    for (size_t i = 0; i < p.GetCount(); ++i) {
      x0 = std::min(x0, p[i].x), x1 = std::max(x1, p[i].x);
      y0 = std::min(y0, p[i].y), y1 = std::max(y1, p[i].y);
    }
  }
};

// Frame "1,3" from (0,0) to (20 m, 20 m) with its base at (1 m, 2 m); frame "2" from x = 30 m with
// its base at its corner. On the axis layer: a line and an arc in the frames, a line outside every
// frame; a line of another layer in frame "1,3".
struct SceneOfAxes : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(dwg.Ok());
    layer = LayerKey2Name("公用-轴网");
    InitStdLayer("公用-轴网");
    ASSERT_EQ(SetFloorTable({Frame(XPoint(0, 0), XPoint(20000, 20000), XPoint(1000, 2000), "1,3"),
                             Frame(XPoint(30000, 0), XPoint(50000, 20000), XPoint(30000, 0), "2")},
                            0),
              Acad::eOk);
    OnLayer(new AcDbLine(AcGePoint3d(1000, 2000, 0), AcGePoint3d(7000, 2000, 0)), layer);
    OnLayer(new AcDbArc(AcGePoint3d(31000, 1000, 0), AcGeVector3d::kZAxis, 1000, 0, kPi / 2), layer);
    OnLayer(new AcDbLine(AcGePoint3d(-5000, -5000, 0), AcGePoint3d(-1000, -1000, 0)), layer);
    OnLayer(new AcDbLine(AcGePoint3d(1000, 3000, 0), AcGePoint3d(7000, 3000, 0)), "0");
    building.SetWorkSet(&ws);
    view.SetBuilding(&building);
  }
  void TearDown() override {
    view.DestroyWindow();
    parent.DestroyWindow();
  }
  void Build() {
    if (!parent.GetSafeHwnd()) {
      ASSERT_TRUE(parent.CreateChild(nullptr, 1, CRect(0, 0, 400, 300)));
    }
    if (!view.GetSafeHwnd())
      ASSERT_TRUE(view.CreateChild(&parent, 200, CRect(0, 0, 200, 150)));
    else
      ASSERT_TRUE(view.BuildScene());
  }
  void AddLabelSet(XPoint at) {
    auto* set = new TDbAxisLabelSet();
    set->AddAxis("1", at, at + XPoint(0, 10000));
    set->AddAxis("2", at + XPoint(6000, 0), at + XPoint(6000, 10000));
    set->AddAxis("A", at, at + XPoint(6000, 0));
    set->AddAxis("B", at + XPoint(0, 8000), at + XPoint(6000, 8000));
    AddToModelSpace(set);
  }

  CurrentDrawing dwg;
  std::string layer;
  TWorkSet ws;
  SEBuilding building;
  CWnd parent;
  CBuildGeom view;
};

} // namespace

TEST_F(SceneOfAxes, axis_curves_in_a_frame_come_once_per_storey_it_serves_in_metres_from_its_base) {
  Build();
  const auto lines = EntitiesOf(view, 300);
  ASSERT_EQ(lines.size(), 3u) << "the line twice (storeys 1 and 3) and the arc; the others left out";
  for (int key : {1, 3}) {
    ASSERT_EQ(lines.count(key), 1u) << key;
    const CGeomEntity& e = *lines.find(key)->second;
    EXPECT_EQ(e.m_number, -1);
    EXPECT_FALSE(e.m_visible) << "no settings file: the labels are hidden";
    ASSERT_EQ(e.m_outlines.size(), 1u);
    const XPoly2D& p = e.m_outlines[0];
    ASSERT_EQ(p.GetCount(), 2u);
    EXPECT_NEAR(p[0].x, 0.0, 1e-9);
    EXPECT_NEAR(p[0].y, 0.0, 1e-9);
    EXPECT_NEAR(p[1].x, 6.0, 1e-9);
    EXPECT_NEAR(p[1].y, 0.0, 1e-9);
    EXPECT_NEAR(p[0].z, 0.5, 1e-12);
    EXPECT_NEAR(p[1].z, 0.5, 1e-12);
  }
  ASSERT_EQ(lines.count(2), 1u);
  const XPoly2D& arc = lines.find(2)->second->m_outlines.at(0);
  ASSERT_EQ(arc.GetCount(), 61u) << "the quarter circle's two halves in 30 pieces each";
  for (size_t i = 0; i < arc.GetCount(); ++i) {
    EXPECT_NEAR(std::hypot(arc[i].x - 1.0, arc[i].y - 1.0), 1.0, 1e-9) << i;
    EXPECT_EQ(arc.GetAngle(i), 0.0) << i;
  }
  EXPECT_NEAR(arc[0].x, 2.0, 1e-9);
  EXPECT_NEAR(arc[60].x, 1.0, 1e-9);
  EXPECT_NEAR(arc[60].y, 2.0, 1e-9);
}

// Drawing layer names compare without letter case: a line on the axis layer spelt in capitals is
// an axis line.
TEST_F(SceneOfAxes, the_axis_layer_is_found_whatever_the_letter_case) {
  struct Renamed {
    ~Renamed() { SetStdLayerName("公用-轴网", ""); }
  } restore;
  SetStdLayerName("公用-轴网", "AXIS-GRID");
  InitStdLayer("公用-轴网");
  OnLayer(new AcDbLine(AcGePoint3d(32000, 5000, 0), AcGePoint3d(32000, 9000, 0)), "AXIS-GRID");
  SetStdLayerName("公用-轴网", "Axis-Grid");
  Build();
  const auto lines = EntitiesOf(view, 300);
  ASSERT_EQ(lines.count(2), 1u) << "the new line; the old layer's arc no longer counts";
  const XPoly2D& p = lines.find(2)->second->m_outlines.at(0);
  ASSERT_EQ(p.GetCount(), 2u);
  EXPECT_NEAR(p[0].x, 2.0, 1e-9);
  EXPECT_NEAR(p[1].y, 9.0, 1e-9);
}

// North 60° from +x: the model turns 30° counter-clockwise about its origin, and so does the plan
// after the base point is taken off and millimetres become metres. The work set's angle, changed
// after the model was turned, does not move the axes off the model.
TEST_F(SceneOfAxes, the_axes_turn_with_the_plan_to_north) {
  building.SetNorthAngle(kPi / 3);
  building.NorthTransform();
  ASSERT_NEAR(building.GetNorthTurn(), kPi / 6, 1e-12);
  ws.m_curEnvSetting.SetAngle(1.0);
  Build();
  const auto lines = EntitiesOf(view, 300);
  ASSERT_EQ(lines.count(1), 1u);
  const XPoly2D& p = lines.find(1)->second->m_outlines.at(0);
  ASSERT_EQ(p.GetCount(), 2u);
  EXPECT_NEAR(p[1].x, 6.0 * std::cos(kPi / 6), 1e-9);
  EXPECT_NEAR(p[1].y, 6.0 * std::sin(kPi / 6), 1e-9);
  EXPECT_NEAR(p[0].x, 0.0, 1e-9);
}

// The set's bubbles (circles of the text height beyond the axes' starts) and the chain of the two
// upright axes become curves of kind 301 per storey; the labels and the chain's "6000" become text
// outlines of kind 302 at their places, at the text height. A set starting outside every frame
// gives nothing.
TEST_F(SceneOfAxes, an_axis_label_set_gives_its_curves_and_texts_per_storey) {
  AddLabelSet(XPoint(1000, 2000));
  AddLabelSet(XPoint(-9000, -9000));
  Build();
  const auto marks = EntitiesOf(view, 301);
  const auto texts = EntitiesOf(view, 302);
  ASSERT_EQ(marks.count(1), 3u) << "the set and its two chains, one entity each";
  ASSERT_EQ(marks.count(3), 3u);
  EXPECT_EQ(marks.size(), 6u);
  ASSERT_EQ(texts.count(1), 6u) << "labels 1, 2, A, B and the spans 6000 and 8000";
  ASSERT_EQ(texts.count(3), 6u);
  EXPECT_EQ(texts.count(2), 0u);

  // Bubbles: circles of the text height 0.5 m beyond the axes' starts. The upright chain's line
  // runs from axis 1 to axis 2 along y = 0, the level one's from A to B along x = 0.
  auto onCircle = [](const XPoly2D& p, double cx, double cy) {
    for (size_t i = 0; i < p.GetCount(); ++i)
      if (std::fabs(std::hypot(p[i].x - cx, p[i].y - cy) - 0.5) > 1e-9)
        return false;
    return true;
  };
  auto isLine = [](const XPoly2D& p, XPoint a, XPoint b) {
    return p.GetCount() == 2 && ((p[0].IsEqual(a, 1e-9) && p[1].IsEqual(b, 1e-9)) || (p[0].IsEqual(b, 1e-9) && p[1].IsEqual(a, 1e-9)));
  };
  int setEntities = 0, uprightChains = 0, levelChains = 0;
  for (auto [it, end] = marks.equal_range(1); it != end; ++it) {
    const CGeomEntity& m = *it->second;
    EXPECT_EQ(m.m_number, -1);
    EXPECT_FALSE(m.m_visible);
    int bubbles = 0;
    bool upright = false, level = false;
    for (const XPoly2D& p : m.m_outlines) {
      ASSERT_GT(p.GetCount(), 1u);
      for (size_t i = 0; i < p.GetCount(); ++i)
        EXPECT_NEAR(p[i].z, 0.5, 1e-12);
      bubbles += onCircle(p, 0, -0.5) || onCircle(p, 6, -0.5) || onCircle(p, -0.5, 0) || onCircle(p, -0.5, 8);
      upright = upright || isLine(p, XPoint(0, 0, 0.5), XPoint(6, 0, 0.5));
      level = level || isLine(p, XPoint(0, 0, 0.5), XPoint(0, 8, 0.5));
    }
    if (bubbles == 4 && m.m_outlines.size() == 4u)
      ++setEntities;
    else if (upright && !level && bubbles == 0)
      ++uprightChains;
    else if (level && !upright && bubbles == 0)
      ++levelChains;
  }
  EXPECT_EQ(setEntities, 1) << "the four bubbles alone";
  EXPECT_EQ(uprightChains, 1);
  EXPECT_EQ(levelChains, 1);

  // Each text's outlines: centred on its place, 0.5 m high across its line of writing.
  std::vector<std::pair<double, double>> centres;
  for (auto [it, end] = texts.equal_range(1); it != end; ++it) {
    BuildGeomAxesBox b;
    for (const XPoly2D& p : it->second->m_outlines)
      b.Add(p);
    const double cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2;
    const bool turned = std::fabs(cx + 0.5) < 1e-9 && std::fabs(cy - 4.0) < 1e-9; // the level chain's span
    EXPECT_NEAR(turned ? b.x1 - b.x0 : b.y1 - b.y0, 0.5, 1e-9) << cx << " " << cy;
    EXPECT_FALSE(it->second->m_visible);
    centres.emplace_back(cx, cy);
  }
  auto has = [&](double x, double y) {
    for (auto [cx, cy] : centres)
      if (std::fabs(cx - x) < 1e-9 && std::fabs(cy - y) < 1e-9)
        return true;
    return false;
  };
  EXPECT_TRUE(has(0.0, -0.5)) << "label 1 in its bubble";
  EXPECT_TRUE(has(6.0, -0.5)) << "label 2 in its bubble";
  EXPECT_TRUE(has(-0.5, 0.0)) << "label A in its bubble, beyond the west end";
  EXPECT_TRUE(has(-0.5, 8.0)) << "label B in its bubble";
  EXPECT_TRUE(has(3.0, 0.5)) << "the span 6000 a text height above the middle of its chain";
  EXPECT_TRUE(has(-0.5, 4.0)) << "the span 8000 a text height west of the middle of its chain";

  // Shown: the flag holds for the storey it is given for, and for the scene built after it.
  view.SetLabelsVisible(1, true);
  for (int kind : {301, 302})
    for (const auto& [key, e] : EntitiesOf(view, kind))
      EXPECT_EQ(e->m_visible, key == 1) << kind;
  Build();
  for (int kind : {300, 301, 302})
    for (const auto& [key, e] : EntitiesOf(view, kind))
      EXPECT_TRUE(e->m_visible) << kind << " " << key;
}
