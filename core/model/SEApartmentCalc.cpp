// SEApartmentCalc.cpp - a dwelling unit from its drawing entity, the spaces it holds, and the
// ratios, window means and "户型…" attribute keys the residential checks ask of it.
#include "model/SEApartment.h"

#include "model/MatchOriAttribKey.h"
#include "model/ModelModes.h"
#include "model/SCalMeanValue.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"

#include "library/ThermalTol.h"
#include "settings/CVesStdSetting.h"

#include "draftkernel/TDbSpace.h"

#include <cmath>
#include <string>

namespace {
// Envelope, floor and weight sums below this (m²) are none: no ratio is taken over them.
constexpr double kNoArea = 1e-6;

template <class F> double SumSpaces(const DStack<SESpace>& spaces, F f) {
  double sum = 0.0;
  for (int i = 0; i < spaces.Length(); ++i)
    sum += f(spaces[i]);
  return sum;
}
} // namespace

int SEApartment::InitFrom(const TDbSpace* entity, SEStorey* storey) {
  m_pStorey = storey;
  const int result = SEObject::InitFrom(entity);
  if (!entity || !result)
    return result;
  m_boundary = entity->GetOutline();
  m_location = entity->GetLabelPoint();
  m_sCode = entity->GetName();
  // A block of identical storeys repeats the drawn unit; the storey number keeps the names apart.
  if (storey && storey->IsRepeated())
    m_sCode += "@" + std::to_string(storey->GetStoreyIndex());
  return result;
}

void SEApartment::GetSpc(SEStorey* storey) {
  m_spaces.Reset();
  if (!storey)
    return;
  XList<SESpace>& spaces = storey->GetSpaces();
  for (int i = 0; i < spaces.Length(); ++i)
    if (IsIn(spaces[i]))
      m_spaces.Append(&spaces[i]);
}

double SEApartment::GetBaseArea() const { return std::fabs(m_boundary.Area()); }

double SEApartment::CalWinArea(int o) const {
  return SumSpaces(m_spaces, [o](const SESpace& s) { return s.CalWinArea(o); });
}

double SEApartment::CalEnvelopArea(int o) const {
  return SumSpaces(m_spaces, [o](const SESpace& s) { return s.CalEnvelopArea(o); });
}

double SEApartment::CalEnvelopArea2(int o) const {
  return SumSpaces(m_spaces, [o](const SESpace& s) { return s.CalEnvelopArea2(o); });
}

double SEApartment::GetUseAreaM2() const {
  return SumSpaces(m_spaces, [](const SESpace& s) { return s.GetUseAreaM2(); });
}

double SEApartment::GetAxisAreaM2() const {
  return SumSpaces(m_spaces, [](const SESpace& s) { return s.GetAxisAreaM2(); });
}

double SEApartment::CalWinRatio(int o) const {
  const double win = CalWinArea(o);
  double env = 0.0;
  {
    // The spaces' entered facade areas stand for their drawn envelope.
    CModelModeGuard entered(g_iSpcAreaMode, 1);
    env = CalEnvelopArea(o);
  }
  return env >= kNoArea ? win / env : 0.0;
}

double SEApartment::CalWinRatio2(int o) const {
  const double win = CalWinArea(o);
  double env = 0.0;
  {
    CModelModeGuard entered(g_iSpcAreaMode, 1);
    env = CalEnvelopArea2(o);
  }
  return env >= kNoArea ? win / env : 0.0;
}

bool SEApartment::CalWinRatio2Ground(double& win, double& floor, double& ratio, int useAxis) const {
  floor = useAxis ? GetAxisAreaM2() : GetUseAreaM2();
  win = CalWinArea(-1);
  if (floor > kNoArea) {
    ratio = win / floor;
    return true;
  }
  ratio = 0.0;
  return false;
}

void SEApartment::AddCalWinKSC(int kind, int o, SCalMeanValue& acc, int season) const {
  for (int i = 0; i < m_spaces.Length(); ++i)
    m_spaces[i].AddCalWinKSC(kind, o, acc, season);
}

