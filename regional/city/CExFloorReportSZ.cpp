// CExFloorReportSZ.cpp - the overhead floors of the Shenzhen book.
#include "city/CExFloorReportSZ.h"

#include "city/CEnergyReportSZ.h"
#include "city/SZEnvelopeVerdicts.h"

#include "model/SEBuilding.h"
#include "settings/CVesStdSetting.h"

// Reports the overhead floors, taken as the external wall K items facing down: Run gathers them,
// writes their layer table, then judges and stores their mean K.
bool CExFloorReportSZ::Collect() {
  return CollectBy([](SEBuilding& b, SCalMeanValue& acc) { b.GetExtWallK(acc, Vesk::kDown); },
                   CVesStdSetting::g_stdSet.IsBayBottomBoard() ? 1 : 0, false, false);
}

bool CExFloorReportSZ::WriteTable() {
  return WriteLayerTable("底部架空楼板热工参数计算表", SLayerTableLayout{8, false, true, false});
}

void CExFloorReportSZ::Run() {
  // Without such floors no table is written, and this branch neither sets m_exFloorMeanK nor ANDs
  // a verdict in.
  if (!Collect()) {
    ConcludeNone({"底部架空楼板平均传热系数结论"});
    return;
  }
  WriteTable();
  double area = 0.0;
  const double k = MeanK(area);
  m_pReport->m_writer.SetBookmarkDouble("底部架空楼板平均传热系数", k, 3);
  m_pReport->m_result.m_exFloorMeanK = k;
  const SZVerdict v = JudgeOverheadFloorSZ(MeanOf(k, area), m_pReport->Variant());
  m_pReport->m_result.AndPrescriptive(v);
  Conclude("底部架空楼板平均传热系数结论", v);
}
