// CLightEnergyWriter.cpp - the lighting energy table.
#include "energy/CLightEnergyWriter.h"

#include "energy/CBudResultWriter.h"

#include "report/CEnergyReport.h"

#include "records/CEELightData.h"
#include "records/CPrRoomType.h"

#include <algorithm>
#include <string>
#include <vector>

int CLightEnergyWriter::Write(CReportItem& /*item*/, int& /*counter*/, int /*level*/) {
  CEnergyReport& report = m_owner.GetReport();
  CWordWriter& w = report.m_writer;
  XList<CEELightData> data{1};
  CEELightData::GetLightDatas(report.m_pBuilding, data, m_owner.IsDesign());
  std::vector<CEELightData*> rows;
  for (int i = 0; i < data.Length(); ++i)
    rows.push_back(&data[i]);
  std::stable_sort(rows.begin(), rows.end(),
                   [](const CEELightData* a, const CEELightData* b) { return CEELightData::CompareData(a, b) < 0; });
  const int n = static_cast<int>(rows.size());
  const std::vector<double> widths(5, 93.33);
  const std::vector<std::string> header = {"房间类型", "单位面积电耗\r\n(KWH/m2)", "房间个数", "房间合计面积\r\n(m2)",
                                           "合计电耗\r\n(KWH)"};
  CWordTable t = w.AddTableWithHeader(n + 2, 5, widths, header, 1);
  t.SetColumnShading(1, CWordTable::kHeaderShading);
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    const CEELightData& d = *rows[i];
    const int row = i + 2;
    t.SetCellText(row, 1, d.m_pRoomType ? d.m_pRoomType->GetName() : std::string());
    t.SetCellInt(row, 3, d.m_iCount);
    t.SetCellDouble(row, 4, d.m_dArea, 0);
    // A room type without its lighting gain or schedule has no energy: "－", and nothing of it in
    // the total.
    if (!d.m_bKnown) {
      t.SetCellText(row, 2, "－");
      t.SetCellText(row, 5, "－");
      continue;
    }
    t.SetCellDouble(row, 2, d.m_dEnergyPerArea, 2);
    const double e = d.m_dArea * d.m_dEnergyPerArea;
    t.SetCellDouble(row, 5, e, 0);
    sum += e;
  }
  t.AddMergeCell(n + 2, 1, n + 2, 4);
  t.SetCellText(n + 2, 1, "总计");
  t.SetCellDouble(n + 2, 5, sum, 0);
  t.ApplyMerges();
  w.GoToStoryEnd();
  w.NewParagraph();
  w.GoToStoryEnd();
  return 1;
}
