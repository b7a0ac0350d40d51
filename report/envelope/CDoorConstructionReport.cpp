// CDoorConstructionReport.cpp - the door construction sections.
#include "envelope/CDoorConstructionReport.h"

#include "library/CompareFloat.h"
#include "report/ReportSupport.h"
#include "report/SectionConventions.h"
#include "writer/CWordTable.h"

#include "app/CurWorkSet.h"
#include "app/TextHelpers.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "rules/framework/CRItemAttrib.h"
#include "rules/framework/CReportItem.h"
#include "rules/items/CRConstructionItem.h"
#include "rules/language/CRItemCheck.h"
#include "rules/language/CROperand.h"
#include "rules/language/CRVarableList.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "draftkernel/Ftoa.h"

#include "base/StrFormat.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kTemplateTable = "外门阳台门构造表";

int CheckOf(const CReportItem& item) {
  const auto* c = dynamic_cast<const CRConstructionItem*>(&item);
  return c ? c->GetCheckMode() : 0;
}

int ListOf(const CReportItem& item) {
  const auto* c = dynamic_cast<const CRConstructionItem*>(&item);
  return c ? c->GetListMode() : 1;
}

// A door's K as entered (W/(m²·K)); false when it never was.
bool DoorK(TMatStruct& st, double& k) {
  k = st.GetUValue(0);
  return k > 1e-6;
}

} // namespace

const char* CDoorConstructionReport::ValueHeader() const { return ListsR() ? "传热阻" : "传热系数"; }

std::vector<CDoorConstructionReport::SDoor> CDoorConstructionReport::Collect(CReportItem& item) {
  std::vector<SDoor> doors;
  auto* c = dynamic_cast<CRConstructionItem*>(&item);
  SEBuilding* building = m_report ? m_report->m_pBuilding : nullptr;
  if (!c || !building)
    return doors;
  TWorkSet* ws = building->GetWorkSet() ? building->GetWorkSet() : GetCurWorkSet();
  if (!ws)
    return doors;
  SCalMeanValue mean;
  DStack<TMatStruct> used;
  if (!c->GetStructDat(mean, used, building))
    return doors;
  auto add = [&doors](TMatStruct* st, double area) {
    for (SDoor& d : doors)
      if (d.st == st) {
        d.area += area;
        return;
      }
    doors.push_back({st, area});
  };
  for (int i = 0; i < mean.Length(); ++i)
    if (TMatStruct* st = ws->m_structLib.GetStruct(mean[i]->m_iStructId, nullptr))
      add(st, mean[i]->m_dWeight * mean.GetMultiplier(*mean[i]));
  if (mean.Length() == 0)
    for (int i = 0; i < used.Length(); ++i)
      if (used[i])
        add(used[i], building->CalStructArea(used[i]->GetId(), -1, "", -1.0, -1));
  return doors;
}

std::string CDoorConstructionReport::ValueText(const CReportItem& item, TMatStruct& st) const {
  double k = 0.0;
  if (!DoorK(st, k))
    return CWordTable::kNoFigureText;
  return ListsR() ? LimitFigureText(item, "R", st.CalcCheckR(), m_prec) : LimitFigureText(item, "K", k, m_prec);
}

std::string CDoorConstructionReport::MeanText(const CReportItem& item, const std::vector<SDoor>& doors) const {
  double mean = 0.0;
  if (!MeanValue(doors, mean))
    return CWordTable::kNoFigureText;
  return LimitFigureText(item, ListsR() ? "R" : "K", mean, m_prec);
}

bool CDoorConstructionReport::MeanValue(const std::vector<SDoor>& doors, double& value) const {
  double area = 0.0, sum = 0.0;
  for (const SDoor& d : doors) {
    double k = 0.0;
    if (!DoorK(*d.st, k))
      return false;
    sum += (ListsR() ? d.st->CalcCheckR() : k) * d.area;
    area += d.area;
  }
  value = area > 1e-6 ? sum / area : 0.0;
  return area > 1e-6;
}

