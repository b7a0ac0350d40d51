// CPsPointTest.cpp - the air state: worked values, every setter against the properties it fixes,
// the owner's role, and the bounds of the bisections.
#include "PsChartTestUtil.h"

#include <cmath>
#include <functional>

namespace {

using PsPoint = PsChartTest;

TEST_F(PsPoint, worked_values_of_temperature_enthalpy_pressure_and_density) {
  CPsPoint p(&chart);
  ASSERT_TRUE(p.Set_D_T(10, 20));
  EXPECT_NEAR(p.GetEnthalpy(), 45.578, 1e-12); // (1.84 × 20 + 2501) × 0.01 + 1.01 × 20
  EXPECT_NEAR(p.Get_T(), 20.0, 1e-12);
  EXPECT_NEAR(p.Get_Pq(), 1603.2437, 1e-4); // 101325 × 10 / 632
  EXPECT_NEAR(p.Get_Rou(), 1.1968888, 1e-7);
  EXPECT_NEAR(chart.get_d_by_Pq(p.Get_Pq()), 10.0, 1e-12);
  EXPECT_NEAR(chart.get_Pq_by_d(10.0), p.Get_Pq(), 1e-9);
  CPsPoint q(&chart);
  ASSERT_TRUE(q.Set_T_H(20, 45.578));
  EXPECT_NEAR(q.GetHumidity(), 10.0, 1e-12);
  EXPECT_EQ(q.GetEnthalpy(), 45.578);
}

TEST_F(PsPoint, default_point_is_unnamed_and_unowned) {
  CPsPoint p;
  EXPECT_EQ(p.GetEnthalpy(), 50.0);
  EXPECT_EQ(p.GetHumidity(), 4.0);
  EXPECT_EQ(p.GetOwner(), nullptr);
  EXPECT_TRUE(p.GetName().empty());
}

TEST_F(PsPoint, humidity_and_enthalpy_setters_need_an_owner_and_the_chart_range) {
  CPsPoint p(&chart);
  EXPECT_TRUE(p.SetHumidity(42.0));
  EXPECT_TRUE(p.SetHumidity(0.0));
  EXPECT_FALSE(p.SetHumidity(42.0001));
  EXPECT_FALSE(p.SetHumidity(-0.1));
  EXPECT_EQ(p.GetHumidity(), 0.0);
  EXPECT_TRUE(p.SetEnthalpy(12.5));
  CPsPoint loose;
  EXPECT_FALSE(loose.SetHumidity(10.0));
  EXPECT_FALSE(loose.SetEnthalpy(10.0));
  EXPECT_EQ(loose.GetHumidity(), 4.0);
  EXPECT_EQ(loose.GetEnthalpy(), 50.0);
}

TEST_F(PsPoint, without_an_owner_pressure_bound_values_are_not_numbers_and_setters_refuse) {
  CPsPoint loose(nullptr, 45.578, 10.0);
  EXPECT_NEAR(loose.Get_T(), 20.0, 1e-12); // needs no pressure
  EXPECT_TRUE(std::isnan(loose.Get_Pq()));
  EXPECT_TRUE(std::isnan(loose.Get_Fa()));
  EXPECT_TRUE(std::isnan(loose.Get_Rou()));
  EXPECT_TRUE(std::isnan(loose.Get_Tl()));
  EXPECT_TRUE(std::isnan(loose.Get_Ts()));
  EXPECT_FALSE(loose.IsDewState());
  EXPECT_FALSE(loose.Set_T_Fa(20, 50));
  EXPECT_FALSE(loose.Set_H_Fa(50, 50));
  EXPECT_FALSE(loose.Set_T_Ts(20, 15));
  EXPECT_EQ(loose.GetHumidity(), 10.0);
  EXPECT_TRUE(loose.Set_D_H(5, 30)); // the three pairs that need no pressure
  EXPECT_TRUE(loose.Set_D_T(5, 30));
  EXPECT_TRUE(loose.Set_T_H(30, 50));
}

TEST_F(PsPoint, vapour_pressure_at_or_above_the_air_pressure_is_refused) {
  CPsPoint p(&chart, 45.578, 10.0);
  EXPECT_FALSE(p.Set_Pq_H(101325.0, 50.0));
  EXPECT_FALSE(p.Set_T_Pq(20.0, 200000.0));
  EXPECT_FALSE(p.Set_Pq_Fa(101325.0, 50.0));
  EXPECT_EQ(p.GetHumidity(), 10.0);
  EXPECT_EQ(p.GetEnthalpy(), 45.578);
  // Saturated air at 30 °C holds 4.2 kPa of vapour: impossible under 3 kPa of air.
  QelIdGraph thin;
  ASSERT_EQ(thin.SetAirPress(3000.0), Acad::eOk);
  CPsPoint q(&thin, 45.578, 10.0);
  EXPECT_FALSE(q.Set_T_Fa(30.0, 100.0));
  EXPECT_EQ(q.GetHumidity(), 10.0);
}

// Every setter, given the pair it is named after taken from one state, finds that state again.
TEST_F(PsPoint, every_setter_recovers_the_state_its_pair_came_from) {
  const CPsPoint ref = State(26.0, 60.0);
  const double h = ref.GetEnthalpy(), d = ref.GetHumidity(), t = ref.Get_T(), fa = ref.Get_Fa(), pq = ref.Get_Pq(),
               tl = ref.Get_Tl(), ts = ref.Get_Ts();
  ASSERT_LT(tl, ts);
  ASSERT_LT(ts, t);
  struct Case {
    const char* name;
    std::function<bool(CPsPoint&)> set;
    double tol; // on h (kJ/kg) and d (g/kg)
  } cases[] = {
      {"D_H", [&](CPsPoint& p) { return p.Set_D_H(d, h); }, 1e-12},
      {"D_T", [&](CPsPoint& p) { return p.Set_D_T(d, t); }, 1e-9},
      {"T_H", [&](CPsPoint& p) { return p.Set_T_H(t, h); }, 1e-9},
      {"D_Fa", [&](CPsPoint& p) { return p.Set_D_Fa(d, fa); }, 1e-6},
      {"T_Fa", [&](CPsPoint& p) { return p.Set_T_Fa(t, fa); }, 1e-9},
      {"H_Fa", [&](CPsPoint& p) { return p.Set_H_Fa(h, fa); }, 1e-3},
      {"Pq_Fa", [&](CPsPoint& p) { return p.Set_Pq_Fa(pq, fa); }, 1e-6},
      {"Pq_H", [&](CPsPoint& p) { return p.Set_Pq_H(pq, h); }, 1e-9},
      {"T_Pq", [&](CPsPoint& p) { return p.Set_T_Pq(t, pq); }, 1e-9},
      {"Tl_Fa", [&](CPsPoint& p) { return p.Set_Tl_Fa(tl, fa); }, 1e-6},
      {"Tl_H", [&](CPsPoint& p) { return p.Set_Tl_H(tl, h); }, 1e-6},
      {"T_Tl", [&](CPsPoint& p) { return p.Set_T_Tl(t, tl); }, 1e-6},
      {"D_Ts", [&](CPsPoint& p) { return p.Set_D_Ts(d, ts); }, 1e-3},
      {"Pq_Ts", [&](CPsPoint& p) { return p.Set_Pq_Ts(pq, ts); }, 1e-3},
      {"Tl_Ts", [&](CPsPoint& p) { return p.Set_Tl_Ts(tl, ts); }, 1e-3},
      {"T_Ts", [&](CPsPoint& p) { return p.Set_T_Ts(t, ts); }, 1e-3},
      {"Fa_Ts", [&](CPsPoint& p) { return p.Set_Fa_Ts(fa, ts); }, 1e-3},
  };
  for (const Case& c : cases) {
    CPsPoint p(&chart);
    ASSERT_TRUE(c.set(p)) << c.name;
    EXPECT_NEAR(p.GetEnthalpy(), h, c.tol) << c.name;
    EXPECT_NEAR(p.GetHumidity(), d, c.tol) << c.name;
  }
}

TEST_F(PsPoint, saturated_state_has_dew_point_and_wet_bulb_equal_to_its_temperature) {
  for (double t : {-15.0, 0.0, 12.3, 28.0, 55.0}) {
    CPsPoint p = State(t, 100.0);
    EXPECT_NEAR(p.Get_Fa(), 100.0, 1e-9) << t;
    EXPECT_FALSE(p.IsDewState()) << t;
    EXPECT_NEAR(p.Get_Tl(), t, 1e-6) << t;
    EXPECT_NEAR(p.Get_Ts(), t, 1e-3) << t;
  }
}

TEST_F(PsPoint, state_beyond_saturation_is_a_dew_state_and_moves_to_saturation) {
  CPsPoint fog(&chart);
  fog.Set_D_T(20.0, 20.0); // 20 g/kg at 20 °C: far more than saturated air holds (14.7)
  EXPECT_TRUE(fog.IsDewState());
  CPsPoint sat = fog.GetSatPoint();
  EXPECT_NEAR(sat.GetEnthalpy(), fog.GetEnthalpy(), 1e-12);
  EXPECT_NEAR(sat.Get_Fa(), 100.0, 0.01);
  CPsPoint dew = fog.GetDewPoint();
  EXPECT_NEAR(dew.Get_Fa(), 100.0, 1e-9);
  EXPECT_NEAR(dew.Get_T(), fog.Get_Ts(), 1e-9);
}

TEST_F(PsPoint, derived_states_are_unnamed_and_truncations_move_the_point) {
  CPsPoint p = State(30.0, 40.0, "N");
  EXPECT_TRUE(p.GetSatPoint().GetName().empty());
  EXPECT_TRUE(p.GetDewPoint().GetName().empty());
  EXPECT_EQ(p.GetSatPoint().GetOwner(), &chart);
  const double ts = p.Get_Ts();
  const double h = p.GetEnthalpy();
  CPsPoint q(p);
  EXPECT_EQ(&q.TrunToSatState(), &q);
  EXPECT_NEAR(q.GetEnthalpy(), h, 1e-12);
  EXPECT_NEAR(q.Get_Fa(), 100.0, 0.01);
  p.TrunToDewState();
  EXPECT_NEAR(p.Get_T(), ts, 1e-9);
  EXPECT_EQ(p.GetName(), "N");
}

TEST_F(PsPoint, enthalpy_bisection_beyond_the_chart_ends_at_its_humidity_bound) {
  // Saturated air at d = 42 g/kg has h ≈ 145 kJ/kg; 200 lies beyond the chart.
  CPsPoint p(&chart);
  ASSERT_TRUE(p.Set_H_Fa(200.0, 100.0));
  EXPECT_EQ(p.GetEnthalpy(), 200.0);
  EXPECT_NEAR(p.GetHumidity(), 42.0, 1e-9);
}

TEST_F(PsPoint, copies_keep_name_state_and_owner) {
  CPsPoint p = State(25.0, 50.0, "Room");
  CPsPoint c(p);
  CPsPoint a;
  a = p;
  for (const CPsPoint* x : {&c, &a}) {
    EXPECT_EQ(x->GetName(), "Room");
    EXPECT_EQ(x->GetEnthalpy(), p.GetEnthalpy());
    EXPECT_EQ(x->GetHumidity(), p.GetHumidity());
    EXPECT_EQ(x->GetOwner(), &chart);
  }
}

} // namespace
