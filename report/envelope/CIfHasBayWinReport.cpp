// CIfHasBayWinReport.cpp - the bay-window presence table.
#include "envelope/CIfHasBayWinReport.h"

#include "report/ReportSupport.h"
#include "report/SectionConventions.h"
#include "writer/CWordTable.h"

#include "rules/framework/CReportItem.h"
#include "rules/items/CIfHasBayWinItem.h"

#include <string>
#include <vector>

namespace {
constexpr uint32_t kLabelGrey = 0xE6E6E6;
}

int CIfHasBayWinReport::Write(CReportItem& item, CConclusionRowList& rows, int /*level*/) {
  const int req = item.GetValidation().m_iReq;
  CRItemCheckList checks;
  const int status = item.Validate(checks, m_pReport->m_pBuilding);
  const int n = checks.Length();
  if (n == 0)
    return status;
  const std::string conclusion = checks[0].m_sResult;
  // An item that judges every bay window lists its rows by what they judge ("第1层 101 TC1(西向)\\凸出长度"
  // below the item's title); the presence item by orientation.
  const auto* bays = dynamic_cast<const CIfHasBayWinItem*>(&item);
  const bool judged = bays && bays->JudgesBayWins();
  CWordTable table = m_pReport->m_writer.AddTableWithHeader(
      n + (req != 0 ? 3 : 0), 4, {127.067, 101.88, 158.48, 79.24},
      judged ? std::vector<std::string>{"检查项", "设计值", "标准要求", "结论"}
             : std::vector<std::string>{"朝向", "是否有凸窗", "标准要求", "结论"},
      1);
  table.SetColumnShading(1, kLabelGrey);
  const std::string head = checks[0].m_sTitle + "\\";
  for (int k = 1; k < n; ++k) {
    const CRItemCheck& c = checks[k];
    const size_t slash = c.m_sTitle.rfind('\\');
    std::string label = slash == std::string::npos ? c.m_sTitle : c.m_sTitle.substr(slash + 1);
    if (judged && c.m_sTitle.rfind(head, 0) == 0)
      label = c.m_sTitle.substr(head.size());
    table.SetCellText(k + 1, 1, label);
    table.SetCellText(k + 1, 2, c.m_sValue);
    table.SetCellText(k + 1, 3, c.m_sRequire);
    table.SetCellText(k + 1, 4, c.m_sResult, c.m_sResult == "不满足");
  }
  if (req == 0) {
    table.ApplyMerges();
    return status;
  }
  const int first = n + 1;
  table.SetCellText(first, 1, "《标准》依据");
  table.SetCellText(first, 2, item.GetValidation().m_sRef);
  table.SetCellText(first + 1, 1, "标准要求");
  table.SetCellText(first + 1, 2, item.GetValidation().m_sDesc);
  table.SetCellText(first + 2, 1, "结论");
  table.SetCellText(first + 2, 2, conclusion, status == -1 || status == -3);
  for (int r = first; r < first + 3; ++r)
    table.AddMergeCell(r, 2, r, 4);
  table.ApplyMerges();
  return AppendConclusionRow(rows, item, conclusion, status);
}
