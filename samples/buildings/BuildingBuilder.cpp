// BuildingBuilder.cpp - drawing buildings with the architecture entities.
#include "buildings/BuildingBuilder.h"

#include "cad/AcDbDatabase.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcutResbuf.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/PolyConvert.h"
#include "draftkernel/QelLouver.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbBalcony.h"
#include "draftkernel/TDbColumn.h"
#include "draftkernel/TDbCornerWin.h"
#include "draftkernel/TDbDormer.h"
#include "draftkernel/TDbFloorFrame.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbSlab.h"
#include "draftkernel/TDbSlopeRoof.h"
#include "draftkernel/TDbSpace.h"
#include "draftkernel/TDbStdRoof.h"
#include "draftkernel/TDbSymbNorthThumb.h"
#include "draftkernel/XLine.h"
#include "draftkernel/TDbWall.h"

#include <algorithm>
#include <cmath>

XPoly2D MakeRectPoly(double x, double y, double w, double h) {
  XPoly2D p;
  p.AppendNode(XPoint(x, y));
  p.AppendNode(XPoint(x + w, y));
  p.AppendNode(XPoint(x + w, y + h));
  p.AppendNode(XPoint(x, y + h));
  return p;
}

TDbWall* MakeWall(const XPoint& start, const XPoint& end, double height, double leftWidth, double rightWidth,
                  int catalog) {
  auto* w = new TDbWall();
  w->SetBaseCurve(SWallBase(start, end));
  w->SetHeight(height);
  w->SetWidths(leftWidth, rightWidth);
  w->SetCatalog(catalog);
  return w;
}

BuildingBuilder::BuildingBuilder(AcDbDatabase& db) : m_db(db) { RegisterArchEntities(); }

AcDbObjectId BuildingBuilder::Add(AcDbEntity* ent, const char* layerKey) {
  const AcDbObjectId layer = InitStdLayer(layerKey, 1, &m_db);
  if (!layer.isNull())
    ent->setLayer(layer);
  const AcDbObjectId id = AddToModelSpace(ent, 1, &m_db);
  if (id.isNull())
    delete ent;
  return id;
}

AcDbObjectId BuildingBuilder::AddWall(const XPoint& start, const XPoint& end, int catalog, double height,
                                      double thickness, int extSide) {
  TDbWall* w = MakeWall(start, end, height, thickness / 2.0, thickness / 2.0, catalog);
  w->SetBaseCurve(SWallBase(start, end, 0.0, extSide));
  const AcDbObjectId id = Add(w, "建筑-墙");
  if (!id.isNull())
    LinkWallEnds(id);
  return id;
}

namespace {

// Walls meet when an end lies within a millimetre of the other wall's axis.
constexpr double kJoinTol = 1.0;

bool Meets(const XPoint& p, const XPoint& s, const XPoint& e) {
  return XLine(s, e).Distance2d(p) <= kJoinTol;
}

// Walls whose directions differ by less than this sine are parallel: they cross nowhere.
constexpr double kParallelSine = 1e-9;

// How far off a wall's axis its sides are probed for the room lying there (mm): well above the
// join tolerance, well below any room's size.
constexpr double kSideProbe = 10.0;

// The plan axis of a straight wall; false for an arc wall or one that does not open.
bool WallAxis(AcDbObjectId wall, XPoint& s, XPoint& e) {
  TDbWall* w = nullptr;
  if (acdbOpenObject(w, wall, AcDb::kForRead) != Acad::eOk)
    return false;
  const bool line = w->GetBaseCurve().Is(XCurveSegment::kLine);
  s = w->GetStartPoint();
  e = w->GetEndPoint();
  w->close();
  s.z = 0.0;
  e.z = 0.0;
  return line;
}

// A new wall with the properties of `w` along s-e.
TDbWall* PieceOf(const TDbWall& w, const XPoint& s, const XPoint& e) {
  TDbWall* p = MakeWall(s, e, w.GetHeight(), w.GetLeftWidth(), w.GetRightWidth(), w.GetCatalog());
  p->SetBaseCurve(SWallBase(s, e, 0.0, w.GetBaseCurve().GetExtSide()));
  p->SetElevation(w.GetElevation());
  p->SetUseType(w.GetUseType());
  p->SetWindowFlag(w.GetWindowFlag());
  p->SetFlag(w.GetFlag());
  p->SetGirder(w.HasGirder());
  p->SetGirderHeight(w.GetGirderHeight());
  p->SetGirderWidth(0, w.GetGirderWidth(0));
  p->SetGirderWidth(1, w.GetGirderWidth(1));
  p->SetLabelText(w.GetLabelText());
  p->SetState(w.GetState());
  p->SetMode(w.GetMode());
  return p;
}

} // namespace

