// CXGraphTest.cpp - the curve chart window: its lists and their numbers, scaling and zoom levels,
// the mouse operations and the notifications they post, the living-object registry, the archive
// (round trips per section, every cut of a file refused with the chart unchanged), bitmap files and
// the picture.
#include "xgraph/CXGraph.h"
#include "xgraph/CXGraphLogAxis.h"
#include "xgraph/XGraphPixels.h"

#include "base/FileIO.h"
#include "ui/InputMessages.h"

#include "support/TempPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

namespace {

struct Note {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// A parent that records the chart's notifications.
class Parent : public CWnd {
public:
  std::vector<Note> notes;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= XG_YAXISCLICK && message <= XG_POINTCHANGED)
      notes.push_back({message, wParam, lParam});
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// A 400 x 300 parent with a chart filling it (id 7), margins 50 on every side: the plot is the
// square (50, 50) - (350, 250).
struct Fixture {
  Parent parent;
  CXGraph chart;
  Fixture() {
    parent.CreateChild(nullptr, 0, CRect(0, 0, 400, 300));
    chart.Create(CRect(0, 0, 400, 300), &parent, 7);
    chart.SetGraphMargins(50, 50, 50, 50);
  }
  ~Fixture() {
    CWnd::PumpMessages();
    parent.DestroyWindow();
  }
  std::vector<Note> Notes() {
    CWnd::PumpMessages();
    auto n = parent.notes;
    parent.notes.clear();
    return n;
  }
};

const TDataPoint kLine[] = {{0, 0}, {10, 10}, {20, 20}};

std::string TempPath(const char* name) { return testsupport::TempPath("xgraph", name); }

} // namespace

TEST(XGraphData, set_data_appends_refills_adds_axes_and_refuses_numbers_beyond_the_lists) {
  Fixture f;
  CXGraph& c = f.chart;
  struct Case {
    const char* what;
    long count;
    int curve, x, y;
    bool accepted;
    int curves, xAxes, yAxes;
  };
  const Case cases[] = {
      {"first curve with new axes", 3, 0, 0, 0, true, 1, 1, 1},
      {"second curve on a second y axis", 3, 1, 0, 1, true, 2, 1, 2},
      {"refill curve 0", 2, 0, 0, 0, true, 2, 1, 2},
      {"count 0", 0, 2, 0, 0, false, 2, 1, 2},
      {"curve beyond the count", 3, 5, 0, 0, false, 2, 1, 2},
      {"x axis beyond the count", 3, 2, 3, 0, false, 2, 1, 2},
      {"negative y axis", 3, 2, 0, -1, false, 2, 1, 2},
  };
  for (const Case& k : cases) {
    CXGraphDataSerie* s = c.SetData(kLine, k.count, k.curve, k.x, k.y, true);
    EXPECT_EQ(s != nullptr, k.accepted) << k.what;
    EXPECT_EQ(c.GetCurveCount(), k.curves) << k.what;
    EXPECT_EQ(c.GetXAxisCount(), k.xAxes) << k.what;
    EXPECT_EQ(c.GetYAxisCount(), k.yAxes) << k.what;
  }
  EXPECT_EQ(c.SetData(nullptr, 3, 0, 0, 0, true), nullptr);
  EXPECT_EQ(c.GetCurve(0)->GetCount(), 2);
  EXPECT_EQ(c.GetCurve(1)->m_nYAxis, 1);
  EXPECT_EQ(c.GetCurve(2), nullptr);
  EXPECT_EQ(c.GetXAxis(-1), nullptr);
}

TEST(XGraphData, a_copy_is_kept_with_auto_delete_and_the_callers_array_is_read_in_place_without) {
  Fixture f;
  TDataPoint values[] = {{0, 1}, {1, 2}};
  CXGraphDataSerie* copied = f.chart.SetData(values, 2, 0, 0, 0, true);
  CXGraphDataSerie* inPlace = f.chart.SetData(values, 2, 1, 0, 0, false);
  values[1].fYVal = 99;
  EXPECT_EQ(copied->GetPoints()[1].fYVal, 2);
  EXPECT_TRUE(copied->OwnsPoints());
  EXPECT_EQ(inPlace->GetPoints()[1].fYVal, 99);
  EXPECT_FALSE(inPlace->OwnsPoints());
  EXPECT_FALSE(inPlace->SetPointY(0, 5)) << "the caller's array is not written";
}

TEST(XGraphData, axes_scale_to_every_curve_on_them_and_stay_when_auto_scale_is_off) {
  Fixture f;
  const TDataPoint a[] = {{-2, 5}, {4, 7}};
  const TDataPoint b[] = {{1, -3}, {9, 6}};
  f.chart.SetData(a, 2, 0, 0, 0, true);
  f.chart.SetData(b, 2, 1, 0, 0, true);
  EXPECT_EQ(f.chart.GetXAxis(0)->GetMin(), -2);
  EXPECT_EQ(f.chart.GetXAxis(0)->GetMax(), 9);
  EXPECT_EQ(f.chart.GetYAxis(0)->GetMin(), -3);
  EXPECT_EQ(f.chart.GetYAxis(0)->GetMax(), 7);
  f.chart.GetYAxis(0)->m_bAutoScale = false;
  const TDataPoint c[] = {{0, 100}, {1, 200}};
  f.chart.SetData(c, 2, 2, 0, 0, true);
  EXPECT_EQ(f.chart.GetYAxis(0)->GetMax(), 7);
  EXPECT_EQ(f.chart.GetXAxis(0)->GetMin(), -2);
}

TEST(XGraphAxes, values_map_to_the_span_linearly_and_by_decades_on_a_log_axis) {
  CXGraphAxis lin(true);
  lin.SetRange(10, 20);
  lin.SetSpan(100, 300);
  EXPECT_DOUBLE_EQ(lin.GetValueForPos(150), 12.5);
  EXPECT_EQ(lin.GetPointForValue(17.5), 250);
  CXGraphLogAxis log(false);
  log.SetSpan(400, 100); // upwards
  EXPECT_TRUE(log.SetLogRange(1, 1000));
  EXPECT_FALSE(log.SetLogRange(0, 10)) << "a logarithmic range stays positive";
  EXPECT_FALSE(log.m_bAutoScale);
  EXPECT_NEAR(log.GetValueForPos(300), 10, 1e-9);
  EXPECT_NEAR(log.GetValueForPos(200), 100, 1e-9);
  EXPECT_EQ(log.GetPointForValue(100), 200);
  EXPECT_EQ(log.TickValues(), (std::vector<double>{1, 10, 100, 1000}));
}

TEST(XGraphAxes, markers_and_colour_ranges_append_at_the_count_and_ignore_other_numbers) {
  CXGraphAxis a;
  a.SetAxisMarker(0, 1.5, 0xFF, 0);
  a.SetAxisMarker(2, 9, 0xFF, 0); // beyond the count
  a.SetAxisMarker(1, 2.5, 0xFF00, 1);
  ASSERT_EQ(a.m_AxisMarkers.size(), 2u);
  EXPECT_TRUE(a.SetMarkerLabel(1, "limit"));
  EXPECT_FALSE(a.SetMarkerLabel(2, "none"));
  a.SetAxisMarker(1, 3.5, 0xFF00, 1);
  EXPECT_EQ(a.m_AxisMarkers[1].cLabel, "limit") << "a replaced marker keeps its label";
  EXPECT_EQ(a.m_AxisMarkers[1].fValue, 3.5);
  a.SetColorRange(0, 0, 1, 0, 0xFF, "low", 0);
  a.SetColorRange(-1, 0, 1, 0, 0xFF, "bad", 0);
  a.DeleteColorRange(4);
  EXPECT_EQ(a.m_ColorRanges.size(), 1u);
  a.DeleteColorRange(0);
  EXPECT_TRUE(a.m_ColorRanges.empty());
}

TEST(XGraphAxes, only_a_single_floating_conversion_is_used_as_a_number_format) {
  const struct {
    const char* fmt;
    bool safe;
  } cases[] = {{"%g", true},     {"%.2f", true},      {"%8.3e", true},  {"%lf V", true},  {"100%% %g", true},
               {"%s", false},    {"%n", false},       {"%g %g", false}, {"plain", false}, {"%d", false},
               {"%.2Lf", false}, {"%*.2f", false},
               // Two digits of width and precision at most: the C library makes every digit asked for
               // before it cuts them to the label (4 GB for this precision).
               {"%99.99f", true}, {"%.999999999f", false}, {"%100f", false}, {"%-0123e", false}};
  for (const auto& k : cases)
    EXPECT_EQ(IsSafeNumberFormat(k.fmt), k.safe) << k.fmt;
  CXGraphAxis a;
  a.m_cDisplayFmt = "%s%s%s";
  EXPECT_EQ(a.FormatValue(2.5), "2.5") << "an unusable format falls back to %g";
  a.m_cDisplayFmt = "%.999999999f";
  EXPECT_EQ(a.FormatValue(2.5), "2.5");
  a.m_cDisplayFmt = "%.1f m";
  EXPECT_EQ(a.FormatValue(2.25), "2.2 m");
  a.m_bDateTime = true;
  EXPECT_EQ(a.FormatValue(45000), "2023-03-15") << "day 45000 of the automation calendar";
}

TEST(XGraphLists, deleting_renumbers_and_handles_of_deleted_objects_are_no_longer_found) {
  Fixture f;
  f.chart.SetData(kLine, 3, 0, 0, 0, true);
  f.chart.SetData(kLine, 3, 1, 0, 1, true);
  f.chart.SetData(kLine, 3, 2, 0, 2, true);
  CXGraphDataSerie* first = f.chart.GetCurve(0);
  CXGraphDataSerie* third = f.chart.GetCurve(2);
  ASSERT_NE(f.chart.InsertDataNotation(2, 1), nullptr);
  EXPECT_EQ(f.chart.InsertDataNotation(2, 3), nullptr) << "point beyond the curve";
  EXPECT_EQ(CXGraphObject::FromHandle(first), first);
  EXPECT_FALSE(f.chart.DeleteCurve(3));
  EXPECT_TRUE(f.chart.DeleteCurve(0));
  EXPECT_EQ(CXGraphObject::FromHandle(first), nullptr);
  EXPECT_EQ(f.chart.GetCurve(1), third) << "the object keeps its address";
  EXPECT_EQ(third->m_nIndex, 1);
  const auto* dn = dynamic_cast<const CXGraphDataNotation*>(f.chart.Objects().back().get());
  ASSERT_NE(dn, nullptr);
  EXPECT_EQ(dn->m_nCurve, 1) << "the notation follows its curve";
  EXPECT_TRUE(f.chart.DeleteYAxis(1));
  EXPECT_EQ(f.chart.GetCurve(0)->m_nYAxis, -1) << "the curve of the deleted axis has none";
  EXPECT_EQ(f.chart.GetCurve(1)->m_nYAxis, 1);
  EXPECT_FALSE(f.chart.DeleteXAxis(1));
  f.chart.ResetAll();
  EXPECT_EQ(f.chart.GetCurveCount() + f.chart.GetXAxisCount() + f.chart.GetYAxisCount(), 0);
  EXPECT_EQ(f.chart.Objects().size(), 1u) << "the first object stays";
}

TEST(XGraphLists, trend_curves_follow_their_series_axes_and_label) {
  Fixture f;
  const TDataPoint pts[] = {{0, 1}, {1, 3}, {2, 2}, {3, 5}};
  CXGraphDataSerie* s = f.chart.SetData(pts, 4, 0, 0, 1 - 1, true);
  s->m_cLabel = "flow";
  CXGraphDataSerie* t = f.chart.AddLinearTrend(*s);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->m_cLabel, "flow linear trend");
  EXPECT_EQ(f.chart.AddCubicTrend(*s)->m_cLabel, "flow cubic trend");
  const auto expected = xgraph::LinearTrend(s->PointList(), 0);
  ASSERT_EQ(t->GetCount(), 4);
  for (long i = 0; i < 4; ++i)
    EXPECT_DOUBLE_EQ(t->GetPoints()[i].fYVal, (*expected)[static_cast<std::size_t>(i)].fYVal);
  const TDataPoint one[] = {{1, 1}};
  CXGraphDataSerie* single = f.chart.SetData(one, 1, 3, 0, 0, true);
  EXPECT_EQ(f.chart.AddLinearTrend(*single), nullptr) << "one point fits no line";
}

