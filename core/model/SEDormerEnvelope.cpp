// SEDormerEnvelope.cpp - what a dormer adds to the envelope: its constructions, its envelope and
// window areas per orientation, its items in the weighted means, and its faces as model elements.
#include "model/SEDormer.h"

#include "model/FaceGeometry.h"
#include "model/ModelModes.h"
#include "model/SCalItem.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "model/SEFloor.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"

#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "base/NumberText.h"
#include "draftkernel/StdAngle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// Items below these weights (model units²) are not made.
constexpr double kMinItemArea = 0.001;
constexpr double kMinWallItemArea = 0.00001;
// An ordinary roof item this much larger than the dormer's roof is the main roof the dormer sits on.
constexpr double kMainRoofMargin = 0.5;
// The object kinds of dormer items (0 is an ordinary model element).
constexpr int kRoofItem = 5, kWallItem = 6, kWindowItem = 7;

TMatStruct* StructOf(const TWorkSet* ws, int id) {
  if (!ws || id <= 0)
    return nullptr;
  return const_cast<TWorkSet*>(ws)->m_structLib.GetStruct(static_cast<long>(id), nullptr);
}

bool ValidOrient(int o) { return o >= 0 && o <= 5; }
} // namespace

TWorkSet* SEDormer::GetWorkSet() const {
  const SEBuilding* b = m_pStorey ? m_pStorey->GetBuilding() : nullptr;
  return b ? b->GetWorkSet() : nullptr;
}

int SEDormer::GetDefaultStructId(const char* group) const {
  TWorkSet* ws = GetWorkSet();
  if (!ws || !group || !ws->m_structLib.GetStructGroup(group))
    return 0;
  TMatStruct* first = ws->m_structLib.IndexStruct(0, group);
  // A first construction whose id is not one whole number is no default: 0, as for none.
  const std::optional<long> id = first ? first->ReadId() : std::nullopt;
  return id ? static_cast<int>(*id) : 0;
}

int SEDormer::GetApplyRoofId() const {
  return StructOf(GetWorkSet(), m_iRoofStructId) ? m_iRoofStructId : GetDefaultStructId("屋顶");
}

int SEDormer::GetApplyWallId() const {
  return StructOf(GetWorkSet(), m_iWallStructId) ? m_iWallStructId : GetDefaultStructId("外墙");
}

int SEDormer::GetApplyWindowId() const {
  return StructOf(GetWorkSet(), m_iWinStructId) ? m_iWinStructId : GetDefaultStructId("外窗");
}

double SEDormer::GetWallUValue() const {
  TMatStruct* st = StructOf(GetWorkSet(), GetApplyWallId());
  return st ? st->GetUValue(0) : 0.0;
}

double SEDormer::GetWindowUValue() const {
  TMatStruct* st = StructOf(GetWorkSet(), GetApplyWindowId());
  return st ? st->GetUValue(0) : 0.0;
}

double SEDormer::GetRoofUValue() const {
  TMatStruct* st = StructOf(GetWorkSet(), GetApplyRoofId());
  return st ? st->GetUValue(0) : 0.0;
}

double SEDormer::GetWallDValue() const {
  TMatStruct* st = StructOf(GetWorkSet(), GetApplyWallId());
  return st ? st->GetDValue() : 0.0;
}

double SEDormer::GetRoofDValue() const {
  TMatStruct* st = StructOf(GetWorkSet(), GetApplyRoofId());
  return st ? st->GetDValue() : 0.0;
}

double SEDormer::GetWindowSC() const {
  TMatStruct* st = StructOf(GetWorkSet(), GetApplyWindowId());
  if (!st)
    return 1.0;
  const double sc = st->GetSC();
  if (!(sc < 1.0))
    return 1.0;
  return sc <= 0.0 ? 0.0 : sc;
}

int SEDormer::GetWinGlassLayer() const {
  TMatStruct* st = StructOf(GetWorkSet(), GetApplyWindowId());
  const int n = st ? st->GetWinNumLayer() : 0;
  return n >= 1 && n <= 3 ? n : 2;
}