namespace {
// The plan grid of BuildingBuilder::m_wallCells (mm): about a room.
constexpr double kWallCell = 5000.0;

long long WallCellKey(long long ix, long long iy) { return ix * 4194304LL + iy; }

// The cells a box of the two points, grown by the join tolerance, touches.
template <class F>
void ForWallCells(const XPoint& a, const XPoint& b, F&& f) {
  const long long x0 = static_cast<long long>(std::floor((std::min(a.x, b.x) - kJoinTol) / kWallCell));
  const long long x1 = static_cast<long long>(std::floor((std::max(a.x, b.x) + kJoinTol) / kWallCell));
  const long long y0 = static_cast<long long>(std::floor((std::min(a.y, b.y) - kJoinTol) / kWallCell));
  const long long y1 = static_cast<long long>(std::floor((std::max(a.y, b.y) + kJoinTol) / kWallCell));
  for (long long ix = x0; ix <= x1; ++ix)
    for (long long iy = y0; iy <= y1; ++iy)
      f(WallCellKey(ix, iy));
}
} // namespace

void BuildingBuilder::RememberWall(AcDbObjectId wall, const XPoint& s, const XPoint& e) {
  const std::size_t index = m_walls.size();
  m_walls.push_back(wall);
  ForWallCells(s, e, [&](long long key) { m_wallCells[key].push_back(index); });
}

void BuildingBuilder::LinkWallEnds(AcDbObjectId wall) {
  XPoint ends[2];
  {
    TDbWall* w = nullptr;
    if (acdbOpenObject(w, wall, AcDb::kForRead) != Acad::eOk)
      return;
    ends[0] = w->GetStartPoint();
    ends[1] = w->GetEndPoint();
    w->close();
  }
  // Only walls whose grown boxes meet this one's can meet it; they are taken in the order they were
  // added, as a walk over every wall would take them. (A wall only ever gets shorter afterwards, so
  // its cells still hold it.)
  std::vector<std::size_t> near;
  ForWallCells(ends[0], ends[1], [&](long long key) {
    const auto it = m_wallCells.find(key);
    if (it != m_wallCells.end())
      near.insert(near.end(), it->second.begin(), it->second.end());
  });
  std::sort(near.begin(), near.end());
  near.erase(std::unique(near.begin(), near.end()), near.end());
  std::vector<AcDbObjectId> candidates;
  candidates.reserve(near.size());
  for (const std::size_t index : near)
    candidates.push_back(m_walls[index]);
  ::LinkWallEnds(wall, candidates, kJoinTol);
  RememberWall(wall, ends[0], ends[1]);
}

