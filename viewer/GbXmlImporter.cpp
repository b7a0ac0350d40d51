// GbXmlImporter.cpp - a gbXML document read into a building model in metres, and drawn.
//
// The text goes through the energy model's gbXML reader: the declared encoding (or a byte order
// mark) decides how the bytes are read, then the reader makes the model the file stands for when it
// replaces a drawing (storeys, spaces, walls with their openings, floors, roofs; with the suite's own
// extension the file's kinds, labels, bay windows, roof slabs, dormers and columns). The drawing is
// made from that model, so that the drawn building gives the figures the file gives.
#include "viewer/GbXmlImporter.h"

#include "viewer/GbXmlEnvelopeFaces.h"
#include "viewer/GbXmlNaming.h"

#include "draftkernel/PlanBoxGrid.h"
#include "foundation/CAuditStatusBar.h"
#include "model/BuildingAreaFigures.h"
#include "model/GbXmlDocument.h"
#include "simulation/ModelBuilders.h"
#include "model/ModelModes.h"
#include "model/ModelSetupSettings.h"
#include "model/SEBaywinData.h"
#include "model/SEBuilding.h"
#include "model/SEColumn.h"
#include "model/SEDoor.h"
#include "model/SEDormer.h"
#include "model/SEFloor.h"
#include "model/SEOpening.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"
#include "records/CPrDoor.h"
#include "records/CPrThermoObject.h"
#include "records/CPrWall.h"
#include "records/CPrWindow.h"
#include "records/SEExtShading.h"

#include "draftkernel/DrawingSpace.h"
#include "draftkernel/DwbBlocks.h"
#include "draftkernel/FloorTable.h"
#include "draftkernel/PolyConvert.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/SWallBase.h"
#include "draftkernel/TDbColumn.h"
#include "draftkernel/TDbCornerWin.h"
#include "draftkernel/TDbDormer.h"
#include "draftkernel/TDbFloorFrame.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbSpace.h"
#include "draftkernel/TDbWall.h"
#include "draftkernel/XPoly2D.h"
#include "draftkernel/XPolygonEx.h"
#include "draftkernel/XPushPrec.h"
#include "draftkernel/SGlobalSetting.h"
#include "draftkernel/StdAngle.h"

#include "cad/AcAxDocLock.h"
#include "cad/AcDbFaceRecord.h"
#include "cad/AcDbPolyFaceMesh.h"
#include "cad/AcDbPolyFaceMeshVertex.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcutResbuf.h"
#include "cad/AdsCodes.h"
#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"
#include "base/BulkAllocator.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"
#include "base/XmlParse.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <tuple>
#include <map>
#include <numbers>
#include <optional>
#include <set>

namespace {

constexpr double kMm = 1000.0; // millimetres per metre
// The block library's drawings of windows and doors, and the depth (mm) openings are drawn to.
constexpr const char* kWindow3dBlock = "ARCHSYS(WIN3D)";
constexpr const char* kWindow2dBlock = "ARCHSYS(WIN2D)";
constexpr const char* kDoor3dBlock = "ARCHSYS(DOOR3D)";
constexpr const char* kDoor2dBlock = "ARCHSYS(DOOR2D)";
constexpr double kOpeningDepth = 100.0;
// Walls are joined where an end lies within this (mm) of another's axis.
constexpr double kJoinTol = 1.0;
// The cells of the grid over the walls drawn in a storey (mm): a few rooms wide.
constexpr double kWallCellMm = 5000.0;
// A face is upright when its normal leans less than this out of plan (|z| of the unit normal).
constexpr double kUprightNormalZ = 0.01;
// The skylight layer and the extended data naming a skylight drawn as its outline.
constexpr const char* kSkylightLayer = "建筑-门窗-天窗";
constexpr const char* kSkylightLabelApp = "_LOUVER_LBL_";

bool Invalid(const std::string& message, const std::string& detail) {
  MessageBox(message + "\n" + detail, "文档无效", MB_OK | MB_ICONERROR);
  return false;
}

// A whole number of millimetres: sizes are drawn as the file gives them, to the millimetre.
double Mm(double metres) { return std::round(metres * kMm); }

// Whether the model holds a roof to draw: roof slabs of the suite's extension, or a face over a space
// with none above it that is not upright (as MakeDrawing draws the roof).
bool HasRoofFaces(SEBuilding& b) {
  for (int i = 0; i < b.GetStoreys().Length(); ++i) {
    SEStorey& st = b.GetStoreys()[i];
    if (st.GetRoofSlabs().Length() > 0)
      return true;
    for (int k = 0; k < st.GetFloors().Length(); ++k) {
      SEFloor& f = st.GetFloors()[k];
      if (!f.GetUpSpace() && f.GetDownSpace() && std::abs(f.GetNormal().z) >= kUprightNormalZ)
        return true;
    }
  }
  return false;
}

// The world points of a face.
std::vector<XPoint> FacePoints(const AcDbPolyline& pl) {
  std::vector<XPoint> pts;
  for (unsigned i = 0; i < pl.numVerts(); ++i) {
    AcGePoint3d p;
    if (pl.getPointAt(i, p) == Acad::eOk)
      pts.push_back(XPoint(p.x, p.y, p.z));
  }
  return pts;
}

void ZRange(const std::vector<XPoint>& pts, double& lo, double& hi) {
  lo = HUGE_VAL;
  hi = -HUGE_VAL;
  for (const XPoint& p : pts) {
    lo = std::min(lo, p.z);
    hi = std::max(hi, p.z);
  }
}

// The side a plan direction (the file's, north up) faces, as the notes name it.
const char* FacingName(double x, double y) {
  const double azimuth = AsStdAngle(std::atan2(x, y)) * 180.0 / std::numbers::pi; // clockwise from north
  return azimuth < 45.0 || azimuth >= 315.0 ? "朝北" : azimuth < 135.0 ? "朝东" : azimuth < 225.0 ? "朝南" : "朝西";
}

// The area (m²) of the part of an upright face (metres) above the level `cap`, measured in its
// plane: along (dx, dy), a unit plan direction of the face, and up.
double UprightAreaAbove(const std::vector<XPoint>& face, double dx, double dy, double cap) {
  std::vector<std::pair<double, double>> in, out;
  for (const XPoint& p : face)
    in.emplace_back(p.x * dx + p.y * dy, p.z);
  for (size_t i = 0; i < in.size(); ++i) {
    const auto& a = in[i];
    const auto& b = in[(i + 1) % in.size()];
    const bool aIn = a.second >= cap, bIn = b.second >= cap;
    if (aIn)
      out.push_back(a);
    if (aIn != bIn) {
      const double f = (cap - a.second) / (b.second - a.second);
      out.emplace_back(a.first + f * (b.first - a.first), cap);
    }
  }
  double twice = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    const auto& a = out[i];
    const auto& b = out[(i + 1) % out.size()];
    twice += a.first * b.second - b.first * a.second;
  }
  return std::abs(twice) / 2.0;
}

// A plan polygon (metres) as drawing millimetres moved by `shift` (mm), at z 0.
XPoly2D PlanMm(const XPoly2D& poly, const XPoint& shift) {
  XPoly2D out;
  for (size_t i = 0; i < poly.GetCount(); ++i)
    out.AppendNode(XPoint(poly[i].x * kMm + shift.x, poly[i].y * kMm + shift.y, 0.0), poly.GetAngle(i));
  out.SetClosed(true);
  return out;
}

XPoint PointMm(const XPoint& p, const XPoint& shift) { return XPoint(p.x * kMm + shift.x, p.y * kMm + shift.y, 0.0); }

template <class T> void WithWrite(const AcDbObjectId& id, T f) {
  AcDbEntity* e = nullptr;
  if (!id.isNull() && acdbOpenObject(e, id, AcDb::kForWrite) == Acad::eOk) {
    f(e);
    e->close();
  }
}

// The window's shading device in its records, in drawing millimetres.
void WriteShading(AcDbEntity* e, const SEExtShading& s) {
  switch (s.GetShadingType()) {
  case SEExtShading::kSlab: {
    SESlabShading slab = s.Slab;
    for (double* v : {&slab.Ah, &slab.Eh, &slab.Av, &slab.Ev, &slab.Dh})
      *v = Mm(*v);
    CPrWindow::SetSlabShading(e, slab);
    break;
  }
  case SEExtShading::kShutter: {
    SEShutterShading louvre = s.Shutter;
    for (double* v : {&louvre.Extrude, &louvre.Spacing, &louvre.Droop, &louvre.InitDist})
      *v = Mm(*v);
    CPrWindow::SetShutShading(e, louvre);
    break;
  }
  case SEExtShading::kUserInput:
    CPrWindow::SetInputShading(e, s.UserInput);
    break;
  default:
    return;
  }
  CPrWindow::SetShadingType(e, s.GetShadingType());
}

// What CloseWallJogs did: the jogs closed and the widest (mm), the step faces left out and their
// area (m²).
struct SWallJogs {
  int closed = 0;
  double widest = 0.0;
  int steps = 0;
  double stepArea = 0.0;
};

// The wall's base line, for reading.
bool WallLine(const AcDbObjectId& id, XPoint& start, XPoint& end, bool& arc) {
  TDbWall* w = nullptr;
  if (acdbOpenObject(w, id, AcDb::kForRead) != Acad::eOk)
    return false;
  start = w->GetStartPoint();
  end = w->GetEndPoint();
  arc = w->GetBaseCurve().IsArc();
  w->close();
  return true;
}

// The walls of a storey's list by the plan boxes of their base lines (chords), each widened by a
// margin of its own, for the searches that try a wall's end against the other walls: only the walls
// whose boxes come near are tried, in their order in the list, so that the wall a search finds is
// the one trying every wall finds. A wall whose line moves is added again with its new box (the old
// one stays: the boxes only narrow the search, the caller's own test decides).
class WallBoxes {
public:
  WallBoxes(const std::vector<AcDbObjectId>& walls, std::function<double(const TDbWall&)> margin)
      : m_walls(walls), m_margin(std::move(margin)), m_grid(Boxes(), 0.0) {
    for (size_t k = 0; k < m_walls.size(); ++k)
      m_place.push_back(k);
  }
  // The wall at `place` has a new line.
  void Moved(size_t place) {
    m_grid.Add(BoxOf(place));
    m_place.push_back(place);
  }
  // The places of the walls whose boxes meet the box, ascending, each once.
  void Near(const PlanBoxGrid::Box& b, std::vector<size_t>& out) const {
    m_grid.Candidates(b, m_items);
    out.clear();
    for (int k : m_items)
      out.push_back(m_place[static_cast<size_t>(k)]);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
  }
  // The box of a wall's line, widened by `margin` (no box, met everywhere, when the wall cannot be
  // read).
  static PlanBoxGrid::Box LineBox(const AcDbObjectId& id, double margin) {
    return LineBox(id, [margin](const TDbWall&) { return margin; });
  }

private:
  static PlanBoxGrid::Box LineBox(const AcDbObjectId& id, const std::function<double(const TDbWall&)>& margin) {
    TDbWall* w = nullptr;
    if (acdbOpenObject(w, id, AcDb::kForRead) != Acad::eOk)
      return {1.0, 1.0, -1.0, -1.0};
    const XPoint a = w->GetStartPoint(), b = w->GetEndPoint();
    const double m = margin(*w);
    w->close();
    return {std::min(a.x, b.x) - m, std::min(a.y, b.y) - m, std::max(a.x, b.x) + m, std::max(a.y, b.y) + m};
  }
  PlanBoxGrid::Box BoxOf(size_t place) const { return LineBox(m_walls[place], m_margin); }
  std::vector<PlanBoxGrid::Box> Boxes() const {
    std::vector<PlanBoxGrid::Box> boxes;
    boxes.reserve(m_walls.size());
    for (size_t k = 0; k < m_walls.size(); ++k)
      boxes.push_back(BoxOf(k));
    return boxes;
  }
  const std::vector<AcDbObjectId>& m_walls;
  std::function<double(const TDbWall&)> m_margin;
  PlanBoxGrid m_grid;
  std::vector<size_t> m_place; // the place of each box's wall
  mutable std::vector<int> m_items;
};

