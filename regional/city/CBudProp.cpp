// CBudProp.cpp - design and reference values of the Shenzhen book's trade-off section.
#include "city/CBudProp.h"

#include "app/TextHelpers.h"
#include "foundation/SVeskUtil.h"
#include "model/SEBuilding.h"
#include "rules/framework/CRItemAttrib.h"
#include "rules/framework/CReportRule.h"
#include "rules/language/CRExpress.h"
#include "rules/items/CRRefBuildingItem.h"
#include "rules/items/CRTradeOffItem.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "base/StrFormat.h"

#include <algorithm>
#include <cctype>

namespace {

// GetValue cuts this prefix off before any lookup, so the rest of the key is spelled the same for
// both buildings.
constexpr const char* kRefPrefix = "参照建筑";

std::string Normalised(std::string key) {
  for (const char* dash : {"—", "－", "_"}) {
    const std::string d = dash;
    // A dash can take several bytes, so its full length is replaced by the single "-"; the search
    // then resumes at at + 1, directly behind the character just written.
    for (std::size_t at = key.find(d); at != std::string::npos; at = key.find(d, at + 1))
      key.replace(at, d.size(), "-");
  }
  return key;
}

bool EqualNoCase(const std::string& a, const std::string& b) {
  // The sizes are compared first because std::equal reads as many characters from b as a has. The
  // casts keep bytes of multi-byte text from reaching tolower as negative values, which is
  // undefined.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool StartsNoCase(const std::string& s, const std::string& prefix) {
  return s.size() >= prefix.size() && EqualNoCase(s.substr(0, prefix.size()), prefix);
}

// An attribute as a number text: one declared to be assigned whose check is "≤" stands for its limit,
// any other for its value; a given value is written with the default 2 decimals, the others with
// the attribute's own.
std::string AttribNumberText(const CRItemAttrib& a) {
  const bool limit = a.m_state == CRItemAttrib::kToAssign && a.m_compare == CRExpress::kLessEqual;
  const int decimals = a.m_state == CRItemAttrib::kGiven ? 2 : a.m_nPrec;
  return Dbl2Str(limit ? a.m_dLimit : a.m_dValue, decimals);
}

} // namespace

CBudProp::CBudProp(SEBuilding* building, CReportRule* rule) : m_pBuilding(building), m_pRule(rule) {
  if (building)
    m_pWorkSet = building->GetWorkSet();
  // The loop has no break, so the last matching item wins. The key alone is not enough: the item
  // must also be a CRTradeOffItem, otherwise m_pTradeOff stays null and the getters work without
  // it.
  if (rule)
    for (int i = 0; i < rule->m_items.Length(); ++i)
      if (rule->m_items[i].GetEnKey() == "TradeOff")
        if (auto* t = dynamic_cast<CRTradeOffItem*>(&rule->m_items[i]))
          m_pTradeOff = t;
  if (m_pTradeOff && m_pTradeOff->GetRefBudPtr())
    m_pRefItem = m_pTradeOff->GetRefBudItem();
}

// Defined here rather than in the header because the unique_ptr members need SEBuilding and
// TWorkSet as complete types to delete them.
CBudProp::~CBudProp() = default;

bool CBudProp::GetEnergyText(const std::string& key, std::string& out, bool reference) {
  if (!m_pTradeOff || !m_pWorkSet)
    return false;
  const char* kind = SVeskUtil::GetECKindStr(m_pWorkSet->GetEnType());
  // A false return leaves out as it was, so the "-" set by GetValue survives a key that is no
  // energy kind.
  if (!kind || !EqualNoCase(key, kind))
    return false;
  const double v = reference ? m_pTradeOff->GetEr1() : m_pTradeOff->GetEd1();
  out = v < 0.001 ? "未计算" : Dbl2Str(v, m_pTradeOff->GetPrecision());
  return true;
}

bool CBudProp::GetLimitText(const std::string& key, std::string& out) {
  if (!m_pBuilding || !m_pTradeOff || !m_pWorkSet)
    return false;
  double lim1 = 0.0, lim2 = 0.0;
  if (!m_pTradeOff->GetLimitValue(*m_pBuilding, lim1, lim2))
    return false;
  const int prec = m_pTradeOff->GetPrecision();
  // Without a second limit the first covers the whole energy use, and its key is the energy kind
  // followed by "限值". With both present, lim1 answers only the heating key and lim2 only the
  // cooling key.
  if (lim2 < 0.001) {
    const char* kind = SVeskUtil::GetECKindStr(m_pWorkSet->GetAutoEnType());
    if (!kind || key != std::string(kind) + "限值")
      return false;
    out = Dbl2Str(lim1, prec);
    return true;
  }
  if (key == "采暖耗热量指标限值") {
    out = Dbl2Str(lim1, prec);
    return true;
  }
  if (key == "空调耗冷量指标限值") {
    out = Dbl2Str(lim2, prec);
    return true;
  }
  return false;
}

