// SEWallKD.cpp - the K and D items of a wall: taken whole, split into its columns, girder parts,
// lintels and body under the detailed method, or with its girder-wall band.
#include "model/SEWall.h"

#include "model/ModelModes.h"
#include "model/SEBandStruct.h"
#include "model/SCalMeanValue.h"
#include "model/SEColumn.h"
#include "model/SESpace.h"

#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "cad/AcutPointMath.h"
#include "draftkernel/Entity.h"

#include <algorithm>
#include <limits>
#include <numbers>

namespace {
constexpr int kAllByKind = 0x1000;        // standard's other flag: every element by kind
constexpr int kKDConsiderRQ = 1;            // bridges corrected in the constructions
constexpr int kKDMethodDetailed = 0;        // 详细加权平均
constexpr int kKDMethodFireCompartment = 3; // 按防火分仓
// Parts (m²) at or below this add no item.
constexpr double kMinPartArea = 0.001;
// Window-ratio flag of the standard: inner walls towards a room count by their facade.
constexpr int kWinRatioInnerWalls = 0x10;
// Construction groups of the fire-barrier bands over columns and girders and over the wall body.
const char* const kBandOverParts = "梁柱分仓带";
const char* const kBandOverWall = "外墙分仓带";
// Girder-wall heights (m) at or below this are none.
constexpr double kKDNoHeight = 1e-5;

bool Heated(const SESpace* s) { return s && s->HasFeature(SESpace::kHeated); }

// The heat-bridge flag bit that splits a wall of this kind on the by-kind path; 0 for none.
int SplitBit(int kind) {
  switch (kind) {
  case SEEnclosure::kPartyWall: return 0x1;
  case SEEnclosure::kExpansionJointWall: return 0x2;
  case SEEnclosure::kSeismicJointWall: return 0x4;
  case SEEnclosure::kUndergroundWall: return 0x8;
  case SEEnclosure::kInnerWall: return 0x10;
  default: return 0;
  }
}

// The fire-barrier band switch of the current working set (the wall's when none is current).
const TWorkSet* BandWorkSet(const TWorkSet* own) {
  const TWorkSet* cur = GetCurWorkSetPtr();
  return cur ? cur : own;
}
} // namespace

void SEWall::AddCalKD(SCalMeanValue& mean) const {
  auto* self = const_cast<SEWall*>(this); // the kind and orientation are cached on first use
  const TWorkSet* ws = GetWorkSet();
  if (CVesStdSetting::g_stdSet.HasOtherFlag(kAllByKind) || !ws ||
      ws->m_curEnvSetting.GetConsiderRQ() == kKDConsiderRQ) {
    SEMainEnclosure::AddCalKD(mean);
    return;
  }
  if (ws->GetThermalMethod() != kKDMethodDetailed) {
    const TWorkSet* band = BandWorkSet(ws);
    if (band->GetThermalMethod() != kKDMethodFireCompartment && band->IfUseAntiFireBar(1))
      AddCalKDAFBar(mean);
    else
      SEMainEnclosure::AddCalKD(mean);
    return;
  }
  if (!PassesKDFilter())
    return;
  if (self->GetEnclosureType2() == kExtWall)
    AddExtWallK(mean, self->CalOrientType1());
  else
    SEMainEnclosure::AddCalKD(mean);
}

void SEWall::AddCalKDAFBar(SCalMeanValue& mean) const {
  auto* self = const_cast<SEWall*>(this);
  if (CVesStdSetting::g_stdSet.HasOtherFlag(kAllByKind)) {
    AddEnclosureK(mean, Vesk::kOrientUndetermined, self->GetEnclosureType2(), true);
    return;
  }
  if (!PassesKDFilter())
    return;
  AddGirderWallItem(mean, GetHeight());
  AddMainKDItem(mean);
}

double SEWall::AddGirderWallItem(SCalMeanValue& mean, double maxHeight) const {
  const SEGirderData& gw = m_girders[kGirderWall];
  const double h = std::min(static_cast<double>(gw.GetHeight()), maxHeight);
  if (gw.GetHeight() <= kKDNoHeight || h <= kKDNoHeight)
    return 0.0;
  const double area = GetGirderLength(kGirderWall) * h;
  AddCalItem(mean, SCalItem::kGirder, area, const_cast<SEWall*>(this)->CalOrientType1(), gw, -1);
  return area;
}

void SEWall::CalExtWallArea(SCalMeanValue& mean, int mode) const {
  if (!PassesKDFilter())
    return;
  const double area = mode == 0 ? GetBaseArea() : CalMainArea();
  if (area > kMinPartArea)
    AddCalItem(mean, SCalItem::kElement, area, const_cast<SEWall*>(this)->CalOrientType1(), *this, -1);
}

