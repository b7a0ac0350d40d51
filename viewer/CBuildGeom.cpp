/*
 * Turns the building into the viewer's scene. BuildScene walks the site and then the storeys, and
 * the Add methods make entities of flat faces from the polygons and solids they find. Keep numbers
 * an entity and files it in the group of its kind code, which holds material and flags, while
 * m_key ties it to its storey. Two things are shared on the way: the box m_min to m_max, which
 * Grow widens and the home view is computed from, and m_faceOffset, which holds the two sheets of
 * a two-sided face apart. Tips are gathered only while SceneDetailSwitch is on.
 */
#include "viewer/CBuildGeom.h"

#include "viewer/CVesVisSet.h"
#include "viewer/SceneViewerModule.h"
#include "viewer/TextOutlines.h"

#include "foundation/DrawingTables.h"
#include "model/SEBalcony.h"
#include "model/SEBuilding.h"
#include "model/SEBuildingOutline.h"
#include "model/SEComplexObject3d.h"
#include "model/SEDormer.h"
#include "model/SEFloor.h"
#include "model/SELinearThermal.h"
#include "model/SEOpening.h"
#include "model/SEPoly3dWithGrids.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"
#include "records/SEExtShading.h"
#include "settings/CVesStdSetting.h"

#include "base/AppPaths.h"
#include "base/PrivateProfile.h"
#include "cad/AcDbExtents.h"
#include "cad/AcDbFace.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcGeMatrix3d.h"
#include "draftkernel/CoordFrame.h"
#include "draftkernel/EntityModel.h"
#include "draftkernel/XEntityDevice.h"
#include "draftkernel/XPolygonEx.h"
#include "draftkernel/XTriangle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

IMPLEMENT_DYNAMIC(CBuildGeom, CEmulateCtrl)

namespace {

constexpr double kPi = 3.14159265358979323846;

// A cell of a window's calculation grid: its value at the time the scene was built tints it.
class CGridCellEntity : public CGeomEntity {
public:
  double m_value = 0.0;
};

double CellValue(const void* data) { return *static_cast<const double*>(data); }

void CopyTips(const XList<SObjectTipEx>& from, XList<SObjectTipEx>& to) {
  for (int i = 0; i < from.Length(); ++i)
    to.Append(new SObjectTipEx(from[i]));
}

// The room lines of an enclosure: the space on the left (else the right) of a wall of the outer
// kinds, the space of a roof or floor, the host's for an opening of a louvre.
void RoomTips(SEEnclosure& enc, XList<SObjectTipEx>& tips) {
  SESpace* space = nullptr;
  const int t = enc.GetEnclosureType();
  // An opening is settled here: a louvre takes its host's room lines by recursion, and other
  // openings get none.
  if (auto* op = dynamic_cast<SEOpening*>(&enc)) {
    if (op->HasFeature(SEEnclosure::kLouver) && op->GetHost())
      RoomTips(*op->GetHost(), tips);
    return;
  }
  if (t == 1 || t == 16 || t == 17 || t == 18 || t == 21)
    space = enc.GetLeftSpace() ? enc.GetLeftSpace() : enc.GetRightSpace();
  else if (t == 7 || t == 22 || t == 8 || t == 9 || t == 20)
    if (auto* main = dynamic_cast<SEMainEnclosure*>(&enc))
      space = main->GetSpace();
  if (space)
    space->GetObjTips(tips);
}

} // namespace

// The label is a prefix and the size in tenths, at least two digits each: width 1.5 and base area
// 2.7 give height 1.8, so a window reads C1518. Windows with feature 0x8 get TC, openings that are
// not windows get M. A width of zero or less gives an empty text, before it could divide the area.
std::string OpeningLabelText(const SEOpening& op) {
  const double width = op.GetWidth();
  if (!(width > 0))
    return {};
  const double height = op.GetBaseArea() / width;
  char size[64];
  std::snprintf(size, sizeof size, "%02.0f%02.0f", width * 10, height * 10);
  const bool window = dynamic_cast<const SEWindow*>(&op) != nullptr;
  return std::string(window ? (op.HasFeature(0x8) ? "TC" : "C") : "M") + size;
}

