// CAntiHotReport.cpp - the summer heat-insulation table.
#include "envelope/CAntiHotReport.h"

#include "draftkernel/Ftoa.h"
#include "library/CompareFloat.h"

#include "report/ReportSupport.h"
#include "report/SectionConventions.h"
#include "writer/CWordTable.h"

#include "rules/framework/CRItemAttrib.h"
#include "rules/framework/CReportItem.h"
#include "rules/items/CRAntiHotItem.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"

#include <cmath>

namespace {

// A temperature at `prec` decimals, or an empty text (no number: the comparison gives -2).
int TempPrecision(const CReportItem& item, int fallback) {
  const CRItemAttrib* a = item.FindAttribByKey("内表面最高温度");
  return a ? a->m_nPrec : fallback;
}

// The check of one row: θi,max ≤ limit by full value (1, -1, or -2 without a figure); `prec` is the
// precision the row prints them with.
int RowStatus(const CAntiHotRptDat& d, double limit, int /*prec*/) {
  if (!std::isfinite(d.m_dMaxT) || !std::isfinite(limit))
    return -2;
  return CompareFullValue(d.m_dMaxT, limit) <= 0 ? 1 : -1;
}

} // namespace

int CAntiHotReport::Write(CReportItem& item, CConclusionRowList& rows) {
  CWordWriter& writer = m_pReport->m_writer;
  auto* hot = dynamic_cast<CRAntiHotItem*>(&item);
  if (!hot || !m_pReport->m_pBuilding || !hot->EvaluateAttrib(*m_pReport->m_pBuilding)) {
    writer.TypeText(item.GetNoneInfo() + "\n");
    return 0;
  }
  const int req = item.GetValidation().m_iReq;
  const int prec = TempPrecision(item, 2);
  const double limit = hot->GetSummerMaxT();
  const XList<CAntiHotRptDat>& lines = hot->GetRptDats();
  const int n = lines.Length();
  writer.GoToStoryEnd();
  CWordTable table = writer.AddTableWithHeader(
      1 + n + (req != 0 ? 3 : 0), 10,
      {28.3, 93.956, 35.941, 35.941, 35.941, 45.28, 35.941, 44.997, 56.6, 53.77},
      {"序号", "构造名称", "构造类型", "朝向", "传热系数", "热惰性指标", "面密度", "面积\r\n(m2)", "内表最高温度(℃)", "结论"}, 1);
  table.SetAllowAutoFit(false);
  int status = 0;
  for (int i = 0; i < n; ++i) {
    const CAntiHotRptDat& d = lines[i];
    const int r = i + 2;
    std::string result = "无需验算";
    bool pass = true;
    if (d.m_iNeedCheck) {
      const int s = RowStatus(d, limit, prec);
      status = MergeCheckStatus(status, s);
      result = GetCheckStatusTextEx(s, req, pass);
    }
    table.SetCellInt(r, 1, i + 1);
    table.SetCellText(r, 2, d.m_sStructName);
    table.SetCellText(r, 3, d.m_sGroupAlias);
    table.SetCellText(r, 4, d.m_sOrient);
    table.SetCellDouble(r, 5, d.m_dK, 2);
    table.SetCellDouble(r, 6, d.m_dD, 2);
    table.SetCellDouble(r, 7, d.m_dMass, 0);
    table.SetCellDouble(r, 8, d.m_dArea, 2);
    if (d.m_iNeedCheck && std::isfinite(d.m_dMaxT))
      table.SetCellDouble(r, 9, d.m_dMaxT, prec);
    else
      table.SetCellText(r, 9, CWordTable::kNoFigureText);
    table.SetCellText(r, 10, result, !pass);
  }
  if (req != 0) {
    std::string requirement = item.GetValidateDesc();
    if (requirement.empty())
      requirement = "内表面最高温度≤" + (std::isfinite(limit) ? ftoa(limit, prec) : std::string(CWordTable::kNoFigureText)) + "℃";
    const std::string conclusion =
        status == 0 ? std::string("满足隔热要求，无需验算温度") : GetCheckStatusText(status, req);
    const char* labels[] = {"标准依据", "标准要求", "结论"};
    const std::string texts[] = {item.GetValidation().m_sRef, requirement, conclusion};
    for (int t = 0; t < 3; ++t) {
      const int r = n + 2 + t;
      table.SetCellText(r, 1, labels[t]);
      table.SetCellText(r, 3, texts[t], t == 2 && !IsPassStatus(status));
      table.SetCellShading(r, 1, CWordTable::kHeaderShading);
      table.AddMergeCell(r, 1, r, 2);
      table.AddMergeCell(r, 3, r, 10);
    }
  }
  FillTableFromTabContent(table, item);
  table.ApplyMerges();
  if (req == 0)
    return status;
  return AppendConclusionRow(rows, item, status == 0 ? std::string("不需要") : GetCheckStatusText(status, req), status);
}

int CAntiHotReport::WriteToTemplate(CReportItem& item, CConclusionRowList& rows) {
  CWordWriter& writer = m_pReport->m_writer;
  CWordTable table;
  if (!FindTemplateTable(writer, "隔热验算表", table))
    return 0;
  const int req = item.GetValidation().m_iReq;
  auto* hot = dynamic_cast<CRAntiHotItem*>(&item);
  if (!hot || !m_pReport->m_pBuilding || !hot->EvaluateAttrib(*m_pReport->m_pBuilding)) {
    writer.DeleteBookmarkContent("隔热验算表");
    writer.GoToBookmark("隔热验算表");
    writer.TypeText(item.GetNoneInfo() + "\r\n");
    return 0;
  }
  const int prec = TempPrecision(item, 3);
  const double limit = hot->GetSummerMaxT();
  const XList<CAntiHotRptDat>& lines = hot->GetRptDats();
  const int n = lines.Length();
  table.ResizeRows(n + 1, 3, 1);
  int status = 0;
  for (int i = 0; i < n; ++i) {
    const CAntiHotRptDat& d = lines[i];
    const int r = i + 2;
    const int s = RowStatus(d, limit, prec);
    status = MergeCheckStatus(status, s);
    bool pass = true;
    const std::string result = GetCheckStatusTextEx(s, req, pass);
    table.SetCellInt(r, 1, i + 1);
    table.SetCellText(r, 2, d.m_sStructName);
    table.SetCellText(r, 3, d.m_sGroupAlias);
    table.SetCellText(r, 4, d.m_sOrient);
    table.SetCellDouble(r, 5, d.m_dK, prec);
    table.SetCellDouble(r, 6, d.m_dD, prec);
    table.SetCellDouble(r, 7, d.m_dArea, prec);
    if (std::isfinite(d.m_dMaxT))
      table.SetCellDouble(r, 8, d.m_dMaxT, prec);
    else
      table.SetCellText(r, 8, CWordTable::kNoFigureText);
    table.SetCellText(r, 9, result, !pass);
  }
  const std::string conclusion = GetCheckStatusText(status, req);
  table.SetCellText(n + 3, 2, conclusion, !IsPassStatus(status));
  const int rowStatus = AppendConclusionRow(rows, item, conclusion, status);
  m_pReport->m_conclusions["隔热验算"] = conclusion;
  return rowStatus;
}
