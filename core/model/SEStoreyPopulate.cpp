// SEStoreyPopulate.cpp - one storey of the model filled from the architecture entities of its
// frame: columns, walls, spaces, skylights, balconies, dormers, roof candidates and obstacles.
#include "model/SEStoreyPopulate.h"

#include "model/RoofEntity.h"

#include "model/PlanOrientation.h"
#include "model/SEBuilding.h"
#include "model/SEStorey.h"
#include "model/SESpace.h"

#include "foundation/CAuditStatusBar.h"
#include "foundation/SVeskUtil.h"
#include "records/CPrRoof.h"
#include "records/CPrThermoObject.h"
#include "records/CPrWall.h"
#include "records/EntityXData.h"
#include "records/GirderColWall.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"

#include "cad/AcDbDatabase.h"
#include "cad/AcDbEntity.h"
#include "cad/AcDbFace.h"
#include "cad/AcDbHandle.h"
#include "cad/AcDbPolyFaceMesh.h"
#include "cad/AcGeMatrix3d.h"
#include "cad/AcRxClass.h"
#include "draftkernel/DocData.h"
#include "draftkernel/DrawingUnits.h"
#include "draftkernel/EntityModel.h"
#include "draftkernel/PickSet.h"
#include "draftkernel/PolyConvert.h"
#include "draftkernel/QelExtrudeRoof.h"
#include "draftkernel/QelLouver.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbBalcony.h"
#include "draftkernel/TDbColumn.h"
#include "draftkernel/TDbDormer.h"
#include "draftkernel/TDbRoof.h"
#include "draftkernel/TDbSlab.h"
#include "draftkernel/TDbSlopeRoof.h"
#include "draftkernel/TDbSpace.h"
#include "draftkernel/TDbStdRoof.h"
#include "draftkernel/TDbWall.h"
#include "draftkernel/X3DFace.h"
#include "draftkernel/XEntityDevice.h"
#include "draftkernel/XExplodeDevice.h"
#include "draftkernel/XPushPrec.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <strings.h>

namespace {
// Space entity kinds.
constexpr int kSpaceRoom = 0;
constexpr int kSpaceOutline = 1;
constexpr int kSpaceDwelling = 2;
// Drawing wall kinds taken into the model: 1 inner, 2 exterior, 3 between dwellings, 4 virtual.
constexpr int kFirstWallKind = 1;
constexpr int kLastWallKind = 4;
// A storey of more entities than this shows the progress of its walls and spaces (as the floor cut
// of many storeys does); fewer take no time to speak of.
constexpr int kProgressEntities = 2000;

bool SameNoCase(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// Runs f on each member of the set opened for read as an entity; members that do not open or are
// no entity are passed over.
void ForEachEntity(const PickSet& set, const std::function<void(AcDbEntity&)>& f) {
  for (const AcDbObjectId& id : set.GetIds()) {
    AcDbObject* obj = nullptr;
    if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk || !obj)
      continue;
    if (auto* ent = AcDbEntity::cast(obj))
      f(*ent);
    obj->close();
  }
}

// The polygon carried into the storey and laid flat at elevation z.
void ToStorey(XPoly2D& poly, const AcGeMatrix3d& m, double z) {
  poly.TransformBy(m);
  poly.SetElevation(z);
}

// Writes a change into an entity opened for read: opened for write and back; nothing when the
// entity cannot be opened for write.
void EditOpenEntity(AcDbEntity& ent, const std::function<void(AcDbEntity&)>& change) {
  if (ent.upgradeOpen() != Acad::eOk)
    return;
  if (ent.assertWriteEnabled())
    change(ent);
  ent.downgradeOpen();
}

// The id of the column entity whose handle the column carries; null when it names none.
AcDbObjectId ColumnEntityId(const SEColumn& c, const AcDbEntity& wall) {
  AcDbDatabase* db = wall.database();
  if (!db || c.GetHandle().empty())
    return AcDbObjectId();
  AcDbObjectId id;
  if (db->getAcDbObjectId(id, false, AcDbHandle(c.GetHandle().c_str())) != Acad::eOk)
    return AcDbObjectId();
  return id;
}

// The text of the entity's extended data under `app`; empty when it has none.
std::string XDataText(const AcDbEntity& ent, const char* app) { return ReadXDataText(&ent, app); }

// The window of a skylight polygon laid at the storey's top.
int AddSkylightWindow(SEStorey* storey, const XPoly2D& poly, const AcDbObjectId& id, const std::string& label) {
  std::unique_ptr<SEWindow> w(NewWindow(storey->GetBuilding()));
  w->SetStorey(storey);
  if (!w->InitFrom(poly, id))
    return 0;
  w->SetLabel(label.c_str());
  storey->AddLouver(w.release());
  return 1;
}

bool IsObstacleLayer(const std::string& layer) {
  return SameNoCase(layer, LayerKey2Name("日照-建筑", 1)) || SameNoCase(layer, LayerKey2Name("建筑-阳台", 1)) ||
         SameNoCase(layer, "PX_SUNBUILD") || SameNoCase(layer, "BALCONY");
}
} // namespace

