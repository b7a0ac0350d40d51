// PsChartTestUtil.h - the fixture of the psychrometric chart tests: the shipped saturation table.
#pragma once

#include "ClimateTestUtil.h"
#include "QelIdGraph.h"

#include "base/AppPaths.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

// Points the installation at the shipped data folder, so that g_VPCal reads its table.
class PsChartTest : public ::testing::Test {
protected:
  ScopedAppRoot m_root{ShippedDataRoot()};

  // A state of the chart from dry bulb (°C) and relative humidity (%), optionally named.
  CPsPoint State(double t, double fa, const std::string& name = {}) {
    CPsPoint p(&chart);
    p.Set_T_Fa(t, fa);
    p.SetName(name);
    return p;
  }

  QelIdGraph chart;
};
