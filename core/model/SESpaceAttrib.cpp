// SESpaceAttrib.cpp - the attribute keys a check item asks a space, with the mode switches each
// key sets for its computation.
#include "model/SESpace.h"

#include "model/MatchOriAttribKey.h"
#include "model/ModelModes.h"
#include "model/SEOpening.h"
#include "model/StdPredicates.h"

#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "base/NumberText.h"

#include <limits>
#include <optional>

namespace {
// The standard's other-flag bit that a summer SC key switches on for the active-building series.
constexpr int kActiveBldSummerBit = 0x10;
// Means below this count as no value for the keys that say so.
constexpr double kMinStairWinK = 0.0001;
constexpr double kMinTransmit = 1e-6;

// Every switch a key may change, put back when the key's computation ends, whatever way it ends.
class CAttribModes {
public:
  CAttribModes()
      : m_bay(g_iBayWinMode), m_calWin(g_nCalWinMode), m_side(g_iBaySideWinMode), m_balc(g_nClosedBalcMode),
        m_otherFlag(CVesStdSetting::g_stdSet.HasOtherFlag(kActiveBldSummerBit)),
        m_filter(CVesStdSetting::g_stdSet.GetWinRatioFilterOut()) {}
  ~CAttribModes() {
    g_iBayWinMode = m_bay;
    g_nCalWinMode = m_calWin;
    g_iBaySideWinMode = m_side;
    g_nClosedBalcMode = m_balc;
    CVesStdSetting& std = CVesStdSetting::g_stdSet;
    std.SetOtherFlag(kActiveBldSummerBit, m_otherFlag ? 1 : 0);
    if (std.GetWinRatioFilterOut() != m_filter)
      std.SetWinRatioFilterOut(m_filter);
  }
  CAttribModes(const CAttribModes&) = delete;
  CAttribModes& operator=(const CAttribModes&) = delete;

private:
  int m_bay, m_calWin, m_side, m_balc;
  bool m_otherFlag;
  std::string m_filter;
};

// Ordinary window keys: bay windows count as ordinary ones unless the standard treats bay glass.
void OrdinaryWindows() { g_iBayWinMode = CVesStdSetting::g_stdSet.IsBayGlass() ? 1 : 0; }
void BayWindows() { g_iBayWinMode = 2; }
void NoBaySides() {
  OrdinaryWindows();
  g_iBaySideWinMode = 1;
}
// The summer SC of the active-building enclosure series is taken with the standard's bit 0x10 on.
void ActiveBldSummer(const TWorkSet* ws) {
  CVesStdSetting& std = CVesStdSetting::g_stdSet;
  if (IfShowActiveBldEnclSeriesPro() && ws && ws->GetActiveBldFlg() == 0 && !std.HasOtherFlag(kActiveBldSummerBit))
    std.SetOtherFlag(kActiveBldSummerBit, 1);
}
} // namespace

