// GsViewRender.cpp - OpenGL rendering of the blocks of a graphics-system view.
#include "draftkernel/GsViewRender.h"

#include "cad/AcDb3dSolid.h"
#include "cad/AcDbArc.h"
#include "cad/AcDbBlockTableRecord.h"
#include "cad/AcDbCircle.h"
#include "cad/AcDbFace.h"
#include "cad/AcDbHatch.h"
#include "cad/AcDbLayerTableRecord.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbOpened.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcGsView.h"
#include "draftkernel/ColorIndex.h"
#include "draftkernel/EntityModel.h"
#include "draftkernel/TDbColumn.h"
#include "draftkernel/TDbSlab.h"
#include "draftkernel/TDbWall.h"
#include "draftkernel/XPolygonEx.h"
#include "draftkernel/XTriangle.h"
#include "draftkernel/XEntityDevice.h"
#include "gl/GlContext.h"
#include "gl/GlMatrix.h"
#include "ui/CBitmap.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

struct Face {
  std::vector<AcGePoint3d> pts;
  std::vector<bool> edges; // edge i from pts[i] to pts[i + 1] is visible
  COLORREF colour = 0;
};
struct Curve {
  std::vector<AcGePoint3d> pts;
  COLORREF colour = 0;
};
struct Fill {
  std::vector<std::vector<AcGePoint3d>> loops;
  COLORREF colour = 0;
};
struct Scene {
  std::vector<Face> faces;
  std::vector<Curve> curves;
  std::vector<Fill> fills;
};

constexpr int kArcSegments = 64;

std::vector<AcGePoint3d> ArcPoints(const AcGePoint3d& c, const AcGeVector3d& n, double r, double a0, double a1) {
  std::vector<AcGePoint3d> pts;
  if (!std::isfinite(a0) || !std::isfinite(a1))
    return pts; // no arc to draw
  const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(n);
  a1 = a0 + DbArcSweep(a0, a1);
  for (int i = 0; i <= kArcSegments; ++i) {
    const double a = a0 + (a1 - a0) * i / kArcSegments;
    pts.push_back(c + toWorld * AcGeVector3d(r * std::cos(a), r * std::sin(a), 0));
  }
  return pts;
}

void AddFace(Scene& s, const AcDbFace& f, COLORREF colour) {
  Face face;
  face.colour = colour;
  for (int i = 0; i < 4; ++i) {
    AcGePoint3d p;
    f.getVertexAt(i, p);
    bool visible = true;
    f.isEdgeVisibleAt(i, visible);
    if (i == 3 && face.pts.back().isEqualTo(p)) { // a triangle repeats its third corner:
      face.edges.back() = visible;                  // its closing edge is the fourth one
      break;
    }
    face.pts.push_back(p);
    face.edges.push_back(visible);
  }
  s.faces.push_back(std::move(face));
}

void AddPrimitive(Scene& s, const AcDbEntity* e, COLORREF colour) {
  if (const AcDbFace* f = AcDbFace::cast(e)) {
    AddFace(s, *f, colour);
  } else if (const AcDb3dSolid* solid = AcDb3dSolid::cast(e)) {
    AcDbVoidPtrArray faces;
    ExplodeAcis(solid, faces);
    for (int i = 0; i < faces.length(); ++i)
      if (const AcDbFace* f = AcDbFace::cast(static_cast<const AcDbEntity*>(faces[i])))
        AddFace(s, *f, colour);
    ReleaseEntSet(faces);
  } else if (const AcDbLine* line = AcDbLine::cast(e)) {
    s.curves.push_back({{line->startPoint(), line->endPoint()}, colour});
  } else if (const AcDbPolyline* pl = AcDbPolyline::cast(e)) {
    Curve c{{}, colour};
    for (unsigned i = 0; i < pl->numVerts(); ++i) {
      AcGePoint3d p;
      if (pl->getPointAt(i, p) == Acad::eOk)
        c.pts.push_back(p);
    }
    if (pl->isClosed() && !c.pts.empty())
      c.pts.push_back(c.pts.front());
    s.curves.push_back(std::move(c));
  } else if (const AcDbArc* arc = AcDbArc::cast(e)) {
    s.curves.push_back({ArcPoints(arc->center(), arc->normal(), arc->radius(), arc->startAngle(), arc->endAngle()), colour});
  } else if (const AcDbCircle* circle = AcDbCircle::cast(e)) {
    s.curves.push_back({ArcPoints(circle->center(), circle->normal(), circle->radius(), 0, 2 * std::numbers::pi), colour});
  } else if (const AcDbHatch* hatch = AcDbHatch::cast(e)) {
    Fill fill{{}, colour};
    for (int i = 0; i < hatch->numLoops(); ++i)
      fill.loops.push_back(hatch->loopAt(i));
    s.fills.push_back(std::move(fill));
  }
}

