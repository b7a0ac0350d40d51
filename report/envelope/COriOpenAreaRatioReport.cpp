// COriOpenAreaRatioReport.cpp - the openable ratio and ground-floor glazing ratio tables.
#include "envelope/COriOpenAreaRatioReport.h"

#include "envelope/CWinRatioReport.h"
#include "report/ReportSupport.h"
#include "report/SectionConventions.h"
#include "writer/CWordTable.h"

#include "app/TextHelpers.h"
#include "library/CompareFloat.h"
#include "model/ModelModes.h"
#include "model/SEBuilding.h"
#include "rules/framework/CReportItem.h"
#include "rules/items/CGrdFloor1GlsWinRatioItem.h"

#include "draftkernel/Ftoa.h"

namespace {

// Builds two tables by orientation, openable area over window area and non-insulating glazing over
// window area. Each Write stores the item's requirement flag in m_iReq, has CollectRows rebuild
// m_rows from the building's figures and passes them to the shared WriteRatioTable, with member
// pointers naming the two area columns. CollectRows words its verdicts with m_iReq, so the flag
// has to be set first. Row verdicts are settled in CollectRows; the overall status comes from
// RatioItemStatus and feeds both the trailer and the conclusion row. When no row is collected,
// Write leaves neither table nor conclusion.
constexpr double kNoLimitNudge = 0.00001; // a limit above 1 asks nothing
constexpr double kNoWindow = 0.1;         // m²: less window than this has nothing to judge

// The orientation a key names: the first of the words found in it; -1 (all) when none is.
int OrientOfKey(const std::string& key) {
  const struct {
    const char* word;
    int orient;
  } words[] = {{"南向", 1}, {"北向", 3}, {"东向", 0}, {"西向", 2}, {"平均", -1}};
  // The order of the list decides, not the position in the key: a key with both "南向" and "平均"
  // gives 1.
  for (const auto& w : words)
    if (key.find(w.word) != std::string::npos)
      return w.orient;
  return -1;
}

// The table of the ratio rows: label column shaded, the two area columns and the ratio at the row's
// precision, with a requirement the limit and result columns and the trailer. `tabContent` applies
// the item's cell overrides after the trailer.
void WriteRatioTable(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows,
                     const std::vector<CRWinRatioDat>& data, const std::vector<std::string>& names,
                     double CRWinRatioDat::*first, double CRWinRatioDat::*second, bool tabContent) {
  const int req = item.GetValidation().m_iReq;
  std::vector<std::string> header = names;
  if (req) {
    // The openable-ratio table is recognised by its fourth heading, so rewording "开窗比" in Write
    // would also switch this column from "要求" to "限值".
    header.push_back(names.size() == 4 && names[3] == "开窗比" ? "要求" : "限值");
    header.push_back("结论");
  }
  const std::vector<double> widths = req ? std::vector<double>{70.467, 79.24, 79.24, 79.24, 79.24, 79.24}
                                         : std::vector<double>{110.087, 118.86, 118.86, 118.86};
  const int cols = static_cast<int>(header.size());
  // Header, data rows and three trailer rows: four orientations with a requirement make 1 + 4 + 3
  // = 8 rows, without one 5.
  const int count = 1 + static_cast<int>(data.size()) + (req ? 3 : 0);
  CWordWriter& writer = report.m_writer;
  CWordTable table = writer.AddTableWithHeader(count, cols, widths, header, 1);
  table.SetColumnShading(1, CWordTable::kHeaderShading);
  int r = 2;
  for (const CRWinRatioDat& row : data) {
    table.SetCellText(r, 1, row.m_sName);
    table.SetCellDouble(r, 2, row.*first, row.m_nPrec);
    table.SetCellDouble(r, 3, row.*second, row.m_nPrec);
    table.SetCellText(r, 4, row.RatioText());
    if (req) {
      table.SetCellText(r, 5, row.m_sLimit);
      table.SetCellText(r, 6, row.m_sResult, row.m_iFlag == 0);
    }
    ++r;
  }
  if (!req) {
    writer.GoToEnd();
    return;
  }
  std::string requirement;
  const int status = RatioItemStatus(item, report.m_pBuilding, requirement);
  WriteCheckTrailer(table, r, 3, "《标准》依据", item, requirement, status);
  if (tabContent)
    FillTableFromTabContent(table, item);
  // r has moved past the data and stands on the first trailer row. The merged text cell starts at
  // column 3, the column handed to WriteCheckTrailer.
  for (int t = r; t < r + 3; ++t) {
    table.AddMergeCell(t, 1, t, 2);
    table.AddMergeCell(t, 3, t, cols);
  }
  table.ApplyMerges();
  AppendConclusionRow(rows, item, GetCheckStatusText(status, req), status);
  writer.GoToEnd();
}

} // namespace