int CDoorConstructionReport::EvaluateConstruction(CReportItem& item, std::string& text, TMatStruct* st) {
  CRVarableList vars;
  if (st) {
    const CRItemAttribList& attribs = item.GetAttribs();
    for (int i = 0; i < attribs.Length(); ++i) {
      const CRItemAttrib& a = attribs[i];
      const std::string name = a.m_sBrief.empty() ? a.m_sKey : a.m_sBrief;
      double k = 0.0;
      if (name == "K")
        vars.Add(name, DoorK(*st, k) ? CROperand(k, a.m_nPrec) : CROperand());
      else if (name == "D")
        vars.Add(name, CROperand(st->GetDValue(), a.m_nPrec));
      else
        vars.Add(name, a.HasValue() ? CROperand(a.m_dValue, a.m_nPrec) : CROperand());
    }
  } else {
    item.AppendParameters(vars);
  }
  const int status = item.GetValidation().m_table.Evaluate(vars);
  text = GetCheckStatusText(status, item.GetValidation().m_iReq);
  return status;
}

int CDoorConstructionReport::Write(CReportItem& item, CConclusionRowList& rows) {
  TakeItemSettings(item);
  std::string text;
  int status = 0;
  if (Collect(item).empty()) {
    m_report->m_writer.GoToStoryEnd();
    m_report->m_writer.TypeText(item.GetNoneInfo() + "\r\n");
    return 0;
  }
  status = ListOf(item) ? WriteTable(item, text) : WriteText(item, text);
  const int req = item.GetValidation().m_iReq;
  if (!text.empty() && req != 0)
    AppendConclusionRow(rows, item, text, status);
  return 0;
}

int CDoorConstructionReport::WriteToTemplate(CReportItem& item, CConclusionRowList& rows) {
  CWordTable probe;
  // No table in the template, or no door in the building: the book has nothing to say.
  if (!m_report->m_writer.GetBookmarkTable(kTemplateTable, probe) || Collect(item).empty())
    return 0;
  TakeItemSettings(item);
  std::string text;
  int status = 0;
  if (ListOf(item)) {
    bool found = false;
    status = WriteTemplateTable(item, text, found);
  } else {
    status = WriteText(item, text);
  }
  if (!text.empty() && item.GetValidation().m_iReq != 0) {
    AppendConclusionRow(rows, item, text, status);
    m_report->m_conclusions["外门"] = text;
  }
  return 0;
}

int CDoorConstructionReport::WriteTemplateTable(CReportItem& item, std::string& text, bool& found) {
  CWordTable table;
  found = FindTemplateTable(m_report->m_writer, kTemplateTable, table);
  if (!found)
    return 0;
  const std::vector<SDoor> doors = Collect(item);
  const int n = static_cast<int>(doors.size());
  table.ResizeRows(n + 1, 3, 1);
  const double doorRou = GetCurEnvSetting()._GetDoorAbsorbCo();
  for (int i = 0; i < n; ++i) {
    TMatStruct& st = *doors[i].st;
    const int row = i + 2;
    table.SetCellInt(row, 1, i + 1);
    table.SetCellText(row, 2, st.GetName());
    table.SetCellText(row, 3, st.GetIdText());
    table.SetCellText(row, 4, ValueText(item, st));
    table.SetCellDouble(row, 5, st.HasRou() ? st.GetRou(false) : doorRou, m_prec);
    table.SetCellText(row, 6, st.GetRemark());
  }
  int status = 0;
  if (CheckOf(item))
    text = GetCheckStatusText(0, item.GetValidation().m_iReq);
  else
    status = EvaluateConstruction(item, text, nullptr);
  return status;
}

void CDoorConstructionReport::TakeItemSettings(const CReportItem& item) {
  if (const CRItemAttrib* k = item.FindAttribByBrief("K"); k && k->m_nPrec >= 0 && k->m_nPrec <= 6)
    m_prec = k->m_nPrec;
  if (const auto* c = dynamic_cast<const CRConstructionItem*>(&item))
    m_listProps = c->GetListProps();
}

