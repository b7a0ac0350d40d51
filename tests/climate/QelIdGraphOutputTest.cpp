// QelIdGraphOutputTest.cpp - what the chart draws on an output device: the marker arithmetic of its
// elements, and the geometry of its lines, arrows and labels checked against values computed here
// (the chart mapping in closed form, and the saturation state from the Hyland-Wexler formula).
#include "PsChartTestUtil.h"

#include "cad/AcDbLine.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcDbText.h"
#include "cad/AcGiWorldDraw.h"
#include "draftkernel/XPoly2D.h"
#include "draftkernel/XRecordDevice.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace {

using Call = XRecordDevice::Call;

// Drawing lengths (mm) within which a point computed here and one the chart draws agree; the
// mapping is exact to rounding, so only the saturation test below needs a wider bound.
constexpr double kSameMm = 1e-9;

// The chart's mapping in closed form: d runs along +X, h along the axis 45° above it.
AcGePoint3d Loc(const AcGePoint3d& o, double s, double h, double d) {
  const double ud = 6.24, uh = 1.75;
  return {o.x + d * ud * s, o.y + std::sqrt(2.0) * h * uh * s - d * ud * s, o.z};
}

std::vector<const AcDbText*> Texts(const XRecordDevice& dev) {
  std::vector<const AcDbText*> out;
  for (const Call* c : dev.CallsOf(Call::kEntity))
    if (const auto* t = AcDbText::cast(c->entity.get()))
      out.push_back(t);
  return out;
}

const AcDbText* TextOf(const XRecordDevice& dev, const std::string& s) {
  for (const AcDbText* t : Texts(dev))
    if (t->textStringConst() == s)
      return t;
  return nullptr;
}

void ExpectNear(const AcGePoint3d& a, const AcGePoint3d& b, double tol, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
}

using ChartOutput = PsChartTest;

TEST_F(ChartOutput, marker_arithmetic_of_the_ratio_scale_and_the_families) {
  using Draw = std::function<void(QelIdGraph&, XOutputDevice&, int&)>;
  const Draw ratioScale = [](QelIdGraph& c, XOutputDevice& d, int& m) { c.OutputEqualRSBXs2d(d, m); };
  const Draw rhCurves = [](QelIdGraph& c, XOutputDevice& d, int& m) { c.OutputEqualRHLines2d(d, m); };
  const Draw humidity = [](QelIdGraph& c, XOutputDevice& d, int& m) { c.OutputEqualHumidityLines2d(d, m); };
  struct Case {
    const char* why;
    Draw draw;
    std::function<void(QelIdGraph&)> setup;
    int quick;
    int markers, endMarker, lines, arcs, texts, polylines;
  };
  const auto none = [](QelIdGraph&) {};
  const Case cases[] = {
      // Arc, diameter, 13 ticks and 12 × 9 minor ticks each take a marker; labels and caption none.
      {"ratio scale, no quick marker", ratioScale, none, 0, 123, 124, 1 + 13 + 108, 1, 14, 0},
      // Marker 3 is the tick of the first ratio (1 arc, 2 diameter): only it is drawn, the 13 values
      // and the caption still are.
      {"ratio scale, quick marker on the first tick", ratioScale, none, 3, 123, 124, 1, 0, 14, 0},
      {"ratio scale, quick marker on a minor tick", ratioScale, none, 5, 123, 124, 1, 0, 14, 0},
      {"ratio scale, quick marker beyond it", ratioScale, none, 500, 123, 124, 0, 0, 14, 0},
      {"empty humidity family", humidity, [](QelIdGraph& c) { c.RemoveAllEqualHumidity(); }, 0, 0, 1, 0, 0, 0, 0},
      {"empty relative-humidity family", rhCurves, [](QelIdGraph& c) { c.RemoveAllEqualRH(); }, 0, 0, 1, 0, 0, 0, 0},
      {"relative-humidity curves", rhCurves, none, 0, 10, 11, 0, 0, 10, 10},
      {"relative-humidity curves, quick marker on 90 %", rhCurves, none, 2, 10, 11, 0, 0, 1, 1},
  };
  for (const Case& c : cases) {
    QelIdGraph g;
    c.setup(g);
    g.SetQuickMarker(c.quick);
    XRecordDevice dev;
    int marker = 1;
    c.draw(g, dev, marker);
    SCOPED_TRACE(c.why);
    EXPECT_EQ(dev.CallsOf(Call::kMarker).size(), static_cast<size_t>(c.markers));
    EXPECT_EQ(marker, c.endMarker);
    EXPECT_EQ(dev.CallsOf(Call::kLine).size(), static_cast<size_t>(c.lines));
    EXPECT_EQ(dev.CallsOf(Call::kArc).size(), static_cast<size_t>(c.arcs));
    EXPECT_EQ(Texts(dev).size(), static_cast<size_t>(c.texts));
    EXPECT_EQ(dev.CallsOf(Call::kPolyline).size(), static_cast<size_t>(c.polylines));
    if (c.markers == 0) {
      EXPECT_TRUE(dev.Calls().empty()); // nothing drawn, the layer not even switched
    }
    // Markers count up from 1 without gaps.
    const auto marks = dev.CallsOf(Call::kMarker);
    for (size_t i = 0; i < marks.size(); ++i)
      EXPECT_EQ(marks[i]->marker, static_cast<Adesk::GsMarker>(i + 1));
  }
  // With a quick marker, the one tick drawn is the one that took that marker.
  QelIdGraph g;
  g.SetQuickMarker(3);
  XRecordDevice dev;
  int marker = 1;
  g.OutputEqualRSBXs2d(dev, marker);
  ASSERT_EQ(dev.CallsOf(Call::kLine).size(), 1u);
  EXPECT_EQ(dev.CallsOf(Call::kLine)[0]->marker, 3);
}