// Without the settings file m_labelsVisible keeps the default of its declaration; with the file
// but no entry the labels are off.
CBuildGeom::CBuildGeom() {
  std::string path;
  if (FindFile("korcfg.ini", &path))
    m_labelsVisible = ReadProfileSettingInt("基本设置", "LabelVisible", 0, path) != 0;
}

CBuildGeom::~CBuildGeom() = default;

void CBuildGeom::Grow(const AcGePoint3d& p) {
  m_min.set(std::min(m_min.x, p.x), std::min(m_min.y, p.y), std::min(m_min.z, p.z));
  m_max.set(std::max(m_max.x, p.x), std::max(m_max.y, p.y), std::max(m_max.z, p.z));
}

// The look is fetched when a kind is first met and not again for that group, so BuildScene loads
// the colours before adding anything. Groups are held by pointer, which keeps their address the
// same when SortGroups reorders them.
CGeomGroup& CBuildGeom::GetGroup(int kind) {
  for (auto& g : SceneGroups())
    if (g->m_kind == kind)
      return *g;
  auto g = std::make_unique<CGeomGroup>();
  const SElementKindLook look = LookOfKind(kind, ViewColours());
  g->m_material = look.material;
  g->m_flags = look.flags;
  g->m_kind = kind;
  return AddGroup(std::move(g));
}

// Numbers run in the order of adding, from the 0 that BuildScene sets.
CGeomEntity& CBuildGeom::Keep(int kind, std::unique_ptr<CGeomEntity> e) {
  e->m_number = m_nextNumber++;
  return GetGroup(kind).AddEntity(std::move(e));
}

// Cuts the polygon into triangles in its own plane and moves them into the world with the matrix
// of its normal. Only the vertices are read, so an arc segment becomes its chord. If no triangle
// results, e gets no face and the box does not grow; the callers test FaceCount and drop such an
// entity.
void CBuildGeom::AddPolylineFaces(const AcDbPolyline& pl, bool twoSided, CGeomEntity& e) {
  XPolygonEx polygon;
  for (unsigned i = 0; i < pl.numVerts(); ++i) {
    AcGePoint2d p;
    pl.getPointAt(i, p);
    polygon.AppendNode(XPoint(p.x, p.y, 0.0));
  }
  std::vector<XTriangle> triangles;
  if (polygon.Trianglize(triangles) == 0)
    return;
  const XPoint normal = XPoint(pl.normal());
  const AcGeMatrix3d toWorld = GetEcs2WcsMatrix(normal);
  const double elevation = pl.elevation();
  // t is taken by value, since a two-sided face places the same triangle twice. For the reversed
  // sheet the corner order and the stored normal are turned together, so that they agree.
  auto place = [&](XTriangle t, double z, bool reversed) {
    // Triangles counter-clockwise in the polyline's plane face along its normal.
    if (t.GetNormal().z < 0)
      std::swap(t[1], t[2]);
    if (reversed)
      std::swap(t[1], t[2]);
    for (int k = 0; k < 3; ++k)
      t[k].z = z;
    t.TransformBy(toWorld);
    XPoint n = normal;
    if (reversed)
      n = XPoint(-n.x, -n.y, -n.z);
    e.AddFace(SGeomFace(t.AsFace(), n));
  };
  for (const XTriangle& t : triangles) {
    if (twoSided) {
      // One sheet on each side of the plane, facing away from it: elevation 3 with an offset of
      // 0.01 gives 3.01 and 2.99.
      place(t, elevation + m_faceOffset, false);
      place(t, elevation - m_faceOffset, true);
    } else {
      place(t, elevation, false);
    }
  }
  AcDbExtents ext;
  if (pl.getGeomExtents(ext) == Acad::eOk) {
    Grow(ext.minPoint());
    Grow(ext.maxPoint());
  }
}