// The prism of a plan outline from z0 up to z1: a side face per edge (arcs cut into pieces), the
// outline triangulated on top and at the bottom. False for an outline without area or height.
bool AddPrism(Scene& s, XPoly2D outline, double z0, double z1, COLORREF colour) {
  outline.Disperse(16);
  const std::size_t n = outline.GetCount();
  if (n < 3 || !(z1 > z0) || outline.Area() <= 0.0)
    return false;
  if (outline.PathArea() > 0) // clockwise: turn it so the sides face out
    outline.Reverse();
  for (std::size_t i = 0; i < n; ++i) {
    const XPoint& a = outline[i];
    const XPoint& b = outline[(i + 1) % n];
    Face f;
    f.colour = colour;
    f.pts = {AcGePoint3d(a.x, a.y, z0), AcGePoint3d(b.x, b.y, z0), AcGePoint3d(b.x, b.y, z1), AcGePoint3d(a.x, a.y, z1)};
    f.edges.assign(4, true);
    s.faces.push_back(std::move(f));
  }
  XPolygonEx polygon;
  for (std::size_t i = 0; i < n; ++i)
    polygon.AppendNode(XPoint(outline[i].x, outline[i].y, 0.0));
  std::vector<XTriangle> triangles;
  polygon.Trianglize(triangles);
  for (const XTriangle& t : triangles) {
    Face top, bottom;
    top.colour = bottom.colour = colour;
    for (int k = 0; k < 3; ++k) {
      top.pts.emplace_back(t[k].x, t[k].y, z1);
      bottom.pts.emplace_back(t[2 - k].x, t[2 - k].y, z0);
      top.edges.push_back(t.IsEdgeVisible(k));
      bottom.edges.push_back(t.IsEdgeVisible(1 - k));
    }
    s.faces.push_back(std::move(top));
    s.faces.push_back(std::move(bottom));
  }
  return true;
}

// Walls, columns and level slabs shown with volume: the prism of their plan outline from base to top.
bool AddBodyPrism(Scene& s, const AcDbEntity* ent, COLORREF colour) {
  if (const TDbWall* wall = TDbWall::cast(ent)) {
    XPoly2D plan;
    if (!wall->GetPlanOutline(plan))
      return false;
    const double z0 = wall->GetStartPoint().z + wall->GetElevation();
    return AddPrism(s, plan, z0, z0 + wall->GetHeight(), colour);
  }
  if (const TDbColumn* column = TDbColumn::cast(ent)) {
    const XPoly2D& plan = column->GetOutline2d();
    const double z0 = plan.GetElevation() + column->GetElevation();
    return AddPrism(s, plan, z0, z0 + column->GetHeight(), colour);
  }
  if (const TDbSlab* slab = TDbSlab::cast(ent)) {
    const XPoint n = slab->GetNormal();
    if (std::abs(n.x) > 1e-9 || std::abs(n.y) > 1e-9 || n.z <= 0)
      return false;
    const double top = slab->GetElevation();
    return AddPrism(s, slab->GetOutline(), top - slab->GetThickness(), top, colour);
  }
  return false;
}

// The colour an entity shows: by layer takes the layer's, by block and what is left outside the
// table take 7, and 7 (black on white) is white on a dark background.
COLORREF EntityColour(const AcDbEntity* ent, COLORREF background) {
  int index = ent->colorIndex();
  if (index == 256) {
    AcDbLayerTableRecord* layer = nullptr;
    index = 7;
    if (!ent->layerId().isNull() && acdbOpenObject(layer, ent->layerId(), AcDb::kForRead) == Acad::eOk) {
      index = layer->colorIndex();
      layer->close();
    }
  }
  if (index < 1 || index > 255)
    index = 7;
  const int brightness = static_cast<int>(background & 0xFF) + static_cast<int>((background >> 8) & 0xFF) +
                         static_cast<int>((background >> 16) & 0xFF);
  if (index == 7 && brightness < 3 * 128)
    return RGB(255, 255, 255);
  return ColorToRGB(std::abs(index));
}

