// QelIdGraphEditingTest.cpp - the chart edited as an entity: grips and their moves, stretching,
// transformation, snaps, hints and tips, intersections with other entities, and the registration of
// its class.
#include "PsChartTestUtil.h"

#include "cad/AcDbLine.h"
#include "cad/AcDbMatchProperties.h"
#include "cad/AcDbText.h"
#include "cad/AcGePlane.h"
#include "draftkernel/TDbText.h"
#include "draftkernel/XEntityDevice.h"

#include "base/StrFormat.h"

#include <functional>
#include <memory>

#include <cmath>
#include <numbers>

namespace {

using ChartEditing = PsChartTest;

// Three states and two lines, the first line from a point to itself (no grip).
void AddStatesAndLines(QelIdGraph& c) {
  CPsPoint p(&c);
  p.Set_T_Fa(26, 55), p.SetName("N");
  c.AddPoint(p);
  p.Set_T_Fa(34, 60), p.SetName("W");
  c.AddPoint(p);
  p.Set_T_Fa(14, 95), p.SetName("L");
  c.AddPoint(p);
  CPsLine same(&c);
  same.SetStartPoint(0), same.SetEndPoint(0);
  c.AddLine(same);
  CPsLine wl(&c);
  wl.SetStartPoint(1), wl.SetEndPoint(2), wl.SetAirflow(1500.0);
  c.AddLine(wl);
}

TEST_F(ChartEditing, grips_moves_stretch_and_transform) {
  AddStatesAndLines(chart);
  ASSERT_EQ(chart.GetPointCount(), 3);
  ASSERT_EQ(chart.GetLineCount(), 2);
  AcGePoint3dArray grips;
  AcDbIntArray modes, ids;
  ASSERT_EQ(chart.getGripPoints(grips, modes, ids), Acad::eOk);
  ASSERT_EQ(grips.length(), 5); // origin, 3 states, the second line
  EXPECT_EQ(grips[0], chart.GetOrigin());
  EXPECT_EQ(grips[2], chart.HDToLoc(chart.GetPointAt(1)));
  const AcGePoint3d w = chart.HDToLoc(chart.GetPointAt(1)), l = chart.HDToLoc(chart.GetPointAt(2));
  const AcGePoint3d lineGrip = w + (l - w) * 0.5 + (l - w).normal() * 0.75;
  EXPECT_TRUE(grips[4].isEqualTo(lineGrip));
  std::string hint;
  chart.GetGripHint(4, hint);
  EXPECT_EQ(hint, "调整过程线(WL)的方向 | 风量=1500.00kg/h");

  struct Case {
    const char* why;
    int grip;
    AcGeVector3d offset;
    std::function<void(const QelIdGraph& before, const QelIdGraph& after)> check;
  };
  const Case cases[] = {
      {"line grip dragged across the middle towards the start reverses the line", 4, (w - l).normal() * 2.0,
       [](const QelIdGraph&, const QelIdGraph& a) {
         EXPECT_EQ(a.GetLineAt(1).GetStartPoint(), 2);
         EXPECT_EQ(a.GetLineAt(1).GetEndPoint(), 1);
       }},
      {"line grip dragged along towards the end leaves the line", 4, (l - w).normal() * 5.0,
       [](const QelIdGraph&, const QelIdGraph& a) { EXPECT_EQ(a.GetLineAt(1).GetStartPoint(), 1); }},
      {"state grip left of d = 0 keeps d and takes the dragged enthalpy", 1, AcGeVector3d(-1000, 0, 0),
       [](const QelIdGraph& b, const QelIdGraph& a) {
         EXPECT_EQ(a.GetPointAt(0).GetHumidity(), b.GetPointAt(0).GetHumidity());
         double h = 0, d = 0;
         b.LocToHD(b.HDToLoc(b.GetPointAt(0)) + AcGeVector3d(-1000, 0, 0), h, d);
         EXPECT_NEAR(a.GetPointAt(0).GetEnthalpy(), h, 1e-9);
         EXPECT_LT(d, 0.0);
       }},
      {"state grip moves the state", 2, AcGeVector3d(6.24, 0, 0),
       [](const QelIdGraph& b, const QelIdGraph& a) {
         // 6.24 mm right at scale 1 is one g/kg more at the same x... and 1/√2 of it less enthalpy.
         EXPECT_NEAR(a.GetPointAt(1).GetHumidity(), b.GetPointAt(1).GetHumidity() + 1.0, 1e-9);
       }},
      {"origin grip moves the chart", 0, AcGeVector3d(10, 20, 0),
       [](const QelIdGraph&, const QelIdGraph& a) { EXPECT_EQ(a.GetOrigin(), AcGePoint3d(10, 20, 0)); }},
      {"an index beyond every grip moves the chart", 99, AcGeVector3d(1, 1, 0),
       [](const QelIdGraph&, const QelIdGraph& a) { EXPECT_EQ(a.GetOrigin(), AcGePoint3d(1, 1, 0)); }},
  };
  for (const Case& c : cases) {
    QelIdGraph g;
    AddStatesAndLines(g);
    QelIdGraph before;
    before.CopyDataFrom(&g);
    ASSERT_EQ(g.moveGripPointsAt(AcDbIntArray{c.grip}, c.offset), Acad::eOk) << c.why;
    SCOPED_TRACE(c.why);
    c.check(before, g);
  }

  // Stretching moves the chart once, whatever is stretched.
  AcGePoint3dArray stretch;
  chart.getStretchPoints(stretch);
  ASSERT_EQ(stretch.length(), 1);
  ASSERT_EQ(chart.moveStretchPointsAt(AcDbIntArray{0, 1, 2}, AcGeVector3d(5, 0, 0)), Acad::eOk);
  EXPECT_EQ(chart.GetOrigin(), AcGePoint3d(5, 0, 0));
  ASSERT_EQ(chart.moveStretchPointsAt(AcDbIntArray{}, AcGeVector3d(5, 0, 0)), Acad::eOk);
  EXPECT_EQ(chart.GetOrigin(), AcGePoint3d(5, 0, 0));

  // A rotation turns the origin about the centre; the chart stays axis-aligned.
  const AcGeVector3d offsetBefore = chart.HDToLoc(50, 10) - chart.GetOrigin();
  ASSERT_EQ(chart.transformBy(AcGeMatrix3d::rotation(std::numbers::pi / 2, AcGeVector3d::kZAxis, AcGePoint3d(0, 0, 0))),
            Acad::eOk);
  EXPECT_TRUE(chart.GetOrigin().isEqualTo(AcGePoint3d(0, 5, 0)));
  EXPECT_TRUE((chart.HDToLoc(50, 10) - chart.GetOrigin()).isEqualTo(offsetBefore));
  EXPECT_DOUBLE_EQ(chart.GetHumidityUnitLength(), 6.239999999999999);
}

TEST_F(ChartEditing, snaps_hints_and_tips) {
  const AcGePoint3d pick, last;
  const AcGeMatrix3d view;
  struct Case {
    const char* why;
    bool withStates;
    AcDb::OsnapMode mode;
    int count; // -1: some
  };
  const Case cases[] = {
      {"insertion: the origin", false, AcDb::kOsModeIns, 1},
      {"node without states: none", false, AcDb::kOsModeNode, 0},
      {"node: the states", true, AcDb::kOsModeNode, 3},
      {"end points of the drawn lines", false, AcDb::kOsModeEnd, -1},
      {"centres of the ratio scale and the state circles", true, AcDb::kOsModeCen, -1},
      {"perpendicular: none", false, AcDb::kOsModePerp, 0},
  };
  for (const Case& c : cases) {
    QelIdGraph g(AcGePoint3d(3, 4, 0));
    if (c.withStates)
      AddStatesAndLines(g);
    AcGePoint3dArray snaps;
    AcDbIntArray ids;
    EXPECT_EQ(g.getOsnapPoints(c.mode, 0, pick, last, view, snaps, ids), Acad::eOk) << c.why;
    if (c.count >= 0) {
      EXPECT_EQ(snaps.length(), c.count) << c.why;
    } else {
      EXPECT_GT(snaps.length(), 3) << c.why;
    }
    if (c.mode == AcDb::kOsModeIns) {
      EXPECT_EQ(snaps[0], AcGePoint3d(3, 4, 0));
    }
  }

  AddStatesAndLines(chart);
  struct Hint {
    int grip;
    const char* text;
  };
  const CPsPoint n = chart.GetPointAt(0);
  const std::string state = StrFormat("移动状态点(N) | 温度=%.2f℃ ; 相对湿度=%.2f%%", n.Get_T(), n.Get_Fa());
  const Hint hints[] = {{0, "移动焓湿图"}, {1, state.c_str()}, {5, "unchanged"}, {-1, "unchanged"}};
  for (const Hint& h : hints) {
    std::string text = "unchanged";
    EXPECT_EQ(chart.GetGripHint(h.grip, text), Acad::eOk);
    EXPECT_EQ(text, h.text) << h.grip;
  }
  EXPECT_EQ(state, "移动状态点(N) | 温度=26.00℃ ; 相对湿度=55.00%");
  std::vector<SObjectTip> tips;
  chart.GetObjTips(tips);
  ASSERT_EQ(tips.size(), 3u);
  EXPECT_EQ(tips[0].label, "过程点数量");
  EXPECT_EQ(tips[0].value, "2");
  EXPECT_EQ(tips[1].label, "转态点数量");
  EXPECT_EQ(tips[1].value, "3");
  EXPECT_EQ(tips[2].value, "101325.000000 Pa");
}

TEST_F(ChartEditing, intersections_with_a_line_itself_and_another_chart) {
  AddStatesAndLines(chart);
  // A horizontal line across the whole chart, 100 mm above the origin.
  AcDbLine across(AcGePoint3d(-50, 100, 0), AcGePoint3d(400, 100, 0));
  AcGePoint3dArray got;
  ASSERT_EQ(chart.intersectWith(&across, AcDb::kOnBothOperands, got), Acad::eOk);
  // The same computed here, piece by piece of the exploded chart, texts left out.
  AcDbVoidPtrArray parts;
  ASSERT_EQ(chart.explode(parts), Acad::eOk);
  AcGePoint3dArray want;
  int texts = 0;
  for (int i = 0; i < parts.length(); ++i) {
    const auto* e = static_cast<const AcDbEntity*>(parts[i]);
    if (AcDbText::cast(e)) {
      ++texts;
      continue;
    }
    e->intersectWith(&across, AcDb::kOnBothOperands, want);
  }
  ReleaseEntSet(parts);
  EXPECT_GT(texts, 100);
  ASSERT_GT(want.length(), 20); // humidity lines, enthalpy lines, curves, the outline...
  ASSERT_EQ(got.length(), want.length());
  for (int i = 0; i < got.length(); ++i) {
    EXPECT_TRUE(got[i].isEqualTo(want[i])) << i;
    EXPECT_NEAR(got[i].y, 100.0, 1e-9);
  }
  // The outline is among them: the left edge at the origin's x.
  bool left = false;
  for (int i = 0; i < got.length(); ++i)
    left = left || std::fabs(got[i].x) < 1e-9;
  EXPECT_TRUE(left);

  // Projected onto the XY plane the answer is the same.
  AcGePoint3dArray projected;
  ASSERT_EQ(chart.intersectWith(&across, AcDb::kOnBothOperands, AcGePlane::kXYPlane, projected), Acad::eOk);
  ASSERT_EQ(projected.length(), got.length());
  for (int i = 0; i < got.length(); ++i)
    EXPECT_TRUE(projected[i].isEqualTo(got[i])) << i;

  // A line that misses everything: no piece answers eOk... it answers eOk with no points.
  AcDbLine away(AcGePoint3d(-900, -900, 0), AcGePoint3d(-800, -900, 0));
  AcGePoint3dArray none;
  chart.intersectWith(&away, AcDb::kOnBothOperands, none);
  EXPECT_EQ(none.length(), 0);

  // Itself: the crossings of the value families; another chart: not implemented.
  AcGePoint3dArray self, cross;
  ASSERT_EQ(chart.intersectWith(&chart, AcDb::kOnBothOperands, self), Acad::eOk);
  AcGePoint3dArray families;
  chart.GetIntPts(families);
  EXPECT_EQ(self.length(), families.length());
  EXPECT_GT(self.length(), 500);
  QelIdGraph other;
  EXPECT_EQ(chart.intersectWith(&other, AcDb::kOnBothOperands, cross), Acad::eNotImplemented);
  EXPECT_EQ(cross.length(), 0);
  // A null entity is refused, not followed.
  EXPECT_EQ(chart.intersectWith(nullptr, AcDb::kOnBothOperands, cross), Acad::eNullObjectPointer);
  EXPECT_EQ(chart.intersectWith(nullptr, AcDb::kOnBothOperands, AcGePlane::kXYPlane, cross),
            Acad::eNullObjectPointer);
  EXPECT_EQ(across.intersectWith(nullptr, AcDb::kOnBothOperands, cross), Acad::eNullObjectPointer);
}

TEST_F(ChartEditing, crossing_points_of_families_without_moist_air_add_nothing) {
  // At 0.6 bar the 60 °C row saturates at d = 33 g/kg... only states that exist are crossings.
  chart.RemoveAllEqualHumidity();
  chart.RemoveAllEqualEnthalpy();
  chart.RemoveAllEqualTemperature();
  chart.AddEqualTemperature(20);
  chart.AddEqualTemperature(500); // off every chart
  AcGePoint3dArray pts;
  chart.GetIntPtsT2RH(pts);
  EXPECT_EQ(pts.length(), 10); // 20 °C with the ten relative humidities; 500 °C with none
  for (int i = 0; i < pts.length(); ++i) {
    CPsPoint p = chart.LocToHD(pts[i]);
    EXPECT_NEAR(p.Get_T(), 20.0, 1e-6);
  }
}

// Registration: restores the registration state it found.
class ChartRegistration : public PsChartTest {
protected:
  void SetUp() override {
    PsChartTest::SetUp();
    m_wasRegistered = acrxFindClass("QelIdGraph") != nullptr;
  }
  void TearDown() override {
    QelIdGraph::InitDbObject(false);
    if (m_wasRegistered)
      QelIdGraph::rxInit();
    PsChartTest::TearDown();
  }
  bool m_wasRegistered = false;
};

TEST_F(ChartRegistration, registered_twice_and_back) {
  QelIdGraph::InitDbObject(false);
  EXPECT_EQ(acrxFindClass("QelIdGraph"), nullptr);
  for (int round = 0; round < 2; ++round) {
    QelIdGraph::InitDbObject(true);
    QelIdGraph::InitDbObject(true); // twice: nothing more
    AcRxClass* cls = acrxFindClass("QelIdGraph");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(QelIdGraph::desc(), cls);
    EXPECT_STREQ(cls->parentName(), "QelEntity");
    EXPECT_TRUE(cls->isDerivedFrom(AcDbEntity::desc()));
    EXPECT_EQ(cls->dwgVersion(), 25);
    EXPECT_EQ(cls->maintenanceVersion(), 0);
    EXPECT_EQ(cls->proxyFlags(), 1);
    EXPECT_STREQ(cls->dxfName(), "QEL_M_IDGRAPH");
    EXPECT_STREQ(cls->appName(), "QEL_IDGRAPH");
    ASSERT_NE(cls->queryX(AcDbMatchProperties::desc()), nullptr);
    // The factory makes a chart at the origin; cast sees it as a chart, a line as none.
    std::unique_ptr<AcRxObject> made(cls->create());
    QelIdGraph* g = QelIdGraph::cast(made.get());
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GetOrigin(), AcGePoint3d(0, 0, 0));
    AcDbLine line;
    EXPECT_EQ(QelIdGraph::cast(&line), nullptr);
    EXPECT_EQ(QelIdGraph::cast(nullptr), nullptr);

    // Matching properties copies layer and colour and the drawing scale, nothing of the chart.
    QelIdGraph source, target;
    source.setColorIndex(3);
    source.SetUnitLength(50.0);
    source.SetAirPress(90000.0);
    auto* match = static_cast<AcDbMatchProperties*>(cls->queryX(AcDbMatchProperties::desc()));
    match->copyProperties(&source, &target, 0);
    EXPECT_EQ(target.colorIndex(), 3);
    EXPECT_EQ(target.GetUnitLength(), 50.0);
    EXPECT_EQ(target.GetAirPress(), 101325.0);

    QelIdGraph::InitDbObject(false);
    EXPECT_EQ(acrxFindClass("QelIdGraph"), nullptr);
    EXPECT_EQ(QelIdGraph::desc(), nullptr);
  }
}

TEST_F(ChartRegistration, a_different_class_of_the_same_name_stops_the_host) {
  QelIdGraph::InitDbObject(true);
  // The class object the chart holds is not the one the class dictionary knows by its name.
  EXPECT_DEATH(
      {
        QelIdGraph::gpDesc = AcDbLine::desc();
        QelIdGraph::rxInit();
      },
      "Class mismatch");
}

} // namespace
