// CMatRectsSpliter.cpp - cutting a section's rectangles along each other's edges.
#include "CMatRectsSpliter.h"

#include "BridgeParams.h"
#include "MatRectContacts.h"
#include "MaterialRect.h"

#include "draftkernel/DrawingSpace.h"
#include "draftkernel/TDbRect.h"

#include "cad/AcDbOpened.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace {

// Adds a position unless one within the tolerance is listed.
void AddPosition(std::vector<double>& positions, double v) {
  for (double p : positions)
    if (SameEdge(p, v))
      return;
  positions.push_back(v);
}

bool Contains(const std::vector<AcDbObjectId>& ids, AcDbObjectId id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

CMatRectsSpliter::CMatRectsSpliter(std::vector<AcDbObjectId> rects, AcDbObjectId newRect)
    : m_others(std::move(rects)), m_new(newRect) {
  GetPScale(m_dScale);
}

CMatRectsSpliter::CMatRectsSpliter(const ads_name ss, AcDbObjectId newRect)
    : CMatRectsSpliter(SelectionIds(ss), newRect) {}

bool CMatRectsSpliter::OverlapsOther() const {
  const std::optional<SRectBox> placed = RectBoxOf(m_new);
  if (!placed)
    return true;
  for (const AcDbObjectId& id : m_others) {
    if (id == m_new)
      continue;
    const std::optional<SRectBox> other = RectBoxOf(id);
    if (other && RectsOverlap(*placed, *other))
      return true;
  }
  return false;
}

bool CMatRectsSpliter::Run() {
  if (OverlapsOther())
    return false;
  m_uncut.clear();
  m_cluster = GrowCluster(m_new, m_others);
  m_newPieces = {m_new};
  CollectCutPositions();
  m_pieces = m_cluster;
  Cut(m_cluster, true);
  const std::vector<AcDbObjectId> afterX = m_pieces;
  Cut(afterX, false);
  SetSharedSideKinds(m_pieces);
  GiveNewPiecesCellSizes();
  return true;
}

void CMatRectsSpliter::CollectCutPositions() {
  m_cutX.clear();
  m_cutY.clear();
  for (const AcDbObjectId& id : m_cluster) {
    const std::optional<SRectBox> box = RectBoxOf(id);
    if (!box)
      continue;
    AddPosition(m_cutX, box->Left());
    AddPosition(m_cutX, box->Right());
    AddPosition(m_cutY, box->Bottom());
    AddPosition(m_cutY, box->Top());
  }
  std::sort(m_cutX.begin(), m_cutX.end());
  std::sort(m_cutY.begin(), m_cutY.end());
}

void CMatRectsSpliter::Cut(const std::vector<AcDbObjectId>& rects, bool horizontal) {
  struct SAdded {
    AcDbObjectId piece;
    AcDbObjectId from;
  };
  std::vector<SAdded> added;
  for (double at : horizontal ? m_cutX : m_cutY) {
    for (const AcDbObjectId& id : rects) {
      const std::optional<SRectBox> box = RectBoxOf(id);
      if (!box)
        continue;
      const double lo = horizontal ? box->Left() : box->Bottom();
      const double hi = horizontal ? box->Right() : box->Top();
      if (!(lo + kRectTolerance < at && at < hi - kRectTolerance))
        continue;
      // The rectangle first: the lower piece is added only beside a rectangle that gives way.
      TDbRect* raw = nullptr;
      if (acdbOpenObject(raw, id, AcDb::kForWrite) != Acad::eOk) {
        if (!Contains(m_uncut, id)) {
          m_uncut.push_back(id);
          adsout << StrFormat("\n 矩形(句柄 %s)无法打开修改，未在 %.1f 处切分。", id.handle().ascii(), at);
        }
        continue;
      }
      AcDbOpened<TDbRect> rect(raw);
      std::unique_ptr<TDbRect> lower(TDbRect::cast(rect->cloneEntity()));
      if (!lower)
        continue;
      // The piece carries the material texts of the rectangle's extended data too.
      for (const auto& [app, items] : rect->xDataItems())
        lower->setXDataItems(app, items);
      XPoint c = lower->GetCenter();
      if (horizontal) {
        c.x = (lo + at) / 2.0;
        lower->SetCenter(c);
        lower->SetSizeX(at - lo);
        SBoundarySpec side = lower->GetRightBound();
        side.m_nKind = 0;
        lower->SetRightBound(side);
      } else {
        c.y = (lo + at) / 2.0;
        lower->SetCenter(c);
        lower->SetSizeY(at - lo);
        SBoundarySpec side = lower->GetTopBound();
        side.m_nKind = 0;
        lower->SetTopBound(side);
      }
      const AcDbObjectId pieceId = AddToCurrentSpace(lower.get());
      if (pieceId.isNull()) {
        adsout << StrFormat("\n 矩形(句柄 %s)切下的部分无法加入图形，未切分。", id.handle().ascii());
        continue;
      }
      lower.release(); // the drawing owns it now
      added.push_back({pieceId, id});
      if (m_dScale > 0.0)
        rect->SetPScale(m_dScale);
      rect->SetBlockIndex(TakeMatRectNumber());
      XPoint rc = rect->GetCenter();
      if (horizontal) {
        rc.x = (hi + at) / 2.0;
        rect->SetCenter(rc);
        rect->SetSizeX(hi - at);
        SBoundarySpec side = rect->GetLeftBound();
        side.m_nKind = 0;
        rect->SetLeftBound(side);
      } else {
        rc.y = (hi + at) / 2.0;
        rect->SetCenter(rc);
        rect->SetSizeY(hi - at);
        SBoundarySpec side = rect->GetBottomBound();
        side.m_nKind = 0;
        rect->SetBottomBound(side);
      }
    }
  }
  for (const SAdded& a : added) {
    m_pieces.push_back(a.piece);
    if (Contains(m_newPieces, a.from))
      m_newPieces.push_back(a.piece);
  }
}

void CMatRectsSpliter::GiveNewPiecesCellSizes() {
  for (const AcDbObjectId& p : m_newPieces) {
    for (const AcDbObjectId& q : m_pieces) {
      if (Contains(m_newPieces, q))
        continue;
      const std::optional<SRectBox> a = RectBoxOf(p);
      const std::optional<SRectBox> b = RectBoxOf(q);
      if (!a || !b)
        continue;
      double unit = 0.0;
      bool alongX = false;
      {
        TDbRect* raw = nullptr;
        if (acdbOpenObject(raw, q, AcDb::kForRead) != Acad::eOk)
          continue;
        AcDbOpened<TDbRect> neighbour(raw);
        if (SameEdge(a->Left(), b->Left()) && SameEdge(a->Right(), b->Right()) &&
            (SameEdge(a->Bottom(), b->Top()) || SameEdge(b->Bottom(), a->Top()))) {
          unit = neighbour->GetUnitX();
          alongX = true;
        } else if (SameEdge(a->Bottom(), b->Bottom()) && SameEdge(a->Top(), b->Top()) &&
                   (SameEdge(a->Left(), b->Right()) || SameEdge(b->Left(), a->Right()))) {
          unit = neighbour->GetUnitY();
        } else {
          continue;
        }
      }
      TDbRect* raw = nullptr;
      if (acdbOpenObject(raw, p, AcDb::kForWrite) != Acad::eOk)
        continue;
      AcDbOpened<TDbRect> piece(raw);
      if (alongX)
        piece->SetUnitX(unit);
      else
        piece->SetUnitY(unit);
    }
  }
}