// The walls of `walls` at `places`, in that order.
std::vector<AcDbObjectId> WallsAt(const std::vector<AcDbObjectId>& walls, const std::vector<size_t>& places) {
  std::vector<AcDbObjectId> out;
  out.reserve(places.size());
  for (size_t k : places)
    out.push_back(walls[k]);
  return out;
}

// Closes the jogs of a storey's drawn walls no wider than `tol` (mm): a step wall of that length or
// less without openings, each end meeting one other wall's end, between two walls on parallel lines
// running on from each other, is erased (from the drawing, `walls` and `drawnWall`); then every free
// end of such a pair of walls lying within `tol` of the other's is moved with it to their midpoint,
// the walls' openings turned with them. `moved` hears of every end moved.
SWallJogs CloseWallJogs(std::vector<AcDbObjectId>& walls, std::map<const SEWall*, AcDbObjectId>& drawnWall, double tol,
                        const std::function<void(const AcDbObjectId&, const XPoint&, const XPoint&)>& moved) {
  SWallJogs jogs;
  // Walls on lines no farther from parallel than this (sine of the angle between them).
  constexpr double kParallel = 0.01;
  // Ends closer than this (mm) are one point; jogs up to kJogNoise (mm) are the noise of a file's
  // numbers, closed without a word.
  constexpr double kSamePoint = 1.0e-6;
  constexpr double kJogNoise = 0.01;
  auto unit = [](const XPoint& a, const XPoint& b) {
    const double l = a.Distance2d(b);
    return l > 0.0 ? XPoint((b.x - a.x) / l, (b.y - a.y) / l, 0.0) : XPoint();
  };
  // Whether the walls a (ending at end ea) and b (at eb) lie on parallel lines and run on from each
  // other there.
  auto runOn = [&](const XPoint& aFar, const XPoint& aEnd, const XPoint& bEnd, const XPoint& bFar) {
    const XPoint ua = unit(aFar, aEnd), ub = unit(bEnd, bFar);
    return std::abs(ua.x * ub.y - ua.y * ub.x) <= kParallel && ua.x * ub.x + ua.y * ub.y > 0.0;
  };
  // The walls near a point or a line: their boxes widened by the jog's width (the join tolerance at
  // least), so that the ends within either of a point are among them.
  const double nearTol = std::max(tol, kJoinTol);
  auto nearMargin = [nearTol](const TDbWall&) { return nearTol; };
  // 1. Step walls. An erased wall stays in the list, marked, until the step walls are done.
  std::vector<bool> gone(walls.size(), false);
  std::vector<size_t> nearPlaces;
  // The ends of the other walls within kJoinTol of p and nearer to p than to `other` (the step
  // wall's other end: across a step narrower than kJoinTol, the wall at its far end lies within
  // kJoinTol of p too, and is that end's, not this one's): (wall, end). The grid is made at the
  // first short wall.
  std::optional<WallBoxes> stepBoxes;
  auto endsAt = [&](const XPoint& p, const XPoint& other, const AcDbObjectId& self) {
    std::vector<std::pair<AcDbObjectId, int>> found;
    if (!stepBoxes)
      stepBoxes.emplace(walls, nearMargin);
    stepBoxes->Near({p.x, p.y, p.x, p.y}, nearPlaces);
    for (const size_t j : nearPlaces) {
      const AcDbObjectId& o = walls[j];
      XPoint s, e;
      bool arc = false;
      if (gone[j] || o == self || !WallLine(o, s, e, arc) || arc)
        continue;
      if (s.Distance2d(p) <= kJoinTol && s.Distance2d(p) < s.Distance2d(other))
        found.emplace_back(o, 0);
      else if (e.Distance2d(p) <= kJoinTol && e.Distance2d(p) < e.Distance2d(other))
        found.emplace_back(o, 1);
    }
    return found;
  };
  // The places of the walls joined to each wall, by either end, as the walls stand before any step
  // wall is erased (erasing only sets ends free): made at the first step wall.
  std::map<AcDbObjectId, std::vector<size_t>> joinedTo;
  bool joinsRead = false;
  std::set<AcDbObjectId> erased;
  for (size_t i = 0; i < walls.size(); ++i) {
    const AcDbObjectId id = walls[i];
    TDbWall* w = nullptr;
    if (acdbOpenObject(w, id, AcDb::kForRead) != Acad::eOk)
      continue;
    const XPoint s = w->GetStartPoint(), e = w->GetEndPoint();
    const bool candidate = !w->GetBaseCurve().IsArc() && w->GetOpeningIds().empty() && s.Distance2d(e) <= tol;
    const double area = s.Distance2d(e) * w->GetHeight() / (kMm * kMm);
    w->close();
    const auto atS = candidate ? endsAt(s, e, id) : std::vector<std::pair<AcDbObjectId, int>>();
    const auto atE = candidate ? endsAt(e, s, id) : std::vector<std::pair<AcDbObjectId, int>>();
    XPoint as, ae, bs, be;
    bool arc = false;
    if (atS.size() != 1 || atE.size() != 1 || atS[0].first == atE[0].first || !WallLine(atS[0].first, as, ae, arc) ||
        !WallLine(atE[0].first, bs, be, arc))
      continue;
    const XPoint aEnd = atS[0].second == 0 ? as : ae, aFar = atS[0].second == 0 ? ae : as;
    const XPoint bEnd = atE[0].second == 0 ? bs : be, bFar = atE[0].second == 0 ? be : bs;
    if (!runOn(aFar, aEnd, bEnd, bFar))
      continue;
    // Erased, and the ends that were joined to it set free.
    WithWrite(id, [](AcDbEntity* ent) { ent->erase(); });
    for (const auto& [other, end] : {atS[0], atE[0]})
      WithWrite(other, [&, end = end](AcDbEntity* ent) {
        if (auto* tw = TDbWall::cast(ent); tw && tw->GetLinkId(end) == id)
          tw->SetLinkId(end, AcDbObjectId());
      });
    if (!joinsRead) {
      joinsRead = true;
      for (size_t j = 0; j < walls.size(); ++j) {
        TDbWall* o = nullptr;
        if (acdbOpenObject(o, walls[j], AcDb::kForRead) != Acad::eOk)
          continue;
        for (int k = 0; k < 2; ++k)
          if (o->GetLinkId(k).isValid() && (k == 0 || o->GetLinkId(1) != o->GetLinkId(0)))
            joinedTo[o->GetLinkId(k)].push_back(j);
        o->close();
      }
    }
    if (const auto joined = joinedTo.find(id); joined != joinedTo.end())
      for (const size_t j : joined->second)
        if (!gone[j])
          WithWrite(walls[j], [&](AcDbEntity* ent) {
            if (auto* tw = TDbWall::cast(ent))
              for (int k = 0; k < 2; ++k)
                if (tw->GetLinkId(k) == id)
                  tw->SetLinkId(k, AcDbObjectId());
          });
    erased.insert(id);
    gone[i] = true;
    ++jogs.steps;
    jogs.stepArea += area;
  }
  if (!erased.empty()) {
    for (auto it = drawnWall.begin(); it != drawnWall.end();)
      it = erased.count(it->second) > 0 ? drawnWall.erase(it) : std::next(it);
    size_t kept = 0;
    for (size_t j = 0; j < walls.size(); ++j)
      if (!gone[j])
        walls[kept++] = walls[j];
    walls.resize(kept);
  }
  // 2. Ends of walls on parallel lines, running on from each other, that far apart but not one point:
  // free, or joined to each other (the ends of a jog under kJoinTol are joined, and the model's
  // rooms still do not close over it).
  // The places of each wall in `walls` (the list keeps its order and length from here on): an end
  // joined to a wall is tried against that wall only, not against every wall.
  std::map<AcDbObjectId, std::vector<size_t>> placesOf;
  for (size_t j = 0; j < walls.size(); ++j)
    placesOf[walls[j]].push_back(j);
  const std::vector<size_t> none;
  // A free end is tried against the walls with an end near it only; the grid is made when first
  // asked, from the walls as they stand then.
  std::optional<WallBoxes> endBoxes;
  auto endGrid = [&]() -> WallBoxes& {
    if (!endBoxes)
      endBoxes.emplace(walls, nearMargin);
    return *endBoxes;
  };
  std::vector<size_t> nearEnd;
  for (size_t i = 0; i < walls.size(); ++i)
    for (int end = 0; end < 2; ++end) {
      TDbWall* w = nullptr;
      if (acdbOpenObject(w, walls[i], AcDb::kForRead) != Acad::eOk)
        continue;
      const AcDbObjectId link = w->GetLinkId(end);
      const bool linked = link.isValid();
      const bool straight = !w->GetBaseCurve().IsArc();
      const XPoint p = end == 0 ? w->GetStartPoint() : w->GetEndPoint();
      const XPoint far = end == 0 ? w->GetEndPoint() : w->GetStartPoint();
      w->close();
      if (!straight)
        continue;
      const auto placed = linked ? placesOf.find(link) : placesOf.end();
      if (!linked)
        endGrid().Near({p.x, p.y, p.x, p.y}, nearEnd);
      const std::vector<size_t>& tried = !linked ? nearEnd : placed == placesOf.end() ? none : placed->second;
      for (const size_t j : tried) {
        TDbWall* o = nullptr;
        if (j == i || (linked && link != walls[j]) || acdbOpenObject(o, walls[j], AcDb::kForRead) != Acad::eOk)
          continue;
        int oEnd = -1;
        XPoint q, oFar;
        for (int k = 0; k < 2 && oEnd < 0; ++k) {
          const XPoint at = k == 0 ? o->GetStartPoint() : o->GetEndPoint();
          const AcDbObjectId oLink = o->GetLinkId(k);
          if ((!oLink.isValid() || oLink == walls[i]) && !o->GetBaseCurve().IsArc() && at.Distance2d(p) <= tol &&
              at.Distance2d(p) > kSamePoint) {
            oEnd = k;
            q = at;
            oFar = k == 0 ? o->GetEndPoint() : o->GetStartPoint();
          }
        }
        o->close();
        if (oEnd < 0 || !runOn(far, p, q, oFar))
          continue;
        const XPoint mid((p.x + q.x) / 2.0, (p.y + q.y) / 2.0, p.z);
        for (const auto& [id, k, from] : {std::tuple{walls[i], end, p}, std::tuple{walls[j], oEnd, q}}) {
          WithWrite(id, [&, k = k](AcDbEntity* ent) {
            auto* tw = TDbWall::cast(ent);
            if (!tw)
              return;
            const SWallBase base = tw->GetBaseCurve();
            const XPoint a = k == 0 ? mid : base.StartPoint(), b = k == 0 ? base.EndPoint() : mid;
            tw->SetBaseCurve(SWallBase(a, b, 0.0, base.GetExtSide()));
            // The wall's openings stand on its new line, turned with it.
            const double len2 = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
            for (const AcDbObjectId& op : tw->GetOpeningIds())
              WithWrite(op, [&](AcDbEntity* oe) {
                if (auto* to = TDbOpening::cast(oe); to && len2 > 0.0) {
                  const XPoint at = to->GetInsertPoint();
                  const double t = ((at.x - a.x) * (b.x - a.x) + (at.y - a.y) * (b.y - a.y)) / len2;
                  to->SetInsertPoint(XPoint(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), at.z));
                  to->SetDirection(std::atan2(b.y - a.y, b.x - a.x));
                }
              });
          });
          moved(id, from, mid);
        }
        if (endBoxes) {
          endBoxes->Moved(i);
          endBoxes->Moved(j);
        }
        std::vector<size_t> joinable;
        endGrid().Near(WallBoxes::LineBox(walls[i], 0.0), joinable);
        LinkWallEnds(walls[i], WallsAt(walls, joinable), kJoinTol);
        if (p.Distance2d(q) > kJogNoise) {
          ++jogs.closed;
          jogs.widest = std::max(jogs.widest, p.Distance2d(q));
        }
        break;
      }
    }
  return jogs;
}

} // namespace