double ArcTolerance(const SEBuilding* b) {
  const double prec = CVesStdSetting::g_stdSet.GetArcPrecision();
  return (!b || b->GetUnitMode() == SEBuilding::kUnitMM) ? prec * 1000.0 : prec;
}

bool IsSolidEntity(const AcDbEntity& ent) {
  const AcRxClass* c = ent.isA();
  return c && SameNoCase(c->dxfName(), "3DSOLID");
}

int RoofCandidateKind(const AcDbEntity& ent) {
  if (TDbStdRoof::cast(&ent))
    return kRoofStd;
  if (AcDbPolyFaceMesh::cast(&ent))
    return kRoofMesh;
  if (TDbSlab::cast(&ent))
    return kRoofSlab;
  if (TDbSlopeRoof::cast(&ent))
    return kRoofSlope;
  if (QelExtrudeRoof::cast(&ent))
    return kRoofExtrude;
  if (IsSolidEntity(ent))
    return kRoofSolid;
  return kRoofNone;
}

bool IsShadingObstacle(const AcDbEntity& ent) {
  return IsObstacleLayer(ent.layer()) ||
         CPrThermoObject::GetFaceUsageByEntity(&ent, true) == CPrThermoObject::kShading;
}

void SEBuilding::SetupAStorey(const PickSet& set, SEStorey* storey, const AcGeMatrix3d& m) {
  if (!storey)
    return;
  storey->SetStoreyTransform(m);
  // The walls' pass and the spaces' pass, a step for each entity.
  const long entities = set.GetCount();
  std::unique_ptr<CAuditStatusBar> meter;
  if (entities > kProgressEntities)
    meter = std::make_unique<CAuditStatusBar>("正在建立楼层模型", 2 * entities,
                                              CAuditStatusBar::kStatusBar | CAuditStatusBar::kDialogBar);
  long step = 0;
  auto advance = [&] {
    if (meter)
      meter->StepTo(++step);
  };

  // 1. Columns.
  ForEachEntity(set, [&](AcDbEntity& e) {
    if (auto* c = TDbColumn::cast(&e))
      AddColumn(c, storey, m);
  });

  // 2. Walls, with the document's update switch off so that edits of the walls' column links do
  // not refresh their neighbours.
  {
    SDocData* doc = GetCurDocData();
    const int oldUpdate = doc ? doc->m_iAutoUpdate : 0;
    struct Restore {
      SDocData* doc;
      int value;
      ~Restore() {
        if (doc)
          doc->m_iAutoUpdate = value;
      }
    } restore{doc, oldUpdate};
    if (doc)
      doc->m_iAutoUpdate = 0;
    ForEachEntity(set, [&](AcDbEntity& e) {
      advance();
      auto* w = TDbWall::cast(&e);
      if (!w)
        return;
      LinkWallColumns(*w, storey, m);
      const bool modeSwitched = w->GetMode() == 1;
      if (modeSwitched)
        EditOpenEntity(e, [](AcDbEntity& x) { TDbWall::cast(&x)->SetMode(0); });
      AddWall(w, storey, m);
      if (modeSwitched)
        EditOpenEntity(e, [](AcDbEntity& x) { TDbWall::cast(&x)->SetMode(1); });
    });
  }

  // 3. Spaces, dwelling units and outlines; each space finds its walls by their handles.
  {
    const SEStorey::WallHandleIndex walls(*storey);
    ForEachEntity(set, [&](AcDbEntity& e) {
      advance();
      if (auto* s = TDbSpace::cast(&e))
        AddSpace(s, storey, m);
    });
  }
  FinishSpaces(storey);
  meter.reset();

  // 4. Skylights drawn as outlines on the skylight layer.
  ForEachEntity(set, [&](AcDbEntity& e) {
    if (SVeskUtil::IsLouver(&e))
      AddLouver(e, storey, m);
  });

  // 5. Skylight entities belong to the storey below the frame they are drawn in.
  SEStorey* below = storey->GetPrevStorey();
  ForEachEntity(set, [&](AcDbEntity& e) {
    if (auto* l = QelLouver::cast(&e); l && below)
      AddLouver(l, below, below->GetStoreyTransform());
  });

  // 6. Balconies.
  if (veskSet.IfSupportArchBalc()) {
    ForEachEntity(set, [&](AcDbEntity& e) {
      auto* tb = TDbBalcony::cast(&e);
      if (!tb)
        return;
      auto* b = new SEBalcony;
      b->InitFrom(tb);
      b->TransformBy(m);
      b->SetStorey(storey);
      storey->GetBalconys().Append(b);
    });
  }

  // 7. Dormers and roofs.
  ForEachEntity(set, [&](AcDbEntity& e) {
    const int kind = RoofCandidateKind(e);
    if (kind == kRoofNone) {
      if (auto* d = TDbDormer::cast(&e)) {
        auto* dormer = new SEDormer(d, storey);
        dormer->TransformBy(m);
        storey->GetDormersW().Append(dormer);
      }
      return;
    }
    if (IsRoofEntity(&e))
      AddRoofEntity(e, kind, storey, m);
  });

  // 8. 3D shading obstacles.
  std::unique_ptr<SEComplexObject3d> obstacle;
  ForEachEntity(set, [&](AcDbEntity& e) {
    if (!IsShadingObstacle(e))
      return;
    if (!obstacle)
      obstacle = std::make_unique<SEComplexObject3d>();
    if (obstacle->InitFrom(&e) && obstacle->IsValid()) {
      obstacle->TransformBy(m);
      storey->GetShades().Append(obstacle.release());
    }
  });
}