TEST(XGraphMouse, a_zoom_drag_zooms_every_axis_records_a_level_and_reset_goes_back) {
  Fixture f;
  f.chart.SetData(kLine, 3, 0, 0, 0, true); // x and y 0..20 over the plot (50..350, 250..50)
  f.chart.SetOperation(opZoom);
  f.chart.SendMouse(WM_LBUTTONDOWN, CPoint(50, 250), MK_LBUTTON);
  f.chart.SendMouse(WM_MOUSEMOVE, CPoint(200, 150), MK_LBUTTON);
  f.chart.SendMouse(WM_LBUTTONUP, CPoint(200, 150));
  EXPECT_EQ(f.chart.GetZoomDepth(), 1);
  EXPECT_DOUBLE_EQ(f.chart.GetXAxis(0)->GetMax(), 10);
  EXPECT_DOUBLE_EQ(f.chart.GetYAxis(0)->GetMax(), 10);
  EXPECT_FALSE(f.chart.GetXAxis(0)->m_bAutoScale);
  auto notes = f.Notes();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].message, static_cast<UINT>(XG_ZOOMCHANGE));
  EXPECT_EQ(notes[0].wParam, 7u);
  // a click is not a zoom
  f.chart.SendMouse(WM_LBUTTONDOWN, CPoint(100, 100), MK_LBUTTON);
  f.chart.SendMouse(WM_LBUTTONUP, CPoint(101, 101));
  EXPECT_EQ(f.chart.GetZoomDepth(), 1);
  f.chart.ResetZoom();
  EXPECT_EQ(f.chart.GetZoomDepth(), 0);
  EXPECT_DOUBLE_EQ(f.chart.GetXAxis(0)->GetMax(), 20);
  EXPECT_TRUE(f.chart.GetXAxis(0)->m_bAutoScale);
}

