// TDataPoint.h - one point of a curve: 16 bytes, x then y, as the chart server's type library
// carries arrays of them.
#pragma once

struct TDataPoint {
  double fXVal = 0;
  double fYVal = 0;
};
static_assert(sizeof(TDataPoint) == 16, "a curve point is two doubles");
