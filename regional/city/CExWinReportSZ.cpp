// CExWinReportSZ.cpp - the external window tables and checks of the Shenzhen book.
#include "city/CExWinReportSZ.h"

#include "city/CEnergyReportSZ.h"
#include "city/SZLimits.h"
#include "city/SZWinLimits.h"

#include "writer/CStopException.h"
#include "writer/CWordTable.h"
#include "writer/CWordWriter.h"

#include "app/CurWorkSet.h"
#include "library/CompareFloat.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "model/SCalItem.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "model/SEEnclosure.h"
#include "model/SEStorey.h"
#include "model/SEWindow.h"
#include "records/SEExtShading.h"
#include "rules/framework/CReportItem.h"
#include "rules/framework/CReportRule.h"
#include "rules/language/CRItemCheck.h"
#include "settings/COpeningType.h"
#include "settings/CVesStdSetting.h"
#include "settings/CWinStructTrans.h"
#include "settings/TWorkSet.h"

#include "cad/EdPrompts.h"

#include "base/AdsOut.h"

namespace {

// Turns the building's window items into distinct material rows and one group per orientation,
// then writes the Word tables and verdicts from them. Run keeps the order: Collect fills m_mats
// and m_groups, which the tables and checks read, and CheckRuleItems sets the flags that
// WriteConclusions writes out. Public buildings are judged on each orientation's mean K and SC,
// residential ones on a single weighted SC and the building's window K. The verdicts are also
// ANDed into the report's shared m_result. WindowItems and Figure are virtual, so a subclass can
// supply other windows and figures.
const char* const kOrientText[] = {"东", "南", "西", "北"};

// Rows merge on this test, which is finer than the two decimals printed for areas: windows of
// 2.251 and 2.254 m² both print as 2.25 but stay separate rows.
bool Eq3(double a, double b) { return CompareFloat(a, b, 3) == 0; }

// A window K below this is none: the construction carries no whole-window K.
constexpr double kNoK = 0.001;

// Every row of the group has a K of its own.
bool HasKs(const SWinGroup& g) {
  // A group without rows passes this loop and returns true, so callers skip empty groups before
  // asking.
  for (const auto& r : g.rows)
    if (r->k < kNoK)
      return false;
  return true;
}

// The K of a cell, "－" when there is none.
void SetKCell(CWordTable& table, int row, int col, double k) {
  // Uses the same threshold as HasKs, so a row shown as "－" is also one that makes its group's
  // mean K unknown.
  if (k < kNoK)
    table.SetCellText(row, col, "－");
  else
    table.SetCellDouble(row, col, k, 3);
}

// Called once per table row. The exception is not caught in this class, so a break ends the whole
// section and can leave a table partly filled, with its queued merges not applied.
void BreakTest() {
  if (acedUsrBrk())
    throw CStopException();
}

// The verdict of a rule item as its own check row concludes: satisfied passes, unknown stays
// unknown, a failure fails; an item that needs no check judges nothing: "无" when its row says the
// building lacks the part, or when it gives no row at all (no windows, no curtain walls), else
// "不需要".
SZVerdict ItemVerdict(CReportItem& item, SEBuilding* building) {
  CRItemCheckList rows;
  const int status = item.Validate(rows, building);
  if (status == Vesk::kCheckSatisfied)
    return SZVerdict::kPass;
  if (status == Vesk::kCheckUnknown)
    return SZVerdict::kUnknown;
  // Any status other than the three named ones counts as a failure, so an unfamiliar code cannot
  // read as a pass.
  if (status != Vesk::kCheckNotNeeded)
    return SZVerdict::kFail;
  // The list can hold rows of other items, so only this item's rows count, and the first one with
  // a result text decides.
  for (int i = 0; i < rows.Length(); ++i)
    if (rows[i].m_pItem == &item && !rows[i].m_sResult.empty())
      return rows[i].m_sResult == SZConclusionText(SZVerdict::kNone) ? SZVerdict::kNone : SZVerdict::kNotNeeded;
  return rows.Length() == 0 ? SZVerdict::kNone : SZVerdict::kNotNeeded;
}

// The standard's weight of an orientation (0 to 3, east to north).
double OrientWeight(int orient) {
  const CVesStdSetting& s = CVesStdSetting::g_stdSet;
  switch (orient) {
  case 0:
    return s.GetScWeight(CVesStdSetting::W_EAST);
  case 1:
    return s.GetScWeight(CVesStdSetting::W_SOUTH);
  case 2:
    return s.GetScWeight(CVesStdSetting::W_WEST);
  default:
    return s.GetScWeight(CVesStdSetting::W_NORTH);
  }
}

} // namespace

