// CVesStdSetting.cpp - the energy standard: defaults, queries, key/alias tables and text conversions.
#include "settings/CVesStdSetting.h"

#include "settings/CEGlobalSetting.h"
#include "settings/SettingsContext.h"

#include "base/NumberText.h"
#include "base/Text.h"
#include "library/TStructLib.h"

#include <algorithm>
#include <limits>

// Answers questions about the current energy standard from its stored fields, fills in what a
// standard leaves open, and turns setting texts into numbers. Shared state is the standard's own
// fields and extension block, the label-mode switch of veskSet, and the current working set, which
// is fetched afresh where needed. Alias lookups, room filters and zone lookups are plain searches
// through lists held in memory. The two Mend steps and EnsureDefaultKeyAlias work on values
// already present, so they have to run after those values are in place.
CVesStdSetting CVesStdSetting::g_stdSet;

namespace {

// Energy types (Vesk::EnergyType) the standard names.
constexpr int kEnPowerIndex = 1;   // 采暖空调耗电指数
constexpr int kEnPower = 4;        // 采暖空调耗电量
constexpr int kEnHeatCool = 7;     // 耗冷耗热量
constexpr int kEnHeatIndex = 10;   // 耗热量指标
constexpr int kEnTotal = 22;       // 总能耗
constexpr int kEnTotalYunnan = 23; // 全能耗（云南）

// Empty pieces are skipped because an empty string is found in every text and would make the
// filter match everything. An empty list gives false, so callers that treat "no filter" as "accept
// all" test for that first.
bool ContainsAny(std::string_view text, const std::vector<std::string>& pieces) {
  for (const std::string& p : pieces)
    if (!p.empty() && text.find(p) != std::string_view::npos)
      return true;
  return false;
}

// Splits at ASCII "," and full-width "，" into trimmed, non-empty pieces.
std::vector<std::string> SplitFilterList(std::string_view text) {
  std::string unified(text);
  ReplaceAll(unified, "，", ",");
  std::vector<std::string> out;
  for (const std::string& piece : Split(unified, ",")) {
    std::string t = Trim(piece);
    if (!t.empty())
      out.push_back(std::move(t));
  }
  return out;
}

// Returns the other half of the first matching pair, so with duplicates the earlier entry wins.
// The pointer refers into the list and must not be kept across a change to it.
const std::string* FindPair(const std::vector<CVesStdSettingExt::KeyAlias>& pairs, std::string_view text, bool byKey) {
  for (const auto& [key, alias] : pairs)
    if ((byKey ? key : alias) == text)
      return byKey ? &alias : &key;
  return nullptr;
}

} // namespace

CVesStdSetting::CVesStdSetting() = default;

// Assigning a fresh object also drops the cached use names and the load problems, and covers later
// added fields without a change here.
void CVesStdSetting::Reset() {
  *this = CVesStdSetting();
}

int CVesStdSetting::GetAutoEnType() const {
  switch (m_iParentStd) {
  case PS_JGJ26_95:
  case PS_JGJ26_2010:
  case PS_JGJ26_2018:
    return kEnHeatIndex;
  case PS_JGJ134_2001:
  case PS_JGJ134_2010:
    return kEnPower;
  case PS_JGJ75_2003:
  case PS_JGJ75_2012:
    return kEnPowerIndex;
  default:
    return kEnHeatCool;
  }
}

bool CVesStdSetting::HasEnType(int type) const {
  return std::find(m_enTypes.begin(), m_enTypes.end(), type) != m_enTypes.end();
}

// Label mode is decided before the working set is asked for; outside it, a failed working set
// query gives 0.
int CVesStdSetting::IsDesginLightDif() const {
  if (veskSet.IsTARN())
    return 1;
  SCurWorkSetInfo info;
  return GetCurWorkSetInfo(info) && info.iEnergyKind == kEnTotalYunnan ? 1 : 0;
}

const std::vector<CAuditTabItem>& CVesStdSetting::GetAuditItems() const {
  return veskSet.IsTARN() ? m_labelItems : m_auditItems;
}

std::string CVesStdSetting::GetSealLevelStandardWin() const {
  return m_iWinSeal == 0 ? "《建筑外窗气密性能分级及检测方法》（GB/T 7107-2002）"
                         : "《建筑外门窗气密，水密，抗风压性能分级及检测方法》（GB/T 7106-2008）";
}

std::string CVesStdSetting::GetSealLevelStandardCurt() const {
  return m_iCurtSeal == 0 ? "《建筑幕墙性能分级》（GB/T 15225-94）" : "《建筑幕墙》（GB/T 21086-2007）";
}

ACPeriodSetting CVesStdSetting::GetHeatCoolPeriod() const {
  const int* p = m_iPeriod;
  return ACPeriodSetting(ACPeriod(ACDate(p[0], p[1]), ACDate(p[2], p[3])),
                         ACPeriod(ACDate(p[4], p[5]), ACDate(p[6], p[7])));
}

