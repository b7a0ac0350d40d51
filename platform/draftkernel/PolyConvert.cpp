// PolyConvert.cpp - polyline vertices and bulges to polygon nodes and arc angles, and back.
#include "draftkernel/PolyConvert.h"

#include "draftkernel/HatchPatterns.h"
#include "draftkernel/XPoly2D.h"

#include "cad/AcDb2dPolyline.h"
#include "cad/AcDbArc.h"
#include "cad/AcDbCircle.h"
#include "cad/AcDbHatch.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbPolyline.h"

#include <cmath>
#include <numbers>

bool PolyConvert(const AcDbPolyline* pline, XPoly2D& poly) {
  poly.Reset();
  if (pline == nullptr)
    return false;
  const double sense = pline->normal().z < 0.0 ? -1.0 : 1.0;
  for (unsigned i = 0; i < pline->numVerts(); ++i) {
    AcGePoint3d pt;
    double bulge = 0.0;
    pline->getPointAt(i, pt);
    pline->getBulgeAt(i, bulge);
    poly.AppendNode(XPoint(pt), sense * 4.0 * std::atan(bulge));
  }
  poly.SetClosed(pline->isClosed());
  poly.SetNormal(XPoint(pline->normal()));
  return true;
}

void PolyConvertInPlane(const AcDbPolyline& pline, XPoly2D& poly) {
  poly.Reset();
  for (unsigned i = 0; i < pline.numVerts(); ++i) {
    AcGePoint2d pt;
    double bulge = 0.0;
    pline.getPointAt(i, pt);
    pline.getBulgeAt(i, bulge);
    poly.AppendNode(XPoint(pt.x, pt.y, pline.elevation()), 4.0 * std::atan(bulge));
  }
  poly.SetClosed(pline.isClosed());
}

bool PolylineToPoly(const AcDbEntity* entity, XPoly2D& poly) {
  poly.Reset();
  if (const AcDbPolyline* lw = AcDbPolyline::cast(entity))
    return PolyConvert(lw, poly);
  const AcDb2dPolyline* pline = AcDb2dPolyline::cast(entity);
  if (pline == nullptr)
    return false;
  // The old-style vertices are the lightweight ones (ECS x y at the polyline's elevation).
  AcDbPolyline lw;
  for (int i = 0; i < pline->numVerts(); ++i) {
    const AcDb2dVertex* v = pline->vertexAt(i);
    lw.addVertexAt(static_cast<unsigned>(i), AcGePoint2d(v->position().x, v->position().y), v->bulge());
  }
  lw.setClosed(pline->isClosed());
  lw.setElevation(pline->elevation());
  lw.setNormal(pline->normal());
  return PolyConvert(&lw, poly);
}

bool CurveToPoly(const AcDbEntity* entity, XPoly2D& poly) {
  const AcDbCircle* circle = AcDbCircle::cast(entity);
  if (circle == nullptr)
    return PolylineToPoly(entity, poly);
  poly.Reset();
  const AcGePoint3d& c = circle->center();
  const double r = circle->radius();
  poly.AppendNode(XPoint(c.x - r, c.y, c.z), std::numbers::pi);
  poly.AppendNode(XPoint(c.x + r, c.y, c.z), std::numbers::pi);
  poly.SetClosed(true);
  return true;
}

bool AnyCurveToPoly(const AcDbEntity* entity, XPoly2D& poly) {
  if (const AcDbLine* line = AcDbLine::cast(entity)) {
    poly.Reset();
    poly.AppendNode(XPoint(line->startPoint()));
    poly.AppendNode(XPoint(line->endPoint()));
    poly.SetClosed(false);
    return true;
  }
  if (const AcDbArc* arc = AcDbArc::cast(entity)) {
    poly.Reset();
    const double sweep = arc->sweep();
    if (!std::isfinite(sweep))
      return false; // a damaged arc
    // Through the middle: a full circle has its ends at one point, which alone would fix no circle.
    const double half = (arc->normal().z < 0.0 ? -sweep : sweep) / 2;
    poly.AppendNode(XPoint(arc->startPoint()), half);
    poly.AppendNode(XPoint(arc->pointAt(arc->startAngle() + sweep / 2)), half);
    poly.AppendNode(XPoint(arc->endPoint()));
    poly.SetClosed(false);
    return true;
  }
  return CurveToPoly(entity, poly);
}

AcDbPolyline* NewPolyline(const XPoly2D& poly, double width) {
  auto* pl = new AcDbPolyline();
  for (size_t i = 0; i < poly.GetCount(); ++i)
    pl->addVertexAt(static_cast<unsigned>(i), AcGePoint2d(poly[i].x, poly[i].y), poly.GetBulge(i), width, width);
  pl->setClosed(poly.IsClosed());
  pl->setElevation(poly.GetElevation());
  return pl;
}

AcDbHatch* NewHatchFromPoly2D(const XPoly2D& poly) {
  const XPointList nodes = poly.Polygon(kHatchArcPieces);
  if (nodes.GetCount() < 3)
    return nullptr;
  std::vector<AcGePoint3d> loop;
  loop.reserve(nodes.GetCount());
  for (const XPoint& p : nodes)
    loop.emplace_back(p.x, p.y, p.z);
  auto* hatch = new AcDbHatch();
  const XPoint& n = poly.GetNormal();
  if (n.x != 0.0 || n.y != 0.0 || n.z != 0.0)
    hatch->setNormal(AcGeVector3d(n.x, n.y, n.z));
  if (hatch->appendLoop(loop) != Acad::eOk) {
    delete hatch;
    return nullptr;
  }
  return hatch;
}

AcDbHatch* NewHatchFromPoly2D(const XPoly2D& poly, const std::string& pattern, double scale, double angle) {
  if (!IsKnownHatchPattern(pattern) || !(scale > 0.0))
    return nullptr;
  AcDbHatch* hatch = NewHatchFromPoly2D(poly);
  if (hatch == nullptr)
    return nullptr;
  if (hatch->setPattern(pattern.c_str()) != Acad::eOk || hatch->setPatternScale(scale) != Acad::eOk ||
      hatch->setPatternAngle(angle) != Acad::eOk) {
    delete hatch;
    return nullptr;
  }
  return hatch;
}
