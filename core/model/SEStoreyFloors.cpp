// SEStoreyFloors.cpp - the floors between a storey and the storey below, cut from both plans, and
// the storey's floor flags and exterior floor areas.
#include "model/SEStorey.h"

#include "model/ModelSetupSettings.h"
#include "model/SEBuilding.h"
#include "model/SEFloor.h"
#include "model/SESpace.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"
#include "model/StoreyPassUtil.h"

#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "draftkernel/PlanBoxGrid.h"
#include "foundation/RegionBoolean.h"
#include "foundation/SVeskUtil.h"

#include "base/AdsOut.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcDbRegion.h"
#include "cad/AcGePlane.h"
#include "draftkernel/PolyConvert.h"
#include "draftkernel/XPushPrec.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <vector>

namespace {

// Face usages of roof planes that are openings or overhanging floors rather than roofs.
bool IsRoofUsage(int usage) { return usage != 3 && usage != 6 && usage != 7 && usage != 8; }

const CCurEnvSetting* ProjectSettings(const SEBuilding* b) {
  if (b && b->GetWorkSet())
    return &b->GetWorkSet()->m_curEnvSetting;
  return GetCurEnvSettingPtr();
}

// A storey with plain roof planes leaves its floors to the roofs while the project refuses mixed
// roofs.
bool SkipsFloorCut(const SEStorey& t) {
  const CCurEnvSetting* env = ProjectSettings(t.GetBuilding());
  if (!env || !env->GetBitInf(CCurEnvSetting::BI_NO_MIXED_ROOF))
    return false;
  const XList<SRoofPlane>& planes = t.GetRoofPlanes();
  for (int i = 0; i < planes.Length(); ++i)
    if (!planes[i].HasWallData() && IsRoofUsage(planes[i].m_nFaceUsage))
      return true;
  return false;
}

void AppendWallLines(const XList<SEWall>& walls, std::vector<XCurveSegment>& segs) {
  for (int i = 0; i < walls.Length(); ++i) {
    XPoint a = walls[i].GetStartPoint(), b = walls[i].GetEndPoint();
    a.z = b.z = 0.0;
    segs.emplace_back(a, b);
  }
}

void WritePoint(const XPoint& p) { adsout << p.x << "," << p.y << "," << p.z; }

// The ceiling message of a cell too large for the room below.
void ReportCeiling(const SESpace& sl, double cellArea, double fm) {
  adsout << "\n发现一块天花板面积大于房间" << sl.GetCode() << "的基线面积，忽略处理!"
         << "\n基线面积(m2)=" << sl.GetBaseArea() * fm << "; 天花板面积(m2)=" << cellArea * fm;
}

// The floor's construction between the room above and what lies below it.
void SetLevelFloorStruct(SEFloor& f, const SESpace* su, const SESpace* sl, const SEStorey& t) {
  if (su && sl) {
    const bool upAir = su->IsAirControl(), downAir = sl->IsAirControl();
    if (upAir == downAir)
      f.SetStructId(su->GetFloorStructId());
    else if (CVesStdSetting::g_stdSet.IfShowOpeningGrdTopFlr() && upAir && !downAir && sl->GetIfOpeningRoom())
      f.SetStructId(su->GetOpeningGrdTopFlrStructId());
    else
      f.SetStructId(su->GetUnHtFloorStructId());
  } else if (su) {
    f.SetInsulate(su->HasFeature(SESpace::kExtFloorInsulated));
    f.SetStructId(t.GetStoreyIndex() < 0 ? su->GetInsideGroundStructId() : su->GetExFloorStructId());
  }
}

// A glazed roof over a room: a skylight in the whole face, hosted by the floor.
void AddGlazedRoof(SEStorey& t, SEFloor& f, const AcDbPolyline& pl) {
  SEWindow* w = NewWindow(t.GetBuilding());
  w->SetID(f.GetID());
  w->SetHandle(f.GetHandle());
  w->SetStructId(f.GetStructureId());
  w->SetFeature(f.GetFeatures(), true);
  w->SetPolygon(pl);
  w->SetWidth(f.GetWidth());
  w->SetOrientType(f.GetOrientType());
  w->SetStorey(&t);
  XPoly2D world; // PolyConvert gives world coordinates already
  if (PolyConvert(&pl, world))
    w->SetLocation(world.Center());
  t.GetLouvers().Append(w);
  f.AddOpening(w);
  w->SetHost(&f);
  f.SetStructId(-1);
}

// The spaces of a storey by where they lie, for the many points a floor cut asks about: Hit answers
// as SEStorey::HitSpace does (the first space of the storey's list whose plan boundary holds the
// point strictly), looking only at the spaces whose boxes hold the point. The spaces must not change
// while it is used.
class SpaceFinder {
public:
  explicit SpaceFinder(const SEStorey* storey) : m_grid(Entries(storey, m_entries), std::max(_distSnap, 0.0)) {}