bool CVesStdSetting::FilterOut(std::string_view name) const {
  // The filter text is split on each call, so a changed filter takes effect at once. An empty
  // filter matches no name, unlike the two shading filters below, where empty means every use.
  return ContainsAny(name, SplitFilterList(m_ext.m_sWinRatioFilter));
}

bool CVesStdSetting::IsScEq1RoomUsing(std::string_view use) const {
  return m_shadeFilter.empty() || ContainsAny(use, m_shadeFilter);
}

bool CVesStdSetting::IsActiveShadeRoomUsing(std::string_view use) const {
  return m_southActiveShadeFilter.empty() || ContainsAny(use, m_southActiveShadeFilter);
}

const SiteClimaticZone* CVesStdSetting::GetSiteClimaticZone(std::string_view provinceCity) const {
  std::vector<std::string> pieces = Split(provinceCity, "-");
  if (pieces.size() != 2)
    return nullptr;
  const std::string& province = pieces[0];
  const std::string& city = pieces[1];
  for (const SiteClimaticZone& zone : m_ext.m_climaticZones) {
    if (zone.m_sCity != city)
      continue;
    // Containment is tested both ways so that a short and a long form of a province agree, such as
    // "广东" and "广东省".
    if (zone.m_sProvince.find(province) != std::string::npos || province.find(zone.m_sProvince) != std::string::npos)
      return &zone;
  }
  return nullptr;
}

std::string CVesStdSetting::StructGrpKey2Alias(std::string_view key) const {
  const std::string* hit = FindPair(m_ext.m_structGrpAlias, key, true);
  return hit ? *hit : std::string(key);
}

std::string CVesStdSetting::StructGrpAlias2Key(std::string_view alias) const {
  const std::string* hit = FindPair(m_ext.m_structGrpAlias, alias, false);
  return hit ? *hit : std::string(alias);
}

std::string CVesStdSetting::BldUseTypeKey2Alias(std::string_view key) const {
  const std::string* hit = FindPair(m_ext.m_bldUseAlias, key, true);
  return hit ? *hit : std::string(key);
}

std::string CVesStdSetting::BldUseTypeAlias2Key(std::string_view alias) const {
  const std::string* hit = FindPair(m_ext.m_bldUseAlias, alias, false);
  return hit ? *hit : std::string(alias);
}

// Pairs already in the table keep their alias, so the standard's own entries win and a second call
// adds nothing.
void CVesStdSetting::EnsureDefaultKeyAlias() {
  static const std::pair<const char*, const char*> kDefaults[] = {
      {"梁柱", "热桥柱"},
      {"栏板", "阳台栏板"},
      {"接触室外底板", "阳台底板"},
      {"接触室外顶板", "阳台顶板"},
      {"控温与非控温空间隔墙", "控温与非控温隔墙"},
      {"分户墙", "户间隔墙"},
      {"户墙", "楼梯间隔墙"},
      {"楼板", "控温房间楼板"},
      {"控温与非控温空间楼板", "控温与非控温楼板"},
      {"封闭阳台门", "封闭阳台隔门"},
      {"内墙", "控温房间隔墙"},
  };
  auto addIfMissing = [this](const char* key, const char* alias) {
    if (!FindPair(m_ext.m_structGrpAlias, key, true))
      m_ext.m_structGrpAlias.emplace_back(key, alias);
  };
  for (const auto& [key, alias] : kDefaults)
    addIfMissing(key, alias);
  // Without a perimeter zone the ground floor is one group.
  if (m_dPerimeter < 1e-5)
    addIfMissing("非周边地面", "地面");
}

void CVesStdSetting::ModiStructNamesByAlias() const {
  SCurWorkSetInfo info;
  if (!GetCurWorkSetInfo(info) || !info.pStructLib)
    return;
  for (const auto& [key, alias] : m_ext.m_structGrpAlias) {
    TItemGroup* group = info.pStructLib->GetStructGroup(key);
    if (!group)
      continue;
    // The walk skips null entries and parent nodes and stops at the first real construction,
    // renamed or not. For the pair "分户墙" and "户间隔墙", a first construction "分户墙A" becomes
    // "户间隔墙构造一".
    for (TTreeItem** p = group->GetFirst(); p; p = group->GetNext(p)) {
      if (!*p || (*p)->IsParent())
        continue;
      if ((*p)->GetName().rfind(key, 0) == 0)
        (*p)->SetName(alias + "构造一");
      break;
    }
  }
}

std::string CVesStdSetting::GetBldUseTypeNames() const {
  if (!m_ext.m_sBldUseTypeNames.empty())
    return m_ext.m_sBldUseTypeNames;
  constexpr int kPublicProject = 2;
  SCurWorkSetInfo info;
  if (GetCurWorkSetInfo(info) && info.iProjectType == kPublicProject)
    return "办公建筑,宾馆建筑,商场建筑,公建通用";
  return "居住建筑";
}