int COriOpenAreaRatioReport::CollectRows(const CReportItem& item) {
  m_rows.clear();
  const SEBuilding* building = m_pReport->m_pBuilding;
  const CRItemAttribList& attribs = item.GetAttribs();
  for (int i = 0; i < attribs.Length(); ++i) {
    const CRItemAttrib& a = attribs[i];
    if (!a.HasDisplayRecord())
      continue;
    CRWinRatioDat row;
    row.m_sName = a.GetTitleShow();
    row.m_nPrec = a.m_nPrec;
    double open = 0.0, win = 0.0, ratio = 0.0;
    // Without a building the three figures stay 0, so a row with a limit ends as "无" below.
    if (building)
      building->CalOpenWinRatio(open, win, ratio, OrientOfKey(a.m_sKey));
    row.m_dEnvelopArea = open;
    row.m_dWinArea = win;
    row.m_dRatio = ratio;
    if (a.m_compare != 0) {
      // The nudge brings a limit of exactly 1 in as well: 1.0 + 0.00001 is above 1 and reads
      // "不要求", while 0.30 is shown as a limit.
      if (a.m_dLimit + kNoLimitNudge > 1.0)
        row.m_sLimit = "不要求";
      else if (!a.GetRequireShow().empty())
        row.m_sLimit = a.GetRequireShow();
      else
        row.m_sLimit = Dbl2Str(a.m_dLimit, row.m_nPrec);
      if (win < kNoWindow) {
        row.m_sResult = "无";
      } else {
        bool pass = true;
        // The verdict is asked of the attribute, not worked out from the ratio here as the
        // ground-floor table does.
        row.m_sResult = GetCheckStatusTextEx(a.GetResultStatus(), m_iReq, pass);
        row.m_iFlag = pass ? 1 : 0;
        // A failing ratio reads apart from its limit.
        row.m_sRatio = ftoaAgainstLimit(row.m_dRatio, a.m_dLimit, row.m_nPrec, !pass);
        if (!a.GetResultShow().empty())
          row.m_sResult = a.GetValueShow();
      }
    }
    m_rows.push_back(row);
  }
  return static_cast<int>(m_rows.size());
}

int COriOpenAreaRatioReport::Write(CReportItem& item, CConclusionRowList& rows, int /*level*/) {
  // Has to stand before CollectRows, whose area figures are to be computed with g_iSpcAreaMode at
  // 1; a direct call of CollectRows does not set the mode.
  CModelModeGuard<> areaMode(g_iSpcAreaMode, 1);
  m_iReq = item.GetValidation().m_iReq;
  if (CollectRows(item) == 0)
    return 0;
  WriteRatioTable(*m_pReport, item, rows, m_rows, {"朝向", "开启面积(㎡)", "窗面积(㎡)", "开窗比"},
                  &CRWinRatioDat::m_dEnvelopArea, &CRWinRatioDat::m_dWinArea, false);
  return 0;
}

int CGrdFloor1GlsWinRatioReport::CollectRows(const CReportItem& item, int mode) {
  m_rows.clear();
  const SEBuilding* building = m_pReport->m_pBuilding;
  const char* const facadeKeys[4] = {"非中空窗面积比-南向", "非中空窗面积比-北向", "非中空窗面积比-东向",
                                     "非中空窗面积比-西向"};
  const char* const floorKeys[4] = {"首层非中空窗面积比-南向", "首层非中空窗面积比-北向", "首层非中空窗面积比-东向",
                                    "首层非中空窗面积比-西向"};
  // Runs parallel to both key arrays (south, north, east, west) with the codes of OrientOfKey;
  // reorder all three together.
  const int orients[4] = {1, 3, 0, 2};
  for (int i = 0; i < 4; ++i) {
    const char* key = mode == 1 ? facadeKeys[i] : floorKeys[i];
    const CRItemAttrib* a = item.FindAttribByKey(key);
    if (!a)
      continue;
    CRWinRatioDat row;
    const std::string k = key;
    // "首层非中空窗面积比-南向" gives "南向". A key without a hyphen would be kept whole, since npos + 1 wraps
    // to 0.
    row.m_sName = k.substr(k.find('-') + 1);
    row.m_nPrec = a->m_nPrec;
    double single = 0.0, total = 0.0;
    row.m_dRatio = building ? building->CalGrdFloor1GlsWinAreaRatio(single, total, orients[i], mode) : 0.0;
    row.m_dValue2 = single;
    row.m_dWinArea = total;
    if (a->m_compare != 0) {
      // The share's limit is shown as it stands, also at 1 or more.
      row.m_sLimit = Dbl2Str(a->m_dLimit, row.m_nPrec);
      if (total < kNoWindow) {
        row.m_sResult = "无";
      } else {
        // The limit is an upper bound and meeting it passes: against 0.40 a ratio of 0.40 gives 1,
        // one of 0.41 gives -1.
        const int status = CompareFullValue(row.m_dRatio, a->m_dLimit) <= 0 ? 1 : -1;
        bool pass = true;
        row.m_sResult = GetCheckStatusTextEx(status, m_iReq, pass);
        row.m_iFlag = pass ? 1 : 0;
        row.m_sRatio = ftoaAgainstLimit(row.m_dRatio, a->m_dLimit, row.m_nPrec, status == -1);
      }
    }
    m_rows.push_back(row);
  }
  return static_cast<int>(m_rows.size());
}

int CGrdFloor1GlsWinRatioReport::Write(CReportItem& item, CConclusionRowList& rows, int /*level*/) {
  m_iReq = item.GetValidation().m_iReq;
  const auto* glazing = dynamic_cast<const CGrdFloor1GlsWinRatioItem*>(&item);
  // An item of another type falls back to mode 0, the first-storey keys and headings.
  const int mode = glazing ? glazing->GetPropModeFlag() : 0;
  if (CollectRows(item, mode) == 0)
    return 0;
  const std::vector<std::string> names =
      mode == 1 ? std::vector<std::string>{"朝向", "非中空玻璃面积(㎡)", "透光面积(㎡)", "非中空面积比"}
                : std::vector<std::string>{"朝向", "非中空窗面积(㎡)", "首层窗面积(㎡)", "首层非中空窗面积比"};
  WriteRatioTable(*m_pReport, item, rows, m_rows, names, &CRWinRatioDat::m_dValue2, &CRWinRatioDat::m_dWinArea, true);
  return 0;
}