std::string StripLabelSuffix(const std::string& label) {
  if (label.find("透光门") != std::string::npos)
    return label;
  // Only the last dash is considered, so "GC-1-0915" becomes "GC-1". A dash in first place is left
  // alone, as cutting there would return an empty label.
  const std::size_t dash = label.rfind('-');
  if (dash == std::string::npos || dash == 0)
    return label;
  // Characters, not bytes: the label is UTF-8.
  std::size_t after = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx; skipping them counts a three-byte Chinese
  // character once.
  for (std::size_t i = dash + 1; i < label.size(); ++i)
    if ((static_cast<unsigned char>(label[i]) & 0xC0) != 0x80)
      ++after;
  // "C1-1518" has four characters after the dash and becomes "C1"; "C1-12" has two and stays
  // whole.
  return after >= 4 ? label.substr(0, dash) : label;
}

bool SWinMatRow::Equals(const SWinMatRow& o, bool withSeal) const {
  return label == o.label && structName == o.structName && text1 == o.text1 && text2 == o.text2 && Eq3(k, o.k) &&
         Eq3(glassSC, o.glassSC) && Eq3(scz, o.scz) && Eq3(trans, o.trans) && (!withSeal || sealLevel == o.sealLevel);
}

// Without withK, rows that differ only in K fold together and the first one's K stands for both,
// which affects meanK but not the SC figures.
bool SWinRow::SameAs(const SWinRow& o, bool withK) const {
  return label == o.label && Eq3(area, o.area) && Eq3(scz, o.scz) && Eq3(hsc, o.hsc) && Eq3(vsc, o.vsc) &&
         Eq3(osc, o.osc) && Eq3(sc, o.sc) && (!withK || Eq3(k, o.k));
}

// Takes ownership of the row. When an equal row exists, only the floor codes and the count carry
// over and the new object is dropped on return.
void SWinGroup::Add(std::unique_ptr<SWinRow> row, bool withK) {
  bool merged = false;
  for (auto& r : rows)
    if (r->SameAs(*row, withK)) {
      r->storeys.AddFloorCodeList(row->storeys.GetCodes());
      // The count adds up windows as well as storeys: two equal windows on a storey that stands
      // for 5 floors give 10.
      r->count += row->count;
      merged = true;
      break;
    }
  if (!merged)
    rows.push_back(std::move(row));
  // The sums are rebuilt from all rows on each call, so merging needs no special case. Rows of 3 ×
  // 2.0 m² at SC 0.5 and 1 × 4.0 m² at SC 0.8 give an area of 10 and a mean SC of (3.0 + 3.2) / 10
  // = 0.62.
  double area = 0.0, sc = 0.0, k = 0.0;
  for (const auto& r : rows) {
    const double a = r->count * r->area;
    area += a;
    sc += a * r->sc;
    k += a * r->k;
  }
  totalArea = area;
  meanSC = area > 0.0001 ? sc / area : 1.0;
  meanK = area > 0.0001 ? k / area : 0.0;
}

// For weights 1 and 0.5, areas 10 and 20 and mean SCs 0.4 and 0.6, num is 4 + 6 = 10 and den is 10
// + 10 = 20, so the result is 0.5.
double GetOrientWeightedSC(const std::vector<std::unique_ptr<SWinGroup>>& groups) {
  double num = 0.0, den = 0.0;
  for (const auto& g : groups) {
    const double w = OrientWeight(g->orient);
    num += w * g->totalArea * g->meanSC;
    den += w * g->totalArea;
  }
  return den > 0.0001 ? num / den : 1.0;
}

void CExWinReportSZ::WindowItems(int orient, SCalMeanValue& items) const {
  if (SEBuilding* b = m_pReport->m_pBuilding)
    b->GetWinKSC(items, 1, static_cast<Vesk::OrientType>(orient), 0);
}

std::optional<double> CExWinReportSZ::Figure(const std::string& key) const {
  SEBuilding* b = m_pReport->m_pBuilding;
  double v = 0.0;
  // Only a return of exactly 1 counts as a figure. A figure of 0 is still returned as a value,
  // which keeps it apart from one that is not there.
  if (!b || b->CalAttrib(key, v) != 1)
    return std::nullopt;
  return v;
}

