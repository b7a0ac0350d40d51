// CWinRatioReport.cpp - the window-to-wall ratio table by orientation.
#include "envelope/CWinRatioReport.h"

#include "envelope/WindowTable.h"
#include "report/ReportSupport.h"
#include "report/SectionConventions.h"
#include "writer/CWordTable.h"

#include "app/TextHelpers.h"
#include "library/CompareFloat.h"
#include "model/ModelModes.h"
#include "model/SEBuilding.h"
#include "model/StdPredicates.h"
#include "rules/framework/CReportItem.h"
#include "rules/items/CRWinRatioItem.h"

namespace {

// A limit above 1 (100 %) asks nothing; a limit of 1 within this nudge is still a requirement.
constexpr double kNoLimitNudge = 0.00001;
// Walls of this area or less give no ratio (m²).
constexpr double kNoWall = 0.001;
// Facades with less wall than this have nothing to judge (m²).
constexpr double kNoFacade = 0.1;
// Bay ratios closer than this are equal: the first bay in storey and room order stands for them.
constexpr double kBayTie = 1e-9;

struct SRatioKey {
  const char* key;
  int orient; // Vesk::OrientType; -1 all orientations
  const char* facade; // the facade's name under the 2015 public-building standard
};
constexpr SRatioKey kKeys[] = {
    {"窗墙比-南向", 1, "立面3"}, {"窗墙比-北向", 3, "立面4"}, {"窗墙比-东向", 0, "立面1"},
    {"窗墙比-西向", 2, "立面2"}, {"窗墙比-平均", -1, ""},
};

std::string LabelOf(const std::string& key) {
  const size_t dash = key.find('-');
  return dash == std::string::npos ? key : key.substr(dash + 1);
}

const char* FacadeOf(const std::string& label) {
  for (const SRatioKey& k : kKeys)
    if (LabelOf(k.key) == label)
      return k.facade;
  return "";
}

} // namespace

void JudgeRatioRow(CRWinRatioDat& row, bool judge, double limit, double base, int req) {
  row.m_sRatio.clear();
  row.m_sLimit = "－";
  row.m_sResult = "－";
  row.m_iFlag = 1;
  if (!judge)
    return;
  row.m_sLimit = limit + kNoLimitNudge > 1.0 ? "不要求" : Dbl2Str(limit, row.m_nPrec);
  const int status = CompareFullValue(row.m_dRatio, limit) <= 0 ? 1 : -1;
  if (base < kNoFacade) {
    row.m_sResult = "无";
    return;
  }
  row.m_sRatio = ftoaAgainstLimit(row.m_dRatio, limit, row.m_nPrec, status == -1);
  bool pass = true;
  row.m_sResult = GetCheckStatusTextEx(status, req, pass);
  row.m_iFlag = pass ? 1 : 0;
}

int RatioItemStatus(CReportItem& item, SEBuilding* building, std::string& requirement) {
  CRVarableList vars;
  item.AppendParameters(vars);
  requirement = item.GetValidateDesc(vars);
  CRItemCheckList checks;
  return item.Validate(checks, building);
}

int CWinRatioReport::CollectRows(const CReportItem& item) {
  m_rows.clear();
  const SEBuilding* building = m_pReport->m_pBuilding;
  const auto* ratioItem = dynamic_cast<const CRWinRatioItem*>(&item);
  for (const SRatioKey& k : kKeys) {
    const CRItemAttrib* a = item.FindAttribByKey(k.key);
    if (!a)
      continue;
    CRWinRatioDat row;
    row.m_sName = LabelOf(k.key);
    row.m_nPrec = a->m_nPrec;
    if (building) {
      row.m_dEnvelopArea = building->CalEnvelopArea(k.orient);
      row.m_dWinArea = building->CalWinArea(k.orient);
      row.m_dValue2 = building->CalDoorArea(k.orient);
    }
    row.m_dRatio = row.m_dEnvelopArea > kNoWall ? row.m_dWinArea / row.m_dEnvelopArea : 0.0;
    JudgeRatioRow(row, a->m_compare != 0, a->m_dLimit, row.m_dEnvelopArea, m_iReq);
    // The rule file asks for this ratio to be judged against a limit that has no value: no verdict.
    if (ratioItem && ratioItem->HasUnvaluedLimit(*a) && row.m_dEnvelopArea >= kNoFacade)
      row.m_sResult = GetCheckStatusText(-2, m_iReq);
    m_rows.push_back(row);
  }
  return static_cast<int>(m_rows.size());
}

