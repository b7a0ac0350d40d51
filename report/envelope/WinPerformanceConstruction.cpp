// WinPerformanceConstruction.cpp - the window section's construction table ("WinConstruction"): every
// window construction the building's external windows use, with its K (or R), shading coefficients
// and, by the standard, glass shading coefficient and frame ratio or visible transmittance; with a
// requirement each construction is checked by the item's value table.
//
// A construction whose K or shading coefficient was never entered (the starter library leaves both to
// the product's test report) reads "－" in that cell and gives its check nothing to judge.
#include "envelope/CWinPerformanceReport.h"

#include "report/ReportSupport.h"
#include "writer/CWordTable.h"

#include "app/CurWorkSet.h"
#include "app/TextHelpers.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "model/StdPredicates.h"
#include "rules/framework/CRItemAttrib.h"
#include "rules/framework/CReportItem.h"
#include "rules/items/CWinReportItem.h"
#include "rules/language/CRVarableList.h"
#include "settings/CVesStdSetting.h"
#include "settings/CWinStructTrans.h"
#include "settings/TWorkSet.h"

#include <cmath>
#include <strings.h>
#include <vector>

namespace {

// Below this a K or a shading coefficient was never entered.
constexpr double kNoFigure = 1e-6;

// A has no construction number column; B is A with that column added; C has the number too, but
// shows visible transmittance and a remark in place of glass shading and frame ratio.
enum ELayout { kLayoutA, kLayoutB, kLayoutC };

// The display flags `ListProps = <n>;` of the item's statements; `fallback` when absent.
int ListProps(CReportItem& item, int fallback) {
  // The first integer statement of that name wins, compared without regard to case. One with a
  // value of another kind is ignored and the search goes on.
  CRStatementList& list = item.GetStatements();
  for (int i = 0; i < list.Length(); ++i)
    if (const CRVarable* v = list[i].GetVarable(); v && strcasecmp(v->GetName().c_str(), "ListProps") == 0 &&
                                                    v->GetKind() == CROperand::kInt)
      return v->GetInt();
  return fallback;
}

// An unknown figure gets the placeholder text, because a printed 0.00 would read as a real result.
// The caller has computed value either way; it is ignored when known is false.
void SetFigure(CWordTable& table, int r, int c, bool known, double value, int prec) {
  if (known)
    table.SetCellDouble(r, c, value, prec);
  else
    table.SetCellText(r, c, CWordTable::kNoFigureText);
}

} // namespace

// Judges one construction by the item's value table. The variables are rebuilt from the item's
// attributes for every call, with this construction's figures put in place of K and D, so the item
// itself stays unchanged and rows cannot influence each other.
int CWinPerformanceReport::CheckConstruction(CReportItem& item, double k, double sc, std::string& conclusion) {
  CRVarableList vars;
  const CRItemAttribList& attribs = item.GetAttribs();
  for (int i = 0; i < attribs.Length(); ++i) {
    const CRItemAttrib& a = attribs[i];
    // The value table refers to variables by the short name; the key steps in when there is none.
    const std::string name = a.m_sBrief.empty() ? a.m_sKey : a.m_sBrief;
    CRVarable* v = nullptr;
    // A K of 2.4 is passed on with the attribute's precision, while 0 becomes an empty operand.
    // Passed as a number, 0 would meet any upper limit.
    if (strcasecmp(name.c_str(), "K") == 0)
      v = vars.Add(name, k > kNoFigure ? CROperand(k, a.m_nPrec) : CROperand());
    else if (strcasecmp(name.c_str(), "D") == 0)
      v = vars.Add(name, sc > kNoFigure ? CROperand(sc, a.m_nPrec) : CROperand());
    else
      v = vars.Add(name, a.HasValue() ? CROperand(a.m_dValue, a.m_nPrec) : CROperand());
    if (v)
      v->SetDesc(a.m_sKey);
  }
  const int status = item.GetValidation().m_table.Evaluate(vars);
  conclusion = GetCheckStatusText(status, item.GetValidation().m_iReq);
  return status;
}

