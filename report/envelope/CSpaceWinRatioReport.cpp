// CSpaceWinRatioReport.cpp - room and dwelling-type window-to-wall ratios by orientation.
#include "envelope/CSpaceWinRatioReport.h"

#include "envelope/WindowTable.h"
#include "report/ReportSupport.h"
#include "report/SectionConventions.h"
#include "writer/CWordTable.h"

#include "app/TextHelpers.h"
#include "library/CompareFloat.h"
#include "model/ModelModes.h"
#include "rules/items/CAptOriWinRtRptItm.h"
#include "rules/items/CSpaceWinRatioItm.h"

#include "base/StrFormat.h"
#include "draftkernel/Ftoa.h"

std::string WinRatioListNote(int number, int maxNumber) {
  if (number < 0)
    return {};
  if (number == 0)
    return maxNumber < 1 ? std::string("注：本表只列出窗墙比超标的房间\r\n")
                         : StrFormat("注：本表只列出窗墙比超标的房间（最多输出%d个）\r\n", maxNumber);
  if (number == 1)
    return maxNumber < 1
               ? std::string("注：达标朝向只列出一个最大窗墙比的房间，不达标朝向列出全部不达标房间\r\n")
               : StrFormat("注：达标朝向只列出一个最大窗墙比的房间，不达标朝向列出最多%d个不达标房间\r\n", maxNumber);
  return maxNumber < 1 ? StrFormat("注：达标朝向列出%d个房间，不达标朝向列出全部不达标房间\r\n", number)
                       : StrFormat("注：达标朝向列出%d个房间，不达标朝向列出最多%d个不达标房间\r\n", number, maxNumber);
}

bool JudgeRatioRange(double ratio, double lower, double upper, int prec, std::string& limitText) {
  if (lower < upper) {
    limitText = "(" + DoubleToStr(lower, prec, false) + "," + DoubleToStr(upper, prec, false) + ")";
    return CompareFullValue(ratio, upper) <= 0 && CompareFullValue(ratio, lower) >= 0;
  }
  limitText = DoubleToStr(upper, prec, false);
  return CompareFullValue(ratio, upper) <= 0;
}

bool WriteRatioRangeTable(CEnergyReport& report, CReportItem& item, const std::vector<SRatioRangeGroup>& groups,
                          const std::string& codeHeader, const std::string& conclusion, int status, bool tabContent) {
  int listed = 0;
  for (const SRatioRangeGroup& g : groups)
    listed += static_cast<int>(g.rows.size());
  if (listed == 0)
    return false;
  const int req = item.GetValidation().m_iReq;
  std::vector<std::string> header = {"朝  向", codeHeader, "窗面积(㎡)", "立面面积(㎡)", "窗墙比"};
  std::vector<double> widths = {58.015, 63.958, 72.165, 85.749, 61.411};
  if (req) {
    header.insert(header.end(), {"限  值", "是否满足"});
    widths.insert(widths.end(), {59.43, 65.939});
  } else {
    for (double& w : widths)
      w += 25.0738;
  }
  const int cols = static_cast<int>(header.size());
  CWordWriter& writer = report.m_writer;
  CWordTable table = writer.AddTableWithHeader(1 + listed + (req ? 3 : 0), cols, widths, header, 1);
  int r = 2;
  for (const SRatioRangeGroup& g : groups) {
    if (g.rows.empty())
      continue;
    table.SetCellText(r, 1, g.name);
    if (g.rows.size() > 1)
      table.AddMergeCell(r, 1, r + static_cast<int>(g.rows.size()) - 1, 1);
    for (const SRatioRangeGroup::SRow& row : g.rows) {
      table.SetCellText(r, 2, row.label);
      table.SetCellDouble(r, 3, row.win, 3);
      table.SetCellDouble(r, 4, row.facade, 3);
      std::string limit;
      const bool pass = JudgeRatioRange(row.ratio, g.lower, row.upper, g.prec, limit);
      // A ratio outside its range reads apart from the bound it passes (0.304 beside 0.30).
      const double bound = g.lower < row.upper && CompareFullValue(row.ratio, g.lower) < 0 ? g.lower : row.upper;
      table.SetCellText(r, 5, ftoaAgainstLimit(row.ratio, bound, g.prec, !pass));
      if (req) {
        table.SetCellText(r, 6, limit);
        const int s = pass ? 1 : (item.IfCanTradeOff() ? -3 : -1);
        table.SetCellText(r, 7, GetCheckStatusText(s, req), !pass);
      }
      ++r;
    }
  }
  if (req) {
    const char* labels[3] = {"标准依据", "标准要求", "结论"};
    const std::string texts[3] = {item.GetValidation().m_sRef, item.GetValidateDesc(), conclusion};
    for (int k = 0; k < 3; ++k) {
      table.SetCellShading(r + k, 1, CWordTable::kHeaderShading);
      table.SetCellText(r + k, 1, labels[k]);
      table.SetCellText(r + k, 3, texts[k], k == 2 && !IsPassStatus(status));
      table.AddMergeCell(r + k, 1, r + k, 2);
      table.AddMergeCell(r + k, 3, r + k, cols);
    }
    if (tabContent)
      FillTableFromTabContent(table, item);
  }
  table.ApplyMerges();
  writer.GoToEnd();
  return true;
}

