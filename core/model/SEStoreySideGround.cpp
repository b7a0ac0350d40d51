// SEStoreySideGround.cpp - the band along the outer walls treated apart: roofs split along the roof
// fire-barrier band, ground floors split into inner and perimeter ground, walls split at their
// ground ratio.
#include "model/SEStorey.h"

#include "model/PolygonShape.h"
#include "model/SEBuilding.h"
#include "model/SEFloor.h"
#include "model/SESpace.h"
#include "model/SEWall.h"
#include "model/StoreyPassUtil.h"

#include "settings/TWorkSet.h"

#include "foundation/SVeskUtil.h"

#include "cad/AcDbPolyline.h"
#include "cad/AcGePlane.h"
#include "draftkernel/PolyBoolean.h"
#include "draftkernel/PolyConvert.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Part polygons smaller than this (model units²) are slivers of the boolean, not floors.
constexpr double kLeastPartArea = 0.00001;

// Cleans the part and turns it clockwise; false when it is no usable outline.
bool Usable(XPoly2D& part) {
  part.Compress();
  StoreyPass::TurnClockwise(part);
  return part.GetCount() >= 3 && part.Area() >= kLeastPartArea;
}

// The outline O divided by the inner region I into inner parts and edge parts (the band).
void SplitByInner(const XPoly2D& o, const XPoly2D& i, std::vector<XPoly2D>& inner, std::vector<XPoly2D>& edge) {
  inner.clear();
  edge.clear();
  if (IsPolyInsidePoly(o, i)) {
    inner.push_back(i);
    XPoly2D hole = i, ring;
    StoreyPass::TurnCounterClockwise(hole);
    BridgePolygons(o, hole, ring);
    edge.push_back(std::move(ring));
    return;
  }
  Intersect(o, i, inner);
  if (!inner.empty())
    Subtract(o, i, edge);
  else
    edge.push_back(o);
}

// Sets the plan polygon at the elevation as the floor's outline, with its x-extent as width.
void SetPlanOutline(SEFloor& f, XPoly2D poly, double elevation) {
  poly.SetElevation(elevation);
  std::unique_ptr<AcDbPolyline> pl(NewPolyline(poly));
  f.SetPolygon(*pl);
  f.SetWidth(StoreyPass::PlanWidth(poly));
}

SEFloor* CopyOf(const SEFloor& f) { return static_cast<SEFloor*>(f.Clone()); }

void MakePerimeterGround(SEFloor& f, const SESpace& s) {
  f.SetFeature(SEEnclosure::kSideBand, true);
  f.SetStructId(s.GetExGroundStructId());
}

void MakeSideRoof(SEFloor& f) {
  f.SetFeature(SEEnclosure::kSideBand, true);
  f.SetStructId(f.GetSideStructId());
}

} // namespace

void SEStorey::SplitSideGround() {
  if (m_iIndex != 1)
    return;
  std::vector<SEFloor*> made;
  for (int k = 0; k < m_floors.Length(); ++k) {
    SEFloor& f = m_floors[k];
    SESpace* s = f.GetUpSpace();
    if (f.GetEnclosureType() != SEEnclosure::kGroundFloor || f.GetDownSpace() || !s)
      continue;
    f.SetStructId(s->GetInsideGroundStructId());
    XPoly2D inside = s->GetInsideRegion();
    inside.SetElevation(0.0);
    if (inside.GetCount() < 3) {
      if (s->HasExtWall())
        MakePerimeterGround(f, *s);
      continue;
    }
    XPoly2D outline; // world coordinates
    if (!PolyConvert(&f.GetPolygon(), outline))
      continue;
    const double e = f.GetPolygon().elevation();
    outline.SetElevation(0.0);
    StoreyPass::TurnClockwise(outline);
    if (IsPolyInsidePoly(outline, inside)) {
      XPoly2D hole = inside, ring;
      StoreyPass::TurnCounterClockwise(hole);
      BridgePolygons(outline, hole, ring);
      SetPlanOutline(f, inside, e);
      SEFloor* band = CopyOf(f);
      SetPlanOutline(*band, ring, e);
      MakePerimeterGround(*band, *s);
      band->SetWidth(std::sqrt(ring.Area()));
      s->AddFloor(band);
      made.push_back(band);
      continue;
    }
    std::vector<XPoly2D> inner, edge;
    Intersect(outline, inside, inner);
    if (inner.empty()) {
      MakePerimeterGround(f, *s);
      continue;
    }
    Subtract(outline, inside, edge);
    if (edge.empty())
      continue;
    bool first = true;
    for (XPoly2D& part : inner) {
      if (!Usable(part))
        continue;
      if (first) {
        SetPlanOutline(f, part, e);
        first = false;
        continue;
      }
      SEFloor* c = CopyOf(f);
      SetPlanOutline(*c, part, e);
      s->AddFloor(c);
      made.push_back(c);
    }
    for (XPoly2D& part : edge) {
      if (!Usable(part))
        continue;
      SEFloor* c = CopyOf(f);
      SetPlanOutline(*c, part, e);
      MakePerimeterGround(*c, *s);
      s->AddFloor(c);
      made.push_back(c);
    }
  }
  for (SEFloor* f : made)
    m_floors.Append(f);
  if (m_pBuilding && !made.empty())
    m_pBuilding->DropCachedList();
}