TEST_F(ChartOutput, chart_outside_a_drawing_draws_everything_on_the_screen_without_markers) {
  CPsPoint a = State(26, 55, "A");
  ASSERT_EQ(chart.AddPoint(a), 0);
  ASSERT_EQ(chart.AddPoint(State(34, 60, "W")), 1);
  CPsLine l(&chart);
  l.SetStartPoint(1), l.SetEndPoint(0), l.SetAirflow(2.0);
  ASSERT_EQ(chart.AddLine(l), 0);

  AcGiWorldDraw wd;
  EXPECT_TRUE(chart.worldDraw(&wd));
  // The same drawing recorded on a device that calls itself the screen device.
  XRecordDevice screen(kXDrawDeviceDescriptor);
  chart.Output2d(screen);
  EXPECT_TRUE(screen.CallsOf(Call::kMarker).empty());
  size_t drawn = 0;
  for (const Call& c : screen.Calls())
    drawn += c.kind != Call::kLayer && c.kind != Call::kMarker;
  const auto& pieces = wd.geometry().pieces();
  EXPECT_EQ(pieces.size(), drawn);
  for (const AcGiDrawnPiece& p : pieces)
    ASSERT_EQ(p.marker, 0);
  // Scale lines are hairlines on the screen; the state points keep the entity's line weight.
  EXPECT_EQ(pieces.front().lineWeight, AcDb::kLnWtByLayer); // the first point's dot
  EXPECT_EQ(pieces.back().lineWeight, AcDb::kLnWtByLayer);  // the outline
  size_t hairlines = 0;
  for (const AcGiDrawnPiece& p : pieces)
    hairlines += p.lineWeight == AcDb::kLnWt000;
  EXPECT_GT(hairlines, 200u);
  EXPECT_EQ(wd.subEntityTraits().lineWeight(), AcDb::kLnWtByLayer); // restored

  // On any other device every element takes a marker, the outline last.
  XRecordDevice rec;
  chart.Output2d(rec);
  const auto marks = rec.CallsOf(Call::kMarker);
  const size_t elements = 2 + 1 + 22 + 20 + 41 + 10 + 123 + 1;
  ASSERT_EQ(marks.size(), elements);
  EXPECT_EQ(rec.Calls().back().kind, Call::kPolyline);
  EXPECT_EQ(rec.Calls().back().marker, static_cast<Adesk::GsMarker>(elements));
}

// Saturation pressure over liquid water (Pa) at t (°C): the Hyland-Wexler formula as the ASHRAE
// handbook gives it, independent of the chart's table.
double HylandWexler(double t) {
  const double T = t + 273.15;
  return std::exp(-5.8002206e3 / T + 1.3914993 - 4.8640239e-2 * T + 4.1764768e-5 * T * T - 1.4452093e-8 * T * T * T +
                  6.5459673 * std::log(T));
}

