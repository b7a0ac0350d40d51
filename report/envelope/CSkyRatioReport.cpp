// CSkyRatioReport.cpp - the skylight-to-roof and atrium transparency tables.
#include "envelope/CSkyRatioReport.h"

#include "report/ReportSupport.h"
#include "report/SectionConventions.h"
#include "writer/CWordTable.h"

#include "model/SEBuilding.h"
#include "model/Skylights.h"
#include "rules/framework/CRItemAttrib.h"
#include "rules/framework/CReportItem.h"
#include "rules/language/CRExpress.h"
#include "settings/CVesStdSetting.h"

#include <cmath>

namespace {

constexpr uint32_t kLabelGrey = 0xE6E6E6;
constexpr int kUp = 4; // the orientation class of skylights and roofs
// The standard's other flag under which the dormers count as skylights of the room under them.
constexpr int kDormersAsSkylights = 8192;

// The precision of the item's attribute `key`; `fallback` when it is not declared.
int AttribPrecision(const CReportItem& item, const char* key, int fallback) {
  const CRItemAttrib* a = item.FindAttribByKey(key);
  return a ? a->m_nPrec : fallback;
}

// The ratio a / b of the item's figure `key`, or none ("－") when b is no area; beside the limit the
// item's check compares that figure with, a ratio above it reads apart from it.
void SetRatio(CWordTable& table, int row, int col, const CReportItem& item, const char* key, double a, double b,
              int precision) {
  if (b > 1e-6)
    table.SetCellText(row, col, LimitFigureText(item, key, a / b, precision));
  else
    table.SetCellText(row, col, "－");
}

} // namespace

int CSkyRatioReport::Write(CReportItem& item, CConclusionRowList& rows, int /*level*/) {
  SEBuilding* building = m_pReport->m_pBuilding;
  const int req = item.GetValidation().m_iReq;
  const int precision = AttribPrecision(item, "天窗屋顶比", 2);
  CRItemCheckList checks;
  const int status = item.Validate(checks, building);
  const std::string conclusion = GetCheckStatusText(status, req);

  // The rooms the check judges, with the figures it judges (RoomSkylights).
  const std::vector<SRoomSkylights> rooms = building ? RoomSkylights(*building) : std::vector<SRoomSkylights>{};
  if (rooms.empty()) {
    m_pReport->m_writer.TypeText("无天窗\r\n");
  } else {
    const int n = static_cast<int>(rooms.size());
    const int count = 1 + n + 1 + (req != 0 ? 3 : 0);
    CWordTable table = m_pReport->m_writer.AddTableWithHeader(
        count, 5, {104.427, 90.56, 90.56, 90.56, 90.56}, {"房间", "天窗编号", "天窗面积（㎡）", "屋顶面积（㎡）", "面积比"}, 1);
    for (int i = 0; i < n; ++i) {
      const SRoomSkylights& r = rooms[i];
      table.SetCellText(i + 2, 1, r.code);
      table.SetCellText(i + 2, 2, r.labels);
      table.SetCellDouble(i + 2, 3, r.skyArea, precision);
      table.SetCellDouble(i + 2, 4, r.ceilingArea, precision);
      if (const std::optional<double> ratio = r.Ratio())
        table.SetCellText(i + 2, 5, LimitFigureText(item, "房间天窗屋顶比", *ratio, precision));
      else
        table.SetCellText(i + 2, 5, "－");
    }
    const int total = n + 2;
    const double roof = building->CalEnvelopArea(kUp);
    // The building's total counts what the rooms' rows count: the dormers' windows only where the
    // standard counts them as skylights.
    const double sky = CVesStdSetting::g_stdSet.HasOtherFlag(kDormersAsSkylights) ? building->CalWinArea(kUp)
                                                                                   : SkylightArea(*building);
    table.SetCellText(total, 1, "整栋建筑");
    table.SetCellShading(total, 1, kLabelGrey);
    table.SetCellDouble(total, 3, sky, precision);
    table.SetCellDouble(total, 4, roof, precision);
    SetRatio(table, total, 5, item, "天窗屋顶比", sky, roof, precision);
    table.AddMergeCell(total, 1, total, 2);
    if (req != 0) {
      WriteCheckTrailer(table, total + 1, 2, "标准依据", item, item.GetValidateDesc(), status);
      for (int r = total + 1; r <= total + 3; ++r)
        table.AddMergeCell(r, 2, r, 5);
    }
    FillTableFromTabContent(table, item);
    table.ApplyMerges();
  }
  if (req == 0)
    return status;
  return AppendConclusionRow(rows, item, conclusion, status);
}

int CSkyRatioReport::WriteAtriumRatio(CReportItem& item, CConclusionRowList& rows, int /*level*/) {
  const CRItemAttrib* limit = item.FindAttribByKey("天窗中庭比");
  if (!limit)
    return 0; // nothing to check against: no table and no conclusion row
  SEBuilding* building = m_pReport->m_pBuilding;
  const int req = item.GetValidation().m_iReq;
  const int precision = limit->m_nPrec;
  // Only a limit the rule file assigns is shown; anything else is no limit ("－").
  const bool hasLimit = limit->m_state == CRItemAttrib::kToAssign && limit->m_compare == CRExpress::kLessEqual;
  CRItemCheckList checks;
  const int status = item.Validate(checks, building);
  double sky = 0.0, atrium = 0.0;
  if (building)
    building->CalcLouverAtriumRatio(sky, atrium);
  if (atrium < 0.0001) {
    m_pReport->m_writer.TypeText(item.GetNoneInfo());
    m_pReport->m_writer.TypeText("\r\n");
  } else {
    CWordTable table = m_pReport->m_writer.AddTableWithHeader(
        req != 0 ? 5 : 2, 4, {138.387, 118.86, 104.71, 104.71}, {"中庭透明部分面积（㎡）", "中庭面积（㎡）", "面积比", "限值"}, 1);
    table.SetCellDouble(2, 1, sky, precision);
    table.SetCellDouble(2, 2, atrium, precision);
    const double ratio = sky / atrium;
    // Above its limit the ratio reads apart from it.
    table.SetCellText(2, 3, ftoaAgainstLimit(ratio, limit->m_dLimit, precision,
                                             hasLimit && CompareFullValue(ratio, limit->m_dLimit) > 0));
    if (hasLimit)
      table.SetCellDouble(2, 4, limit->m_dLimit, precision);
    else
      table.SetCellText(2, 4, "－");
    if (req != 0) {
      WriteCheckTrailer(table, 3, 2, "标准依据", item, item.GetValidateDesc(), status);
      for (int r = 3; r <= 5; ++r)
        table.AddMergeCell(r, 2, r, 4);
    }
    table.ApplyMerges();
  }
  if (req == 0)
    return status;
  return AppendConclusionRow(rows, item, GetCheckStatusText(status, req), status);
}
