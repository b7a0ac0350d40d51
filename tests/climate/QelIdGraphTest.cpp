// QelIdGraphTest.cpp - the chart's mapping, frame, curves, directions, value families and filing.
#include "PsChartTestUtil.h"

#include "CVaporPressCal.h"

#include "cad/AcDbDeepCloneFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/AcDbLine.h"
#include "draftkernel/XPoly2D.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kQelIdGraphInf = std::numeric_limits<double>::infinity();

using Chart = PsChartTest;

void ExpectPoint(const AcGePoint3d& p, double x, double y, double tol = 1e-9) {
  EXPECT_NEAR(p.x, x, tol);
  EXPECT_NEAR(p.y, y, tol);
}

TEST_F(Chart, state_maps_to_the_crossing_of_its_humidity_and_enthalpy_lines) {
  ExpectPoint(chart.HDToLoc(0.0, 10.0), 62.4, -62.4);
  ExpectPoint(chart.HDToLoc(10.0, 0.0), 0.0, 24.748737341529164);
  ExpectPoint(chart.GetLeftBottom(), 0.0, std::sqrt(2.0) * -20.2 * 1.75);
  ExpectPoint(chart.GetRightTop(), 262.08, std::sqrt(2.0) * 170.2788 * 1.75 - 262.08);
  ExpectPoint(chart.GetLeftTop(), 0.0, chart.GetRightTop().y);
}

TEST_F(Chart, mapping_there_and_back_returns_the_state_at_any_origin_and_scale) {
  QelIdGraph moved(AcGePoint3d(1000.0, -250.0, 0.0));
  ASSERT_EQ(moved.SetUnitLength(100.0), Acad::eOk);
  const double states[][2] = {{0, 0}, {45.578, 10}, {-20.2, 0}, {-35, 3}, {170.3, 42}, {12.5, 0.25}};
  for (QelIdGraph* c : {&chart, &moved})
    for (const auto& s : states) {
      double h = 0, d = 0;
      c->LocToHD(c->HDToLoc(s[0], s[1]), h, d);
      EXPECT_NEAR(h, s[0], 1e-9);
      EXPECT_NEAR(d, s[1], 1e-9);
    }
  // The drawing scale stretches the chart.
  ExpectPoint(moved.HDToLoc(0.0, 10.0), 1000.0 + 6240.0, -250.0 - 6240.0, 1e-6);
}

TEST_F(Chart, process_directions_follow_the_heat_moisture_ratio) {
  AcGeVector3d v;
  chart.Get_rsbx_Dir(0.0, v);
  EXPECT_TRUE(v.isEqualTo(QelIdGraph::m_vtEnthalpy));
  chart.Get_rsbx_Dir(kQelIdGraphInf, v);
  EXPECT_TRUE(v.isEqualTo(AcGeVector3d(0, 1, 0)));
  chart.Get_rsbx_Dir(-kQelIdGraphInf, v);
  EXPECT_TRUE(v.isEqualTo(AcGeVector3d(0, -1, 0)));
  // Independent of where the chart stands and how large it is drawn.
  QelIdGraph other(AcGePoint3d(-300, 70, 0));
  ASSERT_EQ(other.SetUnitLength(50.0), Acad::eOk);
  for (double rsb : {-8000.0, 2500.0, 4190.0, 12000.0}) {
    AcGeVector3d a, b;
    chart.Get_rsbx_Dir(rsb, a);
    other.Get_rsbx_Dir(rsb, b);
    EXPECT_TRUE(a.isEqualTo(b)) << rsb;
    EXPECT_NEAR(a.length(), 1.0, 1e-12);
    // A step along the direction changes h and d in the ratio ε.
    double h0, d0, h1, d1;
    chart.LocToHD(chart.GetOrigin(), h0, d0);
    chart.LocToHD(chart.GetOrigin() + a * 10.0, h1, d1);
    EXPECT_NEAR((h1 - h0) / (d1 - d0) * 1000.0, rsb, 1e-6 * std::fabs(rsb));
  }
}