TEST_F(ChartOutput, line_of_equal_humidity_ratio_ends_on_the_saturation_curve) {
  XRecordDevice dev;
  int marker = 0;
  chart.OutputEqualHumidityLines2d(dev, marker);
  const auto lines = dev.CallsOf(Call::kLine);
  ASSERT_EQ(lines.size(), 22u);
  const AcGePoint3d o = chart.GetOrigin();
  const double top = chart.GetRightTop().y, bottom = chart.GetLeftBottom().y;

  // d = 10 g/kg saturates where the vapour pressure B·d/(622 + d) is the saturation pressure.
  const double d = 10.0, pq = 101325.0 * d / (622.0 + d);
  double lo = -20, hi = 60;
  for (int i = 0; i < 100; ++i)
    (HylandWexler(0.5 * (lo + hi)) < pq ? lo : hi) = 0.5 * (lo + hi);
  const double t = 0.5 * (lo + hi); // 14.1 °C
  const double h = 1.01 * t + 0.001 * d * (2501.0 + 1.84 * t);
  const Call& d10 = *lines[5];
  ExpectNear(d10.points[0], AcGePoint3d(o.x + d * 6.24, top, 0), kSameMm, "d = 10 starts on the top edge");
  // The shipped table and the formula differ by up to 0.5 % in pressure: 0.08 K, 0.2 mm here.
  ExpectNear(d10.points[1], Loc(o, 1.0, h, d), 0.25, "d = 10 ends at 100 %");
  // d = 0 never meets the curve (it starts on the bottom edge at a humidity ratio above 0).
  ExpectNear(lines[0]->points[1], AcGePoint3d(o.x, bottom, 0), kSameMm, "d = 0 runs down to the bottom edge");
  // The label stands one text height above the top end.
  const AcDbText* label = TextOf(dev, "10");
  ASSERT_NE(label, nullptr);
  ExpectNear(label->position(), d10.points[0] + AcGeVector3d(0, 3.5, 0), kSameMm, "label of d = 10");
  EXPECT_EQ(label->colorIndex(), 5);
}

TEST_F(ChartOutput, points_and_lines_draw_dots_circles_names_and_arrow_heads) {
  const double s = 2.0;
  chart.SetUnitLength(s);
  chart.SetOrigin(AcGePoint3d(100, 50, 0));
  ASSERT_EQ(chart.AddPoint(State(26, 55, "A")), 0);
  ASSERT_EQ(chart.AddPoint(State(34, 60, "*U3")), 1);
  CPsLine l(&chart);
  l.SetStartPoint(1), l.SetEndPoint(0), l.SetAirflow(2.0);
  ASSERT_EQ(chart.AddLine(l), 0);
  CPsLine still(&chart);
  still.SetStartPoint(0), still.SetEndPoint(0);
  chart.AddLine(still);
  const AcGePoint3d o = chart.GetOrigin();
  const CPsPoint pa = chart.GetPointAt(0), pw = chart.GetPointAt(1);
  const AcGePoint3d a = Loc(o, s, pa.GetEnthalpy(), pa.GetHumidity()), w = Loc(o, s, pw.GetEnthalpy(), pw.GetHumidity());

  XRecordDevice dev;
  int marker = 1;
  chart.OutputPsPoints2d(dev, marker);
  // Point A: a dot (two half circles 0.25 s from the centre, 0.5 s wide), a circle of 0.5 s, its
  // name half a text height right of and below the centre; the anonymous point has no name.
  const auto entities = dev.CallsOf(Call::kEntity);
  ASSERT_EQ(entities.size(), 3u);
  const auto* dot = AcDbPolyline::cast(entities[0]->entity.get());
  ASSERT_NE(dot, nullptr);
  ASSERT_EQ(dot->numVerts(), 2u);
  AcGePoint3d v;
  double bulge = 0, w0 = 0, w1 = 0;
  dot->getPointAt(0, v);
  dot->getBulgeAt(0, bulge);
  dot->getWidthsAt(0, w0, w1);
  ExpectNear(v, a + AcGeVector3d(0.25 * s, 0, 0), kSameMm, "dot");
  EXPECT_DOUBLE_EQ(bulge, 1.0);
  EXPECT_DOUBLE_EQ(w0, 0.5 * s);
  EXPECT_TRUE(dot->isClosed());
  const auto circles = dev.CallsOf(Call::kCircle);
  ASSERT_EQ(circles.size(), 2u);
  ExpectNear(circles[0]->center, a, kSameMm, "circle");
  EXPECT_DOUBLE_EQ(circles[0]->radius, 0.5 * s);
  const double th = 3.5 * s;
  ASSERT_EQ(Texts(dev).size(), 1u);
  EXPECT_EQ(Texts(dev)[0]->textStringConst(), "A");
  ExpectNear(Texts(dev)[0]->position(), a + AcGeVector3d(0.5 * th, -0.5 * th, 0), kSameMm, "name");

  dev.Clear();
  chart.OutputPsLines2d(dev, marker);
  EXPECT_EQ(marker, 5); // two points, two lines
  // W -> A: a band 0.25 s wide, and two strokes from the tip 0.75 s beyond the middle back to the
  // corners 1.5 s behind the tip, 0.5 s to either side.
  const auto bands = dev.CallsOf(Call::kEntity);
  ASSERT_EQ(bands.size(), 2u); // the line of coinciding ends is a band without arrow head
  const auto strokes = dev.CallsOf(Call::kLine);
  ASSERT_EQ(strokes.size(), 2u);
  const AcGeVector3d u = (a - w) / (a - w).length();
  const AcGeVector3d n(u.y * 0.5 * s, -u.x * 0.5 * s, 0); // u turned clockwise
  const AcGePoint3d tip = w + (a - w) * 0.5 + u * (0.75 * s), back = tip - u * (1.5 * s);
  ExpectNear(strokes[0]->points[0], tip, kSameMm, "tip");
  ExpectNear(strokes[0]->points[1], back + n, kSameMm, "one corner");
  ExpectNear(strokes[1]->points[1], back - n, kSameMm, "other corner");
  const auto* band = AcDbPolyline::cast(bands[0]->entity.get());
  ASSERT_NE(band, nullptr);
  band->getWidthsAt(1, w0, w1);
  EXPECT_DOUBLE_EQ(w1, 0.25 * s);
}

