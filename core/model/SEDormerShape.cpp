// SEDormerShape.cpp - a dormer's shape: reading it from the drawing, the five kinds of dormer as
// closed planar polylines with their areas and volume, and its conversion and placing.
//
// Notation (D direction, B base point): ang is the main roof's slope along D, T = tan(ang),
// c = cos(ang); n is the horizontal unit vector opposite to D (the front wall's outward normal), p
// = (n.y, -n.x, 0) runs along the front wall; Q = sqrt(1 + s^2) for the pitch s (rise per run).
#include "model/SEDormer.h"

#include "cad/AcGeMatrix3d.h"
#include "cad/DbXform.h"
#include "draftkernel/StdAngle.h"
#include "draftkernel/XPushPrec.h"
#include "records/CPrDormer.h"

#include "base/AdsOut.h"
#include "foundation/ObjectCopy.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// A direction whose plan part is below this share of its length runs straight up: it has no
// plan direction to face.
constexpr double kMinPlanShare = 1e-9;
XPoint Up(double h) { return XPoint(0.0, 0.0, h); }
XPoint AtZ(const XPoint& p, double z) { return XPoint(p.x, p.y, z); }
} // namespace

SEDormer::SEDormer(const TDbDormer* entity, SEStorey* storey) : m_pStorey(storey) {
  if (entity == nullptr)
    return;
  m_iRoofStructId = CPrDormer::GetRoofStructId(entity);
  m_iWallStructId = CPrDormer::GetWallStructId(entity);
  m_iWinStructId = CPrDormer::GetWinStructId(entity);
  m_sLabel = entity->GetLabelText();
  entity->GetDormerPar(m_data);
  for (double& v : m_data.m_dSpare)
    v = 0.0;
  m_direction = entity->GetDormerDir();
  m_location = entity->GetDormerBase();
  // For a vertical direction the quotient is infinite and ang becomes a quarter turn, whose
  // tangent is still a finite double. CalShape refuses it by the plan share, not by isfinite.
  const double plan = std::hypot(m_direction.x, m_direction.y);
  const double ang = std::atan(m_direction.z / plan);
  if (!CalShape(ang) && m_data.m_nKind >= 0 && m_data.m_nKind <= 4)
    adsout << "\n 老虎窗 " << m_sLabel << " 的方向没有坡度或宽度、坡度为 0, 不计其面积和体积";
}

// The vertices go into the plane's own axes, where the polyline holds only x, y and one elevation.
// The points must therefore lie in one plane square to n: the elevation is taken from the first
// point and the others' heights are dropped. n may have any length but zero. An empty list leaves
// pl as it was.
void SEDormer::MakeClosedPolyline(const std::vector<XPoint>& pts, const XPoint& n, AcDbPolyline& pl) {
  if (pts.empty())
    return;
  const AcGeVector3d normal = DbNormalized(AcGeVector3d(n.x, n.y, n.z));
  pl.reset(false, 0);
  double elevation = 0.0;
  for (size_t i = 0; i < pts.size(); ++i) {
    const AcGePoint3d q = DbWorldToEcs(normal, AcGePoint3d(pts[i].x, pts[i].y, pts[i].z));
    if (i == 0)
      elevation = q.z;
    pl.addVertexAt(static_cast<unsigned>(i), AcGePoint2d(q.x, q.y));
  }
  pl.setNormal(normal);
  pl.setElevation(elevation);
  pl.setClosed(true);
}

// Takes the spares as given and prints no message when the shape is refused, unlike the
// constructor, so the caller has to test the result.
bool SEDormer::InitFrom(const SDormerData& data, const XPoint& base, const XPoint& dir, const std::string& label,
                        int wallStructId, int roofStructId, int winStructId) {
  m_data = data;
  m_location = base;
  m_direction = dir;
  m_sLabel = label;
  m_iWallStructId = wallStructId;
  m_iRoofStructId = roofStructId;
  m_iWinStructId = winStructId;
  const double plan = std::hypot(m_direction.x, m_direction.y);
  return CalShape(std::atan(m_direction.z / plan));
}

