// CWindowSealReport.cpp - the air-tightness table.
#include "envelope/CWindowSealReport.h"

#include "report/ReportSupport.h"
#include "report/SectionConventions.h"
#include "writer/CWordTable.h"

#include "rules/framework/CReportItem.h"
#include "rules/items/CRSealItem.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <algorithm>
#include <vector>

namespace {

// Turns a group item's air-tightness checks into report output: a new table, an existing template
// table or bookmarks. The three writers walk the CRSealItem children in order, take the texts of a
// range from CheckRange and return the statuses merged into one. ItemText words that merged
// status, and a conclusion row is pushed when the largest requirement is not 0. The template and
// bookmark writers also leave the text in the report's m_conclusions map.
constexpr uint32_t kLabelGrey = 0xE6E6E6;

// Children of another type are skipped and the order of the rest is kept, because the writers
// derive the column or bookmark from the position in this vector. The pointers refer into the
// item, so they must not outlive it.
std::vector<CRSealItem*> Ranges(CReportItem& item) {
  std::vector<CRSealItem*> ranges;
  XList<CReportItem>& children = item.GetChildren();
  for (int i = 0; i < children.Length(); ++i)
    if (auto* seal = dynamic_cast<CRSealItem*>(&children[i]))
      ranges.push_back(seal);
  return ranges;
}

// Both -1 and -3 flag a conclusion cell; -2 does not, although it ranks first when statuses are
// merged.
bool Failing(int status) { return status == -1 || status == -3; }

} // namespace

// Runs the range's own validation into a fresh list and reads just the first row of it. The
// callers run it again for every output, so nothing is cached between them.
SSealRangeResult CWindowSealReport::CheckRange(CRSealItem& range, SEBuilding* building) {
  SSealRangeResult r;
  CRItemCheckList checks;
  const int status = range.Validate(checks, building);
  // The status is taken over only together with a row. Without rows r.status stays 0, which leaves
  // the merged item status unchanged.
  if (checks.Length() > 0) {
    r.status = status;
    r.conclusion = checks[0].m_sResult;
    // The least air-tight grade is known only when a typed opening was found and none of the range
    // lacks a type.
    if (range.IsFound() && range.GetUntypedLabels().empty()) {
      // A range that judges the permeabilities q1 and q2 and no grade (GB 55015-2021 3.1.16) shows
      // the figures it judged, not a grade it never read.
      const bool grades = range.FindAttribByKey("最不利外窗气密性等级") || range.FindAttribByKey("最不利幕墙气密性等级") ||
                          range.FindAttribByKey("最不利户门气密性等级");
      const bool flows = range.FindAttribByKey(CRSealItem::kFlowPerLenKey) ||
                         range.FindAttribByKey(CRSealItem::kFlowPerAreaKey);
      // The flow figures are shown when the range has flow keys and no grade key. Both sorts of
      // key, or neither, lead to the grade form: level 6 gives "6级  " followed by the type name.
      r.grade = !grades && flows ? checks[0].m_sValue
                                 : StrFormat("%d级  %s", range.GetWorstLevel(), range.GetWorstTypeName().c_str());
      // Judged with the windows, the doors to an open balcony (and curtain walls) are named with
      // their own grades, as the check row names them.
      if (grades && range.FoundKinds().size() > 1)
        r.grade += "（" + range.JudgedKindsText(true, false) + "）";
    }
  } else if (range.GetValidation().m_iReq != 0 && !range.IsFound()) {
    r.conclusion = "无"; // no window of the range's storeys: nothing to grade
  }
  // "不满足" contains "满足", so without the find test a failure at requirement 1 would be rewritten to
  // "不适宜". A plain "满足" becomes "适宜".
  if (range.GetValidation().m_iReq == 1 && r.conclusion.find("不满足") == std::string::npos)
    ReplaceAll(r.conclusion, "满足", "适宜");
  return r;
}

// The requirement argument is output: it starts from the item's own value and is raised by the
// ranges. An item with 0 and ranges with 1 and 2 yields 2; range statuses 1 and -1 merge to -1.
int CWindowSealReport::ItemStatus(CReportItem& item, SEBuilding* building, int& requirement) {
  requirement = item.GetValidation().m_iReq;
  int status = 0;
  for (CRSealItem* range : Ranges(item)) {
    status = MergeCheckStatus(status, CheckRange(*range, building).status);
    requirement = std::max(requirement, range->GetValidation().m_iReq);
  }
  return status;
}

std::string CWindowSealReport::ItemText(CReportItem& item, SEBuilding* building, int status, int requirement) {
  // Status 0 means that no range gave a verdict, so the text comes from the item's own check
  // instead of a status word.
  if (status == 0)
    return ItemCheckConclusion(item, building).text;
  return GetCheckStatusText(status, requirement);
}