  SESpace* Hit(const XPoint& p) const {
    std::vector<int> candidates;
    m_grid.Candidates(p.x, p.y, candidates);
    // The candidates come in the storey's order: the first that holds the point answers.
    for (int i : candidates) {
      const Entry& e = m_entries[static_cast<std::size_t>(i)];
      if ((XPoint(p.x, p.y, 0.0) & e.plan) == XPoly2D::kInside)
        return e.space;
    }
    return nullptr;
  }

private:
  struct Entry {
    SESpace* space;
    XPoly2D plan; // the boundary at elevation 0
  };
  // The entries of the storey's spaces and their plan boxes (strictly inside lies inside the box of
  // a boundary without arcs; one with arcs is tried everywhere).
  static std::vector<PlanBoxGrid::Box> Entries(const SEStorey* storey, std::vector<Entry>& entries) {
    std::vector<PlanBoxGrid::Box> boxes;
    if (!storey)
      return boxes;
    const XList<SESpace>& spaces = storey->GetSpaces();
    for (int i = 0; i < spaces.Length(); ++i) {
      Entry e{&spaces[i], spaces[i].GetBoundary()};
      e.plan.SetElevation(0.0);
      XPoint lo, hi;
      e.plan.GetExtend(lo, hi);
      if (e.plan.HasArc() || e.plan.GetCount() == 0)
        boxes.push_back({1, 1, -1, -1});
      else
        boxes.push_back({lo.x, lo.y, hi.x, hi.y});
      entries.push_back(std::move(e));
    }
    return boxes;
  }

  std::vector<Entry> m_entries;
  PlanBoxGrid m_grid;
};

} // namespace

