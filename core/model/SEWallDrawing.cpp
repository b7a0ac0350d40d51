// SEWallDrawing.cpp - walls set up from the drawing: straight walls, arc walls cut into straight
// pieces, their openings, and the walls joined to a wall's ends.
#include "model/SEWall.h"

#include "model/SEBuilding.h"
#include "model/SEColumn.h"
#include "model/SEDoor.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWindow.h"
#include "model/StdPredicates.h"
#include "model/WallPieceMeasures.h"

#include "foundation/EnclosureDftStruct.h"
#include "foundation/SVeskUtil.h"
#include "records/CPrWall.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcGeMatrix3d.h"
#include "cad/AcGePoint2d.h"
#include "draftkernel/ArcDivision.h"
#include "draftkernel/CoordFrame.h"
#include "draftkernel/StdAngle.h"
#include "draftkernel/TDbCornerWin.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbWall.h"
#include "draftkernel/XPushPrec.h"
#include "draftkernel/XSector.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {
constexpr int kDrawingConsiderRQ = 1;
constexpr int kDrawingMethodFireCompartment = 3; // 按防火分仓
// Pieces an arc wall is cut into: at least one, at most this many.
constexpr int kMaxArcPieces = 30;
// Tolerance of "parallel" for joined exterior walls (points and directions).
constexpr double kParallelTol = 0.001;

// The drawing object's handle text; empty when the id does not open.
std::string HandleOf(const AcDbObjectId& id) {
  if (id.isNull() || !id.isValid())
    return {};
  AcDbObject* obj = nullptr;
  if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk || !obj)
    return {};
  char buf[17] = {};
  if (!obj->getAcDbHandle().getIntoAsciiBuffer(buf, sizeof buf))
    buf[0] = '\0';
  obj->close();
  return buf;
}

SEColumn* ColumnOf(const SEStorey* storey, const AcDbObjectId& id) {
  if (!storey || id.isNull() || !id.isValid())
    return nullptr;
  const std::string h = HandleOf(id);
  return h.empty() ? nullptr : storey->LookupColumn(h);
}

bool HasValidLink(const TDbWall& w) { return w.GetLinkId(0).isValid() || w.GetLinkId(1).isValid(); }

bool IsNoBody(const TDbWall& w) { return w.GetHeight() < _distSnap || w.GetState() == TDbWall::kNoBody; }

// The bands of the fire-barrier scheme are laid on exterior walls above ground when the working
// set uses them and counts thermal bridges by construction.
bool BandsApply(const TWorkSet* ws, const SEStorey* storey, int catalog) {
  return ws && storey && storey->GetStoreyIndex() >= 0 && catalog == SEWall::kCatalogExterior &&
         ws->IfUseAntiFireBar(1) && ws->m_curEnvSetting.GetConsiderRQ() != kDrawingConsiderRQ &&
         ws->GetThermalMethod() != kDrawingMethodFireCompartment;
}

// The face of a vertical outline given in world points with its normal: the outline carried into
// the coordinate system of the normal, at the elevation of its first point.
void FaceFromOutline(const XPoly2D& outline, AcDbPolyline& out) {
  const XPoint& normal = outline.GetNormal();
  const AcGeMatrix3d toEcs = GetEcs2WcsMatrix(normal).inverse();
  out.reset(false, 0);
  out.setNormal(normal.AsVector());
  double elevation = 0.0;
  for (unsigned i = 0; i < outline.GetCount(); ++i) {
    const AcGePoint3d e = toEcs * outline[i].AsPoint();
    if (i == 0)
      elevation = e.z;
    out.addVertexAt(i, AcGePoint2d(e.x, e.y), outline.GetBulge(i));
  }
  out.setClosed(true);
  out.setElevation(elevation);
}

Vesk::OrientType OrientOf(int recordOrient) { return static_cast<Vesk::OrientType>(recordOrient); }

// The record's orientation handed to an opening when it names one.
void TakeOrient(SEOpening& o, int recordOrient) {
  if (recordOrient != Vesk::kOrientUndetermined)
    o.SetOrientType(OrientOf(recordOrient));
}