void SEBuilding::LinkWallColumns(TDbWall& w, SEStorey* storey, const AcGeMatrix3d& m) {
  for (int end = 0; end < 2; ++end) {
    XPoint p = end == 0 ? w.GetStartPoint() : w.GetEndPoint();
    p.TransformBy(m);
    const SEColumn* c = storey->HitTestColumn(p, false);
    if (!c)
      continue;
    const AcDbObjectId colId = ColumnEntityId(*c, w);
    if (colId.isNull())
      continue;
    EditOpenEntity(w, [&](AcDbEntity& x) {
      auto* wall = TDbWall::cast(&x);
      wall->SetColumns(end == 0 ? colId : wall->GetStartColumn(), end == 1 ? colId : wall->GetEndColumn());
    });
  }
}

int SEBuilding::AddColumn(const TDbColumn* column, SEStorey* storey, const AcGeMatrix3d& m) {
  auto* c = new SEColumn;
  c->InitFrom(column);
  c->SetStorey(storey);
  c->TransformBy(m);
  storey->AddColumn(c);
  return 1;
}

int SEBuilding::AddWall(const TDbWall* w, SEStorey* storey, const AcGeMatrix3d& m) {
  if (!w || !storey)
    return 0;
  if (!w->GetLinkId(0).isValid() || !w->GetLinkId(1).isValid())
    return 0;
  if (w->GetLength() < _distSnap)
    return 0;
  if (w->GetKind() < kFirstWallKind || w->GetKind() > kLastWallKind)
    return 0;
  if (w->GetBaseCurve().Is(XCurveSegment::kLine)) {
    SEWall* wall = ::NewWall(this);
    const int result = wall->InitFrom(w, storey, &m);
    if (IsGirderColWall(w)) {
      auto* c = new SEColumn;
      c->InitFromWall(w);
      c->SetStorey(storey);
      c->TransformBy(m);
      storey->AddColumn(c);
      wall->SetStartColumn(c);
      wall->SetEndColumn(c);
    }
    storey->AddWall(wall);
    return result;
  }
  XList<SEWall> pieces(1);
  const int result = SEWall::InitArcWall(pieces, w, storey, &m);
  if (result) {
    pieces.SetDelFlag(0);
    for (int i = 0; i < pieces.Length(); ++i)
      storey->AddWall(&pieces[i]);
  }
  return result;
}