void BuildingBuilder::SplitWallsAtJunctions(const std::vector<AcDbObjectId>& walls) {
  struct SAxis {
    AcDbObjectId id;
    XPoint s, e;
  };
  std::vector<SAxis> axes;
  for (const AcDbObjectId& id : walls) {
    XPoint s, e;
    if (WallAxis(id, s, e) && s.Distance2d(e) > 2 * kJoinTol && !m_pieces.count(id))
      axes.push_back({id, s, e});
  }
  // Where each wall is cut, as distances from its start: ends of others on its middle, crossings.
  std::vector<std::vector<double>> cuts(axes.size());
  for (size_t a = 0; a < axes.size(); ++a) {
    const XPoint s = axes[a].s;
    const double len = s.Distance2d(axes[a].e);
    const XPoint dir = (axes[a].e - s) / len;
    const auto inMiddle = [&](double t) { return t > kJoinTol && t < len - kJoinTol; };
    for (size_t b = 0; b < axes.size(); ++b) {
      if (b == a)
        continue;
      for (const XPoint& p : {axes[b].s, axes[b].e})
        if (std::abs(dir.Cross2d(p - s)) <= kJoinTol && inMiddle((p - s).Dot(dir)))
          cuts[a].push_back((p - s).Dot(dir));
      const XPoint other = axes[b].e - axes[b].s;
      const double lenB = other.Length();
      const double denom = dir.Cross2d(other);
      if (std::abs(denom) <= kParallelSine * lenB)
        continue; // parallel: only ends can cut
      const XPoint d = axes[b].s - s;
      const double t = d.Cross2d(other) / denom;      // along this wall
      const double u = d.Cross2d(dir) / denom * lenB; // along the other wall
      if (inMiddle(t) && u > kJoinTol && u < lenB - kJoinTol)
        cuts[a].push_back(t);
    }
    std::sort(cuts[a].begin(), cuts[a].end());
    cuts[a].erase(std::unique(cuts[a].begin(), cuts[a].end(), [](double x, double y) { return y - x <= kJoinTol; }),
                  cuts[a].end());
  }
  // The pieces: the wall keeps its id, shortened to the first piece; its openings move on.
  for (size_t a = 0; a < axes.size(); ++a) {
    if (cuts[a].empty())
      continue;
    const XPoint s = axes[a].s;
    const double len = s.Distance2d(axes[a].e);
    const XPoint dir = (axes[a].e - s) / len;
    TDbWall* w = nullptr;
    if (acdbOpenObject(w, axes[a].id, AcDb::kForWrite) != Acad::eOk)
      continue;
    std::vector<double> stops = cuts[a];
    stops.push_back(len);
    std::vector<SWallPiece> pieces{{axes[a].id, 0.0, stops[0]}};
    std::vector<TDbWall*> added;
    for (size_t i = 1; i < stops.size(); ++i)
      added.push_back(PieceOf(*w, s + dir * stops[i - 1], s + dir * stops[i]));
    const AcDbObjectId endLink = w->GetLinkId(1);
    const std::vector<AcDbObjectId> openings = w->GetOpeningIds();
    w->SetBaseCurve(SWallBase(s, s + dir * stops[0], 0.0, w->GetBaseCurve().GetExtSide()));
    w->SetLinkId(1, AcDbObjectId());
    w->SetOpeningIds({});
    w->close();
    for (size_t i = 0; i < added.size(); ++i) {
      if (i + 1 == added.size())
        added[i]->SetLinkId(1, endLink);
      const AcDbObjectId id = Add(added[i], "建筑-墙");
      if (id.isNull())
        continue;
      RememberWall(id, s + dir * stops[i], s + dir * stops[i + 1]);
      pieces.push_back({id, stops[i], stops[i + 1]});
    }
    m_pieces[axes[a].id] = pieces;
    for (const AcDbObjectId& op : openings)
      MoveOpeningToPiece(op, axes[a].id, s, dir);
  }
  // Ends at the cuts meet the wall that makes the cut; links to split walls move to the piece met.
  // Pieces are searched in drawing order (ids order by address, which varies from run to run).
  std::vector<std::pair<AcDbObjectId, AcDbObjectId>> pieceOrigins; // piece, the wall it came from
  std::map<AcDbObjectId, AcDbObjectId> originOf;
  for (const SAxis& ax : axes)
    for (const AcDbObjectId& piece : WallPieces(ax.id)) {
      pieceOrigins.emplace_back(piece, ax.id);
      originOf[piece] = ax.id;
    }
  for (const AcDbObjectId& id : m_walls) {
    TDbWall* w = nullptr;
    if (acdbOpenObject(w, id, AcDb::kForWrite) != Acad::eOk)
      continue;
    const XPoint ends[2] = {w->GetStartPoint(), w->GetEndPoint()};
    const auto own = originOf.find(id);
    for (int i = 0; i < 2; ++i) {
      const AcDbObjectId link = w->GetLinkId(i);
      std::vector<AcDbObjectId> candidates;
      if (link.isValid() && m_pieces.count(link))
        candidates = WallPieces(link);
      else if (!link.isValid() && own != originOf.end())
        for (const auto& [piece, origin] : pieceOrigins)
          if (origin != own->second)
            candidates.push_back(piece);
      for (const AcDbObjectId& c : candidates) {
        XPoint cs, ce;
        if (WallAxis(c, cs, ce) && Meets(ends[i], cs, ce)) {
          w->SetLinkId(i, c);
          break;
        }
      }
    }
    w->close();
  }
}