// A door or window made for a drawing opening of kind 1 or 2; null for other kinds.
SEOpening* NewOpeningOfKind(const SEBuilding* b, int kind) {
  if (kind == 1)
    return NewDoor(b);
  if (kind == 2)
    return NewWindow(b);
  return nullptr;
}

// Border, closed-balcony rule, orientation, ground share and thermal-bridge types of the record.
void ApplyRecord(SEWall& wall, const CPrWall& rec) {
  wall.SetBorder(static_cast<int>(rec.m_lBorderType));
  wall.SetOrientType(OrientOf(rec.m_iOrient));
  if (rec.m_bIsUnHeatingCloseBalcony) {
    wall.SetBorder(SEWall::kBorderUnheatedBalcony);
    wall.SetInsulate(false);
  }
  wall.SetGroundRatio(rec.m_dUnderGroundAreaScale);
  wall.SetLTRoof(rec.m_sLTRoof);
  wall.SetLTFloor(rec.m_sLTFloor);
  wall.SetLTOuterFloor(rec.m_sLTOuterFloor);
}

// The girder bar and the wall band of an exterior wall, `length` long, when bands apply.
void InitBands(SEWall& wall, double length) {
  SEGirderData& bar = wall.GetGirderBar();
  SEGirderData& band = wall.GetGirderWall();
  bar.Reset();
  band.Reset();
  if (!BandsApply(wall.GetWorkSet(), wall.GetStorey(), wall.GetCatalog()))
    return;
  bar.SetKind(SEGirderData::kWallPart);
  bar.SetStructId(static_cast<int>(GetEnclosureDftStructId("热桥防火隔离带")));
  bar.SetHeight(wall.GetAFBarGirderHeight());
  bar.SetLength(length);
  band.SetKind(SEGirderData::kWallPart);
  band.SetStructId(static_cast<int>(GetEnclosureDftStructId("外墙防火隔离带")));
  band.SetHeight(wall.GetAFBarExtWallHeight());
  band.SetLength(length);
  wall.AdjustGirder12Height();
}

// The first girder of a wall that has one: the record's construction, else the default one.
void InitGirder1(SEGirderData& g1, const CPrWall& rec, double height, double length) {
  long id = rec.m_lGirderStructID1;
  if (id <= 0)
    id = GetEnclosureDftStructId("热桥梁");
  g1.SetKind(SEGirderData::kWallPart);
  g1.SetStructId(static_cast<int>(id));
  g1.SetHeight(height);
  g1.SetLength(length);
}

// Drawn openings of a straight wall: doors, windows, corner-window legs and the parts of composite
// openings; anything that does not set up is left out.
void AddDrawnOpening(SEWall& wall, const SEBuilding* b, const AcDbObjectId& id, const AcDbObjectId& wallId);
// The part of a drawn opening of an arc wall that lies over the piece's sector.
void AddArcOpening(SEWall& piece, const SEBuilding* b, const AcDbObjectId& id, const XPoint& centre, double radius,
                   const XSector& pieceSector, int recordOrient);
} // namespace

int ArcWallPieceCount(double divisionsPerCircle, double sweep) {
  const double n = std::trunc(divisionsPerCircle * std::fabs(sweep) * 0.15915494309189535);
  return static_cast<int>(std::clamp(n, 1.0, static_cast<double>(kMaxArcPieces)));
}

