// CFloorTableReport.cpp - the storey height table. A storey is compared with the limit at 3 decimals
// (metres to the millimetre); the item may allow some storeys over the limit, and then the words are
// "适宜"/"不适宜" and an exceeding storey is not marked red.
#include "envelope/CFloorTableReport.h"

#include "report/ReportSupport.h"
#include "report/SectionConventions.h"
#include "writer/CWordTable.h"

#include "library/CompareFloat.h"
#include "model/SEBuilding.h"
#include "rules/items/CRFloorTableItem.h"

#include "base/StrFormat.h"
#include "base/Text.h"

int CFloorTableReport::Write(CReportItem& item, CConclusionRowList& rows, int /*level*/) {
  const auto* floors = dynamic_cast<const CRFloorTableItem*>(&item);
  const double limit = floors ? floors->GetHeightLimit() : 0.0;
  const int maxOver = floors ? floors->GetMaxOverNum() : 0;
  XList<int> numbers(1);
  XList<double> heights(1);
  if (m_pReport->m_pBuilding)
    m_pReport->m_pBuilding->GetLstNatureFloor(numbers, heights);
  CReportWriter& w = m_pReport->m_writer;
  w.GoToStoryEnd();
  const int req = item.GetValidation().m_iReq;
  const int storeys = numbers.Length();
  CWordTable table = w.AddTableWithHeader(storeys + 1 + (req != 0 ? 3 : 0), 4, {116.03, 116.03, 116.03, 118.577},
                                          {"楼层", "层高", "层高限值", "结论"}, 1);
  const bool test = floors && floors->NeedCheck();
  int failures = 0;
  for (int i = 0; i < storeys; ++i) {
    const int r = i + 2;
    const double height = i < heights.Length() ? heights[i] : 0.0;
    table.SetCellText(r, 1, StrFormat("%d", numbers[i]));
    table.SetCellDouble(r, 2, height, 3);
    table.SetCellDouble(r, 3, limit, 3);
    // A storey height is a drawing length, held at the millimetre the drawing is drawn in.
    const bool over = CompareFloat(height, limit, 3) >= 1;
    std::string text = over ? "不适宜" : "适宜";
    if (over)
      ++failures;
    if (maxOver == 0)
      ReplaceAll(text, "适宜", "满足");
    table.SetCellText(r, 4, text, over && maxOver == 0);
  }
  if (req == 0)
    return 0;
  const int status = (!test || failures <= maxOver) ? 1 : -1;
  const int first = storeys + 2;
  WriteCheckTrailer(table, first, 3, "标准依据", item, item.GetValidation().m_sDesc, status);
  for (int r = first; r < first + 3; ++r)
    table.AddMergeCell(r, 2, r, 4);
  table.ApplyMerges();
  AppendConclusionRow(rows, item, GetCheckStatusText(status, req), status);
  return 0;
}