SWinMatRow CExWinReportSZ::MakeMatRow(const SCalItem& item) const {
  SWinMatRow m;
  const auto* win = dynamic_cast<const SCalWinSC*>(&item);
  m.label = win ? win->m_sLabel : std::string();
  m.k = item.m_dK;
  m.scz = item.GetValueSCz();
  TWorkSet* ws = GetCurWorkSet();
  // Without a work set the row keeps its label, K and SCz; the construction name and glass values
  // stay at their defaults, and the seal level is that of a default COpeningType.
  if (!ws) {
    m.sealLevel = COpeningType().GetSealLevel();
    return m;
  }
  if (TMatStruct* s = ws->m_structLib.GetStruct(static_cast<long>(item.m_iStructId), nullptr))
    m.structName = s->GetName();
  if (const CWinStructTrans* t = ws->GetWinStructTrans(static_cast<long>(item.m_iStructId))) {
    m.glassSC = t->m_dWinSc;
    m.trans = t->m_dTrans;
  }
  // Opening types are matched by the label without its size suffix, so "C1-1518" finds type "C1",
  // while the row itself keeps the full label. The first match wins.
  const std::string type = StripLabelSuffix(m.label);
  const COpeningType* found = nullptr;
  for (int i = 0; i < ws->m_openingTypes.Length() && !found; ++i)
    if (ws->m_openingTypes[i].GetLabel() == type)
      found = &ws->m_openingTypes[i];
  m.sealLevel = found ? found->GetSealLevel() : COpeningType().GetSealLevel();
  return m;
}

std::unique_ptr<SWinRow> CExWinReportSZ::MakeRow(const SCalItem& item) const {
  auto row = std::make_unique<SWinRow>();
  const auto* win = dynamic_cast<const SCalWinSC*>(&item);
  row->label = win ? win->m_sLabel : std::string();
  row->area = item.m_dWeight;
  row->scz = item.GetValueSCz();
  row->sc = item.m_dValue2;
  row->k = item.m_dK;
  SEStorey* storey = nullptr;
  // Shading factors are read only for window elements that have a shading record; other items keep
  // the factors at 1.
  if (item.m_iType == SCalItem::kElement && item.m_pElement) {
    storey = item.m_pElement->GetStorey();
    if (auto* w = dynamic_cast<SEWindow*>(item.m_pElement))
      if (const SEExtShading* shade = w->GetShading()) {
        const double width = w->GetWidth(), height = w->GetHeight(), azimuth = w->GetAzimuth();
        row->hsc = shade->GetHSc(width, height, azimuth);
        row->vsc = shade->GetVSc(width, height, azimuth);
        row->osc = shade->GetOSc(width, height, azimuth);
      }
  } else if (item.m_iType == 7) {
    storey = item.m_pStorey; // a dormer: its storey, no shading
  }
  // A storey object can stand for several floors, so its storey count becomes the row's count and
  // its floor list the row's storeys. When the list is missing or empty, the storey's own index is
  // used. An item without a storey counts once and lists no floor.
  if (storey) {
    row->count = storey->GetStoreyCount();
    if (const XList<int>* floors = storey->GetFloorIndexLst(); floors && floors->Length() > 0)
      row->storeys.AddFloorCodeList(*floors);
    else
      row->storeys.AddFloorCode(storey->GetStoreyIndex());
  }
  return row;
}

void CExWinReportSZ::CollectMaterials() {
  m_mats.clear();
  SCalMeanValue items;
  WindowItems(-1, items);
  // Must stay the same condition as `seal` in WriteMaterialTable. Where the table has no seal
  // column, materials that differ only in seal level have to fold together, or the table would
  // show identical rows.
  const bool withSeal = !(m_pReport->IsPublic() && !g_bSZStd2009);
  for (int i = 0; i < items.Length(); ++i) {
    const SCalItem& item = *items[i];
    if (!dynamic_cast<const SCalWinSC*>(&item))
      continue;
    SWinMatRow m = MakeMatRow(item);
    bool known = false;
    for (const SWinMatRow& r : m_mats)
      known = known || r.Equals(m, withSeal);
    if (!known)
      m_mats.push_back(std::move(m));
  }
}