int SEWall::InitFrom(const TDbWall* w, SEStorey* storey, const AcGeMatrix3d* m) {
  if (!w)
    return 0;
  const SWallBase& base = w->GetBaseCurve();
  if (base.IsArc()) {
    adsout << "\n弧墙模型尚未支持!";
    return 0;
  }
  if (!SEEnclosure::InitFrom(w))
    return 0;
  // The storey first: the working set and the girder defaults are reached through it.
  SetStorey(storey);
  const bool noBody = IsNoBody(*w);
  SetFeature(kNoBody, noBody);
  if (!noBody) {
    // The face is the wall's own surface from its base to its top: a girder over the wall is a
    // part of that face (its band is taken out by the girder parts), so the drawing's girder cut
    // is left out.
    std::unique_ptr<AcDbEntity> copy(w->cloneEntity());
    auto* tmp = copy ? TDbWall::cast(copy.get()) : nullptr;
    XPoly2D outline;
    bool ok = false;
    if (tmp) {
      tmp->SetGirderHeight(0.0);
      tmp->SetGirder(false);
      ok = tmp->GetProfileOutline(2, outline);
    } else {
      ok = w->GetProfileOutline(2, outline);
    }
    if (ok) {
      AcDbPolyline face;
      FaceFromOutline(outline, face);
      SetPolygon(face);
    }
    ClearGeoCache();
  }
  SetCatalog(w->GetCatalog());
  m_start = base.StartPoint();
  m_end = base.EndPoint();
  SetWidth(base.Length());
  if (noBody) {
    if (m)
      TransformBy(*m);
    return 1;
  }

  if (m_iCatalog == kCatalogExterior && HasValidLink(*w)) {
    const int side = base.GetExtSide();
    if (side == 0 || side == 1)
      m_fExtSurfArea = static_cast<float>(w->GetStdSideArea1(side));
  }
  m_pStartCol = ColumnOf(storey, w->GetStartColumn());
  m_pEndCol = ColumnOf(storey, w->GetEndColumn());

  CPrWall rec;
  rec.GetDataFrom(w);
  ApplyRecord(*this, rec);
  m_iAntiFireStructId = static_cast<int>(rec.m_lAntiFireStructID);

  const double length = base.Length();
  SEGirderData& g1 = m_girders[kGirder1];
  g1.Reset();
  if (w->HasGirder()) {
    InitGirder1(g1, rec, w->GetGirderHeight(), length);
    g1.SetFireStructId(static_cast<int>(rec.m_lGirderAntiFireStructID1));
  }
  SEGirderData& g2 = m_girders[kGirder2];
  g2.Reset();
  long id2 = rec.m_lGirderStructID2;
  if (id2 < 0 && IsAnHuiStd())
    id2 = GetEnclosureDftStructId("热桥板");
  if (id2 > 0) {
    g2.SetKind(SEGirderData::kWallPart);
    g2.SetStructId(static_cast<int>(id2));
    g2.SetHeight(rec.m_dGirderHeight2);
    g2.SetFireStructId(static_cast<int>(rec.m_lGirderAntiFireStructID2));
    g2.SetLength(length);
  }
  InitBands(*this, length);

  if (w->IsCurtainWall()) {
    SetFeature(kCurtainWall, true);
    SetStructId(-1);
    if (m)
      TransformBy(*m);
    InitCurtainWall2Windows(w, rec, m);
    return 1;
  }

  const SEBuilding* b = storey ? storey->GetBuilding() : nullptr;
  const AcDbObjectId wallId = w->objectId();
  for (const AcDbObjectId& id : w->GetOpeningIds())
    AddDrawnOpening(*this, b, id, wallId);
  if (m)
    TransformBy(*m);
  return 1;
}

