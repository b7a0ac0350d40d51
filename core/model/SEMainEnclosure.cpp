// SEMainEnclosure.cpp - openings, areas, window-area counting, copies and walk of a main enclosure.
#include "model/SEMainEnclosure.h"

#include "model/CBldgScanner.h"
#include "model/CPtrMap.h"
#include "model/ModelModes.h"
#include "model/SEOpening.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "records/SEExtShading.h"
#include "model/SEWindow.h"

#include "library/TMatStruct.h"
#include "settings/CVesStdSetting.h"
#include "settings/CWinStructTrans.h"
#include "settings/TWorkSet.h"

#include "base/NumberText.h"
#include "base/Text.h"
#include "cad/AcGeMatrix3d.h"
#include "cad/AcGePoint3d.h"

#include <algorithm>

namespace {

// Window-ratio flag bits of the standard.
constexpr int kWinRatioBalcPartition = 4; // balcony partitions between two spaces count
constexpr int kWinRatioInnerWallArea = 16; // inner and party walls count as wall area
// A face meets the light when the light runs against its normal by more than this (cosine).
constexpr double kShadowFacingTol = 1e-6;

// Bay-window treatments of the standard under which only the front of a bay counts.
bool OnlyBayFrontCounts(int treatment) { return treatment == 0 || treatment == 6 || treatment == 12; }

template <class F> void ForEachWindow(const XList<SEOpening>& list, F f) {
  for (int i = 0; i < list.Length(); ++i)
    if (list[i].IsWindow2())
      f(list[i]);
}

} // namespace

SEMainEnclosure::~SEMainEnclosure() = default;

SEMainEnclosure::SEMainEnclosure(const SEMainEnclosure& other) : SEEnclosure(other), m_openings(other.m_openings.GetDelFlag()) {
  *this = other;
}

SEMainEnclosure& SEMainEnclosure::operator=(const SEMainEnclosure& other) {
  if (this == &other)
    return *this;
  SEEnclosure::operator=(other);
  m_openings.Reset();
  m_openings.SetDelFlag(other.m_openings.GetDelFlag());
  if (other.m_openings.GetDelFlag())
    for (int i = 0; i < other.m_openings.Length(); ++i) {
      auto* c = static_cast<SEOpening*>(other.m_openings[i].Clone());
      c->SetHost(this);
      m_openings.Append(c);
    }
  m_geoCache = other.m_geoCache;
  return *this;
}

void SEMainEnclosure::CopyTo(SEMainEnclosure& dst, CPtrMap& map) const {
  SEEnclosure::CopyTo(dst, map);
  dst.m_openings.Reset();
  dst.m_openings.SetDelFlag(m_openings.GetDelFlag());
  for (int i = 0; i < m_openings.Length(); ++i) {
    SEOpening* o = &m_openings[i];
    if (m_openings.GetDelFlag()) {
      auto* c = static_cast<SEOpening*>(o->Clone());
      map.Set(o, c);
      o->CopyTo(*c, map);
      dst.m_openings.Append(c);
    } else {
      dst.m_openings.Append(map.MapPtr(o));
    }
  }
  dst.m_geoCache = m_geoCache;
}

void SEMainEnclosure::UnitConvert(double f) {
  SEEnclosure::UnitConvert(f);
  m_geoCache.UnitConvert(f);
}

void SEMainEnclosure::TransformBy(const AcGeMatrix3d& m) {
  SEEnclosure::TransformBy(m);
  m_geoCache.TransformBy(m);
}

void SEMainEnclosure::ScaleExtEnclosure(double f) {
  if (!IsScaledExterior(GetEnclosureType()))
    return;
  XPoint c;
  if (!GetFaceCentre(c))
    return;
  ScaleAbout(f, c);
  for (int i = 0; i < m_openings.Length(); ++i)
    m_openings[i].ScaleAbout(f, c);
  // The cache holds the face in world coordinates: one world scaling about the same centre.
  AcGeMatrix3d s;
  s.setToScaling(f, AcGePoint3d(c.x, c.y, c.z));
  m_geoCache.TransformBy(s);
}

void SEMainEnclosure::AddExtWinK(SCalMeanValue& mean, Vesk::OrientType o, int a, bool b, bool c) const {
  if (IsEmpty())
    return;
  for (int i = 0; i < m_openings.Length(); ++i)
    m_openings[i].AddExtWinK(mean, o, a, b, c);
}

