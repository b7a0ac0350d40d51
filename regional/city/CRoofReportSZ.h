// CRoofReportSZ.h - the roofs of the Shenzhen book: layer table, mean K and D and their conclusions.
#pragma once

#include "city/CEnvelopeSectionSZ.h"
#include "city/SAntiHotRow.h"

class CRoofReportSZ : public CEnvelopeSectionSZ {
public:
  using CEnvelopeSectionSZ::CEnvelopeSectionSZ;

  // Collect; with nothing found nothing is written and no verdict changes; else the table, the
  // summary bookmarks, the stored means, the verdicts and the conclusions.
  void Run();
  // The elements of the section and their constructions; false when there are none.
  bool Collect() override;
  // The table at its bookmark; false when the bookmark or its table is missing.
  bool WriteTable();

  // The rows of the summer anti-heat table: every roof construction of a public book, those with D
  // below 2.5 of a residential one; the AND of their verdicts.
  SZVerdict CollectAntiHotRows();
  // Collects the roofs again (a residential book lets the bay-window slab rule thin them), fills
  // "屋面隔热验算表", ANDs the verdict into both overall verdicts and writes both conclusions. A
  // missing table costs the table only.
  void WriteAntiHotTable();

  const std::vector<SAntiHotRow>& AntiHotRows() const { return m_antiHot; }

private:
  std::vector<SAntiHotRow> m_antiHot;
};
