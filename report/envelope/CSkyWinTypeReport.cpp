// CSkyWinTypeReport.cpp - the skylight construction section.
#include "envelope/CSkyWinTypeReport.h"

#include "report/ReportSupport.h"
#include "report/SectionConventions.h"
#include "writer/CWordTable.h"

#include "app/CurWorkSet.h"
#include "base/NumberText.h"
#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "settings/TWorkSet.h"
#include "model/SEBuilding.h"
#include "model/Skylights.h"
#include "rules/framework/CRItemAttrib.h"
#include "rules/framework/CReportItem.h"
#include "rules/items/CRSkyItems.h"
#include "rules/items/GetStructDatByKey.h"
#include "rules/language/CRItemCheck.h"
#include "rules/language/CRVarableList.h"

#include "foundation/DStack.h"

#include <algorithm>
#include <strings.h>
#include <vector>

namespace {

// Below this a K or a shading coefficient was never entered.
constexpr double kNoFigure = 1e-6;

// A skylight figure of the attribute `key` (a product's or the mean): beside the limit the item's
// check compares that figure with, the decimals that tell a failing one from its limit (a K of 2.504
// beside K≤2.50 reads 2.504); "－" when it was never entered.
void SetSkyFigure(CWordTable& table, int r, int c, const CReportItem& item, const char* key, double value, int prec) {
  if (value > kNoFigure)
    table.SetCellText(r, c, LimitFigureText(item, key, value, prec));
  else
    table.SetCellText(r, c, "－");
}

// -3 is the status Write gives a failure that may be traded off; it still counts as failing.
bool Failing(int status) { return status == -1 || status == -3; }

} // namespace

// Loads the mean figures and precisions that the average and totals rows print, so both writers
// call it before anything else. The key table points straight at the members to fill.
void CSkyWinTypeReport::ReadSkyValues(const CReportItem& item) {
  struct {
    const char* key;
    double* value;
    int* prec;
  } keys[] = {{"天窗K", &m_dK, &m_nKPrec}, {"天窗SC", &m_dSc, &m_nScPrec}, {"天窗SHGC", &m_dShgc, &m_nShgcPrec}};
  for (auto& k : keys) {
    if (const CRItemAttrib* a = item.FindAttribByKey(k.key)) {
      *k.prec = a->m_nPrec;
      *k.value = GetAttribValue(*a, nullptr);
    } else if (m_pReport->m_pBuilding) {
      // An undeclared attribute takes its value from the building, while the precision member
      // keeps what it had.
      m_pReport->m_pBuilding->CalAttrib(k.key, *k.value);
    }
  }
}

int CSkyWinTypeReport::Evaluate(CReportItem& item, std::string& conclusion) {
  CRItemCheckList checks;
  const int status = item.Validate(checks, m_pReport->m_pBuilding);
  // A single check supplies its own result text; with none or several, the wording is derived from
  // the overall status.
  conclusion = checks.Length() == 1 ? checks[0].m_sResult : GetCheckStatusText(status, item.GetValidation().m_iReq);
  return status;
}

int CSkyWinTypeReport::Write(CReportItem& item, CConclusionRowList& rows, int /*level*/) {
  ReadSkyValues(item);
  // Stands as the conclusion when WriteTable finds no skylight construction, because it then
  // returns 0 without touching the text.
  std::string conclusion = "无天窗";
  const auto* sky = dynamic_cast<const CRSkyWinTypeItem*>(&item);
  int status = 0;
  // Items of another type also get the table; only a CRSkyWinTypeItem with a list mode other than
  // 1 is written as plain check text.
  if (!sky || sky->GetListMode() == 1) {
    status = WriteTable(item, conclusion);
  } else {
    status = Evaluate(item, conclusion);
    TypeCheckText(m_pReport->m_writer, item, item.GetValidateDesc(), conclusion, status == 1 || status == 0);
  }
  // Done after the output, so the table is marked from the untouched status; the -3 reaches only
  // the conclusion row and the caller.
  if (status == -1 && item.IfCanTradeOff())
    status = -3;
  const int req = item.GetValidation().m_iReq;
  if (req != 0)
    rows.push_back(std::make_unique<CConclusionRow>(item.GetTitle(), conclusion, status, req));
  return status;
}

