// CWallReportSZ.h - the external walls of the Shenzhen book: layer table, mean K and D and their conclusions.
#pragma once

#include "city/CEnvelopeSectionSZ.h"
#include "city/SAntiHotRow.h"

class CWallReportSZ : public CEnvelopeSectionSZ {
public:
  using CEnvelopeSectionSZ::CEnvelopeSectionSZ;

  // Collect; with nothing found nothing is written and no verdict changes; else the table, the
  // summary bookmarks, the stored means, the verdicts and the conclusions.
  void Run();
  // The elements of the section and their constructions; false when there are none.
  bool Collect() override;
  // The table at its bookmark; false when the bookmark or its table is missing.
  bool WriteTable();

  // The walls of one orientation (0 east, 2 west) for the anti-heat table, largest first; false
  // when there are none.
  bool CollectOrient(std::vector<TMatStruct*>& structs, SCalMeanValue& items, int orient);
  // The rows of the anti-heat table: east, then west constructions that are no beam or column and
  // are tested (all in a public book; residential: NeedsAntiHotCheck).
  void CollectAntiHotRows(SZVerdict& east, SZVerdict& west);
  // Fills "外墙隔热验算表", ANDs both verdicts into both overall verdicts and writes the four
  // conclusions. A missing table costs the table only.
  void WriteAntiHotTable();

  const std::vector<SAntiHotRow>& AntiHotRows() const { return m_antiHot; }

protected:
  std::vector<SAntiHotRow> m_antiHot;
  // The east and west walls of the anti-heat collection and their constructions.
  SCalMeanValue m_east, m_west;
  std::vector<TMatStruct*> m_eastStructs, m_westStructs;
};
