// CHDoorReportSZ.cpp - the entrance doors of the residential Shenzhen book.
#include "city/CHDoorReportSZ.h"

#include "city/CEnergyReportSZ.h"
#include "city/SZEnvelopeVerdicts.h"

#include "writer/CWordTable.h"

#include "library/TMatStruct.h"
#include "model/SEBuilding.h"

namespace {
constexpr int kEntranceDoor = 11; // enclosure type
} // namespace

// The doors are asked for without an orientation, so one pass gathers those of all facades.
bool CHDoorReportSZ::Collect() {
  return CollectBy(
      [](SEBuilding& b, SCalMeanValue& acc) { b.GetEnclosureK(acc, Vesk::kOrientUndetermined, kEntranceDoor, false); },
      std::nullopt, false, false);
}

bool CHDoorReportSZ::WriteTable() {
  CWordTable table;
  if (!FindTable("户门热工参数表", table))
    return false;
  const int n = static_cast<int>(m_structs.size());
  // One heading row plus one row for each construction: three constructions need four rows, and i
  // = 2 fills row 4.
  table.ResizeRows(n + 1, 0, 1);
  for (int i = 0; i < n; ++i) {
    TMatStruct* s = m_structs[static_cast<std::size_t>(i)];
    // A construction that was not found keeps its row, with its id for the name and a dash for the
    // K.
    if (s) {
      table.SetCellText(i + 2, 1, s->GetName());
      table.SetCellDouble(i + 2, 2, s->GetUValue(0), 3);
    } else {
      table.SetCellText(i + 2, 1, std::to_string(m_items[i]->m_iStructId));
      table.SetCellText(i + 2, 2, "--");
    }
  }
  return true;
}

void CHDoorReportSZ::Run() {
  if (!Collect()) {
    ConcludeNone({"户门K结论"});
    return;
  }
  WriteTable();
  // The verdict takes CorrectedKs(), not the table's cells, so a missing table does not change it.
  // Doors enter the prescriptive verdict alone.
  const SZVerdict v = JudgeEachAtMostSZ(CorrectedKs(), m_pReport->Variant(), SZSection::kEntranceDoor, "K");
  m_pReport->m_result.AndPrescriptive(v);
  Conclude("户门K结论", v);
}