void SEDormer::GetOrientClasses(int& front, int& left, int& right) const {
  // The front wall looks against the dormer's direction (which runs up the main roof).
  const double facing = AsStdAngle(std::atan2(m_direction.y, m_direction.x) + std::numbers::pi);
  const double toDeg = 180.0 / std::numbers::pi;
  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  front = std.CalAzimuthType(facing * toDeg, nullptr);
  left = std.CalAzimuthType(AsStdAngle(facing + std::numbers::pi / 2.0) * toDeg, nullptr);
  right = std.CalAzimuthType(AsStdAngle(facing - std::numbers::pi / 2.0) * toDeg, nullptr);
}

// The window-to-wall ratios of the facades are those of the storeys' walls; a dormer sits on the
// roof above them, and its window lights the roof space like a skylight. So the whole dormer
// counts with the roof: its window is a roof window and its walls are roof surface.
int SEDormer::GetWinOrient() const { return Vesk::kUp; }

// Its ratios aside, the window is an upright window in the dormer's front: it faces as the front does.
int SEDormer::GetWinFacing() const {
  int front = 0, left = 0, right = 0;
  GetOrientClasses(front, left, right);
  return front;
}

double SEDormer::CalEnvelopArea(int o) const { return o == Vesk::kUp ? RoofEnvelopeArea() : 0.0; }

double SEDormer::CalWinArea(int o) const {
  if (g_iBayWinAreaMode == 2)
    return 0.0;
  return o == GetWinOrient() ? m_dWinArea : 0.0;
}

void SEDormer::ScaleWinSize(int o, double f) {
  if (o == -1 || o == GetWinOrient())
    m_dWinArea *= f * f;
}

namespace {
SCalItem* NewDormerItem(SCalItem* item, const SEDormer& d, int kind, double weight, int structId, double k,
                        double value2) {
  item->m_pStorey = d.GetStorey();
  item->m_sName = d.GetHandle();
  item->m_iType = kind;
  item->m_dWeight = weight;
  item->m_iStructId = structId;
  item->m_dK = k;
  item->m_dValue2 = value2;
  return item;
}
} // namespace

void SEDormer::AddEnclosureK(SCalMeanValue& acc, int o, int type, bool) const {
  if (type == SEEnclosure::kRoof || type == SEEnclosure::kPerimeterRoof) {
    if (g_iBaySlabMode == 2)
      return;
    const double area = m_dTopRoofArea - m_dBotRoofArea;
    if (!(area > kMinItemArea))
      return;
    SCalItem* item = NewDormerItem(new SCalItem, *this, kRoofItem, area, GetApplyRoofId(), GetRoofUValue(),
                                   GetRoofDValue());
    item->m_orients.SetOrient(Vesk::kUp);
    acc.Append(item);
    return;
  }
  if (o < -1 || o > 4)
    return;
  if (type == SEEnclosure::kExtWall) {
    if (g_iBaySlabMode == 2)
      return;
    int front = 0, left = 0, right = 0;
    GetOrientClasses(front, left, right);
    // The front wall's window is a window item of its own; each of the two side walls is one
    // whole triangle.
    double area = 0.0;
    SOrients set;
    if (front == o || o == -1) {
      area = FWallArea2();
      set.SetOrient(front);
    }
    if (left == o || o == -1) {
      area += m_dSideWallArea;
      set.SetOrient(left);
    }
    if (right == o || o == -1) {
      area += m_dSideWallArea;
      set.SetOrient(right);
    }
    if (!(area > kMinWallItemArea))
      return;
    SCalItem* item =
        NewDormerItem(new SCalItem, *this, kWallItem, area, GetApplyWallId(), GetWallUValue(), GetWallDValue());
    item->m_orients = set;
    acc.Append(item);
    return;
  }
  if (type == SEEnclosure::kExtWindow) {
    if (g_iBayWinMode == 2 || (o != -1 && o != GetWinOrient()))
      return;
    if (!(m_dWinArea > kMinItemArea))
      return;
    // An item of the enclosures' K and D, as a window of a wall gives it: the second value is the
    // construction's D, so that the per-construction sums take it with the other windows of its
    // construction (the SC items of AddExtWinK and AddCalWinKSC carry the SC).
    const TMatStruct* st = StructOf(GetWorkSet(), GetApplyWindowId());
    SCalItem* item = NewDormerItem(new SCalItem, *this, kWindowItem, m_dWinArea, GetApplyWindowId(),
                                   GetWindowUValue(), st ? st->GetDValue() : 0.0);
    item->m_orients.SetOrient(GetWinOrient());
    acc.Append(item);
  }
}