int SEBuilding::AddSpace(const TDbSpace* s, SEStorey* storey, const AcGeMatrix3d& m) {
  if (!s || !storey)
    return 0;
  switch (s->GetKind()) {
  case kSpaceRoom:
    return AddRoom(s, storey, m);
  case kSpaceDwelling:
    return AddDwelling(s, storey, m);
  case kSpaceOutline:
    break;
  default:
    return 0;
  }
  XPoly2D outline = s->GetOutline();
  outline.Disperse1(ArcTolerance(this));
  if (outline.GetCount() < 3)
    return 0;
  ToStorey(outline, m, 0.0);
  SVeskUtil::TrimSelfInter(outline);
  storey->AddOutline(outline);
  // An outer outline runs clockwise; a counter-clockwise one is a courtyard open to the sky.
  if (!IsCounterClockwiseInPlan(outline))
    return 1;
  XPoly2D sky;
  bool found = false;
  // The search writes the region it finds into the entity: read it from a copy.
  std::unique_ptr<AcDbEntity> copyEnt(s->cloneEntity());
  if (auto* copy = copyEnt ? TDbSpace::cast(copyEnt.get()) : nullptr; copy && copy->SearchBoundaryFromWall() == 0) {
    sky = copy->GetOutline();
    sky.Disperse1(ArcTolerance(this));
    found = sky.GetCount() >= 3;
  }
  if (found) {
    ToStorey(sky, m, 0.0);
    if (IsCounterClockwiseInPlan(sky))
      sky.Reverse();
  } else {
    sky = outline;
    sky.Reverse();
  }
  SVeskUtil::TrimSelfInter(sky);
  storey->GetSkySpaces().Append(new XPoly2D(sky));
  return 1;
}

int SEBuilding::AddLouver(const QelLouver* louver, SEStorey* storey, const AcGeMatrix3d& m) {
  if (!louver || !storey)
    return 0;
  XPoly2D poly = louver->GetOutline2d();
  if (poly.IsEmpty() || !poly.IsClosed())
    return 0;
  poly.Disperse1(ArcTolerance(this));
  poly.TransformBy(m);
  // Drawn in the frame of the storey above: its plan position is taken relative to that frame.
  if (const SEStorey* up = storey->GetNextStorey()) {
    AcGeMatrix3d move;
    move.setToTranslation((storey->GetBasePoint() - up->GetBasePoint()).AsVector());
    poly.TransformBy(move);
  }
  poly.SetElevation(storey->GetElevation() + storey->GetHeight());
  return AddSkylightWindow(storey, poly, louver->objectId(), louver->GetLabel());
}

int SEBuilding::AddLouver(const AcDbEntity& ent, SEStorey* storey, const AcGeMatrix3d& m) {
  if (!storey)
    return 0;
  XPoly2D poly;
  if (!PolylineToPoly(&ent, poly) || poly.IsEmpty() || !poly.IsClosed())
    return 0;
  poly.Disperse1(ArcTolerance(this));
  poly.TransformBy(m);
  poly.SetElevation(storey->GetElevation() + storey->GetHeight());
  return AddSkylightWindow(storey, poly, ent.objectId(), XDataText(ent, "_LOUVER_LBL_"));
}