void SEWall::AddCalItem(SCalMeanValue& mean, int kind, double area, Vesk::OrientType o, const SEStructElement& st,
                        int index) const {
  SCalItem* item = NewKDItem(kind, area, st.GetK_Insulate_HaiNan(o), st.GetDValue(), st.GetApplyStructId(), o);
  item->m_iSubIndex = index;
  mean.Append(item);
}

void SEWall::AddExtWallK(SCalMeanValue& mean, Vesk::OrientType o) const {
  // A part's fire-barrier bands go first as an item of the band construction; the part keeps the
  // rest of its area (an item of area 0 when the bands cover it whole).
  auto band = [&](double& area, double b, int fireId, const SEStructElement& owner, const char* group, int index) {
    if (b <= kMinPartArea)
      return;
    area -= b;
    const SEBandStruct st(fireId, &owner, group);
    AddCalItem(mean, SCalItem::kElement, b, o, st, index);
  };
  if (m_pStartCol) {
    double a = CalColuSArea();
    if (a > kMinPartArea) {
      band(a, GetColuSAntiFireA(), m_pStartCol->GetFireStructId(), *m_pStartCol, kBandOverParts, -1);
      AddCalItem(mean, SCalItem::kColumnStart, a, o, *m_pStartCol, -1);
    }
  }
  if (m_pEndCol) {
    double a = CalColuEArea();
    if (a > kMinPartArea) {
      band(a, GetColuEAntiFireA(), m_pEndCol->GetFireStructId(), *m_pEndCol, kBandOverParts, -1);
      AddCalItem(mean, SCalItem::kColumnEnd, a, o, *m_pEndCol, -1);
    }
  }
  for (int i = 0; i < static_cast<int>(m_midColumns.size()); ++i) {
    double a = m_midColumns[i] ? CalColuMidArea(i) : 0.0;
    if (a > kMinPartArea) {
      band(a, GetColuMAntiFireA(i), m_midColumns[i]->GetFireStructId(), *m_midColumns[i], kBandOverParts, i);
      AddCalItem(mean, SCalItem::kColumnMid, a, o, *m_midColumns[i], i);
    }
  }
  // The second girder is told from the first by its index.
  const struct {
    GirderPart part;
    int index;
  } parts[] = {{kGirder1, -1}, {kGirder2, -2}, {kGirderBar, -1}, {kGirderWall, -1}};
  for (const auto& p : parts) {
    double a = CalGirderArea(p.part);
    if (a <= kMinPartArea)
      continue;
    const SEGirderData& g = m_girders[p.part];
    if (p.part == kGirder1)
      band(a, GetGirder1AntiFireA(), g.GetFireStructId(), g, kBandOverParts, -1);
    else if (p.part == kGirder2)
      band(a, GetGirder2AntiFireA(), g.GetFireStructId(), g, kBandOverParts, -1);
    AddCalItem(mean, SCalItem::kGirder, a, o, g, p.index);
  }
  const XList<SEOpening>& openings = GetOpenings();
  for (int i = 0; i < openings.Length(); ++i) {
    const SEGirderData* l = openings[i].GetLintel();
    if (!l || l->GetKind() != SEGirderData::kLintel)
      continue;
    // Height and length are stored in single precision; their product is compared as such.
    const float a = static_cast<float>(l->GetHeight()) * static_cast<float>(l->GetLength());
    if (a <= kMinPartArea)
      continue;
    SCalItem* item = NewKDItem(SCalItem::kLintel, a, l->GetK_Insulate_HaiNan(o), l->GetDValue(),
                               l->GetApplyStructId(), o);
    item->m_pElement = const_cast<SEOpening*>(&openings[i]);
    mean.Append(item);
  }
  double body = CalMainArea();
  if (body > kMinPartArea) {
    band(body, GetAntiFireArea(true), m_iAntiFireStructId, *this, kBandOverWall, -1);
    AddCalItem(mean, SCalItem::kElement, body, o, *this, -1);
  }
}