void CExWinReportSZ::CollectGroups() {
  m_groups.clear();
  // Only public buildings get the K table and the K check per orientation, so only there must rows
  // with different K stay apart.
  const bool withK = m_pReport->IsPublic();
  for (int o = 0; o < 4; ++o) {
    SCalMeanValue items;
    WindowItems(o, items);
    if (items.Length() == 0)
      continue;
    auto group = std::make_unique<SWinGroup>();
    group->orient = o;
    for (int i = 0; i < items.Length(); ++i)
      if (dynamic_cast<const SCalWinSC*>(items[i]))
        group->Add(MakeRow(*items[i]), withK);
    // The group is stored even when none of its items was an SCalWinSC, which is why later loops
    // test for empty rows.
    m_groups.push_back(std::move(group));
  }
}

void CExWinReportSZ::Collect() {
  CollectMaterials();
  CollectGroups();
}

// A missing table only skips its own writer; Run goes on, so the checks and conclusions do not
// depend on the template having the tables.
bool CExWinReportSZ::FindTable(const char* name, CWordTable& table) {
  if (!m_pReport->m_writer.GetBookmarkTable(name, table)) {
    adsout << " 找不到" << name;
    return false;
  }
  adsout << " 输出：" << name << "...\n";
  return true;
}

void CExWinReportSZ::Conclude(const std::string& bookmark, SZVerdict verdict) {
  m_pReport->m_writer.SetBookmarkText(bookmark, SZConclusionText(verdict), SZConclusionRed(verdict));
}

void CExWinReportSZ::WriteMaterialTable() {
  CWordTable table;
  if (!FindTable("外窗材料参数表", table))
    return;
  // Two heading rows stand above the data, hence the size plus 2 and the start at row 3.
  table.ResizeRows(static_cast<int>(m_mats.size()) + 2, 0, 2);
  const bool seal = !m_pReport->IsPublic() || g_bSZStd2009;
  int r = 3;
  for (const SWinMatRow& m : m_mats) {
    BreakTest();
    table.SetCellText(r, 1, m.label);
    table.SetCellText(r, 2, m.structName);
    SetKCell(table, r, 3, m.k);
    // A glass SC of 1 is the default for a window without composition, so the cell is left as it
    // is. The small margin also treats values such as 0.999995 as 1.
    if (m.glassSC + 0.00001 < 1.0)
      table.SetCellDouble(r, 4, m.glassSC, 3);
    table.SetCellDouble(r, 6, m.scz, 3);
    table.SetCellDouble(r, 7, m.trans, 3);
    if (seal)
      table.SetCellInt(r, 8, m.sealLevel);
    ++r;
  }
}

void CExWinReportSZ::WriteThermal(bool publicLayout) {
  CWordTable table;
  if (!FindTable("外窗热工参数计算表", table))
    return;
  int rows = 0;
  for (const auto& g : m_groups)
    rows += static_cast<int>(g->rows.size());
  table.ResizeRows(rows + 2, 0, 2);
  // Column 14 holds one SC for the whole building. It goes into the first data row here and is
  // merged down over the rest once the last row is known.
  if (!publicLayout)
    table.SetCellDouble(3, 14, GetOrientWeightedSC(m_groups), 3);
  // The two layouts differ only in the order of columns 2 to 4 and in column 14; columns 5 to 13
  // are shared.
  const int colStorey = publicLayout ? 2 : 4;
  const int colNo = publicLayout ? 3 : 2;
  const int colLabel = publicLayout ? 4 : 3;
  int r = 3, number = 1;
  for (const auto& g : m_groups) {
    if (g->rows.empty())
      continue;
    const int first = r;
    table.SetCellText(r, 1, kOrientText[g->orient]);
    table.SetCellDouble(r, 12, g->totalArea, 1);
    table.SetCellDouble(r, 13, g->meanSC, 3);
    for (const auto& row : g->rows) {
      BreakTest();
      table.SetCellInt(r, colNo, number++);
      table.SetCellText(r, colLabel, row->label);
      table.SetCellText(r, colStorey, row->storeys.GetDesc());
      table.SetCellDouble(r, 5, row->area, 2);
      table.SetCellInt(r, 6, row->count);
      table.SetCellDouble(r, 7, row->scz, 3);
      table.SetCellDouble(r, 8, row->hsc, 2);
      table.SetCellDouble(r, 9, row->vsc, 2);
      table.SetCellDouble(r, 10, row->osc, 2);
      table.SetCellDouble(r, 11, row->sc, 3);
      ++r;
    }
    // Here r is already one past the group: three rows from row 3 leave r at 6, so rows 3 to 5
    // merge. These columns were filled only in the group's first row.
    for (int c : {1, 12, 13})
      table.AddMergeCell(first, c, r - 1, c);
  }
  if (!publicLayout && r - 1 > 3)
    table.AddMergeCell(3, 14, r - 1, 14);
  // Merges are queued and applied after the last cell is written, so the row and column numbers
  // used above refer to an unmerged grid.
  table.ApplyMerges();
}

