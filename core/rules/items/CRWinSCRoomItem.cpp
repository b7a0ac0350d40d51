// CRWinSCRoomItem.cpp - the room window shading check and its reference-building adjustment.
#include "rules/items/CRWinSCRoomItem.h"

#include "rules/items/CRWinDat.h"
#include "rules/items/ItemRowText.h"

#include "model/SEBuilding.h"
#include "model/SEWindow.h"
#include "records/CPrExtShadeDataList.h"
#include "records/CWorkSetExtShades.h"

#include "base/StrFormat.h"
#include "library/CompareFloat.h"
#include "library/ThermalTol.h"
#include "settings/TWorkSet.h"

IMPLEMENT_DYNAMIC(CRWinSCRoomItem, CRWinRoomBaseItem)

namespace {
constexpr const char* kSCLimitKey = "限值-房间-外窗SC";
constexpr const char* kSummerLimitKey = "限值-房间-外窗SC-夏季";
constexpr const char* kSCValueKey = "房间-外窗SC";
constexpr const char* kSummerValueKey = "房间-外窗SC-夏季";
constexpr const char* kOrientKey = "房间-外窗-朝向";
} // namespace

CRWinSCRoomItem::CRWinSCRoomItem() {
  m_bWinMode = true;
  m_bRoofWinMode = true;
}

const CRItemAttrib* CRWinSCRoomItem::LimitAttrib() const {
  const CRItemAttrib* a = FindAttribByKey(kSCLimitKey);
  return a ? a : FindAttribByKey(kSummerLimitKey);
}

const CRItemAttrib* CRWinSCRoomItem::ValueAttrib() const {
  const CRItemAttrib* a = FindAttribByKey(kSCValueKey);
  return a ? a : FindAttribByKey(kSummerValueKey);
}

double CRWinSCRoomItem::GetRoomWinSCLimit(const CRWinOriDat_Space& space, const CRWinOriDat& ori) const {
  const CRItemAttrib* limit = LimitAttrib();
  if (!limit)
    return 0.0;
  WriteInput(kRoomWinAreaKey, space.CalcWinArea());
  WriteInput(kRoomLivingKey, space.IsLivingRoom() ? 1.0 : 0.0);
  WriteInput(kOrientKey, static_cast<double>(ori.m_orient));
  ReEvaluateAssigned();
  return limit->m_dValue;
}

bool CRWinSCRoomItem::IsRoomWinSCLimitOk(const CRWinOriDat_Space& space, const CRWinOriDat& ori, double sc) const {
  const CRItemAttrib* value = ValueAttrib();
  if (!value)
    return true;
  return CompareFullValue(sc, GetRoomWinSCLimit(space, ori)) <= 0;
}

int CRWinSCRoomItem::GetRoomWinSCPrec() const {
  const CRItemAttrib* value = ValueAttrib();
  return value ? value->m_nPrec : kDefaultRoomWinPrec;
}

Vesk::CheckStatus CRWinSCRoomItem::Validate(const CRWinOriDat_Bud& data, CRItemCheckList& rows) const {
  const int prec = GetRoomWinSCPrec();
  const std::string requireFmt = StrFormat("SC≤%%.%df", prec);
  return ValidateRows(
      data, rows,
      [&](const CRWinOriDat_Space& space, CRItemCheck& spaceRow) {
        spaceRow.m_sRequire = StrFormat("外窗面积=%.1fm2, 房间功能:%s", space.CalcWinArea(), space.m_sUsage.c_str());
      },
      [&](const CRWinOriDat_Space& space, const CRWinOriDat& ori, CRItemCheck& oriRow) {
        const double limit = GetRoomWinSCLimit(space, ori);
        oriRow.m_sRequire = StrFormat(requireFmt.c_str(), limit);
        for (int w = 0; w < ori.m_wins.Length(); ++w) {
          const CRWinDat& win = ori.m_wins[w];
          const double sc = win.CalcSC();
          if (!win.HasSC())
            AddWindowRow(rows, oriRow, win, std::string("SC=") + kMissingFigure,
                         RequireText(requireFmt, limit, "SC无限值", false), std::nullopt);
          else {
            // An SC above its limit reads apart from it.
            const bool ok = IsRoomWinSCLimitOk(space, ori, sc);
            AddWindowRow(rows, oriRow, win, "SC=" + ftoaAgainstLimit(sc, limit, prec, !ok),
                         RequireText(requireFmt, limit, "SC无限值", !ok), ok);
          }
        }
      });
}

void CRWinSCRoomItem::Compress(CRWinOriDat_Bud& data) const {
  const auto prec = static_cast<unsigned char>(GetRoomWinSCPrec());
  Thin(
      data, nullptr,
      [this, prec](const CRWinOriDat_Space& space, const CRWinOriDat& ori) {
        return CompareFloat(GetRoomWinSCLimit(space, ori), 1.0, prec) == 0;
      },
      [this](const CRWinOriDat_Space& space, const CRWinOriDat& ori, const CRWinDat& win) {
        return win.HasSC() && IsRoomWinSCLimitOk(space, ori, win.CalcSC());
      });
}

void CRWinSCRoomItem::AdjustRefBuilding(SEBuilding& building) {
  TWorkSet* ws = building.GetWorkSet();
  if (!ws)
    return;
  CPrExtShadeDataList* shades = CWorkSetExtShades::Of(ws);
  const bool summer = FindAttribByKey(kSummerValueKey) != nullptr;
  CRWinOriDat_Bud data;
  StatDate(data, &building);
  for (int i = 0; i < data.Length(); ++i) {
    CRWinOriDat_Storey& storey = *data[i];
    for (int j = 0; j < storey.Length(); ++j) {
      CRWinOriDat_Space& space = *storey[j];
      for (int k = 0; k < space.Length(); ++k) {
        CRWinOriDat& ori = *space[k];
        const double limit = GetRoomWinSCLimit(space, ori);
        if (limit > kNoLimitAbove)
          continue;
        for (int w = 0; w < ori.m_wins.Length(); ++w) {
          const CRWinDat& rec = *ori.m_wins[w];
          SEWindow* win = rec.m_pWindow;
          if (!win)
            continue;
          // An opaque glazing (own SC 0) cannot be brought to a limit by a coefficient (L / 0): the
          // window keeps its construction and shading.
          const double self = win->GetSelfSC();
          if (!(self > kTolThermalZero))
            continue;
          const double winter0 = win->CalShadeCoef(SEWindow::kWinter);
          const double own = rec.m_dSelfSC;
          double summerSC = 1.0;
          double winterSC = 1.0;
          if (limit <= own) {
            summerSC = limit / self;
            winterSC = summer ? winter0 : limit / self;
          } else {
            const long id = ws->m_structLib.GetWinStruct(win->GetUValue(), limit, win->GetGroupKey().c_str(), true);
            if (id > 0) // no construction could be made: the window keeps its own
              win->SetStructId(static_cast<int>(id));
            winterSC = own / limit * winter0;
          }
          if (shades)
            if (const CPrExtShadeData* record = shades->GetExtShadeData(summerSC, winterSC))
              win->SetShading(*record);
        }
      }
    }
  }
  building.DropCachedList();
}
