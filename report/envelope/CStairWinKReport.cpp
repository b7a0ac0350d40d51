// CStairWinKReport.cpp - the staircase window K section.
#include "envelope/CStairWinKReport.h"

#include "report/ReportSupport.h"
#include "report/SectionConventions.h"
#include "writer/CWordTable.h"

#include "base/StrFormat.h"
#include "rules/framework/CReportItem.h"
#include "rules/items/CStairWinKItem.h"
#include "rules/language/CRItemCheck.h"

#include <algorithm>
#include <vector>

int CStairWinKReport::Write(CReportItem& item, CConclusionRowList& rows, int /*level*/) {
  CWordWriter& writer = m_pReport->m_writer;
  CRItemCheckList checks;
  const int status = item.Validate(checks, m_pReport->m_pBuilding);
  if (status == 0) {
    writer.TypeText(item.GetNoneInfo() + "\r\n");
    return 0;
  }
  const int req = item.GetValidation().m_iReq;
  const std::string conclusion = GetCheckStatusText(status, req);
  m_bPass = status == 1;
  const auto* stair = dynamic_cast<const CStairWinKItem*>(&item);
  if (stair && stair->GetListMode() != 0)
    WriteTable(item, conclusion, status);
  else if (req != 0)
    TypeCheckText(writer, item, item.GetValidateDesc(), conclusion, m_bPass);
  if (req != 0)
    // An undetermined item stays undetermined.
    rows.push_back(std::make_unique<CConclusionRow>(item.GetTitle(), conclusion,
                                                    ItemRowStatus(status, m_bPass, item.IfCanTradeOff()), req));
  return status;
}

void CStairWinKReport::WriteTable(CReportItem& item, const std::string& conclusion, int status) {
  CWordWriter& writer = m_pReport->m_writer;
  const auto& stair = dynamic_cast<const CStairWinKItem&>(item);
  const LstStairWinKData& list = stair.GetStairData();
  const int req = item.GetValidation().m_iReq;
  const int number = stair.GetRowCount();
  const int listStatus = list.Validate();
  int n = list.NoZeroCount();
  if (number >= 0)
    n = listStatus == 1 ? std::min(n, number) : list.FailCount();
  if (n == 0) {
    if (req != 0)
      TypeCheckText(writer, item, item.GetValidateDesc(), conclusion, m_bPass);
    return;
  }
  std::vector<std::string> header = {"楼梯间编号", "窗传热系数(W/㎡.K)", "限  值", "是否满足"};
  std::vector<double> widths = {121.973, 157.914, 89.711, 97.069};
  if (req == 0) {
    header.resize(2);
    widths = {215.363, 251.304};
  }
  const int cols = static_cast<int>(header.size());
  CWordTable table = writer.AddTableWithHeader(1 + n + (req ? 3 : 0), cols, widths, header, 1);
  int r = 2;
  int written = 0;
  for (int i = 0; i < list.Length() && written < n; ++i) {
    const CStairWinKData& d = list[i];
    if (!d.HasWindowFigure())
      continue;
    const bool take = number < 0 || (listStatus == 1 ? written < n : d.m_status != 1);
    if (!take)
      continue;
    table.SetCellText(r, 1, d.m_sName);
    table.SetCellText(r, 2, d.m_sValue);
    if (req != 0) {
      table.SetCellText(r, 3, d.m_sRequire);
      table.SetCellText(r, 4, GetCheckStatusText(d.m_status, req), d.m_status != 1);
    }
    ++r;
    ++written;
  }
  if (req != 0) {
    const char* labels[] = {"标准依据", "标准要求", "结论"};
    const std::string texts[] = {item.GetValidation().m_sRef, item.GetValidateDesc(), conclusion};
    for (int t = 0; t < 3; ++t) {
      const int at = n + 2 + t;
      table.SetCellText(at, 1, labels[t]);
      table.SetCellText(at, 2, texts[t], t == 2 && !IsPassStatus(status));
      table.SetCellShading(at, 1, CWordTable::kHeaderShading);
      table.AddMergeCell(at, 2, at, cols);
    }
  }
  table.ApplyMerges();
  writer.GoToEnd();
  if (number == 0)
    writer.TypeText("注：本表只列出窗K超标的楼梯间\r\n");
  else if (number > 0)
    writer.TypeText(StrFormat("注：达标时列出%d个楼梯间，不达标时列出全部不达标楼梯间\r\n", number));
}