void SEStorey::SplitWallWithGrdRatio() {
  std::vector<SEWall*> replaced;
  std::vector<SEWall*> pieces;
  for (int k = 0; k < m_walls.Length(); ++k) {
    SEWall& w = m_walls[k];
    DStack<SEWall> out;
    if (!w.SplitWallWithGrdRatio(out) || out.Length() == 0)
      continue;
    // A wall with a space on neither side is still swapped for its pieces.
    if (SESpace* s = w.GetLeftSpace() ? w.GetLeftSpace() : w.GetRightSpace()) {
      s->GetWalls().Remove(&w);
      for (int i = 0; i < out.Length(); ++i)
        s->AddWall(out[i]);
    }
    replaced.push_back(&w);
    for (int i = 0; i < out.Length(); ++i)
      pieces.push_back(out[i]);
  }
  SwapWalls(replaced, pieces);
}

void SEStorey::SplitSideRoof() {
  if (m_iIndex <= 1 || !m_pBuilding)
    return;
  const TWorkSet* ws = m_pBuilding->GetWorkSet();
  if (!ws || !ws->IfUseAntiFireBar(1))
    return;
  const double band = ws->GetRoofAFBarWidth();
  if (band < 0.001)
    return;
  std::vector<SEFloor*> made;
  for (int k = 0; k < m_floors.Length(); ++k) {
    SEFloor& f = m_floors[k];
    SESpace* s = f.GetDownSpace();
    if (f.GetEnclosureType() != SEEnclosure::kRoof || f.HasFeature(SEEnclosure::kAdiabatic) ||
        f.HasFeature(SEEnclosure::kBayWindowPart) || f.GetUpSpace() || !s || !s->HasExtWall())
      continue;
    XPoly2D inside;
    if (!s->CalInsideRgn(band, inside)) {
      MakeSideRoof(f);
      continue;
    }
    XPoly2D outline; // world coordinates
    if (!PolyConvert(&f.GetPolygon(), outline) || outline.IsEmpty())
      continue;
    const XPoint p0 = outline[0];
    outline.SetElevation(0.0);
    inside.SetElevation(0.0);
    StoreyPass::TurnClockwise(outline);
    std::vector<XPoly2D> inner, edge;
    SplitByInner(outline, inside, inner, edge);
    if (inner.empty()) {
      MakeSideRoof(f);
      continue;
    }
    const AcGePlane plane(p0.AsPoint(), f.GetNormal().AsVector());
    auto place = [&plane](SEFloor& target, const XPoly2D& part) {
      AcDbPolyline pl;
      if (!SVeskUtil::PolyPrj2Plane(part, plane, pl))
        return false;
      target.SetPolygon(pl);
      target.SetWidth(StoreyPass::PlanWidth(part));
      return true;
    };
    bool first = true;
    const SEFloor original = f;
    for (XPoly2D& part : inner) {
      if (!Usable(part))
        continue;
      if (first) {
        first = !place(f, part);
        continue;
      }
      std::unique_ptr<SEFloor> c(CopyOf(original));
      if (!place(*c, part))
        continue;
      s->AddCeiling(c.get());
      made.push_back(c.release());
    }
    for (XPoly2D& part : edge) {
      if (!Usable(part))
        continue;
      std::unique_ptr<SEFloor> c(CopyOf(original));
      if (!place(*c, part))
        continue;
      MakeSideRoof(*c);
      s->AddCeiling(c.get());
      made.push_back(c.release());
    }
  }
  for (SEFloor* f : made)
    m_floors.Append(f);
  if (!made.empty())
    m_pBuilding->DropCachedList();
}