TEST(XGraphMouse, pan_cursor_measure_edit_and_clicks_report_to_the_parent) {
  Fixture f;
  f.chart.SetData(kLine, 3, 0, 0, 0, true);
  f.Notes();
  f.chart.Pan();
  EXPECT_EQ(f.chart.GetOperation(), opPan);
  EXPECT_FALSE(f.chart.GetYAxis(0)->m_bAutoScale);
  f.chart.SendMouse(WM_LBUTTONDOWN, CPoint(200, 150), MK_LBUTTON);
  f.chart.SendMouse(WM_MOUSEMOVE, CPoint(185, 150), MK_LBUTTON); // 15 px = 1 unit to the left
  f.chart.SendMouse(WM_LBUTTONUP, CPoint(185, 150));
  EXPECT_DOUBLE_EQ(f.chart.GetXAxis(0)->GetMin(), 1);
  EXPECT_DOUBLE_EQ(f.chart.GetXAxis(0)->GetMax(), 21);
  f.Notes();

  f.chart.GetXAxis(0)->SetRange(0, 20);
  f.chart.SetOperation(opCursor);
  f.chart.m_bSnapCursor = true;
  f.chart.m_nSnapRange = 10;
  f.chart.SendMouse(WM_LBUTTONDOWN, CPoint(196, 147), MK_LBUTTON); // near the point (10, 10) at (200, 150)
  f.chart.SendMouse(WM_LBUTTONUP, CPoint(196, 147));
  EXPECT_EQ(f.chart.GetCursor().x, 200);
  EXPECT_EQ(f.chart.GetCursor().y, 150);
  TDataPoint at;
  ASSERT_TRUE(f.chart.GetCursorAbsolute(0, at));
  EXPECT_DOUBLE_EQ(at.fXVal, 10);
  EXPECT_FALSE(f.chart.GetCursorAbsolute(1, at));
  auto notes = f.Notes();
  ASSERT_FALSE(notes.empty());
  EXPECT_EQ(notes[0].message, static_cast<UINT>(XG_CURSORMOVED));

  f.chart.SetOperation(opMeasure);
  f.chart.SendMouse(WM_LBUTTONDOWN, CPoint(50, 250), MK_LBUTTON);
  f.chart.SendMouse(WM_LBUTTONUP, CPoint(125, 200)); // 15 px a unit across, 10 up
  ASSERT_EQ(f.chart.GetMeasures().size(), 1u);
  EXPECT_DOUBLE_EQ(f.chart.GetMeasures()[0].to.fXVal, 5);
  EXPECT_DOUBLE_EQ(f.chart.GetMeasures()[0].to.fYVal, 5);
  f.chart.DeleteMeasures();
  EXPECT_TRUE(f.chart.GetMeasures().empty());

  f.chart.SetOperation(opEditCurve);
  f.chart.SendMouse(WM_LBUTTONDOWN, CPoint(200, 150), MK_LBUTTON);
  f.chart.SendMouse(WM_MOUSEMOVE, CPoint(200, 100), MK_LBUTTON);
  f.chart.SendMouse(WM_LBUTTONUP, CPoint(200, 100));
  EXPECT_DOUBLE_EQ(f.chart.GetCurve(0)->GetPoints()[1].fYVal, 15);
  notes = f.Notes();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].message, static_cast<UINT>(XG_POINTCHANGED));
  EXPECT_EQ(notes[0].lParam, 1);

  f.chart.SetOperation(opNone);
  const struct {
    CPoint at;
    UINT message;
    LPARAM lParam;
  } clicks[] = {{{125, 175}, XG_CURVECLICK, 0}, {{300, 260}, XG_XAXISCLICK, 0}, {{40, 100}, XG_YAXISCLICK, 0}};
  for (const auto& k : clicks) {
    f.chart.SendMouse(WM_LBUTTONDOWN, k.at, MK_LBUTTON);
    f.chart.SendMouse(WM_LBUTTONUP, k.at);
    notes = f.Notes();
    ASSERT_EQ(notes.size(), 1u) << k.message;
    EXPECT_EQ(notes[0].message, k.message);
    EXPECT_EQ(notes[0].lParam, k.lParam);
  }
  EXPECT_TRUE(f.chart.GetYAxis(0)->m_bSelected);
  EXPECT_FALSE(f.chart.GetCurve(0)->m_bSelected);
  f.chart.SendMouse(WM_LBUTTONDBLCLK, CPoint(100, 60));
  f.chart.SendMessage(WM_RBUTTONUP);
  notes = f.Notes();
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].message, static_cast<UINT>(XG_GRAPHDBLCLICK));
  EXPECT_EQ(notes[1].message, static_cast<UINT>(XG_RBUTTONUP));
  f.chart.m_bInteraction = false;
  f.chart.SendMessage(WM_RBUTTONUP);
  EXPECT_TRUE(f.Notes().empty()) << "no interaction, no notification";
}

