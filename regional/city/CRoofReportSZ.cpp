// CRoofReportSZ.cpp - the roofs of the Shenzhen book.
#include "city/CRoofReportSZ.h"

#include "city/AntiHotChecks.h"
#include "city/CEnergyReportSZ.h"
#include "city/CProtrudeScope.h"
#include "city/SZEnvelopeVerdicts.h"

#include "library/TMatStruct.h"
#include "model/SEBuilding.h"
#include "settings/CVesStdSetting.h"

// Run() takes the means from this collection; WriteAntiHotTable() later repeats the query under
// the rule's protrusion length and replaces it.
bool CRoofReportSZ::Collect() {
  return CollectBy([](SEBuilding& b, SCalMeanValue& acc) { b.GetExtWallK(acc, Vesk::kUp); },
                   CVesStdSetting::g_stdSet.IsBayBoards() ? 1 : 0, true, false);
}

bool CRoofReportSZ::WriteTable() { return WriteLayerTable("屋顶热工参数计算表", SLayerTableLayout{}); }

void CRoofReportSZ::Run() {
  if (!Collect()) {
    ConcludeNone({"屋顶平均传热系数结论", "屋顶平均热惰性指标结论", "屋顶平均传热系数性能指标结论", "屋顶隔热验算结论",
                  "屋顶隔热验算性能指标结论"});
    return;
  }
  // The result is not needed: without the table the means, verdicts and conclusions are still
  // written.
  WriteTable();
  double area = 0.0;
  // MeanK() also fills area, which MeanOf() needs below, so this call has to come first.
  const double k = MeanK(area);
  const double d = m_items.CalMeanValueEx();
  CWordWriter& w = m_pReport->m_writer;
  w.SetBookmarkDouble("屋顶平均传热系数", k, 3);
  w.SetBookmarkDouble("屋顶平均热惰性指标", d, 3);
  SSZReportResult& result = m_pReport->m_result;
  // CTradReportSZ writes these two stored means as design values, so the roofs must run before
  // that section.
  result.m_roofMeanK = k;
  result.m_roofMeanD = d;
  const SZOpaqueVerdicts v = JudgeRoofSZ(MeanOf(k, area), MeanOf(d, area), m_pReport->Variant());
  result.AndPrescriptive(v.k);
  Conclude("屋顶平均传热系数结论", v.k);
  // hasD and hasPerformance tell which checks apply to the variant. A check that does not apply
  // leaves both its bookmark and the overall verdict untouched.
  if (v.hasD) {
    result.AndPrescriptive(v.d);
    Conclude("屋顶平均热惰性指标结论", v.d);
  }
  if (v.hasPerformance) {
    result.AndPerformance(v.performance);
    Conclude("屋顶平均传热系数性能指标结论", v.performance);
  }
  // This comes last because it collects into the same m_items and m_structs that the means above
  // were taken from.
  if (!g_bSZStd2009) {
    WriteAntiHotTable();
  } else {
    // The 2009 book makes no anti-heat check: its conclusions say so, never the template's dash.
    ConcludeNotJudged({"屋顶隔热验算结论", "屋顶隔热验算性能指标结论"});
  }
}

SZVerdict CRoofReportSZ::CollectAntiHotRows() {
  m_antiHot.clear();
  const std::optional<double> outdoor = m_pReport->SummerOutdoorMax();
  const std::optional<double> dLimit = SZLimit(m_pReport->Variant(), SZSection::kAntiHot, "屋顶D");
  for (std::size_t i = 0; i < m_structs.size(); ++i) {
    TMatStruct* s = m_structs[i];
    const std::optional<double> d = s ? std::optional<double>(s->GetDValue()) : std::nullopt;
    // A public book keeps every roof. A residential one drops a roof only when "D below the limit"
    // clearly fails: with a limit of 2.5, D = 3.0 is left out and D = 2.1 gets a row.
    if (m_pReport->IsPublic() || SZBelow(d, dLimit) != SZVerdict::kFail)
      m_antiHot.push_back(MakeAntiHotRow(s, s ? AntiHotRowLabel(*s, *m_items[static_cast<int>(i)]) : std::string(),
                                         4, outdoor));
  }
  // Roofs heavy enough to be left out of the check need none.
  return !m_structs.empty() && m_antiHot.empty() ? SZVerdict::kNotNeeded : AntiHotRowsVerdict(m_antiHot);
}

void CRoofReportSZ::WriteAntiHotTable() {
  // The rows are collected and computed with the rule's protrusion length.
  CProtrudeScope protrude(m_pReport->m_pRule);
  const bool residential = !m_pReport->IsPublic();
  // With no roofs left this returns without conclusions, and the destructor of protrude puts the
  // standard's length back.
  if (!CollectBy([](SEBuilding& b, SCalMeanValue& acc) { b.GetExtWallK(acc, Vesk::kUp); },
                 CVesStdSetting::g_stdSet.IsBayBoards() ? 1 : 0, true, residential))
    return;
  const SZVerdict v = CollectAntiHotRows();
  m_pReport->m_result.AndPrescriptive(v);
  m_pReport->m_result.AndPerformance(v);
  WriteAntiHotRowsSZ(*m_pReport, "屋面隔热验算表", m_antiHot, false);
  Conclude("屋顶隔热验算结论", v);
  Conclude("屋顶隔热验算性能指标结论", v);
  protrude.Restore();
}