void CExWinReportSZ::WriteThermalTable() { WriteThermal(false); }

void CExWinReportSZ::WriteThermalTablePublic() { WriteThermal(true); }

void CExWinReportSZ::WriteKTable() {
  CWordTable table;
  if (!FindTable("外窗传热系数计算表", table))
    return;
  int rows = 0;
  for (const auto& g : m_groups)
    rows += static_cast<int>(g->rows.size());
  // This table has a single heading row, so the data start at row 2 instead of 3.
  table.ResizeRows(rows + 1, 0, 2);
  int r = 2, number = 1;
  for (const auto& g : m_groups) {
    if (g->rows.empty())
      continue;
    const int first = r;
    table.SetCellText(r, 1, kOrientText[g->orient]);
    table.SetCellDouble(r, 9, g->totalArea, 1);
    // One row without K would pull the mean down: 10 m² at 3.0 and 10 m² at 0 average 1.5, so no
    // mean is shown.
    if (HasKs(*g))
      table.SetCellDouble(r, 10, g->meanK, 3);
    else
      table.SetCellText(r, 10, "－");
    for (const auto& row : g->rows) {
      BreakTest();
      table.SetCellText(r, 2, row->storeys.GetDesc());
      table.SetCellInt(r, 3, number++);
      table.SetCellText(r, 4, row->label);
      table.SetCellDouble(r, 5, row->area, 2);
      table.SetCellInt(r, 6, row->count);
      table.SetCellDouble(r, 7, row->area * row->count, 2);
      SetKCell(table, r, 8, row->k);
      ++r;
    }
    for (int c : {1, 9, 10})
      table.AddMergeCell(first, c, r - 1, c);
  }
  table.ApplyMerges();
}

bool CExWinReportSZ::HasWindows() const {
  for (const auto& g : m_groups)
    if (!g->rows.empty())
      return true;
  return false;
}

SZVerdict CExWinReportSZ::CheckOrientK() {
  SSZReportResult& result = m_pReport->m_result;
  SZVerdict all = SZVerdict::kNone;
  bool judged[4] = {false, false, false, false};
  for (const auto& g : m_groups) {
    if (g->rows.empty())
      continue;
    judged[g->orient] = true;
    const std::optional<double> limit = GetOrientKLimitSZ(result, g->orient, m_pReport->Variant());
    // A window without K of its own makes the mean unknown, not a pass.
    const bool known = HasKs(*g);
    const SZVerdict v = known ? SZAtMost(g->meanK, limit) : SZVerdict::kUnknown;
    all = SZAnd(all, v);
    result.AndPrescriptive(v);
    // The design K is stored only when it is known, but the reference K is stored either way, as 0
    // when there is no limit.
    if (known)
      result.SetDesignWinK(g->orient, g->meanK);
    result.SetRefWinK(g->orient, limit.value_or(0.0));
    Conclude(std::string(kOrientText[g->orient]) + "向外窗传热系数结论", v);
  }
  // Fills the bookmarks the loop above did not reach, so each of the four orientations gets a
  // conclusion.
  for (int o = 0; o < 4; ++o)
    if (!judged[o])
      Conclude(std::string(kOrientText[o]) + "向外窗传热系数结论", SZVerdict::kNone);
  return all;
}

SZVerdict CExWinReportSZ::CheckOrientSC() {
  SSZReportResult& result = m_pReport->m_result;
  SZVerdict all = SZVerdict::kNone;
  bool judged[4] = {false, false, false, false};
  for (const auto& g : m_groups) {
    if (g->rows.empty())
      continue;
    judged[g->orient] = true;
    const std::optional<double> limit = GetOrientSCLimitSZ(result, g->orient, m_pReport->Variant());
    const SZVerdict v = SZAtMost(g->meanSC, limit);
    all = SZAnd(all, v);
    result.AndPrescriptive(v);
    // With g_bSZStd2009 set, the SC verdict also counts towards the performance result; the K
    // verdict in CheckOrientK never does.
    if (g_bSZStd2009)
      result.AndPerformance(v);
    result.SetDesignWinSC(g->orient, g->meanSC);
    result.SetRefWinSC(g->orient, limit.value_or(0.0));
    Conclude(std::string(kOrientText[g->orient]) + "向外窗综合遮阳系数结论", v);
  }
  for (int o = 0; o < 4; ++o)
    if (!judged[o])
      Conclude(std::string(kOrientText[o]) + "向外窗综合遮阳系数结论", SZVerdict::kNone);
  return all;
}