int SESpace::CalAttrib(const std::string& key, double& value) {
  value = 0.0;
  CAttribModes restore;
  int o = -1;
  auto is = [&](const char* name) { return MatchOriAttribKey(key, name, o); };

  if (is("开间窗墙比") || is("房间窗墙比")) {
    value = CalWinRatio2(o);
    return 1;
  }
  if (is("房间编号")) {
    // A room code that is not one number ("1-101", "12abc") has no figure, never its leading digits.
    const std::optional<double> code = ParseFiniteDouble(m_sCode);
    value = code.value_or(std::numeric_limits<double>::quiet_NaN());
    return code ? 1 : 0;
  }
  if (is("开间外窗面积")) {
    value = CalWinArea(o);
    return 1;
  }
  if (is("开间窗地比")) {
    double win = 0.0, floor = 0.0;
    CalWinRatio2Ground(win, floor, value);
    return 1;
  }
  if (is("开间可见光透射比") || is("开间最小可见光透射比")) {
    std::string label;
    value = GetVisTransmit(o, label);
    return value < kMinTransmit ? 0 : 1;
  }
  if (is("开间外窗K")) {
    OrdinaryWindows();
    value = CalMeanWinKSC(0, o, 0);
    return 1;
  }
  if (is("开间不采暖楼梯间外窗K")) {
    OrdinaryWindows();
    CVesStdSetting::g_stdSet.SetWinRatioFilterOut("");
    value = IsStairSpace() ? CalMeanWinKSC(0, o, 0) : 0.0;
    return value < kMinStairWinK ? 0 : 1;
  }
  if (is("开间外窗SHGC")) {
    // The summer solar heat-gain coefficient of the room's windows facing o (JGJ 26-2018 Table
    // 4.2.2-2 limits it per bay, as Tables 4.2.1 limit K).
    OrdinaryWindows();
    value = CalMeanWinKSC(1, o, 0) * SEOpening::kShgcPerSc;
    return 1;
  }
  if (is("开间外窗-不含非采暖阳台隔墙窗K")) {
    OrdinaryWindows();
    g_nCalWinMode = 1;
    value = CalMeanWinKSC(0, o, 0);
    return 1;
  }
  if (is("开间凸窗K")) {
    BayWindows();
    value = CalMeanWinKSC(0, o, 0);
    return 1;
  }
  struct ScKey {
    const char* name;
    bool bay;
    int type;
    int season;
  };
  static const ScKey kScKeys[] = {
      {"开间外窗SC-夏季", false, 1, 1}, {"开间外窗SC-冬季", false, 1, 2}, {"开间外窗SC", false, 1, 0},
      {"开间外窗SCz", false, 3, 0},     {"开间凸窗SC-夏季", true, 1, 1},  {"开间凸窗SC-冬季", true, 1, 2},
      {"开间凸窗SC", true, 1, 0},
  };
  for (const ScKey& k : kScKeys) {
    if (!is(k.name))
      continue;
    if (k.bay)
      BayWindows();
    else
      OrdinaryWindows();
    if (k.season == 1)
      ActiveBldSummer(GetWorkSet());
    value = CalMeanWinKSC(k.type, o, k.season);
    return 1;
  }
  if (is("开间外窗-全遮蔽-含阳台外窗")) {
    NoBaySides();
    value = ChkAllCoverInputExtShading(o, 1, 0);
    return 1;
  }
  if (is("开间外窗-全遮蔽")) {
    NoBaySides();
    value = ChkAllCoverInputExtShading(o, 0, 0);
    return 1;
  }
  if (is("开间有活动外遮阳2560")) {
    NoBaySides();
    value = IfHasActiveShadingRange(0.25, 0.6, o, 0);
    return 1;
  }
  if (is("开间外窗-活动外遮阳-含阳台外窗")) {
    NoBaySides();
    g_nClosedBalcMode = 1;
    value = ChkAllCoverInputExtShading(o, 1, 1);
    return 1;
  }
  if (is("开间外窗-活动外遮阳")) {
    NoBaySides();
    value = ChkAllCoverInputExtShading(o, 0, 1);
    return 1;
  }
  if (is("开间外窗-外遮阳")) {
    NoBaySides();
    value = ChkAllCoverInputExtShading(o, 0, 2);
    return 1;
  }
  if (is("开间外窗-外遮阳-不含幕墙")) {
    NoBaySides();
    value = ChkAllCoverInputExtShading(o, 0, 3);
    return 1;
  }
  if (is("开间外窗-活动外遮阳透射比")) {
    NoBaySides();
    value = MaxInputExtShadingPermeateRat(o, 1);
    return 1;
  }
  if (is("开间-主要房间")) {
    value = IsMainSpace2(-1) ? 1.0 : 0.0;
    return 1;
  }
  if (is("开间-有封闭阳台")) {
    value = HasBalc(o) ? 1.0 : 0.0;
    return 1;
  }
  if (is("开间-封闭阳台")) {
    value = IsClosedBalc() ? 1.0 : 0.0;
    return 1;
  }
  if (is("开间外窗SCg") || is("开间外窗玻璃遮阳")) {
    OrdinaryWindows();
    value = CalMeanWinKSC(11, o, 0);
    return 1;
  }
  if (is("开间不采暖阳台隔墙K") || is("开间不采暖阳台隔墙主体K")) {
    value = BalcWallK(o);
    return 1;
  }
  if (is("开间不采暖阳台窗K")) {
    value = BalcWinK(o);
    return 1;
  }
  if (is("开间不采暖阳台门K")) {
    value = BalcDoorK(o);
    return 1;
  }
  if (is("阳台外墙K")) {
    value = BalcExtWallK(o);
    return 1;
  }
  if (is("阳台外窗K")) {
    value = BalcExtWinK(o);
    return 1;
  }
  if (is("阳台窗墙比")) {
    value = BalcExtWinRatio(o);
    return 1;
  }
  if (is("阳台接触室外顶板K") || is("阳台顶板K")) {
    value = BalcTopSlabK();
    return 1;
  }
  if (is("阳台接触室外底板K") || is("阳台底板K")) {
    value = BalcBottomSlabK();
    return 1;
  }
  if (key == "阳台朝向") {
    value = GetBalcOrient();
    return 1;
  }
  if (key == "开间主朝向") {
    value = CalMainOrient();
    return 1;
  }
  return -1;
}
