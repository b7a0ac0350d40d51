// SEExtShading.cpp - the device's glass-distance adjustment and unit conversion, the standard's
// method, the coefficient SD by season (built-in formulas or the standard's table), its parts,
// comparison and tips.
#include "records/SEExtShading.h"

#include "records/ExtShadeMath.h"
#include "records/SObjectTipEx.h"

#include "library/CompareFloat.h"
#include "settings/CCurEnvSetting.h"
#include "settings/COutWeaData.h"
#include "settings/CQxcsItemEx.h"
#include "settings/CVesStdSetting.h"
#include "settings/EnergyStdName.h"
#include "settings/SettingsContext.h"

#include "base/StrFormat.h"
#include "base/Text.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Second extension flag of the standard: the glass distance is kept apart from the slab.
constexpr int kExt2KeepGlassDistance = 8;
// Other-flags of the standard: the winter coefficient counts as 1 (no winter shading), and a
// balcony's overhang shades in summer only.
constexpr int kOtherNoWinterShading = 0x4000;
constexpr int kOtherBalconySummerOnly = 0x8000;
// Lengths within this of 0 count as 0: a distance must exceed it, a projection not fall below its
// negative.
constexpr double kLengthTol = 1e-5;
// A transmittance of at most this lets nothing through.
constexpr double kStarTol = 1e-5;
// A factor of the annual coefficient below this cannot divide it.
constexpr double kFactorTol = 1e-6;
// The HDD18 (°C·d) from which the severe-cold residential standard of 2010 takes its second table.
constexpr double kSecondTableHdd18 = 3800.0;
// Decimals to which devices compare equal.
constexpr unsigned char kEqualDigits = 3;

// The block of a coefficient table evaluated for the orientation class `o`.
double Block(const CScAbItems& t, int block, int o, double A, double B) {
  const CScAbItems::Coefs& c = t.GetBlock(block);
  return ExtShadeMath::FitPoly(c[o], c[4 + o], A, B);
}

// The table the table method reads: the standard's first, or its second in a city whose HDD18 is at
// least the bound the standard file gives for it (key 第二系数表HDD18下限); the severe-cold
// residential standard of 2010, whose file has no such key, takes 3800 by its name. The city's HDD18
// is that of the standard's outdoor climate table; under a bound the file gives, a city that table
// does not hold takes its climate record's. An absent second table is all zeros, which shades
// nothing.
const CScAbItems& ChooseTable(const CScAbItems& first) {
  static const CScAbItems kEmpty;
  const std::optional<double> given = CVesStdSetting::g_stdSet.GetSecondScAbHdd18();
  std::optional<double> bound = given;
  if (!bound && EnergyStdName().find("严寒和寒冷区居建2010") != std::string::npos)
    bound = kSecondTableHdd18;
  if (!bound)
    return first;
  CCurEnvSetting* env = GetCurEnvSettingPtr();
  if (!env)
    return first;
  const std::vector<std::string> parts = Split(env->GetCity(), "-");
  if (parts.size() != 2)
    return first;
  double hdd18 = 0.0;
  const COutWeaItm* row = COutWeaData::gs_OutWea.FindWeaDataByCityName(parts[1]);
  if (row && (row->IsHDD18Valid() || !given))
    hdd18 = row->m_dHDD18;
  else if (!given || !env->GetQXCS().GetHDD18(hdd18))
    return first;
  if (!(hdd18 >= *bound))
    return first;
  const CScAbItems* second = CVesStdSetting::g_stdSet.FindOtherScAbItm();
  return second ? *second : kEmpty;
}

// The louver's equivalent projection of the table method's second way: the initial distance when
// given, else the blade's own length sqrt(Extrude² + Droop²) cut to whole millimetres (lengths in
// metres; a hair added so that 0.3 m, stored as 0.29999..., stays 300 mm).
double LouvreProjection(const SEShutterShading& sh) {
  if (sh.InitDist >= SShutterShading::kMinInitDist)
    return sh.InitDist;
  const double len = std::hypot(ExtShadeMath::Len(sh.Extrude), ExtShadeMath::Len(sh.Droop));
  return std::trunc(len * 1000.0 + 1e-6) / 1000.0;
}

// 1 - (1 - x)(1 - star): a board that lets `star` of the light through.
double Through(double x, double star) { return 1.0 - (1.0 - x) * (1.0 - star); }

} // namespace

// ---- the record ----

