// CSubOriWinItemBase.cpp - the shared steps of the dwelling and room window items of one orientation.
#include "rules/items/CSubOriWinItemBase.h"

#include "rules/items/CRWinOrientSCItem.h"
#include "rules/items/ItemRowText.h"
#include "rules/framework/CheckRowNotes.h"
#include "library/CompareFloat.h"

#include "settings/CVesStdSetting.h"

#include "draftkernel/Ftoa.h"

CSubOriWinItemBase::CSubOriWinItemBase(Vesk::OrientType orient) : m_orient(orient), m_iBayWinMode(StdBayWinMode()) {}

int CSubOriWinItemBase::StdBayWinMode() { return CVesStdSetting::g_stdSet.IsBayGlass() ? 1 : 0; }

bool CSubOriWinItemBase::InitAttribsFromStatement() {
  const bool ok = CReportItem::InitAttribsFromStatement();
  return ReadTextSettings({{"LOWERTYPES", &m_sLowerTypes}, {"SubReq", &m_sSubReq}}) && ok;
}

bool CSubOriWinItemBase::TakeOrientFromName() {
  static const struct {
    const char* text;
    Vesk::OrientType o;
    const char* name;
  } kOrients[] = {{"东", Vesk::kEast, "东向"}, {"西", Vesk::kWest, "西向"}, {"南", Vesk::kSouth, "南向"},
                  {"北", Vesk::kNorth, "北向"}};
  for (const auto& k : kOrients)
    if (m_sChsName.find(k.text) != std::string::npos) {
      m_orient = k.o;
      m_sOriName = k.name;
      return true;
    }
  return false;
}

CSubOriWinItemBase::SQuantityAttribs CSubOriWinItemBase::FindQuantity(std::span<const SWinQuantity> rows,
                                                                       int winMode) const {
  SQuantityAttribs q;
  q.winMode = winMode;
  for (const SWinQuantity& row : rows) {
    const std::string key = row.value + m_sOriName;
    q.value = FindAttribByKey(key.c_str());
    if (row.winMode != -1)
      q.winMode = row.winMode;
    if (!q.value)
      continue;
    q.row = &row;
    q.limit = FindAttribByKey(("限值-" + key).c_str());
    if (row.value2) {
      const std::string key2 = row.value2 + m_sOriName;
      q.value2 = FindAttribByKey(key2.c_str());
      if (q.value2)
        q.limit2 = FindAttribByKey(("限值-" + key2).c_str());
    }
    break;
  }
  return q;
}

int CSubOriWinItemBase::GatherWinMode(int fallback) const {
  const CReportItem* grand = m_pParent ? m_pParent->GetParent() : nullptr;
  if (const auto* win = dynamic_cast<const CRWinOrientSCItem*>(grand))
    if (win->GetTypeMode() != -1)
      return win->GetTypeMode();
  return fallback;
}

Vesk::CheckStatus CSubOriWinItemBase::JudgeByValueTable() {
  CRVarableList vars;
  AppendParameters(vars);
  EvaluateSelfAttribBySet2(vars, true);
  EvaluateSelfAttribByLimit(vars);
  return TradeOffStatus(*this, m_validation.m_table.Evaluate(vars));
}

void CSubOriWinItemBase::ChooseListing(Vesk::CheckStatus status, int number, int length, bool& failingOnly,
                                       int& count) {
  failingOnly = number == 0 || (number > 0 && IsFailed(status));
  count = length;
  if (!failingOnly && number > 0 && number < count)
    count = number;
}

void CSubOriWinItemBase::AppendOrientRow(CRItemCheckList& rows, Vesk::CheckStatus status, std::string& path,
                                         CReportItem* item) const {
  GetCatName(path);
  auto* row = new CRItemCheck;
  row->m_sTitle = path;
  row->m_sRequire = m_validation.m_sDesc;
  row->m_status = status;
  row->m_sResult = ItemStatusText(*this, status);
  row->m_pItem = item;
  rows.Append(row);
}

std::string CSubOriWinItemBase::AttribText(const CRItemAttrib& a, int prec) {
  return a.m_state == CRItemAttrib::kMissing ? std::string(kMissingFigure) : ftoa(a.m_dValue, prec);
}

std::string CSubOriWinItemBase::FigureText(const CRItemAttrib& a, const CRItemAttrib* limit, int prec, bool upper) {
  if (a.m_state == CRItemAttrib::kMissing || !limit || !limit->HasValue())
    return AttribText(a, prec);
  const int c = CompareFullValue(a.m_dValue, limit->m_dValue);
  return ftoaAgainstLimit(a.m_dValue, limit->m_dValue, prec, upper ? c > 0 : c < 0);
}

std::string CSubOriWinItemBase::BandRatioText(const CRItemAttrib& ratio) const {
  if (ratio.m_state == CRItemAttrib::kMissing)
    return kMissingFigure;
  return BandFigureText(*this, ratio.m_sBrief.empty() ? ratio.m_sKey : ratio.m_sBrief, ratio.m_dValue, ratio.m_nPrec);
}

std::string CSubOriWinItemBase::StatusText(Vesk::CheckStatus s) { return SVeskUtil::GetCheckStatus(s); }
