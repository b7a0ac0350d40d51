// CRWinOrientSRCItem.cpp - the shading-ratio check of the building's orientations.
#include "rules/items/CRWinOrientSRCItem.h"

#include "rules/language/CRExpress.h"

#include "base/AdsOut.h"

IMPLEMENT_DYNAMIC(CRWinOrientSRCItem, CObject)

namespace {
constexpr const char* kOrientKeys[] = {"遮阳率-南向", "遮阳率-东向", "遮阳率-西向", "遮阳率-北向"};
constexpr const char* kMeanKey = "遮阳率-平均";
} // namespace

bool CRWinOrientSRCItem::InitAttribsFromStatement() {
  const bool ok = CReportItem::InitAttribsFromStatement();
  return ReadIntSettings({{"LIST", &m_iListMode}, {"CHECK", &m_iCheckMode}}) && ok;
}

bool CRWinOrientSRCItem::EvaluateAttrib(SEBuilding& building) {
  const bool ok = CReportItem::EvaluateAttrib(building);
  auto takeLimit = [this](const char* key) {
    CRItemAttrib* a = FindAttribByKey(key);
    if (!a || a->m_compare != 0)
      return;
    if (const CRItemAttrib* limit = FindAttribByKey((std::string("限值-") + key).c_str())) {
      a->m_compare = CRExpress::kGreaterEqual;
      a->m_dLimit = limit->m_dValue;
    }
  };
  for (const char* key : kOrientKeys)
    takeLimit(key);
  takeLimit(kMeanKey);
  return ok;
}

Vesk::CheckStatus CRWinOrientSRCItem::DoValidate(CRItemCheckList& rows, SEBuilding* building) {
  CRItemCheckList own;
  const Vesk::CheckStatus status = CReportItem::DoValidate(own, building);
  if (status != Vesk::kCheckNotNeeded) {
    if (m_iCheckMode == 0) {
      adsout << "\n整楼综合SC尚未完成";
    } else if (own.Length() == 1) {
      for (const char* key : kOrientKeys)
        if (const CRItemAttrib* a = FindAttribByKey(key))
          own.Append(a->NewCheckItem(*this));
    }
  }
  rows << own;
  return status;
}
