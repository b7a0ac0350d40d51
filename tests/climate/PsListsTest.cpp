// PsListsTest.cpp - process lines and the chart's point and line lists: naming, merging, removal
// that keeps line references, range checks and the heat-moisture ratio.
#include "PsChartTestUtil.h"

#include <cmath>

namespace {

class PsLists : public PsChartTest {
protected:
  // A point of the chart's list at (h, d), named.
  int Add(double h, double d, const std::string& name = {}) {
    CPsPoint p(&chart, h, d);
    p.SetName(name);
    return chart.AddPoint(p);
  }
  int Line(int start, int end, double airflow = 1.0) {
    CPsLine l(&chart);
    l.SetStartPoint(start);
    l.SetEndPoint(end);
    l.SetAirflow(airflow);
    return chart.AddLine(l);
  }
};

TEST_F(PsLists, line_name_joins_its_point_names_in_direction) {
  Add(40, 8, "A");
  Add(50, 10, "B");
  CPsLine l(&chart);
  EXPECT_EQ(l.GetName(), ""); // ends not set
  ASSERT_TRUE(l.SetStartPoint(0));
  EXPECT_EQ(l.GetName(), "");
  ASSERT_TRUE(l.SetEndPoint(1));
  EXPECT_EQ(l.GetName(), "AB");
  l.SwapPoint();
  EXPECT_EQ(l.GetName(), "BA");
  EXPECT_EQ(CPsLine().GetName(), "");
}

TEST_F(PsLists, long_point_names_give_the_whole_line_name) {
  const std::string a(200, 'a'), b(150, 'b');
  Add(40, 8, a);
  Add(50, 10, b);
  ASSERT_EQ(Line(0, 1), 0);
  const std::string first = chart.GetLineAt(0).GetName();
  EXPECT_EQ(first, a + b);
  // A second name does not disturb the first.
  CPsLine other(&chart);
  other.SetStartPoint(1), other.SetEndPoint(0);
  EXPECT_EQ(other.GetName(), b + a);
  EXPECT_EQ(first, a + b);
}

TEST_F(PsLists, line_ends_must_name_a_point_or_be_unset) {
  Add(40, 8, "A");
  CPsLine l(&chart);
  struct Case {
    int index;
    bool ok;
  } cases[] = {{0, true}, {-1, true}, {1, false}, {-2, false}, {-100, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(l.SetStartPoint(c.index), c.ok) << c.index;
    EXPECT_EQ(l.SetEndPoint(c.index), c.ok) << c.index;
  }
  EXPECT_EQ(l.GetStartPoint(), -1); // the last accepted value
  CPsLine loose;
  EXPECT_FALSE(loose.SetStartPoint(0));
  EXPECT_FALSE(loose.SetEndPoint(-1));
}

TEST_F(PsLists, adding_a_line_with_an_end_outside_the_points_is_refused) {
  Add(40, 8, "A");
  CPsLine l;
  l.SetOwner(nullptr);
  // Filled through another chart that has more points, then offered to this one.
  QelIdGraph big;
  for (int i = 0; i < 5; ++i)
    big.AddPoint(CPsPoint(&big, 30 + i, 5));
  l.SetOwner(&big);
  ASSERT_TRUE(l.SetStartPoint(0));
  ASSERT_TRUE(l.SetEndPoint(4));
  EXPECT_EQ(chart.AddLine(l), -1);
  EXPECT_EQ(chart.GetLineCount(), 0);
}

TEST_F(PsLists, airflow_must_be_positive) {
  CPsLine l(&chart);
  for (double g : {0.0, -1.0, std::nan("")})
    EXPECT_FALSE(l.SetAirflow(g)) << g;
  EXPECT_EQ(l.GetAirflow(), 0.0);
  EXPECT_TRUE(l.SetAirflow(2.5));
  EXPECT_EQ(l.GetAirflow(), 2.5);
}

TEST_F(PsLists, same_direction_line_merges_and_opposite_direction_is_new) {
  Add(40, 8, "A");
  Add(50, 10, "B");
  ASSERT_EQ(Line(0, 1, 2.0), 0);
  EXPECT_EQ(Line(0, 1, 5.0), 0);
  EXPECT_EQ(chart.GetLineAt(0).GetAirflow(), 5.0);
  EXPECT_EQ(Line(0, 1, 0.0), 0); // a refused airflow leaves the old one
  EXPECT_EQ(chart.GetLineAt(0).GetAirflow(), 5.0);
  EXPECT_EQ(Line(1, 0, 3.0), 1);
  EXPECT_EQ(chart.GetLineCount(), 2);
}

TEST_F(PsLists, removing_a_point_shifts_line_references_and_used_points_stay) {
  Add(40, 8, "P0");
  Add(45, 9, "P1");
  Add(50, 10, "P2");
  ASSERT_EQ(Line(1, 2), 0);
  ASSERT_TRUE(chart.RemovePointAt(0));
  EXPECT_EQ(chart.GetLineAt(0).GetStartPoint(), 0);
  EXPECT_EQ(chart.GetLineAt(0).GetEndPoint(), 1);
  EXPECT_EQ(chart.GetLineAt(0).GetName(), "P1P2");
  EXPECT_FALSE(chart.RemovePointAt(0)); // the line starts there
  EXPECT_FALSE(chart.RemovePointAt(1)); // and ends there
  EXPECT_FALSE(chart.RemovePointAt(2)); // no such point
  EXPECT_EQ(chart.GetPointCount(), 2);
}

TEST_F(PsLists, remove_all_points_keeps_exactly_the_used_ones) {
  for (int i = 0; i < 4; ++i)
    Add(40 + i, 8, "Q" + std::to_string(i));
  QelIdGraph free;
  for (int i = 0; i < 4; ++i)
    free.AddPoint(CPsPoint(&free, 40 + i, 8));
  EXPECT_TRUE(free.RemoveAllPoint());
  EXPECT_EQ(free.GetPointCount(), 0);

  ASSERT_EQ(Line(3, 1), 0);
  EXPECT_FALSE(chart.RemoveAllPoint());
  ASSERT_EQ(chart.GetPointCount(), 2);
  EXPECT_EQ(chart.GetLineAt(0).GetName(), "Q3Q1");
  EXPECT_TRUE(chart.RemoveAllLine());
  EXPECT_EQ(chart.GetLineCount(), 0);
}

TEST_F(PsLists, unnamed_points_take_the_first_free_anonymous_name) {
  ASSERT_EQ(Add(40, 8), 0);
  ASSERT_EQ(Add(41, 8), 1);
  EXPECT_EQ(chart.GetPointAt(0).GetName(), "*U0");
  EXPECT_EQ(chart.GetPointAt(1).GetName(), "*U1");
  ASSERT_TRUE(chart.RemovePointAt(0));
  ASSERT_EQ(Add(42, 8), 1);
  EXPECT_EQ(chart.GetPointAt(1).GetName(), "*U0");
  EXPECT_EQ(Add(43, 8, "*U1"), -1); // a duplicate name
  EXPECT_EQ(chart.GetAnonymousLineName(), "*U0");
}

TEST_F(PsLists, anonymous_names_start_with_star_u_and_have_three_bytes) {
  const std::pair<const char*, bool> cases[] = {{"*U", false}, {"*U7", true}, {"*Uxyz", true}, {"U*1", false}, {"", false}};
  for (const auto& [name, anonymous] : cases)
    EXPECT_EQ(QelIdGraph::IsAnonymous(name), anonymous) << name;
}

TEST_F(PsLists, only_states_inside_the_chart_range_are_added) {
  struct Case {
    const char* what;
    CPsPoint p;
    bool added;
  } cases[] = {
      {"t = 61", [&] { CPsPoint p(&chart); p.Set_D_T(5, 61); return p; }(), false},
      {"t = 60", [&] { CPsPoint p(&chart); p.Set_D_T(5, 60); return p; }(), true},
      {"t = -20", [&] { CPsPoint p(&chart); p.Set_D_T(0.1, -20); return p; }(), true},
      {"d = 42.5", [&] { CPsPoint p(&chart); p.Set_D_T(42.5, 55); return p; }(), false},
      {"d = 42", [&] { CPsPoint p(&chart); p.Set_D_T(42, 55); return p; }(), true},
      {"d = -0.5", [&] { CPsPoint p(&chart); p.Set_D_T(-0.5, 20); return p; }(), false},
      {"RH 100.2", State(20, 100.2), false},
      {"RH 100", State(20, 100), true},
      {"RH 100 at 0 °C", State(0, 100), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(chart.AddPoint(c.p) >= 0, c.added) << c.what;
}

TEST_F(PsLists, searches_start_at_their_from_position) {
  Add(40, 8, "A");
  Add(50, 10, "B");
  Add(40, 8, "C"); // same state as A
  Line(0, 1);
  Line(2, 1);
  int i = -1;
  EXPECT_TRUE(chart.FindPtByEH(CPsPoint(nullptr, 40, 8), i, 1));
  EXPECT_EQ(i, 2);
  EXPECT_FALSE(chart.ContainsPtByEH(CPsPoint(nullptr, 40, 8.0000001)));
  EXPECT_TRUE(chart.FindLnByEndPt(1, i, 1));
  EXPECT_EQ(i, 1);
  EXPECT_TRUE(chart.FindLnByName("CB", i));
  EXPECT_EQ(i, 1);
  EXPECT_FALSE(chart.ContainsLnByStartPt(-1));
  EXPECT_FALSE(chart.ContainsPtByName("A", 3));
  EXPECT_TRUE(chart.ContainsPtByName("C", 2));
}

TEST_F(PsLists, heat_moisture_and_their_ratio_of_a_line) {
  Add(40, 8, "A");
  Add(50, 10, "B");
  Add(50, 8, "C");
  Add(40, 8.0000000001, "D"); // same enthalpy and, below 1e-9 g/kg, the same humidity as A
  struct Case {
    int start, end;
    double rsb;
    const char* text;
  } cases[] = {
      {0, 1, 5000.0, "5000"},
      {0, 2, INFINITY, "+∞"},
      {2, 0, -INFINITY, "-∞"},
  };
  for (const Case& c : cases) {
    CPsLine l(&chart);
    l.SetStartPoint(c.start), l.SetEndPoint(c.end);
    EXPECT_EQ(l.GetRSB(), c.rsb);
    std::string text;
    l.FormatRSB("%g", text);
    EXPECT_EQ(text, c.text);
  }
  CPsLine ab(&chart);
  ab.SetStartPoint(0), ab.SetEndPoint(1), ab.SetAirflow(2);
  EXPECT_NEAR(ab.GetQ(), 20.0, 1e-12);
  EXPECT_NEAR(ab.GetW(), 0.004, 1e-15);
  CPsLine none(&chart);
  none.SetStartPoint(0), none.SetEndPoint(3);
  EXPECT_TRUE(std::isnan(none.GetRSB()));
  std::string text;
  none.FormatRSB("%g", text);
  EXPECT_NE(text.find("nan"), std::string::npos);
  EXPECT_TRUE(std::isnan(CPsLine(&chart).GetQ())); // no ends
}

TEST_F(PsLists, rsb_ends_the_line_on_the_saturation_curve) {
  const int room = chart.AddPoint(State(26, 50, "N"));
  CPsLine l(&chart);
  l.SetStartPoint(room);
  l.SetRSB(-6000.0); // cooling with dehumidification runs down to saturation
  ASSERT_EQ(l.GetEndPoint(), 1);
  const CPsPoint end = chart.GetPointAt(1);
  EXPECT_NEAR(end.Get_Fa(), 100.0, 0.05);
  EXPECT_NEAR(l.GetRSB(), -6000.0, 1e-6 * 6000.0);
  EXPECT_LT(end.Get_T(), 26.0);
  // Heating without moisture never reaches saturation: the line stays as it was.
  CPsLine up(&chart);
  up.SetStartPoint(room);
  up.SetRSB(INFINITY);
  EXPECT_EQ(up.GetEndPoint(), -1);
  EXPECT_EQ(chart.GetPointCount(), 2);
}

} // namespace
