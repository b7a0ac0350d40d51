// CRptEnergyDataKeys.cpp - the general keywords of the review forms: the order of the sources,
// saving rates, energy values and limits of the trade-off item, the reference and base buildings,
// the aliases, the project data and the design results.
#include "forms/CRptEnergyData.h"

#include "draftkernel/Ftoa.h"
#include "forms/KeyFamilies.h"

#include "report/SectionConventions.h"

#include "app/CurWorkSet.h"
#include "app/TextHelpers.h"
#include "foundation/SVeskUtil.h"
#include "model/SEBuilding.h"
#include "model/Skylights.h"
#include "rules/framework/CRItemAttrib.h"
#include "rules/framework/CReportItem.h"
#include "rules/items/CRShapeCoefItem.h"
#include "rules/items/CRTradeOffItem.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CDornColdPara.h"
#include "settings/CEGlobalSetting.h"
#include "settings/COutWeaData.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "draftkernel/SGlobalSetting.h"

#include "base/StrFormat.h"
#include "base/Text.h"

#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// Energy figures below this count as not worked out: FormatEnergyValue prints them as "未计算",
// ResolveSavingRate refuses to divide by them, and FormatLimitValue takes a second limit below it
// as absent.
constexpr double kMinEnergy = 0.001;
// Guards the totals in FormatDesignResult: without a building area above this, a per-area result
// is not turned into a total.
constexpr double kMinArea = 1e-6;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kPi = 3.14159265358979323846;
// Orientation numbers of the building's area queries.
constexpr int kRoof = 4;
constexpr int kAllOrientations = -1;

// Printed when the trade-off item knows the quantity but has no usable figure for it; the keyword
// still counts as answered.
constexpr const char* kNotCalculated = "未计算";
// A saving rate that could not be worked out, as the energy result page writes it.
constexpr const char* kNoRate = "-";

// The aliases in the order they are tried, and the keyword each one is resolved as.
const std::pair<const char*, const char*> kAliases[] = {
    {"地上建筑高度", "地上高度"},
    {"地下建筑高度", "地下高度"},
    {"地上建筑层数", "地上层数"},
    {"地下建筑层数", "地下层数"},
    {"地上体积", "建筑体积"},
    {"天窗屋顶面积之比", "天窗屋顶比"},
    {"天窗屋顶面积比", "天窗屋顶比"},
    {"东向窗墙比", "窗墙比-东向"},
    {"西向窗墙比", "窗墙比-西向"},
    {"南向窗墙比", "窗墙比-南向"},
    {"北向窗墙比", "窗墙比-北向"},
    {"平均窗墙比", "窗墙比-平均"},
    {"WallρE", "外墙ρ"},
    {"WallρW", "外墙ρ"},
    {"WallρS", "外墙ρ"},
    {"WallρN", "外墙ρ"},
    {"东向外墙平均传热系数", "外墙K-东向"},
    {"西向外墙平均传热系数", "外墙K-西向"},
    {"南向外墙平均传热系数", "外墙K-南向"},
    {"北向外墙平均传热系数", "外墙K-北向"},
    {"东向外墙平均热惰性指标", "外墙D-东向"},
    {"西向外墙平均热惰性指标", "外墙D-西向"},
    {"南向外墙平均热惰性指标", "外墙D-南向"},
    {"北向外墙平均热惰性指标", "外墙D-北向"},
    {"东向外窗平均传热系数", "外窗K-东向"},
    {"西向外窗平均传热系数", "外窗K-西向"},
    {"南向外窗平均传热系数", "外窗K-南向"},
    {"北向外窗平均传热系数", "外窗K-北向"},
    {"东向外窗综合遮阳系数", "外窗SC-东向"},
    {"西向外窗综合遮阳系数", "外窗SC-西向"},
    {"南向外窗综合遮阳系数", "外窗SC-南向"},
    {"北向外窗综合遮阳系数", "外窗SC-北向"},
    {"外窗综合遮阳系数", "外窗SC"},
    {"地下室外墙R", "地下墙R"},
    {"楼板K", "采暖与非采暖楼板K"},
    {"冬季最冷月室外平均气温", "最冷月平均外温"},
    {"天数", "采暖期天数"},
    {"室外平均温度", "采暖期平均外温"},
};
// Adding or dropping an alias stops the build until this count is changed with it.
static_assert(std::size(kAliases) == 38);