int CSkyWinTypeReport::WriteTable(CReportItem& item, std::string& conclusion) {
  CWordWriter& writer = m_pReport->m_writer;
  DStack<TMatStruct> used;
  if (m_pReport->m_pBuilding)
    GetStructDatByKey(m_pReport->m_pBuilding, "天窗", used, static_cast<Vesk::OrientType>(4));
  if (used.Length() == 0) {
    writer.TypeText("无天窗\r\n");
    return 0;
  }
  const int status = Evaluate(item, conclusion);
  const auto* sky = dynamic_cast<const CRSkyWinTypeItem*>(&item);
  const bool check = sky && sky->GetCheckMode() != 0;
  const bool shgc = sky && sky->IfHasSHGCItem();
  std::vector<std::string> header = {"序号", "构造名称", "构造编号", "传热系数", shgc ? "太阳得热系数" : "自遮阳系数", "备注"};
  std::vector<double> widths = {45.28, 98.767, 59.43, 59.43, 65.09, 79.24};
  if (check) {
    header.push_back("结论");
    widths.push_back(59.43);
  } else {
    // The remark column takes over the width of the absent verdict column, 79.24 + 59.43 = 138.67,
    // so both layouts are equally wide.
    widths[5] = 138.67;
  }
  const int cols = static_cast<int>(header.size());
  const int n = used.Length();
  const int req = item.GetValidation().m_iReq;
  // Header, constructions, average row and, with a requirement, three trailer rows: two
  // constructions make 1 + 2 + 1 + 3 = 7 rows.
  CWordTable table = writer.AddTableWithHeader(1 + n + 1 + (req != 0 ? 3 : 0), cols, widths, header, 1);
  int r = 2;
  for (int i = 0; i < n; ++i, ++r) {
    TMatStruct& st = *used[i];
    const double k = st.GetUValue(0);
    const double sc = st.GetSC();
    table.SetCellInt(r, 1, r - 1);
    table.SetCellText(r, 2, st.GetName());
    table.SetCellText(r, 3, st.GetIdText());
    SetSkyFigure(table, r, 4, item, "天窗K", k, m_nKPrec);
    // An SC that was not entered blanks the SHGC too: the 0.0 passed instead makes SetSkyFigure
    // print "－".
    if (shgc)
      SetSkyFigure(table, r, 5, item, "天窗SHGC", sc > kNoFigure ? st.GetSHGC() : 0.0, m_nShgcPrec);
    else
      SetSkyFigure(table, r, 5, item, "天窗SC", sc, m_nScPrec);
    table.SetCellText(r, 6, st.GetRemark());
    if (check) {
      // The construction's own check: the item's attributes as variables, "K" and "SC" taking the
      // construction's figures (no value when never entered).
      CRVarableList vars;
      const CRItemAttribList& attribs = item.GetAttribs();
      for (int a = 0; a < attribs.Length(); ++a) {
        const CRItemAttrib& at = attribs[a];
        // The check's expressions find a variable by the attribute's brief name, or by its key
        // when that is empty. K and SC are matched without regard to case.
        const std::string name = at.m_sBrief.empty() ? at.m_sKey : at.m_sBrief;
        if (strcasecmp(name.c_str(), "K") == 0)
          vars.Add(name, k > kNoFigure ? CROperand(k, at.m_nPrec) : CROperand());
        else if (strcasecmp(name.c_str(), "SC") == 0)
          vars.Add(name, sc > kNoFigure ? CROperand(sc, at.m_nPrec) : CROperand());
        else
          vars.Add(name, at.HasValue() ? CROperand(at.m_dValue, at.m_nPrec) : CROperand());
      }
      // This verdict concerns one construction and fills only its own cell; the returned status
      // stays that of Evaluate.
      const int s = item.GetValidation().m_table.Evaluate(vars);
      table.SetCellText(r, 7, GetCheckStatusText(s, req), Failing(s));
    }
  }
  // The loop leaves r at n + 2, the row below the last construction. Its figures are the means
  // from ReadSkyValues, not an average of the rows above.
  table.SetCellText(r, 1, "平均");
  table.SetCellShading(r, 1, CWordTable::kHeaderShading);
  table.AddMergeCell(r, 1, r, 2);
  SetSkyFigure(table, r, 4, item, "天窗K", m_dK, m_nKPrec);
  if (shgc)
    SetSkyFigure(table, r, 5, item, "天窗SHGC", m_dShgc, m_nShgcPrec);
  else
    SetSkyFigure(table, r, 5, item, "天窗SC", m_dSc, m_nScPrec);
  if (check)
    table.SetCellText(r, 7, conclusion, Failing(status));
  ++r;
  if (req != 0) {
    // Written out here so that the last row carries the same conclusion text as the average row
    // and the conclusion list, which may be the single check's own wording.
    const char* labels[] = {"标准依据", "标准要求", "结论"};
    const std::string texts[] = {item.GetValidation().m_sRef, item.GetValidateDesc(), conclusion};
    for (int t = 0; t < 3; ++t, ++r) {
      table.SetCellText(r, 1, labels[t]);
      table.SetCellShading(r, 1, CWordTable::kHeaderShading);
      table.SetCellText(r, 3, texts[t], t == 2 && Failing(status));
      table.AddMergeCell(r, 1, r, 2);
      table.AddMergeCell(r, 3, r, cols);
    }
  }
  // The item's cell overrides go in before the merges, while cells are still addressed on the full
  // grid.
  FillTableFromTabContent(table, item);
  table.ApplyMerges();
  writer.GoToEnd();
  return status;
}

