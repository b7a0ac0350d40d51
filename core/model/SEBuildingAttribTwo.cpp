// SEBuildingAttribTwo.cpp - the second attribute key table of the building: worst spaces, glazing
// and window areas, then the energy-result, energy-efficiency, minimum-ratio and resistance keys.
#include "model/SEBuilding.h"

#include "model/CBEPUData.h"
#include "model/MatchOriAttribKey.h"
#include "model/ModelModes.h"
#include "model/SCalMeanValue.h"
#include "model/SEEnclosure.h"
#include "model/SESpace.h"

#include "library/ThermalTol.h"
#include "settings/CVesStdSetting.h"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace {

// Bits of the standard's window-ratio flags that the window area without bays and balcony
// partitions must not apply.
constexpr int kWinRatioBalcBits[] = {2, 8};

bool IsOneOf(const std::string& key, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (key == n)
      return true;
  return false;
}

bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

bool HasStem(const std::string& key, std::initializer_list<const char*> stems,
             std::initializer_list<const char*> suffixes) {
  for (const char* suffix : suffixes) {
    if (!EndsWith(key, suffix))
      continue;
    const std::string_view stem = std::string_view(key).substr(0, key.size() - std::string_view(suffix).size());
    for (const char* s : stems)
      if (stem == s)
        return true;
  }
  return false;
}

// The keys of the stored energy results of the design, reference and base buildings and of the
// regional energy rules (CBEPUData). When CBEPUData cannot answer one (no result file, a damaged one,
// no working set, an area of about 0), the key stays known and its value is not available, rather
// than falling to the later sources, which would read it as something else.
bool IsEnergyResultKey(const std::string& key) {
  if (HasStem(key, {"AreaLights", "MiscEquipmt", "SpaceHeat", "SpaceHeat2", "SpaceCool", "PumpMisc", "VentFans", "Total"},
              {"-Design", "-Ref"}))
    return true;
  if (HasStem(key, {"冷源能耗", "冷源能耗指标", "热源能耗", "热源能耗指标", "冷热源能耗", "冷热源能耗指标", "照明能耗", "动力能耗",
                    "生活热水能耗", "设备能耗", "总能耗"},
              {"Design", "Ref"}))
    return true;
  if (HasStem(key, {"冷源能耗", "冷源能耗指标", "热源能耗", "热源能耗指标", "冷热源能耗", "冷热源能耗指标", "总能耗", "冷热源节能率"},
              {"Base"}))
    return true;
  if (IsOneOf(key, {"冷热源节能率Ref", "总能耗-Design", "总能耗-Ref", "总能耗指标-Design", "总能耗指标-Ref", "节能率-Ref"}))
    return true;
  // Domestic hot water.
  if (HasStem(key, {"建筑面积", "热水用水定额", "设计人员密度", "地面用水初始温度", "地下用水初始温度", "总能耗", "总能耗指标"},
              {"-HW-Design", "-HW-Ref"}))
    return true;
  if (IsOneOf(key, {"电热水器能效等级-HW-Design", "固有能耗系数-HW-Design", "热水输出率-HW-Design", "转换率-HW-Design",
                    "热水保证率-HW-Design", "节能率-HW-Ref"}))
    return true;
  // Lifts, escalators, pumps and fans.
  if (HasStem(key, {"总能耗", "总能耗指标", "曳引式电梯能耗", "液压式电梯能耗", "自动扶梯能耗", "水泵能耗", "风机能耗"},
              {"-P-Design", "-P-Ref"}))
    return true;
  if (key == "节能率-P-Ref")
    return true;
  // Lighting.
  if (HasStem(key, {"总能耗", "总能耗指标"}, {"-L-Design", "-L-Ref", "-L-Base"}))
    return true;
  return IsOneOf(key, {"光气候分区-L-Design", "光气候分区-L-Ref", "光诱导孔数-L-Design", "光诱导节电量-L-Design",
                       "光伏发电量-L-Design", "节能率-L-Ref", "节能率-L-Base"});
}

void SetStdWinRatioBit(int bit, const int& on) { CVesStdSetting::g_stdSet.SetWinRatioFlag(bit, on); }

} // namespace