// The design results tried in this order for "总能耗" in label mode.
const SSimRes::Type kTotalEnergyTypes[] = {
    static_cast<SSimRes::Type>(130), static_cast<SSimRes::Type>(134), static_cast<SSimRes::Type>(132),
    static_cast<SSimRes::Type>(133), static_cast<SSimRes::Type>(147), static_cast<SSimRes::Type>(135),
    static_cast<SSimRes::Type>(136), static_cast<SSimRes::Type>(137)};
// Cooling-water pump and cooling-tower energy: none for an all air-source plant.
constexpr int kCoolWaterPumpType = 139;
constexpr int kCoolTowerType = 141;

// On a match, rest receives what follows the prefix, possibly nothing; on a mismatch it keeps its
// old content. The prefix length is counted in bytes, as substr counts.
bool StartsWith(const std::string& s, const char* prefix, std::string& rest) {
  if (!StartsWithNoCase(s, prefix))
    return false;
  rest = s.substr(std::char_traits<char>::length(prefix));
  return true;
}

// Takes a fraction, not a percentage: 0.6 gives "60.00%".
std::string Percent(double rate) { return StrFormat("%.2f%%", rate * 100.0); }

} // namespace

// Counts of days and storeys print whole, everything else with two decimals. This is only the
// starting value; callers pass it on to lookups such as GetAttribValue, which receive its address.
int GetKeyDecimals(const std::string& keyword) {
  for (const char* word : {"日数", "天数", "层数"})
    if (keyword.find(word) != std::string::npos)
      return 0;
  return 2;
}

// Takes radians, with 0 as due east and a quarter turn as due north. The circle is cut into eight
// sectors of 45 degrees, and the text names the nearest main direction and the lean towards its
// neighbour, so the lean never exceeds 45.
std::string GetOrientationText(double angle) {
  static const char* const kNames[] = {"东", "北", "西", "南"};
  double a = std::fmod(angle, 2.0 * kPi);
  // fmod keeps the sign of its argument, so a negative angle is moved up by one turn before the
  // sector is computed.
  if (a < 0.0)
    a += 2.0 * kPi;
  a *= kDegreesPerRadian;
  // The factor is 1/45, which makes q the sector number: 60 degrees gives q = 1 with r = 15.
  const int q = static_cast<int>(a * 0.022222222222222223);
  double r = std::fmod(a, 45.0);
  // Even sectors start at a main direction and lean to the next one; odd sectors end at a main
  // direction and lean back. For q = 1 main is 1 (北) and side is 0 (东); for q = 6 main is 3 (南)
  // and side is 4, wrapped to 0 below.
  int main = (q + 1) / 2;
  int side = q % 2 == 0 ? main + 1 : main - 1;
  if (side >= 4)
    side = 0;
  // Sector 7 ends at due east, so its main index 4 wraps to 0; 330 degrees reads as "东偏南30度".
  if (main >= 4)
    main = 0;
  // In an odd sector the lean is measured back from the sector's end: 60 degrees has r = 15, hence
  // 45 - 15 = 30 and "北偏东30度".
  if (q % 2 != 0)
    r = 45.0 - r;
  if (r < 0.01)
    return StrFormat("正%s", kNames[main]);
  // A whole number of degrees stored in radians comes back a hair below it (30° as 29.999...).
  return StrFormat("%s偏%s%d度", kNames[main], kNames[side], static_cast<int>(r + 1e-6));
}

// The first source that accepts the keyword decides, so the order below is part of the result.
// True means the keyword was recognised, and the value may still be empty; false comes with an
// empty value.
bool CRptEnergyData::GetKeyValue(const std::string& keyword, std::string& value) {
  value.clear();
  // A family prefix alone does not claim the keyword: if the family lookup fails, the general
  // sources below are still tried.
  if (keyword.starts_with("构造_") && GetStructKeyValue(m_pBuilding, keyword, value))
    return true;
  if (keyword.starts_with("尺寸_") && GetSizeKeyValue(m_pBuilding, keyword, value))
    return true;
  if (keyword.starts_with("线性热桥_") && GetBridgeKeyValue(m_pBuilding, keyword, value))
    return true;
  // Drops whatever a failed family lookup may have left, so it cannot pass for a later source's
  // answer.
  value.clear();
  if (ResolveWallMeanKey(keyword, value))
    return true;
  if (ResolveGeneralKey(keyword, value) || ResolveEnvelopeKey(keyword, value) ||
      ResolveAliasAndProjectKey(keyword, value) || FormatDesignResult(keyword, value))
    return true;
  value.clear();
  return false;
}

