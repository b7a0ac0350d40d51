// CMaxWinRatioReport.cpp - the largest room window-to-wall ratio, as text.
#include "envelope/CMaxWinRatioReport.h"

#include "report/ReportSupport.h"
#include "report/SectionConventions.h"

#include "foundation/SVeskUtil.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "rules/framework/CReportItem.h"

int CMaxWinRatioReport::Write(CReportItem& item, CConclusionRowList& rows) {
  CWordWriter& writer = m_report->m_writer;
  std::string value;
  if (const CRItemAttrib* a = item.FindAttribByKey("窗墙比-最大"))
    a->GetValueStr(value);
  SESpace* space = nullptr;
  Vesk::OrientType orient = Vesk::kEast;
  if (m_report->m_pBuilding)
    m_report->m_pBuilding->CalMaxWinRatio(space, orient);
  if (!space) {
    writer.TypeText("无外窗!\r\n");
    return 0;
  }
  writer.TypeText("开间窗墙比最大值：");
  writer.TypeText(value);
  writer.TypeText("\r\n房间编号：");
  writer.TypeText(space->GetCode());
  writer.TypeText("\r\n朝向：");
  const char* ori = SVeskUtil::GetOriDesc(orient);
  writer.TypeText(ori ? ori : "");

  CRItemCheckList checks;
  const int status = item.Validate(checks, m_report->m_pBuilding);
  m_passed = status == 1 ? 1 : 0;
  // The verdict does not take the requirement level's wording ("适宜"); an undetermined or not
  // needed check says so instead of failing.
  const std::string verdict = GetCheckStatusText(status, 2);
  writer.TypeText("\r\n标准依据：");
  writer.TypeText(item.GetValidation().m_sRef);
  writer.TypeText("\r\n标准要求：");
  writer.TypeText(item.GetValidateDesc());
  writer.TypeText("\r\n结论：");
  writer.TypeText(verdict, !IsPassStatus(status));
  writer.TypeText("\r\n");
  if (item.GetValidation().m_iReq != 0) {
    const int rowStatus = status == 0 ? 0 : ItemRowStatus(status, m_passed != 0, item.IfCanTradeOff());
    AppendConclusionRow(rows, item, verdict, rowStatus);
  }
  return 0;
}
