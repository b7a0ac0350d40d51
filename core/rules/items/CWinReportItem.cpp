// CWinReportItem.cpp - the window check items' base: the "NoBayWin" setting and its scope.
#include "rules/items/CWinReportItem.h"

#include "settings/CVesStdSetting.h"

// The rule items have no runtime class of their own; CObject heads the chain.
IMPLEMENT_DYNAMIC(CWinReportItem, CObject)

bool CWinReportItem::InitAttribsFromStatement() {
  const bool ok = CReportItem::InitAttribsFromStatement();
  return ReadIntSettings({{"NoBayWin", &m_iNoBayWin}}) && ok;
}

int CWinReportItem::IfHasSHGCItem() const {
  for (const char* key : {"外窗SHGC-东向", "外窗SHGC-南向", "外窗SHGC-西向", "外窗SHGC-北向", "外窗SHGC"})
    if (FindAttribByKey(key))
      return 1;
  return 0;
}

namespace {

void SetBayGlass(const bool& on) { CVesStdSetting::g_stdSet.SetBayGlass(on); }

} // namespace

CNoBayWinScope::CNoBayWinScope(const CWinReportItem& item) : m_sideBay(item) {
  if (item.GetNoBayWinMode() != -1)
    m_glass.emplace(CVesStdSetting::g_stdSet.IsBayGlass(), &SetBayGlass, item.GetNoBayWinMode() != 0);
}