int CWinRatioReport::Write(CReportItem& item, CConclusionRowList& rows, int level) {
  CModelModeGuard<> areaMode(g_iSpcAreaMode, 1);
  m_iReq = item.GetValidation().m_iReq;
  WritePlain(item, rows, level, IsPublic2015GB_LMTmp() != 0);
  return 0;
}

void CWinRatioReport::WritePlain(CReportItem& item, CConclusionRowList& rows, int level, bool facade) {
  if (CollectRows(item) == 0)
    return;
  CWordWriter& writer = m_pReport->m_writer;
  writer.AppendHeading(item.GetTitle(), level);
  const bool req = m_iReq != 0;
  std::vector<std::string> header = {"朝向"};
  if (facade)
    header.push_back("立面");
  for (const char* h : {"窗面积(㎡)", "墙面积(㎡)", "窗墙比"})
    header.push_back(h);
  if (req) {
    header.push_back("限值");
    header.push_back("结论");
  }
  std::vector<double> widths;
  if (facade)
    widths = req ? std::vector<double>{56.6, 64.807, 79.24, 79.24, 56.6, 50.94, 79.24}
                 : std::vector<double>{82.636, 90.843, 105.276, 105.276, 82.636};
  else
    widths = req ? std::vector<double>{70.467, 79.24, 79.24, 79.24, 79.24, 79.24}
                 : std::vector<double>{110.087, 118.86, 118.86, 118.86};
  const int cols = static_cast<int>(header.size());
  const int count = 1 + static_cast<int>(m_rows.size()) + (req ? 3 : 0);
  CWordTable table = writer.AddTableWithHeader(count, cols, widths, header, 1);
  table.SetColumnShading(1, CWordTable::kHeaderShading);
  int r = 2;
  for (const CRWinRatioDat& row : m_rows) {
    int c = 1;
    table.SetCellText(r, c++, row.m_sName);
    if (facade)
      table.SetCellText(r, c++, FacadeOf(row.m_sName));
    table.SetCellDouble(r, c++, row.m_dWinArea, row.m_nPrec);
    table.SetCellDouble(r, c++, row.m_dEnvelopArea, row.m_nPrec);
    table.SetCellText(r, c++, row.RatioText());
    if (req) {
      table.SetCellText(r, c++, row.m_sLimit);
      table.SetCellText(r, c++, row.m_sResult, row.m_iFlag == 0);
    }
    ++r;
  }
  if (req) {
    m_status = RatioItemStatus(item, m_pReport->m_pBuilding, m_sRequire);
    m_sConclusion = GetCheckStatusText(m_status, m_iReq);
    WriteCheckTrailer(table, r, 3, "《标准》依据", item, m_sRequire, m_status);
    FillTableFromTabContent(table, item);
    for (int t = r; t < r + 3; ++t) {
      table.AddMergeCell(t, 1, t, 2);
      table.AddMergeCell(t, 3, t, cols);
    }
    table.ApplyMerges();
    AppendConclusionRow(rows, item, m_sConclusion, m_status);
  }
  writer.GoToEnd();
  WriteBayTable(item);
  if (ItemWantsWindowTable(item))
    WriteWindowTable(*m_pReport, level);
}

