// WinPerformanceShadeRatio.cpp - the window section's shading ratio by orientation ("WinOrientSRC"):
// for each orientation whose ratio the item checks, the groups of like windows with their ratio, a
// total row and the check of that orientation.
#include "envelope/CShadeRatioRow.h"
#include "envelope/CWinPerformanceReport.h"

#include "report/ReportSupport.h"
#include "writer/CWordTable.h"

#include "base/StrFormat.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "rules/framework/CRItemAttrib.h"
#include "rules/framework/CReportItem.h"
#include "rules/language/CRItemCheck.h"

#include <memory>

namespace {

// The window items of the building's weighted means of windows.
constexpr int kWindowItems = 1;

} // namespace

// Lays the table out top down: header, one row per window group, the total row and, when the item
// carries a requirement, three check rows. The row count is fixed before anything is written, so
// each later write has to fit the sum taken here.
void CWinPerformanceReport::WriteShadeRatioTable(const CShadeRatioRowList& list, CReportItem& item,
                                                 const CRItemCheck& check) {
  CWordWriter& writer = m_pReport->m_writer;
  const int req = item.GetValidation().m_iReq;
  // With 4 groups and a requirement this gives 4 + 2 + 3 = 9 rows: groups in 2 to 5, the total in
  // 6, the check in 7 to 9. The same req decides below whether the check rows are filled.
  const int rows = list.Length() + 2 + (req ? 3 : 0);
  CWordTable table = writer.AddTableWithHeader(
      rows, 8, {32.545, 81.221, 70.467, 50.657, 50.657, 53.77, 80.938, 46.412},
      {"序号", "门窗编号", "楼层", "数量", "单个面积（m2）", "总面积（m2）", "外遮阳编号", "遮阳率"}, 1);
  int r = 2;
  for (int i = 0; i < list.Length(); ++i, ++r) {
    const CShadeRatioRow& row = list[i];
    table.SetCellInt(r, 1, r - 1);
    table.SetCellText(r, 2, row.m_sLabel);
    table.SetCellText(r, 3, row.m_storeys.GetDesc());
    table.SetCellInt(r, 4, row.m_nCount);
    table.SetCellDouble(r, 5, row.m_dArea, 2);
    table.SetCellDouble(r, 6, row.m_nCount * row.m_dArea, 2);
    table.SetCellText(r, 7, row.m_sShadeLabel);
    table.SetCellDouble(r, 8, row.m_dRatio, 2);
  }
  // The loop leaves r just past the last group, which is the total row; with an empty list that is
  // row 2.
  table.SetCellText(r, 1, "总计");
  for (int c : {2, 3, 5, 7})
    table.SetCellText(r, c, CWordTable::kNoFigureText);
  table.SetCellInt(r, 4, list.TotalCount());
  table.SetCellDouble(r, 6, list.TotalArea(), 2);
  table.SetCellDouble(r, 8, list.m_dMeanRatio, 2);
  if (req != 0) {
    const char* labels[] = {"标准依据", "标准要求", "结论"};
    const int status = check.m_status;
    const std::string texts[] = {item.GetValidation().m_sRef, item.GetValidation().m_sDesc,
                                 GetCheckStatusText(status, req)};
    for (int t = 0; t < 3; ++t) {
      const int at = r + 1 + t;
      table.SetCellText(at, 1, labels[t]);
      // Only the conclusion row passes true here, and only for status -1 or -3; the two
      // descriptive rows pass false.
      table.SetCellText(at, 4, texts[t], t == 2 && (status == -1 || status == -3));
      table.SetCellShading(at, 1, CWordTable::kHeaderShading);
      table.SetCellShading(at, 4, CWordTable::kHeaderShading);
      table.AddMergeCell(at, 1, at, 3);
      table.AddMergeCell(at, 4, at, 8);
    }
  }
  // Cells above are addressed by the unmerged grid, so the merges are applied only after the last
  // cell is written.
  table.ApplyMerges();
  writer.GoToEnd();
  writer.NewParagraph();
}

int CWinPerformanceReport::WriteOrientShadeRatio(CReportItem& item, std::string& conclusion) {
  CWordWriter& writer = m_pReport->m_writer;
  const struct {
    Vesk::OrientType code;
    const char* name;
  } orients[] = {{Vesk::kSouth, "南向"}, {Vesk::kNorth, "北向"}, {Vesk::kEast, "东向"}, {Vesk::kWest, "西向"}};
  // Counts only the orientations written, so the numbering has no gaps: if only north and west are
  // checked, they read 1 and 2.
  int n = 1;
  for (const auto& o : orients) {
    const std::string key = std::string("遮阳率") + "-" + o.name;
    const CRItemAttrib* attrib = item.FindAttribByKey(key.c_str());
    if (!attrib)
      continue;
    writer.TypeText(StrFormat("%d. %s：\r\n", n++, o.name));
    CShadeRatioRowList list;
    // Without a building the list stays empty and the orientation gets the item's "none" text
    // instead of a table.
    if (SEBuilding* b = m_pReport->m_pBuilding) {
      SCalMeanValue acc;
      b->GetWinKSC(acc, kWindowItems, o.code, 0);
      for (int i = 0; i < acc.Length(); ++i)
        list.Add(*acc[i]);
      list.m_dMeanRatio = acc.CalMeanValue(SCalItem::kValSRC);
    }
    if (list.Length() > 0) {
      std::unique_ptr<CRItemCheck> check(attrib->NewCheckItem(item));
      // The check object may be null; a default one then stands in for the length of the call. The
      // requirement shown comes from the item, the status from this orientation's check.
      WriteShadeRatioTable(list, item, check ? *check : CRItemCheck());
    } else {
      writer.GoToEnd();
      writer.TypeText(item.GetNoneInfo() + "\r\n");
    }
  }
  CRItemCheckList checks;
  // The returned status comes from validating the item as a whole; the checks made per orientation
  // above serve only their own tables.
  const int status = item.Validate(checks, m_pReport->m_pBuilding);
  conclusion = GetCheckStatusText(status, item.GetValidation().m_iReq);
  return status;
}