std::vector<AcDbObjectId> BuildingBuilder::WallPieces(AcDbObjectId wall) const {
  const auto it = m_pieces.find(wall);
  if (it == m_pieces.end())
    return {wall};
  std::vector<AcDbObjectId> ids;
  for (const SWallPiece& p : it->second)
    ids.push_back(p.id);
  return ids;
}

AcDbObjectId BuildingBuilder::PieceAt(AcDbObjectId wall, double& along) const {
  const auto it = m_pieces.find(wall);
  if (it == m_pieces.end())
    return wall;
  for (const SWallPiece& p : it->second)
    if (along <= p.to || &p == &it->second.back()) {
      along -= p.from;
      return p.id;
    }
  return wall;
}

AcDbObjectId BuildingBuilder::PieceEndingAt(AcDbObjectId wall, const XPoint& p) const {
  for (const AcDbObjectId& piece : WallPieces(wall)) {
    XPoint s, e;
    if (WallAxis(piece, s, e) && (s.Distance2d(p) <= kJoinTol || e.Distance2d(p) <= kJoinTol))
      return piece;
  }
  return wall;
}

void BuildingBuilder::MoveOpeningToPiece(AcDbObjectId opening, AcDbObjectId wall, const XPoint& wallStart,
                                         const XPoint& dir) {
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, opening, AcDb::kForWrite) != Acad::eOk)
    return;
  AcDbObjectId piece = wall;
  if (auto* op = TDbOpening::cast(ent)) {
    double along = (op->GetInsertPoint() - wallStart).Dot(dir);
    piece = PieceAt(wall, along);
    op->SetWallId(piece);
  } else if (auto* cw = TDbCornerWin::cast(ent)) {
    piece = PieceEndingAt(wall, cw->GetCorner());
    AcDbObjectId w1, w2;
    cw->GetWallIds(w1, w2);
    cw->SetWallIds(w1 == wall ? piece : w1, w2 == wall ? piece : w2);
  }
  ent->close();
  TDbWall* w = nullptr;
  if (acdbOpenObject(w, piece, AcDb::kForWrite) == Acad::eOk) {
    w->AddOpening(opening);
    w->close();
  }
}

AcDbObjectId BuildingBuilder::AddWindow(AcDbObjectId wall, double along, double width, double height, double sill,
                                        const std::string& label, int kind) {
  wall = PieceAt(wall, along);
  TDbWall* w = nullptr;
  if (acdbOpenObject(w, wall, AcDb::kForRead) != Acad::eOk)
    return AcDbObjectId();
  const XPoint s = w->GetStartPoint(), e = w->GetEndPoint();
  w->close();
  XPoint dir = e - s;
  dir.z = 0.0;
  if (!dir.Normalize())
    return AcDbObjectId();
  auto* op = new TDbOpening();
  op->SetKind(kind);
  op->SetInsertPoint(s + dir * along);
  op->SetDirection(std::atan2(dir.y, dir.x));
  op->SetWidth(width);
  op->SetHeight(height);
  op->SetElevation(sill);
  op->SetWallId(wall);
  op->SetLabelText(label);
  const AcDbObjectId id = Add(op, "建筑-门窗");
  if (!id.isNull() && acdbOpenObject(w, wall, AcDb::kForWrite) == Acad::eOk) {
    w->AddOpening(id);
    w->close();
  }
  return id;
}

AcDbObjectId BuildingBuilder::AddDoor(AcDbObjectId wall, double along, double width, double height,
                                      const std::string& label) {
  return AddWindow(wall, along, width, height, 0.0, label, TDbOpening::kDoor);
}

AcDbObjectId BuildingBuilder::AddEntranceDoor(AcDbObjectId wall, double along, double width, double height,
                                              const std::string& label) {
  return AddTypedDoor(wall, along, width, height, label, kExteriorDoorTypeCode);
}

