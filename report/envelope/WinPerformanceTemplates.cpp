// WinPerformanceTemplates.cpp - the window section's wall check and calculation parameters, and its
// calculation-book form: the template tables "外窗构造表", "外遮阳构造表" and the mean shading
// coefficient tables filled at their bookmarks.
#include "envelope/CWinPerformanceReport.h"
#include "forms/CShadeWinGroup.h"

#include "report/ReportSupport.h"
#include "report/SectionConventions.h"
#include "writer/CWordTable.h"

#include "app/CurWorkSet.h"
#include "app/TextHelpers.h"
#include "base/AdsOut.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "model/SEBuilding.h"
#include "rules/framework/CRItemAttrib.h"
#include "rules/framework/CReportItem.h"
#include "rules/items/CRWinOrientSCItem.h"
#include "rules/language/CRVarableList.h"
#include "settings/CWinStructTrans.h"
#include "settings/TWorkSet.h"

#include <cmath>
#include <strings.h>
#include <vector>

namespace {

// Below this an orientation has no windows (m²).
constexpr double kNoArea = 1e-6;

bool EqualNoCase(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// Reads an attribute as a whole number, halves rounding away from zero: 0.4 gives 0 and 0.5 gives
// 1. An item without the attribute yields the fallback.
long RoundedAttrib(const CReportItem& item, const char* key, long fallback) {
  const CRItemAttrib* a = item.FindAttribByKey(key);
  return a ? std::lround(GetAttribValue(*a, nullptr)) : fallback;
}

} // namespace

// Turns the item's attributes into variables and lets the validation table judge them. The
// requirement text is built from the same variables, so it has to come after the loop.
// FillOrientScTemplates uses this method too, for its overall check.
int CWinPerformanceReport::EvaluateWallCheck(CReportItem& item, std::string& conclusion, std::string& requirement) {
  CRVarableList vars;
  const CRItemAttribList& attribs = item.GetAttribs();
  for (int i = 0; i < attribs.Length(); ++i) {
    const CRItemAttrib& a = attribs[i];
    // Declared inside the loop so that no value carries over from the attribute before; without a
    // building the variable is still added, with 0.0.
    double value = 0.0;
    if (m_pReport->m_pBuilding)
      m_pReport->m_pBuilding->CalAttrib(a.m_sKey, value);
    // The table's conditions find a variable by its brief name, or by the key where there is no
    // brief; the key is kept as its description either way. Add may return null, hence the test.
    if (CRVarable* v = vars.Add(a.m_sBrief.empty() ? a.m_sKey : a.m_sBrief, CROperand(value, a.m_nPrec)))
      v->SetDesc(a.m_sKey);
    // The decimals of these two attributes are also kept in members, so evaluating the check
    // changes the report object as well as the outputs.
    if (a.m_sKey == "外墙K")
      m_nKPrec = a.m_nPrec;
    else if (a.m_sKey == "外墙D")
      m_nDPrec = a.m_nPrec;
  }
  const int status = item.GetValidation().m_table.Evaluate(vars);
  conclusion = GetCheckStatusText(status, item.GetValidation().m_iReq);
  requirement = item.GetValidateDesc(vars);
  return status;
}

void CWinPerformanceReport::WriteParameterTable(CReportItem& item) {
  CWordWriter& writer = m_pReport->m_writer;
  // The attributes present are collected first because the table is created with its final row
  // count. Rows follow the order of the keys here, not the item's own order.
  std::vector<const CRItemAttrib*> found;
  for (const char* key : {"外墙K", "外墙D", "窗墙比", "建筑窗地比", "外窗K"})
    if (const CRItemAttrib* a = item.FindAttribByKey(key))
      found.push_back(a);
  if (!found.empty()) {
    CWordTable table =
        writer.AddTableWithWidths(static_cast<int>(found.size()), 2, std::vector<double>{206.024, 260.36}, 1);
    table.SetColumnShading(1, CWordTable::kHeaderShading);
    for (size_t i = 0; i < found.size(); ++i) {
      const int r = static_cast<int>(i) + 1;
      table.SetCellText(r, 1, found[i]->m_sKey);
      table.SetCellText(r, 2, DoubleToStr(GetAttribValue(*found[i], nullptr), found[i]->m_nPrec, false));
    }
  }
  // Done without a table too, so the section ends with a new paragraph either way.
  writer.GoToEnd();
  writer.NewParagraph();
  writer.GoToEnd();
}

// Gathers the window statistics once, lets each sub item fill its own template tables from m_stat,
// and merges the checks into one conclusion row. The statistics have to be ready before the loop,
// since the fill methods read them without gathering again.
void CWinPerformanceReport::WriteToTemplate(CReportItem& item, CConclusionRowList& rows) {
  try {
    m_bBayWinItem = item.GetChsName().find("凸窗") != std::string::npos;
    // Stays -1 for an item of any other class, which is passed on to the statistics as it is.
    int typeMode = -1;
    if (const auto* sc = dynamic_cast<const CRWinOrientSCItem*>(&item))
      typeMode = sc->GetTypeMode();
    if (m_pReport->m_pBuilding)
      m_stat.StatWinInfo(m_pReport->m_pBuilding, 0, typeMode);
    // A building without windows leaves the template as it stands and adds no conclusion.
    if (m_stat.TotalCount() == 0)
      return;
    bool oneConstruction = false;
    if (TWorkSet* ws = GetCurWorkSet())
      if (TItemGroup* g = ws->m_structLib.GetStructGroup("外窗"))
        oneConstruction = g->GetDataNum() == 1;
    int merged = 0;
    int mergedReq = item.GetValidation().m_iReq;
    XList<CReportItem>& subs = item.GetChildren();
    for (int i = 0; i < subs.Length(); ++i) {
      CReportItem& sub = subs[i];
      // Both conditions are needed to leave a sub item out: its own attribute is non-zero and the
      // library group holds exactly one construction. A missing attribute counts as 0, so the sub
      // item is written.
      if (RoundedAttrib(sub, "自动省略", 0) != 0 && oneConstruction)
        continue;
      std::string conclusion;
      int s = 0;
      const std::string& key = sub.GetEnKey();
      if (EqualNoCase(key, "WinConstruction")) {
        s = FillConstructionTemplate(sub);
      } else if (EqualNoCase(key, "WinShadingType")) {
        s = FillExtShadingTemplate(sub);
      } else if (EqualNoCase(key, "WinOrientSC")) {
        // The ratios are read from the parent item, while the tables and the check use the sub
        // item.
        ReadOrientWinRatios(item);
        s = FillOrientScTemplates(sub, conclusion);
      } else if (EqualNoCase(key, "WinOverall") || EqualNoCase(key, "WinOverall2")) {
        ReadOrientWinRatios(item);
        s = EvaluateWinOverall(sub, conclusion);
      }
      // An empty conclusion means the sub item made no check. The construction and shading tables
      // never set one, so they do not touch the merged status.
      if (!conclusion.empty()) {
        // A failure that may be traded off turns from -1 into -3 before merging, so the merged
        // status already reflects it.
        if (s == -1 && sub.IfCanTradeOff())
          s = -3;
        merged = MergeCheckStatus(merged, s);
        // Starts from the parent's requirement and can only rise: a parent with 1 and subs with 0
        // and 2 end at 2.
        mergedReq = std::max(mergedReq, sub.GetValidation().m_iReq);
      }
    }
    // 0 means that nothing was judged, so neither the row nor the summary entry is written.
    if (merged != 0) {
      const std::string text = GetCheckStatusText(merged, mergedReq);
      rows.push_back(std::make_unique<CConclusionRow>(item.GetTitle(), text, merged, mergedReq));
      m_pReport->m_conclusions["外窗热工"] = text;
    }
  } catch (const std::exception& e) {
    // An exception ends this section only and is reported by message. Whatever was already written
    // to the document stays.
    adsout << " " << item.GetChsName() << "输出中断：" << e.what() << "\n";
  }
}

// Lists the constructions used by the windows. It makes no check, so it returns 0 on each path and
// the caller leaves it out of the conclusion.
int CWinPerformanceReport::FillConstructionTemplate(CReportItem& /*item*/) {
  CWordWriter& writer = m_pReport->m_writer;
  CWordTable table;
  if (!FindTemplateTable(writer, "外窗构造表", table))
    return 0;
  TWorkSet* ws = GetCurWorkSet();
  if (!ws)
    return 0;
  XIntList ids;
  m_stat.GetStructIds(ids);
  // Ids that the library does not know are dropped here, before the table is sized, so no empty
  // row is left for them.
  std::vector<TMatStruct*> found;
  for (int i = 0; i < ids.Length(); ++i)
    if (TMatStruct* st = ws->m_structLib.GetStruct(ids[i], nullptr))
      found.push_back(st);
  // One header row plus one row per construction, grown or cut from the template's three rows.
  table.ResizeRows(static_cast<int>(found.size()) + 1, 3, 1);
  const bool pub = IsProjectType2();
  int r = 2;
  for (TMatStruct* st : found) {
    table.SetCellInt(r, 1, r - 1);
    table.SetCellText(r, 2, st->GetName());
    table.SetCellText(r, 3, st->GetIdText());
    const double k = st->GetUValue(0);
    const double sc = st->GetSC();
    // The two templates differ in columns: this one has K, shading coefficient, transmittance and
    // remark in 4 to 7, the other only shading coefficient and remark in 4 and 5.
    if (pub) {
      SetFigureOrDash(table, r, 4, k, 2);
      SetFigureOrDash(table, r, 5, sc, 2);
      // A construction without a transmittance record counts as 1.0. A recorded value is held to 0
      // to 1: 1.3 becomes 1.0 and -0.2 becomes 0.0.
      double trans = 1.0;
      if (const CWinStructTrans* t = ws->GetWinStructTrans(st->GetId()))
        trans = t->m_dTrans >= 1.0 ? 1.0 : t->m_dTrans <= 0.0 ? 0.0 : t->m_dTrans;
      table.SetCellDouble(r, 6, trans, 2);
      table.SetCellText(r, 7, st->GetRemark());
    } else {
      SetFigureOrDash(table, r, 4, sc, 2);
      table.SetCellText(r, 5, st->GetRemark());
    }
    ++r;
  }
  return 0;
}

// Describes the shaded windows of the single group, one row each. Like the construction table it
// makes no check and returns 0.
int CWinPerformanceReport::FillExtShadingTemplate(CReportItem& item) {
  CWordWriter& writer = m_pReport->m_writer;
  CWordTable table;
  if (!FindTemplateTable(writer, "外遮阳构造表", table))
    return 0;
  SEBuilding* b = m_pReport->m_pBuilding;
  if (!b)
    return 0;
  CShadeWinGroupList groups;
  groups.Build(*b);
  // Only one group of all windows is described; without windows nothing is filled.
  if (groups.m_groups.size() != 1)
    return 0;
  const CShadeWinGroup& group = *groups.m_groups[0];
  const int n = group.CountShaded();
  if (n == 0) {
    // The table is removed first, so that the text typed next takes its place.
    writer.DeleteBookmarkContent("外遮阳构造表");
    writer.TypeText(item.GetNoneInfo() + "\r\n");
    return 0;
  }
  // Two header rows stand above the data: 5 shaded windows give 7 rows, filled from row 3 to row
  // 7. CountShaded has to agree with the HasShading test in the loop, or rows would be left over
  // or missing.
  table.ResizeRows(n + 2, 4, 1);
  const bool pub = IsProjectType2();
  int r = 3;
  for (const auto& p : group.m_items) {
    const CShadeWinItem& it = *p;
    if (!it.HasShading())
      continue;
    table.SetCellInt(r, 1, r - 2);
    table.SetCellText(r, 2, it.m_sDevice + "/" + it.m_sLabel);
    // Overhang, fin and board cells are written only for a window that has that part; the others
    // keep what the resized template holds.
    if (it.HasHorzShading()) {
      table.SetCellDouble(r, 3, it.m_dHorz[0], 2);
      table.SetCellDouble(r, 4, it.m_dHorz[1], 2);
    }
    if (it.HasVertShading()) {
      table.SetCellDouble(r, 5, it.m_dVert[0], 2);
      table.SetCellDouble(r, 6, it.m_dVert[1], 2);
    }
    if (it.HasBoard()) {
      if (pub) {
        table.SetCellDouble(r, 7, it.m_dBoard, 2);
        table.SetCellDouble(r, 8, it.m_dBoardSize, 2);
      } else {
        table.SetCellDouble(r, 7, it.m_dBoardTrans, 2);
      }
    }
    // The board takes two columns in the one template and one in the other, which moves this last
    // figure from column 9 to 8.
    table.SetCellDouble(r, pub ? 9 : 8, it.m_dSlab6, 1);
    ++r;
  }
  return 0;
}

// Fills one table per orientation, then the overall table, then makes the check. A missing
// orientation table is skipped, but a missing overall table ends the method before the check, with
// the conclusion still empty, so the caller does not count it.
int CWinPerformanceReport::FillOrientScTemplates(CReportItem& item, std::string& conclusion) {
  CWordWriter& writer = m_pReport->m_writer;
  const bool pub = IsProjectType2();
  const struct {
    // A member pointer, resolved against m_stat in the loop, so that one loop body serves the four
    // lists.
    CRptOpenList CWinScStat::*list;
    int code;
    const char* bookmark;
  } orients[] = {{&CWinScStat::m_eastWins, 0, "平均遮阳系数表_东向"},
                 {&CWinScStat::m_westWins, 2, "平均遮阳系数表_西向"},
                 {&CWinScStat::m_southWins, 1, "平均遮阳系数表_南向"},
                 {&CWinScStat::m_northWins, 3, "平均遮阳系数表_北向"}};
  for (const auto& o : orients) {
    const CRptOpenList& list = m_stat.*o.list;
    if (list.Length() == 0) {
      // The line stands where the table stood; a template without the table gets nothing.
      if (writer.DeleteBookmarkContent(o.bookmark))
        writer.TypeText("本工程无此项内容\r\n");
      continue;
    }
    // A refusal drops only this orientation's table; the overall table below still uses its
    // figures.
    if (!CheckMeanScRowsAtBookmark(list.Length(), o.code))
      continue;
    CWordTable table;
    if (!FindTemplateTable(writer, o.bookmark, table))
      continue;
    // The template holds its header, one window row and the totals row: the window rows grow above
    // the totals, which keep a row of their own.
    table.ResizeRows(list.Length() + 2, 3, 1);
    int r = 2;
    for (int i = 0; i < list.Length(); ++i, ++r) {
      const CRptOpen& row = list[i];
      table.SetCellInt(r, 1, r - 1);
      table.SetCellText(r, 2, row.m_sLabel);
      table.SetCellText(r, 3, row.m_sStoreyDesc);
      table.SetCellInt(r, 4, row.m_nCount);
      table.SetCellDouble(r, 5, row.m_dArea, 3);
      table.SetCellDouble(r, 6, row.TotalArea(), 3);
      // A window without a shading coefficient of its own has no meaningful combined one, so that
      // cell is passed 0.0 and shows as a dash.
      const bool hasSc = row.m_dSCz > 1e-6;
      if (pub) {
        SetFigureOrDash(table, r, 7, row.m_dSCz, 3);
        table.SetCellText(r, 8, row.m_sShadeName);
        table.SetCellDouble(r, 9, row.m_dSCw, 3);
        SetFigureOrDash(table, r, 10, hasSc ? row.ComplexSc() : 0.0, 3);
        SetFigureOrDash(table, r, 11, row.m_dK, 3);
      } else {
        // This template has the construction id in column 7, which moves the shading figures one
        // column to the right, and it has no K column.
        table.SetCellInt(r, 7, row.m_iStructId);
        SetFigureOrDash(table, r, 8, row.m_dSCz, 3);
        table.SetCellText(r, 9, row.m_sShadeName);
        table.SetCellDouble(r, 10, row.m_dSCw, 3);
        SetFigureOrDash(table, r, 11, hasSc ? row.ComplexSc() : 0.0, 3);
      }
    }
    // r now stands on the totals row: 3 window rows fill 2 to 4 and the totals go to 5. Cells are
    // counted differently there; the total area is cell 2, not 6.
    table.SetCellDouble(r, 2, list.m_dTotalArea, 3);
    if (pub) {
      SetFigureOrDash(table, r, 4, ListHasSc(list) ? list.m_dComplexSc : 0.0, 3);
      SetFigureOrDash(table, r, 6, ListHasK(list) ? list.m_dK : 0.0, 3);
    } else {
      table.SetCellDouble(r, 4, list.m_dSCw, 3);
      SetFigureOrDash(table, r, 5, ListHasSc(list) ? list.m_dComplexSc : 0.0, 3);
    }
  }

  const char* overall = pub ? "总体热工性能表" : "平均遮阳系数表_平均";
  CWordTable table;
  if (!FindTemplateTable(writer, overall, table))
    return 0;
  const int req = item.GetValidation().m_iReq;
  // This order fixes the rows of the overall table: east 2, west 3, south 4, north 5.
  const CRptOpenList* lists[] = {&m_stat.m_eastWins, &m_stat.m_westWins, &m_stat.m_southWins, &m_stat.m_northWins};
  bool allSc = true;
  for (int i = 0; i < 4; ++i) {
    const CRptOpenList& list = *lists[i];
    const int r = i + 2;
    const bool any = std::fabs(list.m_dTotalArea) >= kNoArea;
    // Orientations without windows are left out, so they cannot blank the overall figure; one that
    // has windows but no coefficient does.
    if (any)
      allSc = allSc && ListHasSc(list);
    table.SetCellDouble(r, 2, list.m_dTotalArea, 3);
    if (pub) {
      SetFigureOrDash(table, r, 3, ListHasK(list) ? list.m_dK : 0.0, 3);
      SetFigureOrDash(table, r, 4, ListHasSc(list) ? list.m_dComplexSc : 0.0, 3);
      table.SetCellDouble(r, 5, list.m_dReserve, 3);
    } else {
      SetFigureOrDash(table, r, 4, ListHasSc(list) ? list.m_dComplexSc : 0.0, 3);
    }
  }
  int status = 0;
  std::string requirement;
  if (pub) {
    // Without a requirement this template gets no check: the conclusion stays empty and the
    // summary entry below is not touched.
    if (req == 0)
      return 0;
    status = EvaluateWallCheck(item, conclusion, requirement);
  } else {
    // Row 6 holds the building's combined coefficient, row 7 the requirement and row 8 the
    // conclusion.
    SetFigureOrDash(table, 6, 2, allSc ? m_stat.CalComplexSc() : 0.0, 3);
    status = EvaluateWallCheck(item, conclusion, requirement);
    if (req != 0) {
      table.SetCellText(7, 2, requirement);
      table.SetCellText(8, 2, conclusion, status == -1 || status == -3);
    } else {
      // Deleted from the bottom up: removing row 7 first would move row 8 into its place.
      table.DeleteRow(8, 1);
      table.DeleteRow(7, 1);
    }
  }
  auto& names = m_pReport->m_conclusions;
  const auto it = names.find("综合遮阳系数");
  // An earlier failure is kept; anything else is overwritten. "满足" followed by "不满足" ends as "不满足"
  // and stays so for later items.
  if (it == names.end() || it->second != "不满足")
    names["综合遮阳系数"] = conclusion;
  return status;
}