void SEExtShading::AdjustByGlsDistExt() {
  if (Type != kSlab || CVesStdSetting::g_stdSet.HasOtherExtFlag2(kExt2KeepGlassDistance))
    return;
  if (m_dGlsDistExt > kLengthTol) {
    if (Slab.Ah > -kLengthTol)
      Slab.Ah += m_dGlsDistExt;
    if (Slab.Av > -kLengthTol)
      Slab.Av += m_dGlsDistExt;
  }
  m_dGlsDistExt = 0.0;
}

void SEExtShading::UnitConvert(double f) {
  for (double* v : {&Slab.Ah, &Slab.Eh, &Slab.Av, &Slab.Ev, &Slab.Dh, &Shutter.Extrude, &Shutter.Spacing,
                    &Shutter.Droop, &Shutter.InitDist, &m_dGlsDistExt})
    *v *= f;
}

void SEExtShading::ClearExtShadingData(SESlabShading& slab) {
  slab.Ah = slab.Eh = slab.Av = slab.Ev = slab.Dh = slab.nStar = 0.0;
}

void SEExtShading::ClearExtShadingData(SEShutterShading& shutter) {
  shutter.Extrude = shutter.Spacing = shutter.Droop = shutter.InitDist = 0.0;
  shutter.iCount = -1;
}

// ---- the standard's method ----

SEExtShading::CalMethod SEExtShading::GetMethod() {
  const int p = CVesStdSetting::g_stdSet.GetParentStd();
  return p == CVesStdSetting::PS_JGJ75_2003 || p == CVesStdSetting::PS_JGJ75_2012 ? kMethodJGJ75 : kMethodPublic;
}

int SEExtShading::GetRegion() {
  const std::string scope = CVesStdSetting::g_stdSet.GetGeoScope();
  if (GetMethod() == kMethodJGJ75)
    return scope == "北区" ? 1 : 2;
  if (scope == "夏热冬冷")
    return 2;
  if (scope == "夏热冬暖")
    return 3;
  return 1;
}

// ---- the coefficient ----

double SEExtShading::CalShadeCoef(double width, double height, double azimuth, CalSeason season) const {
  return CalShadeCoef(GetMethod(), GetRegion(), width, height, azimuth, season);
}

double SEExtShading::CalShadeCoef(CalMethod method, int region, double width, double height, double azimuth,
                                  CalSeason season) const {
  SESlabShading s = ExtShadeMath::EmptySlab();
  switch (Type) {
  case kUserInput:
    switch (season) {
    case kAnnual: return UserInput.GetAvgSC();
    case kSummer: return UserInput.GetSummerSC();
    case kWinter: return UserInput.GetWinterSC();
    default: return 1.0;
    }
  case kSlab: {
    SEExtShading copy(*this);
    copy.AdjustByGlsDistExt();
    s = copy.Slab;
    break;
  }
  case kShutter:
    if (!Convert2SlabShd(s, width, height))
      return 1.0;
    break;
  default: return 1.0;
  }
  ExtShadeMath::Sanitize(s);
  width = ExtShadeMath::Len(width);
  height = ExtShadeMath::Len(height);
  if (CVesStdSetting::g_stdSet.GetScAbItems())
    return CalByTable(s, width, height, azimuth, season);
  return CalBuiltIn(s, method, region, width, height, azimuth, season);
}

double SEExtShading::CalBuiltIn(const SESlabShading& s, CalMethod method, int region, double width, double height,
                                double azimuth, CalSeason season) const {
  if (season == kAnnual && method == kMethodJGJ75) {
    const double s1 = CalBuiltIn(s, method, region, width, height, azimuth, kSummer);
    if (region != 1 && !CVesStdSetting::g_stdSet.HasOtherFlag(kOtherNoWinterShading))
      return s1;
    return (s1 + CalBuiltIn(s, method, region, width, height, azimuth, kWinter)) / 2.0;
  }
  if (method != kMethodJGJ75 && method != kMethodPublic)
    return 1.0;
  double sdh = 1.0, sdv = 1.0, sdb = 1.0;
  if (s.Ah > ExtShadeMath::kBoardTol) {
    const double B = height + s.Eh;
    sdh = method == kMethodPublic ? ___CalPBShadeCo(region, azimuth, s.Ah, B, 1)
                                  : CalPBShadeCoJGJ75(region, azimuth, s.Ah, B, 1, season);
  }
  if (s.Av > ExtShadeMath::kBoardTol) {
    const double B = width + s.Ev;
    sdv = method == kMethodPublic ? ___CalPBShadeCo(region, azimuth, s.Av, B, 0)
                                  : CalPBShadeCoJGJ75(region, azimuth, s.Av, B, 0, season);
  }
  if (s.Dh > ExtShadeMath::kBoardTol) {
    // The baffle lets its transmittance through where it shadows (GB 50189-2005 A.0.3:
    // SD = 1 - (1 - eta)(1 - eta*) with eta the unshadowed share).
    const bool summer = method == kMethodPublic || season == kSummer;
    if (summer || season == kWinter)
      sdb = 1.0 - ShadowRatioOf(s, width, height, azimuth, summer) * (1.0 - s.nStar);
  }
  return sdh * sdv * sdb;
}

