// EdSvgPicture.cpp - plan pictures of entities as SVG.
#include "cad/EdSvgPicture.h"

#include "cad/AcDbArc.h"
#include "cad/AcDbCircle.h"
#include "cad/AcDbEntity.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbPolyline.h"

#include "base/FileIO.h"
#include "base/StrFormat.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

struct Canvas {
  std::string body;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool any = false;

  void grow(double x, double y) {
    if (!any) {
      x0 = x1 = x;
      y0 = y1 = y;
      any = true;
    }
    x0 = std::min(x0, x), x1 = std::max(x1, x);
    y0 = std::min(y0, y), y1 = std::max(y1, y);
  }
  void polyline(const std::vector<AcGePoint3d>& pts, bool closed) {
    if (pts.size() < 2)
      return;
    std::string d;
    for (const AcGePoint3d& p : pts) {
      d += StrFormat("%.6g,%.6g ", p.x, p.y);
      grow(p.x, p.y);
    }
    body += StrFormat("<%s points=\"%s\"/>\n", closed ? "polygon" : "polyline", d);
  }
  void circle(const AcGePoint3d& c, double r) {
    body += StrFormat("<circle cx=\"%.6g\" cy=\"%.6g\" r=\"%.6g\"/>\n", c.x, c.y, r);
    grow(c.x - r, c.y - r);
    grow(c.x + r, c.y + r);
  }
};

void Draw(const AcDbEntity* e, Canvas& canvas, int depth) {
  if (const auto* line = AcDbLine::cast(e)) {
    canvas.polyline({line->startPoint(), line->endPoint()}, false);
    return;
  }
  if (const auto* pl = AcDbPolyline::cast(e)) {
    std::vector<AcGePoint3d> pts;
    for (unsigned i = 0; i < pl->numVerts(); ++i) {
      AcGePoint3d p;
      if (pl->getPointAt(i, p) == Acad::eOk)
        pts.push_back(p);
    }
    canvas.polyline(pts, pl->isClosed());
    return;
  }
  if (const auto* arc = AcDbArc::cast(e)) {
    std::vector<AcGePoint3d> pts;
    double a0 = arc->startAngle(), a1 = arc->endAngle();
    if (a1 < a0)
      a1 += 2.0 * M_PI;
    const int n = 32;
    for (int i = 0; i <= n; ++i) {
      const double a = a0 + (a1 - a0) * i / n;
      pts.emplace_back(arc->center().x + arc->radius() * std::cos(a), arc->center().y + arc->radius() * std::sin(a), 0.0);
    }
    canvas.polyline(pts, false);
    return;
  }
  if (const auto* circle = AcDbCircle::cast(e)) {
    canvas.circle(circle->center(), circle->radius());
    return;
  }
  const std::string before = canvas.body;
  if (depth < 4) {
    AcDbVoidPtrArray parts;
    if (e->explode(parts) == Acad::eOk) {
      for (int i = 0; i < parts.length(); ++i) {
        std::unique_ptr<AcDbEntity> part(static_cast<AcDbEntity*>(parts[i]));
        Draw(part.get(), canvas, depth + 1);
      }
    }
  }
  if (canvas.body == before) {
    AcDbExtents ext;
    if (e->getGeomExtents(ext) == Acad::eOk) {
      const AcGePoint3d a = ext.minPoint(), b = ext.maxPoint();
      canvas.polyline({a, {b.x, a.y, 0}, b, {a.x, b.y, 0}}, true);
    }
  }
}

} // namespace

bool EdWriteSvgPicture(const std::string& path, const std::vector<AcDbObjectId>& ids, std::string& error) {
  Canvas canvas;
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
      continue;
    Draw(e, canvas, 0);
    e->close();
  }
  if (!canvas.any) {
    error = path + ": nothing to draw";
    return false;
  }
  const double w = std::max(canvas.x1 - canvas.x0, 1.0), h = std::max(canvas.y1 - canvas.y0, 1.0);
  const double m = 0.02 * std::max(w, h);
  // y grows downwards in SVG: the group mirrors the drawing about y = 0.
  const std::string svg = StrFormat(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"%.6g %.6g %.6g %.6g\">\n"
      "<rect x=\"%.6g\" y=\"%.6g\" width=\"%.6g\" height=\"%.6g\" fill=\"white\"/>\n"
      "<g transform=\"scale(1,-1)\" fill=\"none\" stroke=\"black\" stroke-width=\"%.6g\">\n%s</g>\n</svg>\n",
      canvas.x0 - m, -(canvas.y1 + m), w + 2 * m, h + 2 * m, canvas.x0 - m, -(canvas.y1 + m), w + 2 * m, h + 2 * m,
      std::max(w, h) / 500.0, canvas.body);
  return WriteFileAtomic(path, svg, &error);
}
