// CRWinKRoomOriItem.cpp - the room window heat-transfer check by orientation.
#include "rules/items/CRWinKRoomOriItem.h"

#include "rules/items/CRWinDat.h"
#include "rules/items/ItemRowText.h"

#include "base/StrFormat.h"
#include "foundation/SVeskUtil.h"
#include "library/CompareFloat.h"

IMPLEMENT_DYNAMIC(CRWinKRoomOriItem, CRWinRoomBaseItem)

namespace {
constexpr const char* kOriLimitKey = "限值-外窗K";
constexpr const char* kOriValueKey = "外窗K";
constexpr const char* kRatioKey = "窗墙比-开间";
// A ratio limit at or below this is no limit: the ratio is not shown.
constexpr double kMinRatioLimit = 0.0001;
} // namespace

double CRWinKRoomOriItem::GetWinKLimit(double ratio) const {
  const CRItemAttrib* limit = FindAttribByKey(kOriLimitKey);
  if (!limit)
    return 0.0;
  WriteInput(kRatioKey, ratio);
  ReEvaluateAssigned();
  return limit->m_dValue;
}

bool CRWinKRoomOriItem::IsWinKLimitOk(double ratio, double k) const {
  const CRItemAttrib* value = FindAttribByKey(kOriValueKey);
  if (!value)
    return true;
  return CompareFullValue(k, GetWinKLimit(ratio)) <= 0;
}

double CRWinKRoomOriItem::GetWinRatioLimit(Vesk::OrientType o) const {
  const char* ori = SVeskUtil::GetOriDesc(o);
  const CRItemAttrib* a = FindAttribByKey((std::string("窗墙比-") + (ori ? ori : "") + "向").c_str());
  return a ? a->m_dLimit : 0.0;
}

int CRWinKRoomOriItem::GetWinKPrec() const {
  const CRItemAttrib* a = FindAttribByKey(kOriValueKey);
  return a ? a->m_nPrec : kDefaultRoomWinPrec;
}

int CRWinKRoomOriItem::GetWinRatioPrec() const {
  const CRItemAttrib* a = FindAttribByKey(kRatioKey);
  return a ? a->m_nPrec : kDefaultRoomWinPrec;
}

Vesk::CheckStatus CRWinKRoomOriItem::Validate(const CRWinOriDat_Bud& data, CRItemCheckList& rows) const {
  const int ratioPrec = GetWinRatioPrec();
  const int kPrec = GetWinKPrec();
  const std::string ratioFmt = StrFormat("窗墙比:%%.%df", ratioPrec);
  const std::string ratioRequireFmt = StrFormat("窗墙比宜小于或等于%%.%df", ratioPrec);
  const std::string requireFmt = StrFormat("K≤%%.%df", kPrec);
  return ValidateRows(data, rows, nullptr, [&](const CRWinOriDat_Space&, const CRWinOriDat& ori, CRItemCheck& oriRow) {
    const double ratio = ori.CalWinRatio();
    const double ratioLimit = GetWinRatioLimit(ori.m_orient);
    if (ratioLimit > kMinRatioLimit) {
      oriRow.m_sValue = StrFormat(ratioFmt.c_str(), ratio);
      oriRow.m_sRequire = StrFormat(ratioRequireFmt.c_str(), ratioLimit);
    }
    const double limit = GetWinKLimit(ratio);
    for (int w = 0; w < ori.m_wins.Length(); ++w) {
      const CRWinDat& win = ori.m_wins[w];
      if (win.m_bNoK)
        AddWindowRow(rows, oriRow, win, std::string("K=") + kMissingFigure,
                     RequireText(requireFmt, limit, "K无限值", false), std::nullopt);
      else {
        // A K above the limit of its ratio's band reads apart from it.
        const bool ok = CompareFullValue(win.m_dK, limit) <= 0;
        AddWindowRow(rows, oriRow, win, "K=" + ftoaAgainstLimit(win.m_dK, limit, kPrec, !ok),
                     RequireText(requireFmt, limit, "K无限值", !ok), ok);
      }
    }
  });
}
