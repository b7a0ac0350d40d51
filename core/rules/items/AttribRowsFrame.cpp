// AttribRowsFrame.cpp - the frame of check items that list their attribute rows.
#include "rules/items/AttribRowsFrame.h"

#include "rules/framework/CRItemAttrib.h"
#include "rules/framework/CReportItem.h"
#include "rules/items/ItemRowText.h"
#include "rules/language/CRItemCheck.h"
#include "rules/language/CombineCheckStatus.h"

std::string AttribRowLabel(const std::string& key) {
  const size_t dash = key.find('-');
  return dash == std::string::npos ? key : key.substr(dash + 1);
}

CRItemCheck* NewAttribRow(const CReportItem& item, const CRItemAttrib& attrib) {
  auto* row = new CRItemCheck;
  row->m_sTitle = item.GetTitle() + "\\" + AttribRowLabel(attrib.m_sKey);
  row->m_pItem = const_cast<CReportItem*>(&item);
  return row;
}

Vesk::CheckStatus ValidateWithAttribRows(const CReportItem& item, CRItemCheckList& rows,
                                         const std::function<void(CRItemCheckList&)>& makeRows) {
  const CRValidation& validation = item.GetValidation();
  if (validation.m_iReq == 0)
    return Vesk::kCheckNotNeeded;
  auto* head = new CRItemCheck;
  head->m_sTitle = (item.GetParent() ? item.GetParent()->GetTitle() + "\\" : std::string()) + item.GetTitle();
  head->m_pItem = const_cast<CReportItem*>(&item);
  rows.Append(head);

  Vesk::CheckStatus status = Vesk::kCheckNotNeeded;
  CRItemCheckList own;
  makeRows(own);
  for (int i = 0; i < own.Length(); ++i)
    status = CombineCheckStatus(status, own[i].m_status);
  rows << own;

  CRVarableList vars;
  if (item.AppendParameters(vars)) {
    status = CombineCheckStatus(status, TradeOffStatus(item, validation.m_table.Evaluate(vars)));
  } else {
    // Without the item's figures its own verdict is unknown; a failure of its rows still stands.
    status = CombineCheckStatus(status, Vesk::kCheckUnknown);
  }
  head->m_sRequire = validation.m_sDesc;
  head->m_sResult = ItemStatusText(item, status);
  head->m_status = status;
  return status;
}