void SEMainEnclosure::AddBalcExtWinK(SCalMeanValue& mean, Vesk::OrientType o, int a, bool b, bool c) const {
  if (IsEmpty())
    return;
  for (int i = 0; i < m_openings.Length(); ++i)
    m_openings[i].AddBalcExtWinK(mean, o, a, b, c);
}

void SEMainEnclosure::RefreshGeoCache() {
  ForEachWindow(m_openings, [](SEOpening& w) { w.RefreshGeoCache(); });
  // Only a face with outside on one side shades anything; its cache is its polygon in faces.
  if (IsEmpty() || (GetLeftSpace() != nullptr) == (GetRightSpace() != nullptr))
    return;
  m_geoCache.InitFrom(&GetPolygon());
  // The shadow test is one-sided and the triangles turn as the outline does, which need not be
  // counter-clockwise about the face's normal (a wall's outline runs from its start to its end,
  // whichever side its normal is on). A face turned against the normal would never block light
  // coming onto its front, the only light the element lets it block: turn such faces round.
  const XPoint normal = GetNormal();
  for (int i = 0; i < m_geoCache.GetFaces().Length(); ++i) {
    X3DFace& f = m_geoCache.GetFaces()[i];
    if (f.GetNormal().Dot(normal) < 0.0)
      f.Reverse();
  }
  m_geoCache.SetID(GetID());
  m_geoCache.SetHandle(GetHandle());
}

void SEMainEnclosure::ClearGeoCache() {
  ForEachWindow(m_openings, [](SEOpening& w) { w.ClearGeoCache(); });
  m_geoCache = SEComplexObject3d();
}

int SEMainEnclosure::IsPointShadowed(const XPoint& pt, const XPoint& dir) const {
  // The face blocks light that meets it from the side its normal points to.
  if (m_geoCache.IsValid() && dir.Dot(GetNormal()) < -kShadowFacingTol && m_geoCache.IsPointShadowed(pt, dir))
    return 1;
  for (int i = 0; i < m_openings.Length(); ++i)
    if (m_openings[i].IsWindow2() && m_openings[i].IsPointShadowed(pt, dir))
      return 1;
  return 0;
}

int SEMainEnclosure::SetupGrids() {
  ForEachWindow(m_openings, [](SEOpening& w) { w.SetupGrids(); });
  return 1;
}

void SEMainEnclosure::ClearGrids() {
  ForEachWindow(m_openings, [](SEOpening& w) { w.ClearGrids(); });
}

void SEMainEnclosure::AddOpening(SEOpening* o) { m_openings.Append(o); }

double SEMainEnclosure::CalHoleArea() const {
  double sum = 0.0;
  for (int i = 0; i < m_openings.Length(); ++i)
    sum += m_openings[i].GetBaseArea();
  return sum;
}

SESpace* SEMainEnclosure::GetNeighbour(const SESpace* s) const {
  if (s && s == GetRightSpace())
    return GetLeftSpace();
  if (s && s == GetLeftSpace())
    return GetRightSpace();
  return nullptr;
}

double SEMainEnclosure::GetRSide(bool summer) {
  switch (GetEnclosureType()) {
  case 1: case 3: case 5: case 7: case 12: case 14: case 21: return summer ? 0.05 : 0.04;
  case 2: case 4: case 6: case 9: case 10: case 11: return 0.11;
  case 8: case 13: return 0.0;
  default: return 0.04;
  }
}

bool SEMainEnclosure::IsCalWinArea(int) {
  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  const bool bayPart = HasFeature(kBayWindowPart);
  const bool bayFront = HasFeature(kBayMainWindow);
  // An adiabatic bay side board still counts when the standard orients bay boards by their facade.
  const bool bayBoard = std.IsBayBoardByRealOrient() && IsInsulate() && bayPart && !bayFront;
  if (!bayBoard && (IsEmpty() || IsInsulate() || IsVirtual()))
    return false;
  const int t = GetEnclosureType();
  switch (t) {
  case 1: case 21: case 18: case 13: case 7: case 12: break;
  default: return false;
  }
  if (GetEnclosureType2() == kBalconyExtWall && g_nClosedBalcMode == 1)
    return true;
  if (t == kBalconyAdjWall) {
    if (g_nCalWinMode == 1)
      return false;
    if (!std.HasWinRatioFlag(kWinRatioBalcPartition) && GetLeftSpace() && GetRightSpace())
      return false;
  } else if (t != kUndergroundWall) {
    const SESpace* s = GetLeftSpace() ? GetLeftSpace() : GetRightSpace();
    if (s && !SpcIfCalcWinRatio(*s))
      return false;
  }
  if (bayPart && OnlyBayFrontCounts(std.GetBayWinMode()) && !bayFront)
    return false;
  switch (g_iBayWinAreaMode) {
  case 1: return !bayPart;
  case 2: return bayFront;
  case 3: return !(bayPart && !bayFront);
  default: return true;
  }
}

