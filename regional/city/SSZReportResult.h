// SSZReportResult.h - the result record of one run of the Shenzhen calculation book.
//
// Every section ANDs its verdicts into the two overall verdicts and stores the values the
// trade-off section prints again. Orientation arrays are indexed east, south, west, north (0 to 3,
// Vesk::OrientType). K in W/(m²·K); D, SC, absorptance and window-wall ratios are plain numbers.
#pragma once

#include "city/SZVerdict.h"

class SEBuilding;

struct SSZReportResult {
  // The verdicts start judging nothing ("无"), so that a run in which no section judged anything
  // concludes unknown, never a pass (SZOverall); the absorptances are the building's means (0
  // without building).
  explicit SSZReportResult(SEBuilding* building = nullptr);

  // AND into the prescriptive or the performance verdict (an unknown stays unknown unless a check
  // fails).
  void AndPrescriptive(SZVerdict v) { m_prescriptive = SZAnd(m_prescriptive, v); }
  void AndPerformance(SZVerdict v) { m_performance = SZAnd(m_performance, v); }
  void AndPrescriptive(bool pass) { AndPrescriptive(SZFromBool(pass)); }
  void AndPerformance(bool pass) { AndPerformance(SZFromBool(pass)); }

  // One element of an orientation array; an index outside 0 to 3 changes nothing.
  void SetDesignWinRatio(int orient, double v) { Set(m_designWinRatio, orient, v); }
  void SetRefWinRatio(int orient, double v) { Set(m_refWinRatio, orient, v); }
  void SetDesignWinK(int orient, double v) { Set(m_designWinK, orient, v); }
  void SetRefWinK(int orient, double v) { Set(m_refWinK, orient, v); }
  void SetDesignWinSC(int orient, double v) { Set(m_designWinSC, orient, v); }
  void SetRefWinSC(int orient, double v) { Set(m_refWinSC4, orient, v); }

  SZVerdict m_performance = SZVerdict::kNone;
  SZVerdict m_prescriptive = SZVerdict::kNone;
  double m_roofMeanK = 0.0;
  double m_roofMeanD = 0.0;
  double m_wallMeanK = 0.0;
  double m_wallMeanD = 0.0;
  double m_skyMeanK = 0.0;
  double m_skyMeanSC = 0.0;
  double m_exFloorMeanK = 0.0;
  double m_wallMeanAbsorb = 0.0; // all orientations
  double m_roofMeanAbsorb = 0.0;
  double m_designWinRatio[4] = {0, 0, 0, 0};
  double m_refWinRatio[4] = {0, 0, 0, 0}; // the smaller of design ratio and limit
  double m_designWinMeanSC = 1.0;         // residential window checks
  double m_refWinSC = 1.0;
  double m_designWinK[4] = {0, 0, 0, 0};  // public-building window checks
  double m_refWinK[4] = {0, 0, 0, 0};
  double m_designWinSC[4] = {1, 1, 1, 1};
  double m_refWinSC4[4] = {1, 1, 1, 1};

private:
  static void Set(double (&a)[4], int orient, double v) {
    if (orient >= 0 && orient < 4)
      a[orient] = v;
  }
};