int CSkyWinTypeReport::WriteToTemplate(CReportItem& item, CConclusionRowList& rows) {
  CWordWriter& writer = m_pReport->m_writer;
  SEBuilding* building = m_pReport->m_pBuilding;
  ReadSkyValues(item);
  // The skylight constructions of the library's group "天窗" that the building uses, with their areas.
  struct SUsed {
    TMatStruct* st;
    double area;
  };
  // Kept in the order of the library group. Constructions with no area in the building are
  // dropped, so an empty list means no skylight of that group is in use.
  std::vector<SUsed> used;
  if (TWorkSet* ws = GetCurWorkSet(); ws && building)
    if (TItemGroup* group = ws->m_structLib.GetStructGroup("天窗"))
      for (TTreeItem** p = group->GetFirst(); p; p = group->GetNext(p))
        if (auto* st = dynamic_cast<TMatStruct*>(*p)) {
          const double area = building->CalStructArea(static_cast<int>(st->GetId()), 4, "天窗", -1, -1);
          if (area > kNoFigure)
            used.push_back({st, area});
        }
  std::string conclusion;
  int status = Evaluate(item, conclusion);
  int req = item.GetValidation().m_iReq;
  // Without skylights the template's table content gives way to the item's none text, and the
  // SkyRatio check is not merged in.
  if (used.empty()) {
    writer.DeleteBookmarkContent("天窗表");
    writer.TypeText(item.GetNoneInfo() + "\r\n");
  } else {
    const double roof = building ? building->CalEnvelopArea(4) : 0.0;
    const double sky = building ? SkylightArea(*building) : 0.0;
    // The template states one conclusion for both checks: the statuses are merged, the larger
    // requirement flag counts, and the text from Evaluate is replaced to match.
    if (CReportItem* ratioItem = m_pReport->FindItem("SkyRatio")) {
      CRItemCheckList checks;
      status = MergeCheckStatus(status, ratioItem->Validate(checks, building));
      req = std::max(req, ratioItem->GetValidation().m_iReq);
      conclusion = GetCheckStatusText(status, req);
    }
    CWordTable table;
    if (FindTemplateTable(writer, "天窗表", table)) {
      // Three constructions need 3 + 3 = 6 rows up to the totals; a single one keeps the
      // template's 4.
      const int n = static_cast<int>(used.size());
      // The template's first four rows are its two header rows, one construction row and the
      // totals row: the construction rows grow above the totals, which keep their own row.
      table.ResizeRows(n + 3, 4, 1);
      double total = 0.0;
      for (int i = 0; i < n; ++i) {
        const int r = i + 3;
        table.SetCellInt(r, 1, i + 1);
        table.SetCellText(r, 2, used[i].st->GetName());
        SetSkyFigure(table, r, 3, item, "天窗K", used[i].st->GetUValue(0), m_nKPrec);
        SetSkyFigure(table, r, 4, item, "天窗SC", used[i].st->GetSC(), m_nScPrec);
        table.SetCellDouble(r, 5, used[i].area, 2);
        total += used[i].area;
      }
      // In the totals row, cells are numbered one lower than in the construction rows: K is in 2
      // instead of 3, the area in 4 instead of 5.
      SetSkyFigure(table, n + 3, 2, item, "天窗K", m_dK, m_nKPrec);
      SetSkyFigure(table, n + 3, 3, item, "天窗SC", m_dSc, m_nScPrec);
      table.SetCellDouble(n + 3, 4, total, 2);
      // The rows below the totals are addressed relative to n, so they follow the resizing: with
      // two constructions K is in row 6, SC in 7, roof area in 8, the ratio in 9 and the
      // conclusion in 11. A change to the template's rows has to be matched here.
      SetSkyFigure(table, n + 4, 2, item, "天窗K", m_dK, m_nKPrec);
      SetSkyFigure(table, n + 5, 2, item, "天窗SC", m_dSc, m_nScPrec);
      table.SetCellDouble(n + 6, 2, roof, 2);
      if (roof > kNoFigure)
        table.SetCellDouble(n + 7, 2, sky / roof, 2);
      else
        table.SetCellText(n + 7, 2, "－");
      table.SetCellText(n + 9, 2, conclusion, Failing(status));
    }
  }
  if (status == -1 && item.IfCanTradeOff())
    status = -3;
  if (req != 0) {
    rows.push_back(std::make_unique<CConclusionRow>(item.GetTitle(), conclusion, status, req));
    // The conclusion is also stored under "天窗", and only when the item or the merged ratio check
    // has a requirement.
    m_pReport->m_conclusions["天窗"] = conclusion;
  }
  return status;
}
