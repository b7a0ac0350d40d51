// CHDoorReportSZ.h - the entrance doors of the residential Shenzhen book: the K of each construction.
#pragma once

#include "city/CEnvelopeSectionSZ.h"

class CHDoorReportSZ : public CEnvelopeSectionSZ {
public:
  using CEnvelopeSectionSZ::CEnvelopeSectionSZ;

  // Collect; with nothing found nothing is written and no verdict changes; else the table, the
  // summary bookmarks, the stored means, the verdicts and the conclusions.
  void Run();
  // The elements of the section and their constructions; false when there are none.
  bool Collect() override;
  // The table at its bookmark; false when the bookmark or its table is missing.
  bool WriteTable();
};