TEST_F(Chart, open_humidity_curve_has_a_node_per_table_row) {
  XPoly2D sat, dry;
  chart.Get100RH_(sat);
  ASSERT_EQ(static_cast<int>(sat.GetCount()), g_VPCal.RowCount());
  ASSERT_GT(sat.GetCount(), 2u);
  for (size_t i : {size_t(0), sat.GetCount() / 2, sat.GetCount() - 1}) {
    CPsPoint p(&chart);
    p.Set_T_Fa(g_VPCal.RowTemperature(static_cast<int>(i)), 100.0);
    const AcGePoint3d at = chart.HDToLoc(p);
    ExpectPoint(AcGePoint3d(sat[i].x, sat[i].y, 0), at.x, at.y);
  }
  // At 0 % the curve is the line of dry air: d = 0, h = 1.01 t.
  chart.GetOneRH_(0.0, dry);
  for (size_t i = 0; i < dry.GetCount(); i += 100) {
    double h, d;
    chart.LocToHD(AcGePoint3d(dry[i].x, dry[i].y, 0), h, d);
    EXPECT_NEAR(d, 0.0, 1e-9);
    EXPECT_NEAR(h, 1.01 * g_VPCal.RowTemperature(static_cast<int>(i)), 1e-9);
  }
}

TEST_F(Chart, clipped_humidity_curves_run_from_the_bottom_edge_to_the_top_or_right_edge) {
  const AcGePoint3d lb = chart.GetLeftBottom(), rt = chart.GetRightTop();
  XPoly2D open;
  chart.Get100RH_(open);
  for (double fa : {100.0, 60.0, 20.0}) {
    XPoly2D c;
    chart.GetOneRH(fa, c);
    ASSERT_GE(c.GetCount(), 3u) << fa;
    EXPECT_NEAR(c[0].y, lb.y, 1e-9) << fa;
    const XPoint& last = c[c.GetCount() - 1];
    EXPECT_TRUE(std::fabs(last.y - rt.y) < 1e-9 || std::fabs(last.x - rt.x) < 1e-9) << fa;
    // Between the ends only points of the curve, inside the frame.
    for (size_t i = 1; i + 1 < c.GetCount(); ++i) {
      EXPECT_GE(c[i].y, lb.y - 1e-9);
      EXPECT_LE(c[i].x, rt.x + 1e-9);
      EXPECT_LE(c[i].y, rt.y + 1e-9);
    }
  }
  XPoly2D sat;
  chart.Get100RH(sat);
  // Saturation: 42 g/kg is reached near 37 °C, on the right edge, before the top.
  EXPECT_NEAR(sat[sat.GetCount() - 1].x, rt.x, 1e-9);
  ExpectPoint(chart.GetBottomRight(), sat[0].x, sat[0].y);
  ExpectPoint(chart.GetRightBottom(), sat[sat.GetCount() - 1].x, sat[sat.GetCount() - 1].y);
}

TEST_F(Chart, outline_closes_the_saturation_curve_with_the_frame) {
  XPoly2D sat, outline, up;
  chart.Get100RH(sat);
  chart.GetOutline(outline);
  ASSERT_EQ(outline.GetCount(), sat.GetCount() + 3);
  const AcGePoint3d corners[] = {chart.GetRightTop(), chart.GetLeftTop(), chart.GetLeftBottom()};
  for (int i = 0; i < 3; ++i)
    ExpectPoint(AcGePoint3d(outline[sat.GetCount() + i].x, outline[sat.GetCount() + i].y, 0), corners[i].x, corners[i].y);
  chart.GetOutUpLine(up);
  ASSERT_EQ(up.GetCount(), 5u);
  ExpectPoint(AcGePoint3d(up[0].x, up[0].y, 0), sat[0].x, sat[0].y);
  ExpectPoint(AcGePoint3d(up[4].x, up[4].y, 0), sat[sat.GetCount() - 1].x, sat[sat.GetCount() - 1].y);
  AcDbLine axis;
  chart.GetTemperatureAxis(axis);
  ExpectPoint(axis.startPoint(), chart.GetLeftTop().x - 7.0, chart.GetLeftTop().y); // 2 × text height 3.5
  chart.GetBottom(axis);
  ExpectPoint(axis.endPoint(), sat[0].x, sat[0].y);
}

