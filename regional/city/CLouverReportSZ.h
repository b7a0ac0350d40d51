// CLouverReportSZ.h - the skylights of the Shenzhen book: K, SC and areas, and the skylight share of the roof.
#pragma once

#include "city/CEnvelopeSectionSZ.h"

class CLouverReportSZ : public CEnvelopeSectionSZ {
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