// Handles the three fixed rates of the trade-off item, and "节能率" or "节能率B" followed by an energy
// name, which compares the design with the reference or the base building. False lets
// ResolveGeneralKey go on with the keyword as an ordinary one.
bool CRptEnergyData::ResolveSavingRate(const std::string& keyword, std::string& value, bool& ok) {
  ok = false;
  if (!StartsWithNoCase(keyword, "节能率"))
    return false;
  double rate = 0.0;
  // The exact names must be tested before the prefixes, or "节能率Base" would be read as "节能率B" with
  // the energy name "ase".
  if (EqualsNoCase(keyword, "节能率Ref") || EqualsNoCase(keyword, "节能率") || EqualsNoCase(keyword, "节能率Base")) {
    const bool ref = EqualsNoCase(keyword, "节能率Ref");
    // Without a trade-off item, or an item without the rate, there is no rate: the text the energy
    // result page shows for the same rate, never a rate of 0.
    const bool have = m_pTradeOffItem &&
                      (ref ? m_pTradeOffItem->GetEnSavingRate_Ref(rate) : m_pTradeOffItem->GetEnSavingRate_Base(rate));
    value = have && std::isfinite(rate) ? Percent(rate) : std::string(kNoRate);
    ok = true;
    return true;
  }
  std::string kind;
  int which = 1;
  // The longer prefix is tried first, because "节能率" also matches every "节能率B" keyword.
  if (StartsWith(keyword, "节能率B", kind))
    which = 2;
  else
    StartsWith(keyword, "节能率", kind);
  double design = 0.0, other = 0.0;
  if (!GetEnergyValue(kind, 0, design) || !GetEnergyValue(kind, which, other))
    return false;
  // Both figures must be finite and large enough, which also keeps the division below from a zero
  // divisor.
  if (!std::isfinite(design) || !std::isfinite(other) || design < kMinEnergy || other < kMinEnergy)
    return false;
  // A design of 40 against 100 saves 1 - 40/100 = 0.6, printed as "60.00%".
  value = Percent(1.0 - design / other);
  ok = true;
  return true;
}

// The argument which selects the building: 0 the design, 1 the reference, and any other value the
// base building. The trade-off item is asked first and the stored results only if it does not know
// the name.
bool CRptEnergyData::FormatEnergyValue(const std::string& name, int which, std::string& value) {
  double v = 0.0;
  bool have = true;
  if (TradeOffEnergyValue(name, which, v, have)) {
    // A name the item knows ends the search even without a figure, so "未计算" is shown rather than a
    // number from another source.
    value = !have || !std::isfinite(v) || v < kMinEnergy ? std::string(kNotCalculated)
                                                        : Dbl2Str(v, m_pTradeOffItem->GetPrecision());
    return true;
  }
  if (which == 0)
    return FormatDesignResult(name, value);
  if (which == 1)
    return FormatRefResult(name, value);
  return FormatBaseResult(name, value);
}

// Needs both a building and a trade-off item that yields limits. lim1 serves heating and lim2
// cooling, while the coal limit is calculated separately.
bool CRptEnergyData::FormatLimitValue(const std::string& keyword, std::string& value) {
  if (!m_pBuilding || !m_pTradeOffItem)
    return false;
  double lim1 = 0.0, lim2 = 0.0;
  if (!m_pTradeOffItem->GetLimitValue(*m_pBuilding, lim1, lim2))
    return false;
  const int enType = m_pWorkSet ? m_pWorkSet->GetAutoEnType() : 0;
  double v = 0.0;
  // With no second limit there is a single one, and it also answers to the name of the project's
  // energy kind followed by "限值".
  if (lim2 < kMinEnergy && EqualsNoCase(keyword, std::string(SVeskUtil::GetECKindStr(enType)) + "限值"))
    v = lim1;
  else if (EqualsNoCase(keyword, "采暖耗热量指标限值"))
    v = lim1;
  else if (EqualsNoCase(keyword, "耗煤量指标限值"))
    v = m_pTradeOffItem->CalcCoalClim();
  else if (EqualsNoCase(keyword, "空调耗冷量指标限值"))
    v = lim2;
  else
    return false;
  value = Dbl2Str(v, m_pTradeOffItem->GetPrecision());
  return true;
}

