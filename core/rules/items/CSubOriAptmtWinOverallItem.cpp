// CSubOriAptmtWinOverallItem.cpp - the dwelling window K or shading item of one orientation.
#include "rules/items/CSubOriAptmtWinOverallItem.h"

#include "rules/items/CRWinOrientSCItem.h"
#include "rules/items/ItemRowText.h"
#include "rules/items/RoomRatioHelpers.h"
#include "rules/language/CombineCheckStatus.h"

#include "model/ModelModes.h"
#include "model/SCalMeanValue.h"
#include "model/SEApartment.h"
#include "model/SEBuilding.h"
#include "model/SEStorey.h"

#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"

#include "base/StrFormat.h"
#include "base/Text.h"
#include "draftkernel/Ftoa.h"

#include <memory>
#include <optional>
#include <vector>

IMPLEMENT_DYNAMIC(CSubOriAptmtWinOverallItem, CObject)

namespace {

// A dwelling whose envelope area (m²) in the orientation is below this gets no result.
constexpr double kMinEnvelopArea = 1e-5;

// One quantity the item may check: the value attribute's prefix, the names shown, the second value
// (with its "限值-" limit), the window-selection mode (-1: keep the current one), the bay-window
// kind and whether it restricts the means to bay windows.
struct SQuantity {
  const char* value;
  const char* name1;
  const char* value2;
  const char* name2;
  int winMode;
  int bayKind;
  bool bayOnly;
};

const SQuantity kQuantities[] = {
    {"户型外窗K-", "K", nullptr, "", -1, 0, false},
    {"户型外窗-不含非采暖阳台隔墙窗K-", "K", nullptr, "", 1, 0, false},
    {"户型凸窗K-", "K", nullptr, "", 1, 0, true},
    {"户型有透明侧窗凸窗K-", "K", nullptr, "", 1, 1, true},
    {"户型无透明侧窗凸窗K-", "K", nullptr, "", 1, 2, true},
    {"户型外窗SC-", "SC", "户型外窗SCg-", "SCg", 1, 0, false},
    {"户型外窗SC-夏季-", "SumSC", "户型外窗SC-冬季-", "WinSC", 1, 0, false},
    {"户型凸窗SC-", "SC", "户型凸窗SCg-", "SCg", 1, 0, true},
    {"户型凸窗SC-夏季-", "SumSC", "户型凸窗SC-冬季-", "WinSC", 1, 0, true},
};

// Bay-window means: 1 leaves the bay-window parts out, 2 takes only them.
constexpr int kOnlyBayWindows = 2;

bool IsFailing(Vesk::CheckStatus s) { return s == Vesk::kCheckFailed || s == Vesk::kCheckFailedTradeOff; }

} // namespace

CSubOriAptmtWinOverallItem::CSubOriAptmtWinOverallItem()
    : m_results(1), m_iBayWinMode(CVesStdSetting::g_stdSet.IsBayGlass() ? 1 : 0) {}

bool CSubOriAptmtWinOverallItem::InitAttribsFromStatement() {
  const bool ok = CReportItem::InitAttribsFromStatement();
  return ReadTextSettings({{"LOWERTYPES", &m_sLowerTypes}, {"SubReq", &m_sSubReq}}) && ok;
}