TEST(XGraphMouse, the_delete_key_deletes_selected_labels_but_never_the_first_object) {
  Fixture f;
  CRect r(10, 10, 60, 40);
  CXGraphLabel* label = f.chart.InsertLabel("note", &r);
  CXGraphLabel* centred = f.chart.InsertLabel("mid", nullptr);
  EXPECT_EQ(centred->m_clRect, CRect(150, 100, 250, 200)) << "100 by 100 around the centre";
  f.chart.SendMouse(WM_LBUTTONDOWN, CPoint(20, 20), MK_LBUTTON);
  f.chart.SendMouse(WM_LBUTTONUP, CPoint(20, 20));
  EXPECT_TRUE(label->m_bSelected);
  f.chart.Objects().front()->m_bSelected = true;
  f.chart.SendMessage(WM_KEYDOWN, VK_DELETE);
  ASSERT_EQ(f.chart.Objects().size(), 2u);
  EXPECT_EQ(f.chart.Objects()[1].get(), centred);
}

TEST(XGraphMouse, objects_are_moved_and_resized_by_dragging_and_a_reset_click_undoes_the_zoom) {
  Fixture f;
  CRect r(100, 100, 140, 130);
  CXGraphLabel* label = f.chart.InsertLabel("drag me", &r);
  f.chart.SetOperation(opMoveObject);
  f.chart.SendMouse(WM_LBUTTONDOWN, CPoint(110, 110), MK_LBUTTON);
  f.chart.SendMouse(WM_MOUSEMOVE, CPoint(130, 105), MK_LBUTTON);
  f.chart.SendMouse(WM_LBUTTONUP, CPoint(130, 105));
  EXPECT_EQ(label->m_clRect, CRect(120, 95, 160, 125));
  EXPECT_TRUE(label->m_bSelected);
  f.chart.SetOperation(opEditObject);
  f.chart.SendMouse(WM_LBUTTONDOWN, CPoint(150, 120), MK_LBUTTON);
  f.chart.SendMouse(WM_MOUSEMOVE, CPoint(200, 180), MK_LBUTTON);
  f.chart.SendMouse(WM_MOUSEMOVE, CPoint(50, 50), MK_LBUTTON); // past the opposite corner
  f.chart.SendMouse(WM_LBUTTONUP, CPoint(50, 50));
  EXPECT_EQ(label->m_clRect, CRect(120, 95, 123, 98)) << "the box keeps a size it can be grabbed by";
  f.chart.SetOperation(opMoveObject);
  f.chart.SendMouse(WM_LBUTTONDOWN, CPoint(300, 200), MK_LBUTTON); // on nothing
  f.chart.SendMouse(WM_MOUSEMOVE, CPoint(310, 210), MK_LBUTTON);
  EXPECT_EQ(label->m_clRect, CRect(120, 95, 123, 98));
  EXPECT_FALSE(label->m_bSelected);

  f.chart.SetData(kLine, 3, 0, 0, 0, true);
  f.chart.GetXAxis(0)->Zoom(2, 4);
  f.chart.SetOperation(opReset);
  f.chart.SendMouse(WM_LBUTTONDOWN, CPoint(200, 150), MK_LBUTTON);
  f.chart.SendMouse(WM_LBUTTONUP, CPoint(200, 150));
  EXPECT_EQ(f.chart.GetZoomDepth(), 0);
  EXPECT_DOUBLE_EQ(f.chart.GetXAxis(0)->GetMax(), 20);
}

