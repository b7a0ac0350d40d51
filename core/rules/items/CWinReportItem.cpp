// CWinReportItem.cpp - the window check items' base: the "NoBayWin" setting and its scope.
#include "rules/items/CWinReportItem.h"

#include "settings/CVesStdSetting.h"

#include "base/Text.h"

// The rule items have no runtime class of their own; CObject heads the chain.
IMPLEMENT_DYNAMIC(CWinReportItem, CObject)

bool ReadIntSetting(CRStatementList& statements, const char* name, int& field) {
  bool ok = true;
  for (int i = 0; i < statements.Length(); ++i) {
    const CRVarable* v = statements[i].GetVarable();
    if (!v || !EqualsNoCase(v->GetName(), name))
      continue;
    if (v->GetKind() == CROperand::kInt)
      field = v->GetInt();
    else
      ok = false;
  }
  return ok;
}

bool CWinReportItem::InitAttribsFromStatement() {
  const bool ok = CReportItem::InitAttribsFromStatement();
  return ReadIntSetting(m_statements, "NoBayWin", m_iNoBayWin) && ok;
}

namespace {

void SetBayGlass(const bool& on) { CVesStdSetting::g_stdSet.SetBayGlass(on); }

} // namespace

CNoBayWinScope::CNoBayWinScope(const CWinReportItem& item) : m_sideBay(item) {
  if (item.GetNoBayWinMode() != -1)
    m_glass.emplace(CVesStdSetting::g_stdSet.IsBayGlass(), &SetBayGlass, item.GetNoBayWinMode() != 0);
}