TEST_F(Chart, value_families_refuse_exact_duplicates_only) {
  EXPECT_EQ(chart.GetEqualHumidityCount(), 22);
  EXPECT_EQ(chart.GetEqualEnthalpyCount(), 20);
  EXPECT_EQ(chart.GetEqualTemperatureCount(), 41);
  EXPECT_EQ(chart.GetEqualRHCount(), 10);
  EXPECT_FALSE(chart.AddEqualHumidity(2.0));
  EXPECT_EQ(chart.GetEqualHumidityCount(), 22);
  EXPECT_TRUE(chart.AddEqualHumidity(2.0000000001));
  EXPECT_EQ(chart.GetEqualHumidityAt(22), 2.0000000001); // appended, not sorted
  EXPECT_TRUE(chart.ContainsEqualRH(50.0));
  EXPECT_TRUE(chart.RemoveEqualRHAt(0));
  EXPECT_EQ(chart.GetEqualRHAt(0), 90.0);
  chart.RemoveAllEqualTemperature();
  EXPECT_EQ(chart.GetEqualTemperatureCount(), 0);
}

TEST_F(Chart, reset_lines_rebuilds_every_family_from_its_steps) {
  chart.ResetLines(5, 10, 5, 123.0);
  EXPECT_EQ(chart.GetEqualHumidityCount(), 9); // 0 .. 40
  EXPECT_EQ(chart.GetEqualHumidityAt(8), 40.0);
  EXPECT_EQ(chart.GetEqualEnthalpyCount(), 20);
  EXPECT_EQ(chart.GetEqualTemperatureCount(), 17);
  ASSERT_EQ(chart.GetEqualRHCount(), 10);
  EXPECT_EQ(chart.GetEqualRHAt(0), 100.0);
  EXPECT_EQ(chart.GetEqualRHAt(9), 10.0);
}

TEST_F(Chart, text_height_and_unit_lengths_in_drawing_units) {
  ASSERT_EQ(chart.SetUnitLength(100.0), Acad::eOk);
  ASSERT_EQ(chart.SetHumidityUnitSPLength(624.0), Acad::eOk);
  EXPECT_NEAR(chart.GetHumidityUnitLength(), 6.24, 1e-15);
  ASSERT_EQ(chart.SetTextHeight(5.0, false), Acad::eOk);
  EXPECT_EQ(chart.GetTextHeight(true), 0.05);
  EXPECT_NEAR(chart.GetTextHeight(false), 5.0, 1e-12);
  ASSERT_EQ(chart.SetTextHeight(2.5, true), Acad::eOk);
  EXPECT_EQ(chart.GetTextHeight(true), 2.5);
}

// Filing.

// Bytes of the host entity's own part, which comes first in every record.
Adesk::Int64 EntityPartSize() {
  AcDbEntity bare;
  AcDbDeepCloneFiler f;
  bare.dwgOutFields(&f);
  return f.tell();
}

std::vector<double> ReadSet(AcDbDwgFiler& f) {
  Adesk::UInt32 n = 0;
  f.readUInt32(&n);
  std::vector<double> v(n);
  for (double& x : v)
    f.readDouble(&x);
  return v;
}

TEST_F(Chart, new_chart_writes_its_defaults_in_record_order) {
  AcDbDeepCloneFiler f;
  ASSERT_EQ(chart.dwgOutFields(&f), Acad::eOk);
  f.seek(EntityPartSize(), AcDb::kSeekFromStart);
  double scale = 0, reserved = 0, ud = 0, uh = 0, b = 0, th = 0;
  Adesk::UInt8 version = 0;
  AcGePoint3d origin(1, 1, 1);
  AcDbObjectId id;
  f.readDouble(&scale);
  f.readUInt8(&version);
  f.readPoint3d(&origin);
  f.readDouble(&reserved);
  f.readDouble(&ud);
  f.readDouble(&uh);
  f.readDouble(&b);
  for (int i = 0; i < 5; ++i)
    f.readHardPointerId(&id);
  f.readDouble(&th);
  EXPECT_EQ(version, 1);
  EXPECT_EQ(origin, AcGePoint3d(0, 0, 0));
  EXPECT_EQ(reserved, 100.0);
  EXPECT_EQ(ud, 6.239999999999999);
  EXPECT_EQ(uh, 1.7500000000000002);
  EXPECT_EQ(b, 101325.0);
  EXPECT_EQ(th, 3.5);
  const size_t sizes[] = {22, 20, 41, 10, 0};
  for (size_t n : sizes)
    EXPECT_EQ(ReadSet(f).size(), n);
  Adesk::UInt32 points = 9, lines = 9;
  f.readUInt32(&points);
  f.readUInt32(&lines);
  EXPECT_EQ(points, 0u);
  EXPECT_EQ(lines, 0u);
  EXPECT_EQ(f.filerStatus(), Acad::eOk);
  EXPECT_EQ(f.tell(), static_cast<Adesk::Int64>(f.size()));
}