TEST(XGraphWindow, a_chart_freed_with_its_window_goes_when_the_window_is_destroyed) {
  Parent parent;
  parent.CreateChild(nullptr, 0, CRect(0, 0, 200, 200));
  auto* chart = new CXGraph;
  ASSERT_TRUE(chart->Create(CRect(0, 0, 100, 100), &parent, 1));
  chart->SetFreeWithWindow(true);
  const auto life = chart->LifeToken();
  CXGraphDataSerie* curve = chart->SetData(kLine, 3, 0, 0, 0, true);
  EXPECT_FALSE(life.expired());
  parent.DestroyWindow();
  EXPECT_TRUE(life.expired());
  EXPECT_EQ(CXGraphObject::FromHandle(curve), nullptr);
  CXGraph alone;
  EXPECT_FALSE(alone.Create(CRect(0, 0, 10, 10), &parent, 1)) << "a dead parent";
}

TEST(XGraphArchive, each_section_round_trips_alone_and_flags_zero_write_nothing) {
  Fixture f;
  const std::string path = TempPath("sections.xga");
  f.chart.SetData(kLine, 3, 0, 0, 0, true);
  f.chart.GetCurve(0)->m_cLabel = "温度";
  f.chart.GetCurve(0)->m_nFillCurve = -2;
  f.chart.GetXAxis(0)->SetAxisMarker(0, 4, 0xFF, 2);
  f.chart.GetXAxis(0)->m_cDisplayFmt = "%.1f";
  f.chart.InsertLabel("label", nullptr)->m_crTextColor = 0x123456;
  f.chart.InsertDataNotation(0, 2);
  f.chart.m_crBackColor = 0x00ABCDEF;
  f.chart.m_cPrintHeader = "页眉";

  EXPECT_FALSE(f.chart.Save(path, 0));
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(f.chart.Save(path, 8)) << "no section known";
  for (unsigned flags : {1u, 2u, 4u, 7u}) {
    SCOPED_TRACE(flags);
    ASSERT_TRUE(f.chart.Save(path, flags));
    Fixture g;
    g.chart.SetData(kLine, 2, 0, 0, 0, true); // replaced only when data are loaded
    ASSERT_TRUE(g.chart.Load(path));
    EXPECT_EQ(g.chart.m_crBackColor, (flags & 1) ? 0x00ABCDEFu : 0x00FFFFFFu);
    EXPECT_EQ(g.chart.m_cPrintHeader, (flags & 1) ? "页眉" : "");
    EXPECT_EQ(g.chart.GetCurve(0)->GetCount(), (flags & 2) ? 3 : 2);
    if (flags & 2) {
      EXPECT_EQ(g.chart.GetCurve(0)->m_cLabel, "温度");
      EXPECT_EQ(g.chart.GetCurve(0)->m_nFillCurve, -2);
      EXPECT_EQ(g.chart.GetCurve(0)->GetPoints()[2].fYVal, 20);
      EXPECT_EQ(g.chart.GetXAxis(0)->m_AxisMarkers.size(), 1u);
      EXPECT_EQ(g.chart.GetXAxis(0)->m_cDisplayFmt, "%.1f");
      EXPECT_TRUE(g.chart.GetCurve(0)->OwnsPoints());
    }
    EXPECT_EQ(g.chart.Objects().size(), (flags & 4) ? 3u : 1u);
    if (flags & 4) {
      const auto* label = dynamic_cast<const CXGraphLabel*>(g.chart.Objects()[1].get());
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->m_cText, "label");
      EXPECT_EQ(label->m_crTextColor, 0x123456u);
      EXPECT_NE(dynamic_cast<const CXGraphDataNotation*>(g.chart.Objects()[2].get()), nullptr);
    }
  }
  std::filesystem::remove(path);
}