TEST_F(ChartOutput, ratio_scale_and_curve_labels_stand_where_computed_at_their_heights) {
  const double s = 100.0; // a 1:100 drawing
  chart.SetUnitLength(s);
  ASSERT_EQ(chart.AddPoint(State(20, 50, "N")), 0);
  XRecordDevice dev;
  int marker = 0;
  chart.OutputEqualRSBXs2d(dev, marker);
  const AcGePoint3d c = Loc(chart.GetOrigin(), s, 85, 34);
  const double r = 40 * s;
  const auto arcs = dev.CallsOf(Call::kArc);
  ASSERT_EQ(arcs.size(), 1u);
  ExpectNear(arcs[0]->center, c, 1e-6, "scale centre");
  EXPECT_DOUBLE_EQ(arcs[0]->radius, r);
  EXPECT_NEAR(arcs[0]->startAngle, -std::numbers::pi / 2, 1e-12);
  EXPECT_NEAR(arcs[0]->endAngle, std::numbers::pi / 2, 1e-12);
  // ε = 0 runs along the lines of equal enthalpy, down to the right.
  const AcDbText* zero = TextOf(dev, "0");
  ASSERT_NE(zero, nullptr);
  const AcGeVector3d e(std::sqrt(0.5), -std::sqrt(0.5), 0);
  ExpectNear(zero->position(), c + e * (1.15 * r), 1e-6, "value 0");
  EXPECT_NEAR(zero->rotation(), 1.75 * std::numbers::pi, 1e-9);
  EXPECT_EQ(zero->horizontalMode(), 4);
  EXPECT_DOUBLE_EQ(zero->height(), 3.5); // the stored height, not scaled
  const AcDbText* caption = TextOf(dev, "ε(kJ/kg)");
  ASSERT_NE(caption, nullptr);
  ExpectNear(caption->position(), c, 1e-6, "caption");
  EXPECT_DOUBLE_EQ(caption->height(), 3.5);
  for (const char* v : {"-10000", "-5000", "-1000", "1000", "5000", "10000"})
    EXPECT_NE(TextOf(dev, v), nullptr) << v;

  dev.Clear();
  chart.OutputEqualRHLines2d(dev, marker);
  const AcDbText* ninety = TextOf(dev, "90%");
  ASSERT_NE(ninety, nullptr);
  XPoly2D curve;
  chart.GetOneRH(90, curve);
  ExpectNear(ninety->position(), curve[curve.GetCount() - 1].AsPoint(), kSameMm, "90 % label at the curve's end");
  EXPECT_DOUBLE_EQ(ninety->height(), 350.0); // scaled by the drawing scale
  dev.Clear();
  chart.OutputPsPoints2d(dev, marker);
  ASSERT_NE(TextOf(dev, "N"), nullptr);
  EXPECT_DOUBLE_EQ(TextOf(dev, "N")->height(), 350.0);
}