int CDoorConstructionReport::WriteTable(CReportItem& item, std::string& text) {
  if (!CVesStdSetting::g_stdSet.HasOtherExtFlag(2))
    return WriteAreaTable(item, text);
  const std::vector<SDoor> doors = Collect(item);
  const int n = static_cast<int>(doors.size());
  const bool check = CheckOf(item) != 0;
  const int req = item.GetValidation().m_iReq;
  CWordTable table = m_report->m_writer.AddTableWithHeader(1 + n + (check ? 0 : 1) + (req ? 3 : 0), 4,
                                                           {45.28, 170.932, 73.014, 177.441},
                                                           {"序号", "构造名称", ValueHeader(), "备注"}, 1);
  int status = 0;
  int row = 2;
  for (int i = 0; i < n; ++i, ++row) {
    TMatStruct& st = *doors[i].st;
    table.SetCellInt(row, 1, i + 1);
    table.SetCellText(row, 2, st.GetName());
    table.SetCellText(row, 3, ValueText(item, st));
    table.SetCellText(row, 4, st.GetRemark());
    if (check && req) {
      std::string t;
      status = MergeCheckStatus(status, EvaluateConstruction(item, t, &st));
    }
  }
  if (!check) {
    table.SetCellText(row, 1, "综合平均");
    table.AddMergeCell(row, 1, row, 2);
    table.SetCellText(row, 3, MeanText(item, doors));
    ++row;
  }
  if (req) {
    if (check)
      text = GetCheckStatusText(status, req);
    else
      status = EvaluateConstruction(item, text, nullptr);
    ::WriteCheckTrailer(table, row, 2, "标准依据", item, item.GetValidateDesc(), status);
    for (int r = row; r < row + 3; ++r)
      table.AddMergeCell(r, 2, r, 4);
  }
  table.ApplyMerges();
  return status;
}

int CDoorConstructionReport::WriteAreaTable(CReportItem& item, std::string& text) {
  const std::vector<SDoor> doors = Collect(item);
  const int n = static_cast<int>(doors.size());
  const bool check = CheckOf(item) != 0;
  const int req = item.GetValidation().m_iReq;
  const bool resultCol = check && req;
  const char* header = ListsR() ? "传热阻 [(㎡K)/W]" : "传热系数K [W/(㎡.K)]";
  std::vector<double> widths = {136.972, 67.92, 73.58, 114.615};
  std::vector<std::string> heads = {"构造名称", "面积(㎡)", "面积所占比例", header};
  if (resultCol) {
    widths.push_back(73.58);
    heads.push_back("是否满足");
  } else {
    for (double& w : widths)
      w += 18.395;
  }
  const int cols = static_cast<int>(widths.size());
  CWordTable table = m_report->m_writer.AddTableWithHeader(1 + n + (check ? 0 : 1) + (req ? 3 : 0), cols, widths, heads, 1);
  double total = 0.0;
  for (const SDoor& d : doors)
    total += d.area;
  int status = 0;
  int row = 2;
  for (int i = 0; i < n; ++i, ++row) {
    TMatStruct& st = *doors[i].st;
    table.SetCellText(row, 1, st.GetName());
    table.SetCellDouble(row, 2, doors[i].area, 2);
    table.SetCellDouble(row, 3, total > 1e-6 ? doors[i].area / total : 0.0, 3);
    table.SetCellText(row, 4, ValueText(item, st));
    if (resultCol) {
      std::string t;
      const int s = EvaluateConstruction(item, t, &st);
      table.SetCellText(row, 5, t, !IsPassStatus(s));
      status = MergeCheckStatus(status, s);
    }
  }
  if (!check) {
    table.SetCellText(row, 1, "综合平均");
    table.SetCellDouble(row, 2, total, 2);
    table.SetCellDouble(row, 3, 1.0, 3);
    table.SetCellText(row, 4, MeanText(item, doors));
    ++row;
  }
  if (req) {
    if (check)
      text = GetCheckStatusText(status, req);
    else
      status = EvaluateConstruction(item, text, nullptr);
    ::WriteCheckTrailer(table, row, 2, "标准依据", item, item.GetValidateDesc(), status);
    for (int r = row; r < row + 3; ++r) {
      table.SetCellShading(r, 1, CWordTable::kHeaderShading);
      table.AddMergeCell(r, 2, r, cols);
    }
  }
  table.ApplyMerges();
  return status;
}