int CSpaceWinRatioReport::Write(CSpaceWinRatioItm& item, CConclusionRowList& rows, int level) {
  CModelModeGuard<> areaMode(g_iSpcAreaMode, 1);
  CRItemCheckList checks;
  const int status = item.Validate(checks, nullptr);
  const int req = item.GetValidation().m_iReq;
  const std::string text = GetCheckStatusText(status, req);
  m_bPass = status == 1;
  CWordWriter& writer = m_pReport->m_writer;
  if (item.GetList() != 0) {
    XList<COriSpaceWinRatioDat> lists(1);
    item.GetExpSpaceDat(lists);
    std::vector<SRatioRangeGroup> groups;
    for (int i = 0; i < lists.Length(); ++i) {
      const COriSpaceWinRatioDat& o = lists[i];
      SRatioRangeGroup g;
      g.name = o.m_sName;
      g.prec = o.m_iPrec;
      g.lower = o.m_dLowLimit;
      for (int k = 0; k < o.m_spaces.Length(); ++k) {
        const CSpaceWinRatioDat& s = o.m_spaces[k];
        g.rows.push_back({s.m_sSpcCode, s.m_dWinArea, s.m_dEnvelopArea, s.m_dRatio, s.m_dLimit});
      }
      groups.push_back(std::move(g));
    }
    if (WriteRatioRangeTable(*m_pReport, item, groups, "房间编号", text, status, true))
      writer.TypeText(WinRatioListNote(item.GetNumber(), item.GetMaxNumber()));
    else if (req)
      TypeCheckText(writer, item, item.GetValidateDesc(), text, IsPassStatus(status));
  } else if (req) {
    TypeCheckText(writer, item, item.GetValidateDesc(), text, IsPassStatus(status));
  }
  if (req)
    AppendConclusionRow(rows, item, text, ItemRowStatus(status, m_bPass, item.IfCanTradeOff()));
  if (ItemWantsWindowTable(item))
    WriteWindowTable(*m_pReport, level);
  return 0;
}

int CApartmentOriWinRatioReport::Write(CAptOriWinRtRptItm& item, CConclusionRowList& rows, int level) {
  CModelModeGuard<> areaMode(g_iSpcAreaMode, 1);
  CRItemCheckList checks;
  const int status = item.Validate(checks, m_pReport->m_pBuilding);
  const int req = item.GetValidation().m_iReq;
  const std::string text = GetCheckStatusText(status, req);
  m_bPass = status == 1;
  CWordWriter& writer = m_pReport->m_writer;
  if (item.GetList() != 0) {
    XList<COriLstAptmtWinRtDat> lists(1);
    item.GetExpSpaceDat(lists);
    std::vector<SRatioRangeGroup> groups;
    for (int i = 0; i < lists.Length(); ++i) {
      const COriLstAptmtWinRtDat& o = lists[i];
      SRatioRangeGroup g;
      g.name = o.m_sName;
      g.prec = o.m_nPrec;
      g.lower = o.m_dMinRatio;
      for (int k = 0; k < o.m_dats.Length(); ++k) {
        const CAptmtOriWinRtData& d = o.m_dats[k];
        g.rows.push_back({d.m_sLabel, d.m_dWinArea, d.m_dEnvelopArea, d.GetWinRatio(), o.m_dMaxRatio});
      }
      groups.push_back(std::move(g));
    }
    if (WriteRatioRangeTable(*m_pReport, item, groups, "户型编号", text, status, false))
      writer.TypeText(WinRatioListNote(item.GetNumber(), item.GetMaxNumber()));
    else if (req)
      TypeCheckText(writer, item, item.GetValidateDesc(), text, IsPassStatus(status));
  } else if (req) {
    TypeCheckText(writer, item, item.GetValidateDesc(), text, IsPassStatus(status));
  }
  if (req)
    AppendConclusionRow(rows, item, text, ItemRowStatus(status, m_bPass, item.IfCanTradeOff()));
  if (ItemWantsWindowTable(item))
    WriteWindowTable(*m_pReport, level);
  return 0;
}
