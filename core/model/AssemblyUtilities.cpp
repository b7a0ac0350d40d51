// AssemblyUtilities.cpp - small operations of the storey assembly.
#include "model/AssemblyUtilities.h"

#include "foundation/ObjectCopy.h"
#include "settings/CVesStdSetting.h"

#include "cad/AcGePoint2d.h"
#include "cad/AcGePoint3d.h"
#include "draftkernel/XPoint.h"

#include <cmath>
#include <numbers>

namespace {

// A run in x below this (mm) is taken as vertical.
constexpr double kVerticalDx = 1e-5;
// The heat-bridge flag of the standard that the storey assembly asks for.
constexpr int kHeatBridgeFlag20 = 0x20;

double Slope(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  if (std::fabs(dx) < kVerticalDx)
    return std::numbers::pi / 2;
  return std::atan((y2 - y1) / dx);
}

} // namespace

double SegmentSlopeAngle(const XPoint& a, const XPoint& b) { return Slope(a.x, a.y, b.x, b.y); }
double SegmentSlopeAngle(const AcGePoint2d& a, const AcGePoint2d& b) { return Slope(a.x, a.y, b.x, b.y); }
double SegmentSlopeAngle(const AcGePoint3d& a, const AcGePoint3d& b) { return Slope(a.x, a.y, b.x, b.y); }

int IsStdHeatBridgeFlag20() { return CVesStdSetting::g_stdSet.HasHeatBridgeFlag(kHeatBridgeFlag20) ? 1 : 0; }

bool CopyObjectFields(const AcDbObject* source, AcDbObject* target) { return CopyObjectData(source, target); }
