// CStairWinKItem.cpp - the staircase window check and its staircase data.
#include "rules/items/CStairWinKItem.h"

#include "draftkernel/Ftoa.h"

#include "rules/items/ItemRowText.h"
#include "rules/items/MissingFigures.h"
#include "rules/language/CRValidateTable.h"
#include "rules/language/CombineCheckStatus.h"

#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "foundation/SVeskUtil.h"

#include <cmath>
#include <optional>

IMPLEMENT_DYNAMIC(CStairWinKItem, CObject)

namespace {

// A staircase whose value is below this has no windows to judge (W/(m²·K)).
constexpr double kNoWindowValue = 1e-5;

bool HasValue(const CStairWinKData& d) { return d.HasWindowFigure(); }

// A number with exactly `decimals` decimals, printf rounding.
std::string FixedDecimals(double value, int decimals) { return ftoa(value, decimals < 0 ? 0 : decimals); }

} // namespace

bool CStairWinKData::HasWindowFigure() const {
  // No text: the staircase's K was never computed (the rule has no "K"), nothing to check.
  if (m_sValue.empty())
    return false;
  const std::optional<double> k = ParseFiniteDouble(m_sValue);
  return !k || *k >= kNoWindowValue;
}

Vesk::CheckStatus LstStairWinKData::Validate() const {
  Vesk::CheckStatus s = Vesk::kCheckNotNeeded;
  for (int i = 0; i < Length(); ++i)
    s = CombineCheckStatus(s, (*this)[i].m_status);
  return s;
}

int LstStairWinKData::NoZeroCount() const {
  int n = 0;
  for (int i = 0; i < Length(); ++i)
    n += HasValue((*this)[i]) ? 1 : 0;
  return n;
}

int LstStairWinKData::NoZeroOkCount() const {
  int n = 0;
  for (int i = 0; i < Length(); ++i)
    n += HasValue((*this)[i]) && (*this)[i].m_status == Vesk::kCheckSatisfied ? 1 : 0;
  return n;
}

int LstStairWinKData::FailCount() const {
  int n = 0;
  for (int i = 0; i < Length(); ++i)
    n += (*this)[i].m_status == Vesk::kCheckFailed || (*this)[i].m_status == Vesk::kCheckFailedTradeOff ? 1 : 0;
  return n;
}

CStairWinKItem::CStairWinKItem() { m_iOtherFlag = kRowsInCheckList; }

bool CStairWinKItem::InitAttribsFromStatement() {
  const bool ok = CReportItem::InitAttribsFromStatement();
  return ReadIntSettings({{"LIST", &m_iListMode}, {"NUMBER", &m_iRowCount}}) && ok;
}

bool CStairWinKItem::EvaluateAttrib(SEBuilding& building) {
  const bool ok = CReportItem::EvaluateAttrib(building);
  StatData(&building);
  return ok;
}

void CStairWinKItem::StatData(SEBuilding* building) {
  m_data.Reset();
  if (!building)
    return;
  XList<SEStorey>& storeys = building->GetStoreys();
  for (int i = 0; i < storeys.Length(); ++i) {
    XList<SESpace>& spaces = storeys[i].GetSpaces();
    for (int j = 0; j < spaces.Length(); ++j) {
      SESpace& space = spaces[j];
      if (!space.IsStairSpace())
        continue;
      auto* d = new CStairWinKData;
      d->m_pSpace = &space;
      d->m_sName = space.GetCode();
      m_data.Append(d);
      for (int k = 0; k < m_attribs.Length(); ++k) {
        CRItemAttrib& a = m_attribs[k];
        if (a.m_sKey.rfind("开间", 0) == 0)
          SetStateFromAnswer(a, space.CalAttrib(a.m_sKey, a.m_dValue), false);
      }
      CRVarableList vars;
      AppendParameters(vars);
      EvaluateAttribBySet(vars, true);
      CRItemAttrib* k = FindAttribByBrief("K");
      if (!k)
        continue;
      // Windows of the staircase without K of their own: no figure, and no verdict.
      SCalMeanValue windows;
      space.AddCalWinKSC(0, -1, windows, 0);
      MarkMissingK(*k, ElementKFigures(windows));
      d->m_sValue = k->m_state == CRItemAttrib::kMissing ? std::string(kMissingFigure) : FixedDecimals(k->m_dValue, k->m_nPrec);
      d->m_sRequire = FixedDecimals(k->m_dLimit, k->m_nPrec);
      if (k->m_state == CRItemAttrib::kMissing)
        d->m_status = Vesk::kCheckUnknown;
      // A K or limit that is no finite number is no figure: shown "－" and judged by nobody.
      const bool kFinite = std::isfinite(k->m_dValue), limitFinite = std::isfinite(k->m_dLimit);
      if (k->m_state == CRItemAttrib::kComputed && (!kFinite || !limitFinite)) {
        if (!kFinite)
          d->m_sValue = kMissingFigure;
        if (!limitFinite)
          d->m_sRequire = kMissingFigure;
        d->m_status = Vesk::kCheckUnknown;
      } else if (k->m_state == CRItemAttrib::kComputed) {
        CRVarableList fresh;
        AppendParameters(fresh);
        d->m_status = TradeOffStatus(*this, m_validation.m_table.Evaluate(fresh));
        // A failing K reads apart from its limit (1.804 beside 1.80).
        if (IsFailure(d->m_status))
          d->m_sValue = ftoaAgainstLimit(k->m_dValue, k->m_dLimit, k->m_nPrec, true);
      }
    }
  }
}

Vesk::CheckStatus CStairWinKItem::DoValidate(CRItemCheckList& rows, SEBuilding*) {
  if (m_validation.m_iReq == 0)
    return Vesk::kCheckNotNeeded;
  const Vesk::CheckStatus s = TradeOffStatus(*this, m_data.Validate());
  auto* head = new CRItemCheck;
  GetCatName(head->m_sTitle);
  head->m_status = s;
  head->m_sRequire = m_validation.m_sDesc;
  head->m_sResult = ItemStatusText(*this, s);
  rows.Append(head);
  if (m_data.Length() == 0)
    return s;
  const bool checkListOnly = HasOtherFlag(kRowsInCheckList);
  if (checkListOnly)
    head->m_pItem = this;
  if (!checkListOnly || g_iDlgRptChkList == 1)
    Validate(rows, -1);
  return s;
}

Vesk::CheckStatus CStairWinKItem::Validate(CRItemCheckList& rows, int mode) const {
  if (mode < -1)
    return Vesk::kCheckNotNeeded;
  const Vesk::CheckStatus all = m_data.Validate();
  const bool limited = !HasOtherFlag(kRowsInCheckList) && m_iRowCount >= 0;
  int added = 0;
  for (int i = 0; i < m_data.Length(); ++i) {
    const CStairWinKData& d = m_data[i];
    if (!HasValue(d))
      continue;
    if (limited) {
      if (all == Vesk::kCheckSatisfied && added >= m_iRowCount)
        continue;
      if (all != Vesk::kCheckSatisfied && d.m_status == Vesk::kCheckSatisfied)
        continue;
    }
    auto* row = new CRItemCheck;
    row->m_sTitle = m_sTitle + "\\" + d.m_sName;
    row->m_object.SetObject(d.m_pSpace);
    row->m_status = d.m_status;
    row->m_sResult = SVeskUtil::GetCheckStatus(d.m_status);
    row->m_sValue = d.m_sValue;
    row->m_sRequire = d.m_sRequire;
    row->m_pItem = const_cast<CStairWinKItem*>(this);
    rows.Append(row);
    ++added;
  }
  return Vesk::kCheckNotNeeded;
}