double SEExtShading::CalByTable(const SESlabShading& s, double width, double height, double azimuth,
                                CalSeason season) const {
  const CScAbItems& t = ChooseTable(*CVesStdSetting::g_stdSet.GetScAbItems());
  const int o = ExtShadeMath::OrientClass(azimuth);
  const int calcMethod = CVesStdSetting::g_stdSet.GetExtShadeCalcMethod();

  // A louvre whose own blocks are given: the louvre's formula alone.
  const bool horizontalBlades = Shutter.Type == 0;
  if (Type == kShutter && !t.IsEmptyBlock(horizontalBlades ? CScAbItems::FIXED_H_LOUVRE : CScAbItems::FIXED_V_LOUVRE)) {
    double A = 0.0, B = 0.0;
    if (calcMethod == 0 || calcMethod == 2) {
      const double proj = horizontalBlades ? s.Ah : s.Av;
      if (proj <= ExtShadeMath::kBoardTol)
        return 1.0;
      A = proj;
      B = horizontalBlades ? height + s.Eh : width + s.Ev;
    } else {
      A = LouvreProjection(Shutter);
      B = ExtShadeMath::Len(Shutter.Spacing);
    }
    double sd = 1.0;
    if (Acti == 0) {
      sd = Block(t, horizontalBlades ? CScAbItems::FIXED_H_LOUVRE : CScAbItems::FIXED_V_LOUVRE, o, A, B);
    } else {
      const double summer =
          Block(t, horizontalBlades ? CScAbItems::MOVABLE_H_LOUVRE_SUMMER : CScAbItems::MOVABLE_V_LOUVRE_SUMMER, o, A, B);
      const double winter =
          Block(t, horizontalBlades ? CScAbItems::MOVABLE_H_LOUVRE_WINTER : CScAbItems::MOVABLE_V_LOUVRE_WINTER, o, A, B);
      // A season other than summer or winter is the product of both, as the standards have it.
      sd = season == kSummer ? summer : season == kWinter ? winter : summer * winter;
    }
    return s.nStar > kStarTol ? Through(sd, s.nStar) : sd;
  }

  // The balcony rule: a balcony's overhang shades in summer only.
  const bool balcony =
      Type == kSlab && s.BalcShad != 0 && CVesStdSetting::g_stdSet.HasOtherFlag(kOtherBalconySummerOnly);
  auto seasonal = [&](int summerBlock, int winterBlock, double A, double B) {
    if (season == kAnnual) {
      const double v = Block(t, summerBlock, o, A, B);
      return balcony ? (1.0 + v) / 2.0 : (v + Block(t, winterBlock, o, A, B)) / 2.0;
    }
    if (season == kWinter && balcony)
      return 1.0;
    return Block(t, season == kSummer ? summerBlock : winterBlock, o, A, B);
  };
  double sdh = 1.0, sdv = 1.0, sdb = 1.0;
  bool baffleFromTable = false;
  if (s.Ah > ExtShadeMath::kBoardTol)
    sdh = seasonal(CScAbItems::HORIZONTAL, CScAbItems::HORIZONTAL_WINTER, s.Ah, height + s.Eh);
  if (s.Av > ExtShadeMath::kBoardTol)
    sdv = seasonal(CScAbItems::VERTICAL, CScAbItems::VERTICAL_WINTER, s.Av, width + s.Ev);
  if (s.Dh > ExtShadeMath::kBoardTol) {
    if (calcMethod == 0) {
      // GB 50189-2005 A.0.3: SD = 1 - (1 - eta)(1 - eta*), eta the unshaded share of the window
      // under the baffle's outline, eta* the baffle's own transmittance. The transmittance enters
      // here once; applying it again below would count a translucent baffle's light twice (at 0.3
      // over half the window: 0.755 in place of 0.65), so this baffle is left out there.
      sdb = 1.0 - (1.0 - s.nStar) * ShadowRatioOf(s, width, height, azimuth, true);
    } else {
      sdb = seasonal(CScAbItems::BAFFLE, CScAbItems::BAFFLE_WINTER, s.Dh, height);
      baffleFromTable = true;
    }
  }
  if (s.nStar > kStarTol) {
    if (Type == kShutter) {
      sdh = Through(sdh, s.nStar);
      sdv = Through(sdv, s.nStar);
    }
    if (baffleFromTable)
      sdb = Through(sdb, s.nStar);
  }
  return sdb * sdv * sdh;
}

