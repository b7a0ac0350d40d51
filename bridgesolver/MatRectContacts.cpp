// MatRectContacts.cpp - edges, overlap, touch, clusters and shared sides of material rectangles.
#include "MatRectContacts.h"

#include "draftkernel/TDbRect.h"
#include "draftkernel/XPushPrec.h"

#include "cad/AcDbOpened.h"

#include <cmath>
#include <limits>

SRectBox RectBoxOf(const TDbRect& rect) {
  const XPoint c = rect.GetCenter();
  return {c.x, c.y, rect.GetSizeX(), rect.GetSizeY()};
}

std::optional<SRectBox> RectBoxOf(AcDbObjectId id) {
  TDbRect* raw = nullptr;
  if (acdbOpenObject(raw, id, AcDb::kForRead) != Acad::eOk)
    return std::nullopt;
  AcDbOpened<TDbRect> rect(raw);
  return RectBoxOf(*rect);
}

bool RectsOverlap(const SRectBox& a, const SRectBox& b) {
  return std::fabs(a.cx - b.cx) + kRectTolerance < (std::fabs(a.w) + std::fabs(b.w)) / 2.0 &&
         std::fabs(a.cy - b.cy) + kRectTolerance < (std::fabs(a.h) + std::fabs(b.h)) / 2.0;
}

bool RectsTouch(const SRectBox& a, const SRectBox& b) {
  return std::fabs(a.cx - b.cx) <= (std::fabs(a.w) + std::fabs(b.w)) / 2.0 + kRectTolerance &&
         std::fabs(a.cy - b.cy) <= (std::fabs(a.h) + std::fabs(b.h)) / 2.0 + kRectTolerance;
}

bool SameEdge(double a, double b) { return std::fabs(a - b) <= kRectTolerance; }

std::vector<AcDbObjectId> GrowCluster(AcDbObjectId start, std::vector<AcDbObjectId>& others,
                                      const std::optional<SRectBox>& startBox) {
  std::vector<AcDbObjectId> cluster{start};
  std::erase(others, start);
  auto boxOf = [&](AcDbObjectId id) { return id == start && startBox ? startBox : RectBoxOf(id); };
  for (bool added = true; added;) {
    added = false;
    for (std::size_t i = 0; i < cluster.size(); ++i) {
      const std::optional<SRectBox> r = boxOf(cluster[i]);
      if (!r)
        continue;
      for (std::size_t j = 0; j < others.size(); ++j) {
        const std::optional<SRectBox> o = RectBoxOf(others[j]);
        if (o && RectsTouch(*r, *o)) {
          cluster.push_back(others[j]);
          others.erase(others.begin() + static_cast<std::ptrdiff_t>(j));
          added = true;
          break;
        }
      }
    }
  }
  return cluster;
}

namespace {

struct SSideOf {
  SRectBox box;
  double lambda = 0.0;
  double vapour = 0.0;
};

std::optional<SSideOf> ReadRect(AcDbObjectId id) {
  TDbRect* raw = nullptr;
  if (acdbOpenObject(raw, id, AcDb::kForRead) != Acad::eOk)
    return std::nullopt;
  AcDbOpened<TDbRect> rect(raw);
  return SSideOf{RectBoxOf(*rect), rect->GetConductivity(), rect->GetHumiConduct()};
}

// Gives one side of a rectangle a new kind, its coefficient and temperature kept.
void SetSideKind(AcDbObjectId id, TDbRect::Side side, int kind) {
  TDbRect* raw = nullptr;
  if (acdbOpenObject(raw, id, AcDb::kForWrite) != Acad::eOk)
    return;
  AcDbOpened<TDbRect> rect(raw);
  switch (side) {
  case TDbRect::kTop: {
    SBoundarySpec b = rect->GetTopBound();
    b.m_nKind = kind;
    rect->SetTopBound(b);
    break;
  }
  case TDbRect::kBottom: {
    SBoundarySpec b = rect->GetBottomBound();
    b.m_nKind = kind;
    rect->SetBottomBound(b);
    break;
  }
  case TDbRect::kLeft: {
    SBoundarySpec b = rect->GetLeftBound();
    b.m_nKind = kind;
    rect->SetLeftBound(b);
    break;
  }
  case TDbRect::kRight: {
    SBoundarySpec b = rect->GetRightBound();
    b.m_nKind = kind;
    rect->SetRightBound(b);
    break;
  }
  }
}

} // namespace

void SetSharedSideKinds(const std::vector<AcDbObjectId>& rects) {
  for (std::size_t i = 0; i < rects.size(); ++i) {
    for (std::size_t j = i + 1; j < rects.size(); ++j) {
      const std::optional<SSideOf> a = ReadRect(rects[i]);
      const std::optional<SSideOf> b = ReadRect(rects[j]);
      if (!a || !b)
        continue;
      const int kind = std::fabs(a->lambda - b->lambda) < kRectTolerance &&
                               std::fabs(a->vapour - b->vapour) < kRectTolerance
                           ? 0
                           : 4;
      const SRectBox& p = a->box;
      const SRectBox& q = b->box;
      if (SameEdge(p.Left(), q.Left()) && SameEdge(p.Right(), q.Right())) {
        if (SameEdge(p.Bottom(), q.Top())) {
          SetSideKind(rects[i], TDbRect::kBottom, kind);
          SetSideKind(rects[j], TDbRect::kTop, kind);
        } else if (SameEdge(q.Bottom(), p.Top())) {
          SetSideKind(rects[i], TDbRect::kTop, kind);
          SetSideKind(rects[j], TDbRect::kBottom, kind);
        }
      } else if (SameEdge(p.Bottom(), q.Bottom()) && SameEdge(p.Top(), q.Top())) {
        if (SameEdge(p.Left(), q.Right())) {
          SetSideKind(rects[i], TDbRect::kLeft, kind);
          SetSideKind(rects[j], TDbRect::kRight, kind);
        } else if (SameEdge(q.Left(), p.Right())) {
          SetSideKind(rects[i], TDbRect::kRight, kind);
          SetSideKind(rects[j], TDbRect::kLeft, kind);
        }
      }
    }
  }
}

int MatRectCellCount(double size, double cellSize) {
  if (!(cellSize > _distSnap))
    return 1;
  const double n = size / cellSize;
  // Beyond what an int holds (or not a number) the count is no count a section can have.
  constexpr double kMax = static_cast<double>(std::numeric_limits<int>::max());
  if (!(std::fabs(n) < kMax))
    return n < 0.0 ? -std::numeric_limits<int>::max() : std::numeric_limits<int>::max();
  return static_cast<int>(n < 0.0 ? n - 0.5 : n + 0.5);
}