bool CSubOriAptmtWinOverallItem::EvaluateAttrib(SEBuilding& building) {
  // A new evaluation starts from no results: results kept from an earlier one would be listed twice.
  m_results.Reset();
  m_iBayWinMode = CVesStdSetting::g_stdSet.IsBayGlass() ? 1 : 0;
  const bool ok = CReportItem::EvaluateAttrib(building);

  static const struct {
    const char* text;
    Vesk::OrientType o;
    const char* name;
  } kOrients[] = {{"东", Vesk::kEast, "东向"}, {"西", Vesk::kWest, "西向"}, {"南", Vesk::kSouth, "南向"},
                  {"北", Vesk::kNorth, "北向"}};
  bool found = false;
  for (const auto& k : kOrients)
    if (m_sChsName.find(k.text) != std::string::npos) {
      m_orient = k.o;
      m_sOriName = k.name;
      found = true;
      break;
    }
  if (!found)
    return false;
  const std::string& o = m_sOriName;

  for (const char* bay : {"户型凸窗K-", "户型有透明侧窗凸窗K-", "户型无透明侧窗凸窗K-"})
    if (FindAttribByKey((bay + o).c_str()))
      m_iBayWinMode = kOnlyBayWindows;
  m_sName2.clear();

  // The quantity: the first declared value attribute of the table; without any, the means are still
  // taken (with the window-selection mode of the later kinds) and the rows carry no value texts.
  const CRItemAttrib* value = nullptr;
  const CRItemAttrib* limit = nullptr;
  const CRItemAttrib* value2 = nullptr;
  const CRItemAttrib* limit2 = nullptr;
  int winMode = g_nCalWinMode;
  int bayKind = 0;
  int bayMode = m_iBayWinMode;
  for (const SQuantity& q : kQuantities) {
    value = FindAttribByKey((q.value + o).c_str());
    if (q.winMode != -1)
      winMode = q.winMode;
    if (!value)
      continue;
    m_sName1 = q.name1;
    limit = FindAttribByKey(("限值-" + (q.value + o)).c_str());
    if (q.value2) {
      value2 = FindAttribByKey((q.value2 + o).c_str());
      if (value2) {
        m_sName2 = q.name2;
        limit2 = FindAttribByKey(("限值-" + (q.value2 + o)).c_str());
      }
    }
    bayKind = q.bayKind;
    if (q.bayOnly)
      bayMode = kOnlyBayWindows;
    break;
  }
  const CRItemAttrib* ratio = FindAttribByKey(("户型窗墙比-" + o).c_str());

  // The window mode of the dwelling means: the type mode of the window item two levels up, when set.
  int meanWinMode = winMode;
  if (m_pParent)
    if (const auto* top = dynamic_cast<const CRWinOrientSCItem*>(m_pParent->GetParent()))
      if (top->GetTypeMode() != -1)
        meanWinMode = top->GetTypeMode();

  const CModelModeGuard bayWin(g_iBayWinMode, bayMode);
  const CModelModeGuard calWin(g_nCalWinMode, winMode);
  const CModelModeGuard baySelf(g_nBayWinSelfMode, bayKind);
  std::vector<std::string> taken;
  XList<SEStorey>& storeys = building.GetStoreys();
  for (int i = 0; i < storeys.Length(); ++i) {
    XList<SEApartment>& dwellings = storeys[i].GetApartments();
    for (int j = 0; j < dwellings.Length(); ++j) {
      SEApartment& dwelling = dwellings[j];
      if (IfSpcCodeInWinGrdRatioCodeArr(taken, dwelling.GetCode().c_str()))
        continue;
      taken.push_back(dwelling.GetCode());

      SCalMeanValue mean;
      {
        const CModelModeGuard forMean(g_nCalWinMode, meanWinMode);
        dwelling.AddCalWinKSC(0, m_orient, mean, 0);
      }
      mean.SumList(false, false);
      if (mean.Length() < 1 || dwelling.CalEnvelopArea2(m_orient) < kMinEnvelopArea)
        continue;

      auto result = std::make_unique<CAptmtWinKDat>();
      result->m_pAptmt = &dwelling;
      result->m_sName = dwelling.GetCode();
      result->m_status = Validate_Apartment(dwelling);
      if (veskSet.DoNotGiveResult())
        result->m_status = Vesk::kCheckNotNeeded;
      if (value) {
        result->m_sValue = ftoa(value->m_dValue, value->m_nPrec);
        if (limit)
          result->m_sLimit = ftoa(limit->m_dValue, value->m_nPrec);
        result->m_sWinRatio = ratio ? ftoa(ratio->m_dValue, ratio->m_nPrec)
                                    : StrFormat("%.3f", dwelling.CalWinRatio2(m_orient));
      }
      if (value2) {
        result->m_sValue2 = ftoa(value2->m_dValue, value2->m_nPrec);
        if (limit2)
          result->m_sLimit2 = ftoa(limit2->m_dValue, value2->m_nPrec);
      }
      for (int k = 0; k < mean.Length(); ++k)
        result->m_windows.push_back(mean[k]->m_pElement);
      m_results.Append(result.release());
    }
  }
  m_results.QuickSort(&CAptmtWinKDat::CompByWinRatio);
  return ok;
}