void CollectBlock(Scene& s, const AcDbObjectId& blockId, COLORREF background) {
  AcDbBlockTableRecord* rec = nullptr;
  if (acdbOpenObject(rec, blockId, AcDb::kForRead) != Acad::eOk)
    return;
  AcDbOpened<AcDbBlockTableRecord> held(rec);
  AcDbBlockTableRecordIterator* raw = nullptr;
  if (rec->newIterator(raw) != Acad::eOk)
    return;
  std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
  for (; !it->done(); it->step()) {
    AcDbEntity* ent = nullptr;
    if (it->getEntity(ent, AcDb::kForRead) != Acad::eOk)
      continue;
    AcDbOpened<AcDbEntity> entity(ent);
    const COLORREF colour = EntityColour(ent, background);
    if (AcDb3dSolid::cast(ent)) {
      AddPrimitive(s, ent, colour);
      continue;
    }
    if (AddBodyPrism(s, ent, colour))
      continue;
    AcDbVoidPtrArray prims;
    InitModel(ent, prims);
    for (int i = 0; i < prims.length(); ++i)
      AddPrimitive(s, static_cast<const AcDbEntity*>(prims[i]), colour);
    ReleaseEntSet(prims);
  }
}

void Colour(COLORREF c, float k = 1.0f) {
  glColor3f(k * static_cast<float>(c & 0xFF) / 255.0f, k * static_cast<float>((c >> 8) & 0xFF) / 255.0f,
            k * static_cast<float>((c >> 16) & 0xFF) / 255.0f);
}