// Chooses the kind step by step, and the order counts, because later tests read the kind set
// before them. Type 7 with feature 0x20 becomes 22, with 0x2 as well 112, and with 0x40 on top
// 612. Kinds 200 and 111 are left alone by 0x2 but still get the 500.
void CBuildGeom::AddEnclosure(SEEnclosure& enc, int key, bool isOpening) {
  if (enc.HasFeature(0x400 | 0x100))
    return;
  const int type = enc.GetEnclosureType();
  int kind = type;
  if (type == 7 && enc.HasFeature(0x20))
    kind = 22;
  if (type == 8 || type == 9 || type == 20) {
    auto* main = dynamic_cast<SEMainEnclosure*>(&enc);
    if (main && main->GetSpace() && main->GetSpace()->IsAirControl())
      kind = 200;
  }
  if (type == 3) {
    auto* window = dynamic_cast<SEWindow*>(&enc);
    if (window && window->IsUserInputShading())
      kind = 111;
  }
  if (enc.HasFeature(0x2)) {
    if (kind == 1 || kind == 21)
      kind = 113;
    else if (kind == 7 || kind == 22)
      kind = 112;
    else if (kind == 12)
      kind = 114;
  }
  if (enc.HasFeature(0x40))
    kind += 500;
  auto e = std::make_unique<CGeomEntity>();
  e->m_key = key;
  AddPolylineFaces(enc.GetPolygon(), isOpening || type == 8, *e);
  if (e->FaceCount() == 0)
    return;
  if (SceneDetailSwitch()) {
    enc.GetObjTips(e->m_elementTips);
    RoomTips(enc, e->m_roomTips);
  }
  Keep(kind, std::move(e));
}

// For parts whose polygon and tips the caller has prepared. The tips are copied into new objects,
// so a temporary list will do.
void CBuildGeom::AddPart(const AcDbPolyline& pl, int kind, int key, bool twoSided, const XList<SObjectTipEx>& tips) {
  auto e = std::make_unique<CGeomEntity>();
  e->m_key = key;
  AddPolylineFaces(pl, twoSided, *e);
  if (e->FaceCount() == 0)
    return;
  if (SceneDetailSwitch())
    CopyTips(tips, e->m_elementTips);
  Keep(kind, std::move(e));
}

// The label stands h out from the opening along its normal; an output scale of 100 gives h = 0.4.
// It is turned by the normal's angle less a quarter turn: none for a normal along +Y, -90 degrees
// for one along +X. A hidden label is stored too, so that SetLabelsVisible can show it without a
// rebuild.
void CBuildGeom::AddLabel(SEOpening& op, int key) {
  const std::string text = OpeningLabelText(op);
  if (text.empty())
    return;
  std::vector<XPoly2D> outlines = TextOutlines(text);
  if (outlines.empty())
    return;
  const double h = DrawingOutputScale() * 4 / 1000;
  const XPoint n = op.GetNormal();
  const XPoint base = op.GetLocation();
  const XPoint ref(base.x + n.x * h, base.y + n.y * h, base.z + n.z * h);
  PlaceTextOutlines(outlines, ref, h, std::atan2(n.y, n.x) - kPi / 2, 0.6);
  auto e = std::make_unique<CGeomEntity>();
  e->m_key = key;
  e->m_outlines = std::move(outlines);
  e->m_visible = m_labelsVisible;
  Keep(302, std::move(e));
}