AcDbObjectId BuildingBuilder::AddTypedDoor(AcDbObjectId wall, double along, double width, double height,
                                           const std::string& label, short doorType) {
  const AcDbObjectId id = AddDoor(wall, along, width, height, label);
  // The energy model's door record, as the records layer reads it.
  TDbOpening* op = nullptr;
  if (!id.isNull() && acdbOpenObject(op, id, AcDb::kForWrite) == Acad::eOk) {
    acdbRegApp(kDoorTypeXDataApp, &m_db);
    if (resbuf* xdata = acutBuildList(AcDb::kDxfRegAppName, kDoorTypeXDataApp, AcDb::kDxfXdInteger16, doorType, 0)) {
      op->setXData(xdata);
      acutRelRb(xdata);
    }
    op->close();
  }
  return id;
}

AcDbObjectId BuildingBuilder::AddBayWindow(AcDbObjectId wall, double along, double width, double height, double sill,
                                           double depth, const std::string& label, bool glazedSides) {
  const AcDbObjectId id = AddWindow(wall, along, width, height, sill, label, TDbOpening::kBayWithDepth);
  TDbOpening* op = nullptr;
  if (!id.isNull() && acdbOpenObject(op, id, AcDb::kForWrite) == Acad::eOk) {
    SBaywinData bay;
    bay.m_nKind = TDbOpening::kBayWithDepth;
    bay.m_dDepth = depth;
    op->SetBayData(bay);
    if (glazedSides)
      op->SetFlag(TDbOpening::kBaySide1 | TDbOpening::kBaySide2);
    op->close();
  }
  return id;
}

AcDbObjectId BuildingBuilder::AddCornerWindow(AcDbObjectId wall1, AcDbObjectId wall2, const XPoint& corner,
                                              double leg1, double leg2, double height, double sill,
                                              const std::string& label) {
  wall1 = PieceEndingAt(wall1, corner);
  wall2 = PieceEndingAt(wall2, corner);
  auto* cw = new TDbCornerWin();
  cw->SetWallIds(wall1, wall2);
  cw->SetCorner(corner);
  cw->SetLegLengths(leg1, leg2);
  cw->SetHeight(height);
  cw->SetElevation(sill);
  cw->SetLabelText(label);
  const AcDbObjectId id = Add(cw, "建筑-门窗");
  // Each wall lists the corner window among its openings, as it lists its own windows.
  for (const AcDbObjectId& wall : {wall1, wall2}) {
    TDbWall* w = nullptr;
    if (!id.isNull() && acdbOpenObject(w, wall, AcDb::kForWrite) == Acad::eOk) {
      w->AddOpening(id);
      w->close();
    }
  }
  return id;
}

AcDbObjectId BuildingBuilder::AddSpace(const XPoly2D& outline, const std::string& name, int kind, double height,
                                       const std::vector<AcDbObjectId>& walls) {
  // A split wall stands for its pieces on the outline.
  std::vector<AcDbObjectId> bounds;
  for (const AcDbObjectId& wall : walls) {
    if (!m_pieces.count(wall)) {
      bounds.push_back(wall);
      continue;
    }
    for (const AcDbObjectId& piece : WallPieces(wall)) {
      XPoint s, e;
      if (!WallAxis(piece, s, e))
        continue;
      const int rel = (s + e) * 0.5 & outline;
      if (rel == XPoly2D::kOnNode || rel == XPoly2D::kOnLine)
        bounds.push_back(piece);
    }
  }
  auto* sp = new TDbSpace();
  sp->SetKind(kind);
  sp->SetOutline(outline);
  XPoint inside;
  sp->SetLabelPoint(outline.GetInsidePoint(inside) ? inside : outline.Center());
  sp->SetName(name);
  sp->SetHeight(height);
  sp->SetWallIds(bounds);
  const AcDbObjectId id = Add(sp, "建筑-房间");
  if (id.isNull() || kind != 0)
    return id;
  // The room lies on the side of each wall where a point just off the wall's middle falls inside
  // its outline.
  for (const AcDbObjectId& wall : bounds) {
    TDbWall* w = nullptr;
    if (acdbOpenObject(w, wall, AcDb::kForWrite) != Acad::eOk)
      continue;
    XPoint dir = w->GetEndPoint() - w->GetStartPoint();
    dir.z = 0.0;
    if (dir.Normalize()) {
      XPoint mid = (w->GetStartPoint() + w->GetEndPoint()) * 0.5;
      mid.z = 0.0;
      const XPoint toLeft(-dir.y, dir.x, 0.0);
      if (((mid + toLeft * kSideProbe) & outline) == XPoly2D::kInside)
        w->SetSpaces(id, w->GetRightSpace());
      else if (((mid - toLeft * kSideProbe) & outline) == XPoly2D::kInside)
        w->SetSpaces(w->GetLeftSpace(), id);
    }
    w->close();
  }
  return id;
}