bool SEStorey::CalFloors(SEStorey* below) {
  if (SkipsFloorCut(*this))
    return true;
  SEBuilding* b = m_pBuilding;
  std::vector<XCurveSegment> segs;
  AppendWallLines(m_walls, segs);
  if (below)
    AppendWallLines(below->m_walls, segs);
  if ((m_roofGeoms.Length() > 0 || m_roofPlanes.Length() > 0) && below) {
    for (int i = 0; i < m_roofGeoms.Length(); ++i)
      StoreyPass::AppendPlanEdges(m_roofGeoms[i].m_outline, segs);
    if (below->m_walls.Length() > 0)
      for (int i = 0; i < m_roofPlanes.Length(); ++i)
        StoreyPass::AppendPlanEdges(m_roofPlanes[i].m_outline, segs);
  }

  const int unit = StoreyPass::UnitState(b);
  const double w = StoreyPass::WallSnap(b);
  const double amin = unit == SEBuilding::kUnitMeter ? 0.001 : unit == SEBuilding::kUnitMM ? 1000.0 : w * w;
  const double fm = unit == SEBuilding::kUnitMeter ? 1.0 : 0.000001;
  const double tooLarge = 500.0 * amin;

  std::vector<XPoly2D> cells;
  try {
    if (!StoreyPass::SearchCells(segs, w, w / 2, 0.0, cells))
      return false;
  } catch (const std::exception&) {
    adsout << "\n " << m_iIndex << "层楼板分割发生例外情况!";
    return false;
  }

  const SpaceFinder above(this), under(below);
  const StoreyPass::RoofPlaneFinder roofs(m_roofGeoms);
  for (const XPoly2D& cell : cells) {
    XPoint pt;
    if (!StoreyPass::CellTestPoint(cell, pt) || HitRoofPlane2(pt))
      continue;
    SESpace* su = above.Hit(pt);
    SESpace* sl = below ? under.Hit(pt) : nullptr;
    AcGePlane plane;
    SRoofGeom* g = nullptr;
    const bool roof = roofs.Hit(pt, plane, g);
    const double area = cell.Area();
    if (roof && !sl) {
      AcDbPolyline pl;
      if (!su && SVeskUtil::PolyPrj2Plane(cell, plane, pl))
        AddShadeFace(pl);
      continue;
    }
    if (roof && su)
      continue;
    if (!roof && !su && !sl) {
      if (HitSkySpace(pt) || (below && below->HitSkySpace(pt)))
        continue;
      if ((HitOutline(pt) || (below && below->HitOutline(pt))) && area * fm > 0.15) {
        adsout << "\n " << m_iIndex << "层楼板(面积=" << area * fm << "m2)找不到所属房间!" << " 楼板中的测试点:";
        WritePoint(pt);
      }
      continue;
    }
    if (cell.GetCount() < 3 || area < amin)
      continue;

    if (roof) { // a sloped ceiling of the room below
      if (area - sl->GetBaseArea() > tooLarge) {
        if (g_iFloorCheck)
          ReportCeiling(*sl, area, fm);
        continue;
      }
      AcDbPolyline pl;
      if (!SVeskUtil::PolyPrj2Plane(cell, plane, pl))
        continue;
      std::unique_ptr<SEFloor> f(NewFloor(b));
      f->SetPolygon(pl);
      if (g) {
        if (!g->m_id.isNull())
          f->SEObject::InitFrom(g->m_id);
        f->SetStructId(g->m_nStructId);
        f->SetSideStructId(g->m_nSideStructId);
        if (g->m_nBordType == 1)
          f->SetFeature(SEEnclosure::kAdiabatic, true);
        else if (g->m_nBordType == 2)
          f->SetFeature(SEEnclosure::kSlabMode2, true);
      }
      f->SetUpSpace(nullptr);
      f->SetDownSpace(sl);
      f->SetWidth(StoreyPass::PlaneWidth(pl));
      f->SetStorey(this);
      if (g && g->m_nBordType == 3)
        AddGlazedRoof(*this, *f, pl);
      SEFloor* floor = f.release();
      m_floors.Append(floor);
      sl->AddCeiling(floor);
      continue;
    }

    // A level floor between the room above and the room below.
    if (sl && area - sl->GetBaseArea() > tooLarge) {
      if (g_iFloorCheck)
        ReportCeiling(*sl, area, fm);
      continue;
    }
    if (su && area - su->GetBaseArea() > tooLarge) {
      if (g_iFloorCheck)
        adsout << "\n发现一块地板面积大于房间" << su->GetCode() << "的基线面积，忽略处理!"
               << "\n基线面积(m2)=" << su->GetBaseArea() * fm << "; 地板面积(m2)=" << area * fm;
      continue;
    }
    XPoly2D flat = cell;
    flat.SetElevation(su ? su->GetLocation().z : m_dElevation);
    std::unique_ptr<AcDbPolyline> pl(NewPolyline(flat));
    std::unique_ptr<SEFloor> f(NewFloor(b));
    f->SetUpSpace(su);
    f->SetDownSpace(sl);
    f->SetPolygon(*pl);
    f->SetWidth(StoreyPass::PlanWidth(cell));
    f->SetStorey(this);
    f->SetFeature(SEEnclosure::kStoreyFloor, true);
    SetLevelFloorStruct(*f, su, sl, *this);
    SEFloor* floor = f.release();
    m_floors.Append(floor);
    if (su)
      su->AddFloor(floor);
    if (sl)
      sl->AddCeiling(floor);
  }
  if (b && !cells.empty())
    b->DropCachedList();
  return true;
}

void SEStorey::SetFloorInsulate(bool on) {
  for (int i = 0; i < m_floors.Length(); ++i)
    if (m_floors[i].HasFeature(SEEnclosure::kStoreyFloor))
      m_floors[i].SetInsulate(on);
}

