// AntiFireRegions.cpp - band grid of a face: the rectangle fast path, the general cut by strips
// through the platform's polygon boolean, and the holes taken out of the bands.
#include "model/AntiFireRegions.h"

#include "records/CAntiFireDat.h"

#include "cad/AcDbPolyline.h"
#include "cad/AcGeMatrix3d.h"
#include "draftkernel/CoordFrame.h"
#include "draftkernel/PolyBoolean.h"
#include "draftkernel/PolyConvert.h"
#include "draftkernel/XPoint.h"
#include "draftkernel/XPoly2D.h"
#include "draftkernel/XPushPrec.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// The strips of the general cut reach this far beyond the face left and right (model units), so
// that no piece of the face lies at their ends.
constexpr double kStripMargin = 100.0;

struct Grid {
  double ox, oy; // the world origin in plane coordinates
  double g, w, h;
  double px() const { return w + g; }
  double py() const { return h + g; }
};

XPoly2D Rect(double x0, double y0, double x1, double y1) {
  XPoly2D p;
  // Counter-clockwise, as the boolean's outer loops.
  p.AppendNode(XPoint(x0, y0, 0.0));
  p.AppendNode(XPoint(x1, y0, 0.0));
  p.AppendNode(XPoint(x1, y1, 0.0));
  p.AppendNode(XPoint(x0, y1, 0.0));
  p.SetClosed(true);
  return p;
}

// The first band start not wholly below `min`: bands [b, b + g] every `period` from c. Floor, not
// truncation, so that faces on either side of the origin see the same grid.
double FirstBand(double min, double c, double g, double period, double eps) {
  double b = std::floor((min - c) / period) * period + c;
  if (min + eps > b + g)
    b += period;
  return b;
}

// The face is an axis-parallel rectangle (four nodes, either order); its extents.
bool IsAxisRect(const XPoly2D& poly, double eps, XPoint& lo, XPoint& hi) {
  if (poly.GetCount() != 4 || poly.HasArc())
    return false;
  for (size_t i = 0; i < 4; ++i) {
    const XPoint& a = poly[i];
    const XPoint& b = poly[(i + 1) % 4];
    if (std::fabs(a.x - b.x) > eps && std::fabs(a.y - b.y) > eps)
      return false;
  }
  poly.GetExtend(lo, hi);
  return true;
}

void RectangleBands(const XPoint& lo, const XPoint& hi, const Grid& gr, double eps, std::vector<XPoly2D>& out) {
  double yb = FirstBand(lo.y, gr.oy + gr.h, gr.g, gr.py(), eps);
  const double xb = FirstBand(lo.x, gr.ox, gr.g, gr.px(), eps);
  auto verticals = [&](double bottom, double top) {
    for (double x = xb; x < hi.x - eps; x += gr.px())
      out.push_back(Rect(std::max(x, lo.x), bottom, std::min(x + gr.g, hi.x), top));
  };
  double top = lo.y;
  for (; yb < hi.y - eps; yb += gr.py()) {
    const double b0 = std::max(yb, lo.y);
    const double b1 = std::min(yb + gr.g, hi.y);
    out.push_back(Rect(lo.x, b0, hi.x, b1));
    if (b0 > top + eps)
      verticals(top, b0);
    top = b1;
  }
  if (hi.y - eps > top && hi.x - eps > xb)
    verticals(top, hi.y);
}

// The parts of the face inside one band rectangle.
void Cut(const XPoly2D& face, const XPoly2D& band, std::vector<XPoly2D>& out) {
  std::vector<XPoly2D> pieces;
  Intersect(face, band, pieces);
  for (XPoly2D& p : pieces)
    out.push_back(std::move(p));
}

void GeneralBands(const XPoly2D& face, const Grid& gr, double eps, std::vector<XPoly2D>& out) {
  XPoint lo, hi;
  face.GetExtend(lo, hi);
  const double x0 = lo.x - kStripMargin;
  const double x1 = hi.x + kStripMargin;
  // Horizontal bands.
  for (double y = FirstBand(lo.y, gr.oy + gr.h, gr.g, gr.py(), eps); y < hi.y - eps; y += gr.py())
    Cut(face, Rect(x0, y, x1, y + gr.g), out);
  // Vertical bands, cut into the compartment heights between the horizontal bands.
  for (double x = FirstBand(lo.x, gr.ox, gr.g, gr.px(), eps); x < hi.x - eps; x += gr.px())
    for (double y = FirstBand(lo.y, gr.oy, gr.h, gr.py(), eps); y < hi.y - eps; y += gr.py())
      Cut(face, Rect(x, y, x + gr.g, y + gr.h), out);
}

// Signed area with outer loops positive and holes negative (the platform's PathArea is negative
// for counter-clockwise loops).
double RegionArea(const XPoly2D& p) { return -p.PathArea(); }

void TakeOutHoles(const XList<XPoly2D>& holes, std::vector<XPoly2D>& regions) {
  for (int i = 0; i < holes.Length(); ++i) {
    const XPoly2D& hole = holes[i];
    if (hole.GetCount() < 3 && !hole.HasArc())
      continue;
    XPoint hlo, hhi;
    hole.GetExtend(hlo, hhi);
    std::vector<XPoly2D> kept, cut;
    for (XPoly2D& r : regions) {
      XPoint rlo, rhi;
      r.GetExtend(rlo, rhi);
      // Only a strict overlap cuts: a band that merely touches the hole's extents stays whole.
      if (hlo.x < rhi.x && hhi.x > rlo.x && hlo.y < rhi.y && hhi.y > rlo.y) {
        std::vector<XPoly2D> pieces;
        Subtract(r, hole, pieces);
        for (XPoly2D& p : pieces)
          cut.push_back(std::move(p));
      } else {
        kept.push_back(std::move(r));
      }
    }
    for (XPoly2D& p : cut)
      kept.push_back(std::move(p));
    regions = std::move(kept);
  }
}