void CExWinReportSZ::CheckRuleItems() {
  // An item the rule file lacks is not judged: its verdict stays unknown.
  auto byStatus = [this](CReportItem* item, SZVerdict& flag) {
    if (item && m_pReport->m_pBuilding)
      flag = ItemVerdict(*item, m_pReport->m_pBuilding);
  };
  CReportRule* rule = m_pReport->m_pRule;
  // Public buildings skip this block, as CheckOrientK and CheckOrientSC have already judged them.
  if (!m_pReport->IsPublic()) {
    SSZReportResult& result = m_pReport->m_result;
    const double mean = GetOrientWeightedSC(m_groups);
    result.m_designWinMeanSC = mean;
    std::optional<double> allowed, ref;
    if (SEBuilding* b = m_pReport->m_pBuilding) {
      allowed = GetDesignAllowedWinSCSZ(*b);
      ref = GetRefWinSCSZ(*b);
    }
    // When the reference SC is missing or 0, the design mean is stored in its place, so reference
    // and design are then equal.
    result.m_refWinSC = ref && *ref != 0.0 ? *ref : mean;
    if (HasWindows()) {
      m_scFlag = SZAtMost(mean, allowed);
      m_kFlag = SZAtMost(Figure("外窗K"), SZLimit(SZVariant::kResidential, SZSection::kWindow, "K"));
    } else {
      // Without windows there is no mean SC (the 1 of no area) and no window K to judge.
      m_scFlag = m_kFlag = SZVerdict::kNone;
    }
  }
  // This return comes after the residential SC and K flags are set, so those are judged even
  // without a rule file. Run does not reach this point for public buildings unless g_bSZStd2009 is
  // set; the test covers direct calls.
  if (!rule || (m_pReport->IsPublic() && !g_bSZStd2009))
    return;
  byStatus(rule->GetItemByChsKey("外窗气密性"), m_winAirFlag);
  byStatus(rule->GetItemByEnKey("VisTransmit"), m_visFlag);
  if (m_pReport->IsPublic())
    byStatus(rule->GetItemByChsKey("幕墙气密性"), m_curtainAirFlag);
}

void CExWinReportSZ::WriteConclusions() {
  SSZReportResult& result = m_pReport->m_result;
  // Visible transmittance and air-tightness count towards both results, while the residential SC
  // and K verdicts go into the prescriptive one alone.
  auto both = [&result](SZVerdict v) {
    result.AndPrescriptive(v);
    result.AndPerformance(v);
  };
  if (m_pReport->IsPublic()) {
    both(m_visFlag);
    both(m_winAirFlag);
    both(m_curtainAirFlag);
    Conclude("外窗可见光透射比结论", m_visFlag);
    Conclude("外窗气密性结论", m_winAirFlag);
    Conclude("幕墙气密性结论", m_curtainAirFlag);
    return;
  }
  result.AndPrescriptive(m_scFlag);
  result.AndPrescriptive(m_kFlag);
  both(m_visFlag);
  both(m_winAirFlag);
  Conclude("外窗综合遮阳系数结论", m_scFlag);
  Conclude("外窗传热系数结论", m_kFlag);
  // The building's K is printed only when the figure exists and there are windows, with the colour
  // following the K verdict.
  if (const auto k = Figure("外窗K"); k && HasWindows())
    m_pReport->m_writer.SetBookmarkDouble("外窗K", *k, 3, SZConclusionRed(m_kFlag));
  Conclude("外窗可见光透射比结论", m_visFlag);
  Conclude("外窗气密性结论", m_winAirFlag);
}

void CExWinReportSZ::Run() {
  Collect();
  WriteMaterialTable();
  if (m_pReport->IsPublic()) {
    WriteKTable();
    CheckOrientK();
    WriteThermalTablePublic();
    CheckOrientSC();
    // Without g_bSZStd2009 a public book ends here, so the transmittance and air-tightness
    // conclusions are not written.
    if (!g_bSZStd2009)
      return;
  } else {
    WriteThermalTable();
  }
  CheckRuleItems();
  WriteConclusions();
}