double SEApartment::CalMeanWinKSC(int kind, int o, int season) const {
  // kind: 0 (and below) K, 1 SC, 2 R, 3 SCz; windows are collected as K items (0) or SC items (1).
  const int added = kind < 1 || kind == 2 ? 0 : 1;
  const SCalItem::TValueType type = kind < 1    ? SCalItem::kValK
                                    : kind == 1 ? SCalItem::kValD2
                                    : kind == 2 ? SCalItem::kValR
                                                : SCalItem::kValSCz;
  if (added == 0 || o != -1) {
    SCalMeanValue acc;
    AddCalWinKSC(added, o, acc, season);
    return acc.CalMeanValue(type);
  }
  // Over all facades each facade's mean counts by its window area (no repeat counts) times the
  // standard's facade weight.
  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  static const struct {
    int o;
    int weight;
  } kFacades[] = {{Vesk::kEast, CVesStdSetting::W_EAST},
                  {Vesk::kWest, CVesStdSetting::W_WEST},
                  {Vesk::kSouth, CVesStdSetting::W_SOUTH},
                  {Vesk::kNorth, CVesStdSetting::W_NORTH}};
  double num = 0.0, den = 0.0;
  for (const auto& f : kFacades) {
    SCalMeanValue acc;
    AddCalWinKSC(1, f.o, acc, season);
    const double v = acc.CalMeanValue(type);
    double a = 0.0;
    for (int i = 0; i < acc.Length(); ++i)
      a += acc[i]->m_dWeight;
    const double w = std.GetScWeight(f.weight);
    num += w * v * a;
    den += w * a;
  }
  // No glazing shades nothing.
  return std::fabs(den) < kTolWeight ? 1.0 : num / den;
}

int SEApartment::CalAttrib(const char* key, double& value) const {
  value = 0.0;
  if (!key)
    return -1;
  const std::string k = key;
  // The bay-window modes a key switches, put back on every way out.
  CModelModeGuard bay(g_iBayWinMode, g_iBayWinMode);
  CModelModeGuard side(g_nBayWinSelfMode, g_nBayWinSelfMode);
  const int ordinary = CVesStdSetting::g_stdSet.IsBayGlass() ? 1 : 0;

  enum What { kRatio, kWinArea, kGround, kMean };
  struct Row {
    const char* name;
    What what;
    int bayMode;  // -1 unchanged, -2 ordinary windows by the standard's bay-glass option
    int sideMode; // 0 unchanged
    int kind;
    int season;
  };
  static const Row kRows[] = {
      {"户型窗墙比", kRatio, -1, 0, 0, 0},
      {"户型外窗面积", kWinArea, -1, 0, 0, 0},
      {"户型窗地比", kGround, -1, 0, 0, 0},
      {"户型外窗K", kMean, -2, 0, 0, 0},
      {"户型凸窗K", kMean, 2, 0, 0, 0},
      {"户型有透明侧窗凸窗K", kMean, 2, 1, 0, 0},
      {"户型无透明侧窗凸窗K", kMean, 2, 2, 0, 0},
      {"户型外窗SC-夏季", kMean, -2, 0, 1, 1},
      {"户型外窗SC-冬季", kMean, -2, 0, 1, 2},
      {"户型外窗SC", kMean, -2, 0, 1, 0},
      {"户型外窗SCz", kMean, -2, 0, 3, 0},
      {"户型凸窗SC-夏季", kMean, 2, 0, 1, 1},
      {"户型凸窗SC-冬季", kMean, 2, 0, 1, 2},
      {"户型凸窗SC", kMean, 2, 0, 1, 0},
  };
  for (const Row& r : kRows) {
    int o = -1;
    if (!MatchOriAttribKey(k, r.name, o))
      continue;
    if (r.bayMode == -2)
      g_iBayWinMode = ordinary;
    else if (r.bayMode >= 0)
      g_iBayWinMode = r.bayMode;
    if (r.sideMode)
      g_nBayWinSelfMode = r.sideMode;
    switch (r.what) {
    case kRatio:
      value = CalWinRatio2(o);
      break;
    case kWinArea:
      value = CalWinArea(o);
      break;
    case kGround: {
      double win = 0.0, floor = 0.0;
      CalWinRatio2Ground(win, floor, value);
      break;
    }
    case kMean:
      value = CalMeanWinKSC(r.kind, o, r.season);
      break;
    }
    return 1;
  }
  return -1;
}