std::string CDoorConstructionReport::KSummary(CReportItem& item) {
  const std::vector<SDoor> doors = Collect(item);
  if (doors.empty())
    return "无";
  if (CheckOf(item)) {
    double largest = 0.0;
    for (const SDoor& d : doors) {
      double k = 0.0;
      if (!DoorK(*d.st, k))
        return std::string("最大K＝") + CWordTable::kNoFigureText;
      largest = std::max(largest, k);
    }
    return "最大K＝" + Dbl2Str(largest, m_prec);
  }
  double area = 0.0, sum = 0.0;
  for (const SDoor& d : doors) {
    double k = 0.0;
    if (!DoorK(*d.st, k))
      return std::string("平均K＝") + CWordTable::kNoFigureText;
    sum += k * d.area;
    area += d.area;
  }
  return "平均K＝" + Dbl2Str(area > 1e-6 ? sum / area : 0.0, m_prec);
}

int CDoorConstructionReport::WriteText(CReportItem& item, std::string& text) {
  CRItemCheckList checks;
  const int status = item.Validate(checks, m_report->m_pBuilding);
  if (checks.Length() == 0 || item.GetValidation().m_iReq == 0)
    return status;
  CReportWriter& w = m_report->m_writer;
  w.TypeText(StrFormat("标准依据：%s\r\n", item.GetValidation().m_sRef));
  w.TypeText(StrFormat("标准要求：%s\r\n", item.GetValidateDesc()));
  w.TypeText(StrFormat("计算结果：%s\r\n", KSummary(item)));
  w.TypeText("结论：");
  text = checks[0].m_sResult;
  w.TypeText(text, !IsPassStatus(checks[0].m_status));
  w.TypeText("\r\n");
  return status;
}

void CDoorConstructionReport::WriteConstructionList(CReportItem& item) {
  const std::vector<SDoor> doors = Collect(item);
  const int n = static_cast<int>(doors.size());
  std::vector<double> widths = {136.972 + 18.395, 67.92 + 18.395, 73.58 + 18.395, 114.615 + 18.395};
  CWordTable table = m_report->m_writer.AddTableWithHeader(
      1 + n, 4, widths,
      {"构造名称", "面积(㎡)", "面积所占比例", ListsR() ? "传热阻 [(㎡K)/W]" : "传热系数K [W/(㎡.K)]"}, 1);
  double total = 0.0;
  for (const SDoor& d : doors)
    total += d.area;
  for (int i = 0; i < n; ++i) {
    table.SetCellText(i + 2, 1, doors[i].st->GetName());
    table.SetCellDouble(i + 2, 2, doors[i].area, 2);
    table.SetCellDouble(i + 2, 3, total > 1e-6 ? doors[i].area / total : 0.0, 3);
    table.SetCellText(i + 2, 4, ValueText(item, *doors[i].st));
  }
}

