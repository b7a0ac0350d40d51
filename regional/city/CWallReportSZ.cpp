// CWallReportSZ.cpp - the external walls of the Shenzhen book.
#include "city/CWallReportSZ.h"

#include "city/AntiHotChecks.h"
#include "city/CEnergyReportSZ.h"
#include "city/CProtrudeScope.h"
#include "city/SZEnvelopeVerdicts.h"

#include "library/TMatStruct.h"
#include "model/SEBuilding.h"
#include "settings/CVesStdSetting.h"

// Walls of all orientations are taken together, for the means and the layer table. The anti-heat
// check collects east and west separately.
bool CWallReportSZ::Collect() {
  return CollectBy([](SEBuilding& b, SCalMeanValue& acc) { b.GetExtWallK(acc, Vesk::kOrientUndetermined); },
                   CVesStdSetting::g_stdSet.IsBayBoards() ? 1 : 0, false, false);
}

bool CWallReportSZ::WriteTable() { return WriteLayerTable("外墙热工参数计算表", SLayerTableLayout{}); }

void CWallReportSZ::Run() {
  if (!Collect()) {
    ConcludeNone({"外墙平均传热系数结论", "外墙平均热惰性指标结论", "外墙性能指标结论", "东面外墙隔热验算结论",
                  "西面外墙隔热验算结论", "东面外墙隔热验算性能指标结论", "西面外墙隔热验算性能指标结论"});
    return;
  }
  // A missing table is passed over; the verdicts below do not depend on it.
  WriteTable();
  double area = 0.0;
  // area is an output of MeanK() and is needed by both MeanOf() calls, so the mean K is taken
  // before the verdicts.
  const double k = MeanK(area);
  const double d = m_items.CalMeanValueEx();
  CWordWriter& w = m_pReport->m_writer;
  w.SetBookmarkDouble("外墙平均传热系数", k, 3);
  w.SetBookmarkDouble("外墙平均热惰性指标", d, 3);
  SSZReportResult& result = m_pReport->m_result;
  // Kept for CTradReportSZ, which writes them as the design building's wall values and therefore
  // has to run later.
  result.m_wallMeanK = k;
  result.m_wallMeanD = d;
  const SZOpaqueVerdicts v = JudgeWallSZ(MeanOf(k, area), MeanOf(d, area), m_pReport->Variant());
  result.AndPrescriptive(v.k);
  Conclude("外墙平均传热系数结论", v.k);
  // Which of the D and performance checks apply is decided by JudgeWallSZ(); for one that does not
  // apply no conclusion is written and no verdict changes.
  if (v.hasD) {
    result.AndPrescriptive(v.d);
    Conclude("外墙平均热惰性指标结论", v.d);
  }
  if (v.hasPerformance) {
    result.AndPerformance(v.performance);
    Conclude("外墙性能指标结论", v.performance);
  }
  if (!g_bSZStd2009) {
    WriteAntiHotTable();
  } else {
    // The 2009 book makes no anti-heat check: its conclusions say so, never the template's dash.
    ConcludeNotJudged({"东面外墙隔热验算结论", "西面外墙隔热验算结论", "东面外墙隔热验算性能指标结论",
                       "西面外墙隔热验算性能指标结论"});
  }
}

// The walls go into the caller's containers, not into m_items and m_structs, so the collection
// behind the means stays as it was.
bool CWallReportSZ::CollectOrient(std::vector<TMatStruct*>& structs, SCalMeanValue& items, int orient) {
  const auto o = static_cast<Vesk::OrientType>(orient);
  return CollectInto(items, structs, [o](SEBuilding& b, SCalMeanValue& acc) { b.GetExtWallK(acc, o); },
                     CVesStdSetting::g_stdSet.IsBayBoards() ? 1 : 0, true, !m_pReport->IsPublic(), true);
}

void CWallReportSZ::CollectAntiHotRows(SZVerdict& east, SZVerdict& west) {
  // Nothing judged yet: a side without walls reads "无", one whose walls all need no check "不需要".
  east = west = SZVerdict::kNone;
  m_antiHot.clear();
  const std::optional<double> outdoor = m_pReport->SummerOutdoorMax();
  // The references let one loop serve both sides: what it stores in side.verdict lands directly in
  // the caller's east or west.
  struct SSide {
    SCalMeanValue& items;
    std::vector<TMatStruct*>& structs;
    const char* prefix;
    int orient;
    SZVerdict& verdict;
  } sides[] = {{m_east, m_eastStructs, "东向", 0, east}, {m_west, m_westStructs, "西向", 2, west}};
  for (SSide& side : sides)
    for (int i = 0; i < side.items.Length(); ++i) {
      const SCalItem& item = *side.items[i];
      // Beams and columns are skipped before any verdict is touched, so a side that holds nothing
      // else still counts as having no walls.
      if (item.IsGirderOrColu())
        continue;
      // items and structs run in parallel: entry i of one belongs to entry i of the other.
      TMatStruct* s = side.structs[static_cast<std::size_t>(i)];
      // A construction the library lacks cannot be cleared of the check: its row is unknown.
      if (s && !m_pReport->IsPublic() && !NeedsAntiHotCheck(*s)) {
        side.verdict = SZAnd(side.verdict, SZVerdict::kNotNeeded);
        continue;
      }
      // A missing construction is named by its id: number 12 on the east side reads "东向12--".
      const std::string label =
          side.prefix + (s ? AntiHotRowLabel(*s, item) : std::to_string(item.m_iStructId) + "--");
      m_antiHot.push_back(MakeAntiHotRow(s, label, side.orient, outdoor));
      // The verdict is read back from the row just added, so the table and the conclusion rest on
      // the same result.
      side.verdict = SZAnd(side.verdict, m_antiHot.back().pass);
    }
}

void CWallReportSZ::WriteAntiHotTable() {
  // The rows are collected and computed with the rule's protrusion length.
  CProtrudeScope protrude(m_pReport->m_pRule);
  // Both sides are collected before the test. Joined in one condition with ||, the west walls
  // would not be collected once east walls were found.
  const bool anyEast = CollectOrient(m_eastStructs, m_east, 0);
  const bool anyWest = CollectOrient(m_westStructs, m_west, 2);
  // Leaves the anti-heat conclusions unwritten; protrude still restores the standard's length as
  // it goes out of scope.
  if (!anyEast && !anyWest)
    return;
  SZVerdict east = SZVerdict::kNone, west = SZVerdict::kNone;
  CollectAntiHotRows(east, west);
  SSZReportResult& result = m_pReport->m_result;
  // One side that fails is enough to weigh on both overall verdicts, because each side is ANDed in
  // by itself.
  for (SZVerdict v : {east, west}) {
    result.AndPrescriptive(v);
    result.AndPerformance(v);
  }
  WriteAntiHotRowsSZ(*m_pReport, "外墙隔热验算表", m_antiHot, true);
  Conclude("东面外墙隔热验算结论", east);
  Conclude("西面外墙隔热验算结论", west);
  Conclude("东面外墙隔热验算性能指标结论", east);
  Conclude("西面外墙隔热验算性能指标结论", west);
  protrude.Restore();
}