bool SEMainEnclosure::IsCalWallArea(int o) {
  if (IsCalWinArea(o))
    return true;
  if (!CVesStdSetting::g_stdSet.HasWinRatioFlag(kWinRatioInnerWallArea))
    return false;
  const int t = GetEnclosureType();
  return t == kInnerWall || t == kPartyWall;
}

int SEMainEnclosure::LeaveOpening(const char* handle, int storeyNo, int o) {
  if (!handle)
    return 0;
  const SEStorey* storey = GetStorey();
  const bool thisStorey = storeyNo < -999 || (storey && storey->GetStoreyIndex() == storeyNo);
  if (!thisStorey || (o != -1 && o != CalOrientType2())) {
    m_openings.Reset();
    return 0;
  }
  for (int i = m_openings.Length() - 1; i >= 0; --i)
    if (!EqualsNoCase(m_openings[i].GetHandle(), handle))
      m_openings.Remove(i);
  return m_openings.Length();
}

bool SEMainEnclosure::ConvertExEncOfExcludeSpaceToEnvShading() {
  if (IsEmpty() || (GetLeftSpace() && GetRightSpace()))
    return false;
  if (const SESpace* s = GetSpace(); s && !(s->GetFeatures() & SESpace::kExcluded))
    return false;
  SEStorey* storey = GetStorey();
  if (!storey)
    return false;
  SetEmpty(true);
  if (IsUnderGround())
    return false;
  storey->AddShadeFace(GetPolygon());
  return true;
}

CScanner::TNextAction SEMainEnclosure::Scan(CBldgScanner& scanner) {
  if (scanner.OnMainEnclosureBegin(*this) == CScanner::kAbort || SEEnclosure::Scan(scanner) == CScanner::kAbort ||
      ScanList(m_openings, scanner) == CScanner::kAbort || scanner.OnMainEnclosureEnd(*this) == CScanner::kAbort)
    return CScanner::kAbort;
  return CScanner::kContinue;
}

// ---- window and door sums, window items, input shading and environment shading of the openings ----

namespace {

// Fewer glass layers than this make a single-glazed window.
constexpr int kDoubleGlazing = 2;
// Smallest window area (model units²) that GetWinAreaItem lists.
constexpr double kMinListedWinArea = 0.0001;

bool IsWindowKind(SEOpening& o) { return o.IsWindow(); }

// The glass-layer count of an opening's construction: the leading integer of its first layers'
// text, else the working set's window make-up; -1 when neither gives one.
int GlassLayers(const SEOpening& o, TWorkSet& ws) {
  const int id = o.GetApplyStructId();
  const TMatStruct* st = ws.m_structLib.GetAppliedStruct(id, o.GetGroupKey().c_str());
  const std::string text = st ? st->GetLayers().Format() : std::string();
  if (!text.empty())
    return AtoiC(text);
  const CWinStructTrans* trans = ws.GetWinStructTrans(id);
  return trans ? trans->m_iGlassLayerNum : -1;
}

} // namespace

double SEMainEnclosure::CalWinArea(int o) {
  if (!IsCalWinArea(o))
    return 0.0;
  double sum = 0.0;
  for (int i = 0; i < m_openings.Length(); ++i)
    sum += m_openings[i].CalWinArea(o);
  return sum;
}

double SEMainEnclosure::CalDoorArea(int o) {
  if (!IsCalWinArea(o))
    return 0.0;
  double sum = 0.0;
  for (int i = 0; i < m_openings.Length(); ++i)
    sum += m_openings[i].CalDoorArea(o);
  return sum;
}

double SEMainEnclosure::Cal1GlsWinArea(int o) {
  TWorkSet* ws = GetWorkSet();
  if (!ws || !IsCalWinArea(o))
    return 0.0;
  double sum = 0.0;
  for (int i = 0; i < m_openings.Length(); ++i) {
    SEOpening& op = m_openings[i];
    const int n = GlassLayers(op, *ws);
    if (n >= 0 && n < kDoubleGlazing)
      sum += op.CalWinArea(o);
  }
  return sum;
}