// Adds what an opening has beyond its own faces: for a window the solids of its shading device and
// the cells of its calculation grid, and for types 3, 5, 14 and 15 a label, unless feature 0x1 is
// set.
void CBuildGeom::AddOpeningExtras(SEOpening& op, int key) {
  if (op.GetEnclosureType() == 3) {
    if (auto* window = dynamic_cast<SEWindow*>(&op)) {
      const SEExtShading* device = window->GetShading();
      if (device && device->GetShadingType() != SEExtShading::kNone &&
          device->GetShadingType() != SEExtShading::kUserInput) {
        auto e = std::make_unique<CGeomEntity>();
        e->m_key = key;
        AcDbVoidPtrArray solids;
        window->Output3d(solids);
        for (int i = 0; i < solids.length(); ++i) {
          AcDbVoidPtrArray prims;
          InitModel(static_cast<const AcDbEntity*>(solids[i]), prims);
          for (int j = 0; j < prims.length(); ++j) {
            const auto* f = AcDbFace::cast(static_cast<const AcDbEntity*>(prims[j]));
            if (!f)
              continue;
            AcGePoint3d q[4];
            for (int k = 0; k < 4; ++k)
              f->getVertexAt(k, q[k]);
            X3DFace face{XPoint(q[0]), XPoint(q[1]), XPoint(q[2]), XPoint(q[3])};
            face.MakeBetter();
            const XPoint a = face[1] - face[0], b = face[2] - face[0];
            XPoint n = a.Cross(b);
            // A face whose first three corners lie on one line has no normal and is left out.
            if (!n.Normalize())
              continue;
            e->AddFace(SGeomFace(face, n));
            X3DFace back = face;
            back.Reverse();
            e->AddFace(SGeomFace(back, XPoint(-n.x, -n.y, -n.z)));
            for (int k = 0; k < 4; ++k)
              Grow(q[k]);
          }
          // The continues above skip single faces only, so both sets of entities are still
          // released.
          ReleaseEntSet(prims);
        }
        ReleaseEntSet(solids);
        if (e->FaceCount() > 0) {
          if (SceneDetailSwitch())
            device->GetObjTips(e->m_elementTips);
          Keep(100, std::move(e));
        }
      }
      if (const SEPoly3dWithGrids* grid = window->GetGrids()) {
        const XPoint normal = XPoint(grid->GetNormal());
        const AcGeMatrix3d toWorld = GetEcs2WcsMatrix(normal);
        // The pane is drawn 1.0 offsets out; on the same plane, 1.2 puts the cells just in front
        // of it.
        const double z = grid->GetElevation() + 1.2 * m_faceOffset;
        for (const SEGridCell& cell : grid->GetCells()) {
          auto e = std::make_unique<CGridCellEntity>();
          e->m_key = key;
          XPolygonEx polygon;
          for (const AcGePoint2d& c : cell.corners)
            polygon.AppendNode(XPoint(c.x, c.y, 0.0));
          std::vector<XTriangle> triangles;
          polygon.Trianglize(triangles);
          for (XTriangle t : triangles) {
            if (t.GetNormal().z < 0)
              std::swap(t[1], t[2]);
            for (int k = 0; k < 3; ++k)
              t[k].z = z;
            t.TransformBy(toWorld);
            e->AddFace(SGeomFace(t.AsFace(), normal));
          }
          if (e->FaceCount() == 0)
            continue;
          // This is a copy, so a later change of the cell shows only after the next BuildScene.
          e->m_value = cell.lit;
          CGeomGroup& group = GetGroup(600);
          e->m_tint = std::make_unique<CGeomEntity::STint>();
          e->m_tint->group = &group;
          // The tint points into its own entity. That entity lives on the heap, so the address
          // stays good when Keep moves the unique_ptr into the group.
          e->m_tint->data = &e->m_value;
          e->m_tint->value = &CellValue;
          Keep(600, std::move(e));
        }
      }
    }
  }
  const int type = op.GetEnclosureType();
  if ((type == 3 || type == 5 || type == 14 || type == 15) && !op.HasFeature(0x1))
    AddLabel(op, key);
}

void CBuildGeom::AddOpenings(SEMainEnclosure& host, int key) {
  XList<SEOpening>& openings = host.GetOpenings();
  for (int i = 0; i < openings.Length(); ++i) {
    SEOpening& op = openings[i];
    // Tested here as well as in AddEnclosure, because AddOpeningExtras makes no such test.
    if (op.HasFeature(0x400 | 0x100))
      continue;
    AddEnclosure(op, key, true);
    AddOpeningExtras(op, key);
  }
}

