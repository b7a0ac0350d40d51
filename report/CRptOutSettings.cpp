// CRptOutSettings.cpp - the per-drawing chapter lists of the report output settings.
#include "report/CRptOutSettings.h"

#include "rules/framework/CReportRule.h"
#include "settings/CVesStdSetting.h"

#include "cad/AcApDocManager.h"
#include "cad/AcApDocManagerReactor.h"

#include "base/Text.h"

#include <cmath>

// Keeps at most one record of chapter ticks for each open drawing and answers what state a title
// has. GetCurRptOutDoc finds the current drawing's record or makes one, and FillFromRuleFile fills
// its two compliance lists by loading the standard's rules into a temporary rule set. The reactor
// drops a record when its drawing goes; it is attached and detached by the two functions at the
// end.
std::vector<std::unique_ptr<CRptOutDoc>> g_RptOutDocs;
int g_nOutputMode = 0;

namespace {

int StateIn(const CRptOutItemList& list, const std::string& title) {
  for (const auto& item : list)
    if (item->m_sTitle == title)
      return item->m_state;
  return CRptOutItem::kOn;
}

class CRptOutDocReactor : public AcApDocManagerReactor {
public:
  void documentToBeDestroyed(AcApDocument* doc) override {
    // Records are matched by the document's address, so one left behind could be taken for that of
    // a later drawing at the same address.
    std::erase_if(g_RptOutDocs, [doc](const std::unique_ptr<CRptOutDoc>& r) { return r->m_pDoc == doc; });
  }
};

std::unique_ptr<CRptOutDocReactor> g_pRptOutDocReactor;

} // namespace

void CRptOutItems::Rebuild() {
  // Emptied first, because FillFromRuleFile leaves a list that has entries alone.
  m_presc.clear();
  m_perf.clear();
  FillFromRuleFile(false);
  FillFromRuleFile(true);
}

void CRptOutItems::FillFromRuleFile(bool performance) {
  CRptOutItemList& list = List(performance);
  if (!list.empty() || CReportRule::g_pCurRule)
    return;
  const std::string file = Trim(performance ? CVesStdSetting::g_stdSet.GetPerfRuleFile()
                                            : CVesStdSetting::g_stdSet.GetRuleFile());
  if (file.empty())
    return;
  CReportRule* rule = new CReportRule; // becomes the current rule set while the file is read
  // A parse error has been reported by the parser; the items read so far are listed.
  InitReportRule(performance);
  for (int i = 0; i < rule->m_items.Length(); ++i) {
    CReportItem& item = rule->m_items[i];
    if (item.IsGlbItem())
      continue;
    item.EvaluateSelfAttribFromRules(); // the item's own assignments give "输出报告" its value
    // The attribute drops a chapter only when it exists and rounds to 0: 0.4 drops it, while 0.6
    // or a missing attribute keeps it.
    const CRItemAttrib* a = item.FindAttribByKey("输出报告");
    if (a && std::lround(a->m_dValue) == 0)
      continue;
    list.push_back(std::make_unique<CRptOutItem>(item.GetTitle(), CRptOutItem::kOn));
  }
  delete rule;
  // The pointer would otherwise go on naming the deleted set, and the guard at the top would block
  // later fills.
  CReportRule::g_pCurRule = nullptr;
}

int CRptOutItems::GetState(const std::string& title, bool performance) const {
  return StateIn(performance ? m_perf : m_presc, title);
}

void CRptOutGdItems::SetItems(const std::vector<std::string>& names) {
  m_items.clear();
  for (const std::string& n : names)
    m_items.push_back(std::make_unique<CRptOutItem>(n, CRptOutItem::kOn));
}

int CRptOutGdItems::GetState(const std::string& title) const { return StateIn(m_items, title); }

CRptOutDoc* GetCurRptOutDoc() {
  const AcApDocument* doc = acDocManager ? acDocManager->curDocument() : nullptr;
  if (!doc)
    return nullptr;
  for (const auto& r : g_RptOutDocs)
    if (r->m_pDoc == doc)
      return r.get();
  // If a rule set is current at this moment, both lists stay empty and their titles count as kOn.
  g_RptOutDocs.push_back(std::make_unique<CRptOutDoc>(doc));
  CRptOutDoc* record = g_RptOutDocs.back().get();
  record->m_items.FillFromRuleFile(false);
  record->m_items.FillFromRuleFile(true);
  return record;
}

int GetRptOutItemState(const std::string& title, bool performance) {
  CRptOutDoc* record = GetCurRptOutDoc();
  return record ? record->m_items.GetState(title, performance) : CRptOutItem::kOn;
}

int GetRptOutGdItemState(const std::string& title) {
  CRptOutDoc* record = GetCurRptOutDoc();
  return record ? record->m_gdItems.GetState(title) : CRptOutItem::kOn;
}

void AttachRptOutDocReactor() {
  if (g_pRptOutDocReactor || !acDocManager)
    return;
  g_pRptOutDocReactor = std::make_unique<CRptOutDocReactor>();
  acDocManager->addReactor(g_pRptOutDocReactor.get());
}

void DetachRptOutDocReactor() {
  // The manager was given a raw pointer to the reactor, so it is removed there before being freed.
  if (g_pRptOutDocReactor && acDocManager)
    acDocManager->removeReactor(g_pRptOutDocReactor.get());
  g_pRptOutDocReactor.reset();
  g_RptOutDocs.clear();
}