GbXmlImporter::GbXmlImporter() = default;
GbXmlImporter::~GbXmlImporter() = default;

bool GbXmlImporter::Read(const std::string& path) {
  std::string bytes, text, error;
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || static_cast<long long>(size) > kGbXmlMaxFileBytes || !ReadFileBytes(path, bytes, &error))
    return Invalid("\ngbXML文件无效!", ec ? path + ": " + ec.message() : error.empty() ? path + ": 文件过大" : error);
  if (!GbXmlTextToUtf8(std::move(bytes), text, error))
    return Invalid("\ngbXML文件无效!", path + ": " + error);
  TiXmlDocument doc;
  if (!ParseGbXmlText(doc, text, path, error))
    return Invalid("\ngbXML文件无效!", error);
  TiXmlElement* root = doc.FirstChildElement("gbXML");
  if (!root)
    return Invalid("\ngbXML无gbXML根节点!", path + ": 根元素不是<gbXML>");
  const TiXmlElement* campus = root->FirstChildElement("Campus");
  if (!campus)
    return Invalid("\ngbXML无Campus节点!", StrFormat("%s: 第%d行: <gbXML>中没有<Campus>", path.c_str(), root->Row()));
  if (!campus->FirstChildElement("Building"))
    return Invalid("\ngbXML无Building节点!",
                   StrFormat("%s: 第%d行: <Campus>中没有<Building>", path.c_str(), campus->Row()));

  m_building = std::make_unique<SEBuilding>();
  m_skipped.clear();
  m_path = path;
  // The model as the file stands for a drawing, without the splits of the calculations (the ground
  // and roof bands): the drawing makes them again.
  CGbXmlReader reader;
  reader.SetSideSplits(false, false);
  if (ReadGbXmlElements(reader, *root, m_building.get(), error) == EGbXmlRead::kRefused) {
    m_building.reset();
    return Invalid("\ngbXML文件无效!", path + ": " + error);
  }
  // A Building that yields no space leaves an empty model: nothing to draw, and the notes say why.
  for (const SGbXmlNote& n : reader.GetNotes())
    if (!n.guessed)
      m_skipped.push_back(n);
  m_bOwnLabels = reader.GetExtension().IsPresent();
  m_floorSplits = reader.GetFloorSplits();
  m_stackedRoofs = reader.GetStackedRoofs();
  m_wallThickness.clear();
  for (int i = 0; i < m_building->GetStoreys().Length(); ++i) {
    XList<SEWall>& walls = m_building->GetStoreys()[i].GetWalls();
    for (int k = 0; k < walls.Length(); ++k)
      if (const std::optional<double> t = reader.WallThickness(&walls[k]))
        m_wallThickness[&walls[k]] = *t;
  }
  {
    // The conversion scales the low-storey limit of the set-up with the model: it is kept.
    const CModelModeGuard<double> limit(g_dLowStoreyMaxH, g_dLowStoreyMaxH);
    m_building->UnitConvert(1.0 / kMm);
  }
  // A gbXML file is north up (+y true north). The drawing's project turns its plan by its own north
  // (the project's angle, or the north arrow's): the building is drawn turned by that angle less a
  // quarter turn, so that the project's turn, applied once when the drawing is measured, brings the
  // file's north back up. Drawn untouched, a turned project would turn the file a second time.
  const double turn = AsStdAngle(m_building->GetNorthAngle() - std::numbers::pi / 2);
  m_dTurn = turn;
  if (turn > _angSnap && std::abs(turn - 2.0 * std::numbers::pi) > _angSnap)
    m_building->TransformByNo0Storey(XPoint(0.0, 0.0, 0.0).GetRotationMatrix(turn));
  return true;
}

std::string GbXmlImporter::DrawnLabel(const SEOpening& o, bool window, double widthMm, double heightMm) const {
  if (m_bOwnLabels && !o.GetLabel().empty())
    return o.GetLabel();
  return GbXmlOpeningLabel(window, widthMm, heightMm);
}

std::string GbXmlImporter::SkippedText() const {
  if (m_skipped.empty())
    return {};
  std::string s = StrFormat("\n gbXML文件 %s: 跳过%d个元素:", m_path.c_str(), GetSkippedCount());
  const size_t shown = std::min(m_skipped.size(), static_cast<size_t>(kGbXmlMaxSkipLines));
  for (size_t i = 0; i < shown; ++i)
    s += "\n  跳过: " + m_skipped[i].Text();
  if (m_skipped.size() > shown)
    s += StrFormat("\n  ... 另有%d项未列出", static_cast<int>(m_skipped.size() - shown));
  return s;
}

