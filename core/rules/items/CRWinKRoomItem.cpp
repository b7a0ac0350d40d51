// CRWinKRoomItem.cpp - the room window heat-transfer check and its reference-building adjustment.
#include "rules/items/CRWinKRoomItem.h"

#include "rules/items/CRWinDat.h"
#include "rules/items/ItemRowText.h"

#include "model/SEBuilding.h"
#include "model/SEWindow.h"

#include "base/StrFormat.h"
#include "library/CompareFloat.h"
#include "settings/TWorkSet.h"

IMPLEMENT_DYNAMIC(CRWinKRoomItem, CRWinRoomBaseItem)

namespace {
constexpr const char* kLimitKey = "限值-房间-外窗K";
constexpr const char* kValueKey = "房间-外窗K";
} // namespace

CRWinKRoomItem::CRWinKRoomItem() {
  m_bWinMode = true;
  m_bRoofWinMode = true;
}

double CRWinKRoomItem::GetRoomWinKLimit(const CRWinOriDat_Space& space) const {
  const CRItemAttrib* limit = FindAttribByKey(kLimitKey);
  if (!limit)
    return 0.0;
  WriteInput(kRoomWinAreaKey, space.CalcWinArea());
  WriteInput(kRoomLivingKey, space.IsLivingRoom() ? 1.0 : 0.0);
  ReEvaluateAssigned();
  return limit->m_dValue;
}

bool CRWinKRoomItem::IsRoomWinKLimitOk(const CRWinOriDat_Space& space, double k) const {
  const CRItemAttrib* value = FindAttribByKey(kValueKey);
  if (!value)
    return true;
  return CompareFullValue(k, GetRoomWinKLimit(space)) <= 0;
}

int CRWinKRoomItem::GetRoomWinKPrec() const {
  const CRItemAttrib* value = FindAttribByKey(kValueKey);
  return value ? value->m_nPrec : kDefaultRoomWinPrec;
}

Vesk::CheckStatus CRWinKRoomItem::Validate(const CRWinOriDat_Bud& data, CRItemCheckList& rows) const {
  const int prec = GetRoomWinKPrec();
  const std::string requireFmt = StrFormat("K≤%%.%df", prec);
  double limit = 0.0; // the limit of the space being walked
  return ValidateRows(
      data, rows,
      [&](const CRWinOriDat_Space& space, CRItemCheck& spaceRow) {
        limit = GetRoomWinKLimit(space);
        spaceRow.m_sRequire = StrFormat(requireFmt.c_str(), limit) +
                              StrFormat(" (外窗面积=%.1fm2, 房间功能:%s)", space.CalcWinArea(), space.m_sUsage.c_str());
      },
      [&](const CRWinOriDat_Space& space, const CRWinOriDat& ori, CRItemCheck& oriRow) {
        for (int w = 0; w < ori.m_wins.Length(); ++w) {
          const CRWinDat& win = ori.m_wins[w];
          if (win.m_bNoK)
            AddWindowRow(rows, oriRow, win, std::string("K=") + kMissingFigure,
                         RequireText(requireFmt, limit, "K无限值", false), std::nullopt);
          else {
            // A K above its limit reads apart from it (K=1.804 beside K≤1.80).
            const bool ok = IsRoomWinKLimitOk(space, win.m_dK);
            AddWindowRow(rows, oriRow, win, "K=" + ftoaAgainstLimit(win.m_dK, limit, prec, !ok),
                         RequireText(requireFmt, limit, "K无限值", !ok), ok);
          }
        }
      });
}

void CRWinKRoomItem::Compress(CRWinOriDat_Bud& data) const {
  Thin(
      data, [this](const CRWinOriDat_Space& space) { return GetRoomWinKLimit(space) > kNoLimitAbove; }, nullptr,
      [this](const CRWinOriDat_Space& space, const CRWinOriDat&, const CRWinDat& win) {
        return !win.m_bNoK && IsRoomWinKLimitOk(space, win.m_dK);
      });
}

void CRWinKRoomItem::AdjustRefBuilding(SEBuilding& building) {
  TWorkSet* ws = building.GetWorkSet();
  if (!ws)
    return;
  CRWinOriDat_Bud data;
  StatDate(data, &building);
  for (int i = 0; i < data.Length(); ++i) {
    CRWinOriDat_Storey& storey = *data[i];
    for (int j = 0; j < storey.Length(); ++j) {
      CRWinOriDat_Space& space = *storey[j];
      const double limit = GetRoomWinKLimit(space);
      if (limit > kNoLimitAbove)
        continue;
      for (int k = 0; k < space.Length(); ++k) {
        CRWinOriDat& ori = *space[k];
        for (int w = 0; w < ori.m_wins.Length(); ++w) {
          SEWindow* win = ori.m_wins[w]->m_pWindow;
          if (!win)
            continue;
          const long id = ws->m_structLib.GetWinStruct(limit, win->GetSelfSC(), win->GetGroupKey().c_str(), true);
          if (id > 0) // no construction could be made: the window keeps its own
            win->SetStructId(static_cast<int>(id));
        }
      }
    }
  }
  building.DropCachedList();
}