bool CBudProp::EnsureRefBuilding(CRTradeOffItem* item) {
  if (m_pRefBuilding)
    return true;
  if (!item || !m_pBuilding)
    return false;
  // Both objects are filled as locals and move into the members only on success. A failed install
  // therefore leaves no half-built building behind, and the next call tries again; after a success
  // the item argument no longer matters.
  auto ref = std::make_unique<SEBuilding>();
  auto ws = std::make_unique<TWorkSet>();
  if (!item->InstallRefBud(*m_pBuilding, *ref, *ws))
    return false;
  m_pRefWorkSet = std::move(ws);
  m_pRefBuilding = std::move(ref);
  return true;
}

// Returning true with "-" means the key is known but has no value here. Reference keys try the
// energy value, then the reference item's attributes, then the derived building. Design keys try
// the trade-off attributes, the building model, the energy value and last the limits.
bool CBudProp::GetValue(const std::string& rawKey, std::string& out) {
  out = "-";
  std::string key = Normalised(rawKey);
  const std::string prefix = kRefPrefix;
  if (StartsNoCase(key, prefix)) {
    key = key.substr(prefix.size());
    if (GetEnergyText(key, out, true))
      return true;
    double design = 0.0;
    // The design building decides whether the key exists at all: a result of 0 ends the lookup.
    // Its value is also needed for the window-to-wall ratio below.
    if (!m_pBuilding || m_pBuilding->CalAttrib(key, design) == 0)
      return false;
    if (!m_pRefItem)
      return true;
    if (CRItemAttrib* a = m_pRefItem->FindAttribByKey(key.c_str())) {
      // The reference building takes the design ratio but no more than the limit: with a limit of
      // 0.40, a design of 0.35 gives 0.35 and one of 0.55 gives 0.40.
      if (key.find("窗墙比") != std::string::npos)
        out = Dbl2Str(std::min(design, a->m_dLimit), 2);
      else
        out = AttribNumberText(*a);
      return true;
    }
    // Reached only when the reference item has no such attribute, so the costly derivation is put
    // off until a key really needs it.
    if (!m_pTradeOff || !EnsureRefBuilding(m_pTradeOff))
      return true;
    double v = 0.0;
    if (m_pRefBuilding->CalAttrib(key, v) != 1)
      return false;
    out = Dbl2Str(v, 2);
    return true;
  }
  if (m_pTradeOff)
    if (CRItemAttrib* a = m_pTradeOff->FindAttribByKey(key.c_str())) {
      out = AttribNumberText(*a);
      return true;
    }
  double v = 0.0;
  if (m_pBuilding && m_pBuilding->CalAttrib(key, v) == 1) {
    out = Dbl2Str(v, 2);
    return true;
  }
  return GetEnergyText(key, out, false) || GetLimitText(key, out);
}

bool CalcSavingRateSZ(double a, double b, int method, double savingRate, double& r) {
  r = 0.0;
  // Both values end up in a ratio, so a value near zero means there is nothing to rate and also
  // keeps the divisions below from a zero divisor.
  if (a < 0.001 || b < 0.001)
    return false;
  // e is the share of the base consumption that remains. A rate of 1.0 would give e = 0 and a
  // division by zero, hence the fallback to 0.5.
  double e = 1.0 - savingRate;
  if (e < 0.001)
    e = 0.5;
  // Methods 0 and 1 scale b up to the base first: a = 40, b = 50 and e = 0.5 give 1 - 40 / 100 =
  // 0.6, while method 2 gives 1 - 40 / 50 = 0.2. The rate is negative when a exceeds the divisor.
  if (method == 0 || method == 1)
    r = 1.0 - a / (b / e);
  else if (method == 2)
    r = 1.0 - a / b;
  return true;
}

bool CalcSavingRateSZ(double a, double b, double& r) {
  const CVesStdSetting& s = CVesStdSetting::g_stdSet;
  return CalcSavingRateSZ(a, b, s.GetEvalMethod(), s.GetEnergySavingRate(), r);
}