int GbXmlImporter::MakeDrawing(std::vector<XPoint>& inserts) {
  inserts.clear();
  m_nDefaultThickness = 0;
  m_nCarriedEnds = 0;
  m_dCarriedMost = 0.0;
  m_nJogs = m_nJogSteps = 0;
  m_dJogWidest = m_dJogStepArea = 0.0;
  m_unlike.clear();
  m_conventions.clear();
  m_caps.clear();
  if (!m_building)
    return 0;
  AcDbDatabase* db = acdbWorkingDatabase();
  const AcDbObjectId wallLayer = InitStdLayer("建筑-墙");
  const AcDbObjectId openingLayer = InitStdLayer("建筑-门窗");
  const AcDbObjectId frameLayer = InitStdLayer("公用-视口");
  // The block library's windows and doors, loaded by the first opening of their kind with the
  // document locked for the load (a drawing without openings gets none); an opening takes its
  // kind's pair only when both loaded.
  struct SBlocks {
    SBlocks(const char* n3d, const char* n2d) : name3d(n3d), name2d(n2d) {}
    const char* name3d;
    const char* name2d;
    AcDbObjectId b3d, b2d;
    bool tried = false;
    const SBlocks& Load() {
      if (!tried) {
        const AcAxDocLock lock;
        b3d = InitBlock(name3d);
        b2d = InitBlock(name2d);
        tried = true;
      }
      return *this;
    }
    bool Both() const { return !b3d.isNull() && !b2d.isNull(); }
  } windowBlocks{kWindow3dBlock, kWindow2dBlock}, doorBlocks{kDoor3dBlock, kDoor2dBlock};
  XList<SEStorey>& storeys = m_building->GetStoreys();
  auto drawable = [](const SEWall& w) {
    return w.GetStartPoint().Distance2d(w.GetEndPoint()) >= kGbXmlMinSize && w.GetPolygon().numVerts() >= 3;
  };
  auto hasWalls = [&](SEStorey& s) {
    for (int k = 0; k < s.GetWalls().Length(); ++k)
      if (drawable(s.GetWalls()[k]))
        return true;
    return false;
  };
  // A storey's height (m): its own, else (the top storey of a file that tells none) up to the top of
  // its tallest wall; 0 when neither tells.
  auto heightOf = [&](SEStorey& s) {
    if (s.GetHeight() > 0.0)
      return s.GetHeight();
    double top = s.GetElevation();
    for (int k = 0; k < s.GetWalls().Length(); ++k) {
      double z0 = 0.0, z1 = 0.0;
      ZRange(FacePoints(s.GetWalls()[k].GetPolygon()), z0, z1);
      if (std::isfinite(z1))
        top = std::max(top, z1);
    }
    return top - s.GetElevation();
  };
  int drawn = 0;
  // The progress of a long drawing: a step for each wall and each space of the file.
  long steps = 0, drawnSteps = 0;
  for (int i = 0; i < storeys.Length(); ++i)
    steps += storeys[i].GetWalls().Length() + storeys[i].GetSpaces().Length();
  CAuditStatusBar meter("正在绘制gbXML文件的建筑", steps, CAuditStatusBar::kStatusBar | CAuditStatusBar::kDialogBar);
  // One storey's walls (stacked collinear walls merged, each followed by its openings), columns,
  // rooms, outline and skylights, moved by `shift` (mm); the extents of its walls grow lo, hi.
  auto drawStorey = [&](SEStorey& storey, const XPoint& shift, XPoint& lo, XPoint& hi) {
    const double level = storey.GetElevation();
    // The top storey ends at the roof storey's level (the eave), or where the roofs are drawn in a
    // frame over it, at its own top: what its walls rise above it (gables, the face at a roof's high
    // end, the step between two slabs) closes the space under the roof slabs, which a drawing counts
    // with the roof. The walls are drawn up to that level and what they lose is said once, with the
    // openings the part above holds.
    double cap = HUGE_VAL;
    const int count = storeys.Length();
    if (count >= 2 && &storey == &storeys[count - 2] && !hasWalls(storeys[count - 1]))
      cap = storeys[count - 1].GetElevation();
    else if (&storey == &storeys[count - 1] && storey.GetHeight() > 0.0)
      cap = level + storey.GetHeight();
    if (std::isfinite(cap))
      m_caps.push_back({level, cap});
    double capWalls = 0.0, capOpenings = 0.0, capTop = -HUGE_VAL;
    std::vector<SEWall*> walls;
    for (int k = 0; k < storey.GetWalls().Length(); ++k)
      if (drawable(storey.GetWalls()[k]))
        walls.push_back(&storey.GetWalls()[k]);
    // Faces on one line that overlap in plan (a wall split at grade, a curtain wall the file writes
    // as a face of its own in a gap of the wall's face) follow each other, to be drawn as one wall.
    auto onLineOf = [](const SEWall& a, const SEWall& b) {
      const XPoint s = a.GetStartPoint(), t = a.GetEndPoint();
      const double len = s.Distance2d(t);
      if (!(len > 0.0))
        return false;
      const double dx = (t.x - s.x) / len, dy = (t.y - s.y) / len;
      auto off = [&](const XPoint& p) { return std::abs(dx * (p.y - s.y) - dy * (p.x - s.x)); };
      auto along = [&](const XPoint& p) { return (p.x - s.x) * dx + (p.y - s.y) * dy; };
      const XPoint bs = b.GetStartPoint(), be = b.GetEndPoint();
      const double lo = std::max(0.0, std::min(along(bs), along(be))), hi = std::min(len, std::max(along(bs), along(be)));
      return off(bs) < kJoinTol / kMm && off(be) < kJoinTol / kMm && hi - lo > kJoinTol / kMm;
    };
    // Each wall in turn takes the first later wall on its line to follow it, which then does the
    // same from where it stood. Two walls on one line overlap in plan, so the later walls tried are
    // those whose plan boxes come within the tolerance of its box (a grid over them), in their
    // order: the order is the one trying every later wall gives.
    {
      std::vector<PlanBoxGrid::Box> boxes;
      for (const SEWall* w : walls) {
        const XPoint a = w->GetStartPoint(), b = w->GetEndPoint();
        boxes.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
      }
      const PlanBoxGrid grid(boxes, 2.0 * kJoinTol / kMm);
      std::vector<size_t> id(walls.size()), at(walls.size()); // the wall at a place; the place of a wall
      for (size_t k = 0; k < walls.size(); ++k)
        id[k] = at[k] = k;
      std::vector<int> near;
      std::vector<std::pair<size_t, size_t>> later; // (place, wall)
      for (size_t i = 0; i + 1 < walls.size(); ++i) {
        for (size_t from = i + 1;;) {
          grid.Candidates(boxes[id[i]], near);
          later.clear();
          for (int k : near)
            if (at[static_cast<size_t>(k)] >= from)
              later.emplace_back(at[static_cast<size_t>(k)], static_cast<size_t>(k));
          std::sort(later.begin(), later.end());
          size_t j = walls.size();
          for (const auto& [place, k] : later)
            if (onLineOf(*walls[i], *walls[place]) || onLineOf(*walls[place], *walls[i])) {
              j = place;
              break;
            }
          if (j == walls.size())
            break;
          const auto first = static_cast<std::ptrdiff_t>(i) + 1, mid = static_cast<std::ptrdiff_t>(j);
          std::rotate(walls.begin() + first, walls.begin() + mid, walls.begin() + mid + 1);
          std::rotate(id.begin() + first, id.begin() + mid, id.begin() + mid + 1);
          for (size_t k = i + 1; k <= j; ++k)
            at[id[k]] = k;
          ++i;
          from = j + 1;
          if (from >= walls.size())
            break;
        }
      }
    }
    std::map<const SEWall*, AcDbObjectId> drawnWall;
    std::set<AcDbObjectId> reversedWalls; // drawn from the model's end to its start
    // The plain windows drawn, for the corner windows among them (mm, moved by `shift`).
    struct SDrawnWindow {
      AcDbObjectId wall, opening;
      XPoint wallStart, wallEnd, mid;
      double width, height, sill;
      std::string label;
    };
    std::vector<SDrawnWindow> plainWindows;
    std::vector<AcDbObjectId> wallIds;
    // The plan boxes of the walls drawn, by their place in wallIds (mm, cells of a few rooms).
    PlanBoxGrid drawnBoxes(kWallCellMm, 2.0 * kJoinTol);
    std::vector<int> nearWalls;
    std::set<AcDbObjectId> defaultThickness; // drawn at kGbXmlDefaultWallThickness
    for (size_t i = 0; i < walls.size(); ++i) {
      meter.StepTo(++drawnSteps);
      const SEWall& g = *walls[i];
      XPoint s = PointMm(g.GetStartPoint(), XPoint()), t = PointMm(g.GetEndPoint(), XPoint());
      {
        // A wall stands on the bottom edge of its face: the model's axis spans the whole face seen
        // in plan, which for a face leaning along its line (a parallelogram under a top moved
        // sideways) runs past the corners where the walls beside it meet it.
        const std::vector<XPoint> pts = FacePoints(g.GetPolygon());
        double b0 = 0.0, b1 = 0.0;
        ZRange(pts, b0, b1);
        const XPoint d = t - s;
        const double len2 = d.x * d.x + d.y * d.y;
        double u0 = HUGE_VAL, u1 = -HUGE_VAL;
        for (const XPoint& p : pts)
          if (p.z <= b0 + kJoinTol / kMm && len2 > 0.0) {
            const XPoint q = PointMm(p, XPoint());
            const double u = ((q.x - s.x) * d.x + (q.y - s.y) * d.y) / len2;
            u0 = std::min(u0, u);
            u1 = std::max(u1, u);
          }
        const double len = std::sqrt(len2);
        // Only a face whose foot is as long as its top: a face standing on a short foot (an L round a
        // curtain wall the file writes as a face of its own) spans its whole extent.
        double t0 = HUGE_VAL, t1 = -HUGE_VAL;
        for (const XPoint& p : pts)
          if (p.z >= b1 - kJoinTol / kMm && len2 > 0.0) {
            const XPoint q = PointMm(p, XPoint());
            const double u = ((q.x - s.x) * d.x + (q.y - s.y) * d.y) / len2;
            t0 = std::min(t0, u);
            t1 = std::max(t1, u);
          }
        const bool footAsTop = t1 > t0 && (u1 - u0) * len >= (t1 - t0) * len - kJoinTol;
        if (footAsTop && u1 > u0 && (u1 - u0) * len >= kGbXmlMinSize * kMm &&
            (u0 * len > kJoinTol || (1.0 - u1) * len > kJoinTol)) {
          const XPoint a = s + d * std::max(0.0, u0), b = s + d * std::min(1.0, u1);
          s = XPoint(a.x, a.y, 0.0);
          t = XPoint(b.x, b.y, 0.0);
        }
      }
      // An exterior wall is drawn with its outside on the right of its axis, as the drawing measures
      // a wall's face: the side the file's face looks to (its outward normal), else the side without
      // its room. The model's axis runs as the file's vertices happened to run.
      bool reversed = false;
      int outside = -1;
      if (g.GetCatalog() == SEWall::kCatalogExterior) {
        const AcGeVector3d n = g.GetPolygon().normal();
        const XPoint d = t - s;
        const double cross = d.x * n.y - d.y * n.x; // > 0: the normal looks to the left of s -> t
        if (std::hypot(n.x, n.y) > kUprightNormalZ && std::abs(cross) > kUprightNormalZ * std::hypot(d.x, d.y)) {
          reversed = cross > 0.0;
          outside = 1;
        } else if (!g.GetLeftSpace() != !g.GetRightSpace()) {
          reversed = !g.GetLeftSpace();
          outside = 1;
        }
        if (reversed)
          std::swap(s, t);
      }
      double z0 = 0.0, z1 = 0.0;
      ZRange(FacePoints(g.GetPolygon()), z0, z1);
      // A wall whose foot stands at or above its storey's top (a clerestory standing on the roof
      // between two slabs) stands in no storey a drawing holds: drawn at its place in plan it would
      // cut the storey's rooms in two. It is named with its area and its windows', and left out.
      if (storey.GetHeight() > 0.0 && z0 >= level + storey.GetHeight() - kJoinTol / kMm) {
        const SESpace* sp = g.GetLeftSpace() ? g.GetLeftSpace() : g.GetRightSpace();
        const AcGeVector3d n = g.GetPolygon().normal();
        const double c = std::cos(-m_dTurn), sn = std::sin(-m_dTurn);
        double windows = 0.0;
        for (int k = 0; k < const_cast<SEWall&>(g).GetOpenings().Length(); ++k)
          windows += GbXmlVectorArea(FacePoints(const_cast<SEWall&>(g).GetOpenings()[k].GetPolygon())).Length();
        const std::string what = StrFormat("房间%s%s的外墙立于楼层%d的顶之上 (墙脚高%.3f m, 楼层顶%.3f m; 文件中面积%.2f m2, "
                                           "门窗%.2f m2)",
                                           sp ? sp->GetCode().c_str() : "",
                                           g.GetCatalog() == SEWall::kCatalogExterior
                                               ? FacingName(n.x * c - n.y * sn, n.x * sn + n.y * c)
                                               : "",
                                           storey.GetStoreyIndex(), z0, level + storey.GetHeight(),
                                           GbXmlVectorArea(FacePoints(g.GetPolygon())).Length(), windows);
        // Under the roof it is the step between two slabs, which the drawing counts with the roof;
        // its openings have nowhere to be.
        if (std::isfinite(cap) && g.GetCatalog() == SEWall::kCatalogExterior) {
          m_conventions.push_back(what + ": 文件中计为外墙; 绘出的墙只能立于楼层之中, 未绘出, 房间不被其分隔, "
                                         "绘出的建筑把它作为两屋面间的高差随屋面计");
          if (windows > 0.0)
            m_unlike.push_back(what + ": 未绘出, 其门窗无处可计");
        } else {
          m_unlike.push_back(what + ": 绘出的墙只能立于楼层之中, 未绘出, 房间不被其分隔");
        }
        continue;
      }
      std::vector<const SEWall*> parts = {&g};
      // The next wall on its line over a stretch of it is a part of it: standing on it (no lower than
      // its top), its upper part; beside it at its height, a face the file cut out of it (a curtain
      // wall). One that only meets it end to end is a wall of its own.
      while (i + 1 < walls.size()) {
        const SEWall& n = *walls[i + 1];
        const XPoint ns = PointMm(n.GetStartPoint(), XPoint()), ne = PointMm(n.GetEndPoint(), XPoint());
        const XPoint d = t - s;
        const double len = std::hypot(d.x, d.y);
        auto offLine = [&](const XPoint& p) { return std::abs(d.x * (p.y - s.y) - d.y * (p.x - s.x)) / len; };
        auto along = [&](const XPoint& p) { return ((p.x - s.x) * d.x + (p.y - s.y) * d.y) / len; };
        const double overlap = std::min(len, std::max(along(ns), along(ne))) - std::max(0.0, std::min(along(ns), along(ne)));
        double n0 = 0.0, n1 = 0.0;
        ZRange(FacePoints(n.GetPolygon()), n0, n1);
        if (!(offLine(ns) < kJoinTol && offLine(ne) < kJoinTol) || !(overlap > kJoinTol))
          break;
        // Spanning past this wall's ends along its line: the drawn wall spans both.
        const double a0 = std::min(along(ns), along(ne)), a1 = std::max(along(ns), along(ne));
        const XPoint u = d * (1.0 / len);
        if (a0 < 0.0)
          s = s + u * a0;
        if (a1 > len)
          t = s + u * (a1 - std::min(0.0, a0));
        z0 = std::min(z0, n0);
        z1 = std::max(z1, n1);
        parts.push_back(&n);
        ++i;
      }
      // The share of the drawn wall below grade: its underground parts' (a semi-basement's wall the
      // file splits at grade), drawn as one wall that the model splits again at its share.
      double below = 0.0, faceArea = 0.0;
      bool leaning = false;
      for (const SEWall* p : parts) {
        double p0 = 0.0, p1 = 0.0;
        const std::vector<XPoint> pts = FacePoints(p->GetPolygon());
        ZRange(pts, p0, p1);
        if (p->GetBorder() == SEWall::kBorderUnderground)
          below += p->GetGroundRatio() * (p1 - p0);
        faceArea += GbXmlVectorArea(pts).Length();
        leaning = leaning || std::abs(p->GetPolygon().normal().z) >= kUprightNormalZ;
      }
      // The part above the eave of the top storey under a roof storey is the roof's.
      double openingCap = HUGE_VAL;
      if (std::isfinite(cap) && !leaning && z1 > cap + kJoinTol / kMm && z0 < cap - kJoinTol / kMm &&
          g.GetCatalog() == SEWall::kCatalogExterior) {
        const XPoint d = t - s;
        const double len = std::hypot(d.x, d.y);
        double above = 0.0;
        for (const SEWall* p : parts)
          above += UprightAreaAbove(FacePoints(p->GetPolygon()), d.x / len, d.y / len, cap);
        capWalls += above;
        capTop = std::max(capTop, z1);
        faceArea -= above;
        z1 = cap;
        openingCap = cap;
      }
      const double groundShare = z1 - z0 > 0.0 ? std::clamp(below / (z1 - z0), 0.0, 1.0) : 0.0;
      // A drawn wall is an upright rectangle on its axis: a face of another shape (a gable, a wall
      // leaning out of plumb) is named with both areas.
      const double drawnArea = s.Distance2d(t) / kMm * (z1 - z0);
      if (g.GetCatalog() == SEWall::kCatalogExterior && std::abs(drawnArea - faceArea) > kGbXmlDrawnTol * faceArea) {
        const SESpace* sp = g.GetLeftSpace() ? g.GetLeftSpace() : g.GetRightSpace();
        // The outside lies on the right of s -> t; its direction in the file (north up).
        const XPoint d = t - s;
        const double c = std::cos(-m_dTurn), sn = std::sin(-m_dTurn);
        const double ox = d.y, oy = -d.x;
        const std::string where = StrFormat("房间%s%s的外墙", sp ? sp->GetCode().c_str() : "",
                                            FacingName(ox * c - oy * sn, ox * sn + oy * c));
        if (leaning)
          m_unlike.push_back(StrFormat("%s倾斜 (文件中面积%.2f m2): 绘出的墙只能直立, 高%.2f m, 面积%.2f m2, 其窗亦按直立的高计",
                                       where.c_str(), faceArea, z1 - z0, drawnArea));
        else
          m_unlike.push_back(StrFormat("%s不是矩形 (文件中面积%.2f m2): 绘出的墙只能是矩形, 高至其最高处%.2f m, "
                                       "面积%.2f m2",
                                       where.c_str(), faceArea, z1 - z0, drawnArea));
      }
      auto* w = new TDbWall;
      w->SetBaseCurve(SWallBase(s + shift, t + shift, 0.0, outside));
      // Its construction's thickness, when the file gives one, on both sides of the axis.
      double thickness = kGbXmlDefaultWallThickness;
      const auto given = m_wallThickness.find(&g);
      if (given != m_wallThickness.end())
        thickness = given->second;
      w->SetWidths(thickness / 2.0, thickness / 2.0);
      w->SetCatalog(g.GetCatalog());
      w->SetElevation(Mm(z0 - level));
      w->SetHeight(Mm(z1 - z0));
      w->setLayer(wallLayer);
      w->setColorIndex(256);
      for (const XPoint& p : {s + shift, t + shift}) {
        lo.x = std::min(lo.x, p.x);
        lo.y = std::min(lo.y, p.y);
        hi.x = std::max(hi.x, p.x);
        hi.y = std::max(hi.y, p.y);
      }
      const AcDbObjectId wallId = AddToModelSpace(w);
      if (given == m_wallThickness.end())
        defaultThickness.insert(wallId);
      if (g.GetStructureId() > 0)
        WithWrite(wallId, [&](AcDbEntity* e) { CPrThermoObject::SetStructID(e, g.GetStructureId()); });
      if (groundShare > 0.0 && groundShare < 1.0)
        WithWrite(wallId, [&](AcDbEntity* e) {
          CPrWall::SetBorderType(e, SEWall::kBorderNormal);
          CPrWall::SetUnderGroundAreaScale(e, groundShare);
        });
      {
        // The walls drawn before whose boxes come within the tolerance of this one's: only they can
        // meet it, taken in the order they were drawn.
        const PlanBoxGrid::Box box{std::min(s.x, t.x) + shift.x, std::min(s.y, t.y) + shift.y,
                                   std::max(s.x, t.x) + shift.x, std::max(s.y, t.y) + shift.y};
        drawnBoxes.Candidates(box, nearWalls);
        std::vector<AcDbObjectId> near;
        for (int k : nearWalls)
          near.push_back(wallIds[static_cast<size_t>(k)]);
        LinkWallEnds(wallId, near, kJoinTol);
        drawnBoxes.Add(box);
      }
      wallIds.push_back(wallId);
      ++drawn;
      for (const SEWall* p : parts)
        drawnWall[p] = wallId;
      if (reversed)
        reversedWalls.insert(wallId);
      const double angle = std::atan2(t.y - s.y, t.x - s.x);
      std::vector<AcDbObjectId> openingIds;
      // The openings of every part, at their heights over the drawn wall's foot.
      std::vector<SEOpening*> openings;
      for (const SEWall* p : parts)
        for (int k = 0; k < const_cast<SEWall*>(p)->GetOpenings().Length(); ++k)
          openings.push_back(&const_cast<SEWall*>(p)->GetOpenings()[k]);
      for (SEOpening* each : openings) {
        SEOpening& o = *each;
        if (o.IsEmpty())
          continue;
        const bool window = o.IsWindow2();
        double o0 = 0.0, o1 = 0.0;
        ZRange(FacePoints(o.GetPolygon()), o0, o1);
        if (o1 > openingCap + kJoinTol / kMm) {
          capOpenings += GbXmlVectorArea(FacePoints(o.GetPolygon())).Length();
          continue;
        }
        const double wmm = Mm(o.GetWidth()), hmm = Mm(o1 - o0);
        if (!(wmm >= 1.0) || !(hmm >= 1.0) || !std::isfinite(wmm) || !std::isfinite(hmm))
          continue;
        auto* op = new TDbOpening;
        op->SetInsertPoint(PointMm(o.GetLocation(), shift));
        op->SetDirection(angle);
        op->SetWidth(wmm);
        op->SetHeight(hmm);
        op->SetElevation(Mm(o0 - z0));
        op->SetLabelText(DrawnLabel(o, window, wmm, hmm));
        if (const SBlocks& blocks = (window ? windowBlocks : doorBlocks).Load(); blocks.Both())
          op->SetBlocks(blocks.b3d, blocks.b2d);
        op->SetDepth(kOpeningDepth);
        op->SetKind(window ? TDbOpening::kWindow : TDbOpening::kDoor);
        const auto* win = dynamic_cast<const SEWindow*>(&o);
        if (const SEBaywinData* bay = win ? win->GetBaywin() : nullptr) {
          // A bay window as drawn: its depth and its sides, glazed where the model has no panel.
          SBaywinData data;
          data.m_nKind = TDbOpening::kBayWithDepth;
          data.m_dDepth = Mm(bay->GetDepth());
          data.m_dDim2 = Mm(bay->GetDim2());
          data.m_dDim3 = Mm(bay->GetDim3());
          op->SetKind(TDbOpening::kBayWithDepth);
          op->SetBayData(data);
          op->SetFlag((bay->GetLeftCorn() == SEBaywinData::kNoPanel ? TDbOpening::kBaySide1 : 0) |
                      (bay->GetRightCorn() == SEBaywinData::kNoPanel ? TDbOpening::kBaySide2 : 0));
        }
        op->SetLabelPos(op->GetDefaultLabPos());
        op->SetWallId(wallId);
        op->setLayer(openingLayer);
        const AcDbObjectId opId = AddToModelSpace(op);
        openingIds.push_back(opId);
        if (window && !(win && win->GetBaywin()))
          plainWindows.push_back({wallId, opId, s + shift, t + shift, PointMm(o.GetLocation(), shift), wmm, hmm,
                                  Mm(o0 - z0), DrawnLabel(o, window, wmm, hmm)});
        WithWrite(opId, [&](AcDbEntity* e) {
          if (o.GetStructureId() > 0)
            CPrThermoObject::SetStructID(e, o.GetStructureId());
          if (const auto* door = dynamic_cast<const SEDoor*>(&o); door && door->GetDoorType() != SEDoor::kByWall)
            CPrDoor::SetDoorType(e, door->GetDoorType());
          if (win && win->GetShading())
            WriteShading(e, *win->GetShading());
        });
      }
      // The wall lists its openings, as a drawn wall does.
      WithWrite(wallId, [&](AcDbEntity* e) {
        if (auto* tw = TDbWall::cast(e))
          for (const AcDbObjectId& id : openingIds)
            tw->AddOpening(id);
      });
    }
    if (capWalls > 0.0) {
      const std::string what = StrFormat("楼层%d的外墙高出其顶 (屋面的最低处, 标高%.3f m) 的部分 (山墙、屋面高端的墙面, "
                                         "高至%.3f m) ",
                                         storey.GetStoreyIndex(), cap, capTop);
      m_conventions.push_back(StrFormat("%s共%.2f m2, 文件中计为外墙: 绘出的墙至楼层顶为止, 其上的部分围合屋面下的空间, "
                                        "随屋面计",
                                        what.c_str(), capWalls));
      if (capOpenings > 0.0)
        m_unlike.push_back(StrFormat("%s中的门窗%.2f m2: 绘出的墙至楼层顶为止, 其门窗无处可计", what.c_str(), capOpenings));
    }
    // A jog in a wall's line shorter than the wall snap (the step between two faces of one wall a
    // few millimetres apart, an end stopping a little short of the next face on its line) is closed:
    // the drawing's model joins wall points under that distance, so that a step face narrower than it
    // is lost and ends that far apart never meet, and the room would not close. A step face that
    // narrow, without openings, between two walls on parallel lines is not drawn; then the free ends
    // of walls on parallel lines, running on from each other, that lie no farther apart than the snap
    // meet halfway, each wall turned by the jog's half over its length. Said once.
    // The plain windows of each wall, which move with its ends.
    std::map<AcDbObjectId, std::vector<size_t>> windowsOf;
    for (size_t k = 0; k < plainWindows.size(); ++k)
      windowsOf[plainWindows[k].wall].push_back(k);
    auto windowsMoved = [&](const AcDbObjectId& wall, const XPoint& from, const XPoint& to) {
      const auto of = windowsOf.find(wall);
      if (of != windowsOf.end())
        for (const size_t k : of->second) {
          SDrawnWindow& dw = plainWindows[k];
          (dw.wallStart.Distance2d(from) < dw.wallEnd.Distance2d(from) ? dw.wallStart : dw.wallEnd) = to;
        }
    };
    const SWallJogs jogs = CloseWallJogs(wallIds, drawnWall, archSet.GetWallSnap(), windowsMoved);
    m_nJogs += jogs.closed;
    m_dJogWidest = std::max(m_dJogWidest, jogs.widest);
    m_nJogSteps += jogs.steps;
    m_dJogStepArea += jogs.stepArea;
    drawn -= jogs.steps;
    for (const AcDbObjectId& id : wallIds)
      m_nDefaultThickness += defaultThickness.count(id) > 0 ? 1 : 0;
    // A wall end that stops short of the wall it runs into (exporters end a face at the other wall's
    // inside face or leave a corner open by up to a wall's thickness) is carried on along its line to
    // that wall's axis, so that the walls close their rooms; the file's openings keep their places.
    // Only a free end is carried, only onto a wall across its line, and no further than the thicker
    // of the two walls (kGbXmlDefaultWallThickness at least). The point carried to lies within that
    // reach of the end and of the other wall's line, so within twice the larger reach of the two: each
    // wall's box is widened by twice its own reach, and only the walls whose boxes meet the end's
    // (as widened) are tried.
    auto reachOf = [](const TDbWall& w) { return std::max(w.GetWidth(), kGbXmlDefaultWallThickness); };
    std::optional<WallBoxes> carryBoxes; // made at the first free end
    auto carryGrid = [&]() -> WallBoxes& {
      if (!carryBoxes)
        carryBoxes.emplace(wallIds, [&](const TDbWall& w) { return 2.0 * reachOf(w); });
      return *carryBoxes;
    };
    std::vector<size_t> carryPlaces;
    for (size_t place = 0; place < wallIds.size(); ++place) {
      const AcDbObjectId id = wallIds[place];
      for (int end = 0; end < 2; ++end) {
        TDbWall* w = nullptr;
        if (acdbOpenObject(w, id, AcDb::kForRead) != Acad::eOk)
          continue;
        const bool linked = w->GetLinkId(end).isValid();
        const XPoint p = end == 0 ? w->GetStartPoint() : w->GetEndPoint();
        const XPoint q = end == 0 ? w->GetEndPoint() : w->GetStartPoint();
        const double width = w->GetWidth();
        const double around = 2.0 * reachOf(*w);
        const bool straight = !w->GetBaseCurve().IsArc();
        w->close();
        const double len = p.Distance2d(q);
        if (linked || !straight || !(len > 0.0))
          continue;
        const double dx = (p.x - q.x) / len, dy = (p.y - q.y) / len;
        double best = HUGE_VAL;
        carryGrid().Near({p.x - around, p.y - around, p.x + around, p.y + around}, carryPlaces);
        for (const size_t k : carryPlaces) {
          const AcDbObjectId& other = wallIds[k];
          TDbWall* o = nullptr;
          if (other == id || acdbOpenObject(o, other, AcDb::kForRead) != Acad::eOk)
            continue;
          const XPoint a = o->GetStartPoint(), b = o->GetEndPoint();
          const double reach = std::max({width, o->GetWidth(), kGbXmlDefaultWallThickness});
          const bool line = !o->GetBaseCurve().IsArc();
          o->close();
          const double ex = b.x - a.x, ey = b.y - a.y, olen = std::hypot(ex, ey);
          const double cross = dx * ey - dy * ex;
          if (!line || !(olen > 0.0) || std::abs(cross) < 0.5 * olen) // across its line: 30° at least
            continue;
          // p + u (dx, dy) = a + v (ex, ey)
          const double u = ((a.x - p.x) * ey - (a.y - p.y) * ex) / cross;
          const double v = ((a.x - p.x) * dy - (a.y - p.y) * dx) / cross;
          if (u > kJoinTol && u <= reach && u < best && v * olen >= -reach && v * olen <= olen + reach)
            best = u;
        }
        if (!std::isfinite(best))
          continue;
        const XPoint to(p.x + dx * best, p.y + dy * best, p.z);
        WithWrite(id, [&](AcDbEntity* e) {
          if (auto* tw = TDbWall::cast(e)) {
            SWallBase base = tw->GetBaseCurve();
            base = SWallBase(end == 0 ? to : base.StartPoint(), end == 0 ? base.EndPoint() : to, 0.0,
                             base.GetExtSide());
            tw->SetBaseCurve(base);
          }
        });
        windowsMoved(id, p, to);
        carryGrid().Moved(place);
        std::vector<size_t> joinable;
        carryGrid().Near(WallBoxes::LineBox(id, kJoinTol), joinable);
        LinkWallEnds(id, WallsAt(wallIds, joinable), kJoinTol);
        ++m_nCarriedEnds;
        m_dCarriedMost = std::max(m_dCarriedMost, best);
      }
    }
    // A corner window: two windows of one label, sill and height on two walls that meet, each
    // reaching the corner where they meet. It is drawn as one corner window with a leg on each wall,
    // listed by both, as a drawing holds it.
    auto cornerOf = [](const SDrawnWindow& w, XPoint& corner) {
      for (const XPoint& end : {w.wallStart, w.wallEnd}) {
        const double d = w.mid.Distance2d(end);
        if (std::abs(d - w.width / 2.0) <= kJoinTol) {
          corner = end;
          return true;
        }
      }
      return false;
    };
    // The windows reaching a corner, by their corners: a window is paired with the later windows whose
    // corners lie near its own only, in their order.
    std::vector<XPoint> corners(plainWindows.size());
    std::vector<size_t> cornered; // the windows with a corner, by their items in the grid
    std::vector<PlanBoxGrid::Box> cornerBoxes;
    for (size_t a = 0; a < plainWindows.size(); ++a)
      if (cornerOf(plainWindows[a], corners[a])) {
        cornered.push_back(a);
        cornerBoxes.push_back({corners[a].x, corners[a].y, corners[a].x, corners[a].y});
      }
    const PlanBoxGrid cornerGrid(cornerBoxes, kJoinTol);
    std::vector<int> atCorner;
    std::vector<bool> used(plainWindows.size(), false);
    for (size_t item = 0; item < cornered.size(); ++item) {
      const size_t a = cornered[item];
      cornerGrid.Candidates(corners[a].x, corners[a].y, atCorner);
      for (size_t at = 0; at < atCorner.size() && !used[a]; ++at) {
        const size_t b = cornered[static_cast<size_t>(atCorner[at])];
        const SDrawnWindow& A = plainWindows[a];
        const SDrawnWindow& B = plainWindows[b];
        const XPoint& ca = corners[a];
        const XPoint& cb = corners[b];
        if (b <= a || used[b] || A.wall == B.wall || A.label != B.label || std::abs(A.sill - B.sill) > kJoinTol ||
            std::abs(A.height - B.height) > kJoinTol || ca.Distance2d(cb) > kJoinTol)
          continue;
        XPoint da = A.wallEnd - A.wallStart, db = B.wallEnd - B.wallStart;
        da.z = db.z = 0.0;
        if (!da.Normalize() || !db.Normalize() || std::abs(da.x * db.y - da.y * db.x) < kUprightNormalZ)
          continue; // walls in one line meet at no corner
        auto* corner = new TDbCornerWin;
        corner->SetWallIds(A.wall, B.wall);
        corner->SetCorner(XPoint(ca.x, ca.y, 0.0));
        corner->SetLegLengths(A.width, B.width);
        corner->SetElevation(A.sill);
        corner->SetHeight(A.height);
        corner->SetLabelText(A.label);
        corner->setLayer(openingLayer);
        const AcDbObjectId cornerId = AddToModelSpace(corner);
        for (const SDrawnWindow* w : {&A, &B}) {
          WithWrite(w->opening, [](AcDbEntity* e) { e->erase(); });
          WithWrite(w->wall, [&](AcDbEntity* e) {
            if (auto* tw = TDbWall::cast(e)) {
              std::vector<AcDbObjectId> ids = tw->GetOpeningIds();
              std::replace(ids.begin(), ids.end(), w->opening, cornerId);
              tw->SetOpeningIds(ids);
            }
          });
        }
        used[a] = used[b] = true;
      }
    }
    // Columns.
    for (int k = 0; k < storey.GetColumns().Length(); ++k) {
      const SEColumn& c = storey.GetColumns()[k];
      if (c.GetOutline().GetCount() < 3)
        continue;
      auto* col = new TDbColumn;
      col->SetOutline(PlanMm(c.GetOutline(), shift));
      col->SetHeight(Mm(c.GetHeight()));
      col->SetFortifyColumn(c.IsFortify());
      col->setLayer(InitStdLayer(c.IsFortify() ? "节能-热桥柱" : "建筑-柱子"));
      AddToModelSpace(col);
    }
    // Rooms: the spaces with a floor outline, bounded by the walls drawn for theirs.
    std::map<const SESpace*, AcDbObjectId> drawnSpace;
    const AcDbObjectId roomLayer = InitStdLayer("建筑-房间");
    for (int k = 0; k < storey.GetSpaces().Length(); ++k) {
      meter.StepTo(++drawnSteps);
      SESpace& sp = storey.GetSpaces()[k];
      if (sp.GetBoundary().GetCount() < 3 || !(sp.GetBoundary().Area() > 0.0))
        continue;
      std::vector<AcDbObjectId> bounds;
      for (int j = 0; j < sp.GetWalls().Length(); ++j)
        if (const auto it = drawnWall.find(sp.GetWalls()[j]); it != drawnWall.end() &&
            std::find(bounds.begin(), bounds.end(), it->second) == bounds.end())
          bounds.push_back(it->second);
      auto* room = new TDbSpace;
      room->SetKind(0);
      const XPoly2D outline = PlanMm(sp.GetBoundary(), shift);
      room->SetOutline(outline);
      XPoint inside;
      room->SetLabelPoint(outline.GetInsidePoint(inside) ? inside : outline.Center());
      room->SetName(sp.GetDesc().empty() ? sp.GetCode() : sp.GetDesc());
      room->SetNumber(sp.GetCode());
      room->SetUsage(sp.GetUsage());
      room->SetHeight(Mm(sp.GetHeight() > 0.0 ? sp.GetHeight() : storey.GetHeight()));
      room->SetWallIds(bounds);
      room->setLayer(roomLayer);
      drawnSpace[&sp] = AddToModelSpace(room);
    }
    // The walls name the rooms on their sides.
    for (const auto& [wall, id] : drawnWall) {
      const bool turned = reversedWalls.count(id) > 0;
      const auto left = drawnSpace.find(turned ? wall->GetRightSpace() : wall->GetLeftSpace());
      const auto right = drawnSpace.find(turned ? wall->GetLeftSpace() : wall->GetRightSpace());
      if (left == drawnSpace.end() && right == drawnSpace.end())
        continue;
      WithWrite(id, [&](AcDbEntity* e) {
        if (auto* tw = TDbWall::cast(e))
          tw->SetSpaces(left == drawnSpace.end() ? AcDbObjectId() : left->second,
                        right == drawnSpace.end() ? AcDbObjectId() : right->second);
      });
    }
    // The storey's outline (outer outlines clockwise, courtyards counter-clockwise, as the model has
    // them), bounded by its exterior walls.
    // In the order the walls were drawn (not the order of their addresses, which differs from run to
    // run).
    std::vector<AcDbObjectId> exterior;
    for (const SEWall* wall : walls)
      if (const auto it = drawnWall.find(wall); it != drawnWall.end() && wall->GetCatalog() == SEWall::kCatalogExterior)
        exterior.push_back(it->second);
    for (int k = 0; k < storey.GetOutlines().Length(); ++k) {
      const XPoly2D& o = storey.GetOutlines()[k];
      if (o.GetCount() < 3)
        continue;
      auto* outline = new TDbSpace;
      outline->SetKind(1);
      const XPoly2D poly = PlanMm(o, shift);
      outline->SetOutline(poly);
      XPoint inside;
      outline->SetLabelPoint(poly.GetInsidePoint(inside) ? inside : poly.Center());
      outline->SetName("楼层轮廓");
      outline->SetHeight(Mm(storey.GetHeight()));
      outline->SetWallIds(exterior);
      outline->setLayer(roomLayer);
      AddToModelSpace(outline);
    }
    // Skylights: their outlines in the frame of the storey they light, labelled.
    for (int k = 0; k < storey.GetLouvers().Length(); ++k) {
      SEWindow& sky = storey.GetLouvers()[k];
      XPoly2D plan;
      for (const XPoint& p : FacePoints(sky.GetPolygon()))
        plan.AppendNode(PointMm(p, shift));
      if (plan.GetCount() < 3)
        continue;
      plan.SetClosed(true);
      AcDbPolyline* pl = NewPolyline(plan);
      acdbRegApp(kSkylightLabelApp, db);
      const std::string label = DrawnLabel(sky, true, 0.0, 0.0);
      if (resbuf* xdata = acutBuildList(AcDb::kDxfRegAppName, kSkylightLabelApp, AcDb::kDxfXdAsciiString, label.c_str(), 0)) {
        pl->setXData(xdata);
        acutRelRb(xdata);
      }
      pl->setLayer(InitStdLayer(kSkylightLayer));
      const AcDbObjectId skyId = AddToModelSpace(pl);
      if (sky.GetStructureId() > 0)
        WithWrite(skyId, [&](AcDbEntity* e) { CPrThermoObject::SetStructID(e, sky.GetStructureId()); });
    }
  };

  // The roofs over the top storey laid into its frame (z from its level), one mesh, and its dormers:
  // the roof slabs the suite's extension gives, else the faces of the roofs that are not upright.
  auto drawRoof = [&](SEStorey& top, const XPoint& shift) {
    // The roof frame stands on the storey below it: a walled top storey's roofs over its own top.
    const double level = hasWalls(top) ? top.GetElevation() + heightOf(top) : top.GetElevation();
    std::vector<std::vector<XPoint>> faces;
    for (int k = 0; k < top.GetRoofSlabs().Length(); ++k)
      faces.push_back(FacePoints(top.GetRoofSlabs()[k]));
    if (faces.empty())
      for (int k = 0; k < top.GetFloors().Length(); ++k) {
        SEFloor& f = top.GetFloors()[k];
        if (f.GetUpSpace() || !f.GetDownSpace() || std::abs(f.GetNormal().z) < kUprightNormalZ)
          continue;
        faces.push_back(FacePoints(f.GetPolygon()));
      }
    auto* mesh = new AcDbPolyFaceMesh;
    int vertices = 0, made = 0;
    // Vertex numbers of a face record are 16-bit: a mesh stops short of that.
    constexpr int kMaxVertices = 32767;
    auto vertex = [&](const XPoint& p) {
      const XPoint q = PointMm(p, shift);
      mesh->appendVertex(new AcDbPolyFaceMeshVertex(AcGePoint3d(q.x, q.y, (p.z - level) * kMm)));
      return static_cast<Adesk::Int16>(++vertices);
    };
    for (const std::vector<XPoint>& pts : faces) {
      if (pts.size() < 3)
        continue;
      std::vector<XTriangle> triangles;
      if (pts.size() == 3) {
        triangles.emplace_back(pts[0], pts[1], pts[2]);
      } else {
        XPolygonEx poly;
        for (const XPoint& p : pts)
          poly.AppendNode(p);
        poly.Trianglize(triangles);
      }
      for (const XTriangle& t : triangles) {
        if (vertices + 3 > kMaxVertices)
          break;
        const Adesk::Int16 a = vertex(t[0]), b = vertex(t[1]), c = vertex(t[2]);
        mesh->appendFaceRecord(new AcDbFaceRecord(a, b, c, a));
        ++made;
      }
    }
    if (made > 0) {
      mesh->setLayer(InitStdLayer("建筑-屋顶"));
      AddToModelSpace(mesh);
    } else {
      delete mesh;
    }
    for (int k = 0; k < top.GetDormers().Length(); ++k) {
      const SEDormer& d = top.GetDormers()[k];
      SDormerData data = d.GetData();
      for (double* v : {&data.a, &data.W, &data.b, &data.w, &data.m})
        *v = *v * kMm;
      auto* dormer = new TDbDormer;
      dormer->SetDormerPar(data);
      const XPoint base = PointMm(d.GetLocation(), shift);
      dormer->SetPlacement(XPoint(base.x, base.y, (d.GetLocation().z - level) * kMm), d.Direction());
      dormer->SetLabelText(d.GetLabel());
      dormer->setLayer(InitStdLayer("建筑-老虎窗"));
      AddToModelSpace(dormer);
    }
  };

  if (storeys.Length() == 0)
    return 0;
  // The lowest storey with walls, drawn in place: its extents size every frame. (Storeys below it,
  // a basement with spaces only, get no frame.)
  int first = 0;
  while (first < storeys.Length() && !hasWalls(storeys[first]))
    ++first;
  if (first == storeys.Length())
    return 0;
  // The frames hold the plan of every storey drawn: a storey standing out of the first one's (an
  // upper storey overhanging it, a ground storey wider than the basement under half of it, a wing
  // on the terrace beside the lower one) lies in its own frame whole.
  XPoint lo(1e300, 1e300, 0), hi(-1e300, -1e300, 0);
  auto grow = [&](const XPoint& m) {
    const XPoint p = PointMm(m, XPoint());
    lo.x = std::min(lo.x, p.x);
    lo.y = std::min(lo.y, p.y);
    hi.x = std::max(hi.x, p.x);
    hi.y = std::max(hi.y, p.y);
  };
  for (int i = first; i < storeys.Length(); ++i) {
    SEStorey& s = storeys[i];
    for (int k = 0; k < s.GetWalls().Length(); ++k)
      if (drawable(s.GetWalls()[k]))
        for (const XPoint& p : {s.GetWalls()[k].GetStartPoint(), s.GetWalls()[k].GetEndPoint()})
          grow(p);
    for (int k = 0; k < s.GetSpaces().Length(); ++k)
      for (size_t j = 0; j < s.GetSpaces()[k].GetBoundary().GetCount(); ++j)
        grow(s.GetSpaces()[k].GetBoundary()[j]);
    for (int k = 0; k < s.GetOutlines().Length(); ++k)
      for (size_t j = 0; j < s.GetOutlines()[k].GetCount(); ++j)
        grow(s.GetOutlines()[k][j]);
    for (int k = 0; k < s.GetRoofSlabs().Length(); ++k)
      for (const XPoint& p : FacePoints(s.GetRoofSlabs()[k]))
        grow(p);
    for (int k = 0; k < s.GetFloors().Length(); ++k)
      for (const XPoint& p : FacePoints(s.GetFloors()[k].GetPolygon()))
        grow(p);
  }
  {
    XPoint l1(1e300, 1e300, 0), h1(-1e300, -1e300, 0);
    drawStorey(storeys[first], XPoint(0, 0, 0), l1, h1);
    lo.x = std::min(lo.x, l1.x);
    lo.y = std::min(lo.y, l1.y);
    hi.x = std::max(hi.x, h1.x);
    hi.y = std::max(hi.y, h1.y);
  }
  const double W = hi.x - lo.x, H = hi.y - lo.y;
  XPoint Q((lo.x + hi.x) / 2.0, (lo.y + hi.y) / 2.0, 0);
  XPoint P = Q - XPoint(W / 2.0, H / 2.0, 0);
  const XPoint step(W + H / 2.0, 0, 0);
  inserts.push_back(P);
  // The floor table's storey numbers: the model's, when they run as a table's must (up from 1, down
  // from -1, one after another); else 1, 2, 3 ... from the first frame.
  bool ownNumbers = true;
  for (int i = first; i < storeys.Length(); ++i) {
    const int n = storeys[i].GetStoreyIndex();
    const int expected = i == first ? n : GbXmlNextStoreyNumber(storeys[i - 1].GetStoreyIndex());
    ownNumbers = ownNumbers && n != 0 && n == expected;
  }
  std::vector<SFloorTableLine> table;
  double lastHeight = 0.0;
  int number = 0;
  auto addFrame = [&](double height) {
    auto* frame = new TDbFloorFrame;
    frame->SetCorners(P - XPoint(H / 8.0, H / 8.0, 0), P + XPoint(W + H / 8.0, H + H / 8.0, 0));
    frame->SetBasePoint(P);
    frame->SetRefPoint(Q);
    frame->SetFloorText(StrFormat("%d", number));
    frame->setLayer(frameLayer);
    const AcDbObjectId frameId = AddToModelSpace(frame);
    // A storey of no height (the roof storey of a file that tells none) stands as high as the one
    // below it.
    if (height <= 0.0)
      height = lastHeight;
    lastHeight = height;
    table.push_back({StrFormat("%d", number), height, frameId, std::string()});
  };
  auto nextFrame = [&]() {
    Q += step;
    P += step;
    inserts.push_back(P);
  };
  const int last = storeys.Length() - 1;
  // A drawn storey is as high as the next one begins, and its volume is its outline times that
  // height: walls rising past the next storey's level (a wing on the terrace beside the lower one,
  // a split level) stand in two storeys, which no drawn storey holds.
  for (int i = first; i < last; ++i) {
    double top = -HUGE_VAL;
    for (int k = 0; k < storeys[i].GetWalls().Length(); ++k) {
      double z0 = 0.0, z1 = 0.0;
      ZRange(FacePoints(storeys[i].GetWalls()[k].GetPolygon()), z0, z1);
      top = std::max(top, z1);
    }
    const double next = storeys[i + 1].GetElevation();
    // Under the roof storey, what rises past its level is the roof's (said where the walls are drawn).
    if (i + 1 == last && !hasWalls(storeys[last]))
      continue;
    if (std::isfinite(top) && top > next + kJoinTol / kMm)
      m_unlike.push_back(StrFormat("楼层%d (标高%.3f m) 的墙高至%.3f m, 高出楼层%d的标高%.3f m达%.3f m: 墙体跨两层, "
                                   "绘出的楼层只能高至上一层的标高, 其体积按轮廓乘层高计",
                                   storeys[i].GetStoreyIndex(), storeys[i].GetElevation(), top,
                                   storeys[i + 1].GetStoreyIndex(), next, top - next));
  }
  for (int i = first; i <= last; ++i) {
    SEStorey& storey = storeys[i];
    if (i > first) {
      nextFrame();
      if (i < last || hasWalls(storey)) {
        XPoint l2(1e300, 1e300, 0), h2(-1e300, -1e300, 0);
        drawStorey(storey, P - inserts.front(), l2, h2);
      }
    }
    number = ownNumbers ? storey.GetStoreyIndex() : i - first + 1;
    // The roofs of a top storey without walls (the roof storey) in its own frame.
    if (i == last && !hasWalls(storey))
      drawRoof(storey, P - inserts.front());
    addFrame(Mm(heightOf(storey)));
  }
  // A top storey with walls has its roofs in a frame above it, as a drawing keeps them.
  if (hasWalls(storeys[last])) {
    nextFrame();
    number = GbXmlNextStoreyNumber(number);
    drawRoof(storeys[last], P - inserts.front());
    addFrame(Mm(heightOf(storeys[last])));
  }
  if (std::all_of(table.begin(), table.end(), [](const SFloorTableLine& l) { return l.m_dHeight > 0.0; }))
    SetFloorTable(table, 0, db);
  return drawn;
}