// Every depth follows from one fact: the main roof passes through B and climbs T per unit of run,
// so a height h over B meets it h / T behind the front wall. The tests precede the first write, so
// a refused call leaves the former shape standing. Kind 4 needs a pitch too, since slopeP and
// slopeM divide by s ahead of the switch. Worked numbers below take W = 4, s = 0.5, T = 0.5, a =
// 1.5, w = 2, b = 1, m = 0.5.
bool SEDormer::CalShape(double ang) {
  const double T = std::tan(ang), c = std::cos(ang);
  const double a = m_data.a, W = m_data.W, b = m_data.b, w = m_data.w, s = m_data.s, m = m_data.m;
  const double plan = std::hypot(m_direction.x, m_direction.y);
  // Without slope, width or pitch the dormer has no extent: every formula below would divide by 0.
  // The direction has no length unit (the entity may give it as a unit vector): its plan part is
  // measured against its own length, never against the snap distance.
  if (m_data.m_nKind < 0 || m_data.m_nKind > 4 || !std::isfinite(T) || std::fabs(ang) < _angSnap ||
      !(plan > kMinPlanShare * m_direction.Length()) || std::fabs(W) <= _distSnap || std::fabs(s) < _angSnap)
    return false;
  const double Q = std::sqrt(1.0 + s * s);
  const XPoint n(-m_direction.x / plan, -m_direction.y / plan, 0.0);
  const XPoint p(n.y, -n.x, 0.0);
  const XPoint& B = m_location;
  // A slope falling by s per unit of run towards p has a normal along (s, 1), which is p + Up(1 /
  // s) once divided by s. MakeClosedPolyline brings it to unit length.
  const XPoint slopeP = p + Up(1.0 / s), slopeM = -p + Up(1.0 / s);
  m_roofFaces.Reset();

  auto roof = [this](const std::vector<XPoint>& pts, const XPoint& normal) {
    auto* pl = new AcDbPolyline;
    MakeClosedPolyline(pts, normal, *pl);
    m_roofFaces.Append(pl);
  };
  // Side walls of kinds 1 to 4: triangles under the eaves down to the main roof.
  const double L0 = a / T;
  // The eaves meet the main roof at L0 = 3, so each triangle has 1.5 * 3 / 2 = 2.25. The stored
  // area is that of one wall, not of the pair.
  auto sideWalls = [&]() {
    const XPoint f1 = B + p * (W / 2), f2 = B - p * (W / 2);
    MakeClosedPolyline({f1, f1 + Up(a), f1 + Up(a) - n * L0}, p, m_sideWall1);
    MakeClosedPolyline({f2, f2 + Up(a), f2 + Up(a) - n * L0}, -p, m_sideWall2);
    m_dSideWallArea = a * a / (2.0 * T);
  };
  const XPoint e1 = B + p * (W / 2) + Up(a), e2 = B - p * (W / 2) + Up(a); // front eave corners
  const XPoint e1b = e1 - n * L0, e2b = e2 - n * L0;                       // back eave corners
  const double zb = B.z + (a - b) / 2.0;                                    // window sill
  auto rectWindow = [&]() {
    MakeClosedPolyline({AtZ(B + p * (w / 2), zb), AtZ(B - p * (w / 2), zb), AtZ(B - p * (w / 2), zb + b),
                        AtZ(B + p * (w / 2), zb + b)},
                       n, m_window);
    m_dWinArea = b * w;
  };
  auto rectFront = [&]() {
    MakeClosedPolyline({B + p * (W / 2), B - p * (W / 2), e2, e1}, n, m_frontWall);
    m_dFrontWallArea = a * W;
  };

  switch (m_data.m_nKind) {
  case 0: { // gable without side walls
    const double H = W * s / 2.0, L = H / T;
    MakeClosedPolyline({B + p * (W / 2), B - p * (W / 2), B + Up(H)}, n, m_frontWall);
    // The window is the front wall scaled by w / W about its mid-height point.
    m_window.reset(false, 0);
    CopyObjectData(&m_frontWall, &m_window);
    m_window.transformBy(AcGeMatrix3d::scaling(w / W, AcGePoint3d(B.x, B.y, B.z + H / 2)));
    // Dividing by the direction's length makes a unit step, and L / c of it covers a run of L and
    // a rise of L * T = H. R is thus on the main roof at ridge height.
    const XPoint R = B + m_direction * (L / (m_direction.Length() * c));
    roof({B + p * (W / 2), B + Up(H), R}, slopeP);
    roof({B - p * (W / 2), B + Up(H), R}, slopeM);
    m_dFrontWallArea = W * W * s / 4.0;
    m_dWinArea = w * w * s / 4.0;
    m_dTopRoofArea = T * Q * L * L / s;
    m_dBotRoofArea = W * L / (2.0 * c);
    m_dVolume = W * L * H / 6.0;
    m_dSideWallArea = 0.0;
    break;
  }
  case 1: { // gable with side walls
    // The ridge, 2.5 over B, runs back to L1 = 5 while the eaves stop at L0 = 3. Each slope is a
    // trapezoid with those two lengths, and Q stretches its plan area to the true one.
    const double L1 = (a + W * s / 2.0) / T;
    const XPoint A = B + Up(a + W * s / 2.0);
    MakeClosedPolyline({B + p * (W / 2), B - p * (W / 2), e2, A, e1}, n, m_frontWall);
    MakeClosedPolyline({AtZ(B + p * (w / 2), zb), AtZ(B - p * (w / 2), zb), AtZ(B - p * (w / 2), zb + b),
                        AtZ(B, zb + b + w * s / 2.0), AtZ(B + p * (w / 2), zb + b)},
                       n, m_window);
    sideWalls();
    roof({A, A - n * L1, e1b, e1}, slopeP);
    roof({A, A - n * L1, e2b, e2}, slopeM);
    m_dFrontWallArea = W * a + W * W * s / 4.0;
    m_dWinArea = w * b + w * w * s / 4.0;
    m_dTopRoofArea = Q * (W / 2.0) * (L0 + L1);
    m_dBotRoofArea = W * (L0 + L1) / (2.0 * c);
    // Up to L0 the gable section stays whole and only wall height is lost: 12 * 1.25 = 15. From L0
    // to L1 a pyramid on the gable triangle remains: 2 * 2 / 3 = 1.33.
    m_dVolume = W * L0 * (a / 2.0 + W * s / 4.0) + W * W * s * (L1 - L0) / 12.0;
    break;
  }
  case 2: { // hipped gable
    const double h = W * s / 2.0;
    // The hip climbs at the main roof's own slope, so it reaches the ridge after a run of F = 2.
    // The ridge left is L1 - F = 3, the same as L0.
    const double F = std::max(0.0, h / T);
    const double L1 = (a + h) / T;
    rectFront();
    rectWindow();
    sideWalls();
    const XPoint R1 = B + Up(a + h) - n * F, R2 = B + Up(a + h) - n * L1;
    roof({R1, R2, e1b, e1}, slopeP);
    roof({R1, R2, e2b, e2}, slopeM);
    roof({R1, e2, e1}, n + Up(1.0 / T));
    m_dBotRoofArea = W * (L0 + L1) / (2.0 * c);
    m_dTopRoofArea = Q * (W / 2.0) * (L0 + L1 - F) + (F > 0.0 ? (W / 2.0) * F / c : 0.0);
    // The volume of kind 1 less a pyramid on the gable triangle with depth F, cut off by the hip:
    // 16.33 - 1.33 = 15.
    m_dVolume = W * L0 * (a / 2.0 + W * s / 4.0) + W * W * s * (L1 - L0) / 12.0 - (F > 0.0 ? F * F * W * T / 6.0 : 0.0);
    break;
  }
  case 3: { // truncated gable
    // K is the run in which a slope gains m: 0.5 / 0.5 = 1 from either side, leaving W - 2K = 2 of
    // flat top. The window's cut height shrinks by w / W: mw = 0.25, Kw = 0.5.
    const double K = m / s, L2 = (a + m) / T, mw = m * w / W, Kw = mw / s;
    const XPoint Tp = B + p * (W / 2 - K) + Up(a + m), Tm = B - p * (W / 2 - K) + Up(a + m);
    MakeClosedPolyline({B + p * (W / 2), B - p * (W / 2), e2, Tm, Tp, e1}, n, m_frontWall);
    MakeClosedPolyline({AtZ(B + p * (w / 2), zb), AtZ(B - p * (w / 2), zb), AtZ(B - p * (w / 2), zb + b),
                        AtZ(B - p * (w / 2 - Kw), zb + b + mw), AtZ(B + p * (w / 2 - Kw), zb + b + mw),
                        AtZ(B + p * (w / 2), zb + b)},
                       n, m_window);
    sideWalls();
    roof({Tp, e1, e1b, Tp - n * L2}, slopeP);
    roof({Tm, Tp, Tp - n * L2, Tm - n * L2}, Up(1.0));
    roof({e2, Tm, Tm - n * L2, e2b}, slopeM);
    m_dFrontWallArea = W * (a + m) - m * m / s;
    m_dWinArea = w * (b + mw) - mw * mw / s;
    m_dTopRoofArea = (W - 2.0 * K) * L2 + K * Q * (L0 + L2);
    // The footprint is W wide up to L0, then narrows to W - 2K at L2, a mean of W - K: (12 + 3 *
    // 1) / c.
    m_dBotRoofArea = (W * L0 + (W - K) * (L2 - L0)) / c;
    m_dVolume = a * W * L0 / 2.0 + m * ((W - K) * L0 + ((W - 2.0 * K) / 2.0 + K / 3.0) * (L2 - L0));
    break;
  }
  case 4: { // flat roof
    rectFront();
    rectWindow();
    sideWalls();
    roof({e2, e1, e1b, e2b}, Up(1.0));
    m_dTopRoofArea = W * a / T;
    m_dBotRoofArea = W * a / std::sin(ang);
    m_dVolume = W * a * a / (2.0 * T);
    break;
  }
  }
  return true;
}

