// CClosedBalcPerformReport.cpp - the enclosed balcony sections.
#include "envelope/CClosedBalcPerformReport.h"

#include "envelope/CConstructTableReport.h"
#include "envelope/CDoorConstructionReport.h"
#include "report/ReportSupport.h"
#include "report/SectionConventions.h"
#include "writer/CWordTable.h"

#include "library/TMatStruct.h"
#include "model/SESpace.h"
#include "rules/framework/CReportItem.h"
#include "rules/items/CBalcPerformItm.h"
#include "rules/items/CBalcPrFrmData.h"
#include "rules/language/CRItemCheck.h"
#include "settings/CEGlobalSetting.h"

#include "base/StrFormat.h"

#include <algorithm>
#include <strings.h>

namespace {

bool EqualNoCase(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

bool CodeLess(const CBalcPrFrmOriData* a, const CBalcPrFrmOriData* b) {
  return strcasecmp(a->m_sBalcName.c_str(), b->m_sBalcName.c_str()) < 0;
}

bool IsPartitionKey(const std::string& key) {
  return EqualNoCase(key, "BalcWallWinRatio") || EqualNoCase(key, "UnHeatBalcWall") || EqualNoCase(key, "UnHeatBalcWin") ||
         EqualNoCase(key, "UnHeatBalcDoor");
}

// "无" for a calculated value that reads zero once trailing "0" and "." are gone.
std::string ValueText(const std::string& v) {
  std::string t = v;
  if (t.find('.') != std::string::npos) {
    while (!t.empty() && t.back() == '0')
      t.pop_back();
    if (!t.empty() && t.back() == '.')
      t.pop_back();
  }
  return t == "0" || t == "-0" ? std::string("无") : v;
}

const char* RecordWord(const CBalcPrFrmOriData& r) {
  const Vesk::CheckStatus s = r.Status();
  return s == Vesk::kCheckSatisfied ? "满足" : s == Vesk::kCheckUnknown ? "未知结论" : "不满足";
}

const char* OrientWord(int o) {
  static const char* const kWords[] = {"东向", "南向", "西向", "北向"};
  return o >= 0 && o < 4 ? kWords[o] : "－";
}

// Runs `write` with the item's REQ at 0 (no trailer, no conclusion row), then puts it back.
template <class F> void WithoutRequirement(CReportItem& item, F write) {
  auto& validation = const_cast<CRValidation&>(item.GetValidation());
  const int saved = validation.m_iReq;
  validation.m_iReq = 0;
  try {
    write();
  } catch (...) {
    validation.m_iReq = saved;
    throw;
  }
  validation.m_iReq = saved;
}

} // namespace

std::vector<const CBalcPrFrmOriData*> CClosedBalcPerformReport::ChooseListed(std::vector<const CBalcPrFrmOriData*> all,
                                                                             int mode) {
  if (mode < 0) {
    std::stable_sort(all.begin(), all.end(), CodeLess);
    return all;
  }
  std::stable_sort(all.begin(), all.end(), [](const CBalcPrFrmOriData* a, const CBalcPrFrmOriData* b) {
    const bool fa = !a->IsRstOk(), fb = !b->IsRstOk();
    if (fa != fb)
      return fa;
    return CodeLess(a, b);
  });
  const size_t n = (mode == 0 || static_cast<size_t>(mode) >= all.size()) ? all.size() : static_cast<size_t>(mode);
  std::vector<const CBalcPrFrmOriData*> out;
  for (size_t i = 0; i < n; ++i) {
    if (mode == 0 && all[i]->IsRstOk())
      break;
    out.push_back(all[i]);
  }
  std::stable_sort(out.begin(), out.end(), CodeLess);
  return out;
}

int CClosedBalcPerformReport::Write(CReportItem& item, CConclusionRowList& rows, int level) {
  CWordWriter& writer = m_pReport->m_writer;
  auto* balc = dynamic_cast<CBalcPerformItm*>(&item);
  std::vector<const CBalcPrFrmOriData*> records;
  if (balc)
    for (const auto& storey : balc->GetBldData().m_storeys)
      for (const auto& space : storey->m_spaces)
        for (const auto& wall : space->m_walls)
          records.push_back(wall.get());
  std::stable_sort(records.begin(), records.end(), CodeLess);
  if (records.empty()) {
    writer.TypeText(item.GetNoneInfo() + "\r\n");
    return 0;
  }
  bool extWall = false, extWin = false, extRatio = false;
  for (const CBalcPrFrmOriData* r : records) {
    extWall = extWall || r->FindByEnKey("BalcExtWall");
    extWin = extWin || r->FindByEnKey("BalcExtWin");
    extRatio = extRatio || r->FindByEnKey("BalcExtWinRatio");
  }
  WriteChildren(item, level, extWall, extWin, extRatio, records);
  const bool tarn = veskSet.IsTARN() != 0;
  writer.AppendHeading(tarn ? "封闭阳台热工" : "封闭阳台热工检查", level);
  const int mode = balc->GetListNum();
  const std::vector<const CBalcPrFrmOriData*> listed = ChooseListed(records, mode);
  const int status = WriteSummary(item, rows, listed);
  if (listed.size() < records.size())
    writer.TypeText(mode == 0   ? "注：此表只列出全部不满足的封闭阳台。\r\n"
                    : mode == 1 ? "注：此表内容为全部封闭阳台中选出的一个代表。\r\n"
                                : "注：此表内容为全部封闭阳台中选出的几个代表。\r\n");
  return status;
}

void CClosedBalcPerformReport::WriteChildren(CReportItem& item, int level, bool extWall, bool extWin, bool extRatio,
                                             const std::vector<const CBalcPrFrmOriData*>& records) {
  CWordWriter& writer = m_pReport->m_writer;
  XList<CReportItem>& children = item.GetChildren();
  for (int i = 0; i < children.Length(); ++i) {
    CReportItem& child = children[i];
    if (!child.IsExpReport())
      continue;
    const std::string& key = child.GetEnKey();
    CConclusionRowList none; // children write no conclusion rows (REQ 0)
    if (EqualNoCase(key, "BalcWallWinRatio")) {
      writer.AppendHeading(child.GetTitle(), level);
      writer.TypeText("见窗墙比相关章节\r\n");
    } else if (EqualNoCase(key, "UnHeatBalcWall") ||
               ((EqualNoCase(key, "BalcExtWall") || EqualNoCase(key, "BalcRoof") || EqualNoCase(key, "BalcOuterFloor")) &&
                extWall)) {
      writer.AppendHeading(child.GetTitle(), level);
      CConstructTableReport w(m_pReport);
      w.SetBridgeSection(!EqualNoCase(key, "UnHeatBalcWall"));
      WithoutRequirement(child, [&] { w.Write(child, none, level + 1); });
    } else if (EqualNoCase(key, "UnHeatBalcWin") || EqualNoCase(key, "UnHeatBalcDoor") ||
               (EqualNoCase(key, "BalcExtWin") && extWin)) {
      writer.AppendHeading(child.GetTitle(), level);
      CDoorConstructionReport w(m_pReport);
      WithoutRequirement(child, [&] { w.Write(child, none); });
    } else if (EqualNoCase(key, "BalcExtWinRatio")) {
      if (extRatio) {
        writer.AppendHeading(child.GetTitle(), level);
        WriteRatioTable(records);
      }
    } else if (!EqualNoCase(key, "BalcExtWall") && !EqualNoCase(key, "BalcRoof") &&
               !EqualNoCase(key, "BalcOuterFloor") && !EqualNoCase(key, "BalcExtWin")) {
      WriteChildren(child, level, extWall, extWin, extRatio, records);
    }
  }
}

void CClosedBalcPerformReport::WriteRatioTable(const std::vector<const CBalcPrFrmOriData*>& records) {
  std::vector<const CBalcPrFrmOriData*> rowsOf;
  for (const CBalcPrFrmOriData* r : records)
    if (r->FindByEnKey("BalcExtWinRatio"))
      rowsOf.push_back(r);
  CWordWriter& writer = m_pReport->m_writer;
  CWordTable table = writer.AddTableWithHeader(
      1 + static_cast<int>(rowsOf.size()), 7, {58.015, 78.108, 69.335, 82.919, 58.581, 56.6, 63.109},
      {"序  号", "阳台编号", "窗面积(㎡)", "立面面积(㎡)", "窗墙比", "限  值", "是否满足"}, 1);
  int row = 2;
  for (const CBalcPrFrmOriData* r : rowsOf) {
    const CBalcPrFrmOriDataItm* res = r->FindByEnKey("BalcExtWinRatio");
    double wall = 0.0, win = 0.0;
    if (r->m_pBalcSpace)
      r->m_pBalcSpace->BalcExtWinWallArea(wall, win, -1);
    table.SetCellInt(row, 1, row - 1);
    table.SetCellText(row, 2, r->m_sBalcName);
    table.SetCellDouble(row, 3, win, 2);
    table.SetCellDouble(row, 4, wall, 2);
    table.SetCellText(row, 5, res->m_sValue);
    table.SetCellText(row, 6, res->m_sLimit);
    table.SetCellText(row, 7, res->m_bOk ? "满足" : res->m_bUnknown ? "未知结论" : "不满足", !res->m_bOk && !res->m_bUnknown);
    ++row;
  }
  writer.GoToStoryEnd();
}

int CClosedBalcPerformReport::WriteSummary(CReportItem& item, CConclusionRowList& rows,
                                           const std::vector<const CBalcPrFrmOriData*>& listed) {
  CWordWriter& writer = m_pReport->m_writer;
  CRItemCheckList checks;
  const int status = item.Validate(checks, m_pReport->m_pBuilding);
  const int req = item.GetValidation().m_iReq;
  const std::string conclusion = GetCheckStatusText(status, req);
  const bool tarn = veskSet.IsTARN() != 0;
  size_t results = 0;
  for (const CBalcPrFrmOriData* r : listed)
    results += r->m_rows.size();
  if (results == 0 && !tarn) {
    TypeCheckText(writer, item, item.GetValidateDesc(), conclusion, IsPassStatus(status));
    return status;
  }
  const int cols = tarn ? 5 : 8;
  const int total = 2 + static_cast<int>(results) + (tarn ? 0 : 3);
  // Columns 1, 2 (and 8) span both header rows; "封闭阳台相关热工性能" spans the check columns and
  // "检查项" columns 3-4 of the second row.
  CWordTable table =
      tarn ? writer.AddTableWithTwoRowHeader(total, 5, {56.034, 56.034, 131.171, 167.395, 56.034},
                                             {"阳台编号", "隔墙朝向", "封闭阳台相关热工性能", "", ""},
                                             {"", "", "检查项", "", "计算值"}, 1, false)
           : writer.AddTableWithTwoRowHeader(total, 8, {56.034, 56.034, 17.546, 110.37, 56.034, 56.034, 58.581, 56.034},
                                             {"阳台编号", "隔墙朝向", "封闭阳台相关热工性能", "", "", "", "", "结 论"},
                                             {"", "", "检查项", "", "计算值", "限值", "是否满足", ""}, 1, false);
  table.AddMergeCell(1, 1, 2, 1);
  table.AddMergeCell(1, 2, 2, 2);
  if (!tarn)
    table.AddMergeCell(1, 8, 2, 8);
  table.AddMergeCell(1, 3, 1, tarn ? 5 : 7);
  table.AddMergeCell(2, 3, 2, 4);
  int row = 3;
  for (const CBalcPrFrmOriData* r : listed) {
    if (r->m_rows.empty())
      continue;
    const int first = row;
    table.SetCellText(row, 1, r->m_sBalcName);
    table.SetCellText(row, 2, OrientWord(static_cast<int>(r->m_orient)));
    for (int part = 0; part < 2; ++part) {
      const int groupFirst = row;
      for (const CBalcPrFrmOriDataItm& res : r->m_rows) {
        if (IsPartitionKey(res.m_sEnKey) != (part == 0))
          continue;
        table.SetCellText(row, 4, res.m_sChsName);
        table.SetCellText(row, 5, ValueText(res.m_sValue));
        if (!tarn) {
          table.SetCellText(row, 6, res.m_sLimit);
          table.SetCellText(row, 7, res.GetResult(), !res.m_bOk && !res.m_bUnknown);
        }
        ++row;
      }
      if (row > groupFirst) {
        table.SetCellText(groupFirst, 3, part == 0 ? "隔墙" : "阳台");
        if (row - 1 > groupFirst)
          table.AddMergeCell(groupFirst, 3, row - 1, 3);
      }
    }
    if (!tarn) {
      const char* word = RecordWord(*r);
      table.SetCellText(first, 8, word, std::string(word) == "不满足");
    }
    if (row - 1 > first) {
      table.AddMergeCell(first, 1, row - 1, 1);
      table.AddMergeCell(first, 2, row - 1, 2);
      if (!tarn)
        table.AddMergeCell(first, 8, row - 1, 8);
    }
  }
  if (!tarn) {
    const char* labels[] = {"标准依据", "标准要求", "结论"};
    const std::string texts[] = {item.GetValidation().m_sRef, item.GetValidateDesc(), conclusion};
    for (int t = 0; t < 3; ++t, ++row) {
      table.SetCellText(row, 1, labels[t]);
      table.SetCellText(row, 3, texts[t], t == 2 && !IsPassStatus(status));
      table.SetCellShading(row, 1, CWordTable::kHeaderShading);
      table.AddMergeCell(row, 1, row, 2);
      table.AddMergeCell(row, 3, row, cols);
    }
  }
  table.ApplyMerges();
  writer.GoToStoryEnd();
  if (req != 0)
    return AppendConclusionRow(rows, item, conclusion, status);
  return status;
}
