// CMatRectsUpdater.cpp - following an edit of one material rectangle.
#include "CMatRectsUpdater.h"

#include "MatRectContacts.h"

#include "draftkernel/TDbRect.h"

#include "cad/AcDbOpened.h"

#include <cmath>
#include <optional>

namespace {

// Edges of a box along one axis.
double Lo(const SRectBox& b, bool horizontal) { return horizontal ? b.Left() : b.Bottom(); }
double Hi(const SRectBox& b, bool horizontal) { return horizontal ? b.Right() : b.Top(); }

// Moves the box's centre and changes its size along one axis, on the rectangle open for write.
void Reshape(TDbRect& rect, bool horizontal, double centreShift, double sizeChange) {
  XPoint c = rect.GetCenter();
  if (horizontal) {
    c.x += centreShift;
    rect.SetCenter(c);
    if (sizeChange != 0.0)
      rect.SetSizeX(rect.GetSizeX() + sizeChange);
  } else {
    c.y += centreShift;
    rect.SetCenter(c);
    if (sizeChange != 0.0)
      rect.SetSizeY(rect.GetSizeY() + sizeChange);
  }
}

} // namespace

CMatRectsUpdater::CMatRectsUpdater(std::vector<AcDbObjectId> all, AcDbObjectId edited, const TDbRect* snapshot,
                                   const CMatRectUpdatedFields& changes)
    : m_others(std::move(all)), m_edited(edited), m_snapshot(snapshot), m_changes(changes) {}

void CMatRectsUpdater::Run() {
  if (m_snapshot == nullptr)
    return;
  const SRectBox before = RectBoxOf(*m_snapshot);
  m_cluster = GrowCluster(m_edited, m_others, before);
  const std::optional<SRectBox> after = RectBoxOf(m_edited);
  if (!after)
    return;
  if (m_changes.SizeX)
    Propagate(true, before.Left(), before.Right(), after->Left(), after->Right());
  if (m_changes.SizeY)
    Propagate(false, before.Bottom(), before.Top(), after->Bottom(), after->Top());
  if (m_changes.UnitX)
    SpreadCellSize(true);
  if (m_changes.UnitY)
    SpreadCellSize(false);
  SetSharedSideKinds(m_cluster);
}

void CMatRectsUpdater::Propagate(bool horizontal, double oldLo, double oldHi, double newLo, double newHi) {
  const double dLo = newLo - oldLo, dHi = newHi - oldHi;
  if (std::fabs(dLo) <= kRectTolerance && std::fabs(dHi) <= kRectTolerance)
    return;
  for (const AcDbObjectId& id : m_cluster) {
    if (id == m_edited)
      continue;
    const std::optional<SRectBox> box = RectBoxOf(id);
    if (!box)
      continue;
    const double lo = Lo(*box, horizontal), hi = Hi(*box, horizontal);
    TDbRect* raw = nullptr;
    if (acdbOpenObject(raw, id, AcDb::kForWrite) != Acad::eOk)
      continue;
    AcDbOpened<TDbRect> rect(raw);
    if (hi < oldLo + kRectTolerance) {
      Reshape(*rect, horizontal, dLo, 0.0); // wholly before the old low side: moves with it
    } else if (lo + kRectTolerance > oldHi) {
      Reshape(*rect, horizontal, dHi, 0.0); // wholly beyond the old high side
    } else {
      // Reaching across: an edge at or beyond a moved side goes with it.
      if (lo < oldLo + kRectTolerance)
        Reshape(*rect, horizontal, dLo / 2.0, -dLo);
      if (hi + kRectTolerance > oldHi)
        Reshape(*rect, horizontal, dHi / 2.0, dHi);
    }
  }
}

void CMatRectsUpdater::SpreadCellSize(bool horizontal) {
  const double oldUnit = horizontal ? m_snapshot->GetUnitX() : m_snapshot->GetUnitY();
  double unit = 0.0;
  SRectBox edited;
  {
    TDbRect* raw = nullptr;
    if (acdbOpenObject(raw, m_edited, AcDb::kForRead) != Acad::eOk)
      return;
    AcDbOpened<TDbRect> rect(raw);
    unit = horizontal ? rect->GetUnitX() : rect->GetUnitY();
    edited = RectBoxOf(*rect);
  }
  if (std::fabs(unit - oldUnit) <= kValueTolerance)
    return;
  const double newLo = Lo(edited, horizontal), newHi = Hi(edited, horizontal);
  for (const AcDbObjectId& id : m_cluster) {
    if (id == m_edited)
      continue;
    const std::optional<SRectBox> box = RectBoxOf(id);
    if (!box || !(Lo(*box, horizontal) > newLo - kRectTolerance && Hi(*box, horizontal) < newHi + kRectTolerance))
      continue;
    TDbRect* raw = nullptr;
    if (acdbOpenObject(raw, id, AcDb::kForWrite) != Acad::eOk)
      continue;
    AcDbOpened<TDbRect> rect(raw);
    if (horizontal)
      rect->SetUnitX(unit);
    else
      rect->SetUnitY(unit);
  }
}