TEST_F(ChartOutput, enthalpy_and_temperature_lines_and_the_alternative_forms) {
  const AcGePoint3d o = chart.GetOrigin();
  const double th = 3.5;
  XRecordDevice dev;
  int marker = 0;
  chart.OutputEqualTemperatureLines2d(dev, marker);
  auto lines = dev.CallsOf(Call::kLine);
  ASSERT_EQ(lines.size(), 41u);
  // t = 20 °C (the 21st value) starts on d = 0 and ends saturated: d at 20 °C from the table's
  // pressure, 2337 Pa within the table's 0.5 %.
  const Call& t20 = *lines[20];
  EXPECT_NEAR(t20.points[0].x, o.x, kSameMm);
  CPsPoint end = chart.LocToHD(t20.points[1]);
  EXPECT_NEAR(end.Get_T(), 20.0, 1e-6);
  EXPECT_NEAR(end.Get_Fa(), 100.0, 1e-6);
  EXPECT_NEAR(end.GetHumidity(), 622.0 * 2337.0 / (101325.0 - 2337.0), 0.08);
  const AcDbText* label = TextOf(dev, "20");
  ASSERT_NE(label, nullptr);
  const AcGeVector3d back = (t20.points[0] - t20.points[1]) / (t20.points[0] - t20.points[1]).length();
  ExpectNear(label->position(), t20.points[0] + back * (2 * th), kSameMm, "temperature label");
  EXPECT_EQ(label->colorIndex(), 3);

  dev.Clear();
  chart.OutputEqualEnthalpyLines2d(dev, marker);
  lines = dev.CallsOf(Call::kLine);
  ASSERT_EQ(lines.size(), 20u);
  // h = 50 kJ/kg: from d = 0 (below the top edge) down its line to the saturation curve, found
  // by a search that stops within 0.0001 kJ/kg; h = 150 starts on the top edge.
  const Call& h50 = *lines[7];
  EXPECT_NEAR(h50.points[0].x, o.x, kSameMm);
  end = chart.LocToHD(h50.points[1]);
  EXPECT_NEAR(end.GetEnthalpy(), 50.0, 1e-6);
  EXPECT_NEAR(end.Get_Fa(), 100.0, 1e-3);
  EXPECT_NEAR(lines[17]->points[0].y, chart.GetRightTop().y, kSameMm);
  const AcGeVector3d vh(std::sqrt(0.5), -std::sqrt(0.5), 0);
  ASSERT_NE(TextOf(dev, "50"), nullptr);
  ExpectNear(TextOf(dev, "50")->position(), h50.points[1] + vh * (0.5 * th), kSameMm, "enthalpy label");
  EXPECT_NEAR(TextOf(dev, "50")->rotation(), 1.75 * std::numbers::pi, 1e-9);

  // The alternative forms hand host lines of the family's colour to the device and leave its
  // layer alone.
  using Draw = Acad::ErrorStatus (QelIdGraph::*)(XOutputDevice&, int&) const;
  const struct {
    const char* why;
    Draw draw;
    int color;
    size_t atMost;
  } forms[] = {{"humidity", &QelIdGraph::OutputEqualHumidityLines2d_, 5, 22},
               {"enthalpy", &QelIdGraph::OutputEqualEnthalpyLines2d_, 1, 20},
               {"temperature", &QelIdGraph::OutputEqualTemperatureLines2d_, 3, 41}};
  for (const auto& f : forms) {
    XRecordDevice alt;
    int m = 1;
    (chart.*f.draw)(alt, m);
    size_t hostLines = 0;
    for (const Call* c : alt.CallsOf(Call::kEntity))
      if (const auto* l = AcDbLine::cast(c->entity.get())) {
        ++hostLines;
        EXPECT_EQ(l->colorIndex(), f.color) << f.why;
      }
    EXPECT_GT(hostLines, f.atMost / 2) << f.why;
    EXPECT_LE(hostLines, f.atMost) << f.why;
    EXPECT_EQ(m, static_cast<int>(f.atMost) + 1) << f.why; // every value takes its marker
    EXPECT_TRUE(alt.CallsOf(Call::kLayer).empty()) << f.why;
  }
}

} // namespace