bool CRptEnergyData::ResolveGeneralKey(const std::string& keyword, std::string& value) {
  bool ok = false;
  // ResolveSavingRate returns whether it took the keyword, and ok whether it found a text.
  if (ResolveSavingRate(keyword, value, ok))
    return ok;
  std::string x;
  if (StartsWith(keyword, "参照建筑", x)) {
    if (FormatEnergyValue(x, 1, value))
      return true;
    // The returns of true further down without a text rely on the value being empty from here on.
    value.clear();
    // The reference building has the design building's stored figures.
    if (const char* why = CRShapeCoefItem::StoredFigureMissing(m_pBuilding, x)) {
      value = MissingStoredFigureText(why);
      return true;
    }
    double design = 0.0;
    int decimals = GetKeyDecimals(x);
    if (!m_pBuilding || m_pBuilding->CalAttrib(x, design, decimals) == -1)
      return false;
    // Without a reference item the keyword is still answered, with an empty text, so GetKeyValue
    // does not try its later sources.
    if (!m_pRefItem)
      return true;
    if (const CRItemAttrib* attrib = m_pRefItem->FindAttribByKey(x.c_str())) {
      // With a limit of 0.40, a design ratio of 0.35 gives 0.35 and one of 0.50 gives 0.40.
      if (x.find("窗墙比") != std::string::npos) {
        // The reference building's ratio is the limit, unless the design keeps below it.
        value = Dbl2Str(attrib->m_dLimit < design ? attrib->m_dLimit : design, decimals);
      } else {
        const double v = GetAttribValue(*attrib, &decimals);
        value = Dbl2Str(v, decimals);
      }
      return true;
    }
    // EnsureRefBuilding has to succeed before m_pRefBuilding is used below; otherwise the field
    // stays empty.
    if (!m_pTradeOffItem || !EnsureRefBuilding(m_pTradeOffItem))
      return true;
    double v = 0.0;
    int refDecimals = GetKeyDecimals(x);
    if (m_pRefBuilding->CalAttrib(x, v, refDecimals) == -1)
      return false;
    value = Dbl2Str(v, refDecimals);
    return true;
  }
  if (StartsWith(keyword, "基础建筑", x))
    return FormatEnergyValue(x, 2, value);
  // A figure of the building data that were never stored (or stored without it) is no figure: "－"
  // and why, never the 0 stored in its place.
  if (const char* why = CRShapeCoefItem::StoredFigureMissing(m_pBuilding, keyword)) {
    value = MissingStoredFigureText(why);
    return true;
  }
  int decimals = GetKeyDecimals(keyword);
  // An attribute of the trade-off item takes precedence over the building's own calculation of the
  // same keyword.
  if (m_pTradeOffItem)
    if (const CRItemAttrib* attrib = m_pTradeOffItem->FindAttribByKey(keyword.c_str())) {
      const double v = GetAttribValue(*attrib, &decimals);
      value = Dbl2Str(v, decimals);
      return true;
    }
  double v = 0.0;
  // Only a result of 1 is accepted here, whereas the reference branch above refuses only -1; any
  // other result goes on to the energy values and limits.
  if (m_pBuilding && m_pBuilding->CalAttrib(keyword, v, decimals) == 1) {
    // A figure the rule judges reads as its check row prints it (0.304 beside a limit of 0.30).
    if (!GetJudgedFigureText(keyword, v, decimals, value))
      value = Dbl2Str(v, decimals);
    return true;
  }
  if (FormatEnergyValue(keyword, 0, value) || FormatLimitValue(keyword, value))
    return true;
  value.clear();
  return false;
}

