// CRWinRatioDepartItem.cpp - the dwelling window-to-wall ratio check.
#include "rules/items/CRWinRatioDepartItem.h"

#include "rules/items/CRWinRatioDat.h"
#include "rules/items/ItemRowText.h"
#include "rules/language/CombineCheckStatus.h"

#include "library/CompareFloat.h"
#include "model/CWorkSetAcSystems.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"

#include "draftkernel/Ftoa.h"

#include <memory>

IMPLEMENT_DYNAMIC(CRWinRatioDepartItem, CObject)

namespace {

constexpr const char* kLimitKey = "窗墙比-房间-次大";
constexpr int kDefaultPrec = 2;

} // namespace

bool CRWinRatioDepartItem::InitAttribsFromStatement() {
  const bool ok = CReportItem::InitAttribsFromStatement();
  return ReadIntSettings({{"LIST", &m_iListMode}}) && ok;
}

int CRWinRatioDepartItem::GetWinRatioPrec() const {
  const CRItemAttrib* a = FindAttribByKey(kLimitKey);
  return a ? a->m_nPrec : kDefaultPrec;
}

double CRWinRatioDepartItem::GetWinRatioLimit() const {
  const CRItemAttrib* a = FindAttribByKey(kLimitKey);
  return a ? a->m_dLimit : 0.0;
}

void CRWinRatioDepartItem::StatData(CRWinRatioDat_Bud& dwellings, SEBuilding* building) const {
  dwellings.m_departs.Reset();
  SEAcSystemList* systems = building ? CWorkSetAcSystems::Of(building->GetWorkSet()) : nullptr;
  if (!systems)
    return;
  for (int i = 0; i < systems->Length(); ++i) {
    SEAcSystem& system = *(*systems)[i];
    if (system.Label.empty())
      continue;
    auto dwelling = std::make_unique<CRWinRatioDat_Depart>();
    DStack<SESpace>& spaces = system.GetSpaces();
    for (int k = 0; k < spaces.Length(); ++k) {
      SESpace& space = *spaces[k];
      if (!SpcIfCalcWinRatio(space))
        continue;
      auto* room = new CRWinRatioDat_Space;
      room->m_dRatio = space.CalWinRatio(Vesk::kOrientUndetermined);
      room->m_sCode = space.GetCode();
      room->m_sUsage = space.GetUsage();
      room->m_pSpace = &space;
      dwelling->m_spaces.Append(room);
    }
    if (dwelling->m_spaces.Length() == 0)
      continue;
    dwelling->m_sName = system.Label;
    dwelling->m_spaces.QuickSort(&CRWinRatioDat_Space::CmpByWinRatio);
    dwellings.m_departs.Append(dwelling.release());
  }
}

Vesk::CheckStatus CRWinRatioDepartItem::DoValidate(CRItemCheckList& rows, SEBuilding* building) {
  if (m_validation.m_iReq == 0)
    return Vesk::kCheckNotNeeded;
  auto* head = new CRItemCheck;
  GetCatName(head->m_sTitle);
  head->m_sRequire = m_validation.m_sDesc;
  head->m_pItem = this;
  rows.Append(head);
  CRWinRatioDat_Bud dwellings;
  StatData(dwellings, building);
  const Vesk::CheckStatus status = Validate(dwellings, rows);
  head->m_status = status;
  head->m_sResult = ItemStatusText(*this, status);
  return status;
}

Vesk::CheckStatus CRWinRatioDepartItem::Validate(const CRWinRatioDat_Bud& dwellings, CRItemCheckList& rows) {
  const int p = GetWinRatioPrec();
  const double limit = GetWinRatioLimit();
  const std::string limitText = ftoa(limit, p);
  std::string category;
  GetCatName(category);
  Vesk::CheckStatus overall = Vesk::kCheckSatisfied;
  for (int d = 0; d < dwellings.m_departs.Length(); ++d) {
    const CRWinRatioDat_Depart& dwelling = dwellings.m_departs[d];
    auto* dwellingRow = new CRItemCheck;
    dwellingRow->m_sTitle = category + "\\" + dwelling.m_sName;
    dwellingRow->m_sRequire = "每套房间允许一个房间窗墙比不超过" + limitText;
    dwellingRow->m_pItem = this;
    rows.Append(dwellingRow);
    Vesk::CheckStatus dwellingStatus = Vesk::kCheckNotNeeded;
    for (int r = 0; r < dwelling.m_spaces.Length(); ++r) {
      const CRWinRatioDat_Space& room = dwelling.m_spaces[r];
      auto* row = new CRItemCheck;
      row->m_sTitle = dwellingRow->m_sTitle + "\\" + room.m_sCode;
      row->m_object.SetObject(room.m_pSpace);
      row->m_pItem = this;
      Vesk::CheckStatus s = Vesk::kCheckSatisfied;
      if (r > 0) {
        // Every room but the one of the largest ratio stays within the limit.
        if (CompareFullValue(room.m_dRatio, limit) > 0)
          s = TradeOffStatus(*this, Vesk::kCheckFailed);
        row->m_sRequire = "窗墙比≤" + limitText;
      }
      // A failing ratio shows the decimals that tell it from its limit, as the report's table does.
      row->m_sValue = "窗墙比=" + ftoaAgainstLimit(room.m_dRatio, limit, p, IsFailure(s));
      row->m_status = s;
      row->m_sResult = SVeskUtil::GetCheckStatus(s);
      rows.Append(row);
      dwellingStatus = CombineCheckStatus(dwellingStatus, s);
    }
    dwellingRow->m_status = dwellingStatus;
    dwellingRow->m_sResult = SVeskUtil::GetCheckStatus(dwellingStatus);
    overall = CombineCheckStatus(overall, dwellingStatus);
  }
  return overall;
}
