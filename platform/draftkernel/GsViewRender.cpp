// GsViewRender.cpp - OpenGL rendering of the blocks of a graphics-system view.
#include "draftkernel/GsViewRender.h"

#include "cad/AcDb3dSolid.h"
#include "cad/AcDbArc.h"
#include "cad/AcDbBlockTableRecord.h"
#include "cad/AcDbCircle.h"
#include "cad/AcDbFace.h"
#include "cad/AcDbHatch.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbOpened.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcGsView.h"
#include "draftkernel/ColorIndex.h"
#include "draftkernel/EntityModel.h"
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
  // An end at or before the start runs on to the next turn: the sweep is taken into (0, 2 pi].
  if (a1 <= a0) {
    const double sweep = std::fmod(a1 - a0, 2 * std::numbers::pi);
    a1 = a0 + (sweep <= 0 ? sweep + 2 * std::numbers::pi : sweep);
  }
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

void CollectBlock(Scene& s, const AcDbObjectId& blockId) {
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
    const COLORREF colour = ColorToRGB(ent->colorIndex());
    if (AcDb3dSolid::cast(ent)) {
      AddPrimitive(s, ent, colour);
      continue;
    }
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
    CollectBlock(scene, d.id);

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
