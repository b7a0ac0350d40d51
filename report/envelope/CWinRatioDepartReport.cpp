// CWinRatioDepartReport.cpp - the rooms' window-to-wall ratios per dwelling.
#include "envelope/CWinRatioDepartReport.h"

#include "report/ReportSupport.h"
#include "report/SectionConventions.h"
#include "writer/CWordTable.h"

#include "draftkernel/Ftoa.h"
#include "library/CompareFloat.h"
#include "rules/items/CRWinRatioDepartItem.h"

int CWinRatioDepartReport::AddColumns(std::vector<double>& widths, std::vector<std::string>& header) {
  widths.insert(widths.end(), {82.919, 134.991, 82.919, 82.919, 82.919});
  header.insert(header.end(), {"户型", "房间编号", "窗墙比", "窗墙比限值", "结论"});
  return 5;
}

int CWinRatioDepartReport::Write(CRWinRatioDepartItem& item, CConclusionRowList& rows) {
  item.StatData(m_dwellings, m_report->m_pBuilding);
  CRItemCheckList checks;
  const int status = item.Validate(m_dwellings, checks);
  const int req = item.GetValidation().m_iReq;
  const std::string text = GetCheckStatusText(status, req);
  m_status = status;
  m_passed = status == 1 ? 1 : 0;
  if (item.GetListMode() != 0)
    WriteTable(item, text);
  else
    TypeCheckText(m_report->m_writer, item, item.GetValidateDesc(), text, IsPassStatus(status));
  if (req != 0)
    AppendConclusionRow(rows, item, text, ItemRowStatus(status, m_passed != 0, item.IfCanTradeOff()));
  return 0;
}

void CWinRatioDepartReport::WriteTable(CRWinRatioDepartItem& item, const std::string& text) {
  const int n = m_dwellings.RoomNum();
  if (n == 0)
    return;
  const int p = item.GetWinRatioPrec();
  const double limit = item.GetWinRatioLimit();
  const int req = item.GetValidation().m_iReq;
  std::vector<double> widths;
  std::vector<std::string> header;
  const int cols = AddColumns(widths, header);
  CWordWriter& writer = m_report->m_writer;
  CWordTable table = writer.AddTableWithHeader(n + 4, cols, widths, header, 1);
  int r = 2;
  for (int d = 0; d < m_dwellings.m_departs.Length(); ++d) {
    const CRWinRatioDat_Depart& dwelling = m_dwellings.m_departs[d];
    const int rooms = dwelling.m_spaces.Length();
    table.SetCellText(r, 1, dwelling.m_sName);
    if (rooms > 1)
      table.AddMergeCell(r, 1, r + rooms - 1, 1);
    for (int i = 0; i < rooms; ++i, ++r) {
      const CRWinRatioDat_Space& room = dwelling.m_spaces[i];
      table.SetCellText(r, 2, room.m_sCode);
      if (i == 0) {
        table.SetCellDouble(r, 3, room.m_dRatio, p);
        continue; // the largest room of a dwelling has no limit
      }
      const bool pass = CompareFullValue(room.m_dRatio, limit) <= 0;
      // A failing ratio shows the decimals that tell it from its limit.
      table.SetCellText(r, 3, ftoaAgainstLimit(room.m_dRatio, limit, p, !pass));
      const int status = pass ? 1 : (item.IfCanTradeOff() ? -3 : -1);
      table.SetCellDouble(r, 4, limit, p);
      table.SetCellText(r, 5, GetCheckStatusText(status, req), !pass);
    }
  }
  const char* labels[3] = {"标准依据", "标准要求", "结论"};
  const std::string texts[3] = {item.GetValidation().m_sRef, item.GetValidateDesc(), text};
  for (int k = 0; k < 3; ++k) {
    table.AddMergeCell(r + k, 2, r + k, 5);
    table.SetCellShading(r + k, 1, CWordTable::kHeaderShading);
    table.SetCellText(r + k, 1, labels[k]);
    table.SetCellText(r + k, 2, texts[k], k == 2 && !IsPassStatus(m_status));
  }
  table.ApplyMerges();
  writer.GoToEnd();
  writer.NewParagraph();
  writer.GoToEnd();
}