// Adds the columns, girders, lintels, linear heat bridges and fire bands of a wall as entities of
// their own. A part whose getter returns false is left out.
void CBuildGeom::AddWallParts(SEWall& wall, int key) {
  if (wall.HasFeature(0x400 | 0x100))
    return;
  // pl comes by reference, so it holds what the getter in the first argument filled in, whatever
  // the order of evaluation. tipsOf runs only for a part that exists and only while tips are
  // wanted.
  auto part = [&](bool ok, const AcDbPolyline& pl, int kind, auto tipsOf) {
    if (!ok)
      return;
    XList<SObjectTipEx> tips(1);
    if (SceneDetailSwitch())
      tipsOf(tips);
    AddPart(pl, kind, key, true, tips);
  };
  {
    AcDbPolyline pl;
    part(wall.GetColuEPolygon(pl), pl, 110, [&](XList<SObjectTipEx>& t) { wall.GetObjTipsOfColuE(t); });
  }
  {
    AcDbPolyline pl;
    part(wall.GetColuSPolygon(pl), pl, 110, [&](XList<SObjectTipEx>& t) { wall.GetObjTipsOfColuS(t); });
  }
  for (int i = 0; i < static_cast<int>(wall.GetMidColumnLst().size()); ++i) {
    AcDbPolyline pl;
    double h = 0;
    part(wall.GetColuMidPolygon(i, &pl, h), pl, 110, [&](XList<SObjectTipEx>& t) { wall.GetObjTipsOfColuMid(i, t); });
  }
  {
    AcDbPolyline pl;
    part(wall.GetGirderPolygon(SEWall::kGirder1, pl), pl, 110, [&](XList<SObjectTipEx>& t) { wall.GetObjTipsOfGirder1(t); });
  }
  {
    AcDbPolyline pl;
    part(wall.GetGirderPolygon(SEWall::kGirder2, pl), pl, 110, [&](XList<SObjectTipEx>& t) { wall.GetObjTipsOfGirder2(t); });
  }
  XList<SEOpening>& openings = wall.GetOpenings();
  for (int i = 0; i < openings.Length(); ++i) {
    AcDbPolyline pl;
    SEOpening& op = openings[i];
    part(op.GetLintelPolygon(pl), pl, 110, [&](XList<SObjectTipEx>& t) { op.GetObjTipsOfLintel(t); });
  }
  if (CVesStdSetting::g_stdSet.HasHeatBridgeFlag(0x10)) {
    XList<SELinearThermal> bridges(1);
    wall.GetLinearThermals(bridges);
    for (int i = 0; i < bridges.Length(); ++i) {
      // The polyline is owned and freed here; null means there is nothing to draw for this bridge.
      std::unique_ptr<AcDbPolyline> pl(bridges[i].GetPolygon());
      if (pl)
        part(true, *pl, 110, [&](XList<SObjectTipEx>& t) { bridges[i].GetObjTips(t); });
    }
  }
  {
    AcDbPolyline pl;
    part(wall.GetGirderPolygon(SEWall::kGirderBar, pl), pl, 115, [&](XList<SObjectTipEx>& t) { wall.GetObjTipsOfGirderBar(t); });
  }
  {
    AcDbPolyline pl;
    part(wall.GetGirderPolygon(SEWall::kGirderWall, pl), pl, 115, [&](XList<SObjectTipEx>& t) { wall.GetObjTipsOfGirderWall(t); });
  }
  const XList<AcDbPolyline>& bands = wall.GetAntiFireRgn();
  if (bands.Length() > 0) {
    auto e = std::make_unique<CGeomEntity>();
    e->m_key = key;
    // AddPolylineFaces reads the offset from the member, so it is raised for the bands and put
    // back for whatever follows. An offset of 0.01 becomes 0.012, which on a common plane puts the
    // bands just outside the wall parts. All bands of a wall form one entity.
    const double saved = m_faceOffset;
    m_faceOffset = 1.2 * saved;
    for (int i = 0; i < bands.Length(); ++i)
      AddPolylineFaces(bands[i], true, *e);
    m_faceOffset = saved;
    if (e->FaceCount() > 0) {
      if (SceneDetailSwitch())
        wall.GetObjTips(e->m_elementTips);
      Keep(120, std::move(e));
    }
  }
}