namespace {
void AddDrawnOpening(SEWall& wall, const SEBuilding* b, const AcDbObjectId& id, const AcDbObjectId& wallId) {
  AcDbObject* obj = nullptr;
  if (id.isNull() || acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk || !obj)
    return;
  const auto* ent = AcDbEntity::cast(obj);
  const auto* op = ent ? TDbOpening::cast(obj) : nullptr;
  const auto* corner = ent && !op ? TDbCornerWin::cast(obj) : nullptr;
  if (!op && !corner) {
    obj->close();
    return;
  }
  const Vesk::OrientType orient = wall.GetOrientType();
  auto keep = [&wall, orient](SEOpening* o) {
    if (orient != Vesk::kOrientUndetermined)
      o->SetOrientType(orient);
    wall.AddOpening(o);
  };
  const int kind = SVeskUtil::GetOpeningKind(ent);
  if (kind == 1 || (kind == 2 && op)) {
    std::unique_ptr<SEOpening> o(NewOpeningOfKind(b, kind));
    if (o && o->InitFrom(wall, *op, id))
      keep(o.release());
  } else if (kind == 2 && corner) {
    std::unique_ptr<TDbOpening> tmp(corner->AsOpening(wallId));
    if (tmp) {
      std::unique_ptr<SEOpening> o(NewWindow(b));
      std::string label = corner->GetLabelText();
      if (corner->GetFlag() & 0x1000) {
        if (corner->GetBayDepth() > 0.001)
          o->SetFeature(SEEnclosure::kBayWindowPart, true);
        const double wd = tmp->GetWidth() * 0.01, ht = tmp->GetHeight() * 0.01;
        label = label.empty() ? StrFormat("DC%02.0f%02.0f", wd, ht)
                              : StrFormat("%s[%02.0f%02.0f]", label.c_str(), wd, ht);
      }
      tmp->SetLabelText(label);
      if (o->InitFrom(wall, *tmp, id))
        keep(o.release());
    }
  } else if (kind == 3 && op) {
    std::vector<std::unique_ptr<TDbOpening>> parts;
    SVeskUtil::ParseCompositeOpening(*op, parts);
    for (const auto& part : parts) {
      const int pk = SVeskUtil::GetOpeningKind(part.get());
      std::unique_ptr<SEOpening> o(NewOpeningOfKind(b, pk));
      if (!o || !o->InitFrom(wall, *part, id))
        continue;
      o->SetLabel(op->GetLabelText().c_str());
      keep(o.release());
    }
  }
  obj->close();
}
} // namespace

int SEWall::InitArcWall(XList<SEWall>& out, const TDbWall* w, SEStorey* storey, const AcGeMatrix3d* m) {
  out.Reset();
  if (!w || !w->GetBaseCurve().IsArc())
    return 0;
  const SWallBase& base = w->GetBaseCurve();
  const bool noBody = IsNoBody(*w);
  const XPoint centre = base.Center();
  const double radius = base.Radius();
  // A clockwise arc turns the other way round the same centre: the pieces follow its direction.
  const double sweep = base.GetAngle();
  const double a0 = AsStdAngle((base.StartPoint() - centre).Angle2d());
  const double tol = CVesStdSetting::g_stdSet.GetArcPrecision() * 1000.0;
  const int count = ArcWallPieceCount(CirDivPerCircle(radius, tol), sweep);
  const double step = sweep / count;
  const double z = base.StartPoint().z;
  auto at = [&](double a) { return XPoint(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), z); };

  int side = -1;
  double sideArea = 0.0;
  if (w->GetCatalog() == kCatalogExterior && HasValidLink(*w)) {
    const int s = base.GetExtSide();
    if (s == 0 || s == 1) {
      side = s;
      sideArea = w->GetStdSideArea1(s) / count;
    }
  }
  CPrWall rec;
  rec.GetDataFrom(w);
  std::vector<AcDbObjectId> openings;
  if (!noBody && !w->IsCurtainWall())
    w->GetStdOpenings(openings, 1);
  const SEBuilding* b = storey ? storey->GetBuilding() : nullptr;

  double ai = a0;
  for (int i = 0; i < count; ++i) {
    const double aj = AsStdAngle(ai + step);
    SEWall* piece = NewWall(b);
    out.Append(piece);
    piece->SetFeature(kNoBody, noBody);
    piece->SEEnclosure::InitFrom(w);
    piece->SetOrientType(OrientOf(rec.m_iOrient));
    piece->SetCatalog(w->GetCatalog());
    piece->SetStorey(storey);
    piece->m_start = at(ai);
    piece->m_end = at(aj);
    const double chord = piece->m_start.Distance2d(piece->m_end);
    piece->SetWidth(chord);
    if (!noBody) {
      piece->m_fExtSurfArea = static_cast<float>(sideArea);
      // The face looks outwards from the centre for a counter-clockwise arc seen from its start
      // walking to its end on the right; the exterior on the left side looks the other way.
      double mid = AsStdAngle(ai + step / 2.0);
      if ((sweep > 0.0) == (side == 0))
        mid = AsStdAngle(mid + std::numbers::pi);
      piece->InitProfile(mid, w->GetHeight());
      if (i == 0)
        piece->m_pStartCol = ColumnOf(storey, w->GetStartColumn());
      if (i == count - 1)
        piece->m_pEndCol = ColumnOf(storey, w->GetEndColumn());
      ApplyRecord(*piece, rec);
      if (w->HasGirder())
        InitGirder1(piece->m_girders[kGirder1], rec, w->GetGirderHeight(), chord);
      if (rec.m_lGirderStructID2 > 0) {
        SEGirderData& g2 = piece->m_girders[kGirder2];
        g2.SetKind(SEGirderData::kWallPart);
        g2.SetStructId(static_cast<int>(rec.m_lGirderStructID2));
        g2.SetHeight(rec.m_dGirderHeight2);
        g2.SetLength(chord);
      }
      InitBands(*piece, chord);
    }
    if (w->IsCurtainWall()) {
      piece->SetFeature(kCurtainWall, true);
      piece->SetStructId(piece->m_girders[kGirder1].GetApplyStructId());
      if (m)
        piece->TransformBy(*m);
      if (!noBody)
        piece->InitCurtainWall2Windows(w, rec, m);
      ai = aj;
      continue;
    }
    // The piece's sector runs counter-clockwise from its lower angle.
    const XSector pieceSector(sweep > 0.0 ? ai : aj, std::fabs(step));
    for (const AcDbObjectId& id : openings)
      AddArcOpening(*piece, b, id, centre, radius, pieceSector, rec.m_iOrient);
    if (m)
      piece->TransformBy(*m);
    ai = aj;
  }
  return 1;
}

