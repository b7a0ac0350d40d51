// CRWinOverall2Item.cpp - the building's window check by attribute and its sub-items.
#include "rules/items/CRWinOverall2Item.h"

#include "rules/items/ItemRowText.h"
#include "rules/items/MissingFigures.h"
#include "rules/language/CRValidateTable.h"
#include "rules/language/CombineCheckStatus.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CRWinOverall2Item, CObject)

const CTmpRWin2Itm* LstTmpRWin2Itm::FindByShowName(const char* name) const {
  if (!name)
    return nullptr;
  for (int i = 0; i < Length(); ++i)
    if ((*this)[i].m_sShowName == name)
      return &(*this)[i];
  return nullptr;
}

bool CRWinOverall2Item::CoverKeyName(const std::string& key, std::string& name) {
  name.clear();
  static const std::string kWin = "外窗", kBay = "凸窗";
  const bool bay = key.compare(0, kBay.size(), kBay) == 0;
  if (!bay && key.compare(0, kWin.size(), kWin) != 0)
    return false;
  const std::string rest = key.substr(kWin.size()); // both prefixes are two characters of 3 bytes
  static const struct {
    const char* code;
    const char* word;
  } kQuantities[] = {{"K-", "传热系数"},     {"R-", "传热阻"},     {"SC-", "综合遮阳系数"},
                     {"SCw-", "外遮阳系数"}, {"SCz-", "自遮阳系数"}, {"SCJS-", "遮阳系数JS"}};
  const char* word = nullptr;
  for (const auto& q : kQuantities)
    if (rest.compare(0, std::strlen(q.code), q.code) == 0)
      word = q.word;
  if (!word)
    return false;
  if (bay)
    name = kBay;
  for (const char* o : {"东向", "南向", "西向", "北向", "平均"})
    if (key.find(o) != std::string::npos) {
      name += o;
      break;
    }
  for (const char* s : {"夏季", "冬季"})
    if (key.find(s) != std::string::npos) {
      name += s;
      break;
    }
  name += word;
  return true;
}

Vesk::CheckStatus CRWinOverall2Item::ValidateSubItems(CRItemCheckList& rows, DStack<const CRItemAttrib>& used) const {
  const std::string path = RowTitle();
  m_subItems.Reset();
  Vesk::CheckStatus result = Vesk::kCheckNotNeeded;
  for (int i = 0; i < m_attribs.Length(); ++i) {
    const CRItemAttrib& a = m_attribs[i];
    std::string showName;
    if (a.m_state != CRItemAttrib::kComputed || !CoverKeyName(a.m_sKey, showName))
      continue;
    m_subItems.Append(new CTmpRWin2Itm(a.m_sKey, a.m_sBrief, showName));
    CRValidateTable part;
    if (!m_validation.m_table.FilterValidation(a.m_sBrief, part))
      continue;
    CRVarableList vars;
    AppendParameters(vars);
    auto* row = new CRItemCheck;
    const std::string title = a.GetTitleShow();
    row->m_sTitle = path + "\\" + (title.empty() ? showName : title);
    row->m_sValue = a.GetValueShow();
    if (row->m_sValue.empty()) {
      std::string value;
      a.GetValueStr(value);
      row->m_sValue = a.m_sBrief + "=" + value;
    }
    row->m_sRequire = a.GetRequireShow();
    if (row->m_sRequire.empty())
      row->m_sRequire = part.GetValidateDesc(vars);
    Vesk::CheckStatus status = a.GetResultStatus();
    if (status == Vesk::kCheckNotNeeded)
      status = part.Evaluate(vars);
    row->m_status = TradeOffStatus(*this, status);
    row->m_sResult = ItemStatusText(*this, row->m_status);
    row->m_pItem = const_cast<CRWinOverall2Item*>(this);
    rows.Append(row);
    used.Append(&a);
    result = CombineCheckStatus(result, row->m_status);
  }
  return result;
}

Vesk::CheckStatus CRWinOverall2Item::ValidateSubItems(CRItemCheckList& rows) const {
  DStack<const CRItemAttrib> used;
  return ValidateSubItems(rows, used);
}

namespace {

// Rows that need no verdict: "无" where the building lacks the part, else "不需要".
void NoneRows(CRItemCheckList& rows, bool hasWindows) {
  for (int i = 0; i < rows.Length(); ++i) {
    rows[i].m_sResult = NotNeededText(rows[i], hasWindows);
    rows[i].m_status = Vesk::kCheckNotNeeded;
  }
}

} // namespace

Vesk::CheckStatus CRWinOverall2Item::DoValidate(CRItemCheckList& rows, SEBuilding* building) {
  CRItemCheckList own;
  Vesk::CheckStatus status = CReportItem::DoValidate(own, building);
  const bool hasWindows = HasBuildingFigure(*this, {"外窗", "凸窗"});
  if (m_validation.m_iReq == 0) {
    NoneRows(own, hasWindows);
  } else if (const Vesk::CheckStatus sub = ValidateSubItems(own);
             sub == Vesk::kCheckNotNeeded && (status != Vesk::kCheckUnknown || !hasWindows)) {
    // Nothing judged: without windows' figures "无", with figures no limit applies to "不需要"; with
    // figures whose check could not be made, the item stays undetermined.
    NoneRows(own, hasWindows);
    status = Vesk::kCheckNotNeeded;
  } else {
    status = CombineCheckStatus(status, sub);
  }
  rows << own;
  return status;
}