double SEExtShading::GetHSc(double width, double height, double azimuth) const {
  SEExtShading copy(*this);
  if (Type == kSlab) {
    copy.Slab.Av = copy.Slab.Dh = 0.0;
  } else if (Type == kShutter) {
    if (Shutter.Type != 0)
      ClearExtShadingData(copy.Shutter);
  } else {
    return 1.0;
  }
  return copy.CalShadeCoef(width, height, azimuth, kAnnual);
}

double SEExtShading::GetVSc(double width, double height, double azimuth) const {
  SEExtShading copy(*this);
  if (Type == kSlab) {
    copy.Slab.Ah = copy.Slab.Dh = 0.0;
  } else if (Type == kShutter) {
    if (Shutter.Type == 0)
      ClearExtShadingData(copy.Shutter);
  } else {
    return 1.0;
  }
  return copy.CalShadeCoef(width, height, azimuth, kAnnual);
}

double SEExtShading::GetOSc(double width, double height, double azimuth) const {
  const double h = GetHSc(width, height, azimuth);
  const double v = GetVSc(width, height, azimuth);
  // A deep overhang or fins shade the window whole: nothing is left to tell the rest by.
  if (!(h >= kFactorTol) || !(v >= kFactorTol))
    return 1.0;
  return CalShadeCoef(width, height, azimuth, kAnnual) / h / v;
}

// ---- comparison and tips ----

bool SEExtShading::Equal(const SEExtShading& other) const {
  auto eq = [](double a, double b) { return CompareFloat(a, b, kEqualDigits) == 0; };
  switch (Type) {
  case kNone: return other.Type == kNone;
  case kSlab:
    return eq(Slab.Ah, other.Slab.Ah) && eq(Slab.Av, other.Slab.Av) && eq(Slab.Dh, other.Slab.Dh) &&
           eq(Slab.Eh, other.Slab.Eh) && eq(Slab.Ev, other.Slab.Ev) && eq(Slab.nStar, other.Slab.nStar) &&
           eq(m_dGlsDistExt, other.m_dGlsDistExt) && Acti == other.Acti;
  case kShutter:
    return Shutter.Type == other.Shutter.Type && eq(Shutter.Extrude, other.Shutter.Extrude) &&
           eq(Shutter.Spacing, other.Shutter.Spacing) && eq(Shutter.Droop, other.Shutter.Droop) &&
           eq(Shutter.InitDist, other.Shutter.InitDist) && Shutter.iCount == other.Shutter.iCount;
  case kUserInput:
    return eq(UserInput.GetSummerSC(), other.UserInput.GetSummerSC()) &&
           eq(UserInput.GetWinterSC(), other.UserInput.GetWinterSC()) && UserInput.Desc == other.UserInput.Desc;
  }
  return false;
}

void SEExtShading::GetObjTips(XList<SObjectTipEx>& tips) const {
  tips.Reset();
  auto add = [&](const char* name, const std::string& value, const char* unit) {
    tips.Append(new SObjectTipEx(name, value, unit));
  };
  auto f2 = [](double v) { return StrFormat("%.2f", v); };
  auto f3 = [](double v) { return StrFormat("%.3f", v); };
  add("遮阳类型", Type == kSlab ? "平板遮阳" : Type == kShutter ? "百叶遮阳" : "", "");
  switch (Type) {
  case kSlab:
    add("水平外挑", f2(Slab.Ah), "m");
    add("距窗上沿", f2(Slab.Eh), "m");
    add("垂直外挑", f2(Slab.Av), "m");
    add("垂直距边", f2(Slab.Ev), "m");
    add("挡板高度", f2(Slab.Dh), "m");
    add("挡板透光率", f2(Slab.nStar), "");
    if (Acti != 0)
      add("是否活动遮阳", "是", "");
    break;
  case kShutter:
    add("百叶方向", Shutter.Type == 0 ? "水平" : "垂直", "");
    add("外挑长度", f2(Shutter.Extrude), "m");
    add("百叶间距", f2(Shutter.Spacing), "m");
    add("下垂距离", f2(Shutter.Droop), "m");
    break;
  case kUserInput:
    add("夏季遮阳系数", f3(UserInput.GetSummerSC()), "");
    add("冬季遮阳系数", f3(UserInput.GetWinterSC()), "");
    add("平均遮阳系数", f3(UserInput.GetAvgSC()), "");
    add("备    注", UserInput.Desc, "");
    break;
  default: break;
  }
}