TEST(XGraphArchive, every_cut_or_damaged_file_is_refused_and_leaves_the_chart_as_it_was) {
  Fixture f;
  const std::string path = TempPath("whole.xga");
  f.chart.SetData(kLine, 3, 0, 0, 0, true);
  f.chart.InsertLabel("x", nullptr);
  ASSERT_TRUE(f.chart.Save(path, 7));
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(path, bytes));
  const std::string cut = TempPath("cut.xga");
  Fixture g;
  g.chart.SetData(kLine, 2, 0, 0, 0, true);
  g.chart.m_crBackColor = 0x0000FF00;
  auto unchanged = [&] {
    return g.chart.GetCurveCount() == 1 && g.chart.GetCurve(0)->GetCount() == 2 && g.chart.m_crBackColor == 0x0000FF00u &&
           g.chart.Objects().size() == 1u;
  };
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    ASSERT_TRUE(WriteFileAtomic(cut, bytes.substr(0, n)));
    EXPECT_FALSE(g.chart.Load(cut)) << "cut at " << n;
    ASSERT_TRUE(unchanged()) << "cut at " << n;
  }
  const struct {
    std::size_t at;
    char value;
    const char* what;
  } damage[] = {{0, 2, "version"}, {5, 'x', "signature"}, {8, 0x10, "unknown section"}, {8, 0, "no section"}};
  for (const auto& d : damage) {
    std::string bad = bytes;
    bad[d.at] = d.value;
    ASSERT_TRUE(WriteFileAtomic(cut, bad));
    EXPECT_FALSE(g.chart.Load(cut)) << d.what;
    EXPECT_TRUE(unchanged()) << d.what;
  }
  ASSERT_TRUE(WriteFileAtomic(cut, bytes + "x"));
  EXPECT_FALSE(g.chart.Load(cut)) << "bytes after the end";
  EXPECT_FALSE(g.chart.Load(TempPath("missing.xga")));
  EXPECT_FALSE(f.chart.Save(TempPath("no-such-dir") + "/a.xga", 7));
  EXPECT_TRUE(g.chart.Load(path));
  EXPECT_EQ(g.chart.GetCurve(0)->GetCount(), 3);
  std::filesystem::remove(path);
  std::filesystem::remove(cut);
}