namespace {
void AddArcOpening(SEWall& piece, const SEBuilding* b, const AcDbObjectId& id, const XPoint& centre, double radius,
                   const XSector& pieceSector, int recordOrient) {
  AcDbObject* obj = nullptr;
  if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk || !obj)
    return;
  const auto* op = TDbOpening::cast(obj);
  const int kind = op ? SVeskUtil::GetOpeningKind(op) : 0;
  if (kind != 1 && kind != 2) {
    obj->close();
    return;
  }
  XPoint s1, s2;
  op->GetSidePoints(s1, s2, 1);
  // The opening's sector: the shorter way round between its two side angles.
  const double b1 = AsStdAngle((s1 - centre).Angle2d()), b2 = AsStdAngle((s2 - centre).Angle2d());
  double from = b1, span = AsStdAngle(b2 - b1);
  if (span > std::numbers::pi) {
    from = b2;
    span = 2.0 * std::numbers::pi - span;
  }
  std::vector<XSector> overlap;
  pieceSector.IntersectWith(XSector(from, span), overlap);
  if (overlap.empty() || !(overlap.front().Bulge() > _angSnap)) {
    obj->close();
    return;
  }
  const double q1a = overlap.front().StartAngle(), q2a = q1a + overlap.front().Bulge();
  const XPoint q1(centre.x + radius * std::cos(q1a), centre.y + radius * std::sin(q1a), 0.0);
  const XPoint q2(centre.x + radius * std::cos(q2a), centre.y + radius * std::sin(q2a), 0.0);
  std::unique_ptr<AcDbEntity> copyEnt(op->cloneEntity());
  auto* copy = copyEnt ? TDbOpening::cast(copyEnt.get()) : nullptr;
  if (copy) {
    copy->SetInsertPoint(XPoint((q1.x + q2.x) / 2.0, (q1.y + q2.y) / 2.0, op->GetElevation()));
    const double chord = q1.Distance2d(q2);
    if (chord >= 1e-6)
      copy->SetWidth(chord);
    std::unique_ptr<SEOpening> o(NewOpeningOfKind(b, kind));
    if (o && o->InitFrom(piece, *copy, id)) {
      TakeOrient(*o, recordOrient);
      if (SEGirderData* lintel = o->GetLintel())
        lintel->SetLength(copy->GetWidth());
      piece.AddOpening(o.release());
    }
  }
  obj->close();
}