void SEDormer::AddExtWallKD(int o, SCalMeanValue& acc) {
  if (o == Vesk::kUp) {
    if (g_iBaySlabMode == 2 || !(m_dTopRoofArea > kMinItemArea))
      return;
    SCalItem* item = NewDormerItem(new SCalItem, *this, kRoofItem, m_dTopRoofArea, GetApplyRoofId(),
                                   GetRoofUValue(), GetRoofDValue());
    item->m_orients.SetOrient(Vesk::kUp);
    acc.Append(item);
    // The main roof under the dormer loses the part the dormer covers.
    for (int i = 0; i < acc.Length(); ++i) {
      SCalItem& it = *acc[i];
      if (it.m_iType == SCalItem::kElement && it.m_dWeight > m_dTopRoofArea + kMainRoofMargin) {
        it.m_dWeight -= m_dBotRoofArea;
        break;
      }
    }
    return;
  }
  if (o < -1 || o > 3)
    return;
  if (o != -1) {
    int front = 0, left = 0, right = 0;
    GetOrientClasses(front, left, right);
    if (front != o && left != o && right != o)
      return;
  }
  AddEnclosureK(acc, o, SEEnclosure::kExtWall, false);
}

void SEDormer::AddExtWinK(SCalMeanValue& acc, int o, int glassLayers, bool skip, bool) const {
  if (skip || g_iBayWinMode == 2 || o < -1 || o > 4)
    return;
  if (glassLayers != 0 && glassLayers != GetWinGlassLayer())
    return;
  const int winOrient = GetWinOrient();
  if ((o != -1 && o != winOrient) || !(m_dWinArea > kMinItemArea))
    return;
  SCalItem* item = NewDormerItem(new SCalItem, *this, kWindowItem, m_dWinArea, GetApplyWindowId(),
                                 GetWindowUValue(), GetWindowSC());
  if (ValidOrient(winOrient))
    item->m_orients.SetOrient(winOrient);
  acc.Append(item);
}

void SEDormer::AddCalWinKSC(int, int o, SCalMeanValue& acc, int) const {
  if (g_iBayWinMode == 2 || o < -1 || o > 4)
    return;
  const int winOrient = GetWinOrient();
  if ((o != -1 && o != winOrient) || !(m_dWinArea > kMinItemArea))
    return;
  auto* item = new SCalWinSC;
  NewDormerItem(item, *this, kWindowItem, m_dWinArea, GetApplyWindowId(), GetWindowUValue(), GetWindowSC());
  item->m_sLabel = m_sLabel;
  if (ValidOrient(winOrient))
    item->m_orients.SetOrient(winOrient);
  acc.Append(item);
}

void SEDormer::AddFacingWinKSC(int o, SCalMeanValue& acc) const {
  if (g_iBayWinMode == 2 || !(m_dWinArea > kMinItemArea))
    return;
  const int facing = GetWinFacing();
  if (o != -1 && o != facing)
    return;
  auto* item = new SCalWinSC;
  NewDormerItem(item, *this, kWindowItem, m_dWinArea, GetApplyWindowId(), GetWindowUValue(), GetWindowSC());
  item->m_sLabel = m_sLabel;
  if (ValidOrient(facing))
    item->m_orients.SetOrient(facing);
  acc.Append(item);
}