const std::vector<std::string>& CVesStdSetting::GetBldUseTyNameArr() const {
  // The list is built on the first call, so default names follow the project type of the working
  // set at that moment.
  if (m_bldUseNames.empty())
    for (const std::string& piece : Split(GetBldUseTypeNames(), ",")) {
      std::string t = Trim(piece);
      if (!t.empty())
        m_bldUseNames.push_back(std::move(t));
    }
  return m_bldUseNames;
}

void CVesStdSetting::MendTarnEnType() {
  if (m_iParentStd != PS_JGJ75_2003 && m_iParentStd != PS_GB50189_2005 && m_iParentStd != PS_JGJ75_2012)
    return;
  if (HasEnType(kEnTotal) || HasEnType(kEnTotalYunnan))
    return;
  // With types {1, 4} and neither switch set the result is {22}. Showing other types gives {22, 1,
  // 4}, and suppressing the automatic total as well leaves {1, 4}.
  if (!ShowOtherEnergyTypeUnderDorn())
    m_enTypes.clear();
  if (!DoNotAutoAddTotalEnergy())
    m_enTypes.insert(m_enTypes.begin(), kEnTotal);
}

// Items already present are kept; the defaults only fill an empty list.
void CVesStdSetting::MendTarnAuditItem() {
  if (!m_labelItems.empty())
    return;
  if (m_iBldgType == BT_PUBLIC)
    m_labelItems = {{"公共建筑能效测评汇总表", "建筑能效测评汇总表.doc", ""},
                    {"公共建筑能效测评表", "公共建筑能效测评表.doc", ""},
                    {"公共建筑围护结构热工性能表", "公共建筑围护结构热工性能表.doc", ""}};
  else
    m_labelItems = {{"居住建筑能效测评表", "居住建筑能效测评表.doc", ""},
                    {"居住建筑能效测评汇总表", "建筑能效测评汇总表.doc", ""},
                    {"居住建筑围护结构热工性能表", "居住建筑围护结构热工性能表.doc", ""}};
}

// Pieces are added, not combined as bits, so "4+4" gives 8. "（1+4+16）" becomes "(1+4+16)", loses
// its outer brackets and yields 21.
std::optional<int> CVesStdSetting::CalcCombinationStrVal(std::string_view text) {
  std::string s(text);
  ReplaceAll(s, "（", "(");
  ReplaceAll(s, "“", "(");
  ReplaceAll(s, "）", ")");
  ReplaceAll(s, "”", ")");
  s = Trim(s);
  auto isEdge = [](char c) { return c == '(' || c == '+' || c == ')'; };
  size_t b = 0, e = s.size();
  while (b < e && isEdge(s[b]))
    ++b;
  while (e > b && isEdge(s[e - 1]))
    --e;
  s = s.substr(b, e - b);
  if (s.empty())
    return 0;
  long long sum = 0;
  for (const std::string& piece : Split(s, "+")) {
    int v = 0;
    if (!ParseWholeInt(piece, v))
      return std::nullopt;
    sum += v;
    // The range is checked after each addition, so the final cast cannot lose digits.
    // "2147483647+1" gives nothing, even if a later negative piece would bring the sum back into
    // range.
    if (sum > std::numeric_limits<int>::max() || sum < std::numeric_limits<int>::min())
      return std::nullopt;
  }
  return static_cast<int>(sum);
}

// Black for an unreadable text looks the same as a real "0,0,0"; callers that must tell them apart
// need ReadRGB.
unsigned CVesStdSetting::RGBStr2RGBClr(std::string_view text) { return ReadRGB(text).value_or(0u); }

std::optional<unsigned> CVesStdSetting::ReadRGB(std::string_view text) {
  std::string s = Trim(text);
  size_t b = 0, e = s.size();
  // Only capital letters are stripped, so "rgb(1,2,3)" is rejected at its first piece.
  while (b < e && (s[b] == 'R' || s[b] == 'G' || s[b] == 'B' || s[b] == '('))
    ++b;
  while (e > b && s[e - 1] == ')')
    --e;
  std::vector<std::string> pieces = Split(std::string_view(s).substr(b, e - b), ",");
  if (pieces.size() != 3)
    return std::nullopt;
  unsigned clr = 0;
  for (int i = 0; i < 3; ++i) {
    int v = 0;
    if (!ParseWholeInt(pieces[i], v) || v < 0 || v > 0xFF)
      return std::nullopt;
    // Red lands in the lowest byte: "RGB(255,128,0)" gives 255 + 128 * 256 = 33023. The range
    // check above keeps each value inside its own eight bits.
    clr |= static_cast<unsigned>(v) << (8 * i);
  }
  return clr;
}