void GbXmlImporter::ReleaseModel() {
  m_bFileHasRoof = m_building && HasRoofFaces(*m_building);
  m_wallThickness.clear();
  m_building.reset();
}

struct GbXmlImporter::SModelFigures {
  bool ok = false;
  // The envelope's figures of the set-up as the checks read it (the rows "TWinRatio" prints), by
  // orientation (Vesk::OrientType).
  std::map<int, double> wall, window;
  std::vector<std::string> roomsNotClosed;
  bool volumeNet = false;
  // As "TJZMJ" measures it.
  SBuildingAreaFigures areas;
};

// An exterior wall of the file's model whose face is not upright: its storey's level, its face's
// points and area, the plan direction along it, and its envelope area by orientation.
struct GbXmlImporter::SSlantWall {
  double level = 0.0;
  std::vector<XPoint> pts;
  double area = 0.0, alongX = 0.0, alongY = 0.0, z0 = 0.0, z1 = 0.0;
  std::map<int, double> envelope;
};

struct GbXmlImporter::SFileFigures {
  std::string path;
  SModelFigures figures;
  std::vector<SSlantWall> slant;
  std::string said; // what its set-ups printed
};

std::map<int, double> GbXmlImporter::MovedToRoof(const std::vector<SSlantWall>& slant) const {
  std::map<int, double> moved;
  for (const SCap& c : m_caps)
    for (const SSlantWall& w : slant) {
      if (std::abs(w.level - c.level) > kJoinTol / kMm)
        continue;
      // A wall standing on the roof counts with it whole; one rising past the storey's top, with
      // the part above it.
      const double share = w.z0 >= c.cap - kJoinTol / kMm ? 1.0
                           : w.z1 > c.cap + kJoinTol / kMm ? UprightAreaAbove(w.pts, w.alongX, w.alongY, c.cap) / w.area
                                                           : 0.0;
      if (share > 0.0)
        for (const Vesk::OrientType o : {Vesk::kSouth, Vesk::kNorth, Vesk::kEast, Vesk::kWest})
          moved[o] += share * w.envelope.at(o);
    }
  return moved;
}

