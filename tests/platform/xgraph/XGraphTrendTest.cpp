// XGraphTrendTest.cpp - trends against least squares solved here by a QR decomposition, and the
// moving averages against values worked by hand.
#include "xgraph/XGraphTrend.h"

#include <Eigen/Dense>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using xgraph::Points;

namespace {

// The least-squares polynomial of `degree` through the points, evaluated at x.
Eigen::VectorXd Oracle(const Points& pts, int degree) {
  Eigen::MatrixXd a(static_cast<Eigen::Index>(pts.size()), degree + 1);
  Eigen::VectorXd y(static_cast<Eigen::Index>(pts.size()));
  for (std::size_t i = 0; i < pts.size(); ++i) {
    for (int j = 0; j <= degree; ++j)
      a(static_cast<Eigen::Index>(i), j) = std::pow(pts[i].fXVal, j);
    y(static_cast<Eigen::Index>(i)) = pts[i].fYVal;
  }
  return a.colPivHouseholderQr().solve(y);
}

double At(const Eigen::VectorXd& c, double x) {
  double y = 0;
  for (Eigen::Index j = c.size(); j-- > 0;)
    y = y * x + c(j);
  return y;
}

Points Noisy() {
  Points p;
  for (int i = 0; i < 12; ++i) {
    const double x = 1990 + 1.5 * i; // far from 0: the fit must not lose digits
    p.push_back({x, 3 + 0.4 * i - 0.05 * i * i + 0.002 * i * i * i + (i % 3 == 0 ? 0.7 : -0.35)});
  }
  return p;
}

} // namespace

TEST(XGraphTrend, trends_match_least_squares_and_run_on_past_the_last_point) {
  const Points pts = Noisy();
  struct Case {
    int degree;
    int extra;
  } cases[] = {{1, 3}, {3, 2}, {2, 0}, {5, 4}};
  for (const Case& c : cases) {
    const auto trend = c.degree == 1 ? xgraph::LinearTrend(pts, c.extra)
                       : c.degree == 3 ? xgraph::CubicTrend(pts, c.extra)
                                       : xgraph::PolynomialTrend(pts, c.degree, c.extra);
    ASSERT_TRUE(trend) << c.degree;
    ASSERT_EQ(trend->size(), pts.size() + static_cast<std::size_t>(c.extra));
    // The oracle in a shifted x keeps its own conditioning sound.
    Points shifted = pts;
    for (auto& p : shifted)
      p.fXVal -= 2000;
    const Eigen::VectorXd coef = Oracle(shifted, c.degree);
    for (std::size_t i = 0; i < trend->size(); ++i) {
      const double x = i < pts.size() ? pts[i].fXVal : pts.back().fXVal + 1.5 * static_cast<double>(i - pts.size() + 1);
      EXPECT_DOUBLE_EQ((*trend)[i].fXVal, x) << c.degree << " " << i;
      EXPECT_NEAR((*trend)[i].fYVal, At(coef, x - 2000), 1e-8) << c.degree << " " << i;
    }
  }
}

TEST(XGraphTrend, unfittable_curves_give_no_trend) {
  const Points two{{1, 1}, {2, 3}};
  const Points sameX{{4, 1}, {4, 2}, {4, 5}};
  EXPECT_FALSE(xgraph::CubicTrend(two, 1));            // four coefficients, two points
  EXPECT_FALSE(xgraph::LinearTrend(sameX, 0));         // all x alike
  EXPECT_FALSE(xgraph::LinearTrend({}, 0));
  EXPECT_FALSE(xgraph::PolynomialTrend(two, -1, 0));
  EXPECT_FALSE(xgraph::LinearTrend(two, -1));
  const auto line = xgraph::LinearTrend(two, 2);
  ASSERT_TRUE(line);
  ASSERT_EQ(line->size(), 4u);
  EXPECT_NEAR((*line)[3].fXVal, 4, 1e-12);
  EXPECT_NEAR((*line)[3].fYVal, 7, 1e-12); // y = 2x - 1
}

TEST(XGraphTrend, moving_averages_worked_by_hand) {
  const Points p{{0, 2}, {1, 4}, {2, 6}, {3, 8}, {4, 10}};
  const double s1 = std::sin(std::numbers::pi / 5), s2 = std::sin(2 * std::numbers::pi / 5),
               s3 = std::sin(3 * std::numbers::pi / 5), s4 = std::sin(4 * std::numbers::pi / 5);
  struct Case {
    const char* name;
    std::optional<Points> got;
    std::vector<double> want;
  } cases[] = {
      {"simple 3", xgraph::SimpleMovingAverage(p, 3), {2, 3, 4, 6, 8}},
      {"linear 3", xgraph::LinearMovingAverage(p, 3), {2, (2 + 8) / 3.0, (2 + 8 + 18) / 6.0, (4 + 12 + 24) / 6.0, (6 + 16 + 30) / 6.0}},
      {"triangular 3", xgraph::TriangularMovingAverage(p, 3), {2, 3, (2 + 8 + 6) / 4.0, (4 + 12 + 8) / 4.0, (6 + 16 + 10) / 4.0}},
      {"exponential 3", xgraph::ExponentialMovingAverage(p, 3), {2, 3, 4.5, 6.25, 8.125}},
      // The sine weights sin(k pi / 5): point 0 copied and never in a window.
      {"sine 4", xgraph::SineWeightedMovingAverage(p, 4),
       {2, 4, (s1 * 4 + s2 * 6) / (s1 + s2), (s1 * 4 + s2 * 6 + s3 * 8) / (s1 + s2 + s3),
        (s1 * 4 + s2 * 6 + s3 * 8 + s4 * 10) / (s1 + s2 + s3 + s4)}},
      {"simple 1", xgraph::SimpleMovingAverage(p, 1), {2, 4, 6, 8, 10}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.got) << c.name;
    ASSERT_EQ(c.got->size(), p.size()) << c.name;
    for (std::size_t i = 0; i < p.size(); ++i) {
      EXPECT_DOUBLE_EQ((*c.got)[i].fXVal, p[i].fXVal) << c.name;
      EXPECT_NEAR((*c.got)[i].fYVal, c.want[i], 1e-12) << c.name << " point " << i;
    }
  }
  EXPECT_FALSE(xgraph::SimpleMovingAverage(p, 0));
  EXPECT_FALSE(xgraph::SineWeightedMovingAverage(p, -2));
  ASSERT_TRUE(xgraph::ExponentialMovingAverage({}, 3));
  EXPECT_TRUE(xgraph::ExponentialMovingAverage({}, 3)->empty());
}