AcGeVector3d Normal(const std::vector<AcGePoint3d>& pts) {
  AcGeVector3d n(0, 0, 0);
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const AcGePoint3d& a = pts[i];
    const AcGePoint3d& b = pts[(i + 1) % pts.size()];
    n += AcGeVector3d((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
  }
  const double len = n.length();
  return len > 0 ? n / len : n;
}

void DrawFaces(const Scene& s, bool lit, bool smooth, COLORREF background, const AcGeVector3d& toViewer) {
  glShadeModel(smooth ? GL_SMOOTH : GL_FLAT);
  for (const Face& f : s.faces) {
    if (f.pts.size() < 3)
      continue;
    if (lit) {
      const double cosine = std::fabs(Normal(f.pts).dotProduct(toViewer));
      Colour(f.colour, static_cast<float>(0.3 + 0.7 * cosine));
    } else {
      Colour(background);
    }
    glBegin(GL_POLYGON);
    for (const AcGePoint3d& p : f.pts)
      glVertex3d(p.x, p.y, p.z);
    glEnd();
  }
}

void DrawEdges(const Scene& s) {
  for (const Face& f : s.faces) {
    Colour(f.colour);
    glBegin(GL_LINES);
    for (std::size_t i = 0; i < f.pts.size(); ++i) {
      if (!f.edges[i])
        continue;
      const AcGePoint3d& a = f.pts[i];
      const AcGePoint3d& b = f.pts[(i + 1) % f.pts.size()];
      glVertex3d(a.x, a.y, a.z);
      glVertex3d(b.x, b.y, b.z);
    }
    glEnd();
  }
}

void DrawCurves(const Scene& s, bool fillOutlines) {
  for (const Curve& c : s.curves) {
    Colour(c.colour);
    glBegin(GL_LINE_STRIP);
    for (const AcGePoint3d& p : c.pts)
      glVertex3d(p.x, p.y, p.z);
    glEnd();
  }
  if (!fillOutlines)
    return;
  for (const Fill& f : s.fills) {
    Colour(f.colour);
    for (const auto& loop : f.loops) {
      glBegin(GL_LINE_LOOP);
      for (const AcGePoint3d& p : loop)
        glVertex3d(p.x, p.y, p.z);
      glEnd();
    }
  }
}

// Hatches filled by the even-odd rule through the stencil: every loop's fan inverts the stencil,
// then the colour goes where the count is odd (holes and concave loops come out right).
void DrawFills(const Scene& s) {
  glEnable(GL_STENCIL_TEST);
  for (const Fill& f : s.fills) {
    glClear(GL_STENCIL_BUFFER_BIT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glStencilFunc(GL_ALWAYS, 0, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INVERT);
    for (const auto& loop : f.loops) {
      if (loop.size() < 3)
        continue;
      glBegin(GL_TRIANGLE_FAN);
      for (const AcGePoint3d& p : loop)
        glVertex3d(p.x, p.y, p.z);
      glEnd();
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilFunc(GL_EQUAL, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    Colour(f.colour);
    for (const auto& loop : f.loops) {
      if (loop.size() < 3)
        continue;
      glBegin(GL_TRIANGLE_FAN);
      for (const AcGePoint3d& p : loop)
        glVertex3d(p.x, p.y, p.z);
      glEnd();
    }
  }
  glDisable(GL_STENCIL_TEST);
}

} // namespace

bool RenderGsView(const AcGsView& view, int renderMode, int width, int height, COLORREF background, CBitmap& out) {
  CGlContext ctx;
  if (!ctx.Create(width, height))
    return false;
  CGlMakeCurrent current(ctx);
  if (!current.IsCurrent())
    return false;
  Scene scene;
  for (const AcGsView::Drawable& d : view.drawables())
    CollectBlock(scene, d.id, background);

  AcGeVector3d dir = view.target() - view.position();
  if (dir.length() == 0)
    dir = AcGeVector3d(0, 0, -1);
  dir = dir / dir.length();
  // Depth range: everything drawn, seen from the target.
  double reach = 1.0;
  auto extend = [&](const AcGePoint3d& p) { reach = std::max(reach, p.distanceTo(view.target())); };
  for (const Face& f : scene.faces)
    std::for_each(f.pts.begin(), f.pts.end(), extend);
  for (const Curve& c : scene.curves)
    std::for_each(c.pts.begin(), c.pts.end(), extend);
  for (const Fill& f : scene.fills)
    for (const auto& loop : f.loops)
      std::for_each(loop.begin(), loop.end(), extend);

  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  const double fw = view.fieldWidth() > 0 ? view.fieldWidth() : 1.0;
  const double fh = view.fieldHeight() > 0 ? view.fieldHeight() : 1.0;
  const double scale = std::min(width / fw, height / fh); // pixels per unit
  const double hw = width / scale / 2, hh = height / scale / 2;
  const double dist = view.position().distanceTo(view.target());
  if (view.isPerspective() && dist > 0) {
    GlPerspective(2 * std::atan(hh / dist) * 180 / std::numbers::pi, hw / hh, std::max(dist - reach, dist * 1e-3),
                  dist + reach);
  } else {
    glOrtho(-hw, hw, -hh, hh, -reach * 2, reach * 2);
  }
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const AcGePoint3d eye = view.isPerspective() && dist > 0 ? view.position() : view.target() - dir;
  AcGeVector3d up = view.upVector();
  if (up.crossProduct(dir).length() < 1e-12)
    up = dir.perpVector();
  const double e[3] = {eye.x, eye.y, eye.z};
  const double t[3] = {eye.x + dir.x, eye.y + dir.y, eye.z + dir.z};
  const double u[3] = {up.x, up.y, up.z};
  GlLookAt(e, t, u);

  glClearColor(static_cast<float>(background & 0xFF) / 255.0f, static_cast<float>((background >> 8) & 0xFF) / 255.0f,
               static_cast<float>((background >> 16) & 0xFF) / 255.0f, 1.0f);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_CULL_FACE);
  const bool shaded = renderMode >= 4 && renderMode <= kGsRenderModeLast;
  const bool hidden = renderMode == 3;
  const bool edges = renderMode <= 3 || renderMode >= 6;
  if (hidden || shaded) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Faces sit a little behind their edges so that the edges stay visible.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 1.0f);
    DrawFaces(scene, shaded, renderMode == 5 || renderMode == 7, background, -dir);
    if (shaded)
      DrawFills(scene);
    glDisable(GL_POLYGON_OFFSET_FILL);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  if (edges)
    DrawEdges(scene);
  DrawCurves(scene, !shaded);
  return ctx.ReadColor(out);
}
