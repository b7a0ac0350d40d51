// CFHWallReportSZ.cpp - the party walls of the residential Shenzhen book.
#include "city/CFHWallReportSZ.h"

#include "city/CEnergyReportSZ.h"
#include "city/SZEnvelopeVerdicts.h"

#include "model/SEBuilding.h"

namespace {
// Reports the party walls: Run gathers the K of enclosures of type 10, writes their layer table
// and judges the corrected K values.
constexpr int kPartyWall = 10; // enclosure type
} // namespace

bool CFHWallReportSZ::Collect() {
  return CollectBy(
      [](SEBuilding& b, SCalMeanValue& acc) { b.GetEnclosureK(acc, Vesk::kOrientUndetermined, kPartyWall, false); },
      std::nullopt, false, false);
}

bool CFHWallReportSZ::WriteTable() {
  return WriteLayerTable("分户墙热工参数计算表", SLayerTableLayout{6, false, false, true});
}

void CFHWallReportSZ::Run() {
  if (!Collect()) {
    ConcludeNone({"分户墙传热系数结论"});
    return;
  }
  WriteTable();
  // Each wall's corrected K is held against the limit, so a good wall cannot offset a poor one as
  // it could in a mean.
  const SZVerdict v = JudgeEachAtMostSZ(CorrectedKs(), m_pReport->Variant(), SZSection::kPartyWall, "K");
  m_pReport->m_result.AndPrescriptive(v);
  Conclude("分户墙传热系数结论", v);
}