void CWinRatioReport::WriteBayTable(const CReportItem& item) {
  const auto* ratioItem = dynamic_cast<const CRWinRatioItem*>(&item);
  if (!ratioItem || ratioItem->GetBays().empty())
    return;
  // Each orientation with bays, in the order of the orientation table: its worst bay, or its
  // largest ratio when the orientation's limit has no value.
  std::vector<const CRBayWinRatioDat*> worst;
  for (const SRatioKey& k : kKeys) {
    if (k.orient < 0)
      continue;
    const CRBayWinRatioDat* w = ratioItem->GetWorstBay(k.orient);
    if (!w)
      for (const CRBayWinRatioDat& b : ratioItem->GetBays())
        if (b.m_iOrient == k.orient && (!w || b.m_dRatio > w->m_dRatio + kBayTie))
          w = &b;
    if (w)
      worst.push_back(w);
  }
  if (worst.empty())
    return;
  CWordWriter& writer = m_pReport->m_writer;
  writer.TypeText("各朝向最不利开间的窗墙面积比（按建筑开间计算）：");
  writer.NewParagraph();
  const bool req = m_iReq != 0;
  std::vector<std::string> header = {"朝向", "最不利开间", "窗面积(㎡)", "墙面积(㎡)", "窗墙比"};
  std::vector<double> widths = {56.6, 121.467, 72.15, 72.15, 72.15};
  if (req) {
    header.push_back("限值");
    header.push_back("结论");
    widths = {56.6, 99.0, 62.2, 62.2, 62.2, 62.2, 62.267};
  }
  const int cols = static_cast<int>(header.size());
  CWordTable table = writer.AddTableWithHeader(1 + static_cast<int>(worst.size()), cols, widths, header, 1);
  int r = 2;
  for (const CRBayWinRatioDat* b : worst) {
    int c = 1;
    table.SetCellText(r, c++, b->m_sOrient);
    table.SetCellText(r, c++, b->Where());
    table.SetCellDouble(r, c++, b->m_dWinArea, b->m_nPrec);
    table.SetCellDouble(r, c++, b->m_dWallArea, b->m_nPrec);
    table.SetCellText(r, c++, b->RatioText());
    if (req) {
      if (!b->m_bHasLimit) {
        table.SetCellText(r, c++, "－");
        table.SetCellText(r, c++, GetCheckStatusText(-2, m_iReq));
      } else {
        table.SetCellText(r, c++, Dbl2Str(b->m_dLimit, b->m_nPrec));
        bool pass = true;
        table.SetCellText(r, c++, GetCheckStatusTextEx(b->m_bOk ? 1 : -1, m_iReq, pass), !b->m_bOk);
      }
    }
    ++r;
  }
  writer.GoToEnd();
}

int CWinRatioReport::WriteToTemplate(CReportItem& item, CConclusionRowList& rows) {
  CModelModeGuard<> areaMode(g_iSpcAreaMode, 1);
  m_iReq = item.GetValidation().m_iReq;
  if (CollectRows(item) == 0)
    return 0;
  CWordTable table;
  if (!FindTemplateTable(m_pReport->m_writer, "窗墙面积比计算表", table))
    return 0;
  int r = 3;
  for (const CRWinRatioDat& row : m_rows) {
    table.SetCellDouble(r, 2, row.m_dWinArea, row.m_nPrec);
    table.SetCellDouble(r, 3, row.m_dValue2, row.m_nPrec);
    table.SetCellDouble(r, 4, row.m_dEnvelopArea, row.m_nPrec);
    table.SetCellText(r, 5, row.RatioText());
    ++r;
  }
  m_status = RatioItemStatus(item, m_pReport->m_pBuilding, m_sRequire);
  m_sConclusion = GetCheckStatusText(m_status, m_iReq);
  if (m_status != 0) {
    table.SetCellText(9, 2, m_sConclusion, !IsPassStatus(m_status));
  } else {
    table.DeleteRow(9, 1);
    table.DeleteRow(8, 1);
  }
  AppendConclusionRow(rows, item, m_sConclusion, m_status);
  m_pReport->m_conclusions["窗墙比"] = m_sConclusion;
  return 1;
}