bool SEMainEnclosure::AddCurtainGlazing(int o, double& curtain, double& single) {
  TWorkSet* ws = GetWorkSet();
  if (!IsCalWinArea(o))
    return true;
  bool known = true;
  for (int i = 0; i < m_openings.Length(); ++i) {
    SEOpening& op = m_openings[i];
    if (!op.HasFeature(kCurtainWall))
      continue;
    const double area = op.CalWinArea(o);
    if (area <= 0.0)
      continue;
    curtain += area;
    const int n = ws ? GlassLayers(op, *ws) : -1;
    if (n < 0)
      known = false;
    else if (n < kDoubleGlazing)
      single += area;
  }
  return known;
}

void SEMainEnclosure::GetWinAreaItem(int o, DStack<SEWindow>& stack) {
  for (int i = 0; i < m_openings.Length(); ++i)
    if (m_openings[i].IsWindow2() && m_openings[i].CalWinArea(o) > kMinListedWinArea)
      stack.Append(static_cast<SEWindow*>(&m_openings[i]));
}

void SEMainEnclosure::AddCalWinKSC(int itemKind, Vesk::OrientType o, SCalMeanValue& mean, int season) {
  if (!IsCalWinArea(o))
    return;
  if (HasFeature(kBayWindowPart) && !HasFeature(kBayMainWindow) && g_iBaySideWinMode == 1)
    return;
  for (int i = 0; i < m_openings.Length(); ++i) {
    SEOpening& op = m_openings[i];
    if ((g_nBayWinSelfMode == 1 && !op.IfHasSideWinBayWin()) || (g_nBayWinSelfMode == 2 && !op.IfNoSideWinBayWin()))
      continue;
    op.AddCalWinKSC(itemKind, o, mean, season);
  }
}

void SEMainEnclosure::ScaleWinSize(int o, double f) {
  const int t = GetEnclosureType();
  if (t != kExtWall && t != kGableWall && t != kRoof)
    return;
  for (int i = 0; i < m_openings.Length(); ++i)
    m_openings[i].ScaleWinSize(o, f);
}

bool SEMainEnclosure::InputShadingApplies(int o) {
  const bool bayPart = HasFeature(kBayWindowPart);
  if (!bayPart && !IsCalWinArea(o))
    return false;
  if (bayPart && !HasFeature(kBayMainWindow) && g_iBaySideWinMode == 1)
    return false;
  if (o != Vesk::kOrientUndetermined && o != CalOrientType1())
    return false;
  return m_openings.Length() > 0;
}

int SEMainEnclosure::ChkAllCoverInputExtShading(int o, int mode) {
  if (!InputShadingApplies(o))
    return -1;
  int result = -1;
  for (int i = 0; i < m_openings.Length(); ++i) {
    SEOpening& op = m_openings[i];
    if (!IsWindowKind(op))
      continue;
    const int a = op.HasAllCoverInputExtShading(mode);
    if (a == -1)
      continue;
    if (a == 0)
      return 0;
    result = 1;
  }
  return result;
}

int SEMainEnclosure::IfHasActiveShadingRange(double lo, double hi, int o) {
  if (!InputShadingApplies(o))
    return -1;
  int result = -1;
  for (int i = 0; i < m_openings.Length(); ++i) {
    auto* w = dynamic_cast<SEWindow*>(&m_openings[i]);
    if (!w || !IsWindowKind(*w))
      continue;
    if (!w->IsScSeasonDif() || !w->IfFitSeasonDifSc(lo, hi))
      return 0;
    result = 1;
  }
  return result;
}

int SEMainEnclosure::MaxInputExtShadingPermeateRat(int o, double& max) {
  max = 0.0;
  if (!InputShadingApplies(o))
    return 0;
  int result = 0;
  for (int i = 0; i < m_openings.Length(); ++i) {
    auto* w = dynamic_cast<SEWindow*>(&m_openings[i]);
    if (!w || !IsWindowKind(*w) || !w->GetShading() || w->GetShading()->GetShadingType() != SEExtShading::kUserInput)
      continue;
    result = 1;
    max = std::max(max, w->GetShading()->UserInput.Transparency);
  }
  return result;
}

void SEMainEnclosure::CalShadeRatio(const XPoint& sun, bool record) {
  ForEachWindow(m_openings, [&](SEOpening& w) { static_cast<SEWindow&>(w).CalShadeRatio(sun, record); });
}

void SEMainEnclosure::CalEnvShadeCoef() {
  ForEachWindow(m_openings, [](SEOpening& w) { static_cast<SEWindow&>(w).CalEnvShadeCoef(); });
}

void SEMainEnclosure::ClearHistoryShadeRatioValues() {
  ForEachWindow(m_openings, [](SEOpening& w) { static_cast<SEWindow&>(w).ClearHistoryShadeRatioValues(); });
}