// Scales about the origin, so the base point moves with the faces. The pitch s and the direction
// carry no length unit and stay as they are.
void SEDormer::UnitConvert(double f) {
  for (double* v : {&m_data.a, &m_data.W, &m_data.b, &m_data.w, &m_data.m, &m_data.m_dSpare[0],
                    &m_data.m_dSpare[1], &m_data.m_dSpare[2]})
    *v *= f;
  m_location *= f;
  for (double* v : {&m_dTopRoofArea, &m_dBotRoofArea, &m_dWinArea, &m_dSideWallArea, &m_dFrontWallArea})
    *v *= f * f;
  m_dVolume *= f * f * f;
  const AcGeMatrix3d scale = AcGeMatrix3d::scaling(f);
  for (int i = 0; i < m_roofFaces.Length(); ++i)
    m_roofFaces[i].transformBy(scale);
  for (AcDbPolyline* pl : {&m_frontWall, &m_sideWall1, &m_sideWall2, &m_window})
    pl->transformBy(scale);
}

void SEDormer::ScaleExtEnclosure(double f) {
  for (double* v : {&m_data.a, &m_data.W, &m_data.b, &m_data.w, &m_data.m, &m_data.m_dSpare[0],
                    &m_data.m_dSpare[1], &m_data.m_dSpare[2]})
    *v *= f;
  for (double* v : {&m_dTopRoofArea, &m_dBotRoofArea, &m_dWinArea, &m_dSideWallArea, &m_dFrontWallArea})
    *v *= f * f;
  // The base point is the fixed point of this scaling, which is why m_location takes no factor.
  const AcGeMatrix3d scale = AcGeMatrix3d::scaling(f, AcGePoint3d(m_location.x, m_location.y, m_location.z));
  for (int i = 0; i < m_roofFaces.Length(); ++i)
    m_roofFaces[i].transformBy(scale);
  for (AcDbPolyline* pl : {&m_frontWall, &m_sideWall1, &m_sideWall2, &m_window})
    pl->transformBy(scale);
}