int SEBuilding::CalAttribTwo(const std::string& key, double& value, int& flag) {
  const auto anyOrient = static_cast<Vesk::OrientType>(-1);
  int o = -1;
  // An area: not available below the threshold, the small value kept.
  auto area = [&value](double a) {
    value = a;
    return a < kTolWeight ? 0 : 1;
  };

  if (MatchOriAttribKey(key, "最不利封闭阳台隔墙窗墙比", o)) {
    value = CalWorstBalcPartitionSpcWinRatio(o);
    return 1;
  }
  if (MatchOriAttribKey(key, "最不利封闭阳台外部窗墙比", o)) {
    value = CalWorstBalcExtSpcWinRatio(o);
    return 1;
  }
  for (const auto& [name, winKind] : {std::pair{"最不利开间窗墙比_平窗_主朝向", 1}, std::pair{"最不利开间窗墙比_凸窗_主朝向", 2}})
    if (key == name) {
      // Without such a space the answer is -1 as a valid value: the rules read it as "no space".
      const SESpace* space = nullptr;
      Vesk::OrientType orient = anyOrient;
      CalWorstSpcWinRatioSpc(space, orient, winKind);
      value = space ? space->CalWinRatio2(orient) : -1.0;
      return 1;
    }
  static const struct {
    const char* key;
    bool bay;
    int kind;
  } kWorstKSC[] = {
      {"最不利窗墙比开间_平窗K_主朝向", false, 0},
      {"最不利窗墙比开间_凸窗K_主朝向", true, 0},
      {"最不利窗墙比开间_平窗综合SC_主朝向", false, 1},
      {"最不利窗墙比开间_凸窗综合SC_主朝向", true, 1},
  };
  for (const auto& w : kWorstKSC)
    if (key == w.key) {
      const SESpace* space = nullptr;
      Vesk::OrientType orient = anyOrient;
      value = w.bay ? CalWorstSpcWinRatioSpcBayWinKSC(space, orient, w.kind)
                    : CalWorstSpcWinRatioSpcFlatWinKSC(space, orient, w.kind);
      return 1;
    }
  if (key == "天窗中庭比") {
    value = CalcLouverAtriumRatio();
    return 1;
  }
  if (MatchOriAttribKey(key, "首层非中空窗面积比", o)) {
    value = CalGrdFloor1GlsWinAreaRatio(o, 0);
    return 1;
  }
  if (MatchOriAttribKey(key, "非中空窗面积比", o)) {
    value = CalGrdFloor1GlsWinAreaRatio(o, 1);
    return 1;
  }
  if (key == "阳台外窗K") {
    SCalMeanValue acc;
    GetEnclosureK(acc, anyOrient, SEEnclosure::kBalconyExtWindow, false);
    if (acc.Length() == 0) {
      value = 0.0;
      return 0;
    }
    value = acc.CalMeanValue();
    return 1;
  }
  if (MatchOriAttribKey(key, "外窗S", o)) {
    CModelModeGuard bay(g_iBayWinAreaMode, 3);
    return area(CalWinArea(o));
  }
  if (MatchOriAttribKey(key, "外窗(不含凸窗)S", o) || MatchOriAttribKey(key, "外窗（不含凸窗）S", o)) {
    CModelModeGuard bay(g_iBayWinAreaMode, 1);
    return area(CalWinArea(o));
  }
  if (MatchOriAttribKey(key, "外窗(不含凸窗封闭阳台隔窗)S", o) || MatchOriAttribKey(key, "外窗（不含凸窗封闭阳台隔窗）S", o)) {
    CModelModeGuard bay(g_iBayWinAreaMode, 1);
    CModelModeGuard calWin(g_nCalWinMode, 1);
    CVesStdSetting& standard = CVesStdSetting::g_stdSet;
    CModelModeGuard<int> bit2(standard.HasWinRatioFlag(kWinRatioBalcBits[0]) ? 1 : 0,
                              [](const int& on) { SetStdWinRatioBit(kWinRatioBalcBits[0], on); }, 0);
    CModelModeGuard<int> bit8(standard.HasWinRatioFlag(kWinRatioBalcBits[1]) ? 1 : 0,
                              [](const int& on) { SetStdWinRatioBit(kWinRatioBalcBits[1], on); }, 0);
    CModelModeGuard<std::string> filter(
        standard.GetWinRatioFilterOut(),
        [](const std::string& text) { CVesStdSetting::g_stdSet.SetWinRatioFilterOut(text); }, std::string());
    return area(CalWinArea(o));
  }
  if (MatchOriAttribKey(key, "凸窗S", o)) {
    CModelModeGuard bay(g_iBayWinAreaMode, 2);
    return area(CalWinArea(o));
  }
  if (CBEPUData::CalcAttr(key.c_str(), value, flag) || CBEPUData::CalcAttrPlus(this, key.c_str(), value, flag))
    return 1;
  if (IsEnergyResultKey(key)) {
    value = 0.0;
    return 0;
  }
  if (CalcDornAttr(key, value, flag))
    return 1;
  if (key.find("最小") != std::string::npos)
    return _CalAttribMin(key, value);
  if (key.find('R') != std::string::npos)
    return _CalAttribR(key, value);
  return -1;
}
