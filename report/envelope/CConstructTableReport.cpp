// CConstructTableReport.cpp - the construction section: its flow, the check trailer and the
// conclusion. The layer table is in CConstructLayerTable.cpp, the list, average and linear-bridge
// tables in CConstructListTables.cpp.
#include "envelope/CConstructTableReport.h"

#include "report/ReportSupport.h"
#include "report/SectionConventions.h"
#include "writer/CWordTable.h"
#include "writer/CWordWriter.h"

#include "app/CurWorkSet.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "rules/framework/CRItemAttrib.h"
#include "rules/framework/CReportItem.h"
#include "rules/language/CRItemCheck.h"
#include "rules/language/CROperand.h"
#include "rules/items/CRConstructionItem.h"
#include "rules/items/GetStructDatByKey.h"
#include "rules/means/CLinTherItems.h"
#include "rules/means/WallBridgeTreatment.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <strings.h>

namespace {

bool TitleHas(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

// The working set's thermal method switched for one collection and put back on every way out.
class CThermalMethodSwitch {
public:
  // With `on` false or a null `ws` the member stays null, and neither the constructor nor the
  // destructor touches anything. Otherwise the method is 0 for exactly as long as this object
  // lives, so the enclosing braces at the point of use decide what is collected under it.
  CThermalMethodSwitch(TWorkSet* ws, bool on) : m_ws(on ? ws : nullptr) {
    if (m_ws) {
      m_saved = m_ws->GetThermalMethod();
      m_ws->SetThermalMethod(0);
    }
  }
  ~CThermalMethodSwitch() {
    if (m_ws)
      m_ws->SetThermalMethod(m_saved);
  }
  // A copy would write the saved method back a second time, at the end of its own life.
  CThermalMethodSwitch(const CThermalMethodSwitch&) = delete;
  CThermalMethodSwitch& operator=(const CThermalMethodSwitch&) = delete;

private:
  TWorkSet* m_ws;
  int m_saved = 0;
};

int CheckModeOf(const CReportItem& item) {
  const auto* c = dynamic_cast<const CRConstructionItem*>(&item);
  return c ? c->GetCheckMode() : 0;
}

// Items of another class count as list mode 1, and as check mode 0 in CheckModeOf. The rules below
// then treat them as constructions listed one by one and judged as a whole.
int ListModeOf(const CReportItem& item) {
  const auto* c = dynamic_cast<const CRConstructionItem*>(&item);
  return c ? c->GetListMode() : 1;
}

// Nothing to check: either no requirement level is set, or the limit table has no rows and its
// single value has no kind either.
bool ValidationEmpty(const CReportItem& item) {
  const CRValidation& v = item.GetValidation();
  return v.m_iReq == 0 || (v.m_table.GetRows().Length() == 0 && v.m_table.GetValue().GetKind() == CROperand::kNone);
}

} // namespace

CConstructTableReport::CConstructTableReport(CEnergyReport* report)
    : m_pReport(report), m_pBuilding(report ? report->m_pBuilding : nullptr),
      m_pWriter(report ? &report->m_writer : nullptr) {}

CConstructTableReport::CConstructTableReport(SEBuilding* building, CWordWriter* writer)
    : m_pBuilding(building), m_pWriter(writer) {}

// The building's own working set comes before the current one. The result may be null, and callers
// here test for that.
TWorkSet* CConstructTableReport::WorkSet() const {
  if (m_pBuilding && m_pBuilding->GetWorkSet())
    return m_pBuilding->GetWorkSet();
  return GetCurWorkSet();
}

TMatStruct* CConstructTableReport::FindStruct(long id) const {
  TWorkSet* ws = WorkSet();
  return ws ? ws->m_structLib.GetStruct(id, nullptr) : nullptr;
}

// `k` is written even when the answer is false. The result only tells whether the value is above
// 1e-6 and so fit to print or divide by.
bool CConstructTableReport::StructK(TMatStruct& st, double& k) {
  k = st.IsUnderGndStruct() ? st.CalcK() : st.GetUValue(0);
  return k > 1e-6;
}

// Takes over the decimals an item asks for R, K and D. A missing attribute, or a precision outside
// 0 to 6, leaves the present value in place.
void CConstructTableReport::TakeItemPrecisions(const CReportItem& item) {
  if (const auto* c = dynamic_cast<const CRConstructionItem*>(&item))
    m_iListProps = c->GetListProps();
  const std::pair<const char*, int*> fields[] = {{"R", &m_nRPrec}, {"K", &m_nKPrec}, {"D", &m_nDPrec}};
  for (const auto& [brief, prec] : fields)
    if (const CRItemAttrib* a = item.FindAttribByBrief(brief); a && a->m_nPrec >= 0 && a->m_nPrec <= 6)
      *prec = a->m_nPrec;
}

bool CConstructTableReport::HasRequirement(const CReportItem& item) const { return item.GetValidation().m_iReq != 0; }

bool CConstructTableReport::HasOrientSubItems(const CReportItem& /*item*/) const { return false; }

// Kind 1 is the layer tables, kind 2 the list or average summary. The answer for kind 2 depends on
// m_nStructs, so WriteSections must count the constructions before asking.
bool CConstructTableReport::WantsSection(const CReportItem& item, int kind) const {
  const int list = ListModeOf(item), check = CheckModeOf(item);
  if (kind == 1)
    return list == 1;
  const std::string& title = item.GetTitle();
  if (TitleHas(title, "地面") && TitleHas(title, "接触室外顶板") && TitleHas(title, "接触室外底板") && TitleHas(title, "栏板"))
    return false;
  // With the corrected wall mean K switched on, coating modes 5 and 6 force the summary for walls,
  // even for a single construction.
  const int coating = CVesStdSetting::g_stdSet.GetHeatReflectModiMode();
  if (GetCurEnvSetting().IsModiWallAvgK() && TitleHas(title, "外墙") && (coating == 5 || coating == 6))
    return true;
  if (HasOrientSubItems(item))
    return true;
  // In list mode 1 the summary needs check mode 0 or 3 and at least two constructions. Three
  // constructions with check mode 0 get one; a single construction, or check mode 1, does not. Any
  // other list mode always gets it.
  return !(list == 1 && ((check != 0 && check != 3) || m_nStructs <= 1));
}

// Decides which table carries the verdict. In list mode 1 with check mode 0, a single construction
// is judged under its layer table, while three are judged once under the summary. Check modes 1
// and 3 put a verdict under each layer table and none under the summary.
bool CConstructTableReport::NeedsCheckRows(const CReportItem& item, int kind, int /*orient*/) const {
  if (ValidationEmpty(item))
    return false;
  const int list = ListModeOf(item), check = CheckModeOf(item);
  if (kind == 1)
    return check == 1 || check == 3 || (list == 1 && m_nStructs == 1);
  if (kind == 2)
    return check == 0 && (list == 0 || m_nStructs > 1 || HasOrientSubItems(item));
  return false;
}

// Returns the verdict for one trailer and also merges it into m_status, which ConclusionStatus
// later reads. So call it once per trailer written: an extra call would count a trailer that is
// not on the page.
int CConstructTableReport::EvaluateConstruction(CReportItem& item, TMatStruct* st, std::string& requirement) {
  int status = 0;
  requirement = item.GetValidateDesc();
  auto* c = dynamic_cast<CRConstructionItem*>(&item);
  if (st && c && (c->GetCheckMode() == 1 || c->GetCheckMode() == 3)) {
    // Each construction judged by its own K, D and R against the item's limits.
    CRItemCheckList checks;
    DStack<TMatStruct> one;
    one.Append(st);
    status = c->ValidateStructs(checks, item.GetTitle(), one);
    // The item's general description stays as the requirement unless the construction's own check
    // supplies a text.
    if (checks.Length() > 0 && !checks[0].m_sRequire.empty())
      requirement = checks[0].m_sRequire;
  } else {
    CRItemCheckList checks;
    status = item.Validate(checks, m_pBuilding);
  }
  m_status = MergeCheckStatus(m_status, status);
  // A count of zero tells ConclusionStatus that m_status was never filled and cannot be used.
  ++m_nTrailers;
  return status;
}

namespace {

// The figure the item's check compares when the standard's wall limit is a mean K with the structural
// thermal bridges ("K=…; 热桥：…", the check row's own text), or empty: the average table above it
// totals the constructions' own K, and the page says which figure the verdict judged.
std::string BridgedMeanText(CReportItem& item, SEBuilding* building) {
  if (!WallBridgeTreatmentApplies())
    return {};
  // Validates into a local list only, so m_status and the trailer count are left alone.
  CRItemCheckList checks;
  item.Validate(checks, building);
  for (int i = 0; i < checks.Length(); ++i)
    if (checks[i].m_pItem == &item && checks[i].m_sValue.find("热桥：") != std::string::npos)
      return checks[i].m_sValue;
  return {};
}

} // namespace

// The leading :: on the last call reaches the free function of the same name, which this member
// would otherwise hide. EvaluateConstruction has to run before it because it fills both the
// requirement text and the status.
void CConstructTableReport::WriteCheckTrailer(CReportItem& item, CWordTable& table, int row, int kind, int orient,
                                              TMatStruct* st) {
  (void)kind;
  (void)orient;
  std::string requirement;
  const int status = EvaluateConstruction(item, st, requirement);
  ::WriteCheckTrailer(table, row, m_colTextFirst, "标准依据", item, requirement, status);
}

// Follows the order of the mean and removes repeats by construction id: ids 7, 9, 7 give two
// tables, for 7 and then 9.
void CConstructTableReport::WriteLayerTablesOfMean(SCalMeanValue& mean, CReportItem& item, int level,
                                                   bool withTrailer) {
  std::set<long> written;
  for (int i = 0; i < mean.Length(); ++i) {
    const long id = mean[i]->m_iStructId;
    TMatStruct* st = FindStruct(id);
    if (!st || !written.insert(id).second)
      continue; // a construction the library lacks is skipped; each construction once
    StructHeading(st->GetName(), level);
    AddLayerTable(*st, item, &mean, withTrailer);
  }
}

// Here repeats are recognised by pointer, not by id. The trailer question is asked once, since its
// answer is the same for the whole list.
void CConstructTableReport::WriteLayerTablesOfList(DStack<TMatStruct>& used, CReportItem& item, int level) {
  std::set<TMatStruct*> written;
  const bool trailer = NeedsCheckRows(item, 1, -1);
  for (int i = 0; i < used.Length(); ++i) {
    TMatStruct* st = used[i];
    if (!st || !written.insert(st).second)
      continue;
    StructHeading(st->GetName(), level);
    AddLayerTable(*st, item, nullptr, trailer);
  }
}

// In a book of its own this is a real heading. In a template it is a numbered note line, `level`
// is ignored, and the numbering of the constructions below it starts again at 1.
void CConstructTableReport::SectionHeading(CReportItem& item, const std::string& text, int level) {
  if (!m_bTemplate) {
    Writer().AppendHeading(text, level, true);
    return;
  }
  const auto* c = dynamic_cast<const CRConstructionItem*>(&item);
  // Style 2 is for a child item in list mode 1 whose layer tables carry no verdict; everything
  // else takes style 1.
  const int style = (item.GetParent() && c && c->GetListMode() == 1 && !NeedsCheckRows(item, 1, -1)) ? 2 : 1;
  Writer().TypeText(FormatNoteLine(++m_nSectionNote, text, style));
  m_nStructNote = 0;
}

void CConstructTableReport::StructHeading(const std::string& name, int level) {
  if (m_bTemplate)
    Writer().TypeText(FormatNoteLine(++m_nStructNote, name, 4));
  else
    Writer().AppendHeading(name, level, true);
}

// Marks the paragraph at the cursor as the place where the next table goes. With a report the
// number comes from its running counter, so several writers on one report do not reuse a name;
// without one it follows the number of marks held here.
void CConstructTableReport::AddTemplateMark() {
  const long at = Writer().GetSelectionStart();
  // Over the paragraph mark, not collapsed: text written in front of it moves it along.
  Writer().SelectRange(at, at + 1);
  const std::string name = StrFormat("构造表书签%d", m_pReport ? ++m_pReport->m_nConstructMark
                                                               : static_cast<int>(m_marks.size()) + 1);
  // Only names the writer accepted are kept, so ToPlace and the final clean-up work with bookmarks
  // that exist.
  if (Writer().AddBookmark(name))
    m_marks.push_back(name);
  // Collapses the cursor to the front of the marked paragraph, so what is typed next goes ahead of
  // it.
  Writer().SelectRange(at, at);
}

// Returns the cursor to where output continues: the newest mark in a template, otherwise the end
// of the document.
void CConstructTableReport::ToPlace() {
  if (!m_bTemplate || m_marks.empty()) {
    Writer().GoToEnd();
    return;
  }
  Writer().GoToBookmark(m_marks.back());
  const long at = Writer().GetSelectionStart();
  Writer().SelectRange(at, at);
}

// Closes the current block and opens the next. In a template it adds a line ahead of the newest
// mark and sets a further mark, which ToPlace then uses because it reads the last one.
void CConstructTableReport::NextPlace() {
  if (!m_bTemplate || m_marks.empty()) {
    Writer().GoToEnd();
    Writer().NewParagraph();
    return;
  }
  ToPlace();
  Writer().TypeText("\r\n");
  AddTemplateMark();
}

// The order matters: collect the constructions, count them, set the row flags, then ask which
// sections are wanted and write them. Without data the item's own "none" text is typed and false
// returned; both callers go on to the conclusion regardless.
bool CConstructTableReport::WriteSections(CReportItem& item, int level) {
  TakeItemPrecisions(item);
  m_sChsName = item.GetChsName();
  std::string group = item.GetTitle();
  // The word is stripped so that group names can be built on it: "外墙构造" becomes "外墙", and later
  // "外墙相关构造" or "外墙平均热工特性".
  ReplaceAll(group, "构造", "");
  auto* c = dynamic_cast<CRConstructionItem*>(&item);
  TWorkSet* ws = WorkSet();
  const int method = ws ? ws->GetThermalMethod() : 0;
  const bool considerRQ = GetCurEnvSetting().GetConsiderRQ() == CCurEnvSetting::YN_YES;
  SCalMeanValue mean;
  DStack<TMatStruct> used;
  m_pMean = &mean;
  // m_pMean points at a local object. This guard is declared after `mean`, so it is destroyed
  // first and clears the pointer on every return before the object goes away.
  struct SMeanReset {
    SCalMeanValue*& p;
    ~SMeanReset() { p = nullptr; }
  } reset{m_pMean};

  auto noData = [&] {
    Writer().TypeText(item.GetNoneInfo());
    Writer().TypeText("\r\n");
  };

  // Beams and columns get layer tables only, with no summary, bridge table or calculation text.
  if (IsGirderColKey(group)) {
    int ok = 0;
    {
      // Methods 2 and 5 are set to 0 just for the collection. The inner block ends before the
      // tables are written, so those see the real method again.
      CThermalMethodSwitch sw(ws, method == 2 || method == 5);
      ok = c ? c->GetStructDat(mean, used, m_pBuilding) : 0;
    }
    if (!ok) {
      noData();
      return false;
    }
    // Counts entries, not distinct constructions: a mean holding the same id twice counts as 2
    // though one layer table is written. It must be set before NeedsCheckRows is asked.
    m_nStructs = mean.Length() > 0 ? mean.Length() : used.Length();
    if (mean.Length() > 0)
      WriteLayerTablesOfMean(mean, item, level, NeedsCheckRows(item, 1, -1));
    else
      WriteLayerTablesOfList(used, item, level);
    return true;
  }
  if (!c || !c->GetStructDat(mean, used, m_pBuilding)) {
    noData();
    return false;
  }
  m_nStructs = mean.Length() > 0 ? mean.Length() : used.Length();
  m_sBridgedMean = c->WorkingKey() == "外墙" ? BridgedMeanText(item, m_pBuilding) : std::string();
  const int coating = CVesStdSetting::g_stdSet.GetHeatReflectModiMode();
  const CCurEnvSetting& env = GetCurEnvSetting();
  if (m_bTemplate) {
    m_bCoatingRow = TitleHas(m_sChsName, "外墙") && env.IsModiWallAvgK();
    m_bLinearBridges = !considerRQ && (method == 2 || method == 5);
  } else {
    // Outside a template a roof gets the row as well, but only in coating modes 5 and 6; a wall
    // needs no particular mode.
    m_bCoatingRow = (TitleHas(m_sChsName, "外墙") && env.IsModiWallAvgK()) ||
                    (TitleHas(m_sChsName, "屋顶") && env.IsModiRoofK() && (coating == 5 || coating == 6));
    if (!considerRQ && (method == 2 || method == 5)) {
      CLinTherItems bridges;
      bridges.Add(mean);
      m_bLinearBridges = bridges.Length() > 0;
    } else if (!considerRQ && (method == 4 || method == 6 || method == 7)) {
      // Methods 4, 6 and 7 raise both flags without looking for bridge items in the mean. The
      // bridge section further down still tests for an empty list before it writes a heading.
      m_bLinearBridges = true;
      m_bBridgesInK = true;
    }
  }

  const bool kind1 = WantsSection(item, 1), kind2 = WantsSection(item, 2);
  int tableLevel = level;
  if (kind1) {
    // A heading for the group is only needed to set it apart from the summary. When both are
    // written the constructions move one level down, for example from 3 to 4.
    if (kind2) {
      SectionHeading(item, group + "相关构造", level);
      ++tableLevel;
    }
    adsout << " 正在输出" << group << "相关构造，请稍候...\n";
    if (mean.Length() > 0)
      WriteLayerTablesOfMean(mean, item, tableLevel, NeedsCheckRows(item, 1, -1));
    else
      WriteLayerTablesOfList(used, item, tableLevel);
    if (TitleHas(m_sChsName, "外墙") && CVesStdSetting::g_stdSet.GetLTReportBeamColumn() &&
        (method == 2 || (method >= 4 && method <= 7)) && m_pBuilding) {
      // The beams, columns and slab bridges of the walls with their own layer tables.
      SCalMeanValue parts[3];
      DStack<TMatStruct> none;
      bool all = true;
      {
        CThermalMethodSwitch sw(ws, true);
        const char* keys[] = {"梁柱", "热桥梁", "热桥板"};
        // The call stands first in the && chain so that each of the three keys is collected even
        // after an earlier one failed. One failed or empty part still leaves `all` false, and then
        // none of the three is written.
        for (int k = 0; k < 3; ++k)
          all = GetStructDatByKey(m_pBuilding, keys[k], parts[k], none, Vesk::kOrientUndetermined) &&
                parts[k].Length() > 0 && all;
      }
      if (all) {
        CRValidation& v = const_cast<CRValidation&>(item.GetValidation());
        const int req = v.m_iReq;
        const bool bridgesOn = m_bLinearBridges;
        // With the requirement at 0 and the bridges off, these extra tables carry neither. Both
        // must be restored afterwards: Write and WriteToTemplate read the same requirement later
        // and would drop the conclusion row if it stayed 0.
        v.m_iReq = 0;
        m_bLinearBridges = false;
        for (auto& p : parts)
          WriteLayerTablesOfMean(p, item, tableLevel, false);
        v.m_iReq = req;
        m_bLinearBridges = bridgesOn;
      }
    }
  }

  if (m_bLinearBridges && m_bBridgeSection) {
    CLinTherItems bridges;
    bridges.Add(mean);
    if (bridges.Length() > 0) {
      SectionHeading(item, group + "线性热桥", level);
      adsout << " 正在输出" << group << "线性热桥，请稍候...\n";
      WriteLinearBridgeTable(bridges, item);
    }
  }

  std::string calTitle = c->GetCalTitle(), calDesc = c->GetCalDesc();
  if (!m_bTemplate && !calTitle.empty() && !calDesc.empty() && m_pReport) {
    // Method 2 replaces both the heading and the reference text named by the item, but only when
    // the item had both to begin with.
    if (method == 2) {
      calTitle = "标准指定的外墙平均传热系数计算方法";
      calDesc = "线性传热计算方法";
    }
    Writer().AppendHeading(calTitle, level, true);
    m_pReport->m_writer.CopyReferenceText(calDesc);
    Writer().TypeText("\r\n");
  }

  if (kind2) {
    if (kind1) {
      SectionHeading(item, group + "平均热工特性", level);
      adsout << " 正在输出" << group << "平均热工特性，请稍候...\n";
    }
    // An empty mean means the collection filled `used` instead, so the constructions are listed
    // without an average.
    if (mean.Length() == 0)
      WriteListTable(used, item);
    else
      WriteAverageSection(mean, item);
    // The notes belong after the table, so the cursor is first brought back to the output place.
    ToPlace();
    if (!m_sBridgedMean.empty())
      Writer().TypeText("注：表中为各构造自身的平均传热系数；校核所用的平均传热系数(含结构性热桥)：" + m_sBridgedMean + "\r\n");
    if (mean.HasExR_Insulate_HaiNan())
      Writer().TypeText("注：R'为盈速粒保温涂料当量热阻。R'=a/K-0.14，其中a，南向取3.95，东（西）向取2.35，"
                        "北向取3.22，水平面取1.17。\r\n");
    NextPlace();
  }
  return true;
}

// Combines the verdicts on the page with those of the child items. `req` ends as the highest level
// found: an item at 1 with a child at 2 gives 2.
int CConstructTableReport::ConclusionStatus(CReportItem& item, int& req) {
  int status = m_status;
  if (m_nTrailers == 0) {
    // No table carried the check (its constructions are not in the library, or no table asks for a
    // trailer): the item's own verdict, never "不需要" for a check that was not shown.
    CRItemCheckList checks;
    status = item.Validate(checks, m_pBuilding);
  }
  req = item.GetValidation().m_iReq;
  XList<CReportItem>& children = item.GetChildren();
  for (int i = 0; i < children.Length(); ++i) {
    CRItemCheckList checks;
    int s = children[i].Validate(checks, m_pBuilding);
    // A failed child that may be traded off is changed before the merge, so it does not count as a
    // plain failure.
    if (s == -1 && children[i].IfCanTradeOff())
      s = -3;
    status = MergeCheckStatus(status, s);
    req = std::max(req, children[i].GetValidation().m_iReq);
  }
  return status;
}

// WriteSections has to come first, because its trailers fill the status that ConclusionStatus
// reads. An item without a requirement gets its tables but no conclusion row.
int CConstructTableReport::Write(CReportItem& item, CConclusionRowList& rows, int level) {
  m_bTemplate = false;
  WriteSections(item, level);
  if (!HasRequirement(item))
    return 0;
  int req = 0;
  int status = ConclusionStatus(item, req);
  // The text is made from the status before a tradable failure becomes -3, so the row's wording
  // and its status code can differ.
  const std::string text = GetCheckStatusText(status, req);
  if (status == -1 && item.IfCanTradeOff())
    status = -3;
  rows.push_back(std::make_unique<CConclusionRow>(item.GetTitle(), text, status, req));
  return 0;
}

int CConstructTableReport::WriteToTemplate(CReportItem& item, CConclusionRowList& rows) {
  const std::string& name = item.GetChsName();
  // The first match wins, so the order of the tests matters for a name that contains two of the
  // words.
  const char* key = TitleHas(name, "外墙")                              ? "外墙"
                    : TitleHas(name, "屋顶")                            ? "屋顶"
                    : TitleHas(name, "挑空楼板")                        ? "挑空楼板"
                    : TitleHas(name, "凸窗顶板") || TitleHas(name, "凸窗板") ? "凸窗板"
                                                                   : "屋顶";
  const auto* c = dynamic_cast<const CRConstructionItem*>(&item);
  // An explicit position is used as it stands. The suffix is added only to the default, giving for
  // instance "外墙构造表位置".
  const std::string position =
      !m_sPosition.empty() ? m_sPosition : (c ? c->WorkingKey() : item.GetTitle()) + "构造表位置";
  if (!Writer().GoToBookmark(position)) {
    adsout << " 找不到" << position << "\n";
    if (m_pReport && HasRequirement(item))
      m_pReport->m_conclusions[key] = "未计算"; // a check the book does not show is no pass
    return 0;
  }
  m_bTemplate = true;
  m_marks.clear();
  m_nSectionNote = m_nStructNote = 0;
  // Output starts behind the position bookmark, on a line of its own that receives the first mark.
  const long end = Writer().GetSelectionEnd();
  Writer().SelectRange(end, end);
  Writer().TypeText("\r\n");
  AddTemplateMark();
  // The level has no effect here, since both heading methods type note lines in a template.
  WriteSections(item, 4);
  // The numbered bookmarks only led the tables to their place.
  for (const std::string& mark : m_marks)
    Writer().DeleteBookmark(mark);
  // The bookmarks are gone from the document, so their names must not be left for ToPlace to look
  // up.
  m_marks.clear();
  if (!HasRequirement(item))
    return 0;
  int req = 0;
  int status = ConclusionStatus(item, req);
  const std::string text = GetCheckStatusText(status, req);
  if (status == -1 && item.IfCanTradeOff())
    status = -3;
  rows.push_back(std::make_unique<CConclusionRow>(item.GetTitle(), text, status, req));
  if (m_pReport)
    m_pReport->m_conclusions[key] = text;
  return 0;
}

// A single roof construction with the insulating coating gets no verdict under its layer table. If
// no other table carries one, ConclusionStatus validates the item itself. m_pMean is set only
// while WriteSections runs, hence the null test.
bool CRoofConstructTableReport::NeedsCheckRows(const CReportItem& item, int kind, int orient) const {
  if (kind == 1 && m_nStructs == 1 && m_pMean && m_pMean->HasExR_Insulate_HaiNan())
    return false;
  return CConstructTableReport::NeedsCheckRows(item, kind, orient);
}

// Each item gets a fresh writer, so status, trailer count and flags do not carry over from one
// section to the next. The whole name is compared, so a longer name that merely contains "外墙构造"
// takes the general writer.
void WriteConstructionSection(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth) {
  const std::string& name = item.GetChsName();
  if (strcasecmp(name.c_str(), "屋顶构造") == 0) {
    CRoofConstructTableReport writer(&report);
    writer.Write(item, rows, depth);
  } else if (strcasecmp(name.c_str(), "外墙构造") == 0) {
    CWallConstructTableReport writer(&report);
    writer.Write(item, rows, depth);
  } else {
    CConstructTableReport writer(&report);
    writer.Write(item, rows, depth);
  }
}