// storeyPtr must point to an SEStorey, since the cast does not check it.
void CBuildGeom::AddStorey(int key, void* storeyPtr) {
  SEStorey& storey = *static_cast<SEStorey*>(storeyPtr);
  XList<SEWall>& walls = storey.GetWalls();
  for (int i = 0; i < walls.Length(); ++i) {
    SEWall& wall = walls[i];
    // Skipping the wall here also leaves out its openings: AddOpenings tests each opening but not
    // the host.
    if (wall.HasFeature(0x400 | 0x100))
      continue;
    AddEnclosure(wall, key, false);
    AddOpenings(wall, key);
    AddWallParts(wall, key);
  }
  XList<SEFloor>& floors = storey.GetFloors();
  for (int i = 0; i < floors.Length(); ++i) {
    SEFloor& floor = floors[i];
    if (floor.HasFeature(0x400 | 0x100))
      continue;
    AddEnclosure(floor, key, false);
    AddOpenings(floor, key);
  }
  // The upright faces that close the volume under the roof slabs (the gables, the face under a
  // sloped roof's high edge, the step where two slabs meet), which the model counts with the roof.
  for (const SRoofGableFace& g : storey.GetRoofGableFaces()) {
    auto e = std::make_unique<CGeomEntity>();
    e->m_key = key;
    const std::vector<XPoint>& c = g.corners;
    // The face takes four corners, so a triangle repeats its first one; c must hold at least
    // three.
    e->AddFace(SGeomFace(X3DFace(c[0], c[1], c[2], c.size() > 3 ? c[3] : c[0]), g.normal));
    for (const XPoint& p : c)
      Grow(AcGePoint3d(p.x, p.y, p.z));
    Keep(SEEnclosure::kGableWall, std::move(e));
  }
  XList<SEDormer>& dormers = storey.GetDormersW();
  for (int i = 0; i < dormers.Length(); ++i) {
    XList<SEMainEnclosure> parts(1);
    // A dormer is broken into ordinary enclosures, which then go the same way as floors and their
    // openings.
    dormers[i].AsEnclosure(parts);
    for (int j = 0; j < parts.Length(); ++j) {
      if (parts[j].HasFeature(0x400 | 0x100))
        continue;
      AddEnclosure(parts[j], key, false);
      AddOpenings(parts[j], key);
    }
  }
  XList<SEBalcony>& balconies = storey.GetBalconys();
  for (int i = 0; i < balconies.Length(); ++i) {
    XList<SEWall> rails(1);
    SEFloor* slab = nullptr;
    if (!balconies[i].ToFloorWalls(rails, slab))
      continue;
    // The slab is freed at the end of each pass, after AddPart has made its own faces from the
    // polygon; it may be null.
    std::unique_ptr<SEFloor> slabOwner(slab);
    auto kindLine = [](const char* group) {
      XList<SObjectTipEx> tips(1);
      tips.Append(new SObjectTipEx("构件类型", CVesStdSetting::g_stdSet.StructGrpKey2Alias(group), ""));
      return tips;
    };
    for (int j = 0; j < rails.Length(); ++j)
      AddPart(rails[j].GetPolygon(), 101, key, false, kindLine("阳台栏板"));
    if (slab)
      AddPart(slab->GetPolygon(), 102, key, false, kindLine("阳台底板"));
  }
  DList<SEComplexObject3d>& shades = storey.GetShades();
  for (int i = 0; i < shades.Length(); ++i) {
    SEComplexObject3d* obj = shades[i];
    if (!obj || !obj->IsValid())
      continue;
    auto e = std::make_unique<CGeomEntity>();
    e->m_key = key;
    const XList<X3DFace>& faces = obj->GetFaces();
    for (int j = 0; j < faces.Length(); ++j)
      e->AddFace(SGeomFace(faces[j]));
    // The box grows by the extents the object reports, not by the corners of its faces.
    AcDbExtents ext;
    obj->GetExtend(ext);
    Grow(ext.minPoint());
    Grow(ext.maxPoint());
    Keep(100, std::move(e));
  }
}