double Regions(const AcDbPolyline& outline, const XList<XPoly2D>& holes, const CAntiFireDat& dat,
               std::vector<XPoly2D>& regions) {
  XPoly2D face;
  ToPlanePoly(outline, XPoint(outline.normal()), face);
  if (face.GetCount() < 3 && !face.HasArc())
    return 0.0;
  // The world origin in the face's plane coordinates.
  XPoint o(0.0, 0.0, 0.0);
  o.TransformBy(GetEcs2WcsMatrix(XPoint(outline.normal())).inverse());
  const Grid gr{o.x, o.y, dat.GapWid(true), dat.SizeH(true), dat.SizeV(true)};
  if (gr.g <= 0.0 || gr.w <= 0.0 || gr.h <= 0.0)
    return 0.0; // a grid without period has no bands to count
  const double eps = _distSnap;
  XPoint lo, hi;
  if (IsAxisRect(face, eps, lo, hi))
    RectangleBands(lo, hi, gr, eps, regions);
  else
    GeneralBands(face, gr, eps, regions);
  TakeOutHoles(holes, regions);
  double sum = 0.0;
  for (const XPoly2D& r : regions)
    sum += RegionArea(r);
  return sum;
}

CAntiFireDat OrientDat(int orient) {
  CAntiFireDat dat;
  LoadOrientAntiFireDat(orient, dat);
  return dat;
}
} // namespace

void ToPlanePoly(const AcDbPolyline& pline, const XPoint& normal, XPoly2D& out) {
  out.Reset();
  const XPoint own(pline.normal());
  const AcGeMatrix3d toPlane = GetEcs2WcsMatrix(normal).inverse() * GetEcs2WcsMatrix(own);
  const bool turned = own.x * normal.x + own.y * normal.y + own.z * normal.z < 0.0;
  for (unsigned i = 0; i < pline.numVerts(); ++i) {
    AcGePoint2d pt;
    double bulge = 0.0;
    pline.getPointAt(i, pt);
    pline.getBulgeAt(i, bulge);
    XPoint p(pt.x, pt.y, pline.elevation());
    p.TransformBy(toPlane);
    p.z = 0.0;
    const double angle = 4.0 * std::atan(bulge);
    out.AppendNode(p, turned ? -angle : angle);
  }
  out.SetClosed(true);
  out.SetNormal(normal);
}

AcDbPolyline* NewPlanePolyline(const XPoly2D& poly, const AcDbPolyline& like) {
  AcDbPolyline* pl = NewPolyline(poly);
  pl->setNormal(like.normal());
  pl->setElevation(like.elevation());
  return pl;
}

double AntiFireBandLength(double s, double l, double c, double g, double period, double eps) {
  if (period <= 0.0 || l <= 0.0)
    return 0.0;
  double b = std::floor((s - c) / period) * period + c;
  double part = 0.0;
  if (b < s - eps) {
    if (b + g > s)
      part = std::min(b + g, s + l) - s;
    b += period;
  }
  const double r = l - (b - s);
  if (r <= 0.0)
    return part;
  const double n = std::floor(r / period);
  double total = n * g + part;
  const double rest = r - n * period;
  if (rest > eps)
    total += std::min(rest, g);
  return total;
}

double CalAntiFireRgnArea(const AcDbPolyline& outline, const XList<XPoly2D>& holes, const CAntiFireDat& dat,
                          XList<XPoly2D>& regions) {
  std::vector<XPoly2D> found;
  const double area = Regions(outline, holes, dat, found);
  for (XPoly2D& r : found)
    regions.Append(new XPoly2D(std::move(r)));
  return area;
}

double CalAntiFireRgnArea(const AcDbPolyline& outline, const XList<XPoly2D>& holes, int orient,
                          XList<XPoly2D>& regions) {
  return CalAntiFireRgnArea(outline, holes, OrientDat(orient), regions);
}

void CalAntiFireRgn(const AcDbPolyline& outline, const XList<XPoly2D>& holes, const CAntiFireDat& dat,
                    XList<AcDbPolyline>& out) {
  std::vector<XPoly2D> found;
  Regions(outline, holes, dat, found);
  for (const XPoly2D& r : found)
    out.Append(NewPlanePolyline(r, outline));
}

void CalAntiFireRgn(const AcDbPolyline& outline, const XList<XPoly2D>& holes, int orient, XList<AcDbPolyline>& out) {
  CalAntiFireRgn(outline, holes, OrientDat(orient), out);
}

double CalAntiFireArea(const AcDbPolyline& outline, const XList<XPoly2D>& holes, const CAntiFireDat& dat) {
  std::vector<XPoly2D> found;
  return Regions(outline, holes, dat, found);
}

double CalAntiFireArea(const AcDbPolyline& outline, const XList<XPoly2D>& holes, int orient) {
  return CalAntiFireArea(outline, holes, OrientDat(orient));
}
