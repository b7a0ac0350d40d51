// CWallReportSZ.cpp - the external walls of the Shenzhen book.
#include "city/CWallReportSZ.h"

#include "city/CEnergyReportSZ.h"
#include "city/SZEnvelopeVerdicts.h"

#include "model/SEBuilding.h"
#include "settings/CVesStdSetting.h"

bool CWallReportSZ::Collect() {
  return CollectBy([](SEBuilding& b, SCalMeanValue& acc) { b.GetExtWallK(acc, Vesk::kOrientUndetermined); },
                   CVesStdSetting::g_stdSet.IsBayBoards() ? 1 : 0, false, false);
}

bool CWallReportSZ::WriteTable() { return WriteLayerTable("外墙热工参数计算表", SLayerTableLayout{}); }

void CWallReportSZ::Run() {
  if (!Collect())
    return;
  WriteTable();
  double area = 0.0;
  const double k = MeanK(area);
  const double d = m_items.CalMeanValueEx();
  CWordWriter& w = m_pReport->m_writer;
  w.SetBookmarkDouble("外墙平均传热系数", k, 3);
  w.SetBookmarkDouble("外墙平均热惰性指标", d, 3);
  SSZReportResult& result = m_pReport->m_result;
  result.m_wallMeanK = k;
  result.m_wallMeanD = d;
  const SZOpaqueVerdicts v = JudgeWallSZ(MeanOf(k, area), MeanOf(d, area), m_pReport->Variant());
  result.AndPrescriptive(v.k);
  Conclude("外墙平均传热系数结论", v.k);
  if (v.hasD) {
    result.AndPrescriptive(v.d);
    Conclude("外墙平均热惰性指标结论", v.d);
  }
  if (v.hasPerformance) {
    result.AndPerformance(v.performance);
    Conclude("外墙性能指标结论", v.performance);
  }
  if (!g_bSZStd2009)
    AntiHotNotWritten("外墙隔热验算表");
}