// Collects the constructions, picks a column layout, writes a row for each and merges the row
// verdicts into the returned status. The conclusion is set only when the item has a requirement;
// without a work set the method returns 0 and adds no table.
int CWinPerformanceReport::WriteConstructionTable(CReportItem& item, std::string& conclusion) {
  // The current member value is the fallback, so an item without the statement keeps the flags
  // already in force, and a value found here stays in force for later calls.
  m_nStructShowFlags = ListProps(item, m_nStructShowFlags);
  TWorkSet* ws = GetCurWorkSet();
  if (!ws)
    return 0;
  XIntList ids;
  m_stat.GetStructIds(ids);
  // One row per construction the library knows.
  std::vector<TMatStruct*> found;
  // Unknown ids are dropped before the table is created, because its row count is fixed from this
  // list.
  for (int i = 0; i < ids.Length(); ++i)
    if (TMatStruct* st = ws->m_structLib.GetStruct(ids[i], nullptr))
      found.push_back(st);

  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  // The layout A flags are tested first and win even where the condition for B holds too.
  const ELayout layout = std.HasOtherExtFlag(2) || std.HasOtherExtFlag(4096) ? kLayoutA
                         : IfShowActiveBldEnclSeriesPro()                    ? kLayoutB
                                                                             : kLayoutC;
  const auto* win = dynamic_cast<const CWinReportItem*>(&item);
  const bool shgc = win && win->IfHasSHGCItem();
  // Bit 1 asks for K and bit 2 for R. Flags 2 shows R; flags 1, 3 and 0 show K. The header and the
  // cells must apply the same rule.
  const bool asR = (m_nStructShowFlags & 2) != 0;
  const bool asK = (m_nStructShowFlags & 1) != 0;
  const int req = item.GetValidation().m_iReq;
  // With both display bits set the column holds K, and so is headed K.
  const char* kHeader = asR && !asK ? "传热阻" : "传热系数";
  const char* scHeader = shgc ? "太阳得热系数" : layout == kLayoutC ? "自遮阳系数" : "整窗遮阳";
  std::vector<std::string> header;
  std::vector<double> widths;
  if (layout == kLayoutA) {
    header = {"序号", "构造名称", kHeader, "玻璃遮阳", "窗框比", scHeader, "是否满足"};
    widths = {45.28, 134.708, 56.6, 69.052, 49.525, 54.902, 56.6};
  } else if (layout == kLayoutB) {
    header = {"序号", "构造名称", "构造编号", kHeader, "玻璃遮阳", "窗框比", scHeader, "是否满足"};
    widths = {42.45, 98.484, 54.902, 54.902, 54.902, 49.525, 54.902, 56.6};
  } else {
    header = {"序号", "构造名称", "构造编号", kHeader, scHeader, "可见光透射比", "备注", "是否满足"};
    widths = {45.28, 93.39, 41.318, 41.601, 47.827, 47.827, 75.844, 73.58};
  }
  // Without a requirement the verdict column goes and its width is given to a text column, so the
  // total is unchanged: in layout A 134.708 + 56.6 = 191.308, in B 98.484 + 56.6 = 155.084, in C
  // 75.844 + 73.58 = 149.424.
  if (req == 0) {
    header.pop_back();
    widths.pop_back();
    if (layout == kLayoutA)
      widths[1] = 191.308;
    else if (layout == kLayoutB)
      widths[1] = 155.084;
    else
      widths[6] = 149.424;
  }
  const int cols = static_cast<int>(header.size());
  const int n = static_cast<int>(found.size());
  // One header row, one row per construction and two closing rows when there is a requirement.
  // Three constructions then make 6 rows: data in 2 to 4, basis and requirement text in 5 and 6.
  CWordTable table = m_pReport->m_writer.AddTableWithHeader(n + 1 + (req ? 2 : 0), cols, widths, header, 1);
  // Columns of each layout (0: none).
  const int kCol = layout == kLayoutA ? 3 : 4;
  // These numbers must follow the header lists above. The 0 doubles as a switch: the row loop
  // skips a column whose number is 0.
  const int glassCol = layout == kLayoutA ? 4 : layout == kLayoutB ? 5 : 0;
  const int frameCol = layout == kLayoutA ? 5 : layout == kLayoutB ? 6 : 0;
  const int scCol = layout == kLayoutA ? 6 : layout == kLayoutB ? 7 : 5;
  int status = 0;
  int r = 2;
  for (TMatStruct* st : found) {
    table.SetCellInt(r, 1, r - 1);
    table.SetCellText(r, 2, st->GetName());
    if (layout != kLayoutA)
      table.SetCellText(r, 3, st->GetIdText());
    const double k = st->GetUValue(0);
    const bool hasK = k > kNoFigure;
    // Whether the cell is known is decided by K even when R is shown, so a construction without an
    // entered K gets the placeholder in both modes.
    if (asK || !asR)
      SetFigure(table, r, kCol, hasK, k, 2);
    else
      SetFigure(table, r, kCol, hasK, st->CalcCheckR(), 2);
    const double sc = st->GetSC();
    const bool hasSc = sc > kNoFigure;
    // A construction may have no window data. Its glass shading and frame cells are then left
    // unwritten.
    const CWinStructTrans* trans = ws->GetWinStructTrans(st->GetId());
    if (glassCol && trans)
      SetFigure(table, r, glassCol, hasSc, trans->CalcGlsScValue(sc), 2);
    // The ratio is stored as a fraction: 0.25 is shown as "25%".
    if (frameCol && trans)
      table.SetCellText(r, frameCol, Dbl2Str(trans->m_dFrameAreaRatio * 100.0, 0) + "%");
    SetFigure(table, r, scCol, hasSc, shgc ? st->GetSHGC() : sc, 2);
    if (layout == kLayoutC) {
      table.SetCellDouble(r, 6, trans ? trans->m_dTrans : 0.0, 3);
      table.SetCellText(r, 7, st->GetRemark());
    }
    // The row's own status flags its cell, while the merged one goes into the conclusion and the
    // return value. With no rows it stays 0.
    if (req != 0) {
      std::string text;
      const int s = CheckConstruction(item, k, sc, text);
      status = MergeCheckStatus(status, s);
      table.SetCellText(r, cols, text, s == -1 || s == -3);
    }
    ++r;
  }
  // The row loop has left r on the first closing row, n + 2.
  if (req != 0) {
    CRVarableList vars;
    item.AppendParameters(vars);
    const char* labels[] = {"检查依据", "标准要求"};
    const std::string texts[] = {item.GetValidation().m_sRef, item.GetValidateDesc(vars)};
    // The label spans columns 1 and 2 and the text spans column 3 to the last, so the text is put
    // in column 3, the first cell of its merged area. The merges are noted here and carried out by
    // ApplyMerges after the remaining cells are filled.
    for (int t = 0; t < 2; ++t, ++r) {
      table.SetCellText(r, 1, labels[t]);
      table.SetCellShading(r, 1, CWordTable::kHeaderShading);
      table.SetCellText(r, 3, texts[t]);
      table.AddMergeCell(r, 1, r, 2);
      table.AddMergeCell(r, 3, r, cols);
    }
    FillTableFromTabContent(table, item);
    table.ApplyMerges();
    conclusion = GetCheckStatusText(status, req);
  }
  return status;
}