TEST_F(Chart, points_and_lines_survive_writing_and_reading) {
  ASSERT_EQ(chart.AddPoint(State(26, 60, "N")), 0);
  ASSERT_EQ(chart.AddPoint(State(35, 50, "W")), 1);
  ASSERT_EQ(chart.AddPoint(State(14, 95, "L")), 2);
  CPsLine a(&chart), b(&chart);
  a.SetStartPoint(1), a.SetEndPoint(0), a.SetAirflow(1.5);
  b.SetStartPoint(2), b.SetEndPoint(0), b.SetAirflow(8.25);
  ASSERT_EQ(chart.AddLine(a), 0);
  ASSERT_EQ(chart.AddLine(b), 1);
  ASSERT_EQ(chart.SetAirPress(90000.0), Acad::eOk);
  ASSERT_EQ(chart.SetOrigin(AcGePoint3d(5, 6, 0)), Acad::eOk);

  QelIdGraph copy;
  ASSERT_EQ(copy.CopyDataFrom(&chart), Acad::eOk);
  EXPECT_EQ(copy.GetAirPress(), 90000.0);
  EXPECT_EQ(copy.GetOrigin(), AcGePoint3d(5, 6, 0));
  ASSERT_EQ(copy.GetPointCount(), 3);
  ASSERT_EQ(copy.GetLineCount(), 2);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(copy.GetPointAt(i).GetName(), chart.GetPointAt(i).GetName());
    EXPECT_EQ(copy.GetPointAt(i).GetEnthalpy(), chart.GetPointAt(i).GetEnthalpy());
    EXPECT_EQ(copy.GetPointAt(i).GetHumidity(), chart.GetPointAt(i).GetHumidity());
  }
  EXPECT_EQ(copy.GetLineAt(1).GetStartPoint(), 2);
  EXPECT_EQ(copy.GetLineAt(1).GetEndPoint(), 0);
  EXPECT_EQ(copy.GetLineAt(1).GetAirflow(), 8.25);
  // Line names come from the points again, with the copy as owner.
  EXPECT_EQ(copy.GetLineAt(0).GetName(), "WN");
  EXPECT_EQ(copy.GetLineAt(0).GetOwner(), &copy);
}

// A record written by hand, to the layout the chart files.
// With cut, the record ends after the point count, as a damaged drawing would.
void WriteRecord(AcDbDwgFiler& f, Adesk::UInt8 version, const std::vector<double>& reserved, bool cut = false) {
  AcDbEntity bare;
  bare.dwgOutFields(&f);
  f.writeDouble(1.0);
  f.writeUInt8(version);
  f.writePoint3d(AcGePoint3d(7, 8, 0));
  f.writeDouble(100.0);
  f.writeDouble(6.0);
  f.writeDouble(2.0);
  f.writeDouble(95000.0);
  for (int i = 0; i < 5; ++i)
    f.writeHardPointerId(AcDbObjectId());
  f.writeDouble(4.0);
  for (const std::vector<double>& set : {std::vector<double>{1, 2}, {10}, {}, {50}, reserved}) {
    f.writeUInt32(static_cast<Adesk::UInt32>(set.size()));
    for (double v : set)
      f.writeDouble(v);
  }
  f.writeUInt32(1); // one point
  if (cut)
    return;
  f.writeString("A");
  f.writeDouble(45.578);
  f.writeDouble(10.0);
  f.writeUInt32(0); // no lines
}