AcDbObjectId BuildingBuilder::AddColumn(const XPoly2D& outline, double height, bool thermalBridge) {
  auto* c = new TDbColumn();
  c->SetOutline(outline);
  c->SetHeight(height);
  c->SetFortifyColumn(thermalBridge);
  c->SetMaterial("钢筋混凝土");
  return Add(c, thermalBridge ? "节能-热桥柱" : "建筑-柱子");
}

AcDbObjectId BuildingBuilder::AddSlab(const XPoly2D& outline, double elevation, double thickness,
                                      const std::vector<XPoly2D>& holes) {
  auto* s = new TDbSlab();
  s->SetOutline(outline, holes);
  s->SetElevation(elevation);
  s->SetThickness(thickness);
  return Add(s, "建筑-楼板");
}

AcDbObjectId BuildingBuilder::AddFlatRoof(const XPoly2D& outline, double elevation) {
  auto* r = new TDbStdRoof();
  r->SetBaseOutline(outline);
  r->SetElevation(elevation);
  return Add(r, "建筑-屋顶");
}

AcDbObjectId BuildingBuilder::AddSlopeRoof(const XPoly2D& outline, double elevation, double slopeRadians,
                                           int eaveEdge) {
  auto* r = new TDbSlopeRoof();
  r->SetBaseOutline(outline);
  r->SetElevation(elevation);
  r->SetSlope(slopeRadians);
  r->SetEaveEdge(eaveEdge);
  return Add(r, "建筑-屋顶");
}

AcDbObjectId BuildingBuilder::AddBalcony(const XPoly2D& outline, int openEdgeMask, bool enclosed) {
  auto* b = new TDbBalcony();
  b->SetOutline(outline);
  b->SetOpenEdgeMask(openEdgeMask);
  TDbBalcony::SBalconyStyle style;
  style.SetFlagBit(TDbBalcony::SBalconyStyle::kEnclosed, enclosed);
  b->SetStyle(style);
  b->SetWindowText(enclosed ? "C3" : "");
  return Add(b, "建筑-阳台");
}

AcDbObjectId BuildingBuilder::AddNorthArrow(const XPoint& at, double northAngle) {
  auto* n = new TDbSymbNorthThumb();
  n->SetInsertPoint(at);
  n->SetDirection(northAngle);
  return Add(n, "建筑-指北针");
}

AcDbObjectId BuildingBuilder::AddSkylight(const XPoly2D& outline, const std::string& label) {
  auto* l = new QelLouver();
  l->SetOutline(outline);
  l->SetLabel(label);
  return Add(l, "建筑-门窗-天窗");
}

AcDbObjectId BuildingBuilder::AddSkylightOutline(const XPoly2D& outline, const std::string& label) {
  XPoly2D closed = outline;
  closed.SetClosed(true);
  AcDbPolyline* pl = NewPolyline(closed);
  static constexpr const char* kLabelApp = "_LOUVER_LBL_";
  acdbRegApp(kLabelApp, &m_db);
  if (resbuf* xdata = acutBuildList(AcDb::kDxfRegAppName, kLabelApp, AcDb::kDxfXdAsciiString, label.c_str(), 0)) {
    pl->setXData(xdata);
    acutRelRb(xdata);
  }
  return Add(pl, "建筑-门窗-天窗");
}

AcDbObjectId BuildingBuilder::AddDormer(const XPoint& base, const XPoint& dir, const std::string& label, double pitch) {
  auto* d = new TDbDormer();
  SDormerData data;
  // The window (w x b, centred in the eave height a) lies inside the front wall: b < a.
  data.m_nKind = 1;
  data.a = 1200.0;
  data.W = 1800.0;
  data.b = 900.0;
  data.w = 1200.0;
  data.s = pitch;
  data.m = 150.0;
  d->SetDormerPar(data);
  d->SetPlacement(base, dir);
  d->SetLabelText(label);
  return Add(d, "建筑-老虎窗");
}

