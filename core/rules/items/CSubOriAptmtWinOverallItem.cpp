// CSubOriAptmtWinOverallItem.cpp - the dwelling window K or shading item of one orientation.
#include "rules/items/CSubOriAptmtWinOverallItem.h"

#include "draftkernel/Ftoa.h"

#include "rules/items/DwellingTypes.h"

#include "model/ModelModes.h"
#include "model/SCalMeanValue.h"

#include "settings/CEGlobalSetting.h"

#include "base/StrFormat.h"

#include <memory>

IMPLEMENT_DYNAMIC(CSubOriAptmtWinOverallItem, CObject)

namespace {

// A dwelling whose envelope area (m²) in the orientation is below this gets no result.
constexpr double kMinEnvelopArea = 1e-5;

// Bay-window means: 1 leaves the bay-window parts out, 2 takes only them.
constexpr int kOnlyBayWindows = 2;

} // namespace

// The quantities the item may check, tried from top to bottom.
static const CSubOriWinItemBase::SWinQuantity kQuantities[] = {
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

CSubOriAptmtWinOverallItem::CSubOriAptmtWinOverallItem()
    : CSubOriWinItemBase(Vesk::kOrientUndetermined), m_results(1) {}

bool CSubOriAptmtWinOverallItem::EvaluateAttrib(SEBuilding& building) {
  // A new evaluation starts from no results: results kept from an earlier one would be listed twice.
  m_results.Reset();
  m_iBayWinMode = StdBayWinMode();
  const bool ok = CReportItem::EvaluateAttrib(building);
  if (!TakeOrientFromName())
    return false;
  const std::string& o = m_sOriName;

  for (const char* bay : {"户型凸窗K-", "户型有透明侧窗凸窗K-", "户型无透明侧窗凸窗K-"})
    if (FindAttribByKey((bay + o).c_str()))
      m_iBayWinMode = kOnlyBayWindows;
  m_sName2.clear();

  // The quantity: the first declared value attribute of the table; without any, the means are still
  // taken (with the window-selection mode of the later kinds) and the rows carry no value texts.
  const SQuantityAttribs q = FindQuantity(kQuantities, g_nCalWinMode);
  int bayKind = 0;
  int bayMode = m_iBayWinMode;
  if (q.row) {
    m_sName1 = q.row->label;
    if (q.value2)
      m_sName2 = q.row->label2;
    bayKind = q.row->bayKind;
    if (q.row->bayOnly)
      bayMode = kOnlyBayWindows;
  }
  const int winMode = q.winMode;
  const CRItemAttrib* ratio = FindAttribByKey(("户型窗墙比-" + o).c_str());

  // The window mode of the dwelling means: the type mode of the window item two levels up, when set.
  const int meanWinMode = GatherWinMode(winMode);

  const CModelModeGuard bayWin(g_iBayWinMode, bayMode);
  const CModelModeGuard calWin(g_nCalWinMode, winMode);
  const CModelModeGuard baySelf(g_nBayWinSelfMode, bayKind);
  // Dwellings without a code are judged too (the first of them).
  ForEachDwellingType(building, false, [&](SEApartment& dwelling) {
    SCalMeanValue mean;
    {
      const CModelModeGuard forMean(g_nCalWinMode, meanWinMode);
      dwelling.AddCalWinKSC(0, m_orient, mean, 0);
    }
    mean.SumList(false, false);
    if (mean.Length() < 1 || dwelling.CalEnvelopArea2(m_orient) < kMinEnvelopArea)
      return;

    auto result = std::make_unique<CAptmtWinKDat>();
    result->m_pAptmt = &dwelling;
    result->m_sName = dwelling.GetCode();
    result->m_status = Validate_Apartment(dwelling);
    if (veskSet.DoNotGiveResult())
      result->m_status = Vesk::kCheckNotNeeded;
    FillValueTexts(*result, q, ratio, [&] { return ftoa(dwelling.CalWinRatio2(m_orient), 3); });
    for (int k = 0; k < mean.Length(); ++k)
      result->m_windows.push_back(mean[k]->m_pElement);
    m_results.Append(result.release());
  });
  m_results.QuickSort(&CAptmtWinKDat::CompByWinRatio);
  return ok;
}

Vesk::CheckStatus CSubOriAptmtWinOverallItem::Validate_Apartment(SEApartment& dwelling) {
  ComputeObjectAttribs(dwelling, [](const std::string& key) { return key.starts_with("户型"); });
  const Vesk::CheckStatus status = JudgeByValueTable();
  OutputSpcPrintInfo(dwelling);
  return status;
}

Vesk::CheckStatus CSubOriAptmtWinOverallItem::GetChkStatus() const { return CombinedStatus(m_results); }

Vesk::CheckStatus CSubOriAptmtWinOverallItem::GetExpSpcDat(XList<CAptmtWinKDat>& out, bool& onlyFailing, int number,
                                                          int maxNumber) const {
  return CopyListed(m_results, out, onlyFailing, number, maxNumber);
}

Vesk::CheckStatus CSubOriAptmtWinOverallItem::Validate(CRItemCheckList& rows, int listing) {
  if (m_results.Length() == 0)
    return Vesk::kCheckNotNeeded;
  std::string path;
  const Vesk::CheckStatus status = GetChkStatus();
  AppendOrientRow(rows, status, path, this);
  if (listing < -1)
    return status;

  XList<CAptmtWinKDat> listed(1);
  bool onlyFailing = false;
  GetExpSpcDat(listed, onlyFailing, listing, 0);
  for (int i = 0; i < listed.Length(); ++i) {
    const CAptmtWinKDat& r = listed[i];
    std::string value;
    std::string require;
    ValueTexts(r, m_sName1, "≤", m_sName2, value, require);
    AppendObjectRow(rows, path, r.m_sName, r.m_pAptmt, r, std::move(value), std::move(require), this);
  }
  return status;
}

Vesk::CheckStatus CSubOriAptmtWinOverallItem::DoValidate(CRItemCheckList& rows, SEBuilding*) { return Validate(rows, 0); }