TEST(XGraphArchive, a_notation_before_the_first_point_is_refused_on_load_and_not_painted) {
  Fixture f;
  const std::string path = TempPath("notation.xga");
  f.chart.SetData(kLine, 3, 0, 0, 0, true);
  CXGraphDataNotation* dn = f.chart.InsertDataNotation(0, 1);
  ASSERT_NE(dn, nullptr);
  dn->m_cText = "n";
  ASSERT_TRUE(f.chart.Save(path, 7));
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(path, bytes));
  // the notation is the last object: its point number, then the text "n" with its length
  const std::size_t at = bytes.size() - 1 - 4 - 4;
  ASSERT_EQ(bytes[at], 1);
  const std::string bad = TempPath("notation-bad.xga");
  bytes.replace(at, 4, "\xFF\xFF\xFF\xFF"); // -1
  ASSERT_TRUE(WriteFileAtomic(bad, bytes));
  Fixture g;
  EXPECT_FALSE(g.chart.Load(bad));
  EXPECT_EQ(g.chart.Objects().size(), 1u);

  // a notation whose point number went below the first point is left out of the picture
  dn->m_nIndex = -1;
  const CRect before(1, 2, 3, 4);
  dn->m_clRect = before;
  Gdiplus::Bitmap picture(400, 300);
  f.chart.Render(picture);
  EXPECT_EQ(dn->m_clRect, before);
  dn->m_nIndex = 1;
  f.chart.Render(picture);
  EXPECT_NE(dn->m_clRect, before) << "a valid notation is placed by its point";
  std::filesystem::remove(path);
  std::filesystem::remove(bad);
}

TEST(XGraphPicture, the_curve_shows_in_its_colour_on_the_inner_colour_and_saves_as_a_bitmap_file) {
  Fixture f;
  f.chart.m_crInnerColor = 0x00FFFFFF;
  const TDataPoint flat[] = {{0, 5}, {20, 5}, {20, 5}};
  CXGraphDataSerie* s = f.chart.SetData(flat, 2, 0, 0, 0, true); // a level line through the middle
  s->m_crColor = 0x000000FF;                                        // red
  s->m_nLineSize = 3;
  f.chart.GetYAxis(0)->SetRange(0, 10);
  f.chart.GetYAxis(0)->m_bShowGrid = false;
  f.chart.GetXAxis(0)->m_bShowGrid = false;
  Gdiplus::Bitmap picture(400, 300);
  f.chart.Render(picture);
  EXPECT_EQ(picture.GetPixel(200, 150), 0xFFFF0000u) << "the line at y 5 of 0..10";
  EXPECT_EQ(picture.GetPixel(200, 100), 0xFFFFFFFFu) << "the inner colour above it";
  const std::string bmp = TempPath("chart.bmp");
  ASSERT_TRUE(f.chart.SaveBitmap(bmp));
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(bmp, bytes));
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  EXPECT_EQ(bytes.size(), 54u + 400u * 3u * 300u);
  std::filesystem::remove(bmp);
  EXPECT_FALSE(f.chart.SaveBitmap(TempPath("no-such-dir") + "/c.bmp"));
}