void SEWall::AddEnclosureK(SCalMeanValue& mean, Vesk::OrientType o, EnclosureType t, bool boundary) const {
  auto* self = const_cast<SEWall*>(this);
  const TWorkSet* ws = GetWorkSet();
  if (!ws || ws->m_curEnvSetting.GetConsiderRQ() == kKDConsiderRQ ||
      ws->GetThermalMethod() == kKDMethodFireCompartment) {
    SEMainEnclosure::AddEnclosureK(mean, o, t, boundary);
    return;
  }
  if (ws->GetThermalMethod() != kKDMethodDetailed) {
    if (BandWorkSet(ws)->IfUseAntiFireBar(1))
      AddEnclosureK_AFBar(mean, o, t, boundary);
    else
      SEMainEnclosure::AddEnclosureK(mean, o, t, boundary);
    return;
  }
  if (!PassesKDFilter())
    return;
  if (self->GetEnclosureType2() != t) {
    const XList<SEOpening>& openings = GetOpenings();
    for (int i = 0; i < openings.Length(); ++i)
      openings[i].AddEnclosureK(mean, o, t, boundary);
    return;
  }
  const Vesk::OrientType own = self->CalOrientType1();
  if (o != Vesk::kOrientUndetermined && o != own)
    return;
  const SESpace* l = m_pLeft;
  const SESpace* r = m_pRight;
  if ((!l && !r) || !JudgeBalcExtWallMode(Entity::FromHandle(GetHandle())))
    return;
  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  if (g_nDepartWallMode > 0 && t == kPartyWall) {
    if (!DepartWallRulePasses(l, r))
      return;
  } else if (boundary) {
    if (Heated(l) == Heated(r))
      return;
    const SESpace* unheated = Heated(l) ? r : l;
    if (unheated && std.WithoutHeatingRoomNeedExtEnc() && !unheated->HasExtWall())
      return;
  } else if ((t == kFloorSlab || t == kPartyWall) && l && r && !(Heated(l) && Heated(r))) {
    return;
  }
  const int bit = SplitBit(t);
  if (t == kExtWall || t == kGableWall || (bit != 0 && std.HasHeatBridgeFlag(bit)))
    AddExtWallK(mean, own);
  else
    SEMainEnclosure::AddEnclosureK(mean, o, t, boundary);
}

void SEWall::AddEnclosureK_AFBar(SCalMeanValue& mean, Vesk::OrientType o, EnclosureType t, bool boundary) const {
  if (!PassesKDFilter())
    return;
  if (const_cast<SEWall*>(this)->GetEnclosureType2() == t) {
    AddEnclosureK_AFBar2(mean, o, t, boundary);
    return;
  }
  const XList<SEOpening>& openings = GetOpenings();
  for (int i = 0; i < openings.Length(); ++i)
    openings[i].AddEnclosureK(mean, o, t, boundary);
}

void SEWall::AddEnclosureK_AFBar2(SCalMeanValue& mean, Vesk::OrientType o, EnclosureType t, bool boundary) const {
  if (!AddEnclosureK_IfAdd(o, t, boundary))
    return;
  double area = GetBodyArea();
  area -= AddGirderWallItem(mean, std::numeric_limits<double>::infinity());
  if (area <= kMinPartArea)
    return;
  mean.Append(NewKDItem(SCalItem::kElement, area, GetUValue(), GetDValue(), GetApplyStructId(),
                        const_cast<SEWall*>(this)->CalOrientType1()));
}

double SEWall::CalEnvelopArea(int o) const {
  const double area = EnvelopAreaFacing(o);
  return m_iBorder == kBorderUnderground ? area * (1.0 - m_fGroundRatio) : area;
}

double SEWall::CalEnvelopArea2(int o, const SESpace* space) const {
  if (!space)
    return 0.0;
  const int t = const_cast<SEWall*>(this)->GetEnclosureType();
  if (t != 2 && t != 10)
    return WithoutMinorBayParts(CalEnvelopArea(o));
  if (!CVesStdSetting::g_stdSet.HasWinRatioFlag(kWinRatioInnerWalls))
    return 0.0;
  XPoint n = GetNormal();
  if (GetLeftSpace() && GetRightSpace() && space == GetRightSpace())
    n = XPoint(-n.x, -n.y, -n.z);
  const ads_point origin = {0.0, 0.0, 0.0};
  const ads_point towards = {n.x, n.y, n.z};
  const int cls = CalAzimuthClass(acutAngle(origin, towards) * 180.0 / std::numbers::pi);
  if (cls == o || (o == -1 && cls >= Vesk::kEast && cls <= Vesk::kNorth))
    return GetBaseArea();
  return 0.0;
}

double SEWall::GetOpenableArea(bool admitDoors) const {
  double sum = 0.0;
  const XList<SEOpening>& openings = GetOpenings();
  for (int i = 0; i < openings.Length(); ++i)
    sum += const_cast<SEOpening&>(openings[i]).GetOpenArea(admitDoors); // reads its type's record
  return sum;
}
