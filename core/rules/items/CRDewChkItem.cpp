// CRDewChkItem.cpp - the winter dew-point check item.
#include "rules/items/CRDewChkItem.h"

#include "rules/items/CDewChkRpt.h"
#include "rules/items/DewPointCalc.h"
#include "rules/items/ItemRowText.h"
#include "rules/language/CombineCheckStatus.h"

#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "settings/CCurEnvSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "base/Text.h"

#include <cmath>

namespace {

// A missing attribute and a NaN or infinite value both read 0, because lround gives no defined
// result for a non-finite number. Otherwise 0.4 gives 0 and 0.5 gives 1, and callers treat any
// non-zero result as on.
int RoundedAttrib(const CReportItem& item, const char* key) {
  const CRItemAttrib* a = item.FindAttribByKey(key);
  return a && std::isfinite(a->m_dValue) ? static_cast<int>(std::lround(a->m_dValue)) : 0;
}

// Returns the row after appending it, so that DoValidate can put the requirement and verdict in
// later: the head and check rows stand above the construction rows their status is combined from.
CRItemCheck* AppendRow(CRItemCheckList& rows, CReportItem* item, std::string title, std::string value = {}) {
  auto* row = new CRItemCheck;
  row->m_sTitle = std::move(title);
  row->m_sValue = std::move(value);
  row->m_pItem = item;
  rows.Append(row);
  return row;
}

} // namespace

bool CRDewChkItem::InitAttribsFromStatement() {
  const bool ok = CReportItem::InitAttribsFromStatement();
  // The scan doesn't stop at a match, so the last ChkType text wins; with none, the member's
  // default group keys stay.
  for (int i = 0; i < m_statements.Length(); ++i) {
    const CRVarable* v = m_statements[i].GetVarable();
    if (v && EqualsNoCase(v->GetName(), "ChkType") && v->GetKind() == CROperand::kText)
      m_sChkType = Replaced(v->GetText(), "，", ",");
  }
  return ok;
}

int CRDewChkItem::IsExpAllStruct() const { return RoundedAttrib(*this, "输出所有构造"); }

int CRDewChkItem::IsExpExFloorStruct() const { return RoundedAttrib(*this, "输出挑空楼板构造"); }

std::string CRDewChkItem::GetItemName() const { return IsExpAllStruct() ? "检查项" : "检查项(最不利构造)"; }

Vesk::CheckStatus CRDewChkItem::DoValidate(CRItemCheckList& rows, SEBuilding* building) {
  if (m_validation.m_iReq == 0)
    return Vesk::kCheckNotNeeded;
  std::string path;
  GetCatName(path);
  CRItemCheck* head = AppendRow(rows, this, path);
  head->m_sRequire = m_validation.m_sDesc;

  std::string p, te, ti, faOut, fa;
  GetJLJCPara(p, te, ti, faOut, fa);
  CDewChkRpt rpt(this);
  // GetData has to run before the loop below, which reads the groups through GetCount and GetAt.
  rpt.GetData(building);

  const std::string env = path + "\\环境参数";
  const CCurEnvSetting* cur = GetCurEnvSettingPtr();
  AppendRow(rows, this, env);
  AppendRow(rows, this, env + "\\计算地点", cur ? cur->GetCity() : std::string());
  AppendRow(rows, this, env + "\\室外相对湿度(%)", faOut);
  AppendRow(rows, this, env + "\\Ti 室内计算温度(℃)", ti);
  AppendRow(rows, this, env + "\\室内相对湿度(%)", fa);
  AppendRow(rows, this, env + "\\Te 室外计算温度(℃)", te);
  AppendRow(rows, this, env + "\\Ri内表面换热阻((㎡·K)/W)", "0.11");

  const std::string checkName = path + "\\" + GetItemName();
  CRItemCheck* check = AppendRow(rows, this, checkName);
  // Starts as satisfied, so a report without any usable construction leaves the check and head
  // rows satisfied.
  Vesk::CheckStatus overall = Vesk::kCheckSatisfied;
  TWorkSet* ws = GetCurWorkSetPtr();
  for (int g = 0; g < rpt.GetCount(); ++g)
    for (const CDewChkStructData& e : rpt.GetAt(g).m_items) {
      // An entry whose id finds no construction, or any entry when there is no current work set,
      // gets no row and has no part in the combined status.
      const TMatStruct* st = ws ? ws->m_structLib.GetStruct(e.m_iStructId, nullptr) : nullptr;
      if (!st)
        continue;
      CRItemCheck* row = AppendRow(rows, this, checkName + "\\" + e.m_sGroupKey + "：" + st->GetName(), e.m_sTSurIn);
      row->m_sRequire = "≥" + e.m_sTl + "[室内露点温度(℃)]";
      Vesk::CheckStatus s = Vesk::kCheckUnknown;
      // The verdict is read from the conclusion's wording: one containing "不" (not), such as
      // "不结露", counts as satisfied, and any other as a failure that TradeOffStatus may turn into
      // an offset one. Changing the report's wording therefore changes verdicts here. Without a
      // verdict the row stays unknown.
      if (e.HasVerdict())
        s = e.m_sConclusion.find("不") != std::string::npos ? Vesk::kCheckSatisfied
                                                             : TradeOffStatus(*this, Vesk::kCheckFailed);
      row->m_status = s;
      row->m_sResult = SVeskUtil::GetCheckStatus(s);
      overall = CombineCheckStatus(overall, s);
    }
  check->m_status = overall;
  check->m_sResult = SVeskUtil::GetCheckStatus(overall);
  head->m_status = overall;
  head->m_sResult = ItemStatusText(*this, overall);
  return overall;
}