Vesk::CheckStatus CSubOriAptmtWinOverallItem::Validate_Apartment(SEApartment& dwelling) {
  for (int i = 0; i < m_attribs.Length(); ++i) {
    CRItemAttrib& a = m_attribs[i];
    if (a.m_state == CRItemAttrib::kToAssign || a.m_state == CRItemAttrib::kGiven || !a.m_sKey.starts_with("户型"))
      continue;
    SetStateFromAnswer(a, dwelling.CalAttrib(a.m_sKey.c_str(), a.m_dValue), false);
  }
  CRVarableList vars;
  AppendParameters(vars);
  EvaluateSelfAttribBySet2(vars, true);
  EvaluateSelfAttribByLimit(vars);
  const Vesk::CheckStatus status = TradeOffStatus(*this, m_validation.m_table.Evaluate(vars));
  OutputSpcPrintInfo(dwelling);
  return status;
}

Vesk::CheckStatus CSubOriAptmtWinOverallItem::GetChkStatus() const {
  Vesk::CheckStatus s = Vesk::kCheckNotNeeded;
  for (int i = 0; i < m_results.Length(); ++i)
    s = CombineCheckStatus(s, m_results[i].m_status);
  return s;
}

Vesk::CheckStatus CSubOriAptmtWinOverallItem::GetExpSpcDat(XList<CAptmtWinKDat>& out, bool& onlyFailing, int number,
                                                          int maxNumber) const {
  const Vesk::CheckStatus s = GetChkStatus();
  const bool all = number != 0 && (number < 1 || !IsFailing(s));
  onlyFailing = !all;
  int cap = m_results.Length();
  if (all && number >= 1 && number < cap)
    cap = number;
  if (maxNumber >= 1 && cap > maxNumber)
    cap = maxNumber;
  int taken = 0;
  for (int i = 0; i < m_results.Length() && taken < cap; ++i) {
    if (!all && !IsFailing(m_results[i].m_status))
      continue;
    out.Append(new CAptmtWinKDat(m_results[i]));
    ++taken;
  }
  return s;
}

Vesk::CheckStatus CSubOriAptmtWinOverallItem::Validate(CRItemCheckList& rows, int listing) {
  if (m_results.Length() == 0)
    return Vesk::kCheckNotNeeded;
  auto* head = new CRItemCheck;
  GetCatName(head->m_sTitle);
  head->m_status = GetChkStatus();
  head->m_sRequire = m_validation.m_sDesc;
  head->m_sResult = ItemStatusText(*this, head->m_status);
  head->m_pItem = this;
  rows.Append(head);
  if (listing < -1)
    return head->m_status;

  XList<CAptmtWinKDat> listed(1);
  bool onlyFailing = false;
  GetExpSpcDat(listed, onlyFailing, listing, 0);
  for (int i = 0; i < listed.Length(); ++i) {
    const CAptmtWinKDat& r = listed[i];
    auto* row = new CRItemCheck;
    row->m_object.SetObject(r.m_pAptmt);
    row->m_sTitle = head->m_sTitle + "\\" + r.m_sName;
    row->m_status = r.m_status;
    row->m_sResult = SVeskUtil::GetCheckStatus(r.m_status);
    row->m_sValue = m_sName1 + "=" + r.m_sValue;
    row->m_sRequire = m_sName1 + "≤" + r.m_sLimit + " (窗墙比=" + r.m_sWinRatio + ")";
    if (!m_sName2.empty()) {
      row->m_sValue += ", " + m_sName2 + "=" + r.m_sValue2;
      row->m_sRequire += ", " + m_sName2 + "≥" + r.m_sLimit2;
    }
    row->m_pItem = this;
    rows.Append(row);
  }
  return head->m_status;
}

Vesk::CheckStatus CSubOriAptmtWinOverallItem::Validate(CRItemCheckList& rows, SEBuilding*) { return Validate(rows, 0); }
