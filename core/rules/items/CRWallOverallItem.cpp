// CRWallOverallItem.cpp - the exterior-wall overall and sub-orientation check items.
#include "rules/items/CRWallOverallItem.h"

#include "rules/items/ItemRowText.h"
#include "rules/language/CRValidateTable.h"
#include "rules/language/CombineCheckStatus.h"

#include <cstring>

// Builds the result rows of the exterior-wall checks. CRWallOverallItem lets the base validate
// into a local list, then adds a row for each computed attribute whose key CoverKeyName can turn
// into a label and whose brief selects a part of the validation table. CRSubOriStrucItem does not
// call the base's DoValidate: it judges its whole table once and lists the matching variables in a
// single row.
bool CRWallOverallItem::CoverKeyName(const std::string& key, std::string& name) {
  name.clear();
  static const std::string kWall = "外墙";
  // The size test comes before the index, so both the property letter and the '-' after it exist
  // when read.
  if (key.compare(0, kWall.size(), kWall) != 0 || key.size() < kWall.size() + 2 || key[kWall.size() + 1] != '-')
    return false;
  const char* word = nullptr;
  switch (key[kWall.size()]) {
  case 'K': word = "传热系数"; break;
  case 'R': word = "传热阻"; break;
  case 'D': word = "热惰性指标"; break;
  default: return false;
  }
  // The first word in this list that occurs in the key wins; without one the label is the property
  // alone. "外墙K-东向" gives "东向传热系数".
  for (const char* o : {"东向", "南向", "西向", "北向", "平均"})
    if (key.find(o) != std::string::npos) {
      name = o;
      break;
    }
  name += word;
  return true;
}

Vesk::CheckStatus CRWallOverallItem::ValidateSubItems(CRItemCheckList& rows, DStack<const CRItemAttrib>& attribs) const {
  const std::string base = RowTitle();
  Vesk::CheckStatus result = Vesk::kCheckNotNeeded;
  for (int i = 0; i < m_attribs.Length(); ++i) {
    const CRItemAttrib& a = m_attribs[i];
    std::string name;
    if (a.m_state != CRItemAttrib::kComputed || !CoverKeyName(a.m_sKey, name))
      continue;
    CRValidateTable part;
    if (!m_validation.m_table.FilterValidation(a.m_sBrief, part))
      continue;
    CRVarableList vars;
    AppendParameters(vars);
    auto* row = new CRItemCheck;
    row->m_sTitle = base + "\\" + name;
    std::string value;
    a.GetValueStr(value);
    row->m_sValue = a.m_sBrief + "=" + value;
    row->m_sRequire = part.GetValidateDesc(vars);
    row->m_status = TradeOffStatus(*this, part.Evaluate(vars));
    row->m_sResult = ItemStatusText(*this, row->m_status);
    row->m_pItem = const_cast<CRWallOverallItem*>(this);
    rows.Append(row);
    // Borrowed pointers to the item's own attributes, appended in the same order as the rows.
    attribs.Append(&a);
    result = CombineCheckStatus(result, row->m_status);
  }
  return result;
}

Vesk::CheckStatus CRWallOverallItem::ValidateSubItems(CRItemCheckList& rows) const {
  DStack<const CRItemAttrib> attribs;
  return ValidateSubItems(rows, attribs);
}

Vesk::CheckStatus CRWallOverallItem::DoValidate(CRItemCheckList& rows, SEBuilding* building) {
  CRItemCheckList own;
  const Vesk::CheckStatus status = CReportItem::DoValidate(own, building);
  // The combined status of these rows is not used: the status returned is the base's alone.
  if (m_validation.m_iReq != 0)
    ValidateSubItems(own);
  rows << own;
  return status;
}

namespace {

// KS, DN, RW ...: a property letter and an orientation letter.
bool IsSubOriName(const std::string& name) {
  // strchr also matches the terminating zero, so a zero character has to be ruled out first. "KS"
  // passes, "SK" does not.
  return name.size() == 2 && name[0] && name[1] && std::strchr("KDR", name[0]) && std::strchr("SNEW", name[1]);
}

} // namespace

Vesk::CheckStatus CRSubOriStrucItem::DoValidate(CRItemCheckList& rows, SEBuilding*) {
  if (m_validation.m_iReq == 0)
    return Vesk::kCheckNotNeeded;
  auto* row = new CRItemCheck;
  row->m_sTitle = RowTitle();
  row->m_pItem = this;
  rows.Append(row);
  CRVarableList vars;
  // Stays the verdict when AppendParameters returns false, as the table is then not evaluated.
  Vesk::CheckStatus status = Vesk::kCheckUnknown;
  if (AppendParameters(vars))
    status = TradeOffStatus(*this, m_validation.m_table.Evaluate(vars));
  row->m_sRequire = GetValidateDesc2();
  row->m_sResult = ItemStatusText(*this, status);
  row->m_status = status;
  vars.ForEach([&](const CRVarable& v) {
    if (!IsSubOriName(v.GetName()))
      return;
    std::string number;
    v.GetNumbericStr(number);
    if (!row->m_sValue.empty())
      row->m_sValue += "; ";
    row->m_sValue += v.GetName() + "=" + number;
  });
  return status;
}
