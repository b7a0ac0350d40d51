// SEMainEnclosureKD.cpp - the K and D items of floors, roofs and walls taken whole, and the
// element's winter K and D built from them.
#include "model/SEMainEnclosure.h"

#include "model/ModelModes.h"
#include "model/SCalMeanValue.h"
#include "model/SEWall.h"

#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

namespace {
// Other-flag bit of the standard: every element adds itself through the by-kind path.
constexpr int kAllByKind = 0x1000;
// Project settings' answer: thermal bridges are corrected in the constructions.
constexpr int kConsiderRQ = 1;
// Overhanging floors narrower than this (m) are edge strips, not floors.
constexpr double kStripWidth = 0.08;
// Main areas (m²) at or below this add no item.
constexpr double kNoArea = 1e-6;
// W/(m·K): the argument that stands for the applied standard's insulating-layer limit.
constexpr double kInsulatingConductivity = 1.16;
// m²·K/W: inner surface resistance of the summer K.
constexpr double kInnerSurfaceR = 0.11;
// Window-ratio flag of the standard: bay-window parts other than the main window are left out.
constexpr int kWinRatioNoBayParts = 0x20;
// Thermal methods that count linear thermal bridges one by one.
constexpr int kMethodLT = 2;
constexpr int kMethodLTTable = 5;
// Envelope areas (m²) at or below this are none.
constexpr double kNoEnvelopeArea = 1e-5;
} // namespace

void SEMainEnclosure::AddCalKD(SCalMeanValue& mean) const {
  auto* self = const_cast<SEMainEnclosure*>(this); // the kind and orientation are cached on first use
  if (CVesStdSetting::g_stdSet.HasOtherFlag(kAllByKind)) {
    AddEnclosureK(mean, Vesk::kOrientUndetermined, self->GetEnclosureType2(), true);
    return;
  }
  if (!PassesKDFilter())
    return;
  if (self->GetEnclosureType2() == kOverhangFloor && !HasFeature(kBayWindowPart) &&
      (IsStrip(kStripWidth) || GetBaseArea() < veskSet.GetMinOuterFloorArea()))
    return;
  AddMainKDItem(mean);
}

void SEMainEnclosure::AddMainKDItem(SCalMeanValue& mean) const {
  const double area = CalMainArea();
  if (area <= kNoArea)
    return;
  auto* self = const_cast<SEMainEnclosure*>(this);
  const Vesk::OrientType o = self->CalOrientType1();
  SCalItem* item = NewKDItem(SCalItem::kElement, area, GetK_Insulate_HaiNan(o), GetDValue(), GetApplyStructId(), o);
  // Exterior and balcony-side walls carry their linear thermal bridges under the methods that
  // count them one by one.
  const TWorkSet* ws = GetWorkSet();
  if (ws && (ws->GetThermalMethod() == kMethodLT || ws->GetThermalMethod() == kMethodLTTable) &&
      ws->m_curEnvSetting.GetConsiderRQ() == 0 && self->IsWall() &&
      (self->IsExterior() || self->GetEnclosureType2() == kBalconyAdjWall))
    if (const auto* wall = dynamic_cast<const SEWall*>(this))
      wall->GetLinearThermals(item->m_linearThermals);
  mean.Append(item);
}

void SEMainEnclosure::AddEnclosureK(SCalMeanValue& mean, Vesk::OrientType o, EnclosureType t, bool boundary) const {
  if (!PassesKDFilter())
    return;
  if (const_cast<SEMainEnclosure*>(this)->GetEnclosureType2() == t) {
    SEEnclosure::AddEnclosureK(mean, o, t, boundary);
    return;
  }
  for (int i = 0; i < m_openings.Length(); ++i)
    m_openings[i].AddEnclosureK(mean, o, t, boundary);
}

double SEMainEnclosure::GetUValue() const {
  if (IsInsulate())
    return 0.0;
  return GetK_Insulate_HaiNan(const_cast<SEMainEnclosure*>(this)->CalOrientType1());
}

