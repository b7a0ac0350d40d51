// CWinRatioReportSZ.cpp - the window-wall ratio table of the Shenzhen book.
#include "city/CWinRatioReportSZ.h"

#include "city/CEnergyReportSZ.h"
#include "city/SZLimits.h"

#include "writer/CWordTable.h"
#include "writer/CWordWriter.h"

#include "model/SEBuilding.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

// Divides window area by envelope area for the four orientations and for the whole building,
// judges the quotients and hands them to the Word report and the shared result record. Run gets
// each pair of areas through the virtual Areas, so a derived class can supply its own. Judging and
// storing go on when the template has no table.
const char* const kOrientText[] = {"东", "南", "西", "北"};
constexpr const char* kTable = "窗墙面积比计算表";

} // namespace

void CWinRatioReportSZ::Areas(int orient, double& envelope, double& window) const {
  envelope = window = 0.0;
  if (SEBuilding* b = m_pReport->m_pBuilding) {
    envelope = b->CalEnvelopArea(orient);
    window = b->CalWinArea(orient);
  }
}

SZVerdict CWinRatioReportSZ::Run() {
  CWordWriter& writer = m_pReport->m_writer;
  CWordTable table;
  const bool hasTable = writer.GetBookmarkTable(kTable, table) != 0;
  if (hasTable)
    adsout << " 输出：" << kTable << "...\n";
  else
    adsout << " 找不到" << kTable;
  const SZVariant variant = m_pReport->Variant();
  SSZReportResult& result = m_pReport->m_result;
  SZVerdict all = SZVerdict::kNone;
  for (int i = 0; i < 5; ++i) {
    // Pass 4 is the whole building, requested as -1. Passes 0 to 3 index kOrientText, whose texts
    // are also the limit names, and the result arrays.
    const int orient = i < 4 ? i : -1;
    double envelope = 0.0, window = 0.0;
    Areas(orient, envelope, window);
    // An envelope up to 0.001 m² gives ratio 0 instead of a division by zero.
    const double ratio = envelope > 0.001 ? window / envelope : 0.0;
    // The total row's 1.0 bounds nothing a ratio can reach.
    const std::optional<double> limit =
        i < 4 ? SZLimit(variant, SZSection::kWinRatio, kOrientText[i]) : std::optional<double>(1.0);
    const SZVerdict verdict = SZAtMost(ratio, limit);
    all = SZAnd(all, verdict);
    const int row = i + 2;
    if (hasTable) {
      table.SetCellDouble(row, 2, window, 3);
      table.SetCellDouble(row, 3, envelope - window, 3);
      table.SetCellDouble(row, 4, envelope, 3);
      if (i < 4)
        table.SetCellDouble(row, 5, ratio, 3, SZConclusionRed(verdict));
      else if (!m_pReport->IsPublic())
        table.AppendCellText(row, 5, StrFormat("%.3f", ratio));
    }
    if (i < 4) {
      writer.SetBookmarkText(std::string(kOrientText[i]) + "向窗墙面积比结论", SZConclusionText(verdict),
                             SZConclusionRed(verdict));
      result.SetDesignWinRatio(i, ratio);
      // A residential south ratio of 0.6 stores 0.5; 0.4 stays 0.4.
      result.SetRefWinRatio(i, limit ? std::min(ratio, *limit) : ratio);
    }
  }
  result.AndPrescriptive(all);
  return all;
}