int SEBuilding::AddRoom(const TDbSpace* s, SEStorey* storey, const AcGeMatrix3d& m) {
  std::unique_ptr<SESpace> space(::NewSpace(this));
  if (!space || !space->InitFrom(s, storey)) {
    ++m_nRoomsNotClosed;
    const std::string& name = s->GetNumber().empty() ? s->GetName() : s->GetNumber();
    if (std::find(m_roomsNotClosed.begin(), m_roomsNotClosed.end(), name) == m_roomsNotClosed.end())
      m_roomsNotClosed.push_back(name);
    return 0;
  }
  XPoint at = space->GetLocation();
  at.TransformBy(m);
  space->SetLocation(at);
  storey->AddSpace(space.release());
  return 1;
}

int SEBuilding::AddDwelling(const TDbSpace* s, SEStorey* storey, const AcGeMatrix3d& m) {
  std::unique_ptr<SEApartment> unit(::NewApartment(this));
  if (!unit || !unit->InitFrom(s, storey))
    return 0;
  unit->TransformBy(m);
  storey->AddApartment(unit.release());
  DropCachedList();
  return 1;
}

void SEBuilding::FinishSpaces(SEStorey* storey) {
  // The inner ground of a space: its region kept the standard's perimeter distance (2 m in JGJ
  // 26-2010 and GB 50189-2005) from the exterior walls; the band outside it is the perimeter ground
  // the ground split makes. At offset 0 the region would be the floor itself and no perimeter band
  // would ever be split off. The model is still in drawing units here.
  const double offset = CVesStdSetting::g_stdSet.GetPerimeterDist() * 1000.0 / dbMU2MM(1.0);
  XList<SESpace>& spaces = storey->GetSpaces();
  for (int i = 0; i < spaces.Length(); ++i)
    spaces[i].CalInsideRegion(offset);
  storey->ApartmentGetSpc();
}

namespace {
// A roof face turned to look up: tidied, reversed when its normal points down or lies flat, the
// result written back into the face entity.
void TurnFaceUp(AcDbFace& face) {
  AcGePoint3d p[4];
  for (int i = 0; i < 4; ++i)
    face.getVertexAt(i, p[i]);
  X3DFace f{XPoint(p[0]), XPoint(p[1]), XPoint(p[2]), XPoint(p[3])};
  f.MakeBetter();
  if (f.GetNormal().z < 1e-6)
    f.Reverse();
  for (int i = 0; i < 4; ++i)
    face.setVertexAt(i, f[i].AsPoint());
}
} // namespace

int ExplodeRoof(const TDbRoof& roof, AcDbVoidPtrArray& pieces) {
  std::unique_ptr<AcDbEntity> clone(roof.cloneEntity());
  auto* copy = clone ? TDbRoof::cast(clone.get()) : nullptr;
  if (!copy || copy->isA() != roof.isA())
    return 0;
  AcDbVoidPtrArray raw;
  {
    XFullExplodeScope full(1);
    XExplodeDevice(raw).Draw(copy);
  }
  const std::string own = roof.layer();
  int n = 0;
  for (int i = 0; i < raw.length(); ++i) {
    auto* piece = static_cast<AcDbEntity*>(raw[i]);
    if (!piece)
      continue;
    const std::string layer = piece->layer();
    if (!layer.empty() && !SameNoCase(layer, own)) {
      delete piece;
      continue;
    }
    if (auto* face = AcDbFace::cast(piece))
      TurnFaceUp(*face);
    pieces.append(piece);
    ++n;
  }
  return n;
}