int COriDoorConstructionReport::GatherOrientRows(CReportItem& item, std::vector<SOriRow>& out, std::string& text,
                                                 std::string& requirement) {
  for (const char* key : {"阳台门K-南向", "阳台门K-北向", "阳台门K-东向", "阳台门K-西向", "阳台门K-平均"}) {
    const CRItemAttrib* a = item.FindAttribByKey(key);
    if (!a)
      continue;
    SOriRow r;
    const std::string k = key;
    r.name = k.substr(k.find('-') + 1);
    // Beside its limit a failing K reads apart from it.
    r.value = a->HasValue() ? a->GetJudgedValueStr(a->m_nPrec) : std::string(CWordTable::kNoFigureText);
    if (a->m_compare != 0) { // the attribute declares a limit
      r.limit = ftoa(a->m_dLimit, a->m_nPrec);
      if (a->HasValue() && a->m_dValue < 0.00001) {
        r.result = "无";
      } else {
        const int cmp = a->HasValue() ? (CompareFullValue(a->m_dValue, a->m_dLimit) <= 0 ? 1 : -1) : -2;
        r.result = GetCheckStatusTextEx(cmp == 1 ? 1 : cmp == -1 ? -1 : -2, m_req, r.pass);
      }
    }
    out.push_back(r);
  }
  CRVarableList vars;
  item.AppendParameters(vars);
  const int status = item.GetValidation().m_table.Evaluate(vars);
  requirement = item.GetValidateDesc(vars);
  text = GetCheckStatusText(status, m_req);
  return status;
}

void COriDoorConstructionReport::WriteOrientTable(CReportItem& item, CConclusionRowList& rows) {
  std::vector<SOriRow> oris;
  std::string text, requirement;
  const int status = GatherOrientRows(item, oris, text, requirement);
  if (oris.empty())
    return;
  const bool req = m_req != 0;
  const int n = static_cast<int>(oris.size());
  CWordTable table =
      req ? m_report->m_writer.AddTableWithHeader(1 + n + 3, 4, {98.767, 104.71, 104.71, 158.48},
                                                  {"朝向", "K值", "限值", "结论"}, 1)
          : m_report->m_writer.AddTableWithHeader(1 + n, 2, {98.767 + 131.595, 104.71 + 131.595}, {"朝向", "K值"}, 1);
  int row = 2;
  for (const SOriRow& r : oris) {
    table.SetCellText(row, 1, r.name);
    table.SetCellText(row, 2, r.value);
    if (req) {
      table.SetCellText(row, 3, r.limit);
      table.SetCellText(row, 4, r.result, !r.pass);
    }
    ++row;
  }
  table.SetColumnShading(1, CWordTable::kHeaderShading);
  if (req) {
    table.SetCellText(row, 1, "《标准》依据");
    table.SetCellText(row, 3, item.GetValidation().m_sRef);
    table.SetCellText(row + 1, 1, "标准要求");
    table.SetCellText(row + 1, 3, requirement);
    table.SetCellText(row + 2, 1, "结论");
    table.SetCellText(row + 2, 3, text, !IsPassStatus(status));
    for (int r = row; r < row + 3; ++r)
      table.AddMergeCell(r, 2, r, 4);
    table.ApplyMerges();
    AppendConclusionRow(rows, item, text, status);
  }
}

int COriDoorConstructionReport::Write(CReportItem& item, CConclusionRowList& rows) {
  if (const CRItemAttrib* k = item.FindAttribByBrief("K"); k && k->m_nPrec >= 0 && k->m_nPrec <= 6)
    m_prec = k->m_nPrec;
  if (const auto* c = dynamic_cast<const CRConstructionItem*>(&item))
    m_listProps = c->GetListProps();
  m_req = item.GetValidation().m_iReq;
  if (Collect(item).empty()) {
    m_report->m_writer.GoToStoryEnd();
    m_report->m_writer.TypeText(item.GetNoneInfo() + "\r\n");
  } else {
    WriteConstructionList(item);
  }
  m_report->m_writer.GoToStoryEnd();
  m_report->m_writer.TypeText("\r\n");
  WriteOrientTable(item, rows);
  return 0;
}

void WriteDoorConstructionSection(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int /*depth*/) {
  CDoorConstructionReport writer(&report);
  writer.Write(item, rows);
}

void WriteOriDoorConstructionSection(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows,
                                     int /*depth*/) {
  COriDoorConstructionReport writer(&report);
  writer.Write(item, rows);
}