double JoinSnap(const SEWall& wall) {
  double tol = veskSet.GetWallSnap();
  const SEBuilding* b = wall.GetBuilding();
  if (b && b->GetUnitMode() == SEBuilding::kUnitMeter)
    tol *= kMetresPerMm;
  return tol;
}

// 1 when `other` is joined at this wall's start, 2 at its end (the start tested first), 0 not.
int JoinedAt(const SEWall& wall, const SEWall& other, double tol) {
  if (&other == &wall)
    return 0;
  auto near = [&](const XPoint& p) {
    return p.Distance2d(other.GetStartPoint()) < tol || p.Distance2d(other.GetEndPoint()) < tol;
  };
  if (near(wall.GetStartPoint()))
    return 1;
  if (near(wall.GetEndPoint()))
    return 2;
  return 0;
}
} // namespace

// ---- walls joined to this wall's ends ----

void SEWall::GetLnkWalls(DStack<SEWall>& extAtStart, DStack<SEWall>& intAtStart, DStack<SEWall>& extAtEnd,
                         DStack<SEWall>& intAtEnd) const {
  extAtStart.Reset();
  intAtStart.Reset();
  extAtEnd.Reset();
  intAtEnd.Reset();
  SEStorey* storey = GetStorey();
  if (!storey)
    return;
  const double tol = JoinSnap(*this);
  XPoint dir = m_end - m_start;
  dir.z = 0.0;
  const bool hasDir = dir.Normalize();
  XList<SEWall>& walls = storey->GetWalls();
  for (int i = 0; i < walls.Length(); ++i) {
    SEWall* w = &walls[i];
    if (!w || w == this)
      continue;
    const EnclosureType t2 = w->GetEnclosureType2();
    if (w->IsUnHeatBalSelfWall() || t2 == kBalconyAdjWall || t2 == kUndergroundWall)
      continue;
    const bool exterior = w->IsExterior();
    if (exterior && hasDir) {
      XPoint od = w->m_end - w->m_start;
      od.z = 0.0;
      if (od.Normalize() && std::fabs(dir.x * od.y - dir.y * od.x) <= kParallelTol)
        continue;
    }
    const int at = JoinedAt(*this, *w, tol);
    if (at == 1)
      (exterior ? extAtStart : intAtStart).Append(w);
    else if (at == 2)
      (exterior ? extAtEnd : intAtEnd).Append(w);
  }
}

void SEWall::GetWallsHasCorner90_270(DStack<SEWall>& a, DStack<SEWall>& b, DStack<SEWall>& c) {
  a.Reset();
  b.Reset();
  c.Reset();
  SEStorey* storey = GetStorey();
  if (!storey)
    return;
  const double tol = JoinSnap(*this);
  XPoint dir = m_end - m_start;
  dir.z = 0.0;
  if (!dir.Normalize())
    return;
  const SESpace* space = m_pLeft ? m_pLeft : m_pRight;
  XList<SEWall>& walls = storey->GetWalls();
  for (int i = 0; i < walls.Length(); ++i) {
    SEWall* w = &walls[i];
    if (!w || w == this)
      continue;
    const int at = JoinedAt(*this, *w, tol);
    if (!at)
      continue;
    XPoint od = w->m_end - w->m_start;
    od.z = 0.0;
    if (!od.Normalize() || std::fabs(dir.x * od.x + dir.y * od.y) > kParallelTol) {
      c.Append(w);
      continue;
    }
    // The far ends: this wall's end away from the joint and the other wall's end away from it.
    const XPoint& joint = at == 1 ? m_start : m_end;
    const XPoint& far1 = at == 1 ? m_end : m_start;
    const XPoint& far2 = joint.Distance2d(w->m_start) < joint.Distance2d(w->m_end) ? w->m_end : w->m_start;
    const XPoint mid((far1.x + far2.x) / 2.0, (far1.y + far2.y) / 2.0, 0.0);
    if (space && (mid & space->GetBoundary()) == 3)
      a.Append(w);
    else
      b.Append(w);
  }
}