int CWindowSealReport::Write(CReportItem& item, CConclusionRowList& rows, int /*level*/) {
  SEBuilding* building = m_pReport->m_pBuilding;
  const std::vector<CRSealItem*> ranges = Ranges(item);
  const int n = static_cast<int>(ranges.size());
  // The storey row appears from two ranges on. With none or one the table is 5 by 2; with three it
  // is 6 by 4, one column being taken by the labels.
  const bool withStoreys = n >= 2;
  const int nRows = withStoreys ? 6 : 5;
  const int nCols = withStoreys ? n + 1 : 2;
  std::vector<double> widths{113.2};
  // The data columns share 353.467, so the table keeps its total width of 466.667: three ranges
  // get about 117.82 each. nCols is at least 2, which keeps the divisor above 0.
  for (int c = 1; c < nCols; ++c)
    widths.push_back(353.467 / (nCols - 1));
  CWordTable table = m_pReport->m_writer.AddTableWithWidths(nRows, nCols, widths, 1);
  table.SetColumnShading(1, kLabelGrey);

  // The rows below are addressed relative to this one, so the optional storey row shifts them
  // together: the conclusion is row 6 with it and row 5 without.
  const int first = withStoreys ? 2 : 1; // the "最不利气密性等级" row
  if (withStoreys)
    table.SetCellText(1, 1, "层数");
  table.SetCellText(first, 1, "最不利气密性等级");
  table.SetCellText(first + 1, 1, item.GetChsName() + "措施");
  table.SetCellText(first + 2, 1, "标准依据");
  table.SetCellText(first + 3, 1, "标准要求");
  table.SetCellText(first + 4, 1, "结论");

  int status = 0;
  int requirement = item.GetValidation().m_iReq;
  // Status and requirement are gathered here in the same pass that fills the cells, so a range is
  // validated once; calling ItemStatus as well would validate it again.
  for (int k = 0; k < n; ++k) {
    CRSealItem& range = *ranges[k];
    const SSealRangeResult r = CheckRange(range, building);
    status = MergeCheckStatus(status, r.status);
    requirement = std::max(requirement, range.GetValidation().m_iReq);
    const int col = k + 2;
    if (withStoreys)
      table.SetCellText(1, col, range.GetChsName());
    table.SetCellText(first, col, r.grade);
    table.SetCellText(first + 2, col, range.GetValidation().m_sRef);
    table.SetCellText(first + 3, col, range.GetValidateDesc());
    table.SetCellText(first + 4, col, r.conclusion, Failing(r.status));
  }
  // With no ranges the storey row is absent and first is 1, so rows 4 and 5 are the requirement
  // and the conclusion.
  if (n == 0) {
    // No storey range judges anything: the item reads as its check row, never a pass.
    table.SetCellText(4, 2, item.GetValidateDesc());
    table.SetCellText(5, 2, ItemText(item, building, status, requirement));
  }
  table.ApplyMerges();
  // No trade-off conversion: air tightness is a mandatory requirement.
  if (requirement != 0)
    rows.push_back(std::make_unique<CConclusionRow>(item.GetTitle(), ItemText(item, building, status, requirement),
                                                    status, requirement));
  return status;
}

// The status is worked out before the table is looked up, so the conclusion row and the map entry
// are produced even if the template lacks the table.
int CWindowSealReport::WriteToTemplate(CReportItem& item, CConclusionRowList& rows) {
  CWordWriter& writer = m_pReport->m_writer;
  const bool curtain = item.GetChsName().find("幕墙气密性") != std::string::npos;
  int requirement = 0;
  const int status = ItemStatus(item, m_pReport->m_pBuilding, requirement);
  CWordTable table;
  if (!writer.GetBookmarkTable("外窗气密性表", table)) {
    adsout << " 找不到外窗气密性表";
  } else {
    if (!curtain)
      adsout << " 正在输出外窗气密性表，请稍候...\n";
    const std::vector<CRSealItem*> ranges = Ranges(item);
    // The table belongs to the template, so the row numbers below are fixed: rows 2, 4 and 5 are
    // filled and the others keep what the template holds.
    int col = curtain ? 3 : 2;
    for (CRSealItem* range : ranges) {
      const SSealRangeResult r = CheckRange(*range, m_pReport->m_pBuilding);
      table.SetCellText(2, col, r.grade);
      table.SetCellText(4, col, range->GetValidateDesc());
      table.SetCellText(5, col, r.conclusion, Failing(r.status));
      ++col;
    }
    // The loop has not moved col here, so the item's own texts land in its starting column.
    if (ranges.empty()) {
      table.SetCellText(4, col, item.GetValidateDesc());
      table.SetCellText(5, col, ItemText(item, m_pReport->m_pBuilding, status, requirement));
    }
  }
  if (requirement != 0) {
    const std::string text = ItemText(item, m_pReport->m_pBuilding, status, requirement);
    rows.push_back(std::make_unique<CConclusionRow>(item.GetTitle(), text, status, requirement));
    m_pReport->m_conclusions[curtain ? "幕墙气密性" : "外窗气密性"] = text;
  }
  return status;
}

int CWindowSealReport::WriteToBookmarks(CReportItem& item, CConclusionRowList& rows) {
  CWordWriter& writer = m_pReport->m_writer;
  int requirement = 0;
  const int status = ItemStatus(item, m_pReport->m_pBuilding, requirement);
  CWordTable table;
  // The table is looked up just to learn whether the template has this section; the texts
  // themselves go to bookmarks through the writer.
  if (FindTemplateTable(writer, "外窗气密性表", table)) {
    const std::vector<CRSealItem*> ranges = Ranges(item);
    const char* grades[] = {"最不利气密性等级9层", "最不利气密性等级10层"};
    const char* verdicts[] = {"外窗气密性9层结论", "外窗气密性10层结论"};
    // The bound of 2 matches the two name arrays. A third range has no bookmark but still counts
    // in the status and requirement, which ItemStatus took over all ranges.
    for (size_t i = 0; i < ranges.size() && i < 2; ++i) {
      const SSealRangeResult r = CheckRange(*ranges[i], m_pReport->m_pBuilding);
      writer.SetBookmarkText(grades[i], r.grade);
      writer.SetBookmarkText(verdicts[i], r.conclusion, Failing(r.status));
    }
  }
  if (requirement != 0) {
    const std::string text = ItemText(item, m_pReport->m_pBuilding, status, requirement);
    rows.push_back(std::make_unique<CConclusionRow>(item.GetTitle(), text, status, requirement));
    m_pReport->m_conclusions["外窗气密性"] = text;
  }
  return status;
}