// The base moves as a point, the direction as a vector, which takes no translation. Sizes and
// areas are not touched, so m is expected to be a motion without scale.
void SEDormer::TransformBy(const AcGeMatrix3d& m) {
  AcGePoint3d base(m_location.x, m_location.y, m_location.z);
  base.transformBy(m);
  m_location = XPoint(base);
  AcGeVector3d dir(m_direction.x, m_direction.y, m_direction.z);
  dir.transformBy(m);
  m_direction = XPoint(dir);
  for (int i = 0; i < m_roofFaces.Length(); ++i)
    m_roofFaces[i].transformBy(m);
  for (AcDbPolyline* pl : {&m_frontWall, &m_sideWall1, &m_sideWall2, &m_window})
    if (pl->numVerts() > 0)
      pl->transformBy(m);
}

// The point lies in plan halfway between the front wall and the place where height h meets the
// main roof. h is the gable height for kind 0, which has no side walls: h = 1 and T = 0.5 give a
// step of 1. The direction needs a slope and a plan part, as both divide.
XPoint SEDormer::GetInnerLoc2D() const {
  const double plan = std::hypot(m_direction.x, m_direction.y);
  const double T = m_direction.z / plan;
  const double h = m_data.m_nKind == 0 ? m_data.W * m_data.s / 2.0 : m_data.a;
  const double dist = (h / T) / 2.0;
  const double phi = std::atan2(m_direction.y, m_direction.x);
  return XPoint(m_location.x + dist * std::cos(phi), m_location.y + dist * std::sin(phi), 0.0);
}

// The level vector a quarter turn clockwise from the direction, crossed with it, stands square on
// the main roof and looks up: (1, 0, 0) x (0, 1, 0.5) = (0, -0.5, 1). Its length equals the
// direction's, not 1.
XPoint SEDormer::GetBotNormal() const {
  const double phi = AsStdAngle(std::atan2(m_direction.y, m_direction.x) - std::numbers::pi / 2.0);
  return XPoint(std::cos(phi), std::sin(phi), 0.0).Cross(m_direction);
}