TEST_F(Chart, hand_written_record_reads_and_its_reserved_set_is_ignored) {
  AcDbDeepCloneFiler f;
  WriteRecord(f, 1, {3.0, 4.0, 5.0});
  f.seek(0, AcDb::kSeekFromStart);
  ASSERT_EQ(chart.dwgInFields(&f), Acad::eOk);
  EXPECT_EQ(chart.GetOrigin(), AcGePoint3d(7, 8, 0));
  EXPECT_EQ(chart.GetHumidityUnitLength(), 6.0);
  EXPECT_EQ(chart.GetAirPress(), 95000.0);
  EXPECT_EQ(chart.GetTextHeight(true), 4.0);
  EXPECT_EQ(chart.GetEqualHumidityCount(), 2);
  EXPECT_EQ(chart.GetEqualTemperatureCount(), 0);
  ASSERT_EQ(chart.GetPointCount(), 1);
  EXPECT_EQ(chart.GetPointAt(0).GetName(), "A");
  EXPECT_NEAR(chart.GetPointAt(0).Get_T(), 20.0, 1e-12);
}

TEST_F(Chart, newer_record_asks_to_be_kept_as_a_proxy_and_changes_nothing) {
  AcDbDeepCloneFiler f;
  WriteRecord(f, 2, {});
  f.seek(0, AcDb::kSeekFromStart);
  EXPECT_EQ(chart.dwgInFields(&f), Acad::eMakeMeProxy);
  EXPECT_EQ(chart.GetOrigin(), AcGePoint3d(0, 0, 0));
  EXPECT_EQ(chart.GetAirPress(), 101325.0);
  EXPECT_EQ(chart.GetEqualHumidityCount(), 22);
}

TEST_F(Chart, record_cut_short_reports_the_filer_failure_and_keeps_no_half_point) {
  AcDbDeepCloneFiler f;
  WriteRecord(f, 1, {}, true);
  f.seek(0, AcDb::kSeekFromStart);
  EXPECT_EQ(chart.dwgInFields(&f), Acad::eEndOfFile);
  EXPECT_EQ(chart.GetPointCount(), 0);
}

// DXF items of a bare host entity, then the given ones.
std::vector<AcDbResValue> DxfItems(const std::vector<AcDbResValue>& own) {
  AcDbEntity bare;
  AcDbDxfFiler w;
  bare.dxfOutFields(&w);
  std::vector<AcDbResValue> items = w.takeItems();
  items.insert(items.end(), own.begin(), own.end());
  return items;
}

TEST_F(Chart, dxf_groups_set_their_fields_and_stop_at_a_foreign_code) {
  AcDbDxfFiler r(DxfItems({AcDbResValue::text(100, "QelIdGraph"), AcDbResValue::real(44, 80000.0),
                           AcDbResValue::point(10, 1, 2, 3), AcDbResValue::real(43, 12.0), AcDbResValue::real(42, 9.0)}));
  ASSERT_EQ(chart.dxfInFields(&r), Acad::eOk);
  EXPECT_EQ(chart.GetAirPress(), 80000.0);
  EXPECT_EQ(chart.GetOrigin(), AcGePoint3d(1, 2, 3));
  EXPECT_EQ(chart.GetReservedFactor(), 12.0);
  EXPECT_EQ(chart.GetHumidityUnitLength(), 6.239999999999999);
  EXPECT_EQ(r.remaining(), 1u); // group 42 is left for the next reader
}

TEST_F(Chart, dxf_without_the_subclass_marker_is_a_bad_sequence) {
  AcDbDxfFiler r(DxfItems({AcDbResValue::real(44, 80000.0)}));
  EXPECT_EQ(chart.dxfInFields(&r), Acad::eBadDxfSequence);
  EXPECT_EQ(chart.GetAirPress(), 101325.0);
}

TEST_F(Chart, dxf_round_trip_keeps_frame_settings) {
  QelIdGraph source(AcGePoint3d(3, 4, 0));
  ASSERT_EQ(source.SetAirPress(85000.0), Acad::eOk);
  ASSERT_EQ(source.SetEnthalpyUnitLength(2.0), Acad::eOk);
  AcDbDxfFiler w;
  ASSERT_EQ(source.dxfOutFields(&w), Acad::eOk);
  AcDbDxfFiler r(w.takeItems());
  ASSERT_EQ(chart.dxfInFields(&r), Acad::eOk);
  EXPECT_EQ(chart.GetOrigin(), AcGePoint3d(3, 4, 0));
  EXPECT_EQ(chart.GetAirPress(), 85000.0);
  EXPECT_EQ(chart.GetEnthalpyUnitLength(), 2.0);
}

} // namespace