TEST(XGraphPicture, sizes_and_boxes_far_outside_any_window_paint_read_back_and_drag_within_reach) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kLimit = xgraph::kPixelLimit;
  Fixture f;
  f.chart.SetData(kLine, 3, 0, 0, 0, true);
  f.chart.GetXAxis(0)->m_nTickSize = kMax;
  f.chart.GetYAxis(0)->m_nTickSize = kMin;
  f.chart.GetYAxis(0)->SetAxisMarker(0, 1e300, 0xFF, 0);
  CXGraphDataSerie& curve = *f.chart.GetCurve(0);
  curve.m_nLineSize = kMax;
  curve.m_nMarkerSize = kMin;
  curve.m_bShowMarker = true;
  f.chart.InsertDataNotation(0, 2)->m_cText = "n";
  const CRect everywhere(kMin, kMin, kMax, kMax);
  CXGraphLabel* label = f.chart.InsertLabel("everywhere", &everywhere);
  label->m_crColor = 0x00336699;
  LOGFONTW font{};
  font.lfHeight = kMin;
  label->SetFont(font);
  f.chart.SetCursor(CPoint(kMin, kMax));

  // the cursor's value: the axis' linear reading of a position far left of its span 50..350 over 0..20
  TDataPoint at{};
  ASSERT_TRUE(f.chart.GetCursorAbsolute(0, at));
  EXPECT_NEAR(at.fXVal, (static_cast<double>(kMin) - 50.0) / 300.0 * 20.0, 1e-3);

  Gdiplus::Bitmap picture(400, 300);
  f.chart.Render(picture);
  EXPECT_EQ(picture.GetPixel(5, 5), 0xFF996633u) << "a box over every pixel fills the whole picture";

  const std::string path = TempPath("far.xga");
  ASSERT_TRUE(f.chart.Save(path, PERSIST_PROPERTIES | PERSIST_DATA | PERSIST_OBJECTS));
  Fixture g;
  ASSERT_TRUE(g.chart.Load(path));
  EXPECT_EQ(g.chart.GetXAxis(0)->m_nTickSize, kMax) << "the archive keeps what the chart held";
  EXPECT_EQ(g.chart.Objects().back()->m_clRect, everywhere);
  g.chart.SetGraphMargins(kMax, kMax, kMax, kMax);
  g.chart.Render(picture);
  EXPECT_EQ(picture.GetPixel(5, 5), 0xFF996633u);
  g.chart.SetGraphMargins(50, 50, 50, 50);

  // dragging the box moves it from the nearest drawable place
  g.chart.SetOperation(opMoveObject);
  g.chart.SendMouse(WM_LBUTTONDOWN, CPoint(100, 200), MK_LBUTTON);
  g.chart.SendMouse(WM_MOUSEMOVE, CPoint(110, 205), MK_LBUTTON);
  g.chart.SendMouse(WM_LBUTTONUP, CPoint(110, 205));
  EXPECT_EQ(g.chart.Objects().back()->m_clRect, CRect(-kLimit + 10, -kLimit + 5, kLimit + 10, kLimit + 5));
  std::filesystem::remove(path);
}

TEST(XGraphPicture, an_archive_whose_margins_leave_no_room_loads_and_paints) {
  // A damaged archive: the left margin reads 1929379910 pixels; the rest of the file is sound.
  Fixture f;
  ASSERT_TRUE(f.chart.Load(std::string(VESK_TEST_DATA_DIR) + "/data/wide-margins.xga"));
  EXPECT_EQ(f.chart.GetGraphMargins().left, 1929379910) << "kept as read";
  EXPECT_EQ(f.chart.GetCurveCount(), 2);
  Gdiplus::Bitmap picture(400, 300);
  f.chart.Render(picture);
  EXPECT_EQ(picture.GetPixel(2, 2), 0xFFFFFFFFu) << "the white background where no plot fits";
}