// Adds the surrounding buildings as prisms, then the shading objects that belong to no storey. All
// get kind 100 and key 0, which BuildScene puts first in the list of storey keys.
void CBuildGeom::AddSite() {
  DList<SEBuildingOutline>& outlines = m_building->GetOtherBuildings();
  for (int i = 0; i < outlines.Length(); ++i) {
    SEBuildingOutline* o = outlines[i];
    if (!o || !o->IsValid())
      continue;
    auto e = std::make_unique<CGeomEntity>();
    e->m_key = 0;
    const XPoly2D& poly = o->GetOutline();
    const double z0 = o->GetBottom(), z1 = o->GetTopElev();
    const std::size_t n = poly.GetCount();
    for (std::size_t k = 0; k < n; ++k) {
      const XPoint& a = poly[k];
      // The modulo closes the outline: with four corners the last wall runs from corner 3 back to
      // corner 0.
      const XPoint& b = poly[(k + 1) % n];
      e->AddFace(SGeomFace(X3DFace(XPoint(a.x, a.y, z0), XPoint(b.x, b.y, z0), XPoint(b.x, b.y, z1), XPoint(a.x, a.y, z1))));
    }
    XPolygonEx polygon;
    for (std::size_t k = 0; k < n; ++k)
      polygon.AppendNode(XPoint(poly[k].x, poly[k].y, 0.0));
    std::vector<XTriangle> triangles;
    polygon.Trianglize(triangles);
    for (XTriangle t : triangles) {
      // Once counter-clockwise seen from above, the triangle serves as the top; the bottom is the
      // same one with two corners swapped, so that it faces down.
      if (t.GetNormal().z < 0)
        std::swap(t[1], t[2]);
      XTriangle top = t;
      for (int k = 0; k < 3; ++k)
        top[k].z = z1;
      e->AddFace(SGeomFace(top.AsFace(), XPoint(0, 0, 1)));
      XTriangle bottom = t;
      std::swap(bottom[1], bottom[2]);
      for (int k = 0; k < 3; ++k)
        bottom[k].z = z0;
      e->AddFace(SGeomFace(bottom.AsFace(), XPoint(0, 0, -1)));
    }
    if (SceneDetailSwitch())
      o->GetObjTips(e->m_elementTips);
    AcDbExtents ext;
    o->GetExtend(ext);
    Grow(ext.minPoint());
    Grow(ext.maxPoint());
    Keep(100, std::move(e));
  }
  DList<SEComplexObject3d>& objects = m_building->GetOtherShades();
  for (int i = 0; i < objects.Length(); ++i) {
    SEComplexObject3d* obj = objects[i];
    if (!obj || !obj->IsValid())
      continue;
    auto e = std::make_unique<CGeomEntity>();
    e->m_key = 0;
    const XList<X3DFace>& faces = obj->GetFaces();
    for (int j = 0; j < faces.Length(); ++j)
      e->AddFace(SGeomFace(faces[j]));
    AcDbExtents ext;
    obj->GetExtend(ext);
    Grow(ext.minPoint());
    Grow(ext.maxPoint());
    Keep(100, std::move(e));
  }
}