bool CRptEnergyData::ResolveAliasAndProjectKey(const std::string& keyword, std::string& value) {
  // Reached only after the keyword failed under its own name. The replacement goes through
  // ResolveGeneralKey alone, and its outcome is returned even when it fails, without trying the
  // project data below.
  for (const auto& [alias, name] : kAliases)
    if (EqualsNoCase(keyword, alias))
      return ResolveGeneralKey(name, value);
  CCurEnvSetting* env = m_pEnvSetting;
  if (env) {
    if (keyword == "项目名称" || keyword == "工程名称" || keyword == "项目名称1") {
      value = env->GetPrjName();
      return true;
    }
    if (keyword == "设计单位" || keyword == "设计单位1") {
      value = env->GetDesigner();
      return true;
    }
    if (keyword == "项目地址" || keyword == "设计编号") {
      value = env->GetAddress();
      return true;
    }
    if (keyword == "建设单位") {
      value = env->GetOwner();
      return true;
    }
    if (keyword == "施工单位") {
      value = env->GetConstructor();
      return true;
    }
    if (keyword == "地理位置" || keyword == "工程地点") {
      value = env->GetCity();
      return true;
    }
    if (keyword == "气候分区") {
      // The same text as the report's: the standard's outdoor-climate row of the city, else the
      // project's climate record.
      value = ProjectZoneText(env->GetCity(), env->GetQXCS().GetFullRegion());
      return true;
    }
    if (EqualsNoCase(keyword, "北向角度")) {
      // The angle is held in radians and printed in degrees without decimals.
      value = ftoa(env->GetAngle() * kDegreesPerRadian, 0);
      return true;
    }
    if (keyword == "北向角度描述") {
      value = GetOrientationText(env->GetAngle());
      return true;
    }
    if (EqualsNoCase(keyword, "朝向描述")) {
      // The facing is half a turn from north: an angle of π/2 describes north as "正北" and the
      // facing as "正南".
      value = GetOrientationText(env->GetAngle() + kPi);
      return true;
    }
    if (keyword == "建筑体形特征") {
      value = env->GetBuildingType() == 1 ? "条状" : "点状";
      return true;
    }
  }
  if (keyword == "结构类型") {
    // The work set of this run comes first; the current one is only a fallback, and with neither
    // the keyword stays unresolved.
    const TWorkSet* ws = m_pWorkSet ? m_pWorkSet : GetCurWorkSet();
    if (!ws)
      return false;
    value = ws->GetFrameType();
    return true;
  }
  if (keyword == "英文产品名称") {
    value = archSet.m_sNameEn;
    return true;
  }
  if (keyword == "软件全称") {
    value = "凯沃" + archSet.m_sNameCn + archSet.m_sNameEn;
    return true;
  }
  if (keyword == "版本信息" || keyword == "软件版本") {
    value = archSet.m_sVersion;
    return true;
  }
  if (keyword == "鉴定情况") {
    value = CVesStdSetting::g_stdSet.GetAppraisal();
    return true;
  }
  if (m_pBuilding) {
    if (keyword == "天窗面积") {
      value = ftoa(SkylightArea(*m_pBuilding), 2);
      return true;
    }
    if (keyword == "屋顶不透明部分面积") {
      // The roof envelope area includes its windows, so they are taken off; a remainder below
      // 0.0001, negative ones included, is written as 0.
      double opaque = m_pBuilding->CalEnvelopArea(kRoof) - m_pBuilding->CalWinArea(kRoof);
      if (opaque < 0.0001)
        opaque = 0.0;
      value = ftoa(opaque, 2);
      return true;
    }
    if (keyword == "屋顶面积" || keyword == "屋顶总面积") {
      value = ftoa(m_pBuilding->CalEnvelopArea(kRoof), 2);
      return true;
    }
    if (keyword == "外墙面积") {
      value = ftoa(m_pBuilding->CalEnvelopArea(kAllOrientations), 2);
      return true;
    }
  }
  return GetWallWinKeyValue(m_pBuilding, keyword, value);
}

// Searches the stored design results by their Chinese names: the plain name gives the stored
// figure, and the name with "总" in front gives that figure times the building area.
bool CRptEnergyData::FormatDesignResult(const std::string& keyword, std::string& value) const {
  const bool label = veskSet.IsTARN() != 0;
  const bool airSource = label && m_pWorkSet && m_pWorkSet->m_dornOptions.ColdPara.IsAllAirSourceHeatPump();
  // Types and values are parallel lists; the double bound stops at the shorter one.
  for (size_t i = 0; i < m_designTypes.size() && i < m_designValues.size(); ++i) {
    std::string chs;
    if (!GetTypeChsStr(m_designTypes[i], chs))
      continue;
    const int type = static_cast<int>(m_designTypes[i]);
    if (keyword == chs) {
      value = airSource && (type == kCoolWaterPumpType || type == kCoolTowerType)
                  ? std::string("-")
                  : ftoa(m_designValues[i], 2);
      return true;
    }
    if (keyword == "总" + chs) {
      const double area = m_pEnvSetting && m_pBuilding ? m_pEnvSetting->GetBuildingArea(m_pBuilding) : 0.0;
      // A stored 50 with an area of 2000 gives "100000.00". Without a usable area the search goes
      // on and may end in false, rather than writing a total of 0.
      if (area > kMinArea) {
        value = ftoa(m_designValues[i] * area, 2);
        return true;
      }
    }
  }
  // Tried only when no stored result bears the name itself; the first type in the table that has a
  // result supplies the text.
  if (label && EqualsNoCase(keyword, "总能耗"))
    for (SSimRes::Type type : kTotalEnergyTypes)
      if (FormatDesignResultByType(type, value))
        return true;
  return false;
}