GbXmlImporter::SModelFigures GbXmlImporter::MeasureModel(std::vector<SSlantWall>* slant) {
  // The figures of each model are taken as soon as it is set up, and the model let go before the
  // next is made (a storey of 10^5 rooms makes models of a gigabyte each).
  SModelFigures f;
  {
    SEBuilding b;
    f.ok = SetupCalcModel(b, 1, true);
    if (f.ok) {
      for (const Vesk::OrientType o : {Vesk::kSouth, Vesk::kNorth, Vesk::kEast, Vesk::kWest, Vesk::kUp}) {
        f.wall[o] = b.CalEnvelopArea(o);
        f.window[o] = b.CalWinArea(o);
      }
      f.roomsNotClosed = b.GetRoomsNotClosedNames();
      f.volumeNet = b.IsVolumeNet();
    }
    XList<SEStorey>& storeys = b.GetStoreys();
    for (int i = 0; f.ok && slant && i < storeys.Length(); ++i) {
      SEStorey& st = storeys[i];
      for (int k = 0; k < st.GetWalls().Length(); ++k) {
        SEWall& w = st.GetWalls()[k];
        const AcGeVector3d n = w.GetPolygon().normal();
        const double plan = std::hypot(n.x, n.y);
        if (w.GetCatalog() != SEWall::kCatalogExterior || std::abs(n.z) >= kUprightNormalZ || !(plan > 0.0))
          continue;
        SSlantWall s;
        s.level = st.GetElevation();
        s.pts = FacePoints(w.GetPolygon());
        s.area = GbXmlVectorArea(s.pts).Length();
        if (!(s.area > 0.0))
          continue;
        ZRange(s.pts, s.z0, s.z1);
        s.alongX = -n.y / plan;
        s.alongY = n.x / plan;
        for (const Vesk::OrientType o : {Vesk::kSouth, Vesk::kNorth, Vesk::kEast, Vesk::kWest})
          s.envelope[o] = w.CalEnvelopArea(o);
        slant->push_back(std::move(s));
      }
    }
  }
  ReturnFreeHeapPages();
  f.ok = f.ok && MeasureBuildingAreas(f.areas);
  ReturnFreeHeapPages();
  return f;
}