namespace {
// Half the extent along the first axis of the polyline's own plane coordinates.
double HalfExtentX(const AcDbPolyline& pl) {
  if (pl.numVerts() == 0)
    return 0.0;
  double lo = 1e300, hi = -1e300;
  for (unsigned i = 0; i < pl.numVerts(); ++i) {
    AcGePoint2d p;
    pl.getPointAt(i, p);
    lo = std::min(lo, p.x);
    hi = std::max(hi, p.x);
  }
  return (hi - lo) / 2.0;
}

// A wall of the dormer's face: its outline, left space, construction, exterior, and its base line
// `half` either side of the face's centre across its azimuth.
SEWall* DormerWall(const SEBuilding* b, const AcDbPolyline& face, SESpace* under, int structId, double width,
                   double half, SEStorey* storey) {
  SEWall* w = ::NewWall(b);
  w->SetPolygon(face);
  w->SetLeftSpace(under);
  w->SetStructureId(structId);
  w->SetWidth(width);
  w->SetCatalog(SEWall::kCatalogExterior);
  w->SetStorey(storey);
  XPoint c;
  w->GetFaceCentre(c);
  const double az = w->GetAzimuth();
  w->SetStartPoint(c + XPoint(std::cos(az - std::numbers::pi / 2.0), std::sin(az - std::numbers::pi / 2.0), 0.0) * half);
  w->SetEndPoint(c + XPoint(std::cos(az + std::numbers::pi / 2.0), std::sin(az + std::numbers::pi / 2.0), 0.0) * half);
  return w;
}
} // namespace

int SEDormer::AsEnclosure(XList<SEMainEnclosure>& out) const {
  // Without a storey there is no building to make the elements: nothing is made.
  if (!m_pStorey)
    return 0;
  const SEBuilding* b = m_pStorey->GetBuilding();
  SESpace* under = nullptr;
  if (const SEStorey* below = m_pStorey->GetPrevStorey())
    under = below->HitSpace(GetInnerLoc2D());

  int n = 0;
  for (int i = 0; i < m_roofFaces.Length(); ++i) {
    SEFloor* f = ::NewFloor(b);
    f->SetPolygon(m_roofFaces[i]);
    f->SetWidth(std::sqrt(f->GetBaseArea()));
    f->SetLeftSpace(under);
    f->SetStructureId(m_iRoofStructId);
    f->SetStorey(m_pStorey);
    out.Append(f);
    ++n;
  }
  if (m_frontWall.numVerts() >= 3) {
    SEWall* front = DormerWall(b, m_frontWall, under, m_iWallStructId, m_data.W, m_data.W / 2.0, m_pStorey);
    out.Append(front);
    ++n;
    if (m_window.numVerts() >= 3) {
      SEWindow* win = ::NewWindow(b);
      win->SetPolygon(m_window);
      win->SetLabel(m_sLabel.c_str());
      win->SetStructureId(m_iWinStructId);
      // The middle of the outline's extents in its own plane, carried back into the world.
      double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
      for (unsigned k = 0; k < m_window.numVerts(); ++k) {
        AcGePoint2d p;
        m_window.getPointAt(k, p);
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
      }
      const XPoint mid((x0 + x1) / 2.0, (y0 + y1) / 2.0, m_window.elevation());
      win->SetLocation(EcsToWcs(mid, XPoint(m_window.normal()), 0));
      win->SetWidth(m_data.w);
      win->SetStorey(m_pStorey);
      win->SetHost(front);
      front->AddOpening(win);
    }
  }
  for (const AcDbPolyline* side : {&m_sideWall1, &m_sideWall2}) {
    if (side->numVerts() < 3)
      continue;
    out.Append(DormerWall(b, *side, under, m_iWallStructId, m_data.W, HalfExtentX(*side), m_pStorey));
    ++n;
  }
  return n;
}
