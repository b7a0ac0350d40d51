// EdPictureWalk.cpp - the entity walk shared by the host's picture forms.
#include "cad/EdPictureWalk.h"

#include "cad/AcDbArc.h"
#include "cad/AcDbBlockReference.h"
#include "cad/AcDbCircle.h"
#include "cad/AcDbEntity.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcDbText.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Exploded entities are followed this deep (a table explodes into lines and texts, a block
// reference into its block's entities, which may hold further references).
constexpr int kMaxExplodeDepth = 4;
constexpr int kArcPieces = 32;

// A text's drawn width (mm) without the font: CJK characters are about as wide as the text is high,
// Latin ones a little over half of it.
double TextWidth(const std::string& text, double height) {
  double w = 0.0;
  for (unsigned char c : text) {
    if (c < 0x80)
      w += 0.6 * height;
    else if ((c & 0xC0) != 0x80)
      w += height;
  }
  return w;
}

class Walker {
public:
  explicit Walker(EdPicture& pic) : m_pic(pic) {}

  void Draw(const AcDbEntity* e, int depth) {
    if (const auto* line = AcDbLine::cast(e)) {
      Lines({line->startPoint(), line->endPoint()}, false);
      return;
    }
    if (const auto* pl = AcDbPolyline::cast(e)) {
      std::vector<AcGePoint3d> pts;
      for (unsigned i = 0; i < pl->numVerts(); ++i) {
        AcGePoint3d p;
        if (pl->getPointAt(i, p) == Acad::eOk)
          pts.push_back(p);
      }
      Lines(pts, pl->isClosed());
      return;
    }
    if (const auto* arc = AcDbArc::cast(e)) {
      std::vector<AcGePoint3d> pts;
      const double a0 = arc->startAngle(), a1 = a0 + arc->sweep();
      for (int i = 0; i <= kArcPieces; ++i) {
        const double a = a0 + (a1 - a0) * i / kArcPieces;
        pts.emplace_back(arc->center().x + arc->radius() * std::cos(a), arc->center().y + arc->radius() * std::sin(a),
                         0.0);
      }
      Lines(pts, false);
      return;
    }
    if (const auto* circle = AcDbCircle::cast(e)) {
      EdPicturePrimitive p;
      p.kind = EdPicturePrimitive::kCircle;
      p.points = {circle->center()};
      p.radius = circle->radius();
      m_pic.Grow(circle->center().x - p.radius, circle->center().y - p.radius);
      m_pic.Grow(circle->center().x + p.radius, circle->center().y + p.radius);
      Add(std::move(p));
      return;
    }
    if (const auto* text = AcDbText::cast(e)) {
      if (text->textStringConst().empty())
        return;
      EdPicturePrimitive p;
      p.kind = EdPicturePrimitive::kText;
      p.points = {text->position()};
      p.height = text->height();
      p.rotation = text->rotation();
      p.text = text->textStringConst();
      const double w = TextWidth(p.text, p.height) * text->widthFactor();
      const double c = std::cos(p.rotation), s = std::sin(p.rotation);
      const AcGePoint3d& o = text->position();
      for (const auto& [u, v] : {std::pair{0.0, 0.0}, {w, 0.0}, {w, p.height}, {0.0, p.height}})
        m_pic.Grow(o.x + u * c - v * s, o.y + u * s + v * c);
      Add(std::move(p));
      return;
    }
    const size_t before = m_pic.items.size();
    if (depth < kMaxExplodeDepth) {
      AcDbVoidPtrArray parts;
      if (e->explode(parts) == Acad::eOk) {
        for (int i = 0; i < parts.length(); ++i) {
          std::unique_ptr<AcDbEntity> part(static_cast<AcDbEntity*>(parts[i]));
          Draw(part.get(), depth + 1);
        }
      }
      // An insertion's attributes are drawn with it.
      if (const auto* insert = AcDbBlockReference::cast(e))
        for (const AcDbObjectId& id : insert->attributeIds()) {
          AcDbEntity* attribute = nullptr;
          if (acdbOpenObject(attribute, id, AcDb::kForRead) == Acad::eOk) {
            Draw(attribute, depth + 1);
            attribute->close();
          }
        }
    }
    if (m_pic.items.size() == before) {
      AcDbExtents ext;
      if (e->getGeomExtents(ext) == Acad::eOk) {
        const AcGePoint3d a = ext.minPoint(), b = ext.maxPoint();
        Lines({a, {b.x, a.y, 0}, b, {a.x, b.y, 0}}, true);
      }
    }
  }

private:
  void Lines(const std::vector<AcGePoint3d>& pts, bool closed) {
    if (pts.size() < 2)
      return;
    EdPicturePrimitive p;
    p.kind = closed ? EdPicturePrimitive::kPolygon : EdPicturePrimitive::kPolyline;
    p.points = pts;
    for (const AcGePoint3d& q : pts)
      m_pic.Grow(q.x, q.y);
    Add(std::move(p));
  }
  void Add(EdPicturePrimitive&& p) { m_pic.items.push_back(std::move(p)); }

  EdPicture& m_pic;
};

} // namespace

void EdPicture::Grow(double x, double y) {
  if (!any) {
    x0 = x1 = x;
    y0 = y1 = y;
    any = true;
  }
  x0 = std::min(x0, x), x1 = std::max(x1, x);
  y0 = std::min(y0, y), y1 = std::max(y1, y);
}

EdPicture EdCollectPicture(const std::vector<AcDbObjectId>& ids) {
  EdPicture pic;
  Walker walker(pic);
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
      continue;
    walker.Draw(e, 0);
    e->close();
  }
  return pic;
}