void SEStorey::SetFloorEmpty(bool on) {
  for (int i = 0; i < m_floors.Length(); ++i) {
    SEFloor& f = m_floors[i];
    if (f.HasFeature(SEEnclosure::kStoreyFloor) && f.IsRoofEnclosure())
      f.SetEmpty(on);
  }
}

double SEStorey::CalExtFloorArea() const {
  double sum = 0.0;
  for (int i = 0; i < m_floors.Length(); ++i)
    if (m_floors[i].GetEnclosureType() == SEEnclosure::kOverhangFloor)
      sum += m_floors[i].GetBaseArea();
  return sum;
}

double SEStorey::CalRoofFloorArea() const {
  double sum = 0.0;
  for (int i = 0; i < m_floors.Length(); ++i)
    if (m_floors[i].IsRoofEnclosure())
      sum += m_floors[i].GetBaseArea();
  return sum;
}

namespace {

// Area of this storey's outlines less the outlines of the storey below (model units²); none when a
// region boolean fails.
std::optional<double> OverhangOutlineArea(const SEStorey& t, const SEStorey* below, int unit, std::string* reason) {
  if (g_iNoDbRegion) {
    // The storey outlines run clockwise; the boolean takes counter-clockwise outers (given as they
    // stand, it refused them and an overhang measured none).
    DList<XPoly2D> mine(1), under(1);
    StoreyPass::AddOutlinesReversed(const_cast<SEStorey&>(t).GetOutlines(), mine);
    if (below)
      StoreyPass::AddOutlinesReversed(const_cast<SEStorey*>(below)->GetOutlines(), under);
    return RegionBooleanAreaOf(mine, under, kRegionDifference, unit == SEBuilding::kUnitMeter ? 1000.0 : 1.0, reason);
  }
  std::unique_ptr<AcDbRegion> mine(t.GetRegion());
  if (!mine)
    return 0.0;
  if (below) {
    std::unique_ptr<AcDbRegion> under(below->GetRegion());
    if (under && mine->booleanOper(AcDb::kBoolSubtract, under.get()) != Acad::eOk)
      return std::nullopt;
  }
  double area = 0.0;
  if (mine->getArea(area) != Acad::eOk)
    return std::nullopt;
  return area;
}

} // namespace

std::optional<double> SEStorey::CalExtFloorArea(const SEStorey* below, std::string* reason) const {
  const SEBuilding* b = m_pBuilding;
  if (!b)
    return 0.0;
  if (b->IsHasRoofGeomEx())
    return CalExtFloorArea();
  const bool surfFlag4 = CVesStdSetting::g_stdSet.HasBldgSurfAreaFlag(4);
  if (m_iIndex < 1)
    return 0.0;
  if (m_iIndex == 1) {
    if (surfFlag4)
      return 0.0;
    double sum = 0.0;
    for (int i = 0; i < m_floors.Length(); ++i) {
      SEFloor& f = m_floors[i];
      if (f.GetEnclosureType() != SEEnclosure::kOverhangFloor)
        continue;
      const SESpace* s = f.GetUpSpace() ? f.GetUpSpace() : f.GetDownSpace();
      if (s && s->GetUsage().find("封闭阳台") != std::string::npos)
        sum += f.GetBaseArea();
    }
    return sum;
  }
  const int unit = StoreyPass::UnitState(b);
  const std::optional<double> outline = OverhangOutlineArea(*this, below, unit, reason);
  if (!outline)
    return std::nullopt;
  double area = *outline;
  int exterior = 0, subtracted = 0;
  for (int i = 0; i < m_floors.Length(); ++i) {
    SEFloor& f = m_floors[i];
    if (f.GetEnclosureType() != SEEnclosure::kOverhangFloor)
      continue;
    ++exterior;
    if (f.IsInsulate() || (f.GetEnclosureType2() == SEEnclosure::kBalconyBottomSlab && surfFlag4)) {
      area -= f.GetBaseArea();
      ++subtracted;
    }
  }
  if (exterior > 0 && subtracted == exterior)
    return 0.0;
  const double least = unit == SEBuilding::kUnitMM ? 100000.0 : 0.1;
  return area < least ? 0.0 : area;
}
