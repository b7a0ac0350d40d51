// CLouverReportSZ.cpp - the skylights of the Shenzhen book.
#include "city/CLouverReportSZ.h"

#include "city/CEnergyReportSZ.h"
#include "city/SZEnvelopeVerdicts.h"

#include "writer/CWordTable.h"

#include "library/TMatStruct.h"
#include "model/SEBuilding.h"
#include "model/Skylights.h"

namespace {
constexpr int kSkylight = 3; // enclosure type
} // namespace

bool CLouverReportSZ::Collect() {
  // The windows facing up, less those that are no skylight (a dormer's window): the skylights the
  // checks count.
  return CollectBy(
      [](SEBuilding& b, SCalMeanValue& acc) {
        b.GetEnclosureK(acc, Vesk::kUp, kSkylight, false);
        KeepSkylights(acc);
      },
      std::nullopt, false, false);
}

bool CLouverReportSZ::WriteTable() {
  CWordTable table;
  if (!FindTable("天窗热工参数表", table))
    return false;
  const int n = static_cast<int>(m_structs.size());
  table.ResizeRows(n + 2, 0, 1);
  double total = 0.0;
  m_items.CalMeanValue(total);
  for (int i = 0; i < n; ++i) {
    const int row = i + 3;
    const double area = m_items[i]->m_dWeight;
    table.SetCellInt(row, 1, i + 1);
    if (TMatStruct* s = m_structs[static_cast<std::size_t>(i)]) {
      table.SetCellText(row, 2, s->GetName());
      table.SetCellDouble(row, 3, s->GetUValue(0), 3);
      table.SetCellDouble(row, 4, s->GetSC(), 3);
    } else {
      table.SetCellText(row, 2, std::to_string(m_items[i]->m_iStructId));
      table.SetCellText(row, 3, "--");
      table.SetCellText(row, 4, "--");
    }
    table.SetCellDouble(row, 5, area, 1);
    table.SetCellDouble(row, 6, total > 1e-6 ? area / total * 100.0 : 0.0, 1);
  }
  return true;
}

void CLouverReportSZ::Run() {
  if (!Collect()) {
    ConcludeNone({"天窗面积占屋顶面积比结论", "天窗平均传热系数结论", "天窗平均遮阳系数结论"});
    return;
  }
  WriteTable();
  double total = 0.0;
  const double k = MeanK(total);
  // Mean SC weighted by area; unknown while a construction is missing.
  std::vector<std::optional<double>> scs;
  std::optional<double> meanSC = 1.0;
  double weighted = 0.0;
  for (std::size_t i = 0; i < m_structs.size(); ++i) {
    if (!m_structs[i]) {
      scs.push_back(std::nullopt);
      meanSC.reset();
      continue;
    }
    const double sc = m_structs[i]->GetSC();
    scs.push_back(sc);
    weighted += sc * m_items[static_cast<int>(i)]->m_dWeight;
  }
  if (meanSC && total > 0.0001)
    meanSC = weighted / total;
  SEBuilding* building = m_pReport->m_pBuilding;
  // The skylights' share of the roof's envelope (skylights included), as the skylight checks take
  // it: a dormer's window counts in the roof's window area but is no skylight.
  const double roof = building->CalEnvelopArea(Vesk::kUp);
  const double ratio = roof < 1e-6 ? 0.0 : total / roof;

  CWordWriter& w = m_pReport->m_writer;
  w.SetBookmarkDouble("天窗总面积", total, 1, false, true);
  w.SetBookmarkDouble("天窗平均传热系数", k, 3, false, true);
  if (meanSC)
    w.SetBookmarkDouble("天窗平均遮阳系数", *meanSC, 3, false, true);
  else
    w.SetBookmarkText("天窗平均遮阳系数", "--");
  w.SetBookmarkDouble("屋顶面积", roof, 3);
  w.SetBookmarkDouble("天窗面积占屋顶面积比例", 100.0 * ratio, 1);

  SSZReportResult& result = m_pReport->m_result;
  result.m_skyMeanK = k;
  result.m_skyMeanSC = meanSC.value_or(1.0);
  const SZVariant variant = m_pReport->Variant();
  const SZVerdict ratioV = SZAtMost(ratio, SZLimit(variant, SZSection::kSkylight, "面积比"));
  // A skylight construction without a K (none stored: 0) is not judged as a pass.
  std::vector<std::optional<double>> ks = CorrectedKs();
  for (std::optional<double>& kc : ks)
    if (kc && *kc <= 1e-6)
      kc.reset();
  const SZVerdict kV = JudgeEachAtMostSZ(ks, variant, SZSection::kSkylight, "K");
  const SZVerdict scV = JudgeEachAtMostSZ(scs, variant, SZSection::kSkylight, "SC");
  result.AndPrescriptive(ratioV);
  result.AndPrescriptive(kV);
  result.AndPrescriptive(scV);
  if (!m_pReport->IsPublic()) {
    result.AndPerformance(kV);
    result.AndPerformance(scV);
  } else if (g_bSZStd2009) {
    result.AndPerformance(scV);
  }
  Conclude("天窗面积占屋顶面积比结论", ratioV);
  Conclude("天窗平均传热系数结论", kV);
  Conclude("天窗平均遮阳系数结论", scV);
}