int SEBuilding::AddRoofEntity(const AcDbEntity& ent, int kind, SEStorey* storey, const AcGeMatrix3d& m) {
  CPrRoof roof;
  roof.GetDataFrom(&ent);
  const int usage = CPrThermoObject::GetFaceUsageByEntity(&ent, true);
  const bool second = !roof.m_sSpaceCode.empty();
  CPrWall wallRec;
  const CPrWall* wall = nullptr;
  if (second && (usage == CPrThermoObject::kWall || usage == CPrThermoObject::kGlassCurtain ||
                 usage == CPrThermoObject::kDoor)) {
    wallRec.GetDataFrom(&ent);
    wall = &wallRec;
  }
  const AcDbObjectId id = ent.objectId();
  if (kind == kRoofSlab) {
    const auto* slab = TDbSlab::cast(&ent);
    if (second)
      AddRoofOutlines2(slab, storey, roof, m, wall, id);
    else
      AddRoofOutlines(slab, storey, roof, m);
    return 1;
  }
  AcDbVoidPtrArray pieces;
  bool withHoles = false;
  if (kind == kRoofMesh) {
    ent.explode(pieces);
    withHoles = true;
  } else if (kind == kRoofSolid) {
    ExplodeAcis(&ent, pieces);
  } else if (const auto* r = TDbRoof::cast(&ent)) {
    ExplodeRoof(*r, pieces);
    withHoles = r->GetFaceKindCount() > 0;
  }
  if (second)
    AddRoofOutlines2(pieces, storey, roof, m, wall, id, usage);
  else
    AddRoofOutlines(pieces, storey, roof, m, withHoles, id);
  ReleaseEntSet(pieces);
  return 1;
}

namespace {
// Point-on-edge tolerance of the balcony measurement (model length units).
constexpr double kOnEdgeTol = 1e-4;

// Planar distance from p to the segment a-b.
double DistToSegment(const XPoint& p, const XPoint& a, const XPoint& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
  t = std::fmax(0.0, std::fmin(1.0, t));
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}
} // namespace

bool GetBalcDepthAtWindow(const SESpace& space, const SEWindow& window, double& depth) {
  XPoly2D poly = space.GetBoundary();
  poly.Disperse1(0.0);
  const size_t n = poly.GetCount();
  if (n < 3)
    return false;
  XPoint p = window.GetLocation();
  p.z = poly[0].z;
  size_t edge = n;
  for (size_t i = 0; i < n; ++i)
    if (DistToSegment(p, poly[i], poly[(i + 1) % n]) <= kOnEdgeTol) {
      edge = i;
      break;
    }
  if (edge == n)
    return false;
  const XPoint& a = poly[edge];
  const XPoint& b = poly[(edge + 1) % n];
  double dx = b.x - a.x, dy = b.y - a.y;
  const double len = std::hypot(dx, dy);
  if (!(len > 0.0))
    return false;
  dx /= len;
  dy /= len;
  // The inside lies left of the edges of a counter-clockwise boundary, right of a clockwise one.
  const double side = IsCounterClockwiseInPlan(poly) ? 1.0 : -1.0;
  const double ux = -dy * side, uy = dx * side;
  double best = -1.0;
  XPoint hit;
  for (size_t k = 1; k < n; ++k) {
    const size_t i = (edge + k) % n;
    const XPoint& c = poly[i];
    const XPoint& d = poly[(i + 1) % n];
    const double ex = d.x - c.x, ey = d.y - c.y;
    const double den = ux * ey - uy * ex;
    if (std::fabs(den) < 1e-12) // parallel to the probe: passed over
      continue;
    const double wx = c.x - p.x, wy = c.y - p.y;
    const double t = (wx * ey - wy * ex) / den;  // along the probe
    const double s = (wx * uy - wy * ux) / den;  // along the edge
    if (t <= kOnEdgeTol || s < -kOnEdgeTol / std::hypot(ex, ey) || s > 1.0 + kOnEdgeTol / std::hypot(ex, ey))
      continue;
    if (best < 0.0 || t < best) {
      best = t;
      hit = XPoint(p.x + t * ux, p.y + t * uy, p.z);
    }
  }
  if (best < 0.0)
    return false;
  depth = DistToSegment(hit, a, b);
  return true;
}
