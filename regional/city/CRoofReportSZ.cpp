// CRoofReportSZ.cpp - the roofs of the Shenzhen book.
#include "city/CRoofReportSZ.h"

#include "city/CEnergyReportSZ.h"
#include "city/SZEnvelopeVerdicts.h"

#include "model/SEBuilding.h"
#include "settings/CVesStdSetting.h"

bool CRoofReportSZ::Collect() {
  return CollectBy([](SEBuilding& b, SCalMeanValue& acc) { b.GetExtWallK(acc, Vesk::kUp); },
                   CVesStdSetting::g_stdSet.IsBayBoards() ? 1 : 0, true, false);
}

bool CRoofReportSZ::WriteTable() { return WriteLayerTable("屋顶热工参数计算表", SLayerTableLayout{}); }

void CRoofReportSZ::Run() {
  if (!Collect())
    return;
  WriteTable();
  double area = 0.0;
  const double k = MeanK(area);
  const double d = m_items.CalMeanValueEx();
  CWordWriter& w = m_pReport->m_writer;
  w.SetBookmarkDouble("屋顶平均传热系数", k, 3);
  w.SetBookmarkDouble("屋顶平均热惰性指标", d, 3);
  SSZReportResult& result = m_pReport->m_result;
  result.m_roofMeanK = k;
  result.m_roofMeanD = d;
  const SZOpaqueVerdicts v = JudgeRoofSZ(MeanOf(k, area), MeanOf(d, area), m_pReport->Variant());
  result.AndPrescriptive(v.k);
  Conclude("屋顶平均传热系数结论", v.k);
  if (v.hasD) {
    result.AndPrescriptive(v.d);
    Conclude("屋顶平均热惰性指标结论", v.d);
  }
  if (v.hasPerformance) {
    result.AndPerformance(v.performance);
    Conclude("屋顶平均传热系数性能指标结论", v.performance);
  }
  if (!g_bSZStd2009)
    AntiHotNotWritten("屋面隔热验算表");
}
