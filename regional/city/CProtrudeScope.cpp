// CProtrudeScope.cpp - the rule's bay-window protrusion length for the time of an anti-heat table.
#include "city/CProtrudeScope.h"

#include "rules/framework/CReportRule.h"
#include "rules/items/CRAntiHotItem.h"
#include "settings/CVesStdSetting.h"

// The standard's value is saved before the check for a rule, so Restore() has the right value to
// put back even when nothing was replaced.
CProtrudeScope::CProtrudeScope(const CReportRule* rule) : m_dSaved(CVesStdSetting::g_stdSet.GetBayWinProtrude()) {
  if (!rule)
    return;
  if (const auto* item = dynamic_cast<const CRAntiHotItem*>(rule->GetItemByEnKey("AntiHot"))) {
    CVesStdSetting::g_stdSet.SetBayWinProtrude(item->GetProtrude());
    m_bReplaced = true;
  }
}

CProtrudeScope::~CProtrudeScope() { Restore(); }

void CProtrudeScope::Restore() {
  if (m_bRestored)
    return;
  // Set first, so the destructor after an explicit Restore() does not write the value again.
  m_bRestored = true;
  CVesStdSetting::g_stdSet.SetBayWinProtrude(m_dSaved);
}
