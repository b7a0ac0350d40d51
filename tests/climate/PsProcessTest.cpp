// PsProcessTest.cpp - air-handling processes on the chart: end states by target property, mixing,
// supply air for a room's loads and the single-return-air summer process.
#include "PsChartTestUtil.h"

#include <cmath>

namespace {

using PsProcess = PsChartTest;

constexpr double kInf = INFINITY;

TEST_F(PsProcess, end_state_takes_the_target_value_on_the_process_line) {
  const CPsPoint start = State(26, 55);
  const double rsb = 9000.0; // a room's heat-moisture ratio, kJ/kg
  struct Case {
    int kind;
    double value;
    double (*read)(const CPsPoint&);
    double tol;
  } cases[] = {
      {kPsByTemperature, 18.0, [](const CPsPoint& p) { return p.Get_T(); }, 1e-9},
      {kPsByRH, 90.0, [](const CPsPoint& p) { return p.Get_Fa(); }, 0.01},
      {kPsByHumidity, 9.5, [](const CPsPoint& p) { return p.GetHumidity(); }, 1e-9},
      {kPsByEnthalpy, 40.0, [](const CPsPoint& p) { return p.GetEnthalpy(); }, 1e-9},
      {kPsByWetBulb, 16.0, [](const CPsPoint& p) { return p.Get_Ts(); }, 0.01},
      {kPsByDewPoint, 12.0, [](const CPsPoint& p) { return p.Get_Tl(); }, 1e-6},
      {kPsByVaporPress, 1500.0, [](const CPsPoint& p) { return p.Get_Pq(); }, 1e-6},
  };
  for (const Case& c : cases) {
    CPsPoint end(&chart);
    ASSERT_TRUE(CalPsPoint(start, rsb, c.kind, c.value, end)) << c.kind;
    EXPECT_NEAR(c.read(end), c.value, c.tol) << c.kind;
    // On the process line: the ratio from start to end is ε.
    const double ratio = (end.GetEnthalpy() - start.GetEnthalpy()) / (end.GetHumidity() - start.GetHumidity()) * 1000.0;
    EXPECT_NEAR(ratio, rsb, 1e-6 * rsb) << c.kind;
    EXPECT_TRUE(end.GetName().empty());
    EXPECT_EQ(end.GetOwner(), &chart);
  }
}

TEST_F(PsProcess, saturated_start_is_its_own_end_for_every_kind) {
  // A saturated state whose relative humidity comes out exactly 100.
  CPsPoint start(&chart);
  double t = 20.0;
  start.Set_T_Fa(t, 100.0);
  for (double x = 0.0; start.Get_Fa() != 100.0 && x < 10.0; x += 0.37)
    start.Set_T_Fa(t = 15.0 + x, 100.0);
  ASSERT_EQ(start.Get_Fa(), 100.0);
  start.SetName("S");
  for (int kind : {0, 1, 2, 3, 4, 5, 6, 7, -1}) {
    CPsPoint end(&chart);
    ASSERT_TRUE(CalPsPoint(start, 5000.0, kind, 12.0, end)) << kind;
    EXPECT_EQ(end.GetName(), "S");
    EXPECT_EQ(end.GetEnthalpy(), start.GetEnthalpy());
  }
}

TEST_F(PsProcess, unknown_kinds_parallel_targets_and_ownerless_starts_fail) {
  const CPsPoint start = State(26, 55);
  struct Case {
    int kind;
    double rsb;
  } cases[] = {{7, 5000}, {-1, 5000}, {kPsByEnthalpy, 0.0}, {kPsByHumidity, kInf}, {kPsByHumidity, -kInf}};
  for (const Case& c : cases) {
    CPsPoint end(&chart, 1.0, 1.0);
    EXPECT_FALSE(CalPsPoint(start, c.rsb, c.kind, 10.0, end)) << c.kind << " " << c.rsb;
    EXPECT_EQ(end.GetEnthalpy(), 1.0);
  }
  CPsPoint end;
  EXPECT_FALSE(CalPsPoint(CPsPoint(nullptr, 50, 10), 5000, kPsByTemperature, 20, end));
}

TEST_F(PsProcess, line_by_ratio_adds_the_end_point_and_the_line) {
  const int n = chart.AddPoint(State(26, 55, "N"));
  int p = -9, l = -9;
  EXPECT_FALSE(chart.AddPsLineByRsb(-1, 5000, 2, kPsByTemperature, 18, p, l));
  EXPECT_FALSE(chart.AddPsLineByRsb(1, 5000, 2, kPsByTemperature, 18, p, l));
  EXPECT_FALSE(chart.AddPsLineByRsb(n, 5000, -2, kPsByTemperature, 18, p, l));
  EXPECT_EQ(chart.GetPointCount(), 1);
  ASSERT_TRUE(chart.AddPsLineByRsb(n, 5000, 2, kPsByTemperature, 18, p, l));
  EXPECT_EQ(p, 1);
  EXPECT_EQ(l, 0);
  EXPECT_EQ(chart.GetPointAt(p).GetName(), "*U0");
  EXPECT_EQ(chart.GetLineAt(l).GetName(), "N*U0");
  EXPECT_EQ(chart.GetLineAt(l).GetAirflow(), 2.0);
  EXPECT_NEAR(chart.GetLineAt(l).GetRSB(), 5000.0, 1e-6 * 5000.0);
}

TEST_F(PsProcess, line_by_ratio_from_a_saturated_point_fails_on_the_duplicate_name) {
  CPsPoint sat(&chart);
  double t = 20.0;
  sat.Set_T_Fa(t, 100.0);
  for (double x = 0.0; sat.Get_Fa() != 100.0 && x < 10.0; x += 0.37)
    sat.Set_T_Fa(t = 15.0 + x, 100.0);
  ASSERT_EQ(sat.Get_Fa(), 100.0);
  sat.SetName("S");
  const int s = chart.AddPoint(sat);
  ASSERT_EQ(s, 0);
  int p = -9, l = -9;
  EXPECT_FALSE(chart.AddPsLineByRsb(s, 5000, 2, kPsByTemperature, 10, p, l));
  EXPECT_EQ(chart.GetPointCount(), 1);
  EXPECT_EQ(chart.GetLineCount(), 0);
}

TEST_F(PsProcess, mixing_weighs_the_streams_by_airflow) {
  const int w = chart.AddPoint(State(35, 50, "W"));
  const int r = chart.AddPoint(State(26, 55, "R"));
  int mix = -1;
  ASSERT_TRUE(chart.AddMixPsLines(w, r, mix, 1.0, 5.0));
  const CPsPoint pw = chart.GetPointAt(w), pr = chart.GetPointAt(r), pm = chart.GetPointAt(mix);
  EXPECT_NEAR(pm.GetEnthalpy(), (pw.GetEnthalpy() + 4 * pr.GetEnthalpy()) / 5, 1e-12);
  EXPECT_NEAR(pm.GetHumidity(), (pw.GetHumidity() + 4 * pr.GetHumidity()) / 5, 1e-12);
  ASSERT_EQ(chart.GetLineCount(), 2);
  EXPECT_EQ(chart.GetLineAt(0).GetAirflow(), 1.0);
  EXPECT_EQ(chart.GetLineAt(1).GetAirflow(), 4.0);
  // Mixing again into the same point overwrites its state and keeps its name.
  chart.GetPointAt(mix).SetName("M");
  ASSERT_TRUE(chart.AddMixPsLines(w, r, mix, 2.5, 5.0));
  EXPECT_EQ(chart.GetPointAt(mix).GetName(), "M");
  EXPECT_NEAR(chart.GetPointAt(mix).GetEnthalpy(), (pw.GetEnthalpy() + pr.GetEnthalpy()) / 2, 1e-12);
  EXPECT_EQ(chart.GetLineCount(), 2);
  EXPECT_EQ(chart.GetLineAt(1).GetAirflow(), 2.5);
}

TEST_F(PsProcess, all_of_stream_one_gives_its_state_and_a_line_without_airflow) {
  const int a = chart.AddPoint(State(35, 50, "A"));
  const int b = chart.AddPoint(State(20, 40, "B"));
  int mix = -1;
  ASSERT_TRUE(chart.AddMixPsLines(a, b, mix, 3.0, 3.0));
  EXPECT_EQ(chart.GetPointAt(mix).GetEnthalpy(), chart.GetPointAt(a).GetEnthalpy());
  EXPECT_EQ(chart.GetLineAt(0).GetAirflow(), 3.0);
  EXPECT_EQ(chart.GetLineAt(1).GetAirflow(), 0.0);
}

TEST_F(PsProcess, mixing_refuses_bad_streams_and_no_airflow) {
  const int a = chart.AddPoint(State(35, 50, "A"));
  const int b = chart.AddPoint(State(20, 40, "B"));
  struct Case {
    int p1, p2;
    double g1, g;
  } cases[] = {{a, a, 1, 2}, {a, 2, 1, 2}, {-1, b, 1, 2}, {a, b, 3, 2}, {a, b, -1, 2}, {a, b, 0, 0}, {a, b, 0, -1}};
  for (const Case& c : cases) {
    int mix = -1;
    EXPECT_FALSE(chart.AddMixPsLines(c.p1, c.p2, mix, c.g1, c.g)) << c.p1 << c.p2 << " " << c.g1 << " " << c.g;
    EXPECT_EQ(mix, -1);
  }
  int none = 9; // a mix index that names no point
  EXPECT_FALSE(chart.AddMixPsLines(a, b, none, 1, 2));
  EXPECT_EQ(chart.GetPointCount(), 2);
  EXPECT_EQ(chart.GetLineCount(), 0);
}

TEST_F(PsProcess, mixing_into_fog_gives_a_saturated_point_and_no_lines) {
  // Cold saturated air with hot saturated air: the straight mix lies beyond saturation.
  const int cold = chart.AddPoint(State(0, 100, "C"));
  const int hot = chart.AddPoint(State(36, 100, "H"));
  ASSERT_EQ(hot, 1);
  int mix = -1;
  ASSERT_TRUE(chart.AddMixPsLines(cold, hot, mix, 1.0, 2.0));
  ASSERT_EQ(mix, 2);
  EXPECT_NEAR(chart.GetPointAt(mix).Get_Fa(), 100.0, 1e-6);
  EXPECT_EQ(chart.GetLineCount(), 0);
}

TEST_F(PsProcess, supply_air_for_a_given_temperature_difference_meets_both_loads) {
  const int n = chart.AddPoint(State(26, 55, "N"));
  const double q = 36000.0, w = 4.0; // kJ/h and kg/h: ε = 9000 kJ/kg
  double dt = 8.0;
  int s = -1, l = -1;
  ASSERT_TRUE(chart.CalSendAirflow(n, q, w, dt, s, l, 90.0));
  EXPECT_EQ(dt, 8.0);
  EXPECT_NEAR(chart.GetPointAt(s).Get_T(), 18.0, 1e-9);
  const CPsLine line = chart.GetLineAt(l);
  EXPECT_EQ(line.GetStartPoint(), s);
  EXPECT_EQ(line.GetEndPoint(), n);
  EXPECT_NEAR(line.GetAirflow(), q / (chart.GetPointAt(n).GetEnthalpy() - chart.GetPointAt(s).GetEnthalpy()), 1e-9);
  // The supply air takes up exactly the room's heat and moisture.
  EXPECT_NEAR(line.GetQ(), q, 1e-6 * q);
  EXPECT_NEAR(line.GetW(), w, 1e-6 * w);
}

TEST_F(PsProcess, supply_air_without_a_temperature_difference_lies_on_the_humidity_curve) {
  const int n = chart.AddPoint(State(26, 55, "N"));
  const double q = 36000.0, w = 4.0;
  double dt = 999.0;
  int s = -1, l = -1;
  ASSERT_TRUE(chart.CalSendAirflow(n, q, w, dt, s, l, 90.0));
  const CPsPoint supply = chart.GetPointAt(s);
  EXPECT_NEAR(supply.Get_Fa(), 90.0, 0.01);
  EXPECT_NEAR(dt, 26.0 - supply.Get_T(), 1e-9);
  const CPsLine line = chart.GetLineAt(l);
  EXPECT_EQ(line.GetStartPoint(), s);
  EXPECT_EQ(line.GetEndPoint(), n);
  EXPECT_NEAR(line.GetQ(), q, 1e-6 * q);
}

TEST_F(PsProcess, supply_point_given_keeps_its_name) {
  const int n = chart.AddPoint(State(26, 55, "N"));
  int s = chart.AddPoint(State(20, 60, "S"));
  double dt = 6.0;
  int l = -1;
  ASSERT_TRUE(chart.CalSendAirflow(n, 36000.0, 4.0, dt, s, l, 90.0));
  EXPECT_EQ(s, 1);
  EXPECT_EQ(chart.GetPointAt(s).GetName(), "S");
  EXPECT_NEAR(chart.GetPointAt(s).Get_T(), 20.0, 1e-9);
  EXPECT_FALSE(chart.CalSendAirflow(5, 36000.0, 4.0, dt, s, l, 90.0));
  int none = 9; // a supply index that names no point is refused, not written through
  EXPECT_FALSE(chart.CalSendAirflow(n, 36000.0, 4.0, dt, none, l, 90.0));
  EXPECT_EQ(chart.GetPointCount(), 2);
}

struct SummerResult {
  int supply = -1, coil = -1, mix = -1, line = -1;
  double dt;
};

TEST_F(PsProcess, summer_process_with_a_fresh_air_share_mixes_and_chains_its_lines) {
  const int n = chart.AddPoint(State(26, 55, "N"));
  const int o = chart.AddPoint(State(34, 60, "W"));
  SummerResult r;
  r.dt = 8.0;
  ASSERT_TRUE(chart.CalOneReturnAirSummer(n, 36000.0, 4.0, o, 20.0, r.dt, r.supply, r.coil, r.mix, r.line, 95.0,
                                          1.0, 0.5));
  const double g = chart.GetLineAt(r.line).GetAirflow();
  int i = -1;
  // Outdoor and return air into the mix: one fifth outdoor.
  ASSERT_TRUE(chart.FindLnByStartPt(o, i));
  EXPECT_NEAR(chart.GetLineAt(i).GetAirflow(), 0.2 * g, 1e-9);
  const int ret = chart.GetLineAt(i + 1).GetStartPoint();
  EXPECT_NEAR(chart.GetPointAt(ret).Get_T(), 26.5, 1e-9); // return air warmed by 0.5 K
  EXPECT_NEAR(chart.GetLineAt(i + 1).GetAirflow(), 0.8 * g, 1e-9);
  // Mix -> coil -> fan -> supply -> room, and room -> return.
  const CPsPoint supply = chart.GetPointAt(r.supply), coil = chart.GetPointAt(r.coil);
  EXPECT_NEAR(coil.Get_Fa(), 95.0, 1e-6);
  EXPECT_NEAR(coil.GetHumidity(), supply.GetHumidity(), 1e-12);
  ASSERT_TRUE(chart.FindLnByStartPt(r.mix, i));
  EXPECT_EQ(chart.GetLineAt(i).GetEndPoint(), r.coil);
  ASSERT_TRUE(chart.FindLnByStartPt(r.coil, i));
  const int fan = chart.GetLineAt(i).GetEndPoint();
  EXPECT_NEAR(chart.GetPointAt(fan).Get_T(), supply.Get_T() - 1.0, 1e-9);
  ASSERT_TRUE(chart.FindLnByStartPt(fan, i));
  EXPECT_EQ(chart.GetLineAt(i).GetEndPoint(), r.supply);
  EXPECT_TRUE(chart.ContainsLnByStartPt(n));
  for (int k = 0; k < chart.GetLineCount(); ++k) {
    if (chart.GetLineAt(k).GetStartPoint() != o && chart.GetLineAt(k).GetStartPoint() != ret) {
      EXPECT_NEAR(chart.GetLineAt(k).GetAirflow(), g, 1e-9) << chart.GetLineAt(k).GetName();
    }
  }
  EXPECT_EQ(chart.GetLineCount(), 7);
}

TEST_F(PsProcess, summer_process_with_a_fresh_airflow_mixes_that_much_outdoor_air) {
  const int n = chart.AddPoint(State(26, 55, "N"));
  const int o = chart.AddPoint(State(34, 60, "W"));
  SummerResult r;
  r.dt = 8.0;
  ASSERT_TRUE(chart.CalOneReturnAirSummer(n, 36000.0, 4.0, o, -1.5, r.dt, r.supply, r.coil, r.mix, r.line, 95.0,
                                          0.0, 0.0));
  const double g = chart.GetLineAt(r.line).GetAirflow();
  ASSERT_GT(g, 1.5);
  int i = -1;
  ASSERT_TRUE(chart.FindLnByStartPt(o, i));
  EXPECT_NEAR(chart.GetLineAt(i).GetAirflow(), 1.5, 1e-12);
  ASSERT_TRUE(chart.FindLnByStartPt(n, i)); // the room itself is the return air
  EXPECT_EQ(chart.GetLineAt(i).GetEndPoint(), r.mix);
  EXPECT_NEAR(chart.GetLineAt(i).GetAirflow(), g - 1.5, 1e-9);
}

TEST_F(PsProcess, summer_process_fails_when_a_state_falls_off_the_chart) {
  const int n = chart.AddPoint(State(26, 55, "N"));
  const int o = chart.AddPoint(State(34, 60, "W"));
  SummerResult r;
  r.dt = 8.0;
  // Return air warmed by 40 K would be at 66 °C, beyond the chart's 60 °C.
  EXPECT_FALSE(chart.CalOneReturnAirSummer(n, 36000.0, 4.0, o, 20.0, r.dt, r.supply, r.coil, r.mix, r.line, 95.0,
                                           0.0, 40.0));
  EXPECT_EQ(chart.GetLineCount(), 0);
  EXPECT_FALSE(chart.CalOneReturnAirSummer(n, 36000.0, 4.0, 7, 20.0, r.dt, r.supply, r.coil, r.mix, r.line, 95.0,
                                           0.0, 0.0));
}

} // namespace