std::unique_ptr<GbXmlImporter::SFileFigures> GbXmlImporter::MeasureFileFigures(const std::string& path) {
  auto file = std::make_unique<SFileFigures>();
  file->path = path;
  AdsOutCapture capture;
  {
    const CGbXmlModelOfFile use(path);
    file->figures = MeasureModel(&file->slant);
  }
  ReturnFreeHeapPages();
  file->said = capture.Text();
  return file;
}

void GbXmlImporter::MeasureFile(const std::string& path) { m_file = MeasureFileFigures(path); }

GbXmlImporter::SComparison GbXmlImporter::CompareDrawnWithFile() const {
  SComparison result;
  if (m_path.empty())
    return result;
  // The drawing as the checks read it (the rows "TWinRatio" prints) and as "TJZMJ" measures it; the
  // file's model the same two ways, as MeasureFile kept it or measured now.
  std::string said;
  SModelFigures drawn;
  {
    AdsOutCapture capture;
    drawn = MeasureModel(nullptr);
    said = capture.Text();
  }
  std::unique_ptr<SFileFigures> measuredNow;
  const SFileFigures& fileSide =
      m_file && m_file->path == m_path ? *m_file : *(measuredNow = MeasureFileFigures(m_path));
  SModelFigures file = fileSide.figures;
  const bool drawnOk = drawn.ok, fileOk = file.ok;
  const SBuildingAreaFigures &drawnAreas = drawn.areas, &fileAreas = file.areas;
  const std::map<int, double> moved = fileOk ? MovedToRoof(fileSide.slant) : std::map<int, double>();
  {
    // Each line once, in the order first said, the drawing's first: a set-up repeats its notes per
    // room and storey.
    std::set<std::string> seen;
    const std::string text = said + fileSide.said;
    for (size_t at = 0; at < text.size();) {
      size_t end = text.find('\n', at);
      if (end == std::string::npos)
        end = text.size();
      std::string line = text.substr(at, end - at);
      at = end + 1;
      const size_t first = line.find_first_not_of(' ');
      if (first == std::string::npos)
        continue;
      line.erase(0, first);
      if (seen.insert(line).second)
        result.said.push_back(line);
    }
  }
  std::vector<std::string>& out = result.differ;
  if (!drawnOk || !fileOk) {
    out.push_back(!drawnOk ? "绘出的建筑不能建模" : "文件的模型不能建立");
    return result;
  }
  // Rooms whose walls do not close them, in either model, stop the figures first: named before any
  // figure, which they put off ("TJZMJ" prints no building area, volume or coefficient then).
  std::vector<std::string> open = drawnAreas.roomsNotClosed;
  for (const std::string& r : drawn.roomsNotClosed)
    if (std::find(open.begin(), open.end(), r) == open.end())
      open.push_back(r);
  if (!open.empty())
    out.push_back(StrFormat("房间未能围合: %d个房间的墙体未能围合 (%s), 不计入模型, 其面积、体积与体形系数无法计算",
                            static_cast<int>(open.size()), RoomListText(open).c_str()));
  auto text = [](bool known, double v) { return known ? StrFormat("%.2f", v) : std::string("－"); };
  auto same = [](double a, double b) { return std::abs(a - b) <= kGbXmlDrawnTol * std::abs(a) || std::abs(a - b) < kGbXmlDrawnNone; };
  bool conventionUsed = false;
  // `byConvention`: the file's figure counted by the suite's conventions, where they apply.
  auto compare = [&](const char* what, double fileValue, double drawnValue, bool fileKnown = true, bool drawnKnown = true,
                     std::optional<double> byConvention = std::nullopt) {
    if (!fileKnown && !drawnKnown)
      return;
    if (fileKnown && drawnKnown && same(fileValue, drawnValue))
      return;
    if (fileKnown && drawnKnown && byConvention && same(*byConvention, drawnValue)) {
      conventionUsed = true;
      return;
    }
    out.push_back(StrFormat("%s: 文件 %s%s, 绘出 %s", what, text(fileKnown, fileValue).c_str(),
                            byConvention ? StrFormat(" (按约定 %.2f)", *byConvention).c_str() : "",
                            text(drawnKnown, drawnValue).c_str()));
  };
  double movedAll = 0.0;
  for (const auto& [o, a] : moved)
    movedAll += a;
  const struct {
    Vesk::OrientType orient;
    const char* wall;
    const char* window;
  } rows[] = {
      {Vesk::kSouth, "南向外墙面积(m2)", "南向窗面积(m2)"}, {Vesk::kNorth, "北向外墙面积(m2)", "北向窗面积(m2)"},
      {Vesk::kEast, "东向外墙面积(m2)", "东向窗面积(m2)"},  {Vesk::kWest, "西向外墙面积(m2)", "西向窗面积(m2)"},
      {Vesk::kUp, "屋面面积(m2)", "屋面窗面积(m2)"},
  };
  for (const auto& r : rows) {
    const size_t before = out.size();
    const double fileArea = file.wall[r.orient], drawnArea = drawn.wall[r.orient];
    const auto m = moved.find(r.orient);
    std::optional<double> byConvention;
    if (r.orient == Vesk::kUp && movedAll > kGbXmlDrawnNone)
      byConvention = fileArea + movedAll;
    else if (m != moved.end() && m->second > kGbXmlDrawnNone)
      byConvention = fileArea - m->second;
    compare(r.wall, fileArea, drawnArea, true, true, byConvention);
    // A file without a roof (its top left open) has none to draw: the drawing's top storey takes its
    // outline as its roof, as a drawn storey with nothing above it does. The fault is the file's.
    if (r.orient == Vesk::kUp && out.size() > before && fileArea < kGbXmlDrawnNone &&
        !(m_building ? HasRoofFaces(*m_building) : m_bFileHasRoof))
      out.back() += " (文件中没有屋面: 没有surfaceType为Roof且不直立的面, 顶层上方敞开, 外围护面不闭合; "
                    "绘出的顶层按其轮廓计屋面)";
    compare(r.window, file.window[r.orient], drawn.window[r.orient]);
  }
  // The figures "TJZMJ" prints beside the envelope's: the building area, the floors over outside air
  // and the volume above ground.
  compare("建筑面积(m2)", fileAreas.buildingArea.value_or(0.0), drawnAreas.buildingArea.value_or(0.0),
          fileAreas.buildingArea.has_value(), drawnAreas.buildingArea.has_value());
  compare("挑空楼板面积(m2)", fileAreas.extFloorArea.value_or(0.0), drawnAreas.extFloorArea.value_or(0.0),
          fileAreas.extFloorArea.has_value(), drawnAreas.extFloorArea.has_value());
  const size_t before = out.size();
  compare("地上体积(m3)", fileAreas.volume.value_or(0.0), drawnAreas.volume.value_or(0.0), fileAreas.volume.has_value(),
          drawnAreas.volume.has_value());
  if (out.size() > before) {
    // The file's own volume is no enclosed volume: its shell does not close.
    if (!fileAreas.volume)
      out.back() += " (文件的外围护面不闭合, 且空间未都给出Volume: 体积无法得出)";
    else if (file.volumeNet)
      out.back() += " (文件的外围护面不闭合: 其体积为各空间Volume之和, 是不含墙体与楼板的净体积)";
  }
  // The conventions are said where they made the figures agree.
  if (conventionUsed)
    result.conventions = m_conventions;
  // What the drawing's objects could not hold, each once, after the figures it puts off.
  if (!out.empty()) {
    std::set<std::string> seen;
    for (const std::string& u : m_unlike)
      if (seen.insert(u).second)
        out.push_back("无法如实绘出: " + u);
  }
  return result;
}