// Puts opaque groups first and translucent ones after them by rising kind, as blending needs what
// lies behind to be drawn already. Opaque groups are not swapped with each other and keep their
// order. Translucent 22, opaque 1, translucent 3 end as 1, 3, 22.
void CBuildGeom::SortGroups() {
  auto& groups = SceneGroups();
  auto translucent = [](const CGeomGroup& g) { return g.HasFlag(kGroupTranslucent); };
  // Written as pass + 1 because the size is unsigned: size - 1 would wrap round for an empty list.
  for (std::size_t pass = 0; pass + 1 < groups.size(); ++pass)
    for (std::size_t i = 0; i + 1 < groups.size() - pass; ++i) {
      const CGeomGroup& a = *groups[i];
      const CGeomGroup& b = *groups[i + 1];
      if ((translucent(a) && !translucent(b)) || (translucent(a) && translucent(b) && a.m_kind > b.m_kind))
        std::swap(groups[i], groups[i + 1]);
    }
}

// Places the eye by the length of the box's diagonal. A box from (0, 0, 0) to (30, 40, 0) has d =
// 50 and centre (15, 20, 0): the perspective eye is at (-35, -30, 50), otherwise it is straight
// above at (15, 20, 50).
void CBuildGeom::SetHomeView() {
  if (m_min.x > m_max.x || m_min.y > m_max.y || m_min.z > m_max.z)
    return; // nothing in the scene
  const AcGePoint3d c((m_min.x + m_max.x) / 2, (m_min.y + m_max.y) / 2, (m_min.z + m_max.z) / 2);
  const double d = m_min.distanceTo(m_max);
  CViewCamera& cam = Camera();
  const AcGePoint3d eye = cam.m_perspective ? AcGePoint3d(c.x - d, c.y - d, c.z + d) : AcGePoint3d(c.x, c.y, c.z + d);
  cam.m_eye = eye;
  cam.m_target = c;
  cam.SetHome(eye, c);
}

// Without a building the old scene is left as it is. Otherwise everything is made anew, and
// sorting, extents and home view have to wait until the last storey has been added.
bool CBuildGeom::BuildScene() {
  if (!m_building)
    return false;
  ViewColours().Load();
  BuildingTips().Reset();
  m_building->GetObjTips(BuildingTips());
  // The box starts inverted, so the first point Grow receives becomes both corners. If none comes,
  // SetHomeView finds min above max and leaves the camera alone.
  m_min.set(1e10, 1e10, 1e10);
  m_max.set(-1e10, -1e10, -1e10);
  ClearScene();
  m_storeyKeys.clear();
  m_nextNumber = 0;
  AddSite();
  m_storeyKeys.push_back(0);
  XList<SEStorey>& storeys = m_building->GetStoreys();
  for (int i = 0; i < storeys.Length(); ++i) {
    const int key = storeys[i].GetStoreyIndex();
    m_storeyKeys.push_back(key);
    AddStorey(key, &storeys[i]);
  }
  SortGroups();
  SetModelExtents(m_min, m_max);
  SetHomeView();
  AddAxes();
  return true;
}

void CBuildGeom::SetSunDirection(const XPoint& direction) {
  CEmulateCtrl::SetSunDirection(direction);
  if (m_building)
    m_building->CalShadeRatio(direction, false);
}

// Switches the labels of one storey at once but remembers the setting for the whole scene: the
// next BuildScene gives it to the labels of all storeys. Of the three kinds tested, 302 is the one
// AddLabel uses.
void CBuildGeom::SetLabelsVisible(int key, bool visible) {
  m_labelsVisible = visible;
  for (auto& g : SceneGroups())
    if (g->m_kind == 300 || g->m_kind == 301 || g->m_kind == 302)
      for (auto& e : g->m_entities)
        if (e->m_key == key)
          e->m_visible = visible;
}

// The home view is computed again from the box of the last build; without a window the repaint is
// skipped.
void CBuildGeom::ResetView() {
  SetHomeView();
  InitView();
  if (GetSafeHwnd())
    Invalidate();
}
