// CRSpcWinOverallItem.cpp - the groups of the room window checks.
#include "rules/items/CRSpcWinOverallItem.h"

#include "rules/items/CSubOriSpcWinOverallItem.h"
#include "rules/items/ItemRowText.h"
#include "rules/language/CombineCheckStatus.h"

#include "settings/CEGlobalSetting.h"

#include "base/Text.h"

// Runs a set of per-orientation room window checks as one item. Validation folds the child
// statuses into a single head row, while the report collects the children's room records through a
// separate call. Evaluation, validation and collection each open a CNoBayWinScope first and hold
// it until they return, so child work done in between falls under the group's setting.
IMPLEMENT_DYNAMIC(CRSpcWinOverallItem, CWinReportItem)
IMPLEMENT_DYNAMIC(CRSpcWinExtSCAllShadeItem, CWinReportItem)
IMPLEMENT_DYNAMIC(CRSpcWinOverall2Item, CRWinOverall2Item)

CRSpcWinGroupItem::CRSpcWinGroupItem() { SetOtherFlag(kRowsInCheckList, 1); }

bool CRSpcWinGroupItem::InitAttribsFromStatement() {
  const bool ok = CWinReportItem::InitAttribsFromStatement();
  // Reading comes before "&& ok", so these settings are still read when the base has failed.
  return ReadIntSettings({{"LIST", &m_iList}, {"NUMBER", &m_iNumber}, {"MaxNUMBER", &m_iMaxNumber}}) && ok;
}

bool CRSpcWinGroupItem::EvaluateAttrib(SEBuilding& building) {
  const CNoBayWinScope scope(*this);
  return CReportItem::EvaluateAttrib(building);
}

Vesk::CheckStatus CRSpcWinGroupItem::DoValidate(CRItemCheckList& rows, SEBuilding*) {
  const CNoBayWinScope scope(*this);
  if (HasOtherFlag(kNoValidate))
    return Vesk::kCheckNotNeeded;
  auto* head = new CRItemCheck;
  GetCatName(head->m_sTitle);
  // Appended before the children run, so the head precedes their rows; its status and result are
  // filled in through the pointer afterwards.
  rows.Append(head);
  int number = m_iNumber;
  // With the flag set NUMBER is ignored: -1 asks for all rooms, -2 for orientation rows only.
  if (HasOtherFlag(kRowsInCheckList))
    number = g_iDlgRptChkList == 1 ? -1 : -2;
  Vesk::CheckStatus status = Vesk::kCheckNotNeeded;
  for (int i = 0; i < m_children.Length(); ++i)
    status = CombineCheckStatus(status, ValidateSub(m_children[i], rows, number));
  bool tradeOff = true;
  if (m_validation.m_iReq == 0) {
    // Only a requirement of 0 together with this setting drops the combined status and skips the
    // trade-off; a requirement of 0 alone still goes through TradeOffStatus.
    if (veskSet.DoNotGiveResult()) {
      status = Vesk::kCheckNotNeeded;
      tradeOff = false;
    }
  } else {
    head->m_sRequire = m_validation.m_sDesc;
  }
  if (tradeOff)
    status = TradeOffStatus(*this, status);
  head->m_status = status;
  head->m_sResult = ItemStatusText(*this, status);
  if (HasOtherFlag(kRowsInCheckList))
    head->m_pItem = this;
  return status;
}

Vesk::CheckStatus CRSpcWinGroupItem::ValidateSub(CReportItem& child, CRItemCheckList& rows, int listing) {
  if (const auto* sub = dynamic_cast<const CSubOriSpcWinOverallItem*>(&child))
    return sub->Validate(rows, listing);
  // Adds no row, and leaves the combined status to the orientation items.
  return Vesk::kCheckNotNeeded;
}

int CRSpcWinGroupItem::GetSpaceWinKDat(XList<COriSpcWinKDat>& out, bool& onlyFailing) {
  const CNoBayWinScope scope(*this);
  onlyFailing = true;
  int count = 0;
  for (int i = 0; i < m_children.Length(); ++i) {
    const auto* sub = dynamic_cast<const CSubOriSpcWinOverallItem*>(&m_children[i]);
    if (!sub)
      continue;
    auto* group = new COriSpcWinKDat(sub->GetOriName().c_str());
    XList<CSpcWinKDat> records(0);
    bool failing = true;
    sub->GetExpSpcDat(records, failing, m_iNumber, m_iMaxNumber);
    // One sub-item that lists complying rooms clears the flag for the whole group; without
    // sub-items it stays true.
    if (!failing)
      onlyFailing = false;
    group->m_spaces << records;
    // The group's list owns the records, since the local list they came from ends with this pass.
    group->m_spaces.SetDelFlag(1);
    count += group->m_spaces.Length();
    out.Append(group);
  }
  return count;
}

namespace {

bool FirstChildKeyIs(const XList<CReportItem>& children, const char* key) {
  return children.Length() > 0 && EqualsNoCase(children[0].GetEnKey(), key);
}

} // namespace

bool CRSpcWinOverallItem::SubItmIsSubOriSpcWinExtSCAllShade() const {
  return FirstChildKeyIs(m_children, "SubOriSpcWinExtSCAllShade");
}

bool CRSpcWinOverallItem::SubItmIsSubOriSpcExtWinSCz() const {
  return FirstChildKeyIs(m_children, "SubOriSpcExtWinSCz");
}

bool CRSpcWinExtSCAllShadeItem::SubItmIsSubOriSpcWinExtSCAllShade() const {
  const CNoBayWinScope scope(*this);
  if (m_children.Length() == 0)
    return false;
  // Asks the child itself, not its English key as CRSpcWinOverallItem does.
  const auto* sub = dynamic_cast<const CSubOriSpcWinOverallItem*>(&m_children[0]);
  return sub && sub->IsSubOriSpcWinExtSCAllShade();
}
