// ElementTestUtil.h - faces, elements and a small storey for the element-base tests.
#pragma once

#include "model/SEBuilding.h"
#include "model/SEEnclosure.h"
#include "model/SEStorey.h"

#include "cad/AcDbPolyline.h"
#include "cad/AcGeMatrix3d.h"
#include "cad/AcGePoint2d.h"
#include "cad/AcGeVector3d.h"

#include <numbers>
#include <utility>
#include <vector>

// A face to build: a plan outline at an elevation, turned about X, then about Z, then lifted.
struct Face {
  std::vector<std::pair<double, double>> pts;
  double z = 0.0;
  double aboutX = 0.0; // radians
  double aboutZ = 0.0; // radians, counter-clockwise seen from above
  double lift = 0.0;
  bool closed = true;
};

// A closed face through the plan points (x, y) at elevation z, normal +Z.
inline Face PlanFace(std::vector<std::pair<double, double>> pts, double z = 0.0) {
  Face f;
  f.pts = std::move(pts);
  f.z = z;
  return f;
}

inline Face PlanRect(double x0, double y0, double w, double h, double z = 0.0) {
  return PlanFace({{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}}, z);
}

// The plan face turned upright about the X axis: plan (x, y) goes to (x, 0, y); the face looks
// towards -Y (south), then is turned about +Z by `turn` radians (counter-clockwise seen from above).
inline Face Upright(Face f, double turn = 0.0) {
  f.aboutX = std::numbers::pi / 2;
  f.aboutZ = turn;
  return f;
}

inline void BuildFace(const Face& f, AcDbPolyline& p) {
  p.reset(false, 0);
  for (unsigned i = 0; i < f.pts.size(); ++i)
    p.addVertexAt(i, AcGePoint2d(f.pts[i].first, f.pts[i].second));
  p.setClosed(f.closed);
  p.setElevation(f.z);
  AcGeMatrix3d m;
  if (f.aboutX != 0.0) {
    m.setToRotation(f.aboutX, AcGeVector3d::kXAxis);
    p.transformBy(m);
  }
  if (f.aboutZ != 0.0) {
    m.setToRotation(f.aboutZ, AcGeVector3d::kZAxis);
    p.transformBy(m);
  }
  if (f.lift != 0.0) {
    m.setToTranslation(AcGeVector3d(0, 0, f.lift));
    p.transformBy(m);
  }
}

// Gives the element the face; false when the face cannot be copied in.
inline bool SetFace(SEEnclosure& e, const Face& f) {
  AcDbPolyline p;
  BuildFace(f, p);
  return e.SetPolygon(p);
}

// A storey numbered n of a building (the building owns it).
inline SEStorey* AddStorey(SEBuilding& b, int n) {
  SEStorey* s = NewStorey(&b);
  s->SetStoreyIndex(n);
  b.GetStoreys().Append(s);
  return s;
}