namespace {
// Whether the project corrects thermal bridges in the constructions: the current project's
// settings, else those of the element's working set; false without either.
bool ConsiderRQ(const SEMainEnclosure& e) {
  if (const CCurEnvSetting* env = GetCurEnvSettingPtr())
    return env->GetConsiderRQ() == kConsiderRQ;
  const TWorkSet* ws = e.GetWorkSet();
  return ws && ws->m_curEnvSetting.GetConsiderRQ() == kConsiderRQ;
}


// The element's applied construction looked up by id in its working set's library, any group;
// null for an id of 0 or less or without working set or construction.
TMatStruct* LibraryStruct(const SEMainEnclosure& e) {
  const int id = e.GetApplyStructId();
  TWorkSet* ws = e.GetWorkSet();
  return (id > 0 && ws) ? ws->m_structLib.GetStruct(id, nullptr) : nullptr;
}
} // namespace

double SEMainEnclosure::CalKWinter() const {
  const int kind = const_cast<SEMainEnclosure*>(this)->GetEnclosureType();
  if (!ConsiderRQ(*this) && (kind == kExtWall || kind == kGableWall)) {
    SCalMeanValue mean;
    AddCalKD(mean);
    return mean.CalMeanValueWithLinearThermalHeat();
  }
  return GetUValue();
}

double SEMainEnclosure::CalKSummer() const {
  if (IsInsulate())
    return 0.0;
  if (!ConsiderRQ(*this)) {
    SCalMeanValue mean;
    AddCalKD(mean);
    return mean.CalMeanValueWithLinearThermalHeat();
  }
  TMatStruct* st = LibraryStruct(*this);
  if (!st)
    return 0.0;
  auto* self = const_cast<SEMainEnclosure*>(this);
  // Ground floors: the insulating layers (conductivity under the standard's limit) and the
  // ground's own resistance, 0.3 m²·K/W inside, 0.52 on the perimeter band.
  switch (self->GetEnclosureType()) {
  case kPerimeterGround: return 1.0 / (st->CalcInsMatR(kInsulatingConductivity) + 1.0 / 0.52);
  case kGroundFloor: return 1.0 / (st->CalcInsMatR(kInsulatingConductivity) + 1.0 / 0.3);
  default: break;
  }
  double r = 0.0;
  if (!st->CalcSelfR(r))
    return 0.0;
  return 1.0 / (self->GetRSide(true) + r + kInnerSurfaceR);
}

double SEMainEnclosure::CalDValue() const {
  if (IsInsulate())
    return 0.0;
  if (!ConsiderRQ(*this)) {
    SCalMeanValue mean;
    AddCalKD(mean);
    return mean.CalMeanValueEx();
  }
  const TMatStruct* st = LibraryStruct(*this);
  return st ? st->GetDValue() : 0.0;
}

double SEMainEnclosure::WithoutMinorBayParts(double area) const {
  if (area > kNoEnvelopeArea && CVesStdSetting::g_stdSet.HasWinRatioFlag(kWinRatioNoBayParts) &&
      HasFeature(kBayWindowPart) && !HasFeature(kBayMainWindow))
    return 0.0;
  return area;
}

double SEMainEnclosure::EnvelopAreaFacing(int o) const {
  auto* self = const_cast<SEMainEnclosure*>(this);
  if (!self->IsCalWinArea(o))
    return 0.0;
  if (o == Vesk::kUp) {
    const bool bayPart = HasFeature(kBayWindowPart);
    if ((g_iBaySlabMode == 2 && !bayPart) || (g_iBaySlabMode == 1 && bayPart))
      return 0.0;
  }
  const int c = self->CalOrientType1();
  const bool facade = c >= Vesk::kEast && c <= Vesk::kNorth;
  return (c == o || (o == Vesk::kOrientUndetermined && facade)) ? GetBaseArea() : 0.0;
}