AcDbObjectId BuildingBuilder::AddFrame(const XPoint& lowLeft, const XPoint& upRight, const std::string& floors,
                                       double height) {
  auto* f = new TDbFloorFrame();
  f->SetCorners(lowLeft, upRight);
  // The storey's origin is the frame's lower-left corner, whichever corners were given.
  f->SetBasePoint(f->GetLowLeft2d());
  f->SetRefPoint(f->GetLowLeft2d());
  f->SetFloorText(floors);
  const AcDbObjectId id = Add(f, "建筑-楼层框");
  if (!id.isNull())
    m_floors.push_back({floors, height, id, std::string()});
  return id;
}

bool BuildingBuilder::WriteFloorTable() { return SetFloorTable(m_floors, 0, &m_db) == Acad::eOk; }

SGridStorey BuildingBuilder::AddGridStorey(const XPoint& o, int nx, int ny, double W, double D, double height) {
  nx = std::max(nx, 1);
  ny = std::max(ny, 1);
  const double X = nx * W, Y = ny * D;
  const XPoint p0 = o, p1 = o + XPoint(X, 0), p2 = o + XPoint(X, Y), p3 = o + XPoint(0, Y);
  // Counter-clockwise around the building: the outside is on each wall's right (side 1).
  const AcDbObjectId south = AddWall(p0, p1, 2, height, 240.0, 1);
  const AcDbObjectId east = AddWall(p1, p2, 2, height, 240.0, 1);
  const AcDbObjectId north = AddWall(p2, p3, 2, height, 240.0, 1);
  const AcDbObjectId west = AddWall(p3, p0, 2, height, 240.0, 1);
  std::vector<AcDbObjectId> vert, horiz;
  for (int i = 1; i < nx; ++i)
    vert.push_back(AddWall(o + XPoint(i * W, 0), o + XPoint(i * W, Y), 1, height, 200.0));
  for (int j = 1; j < ny; ++j)
    horiz.push_back(AddWall(o + XPoint(0, j * D), o + XPoint(X, j * D), 1, height, 200.0));
  // Walls drawn through run from junction to junction, so each piece bounds one room on a side.
  std::vector<AcDbObjectId> all = {south, east, north, west};
  all.insert(all.end(), vert.begin(), vert.end());
  all.insert(all.end(), horiz.begin(), horiz.end());
  SplitWallsAtJunctions(all);
  SGridStorey g;
  const double winW = std::min(1500.0, 0.35 * W), doorW = std::min(900.0, 0.2 * W);
  int n = 0;
  for (int j = 0; j < ny; ++j) {
    for (int i = 0; i < nx; ++i) {
      ++n;
      const std::string num = std::to_string(n);
      if (j == 0)
        AddWindow(south, i * W + W / 2.0, winW, 1500.0, 900.0, "C" + num);
      if (j == ny - 1)
        AddWindow(north, (nx - 1 - i) * W + W / 2.0, winW, 1500.0, 900.0, "C" + num + "N");
      if (i == 0 && j == 0)
        AddEntranceDoor(south, 0.15 * W, doorW, 2100.0, "M" + num);
      else if (i > 0)
        AddDoor(vert[static_cast<size_t>(i - 1)], j * D + D / 2.0, doorW, 2100.0, "M" + num);
      else
        AddDoor(horiz[static_cast<size_t>(j - 1)], W / 2.0, doorW, 2100.0, "M" + num);
      const std::vector<AcDbObjectId> walls = {j == 0 ? south : horiz[static_cast<size_t>(j - 1)],
                                               i == nx - 1 ? east : vert[static_cast<size_t>(i)],
                                               j == ny - 1 ? north : horiz[static_cast<size_t>(j)],
                                               i == 0 ? west : vert[static_cast<size_t>(i - 1)]};
      g.rooms.push_back(AddSpace(MakeRectPoly(o.x + i * W, o.y + j * D, W, D), "房间" + num, 0, height, walls));
    }
  }
  g.outline = MakeRectPoly(o.x, o.y, X, Y);
  // An outer storey outline runs clockwise (a counter-clockwise one is read as a courtyard).
  XPoly2D storeyOutline = g.outline;
  storeyOutline.Reverse();
  g.storeyOutline = AddSpace(storeyOutline, "楼层轮廓", 1, height, {south, east, north, west});
  g.south = south;
  g.east = east;
  g.north = north;
  g.west = west;
  return g;
}
