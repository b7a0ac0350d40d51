// CRoofReportSZ.h - the roofs of the Shenzhen book: layer table, mean K and D and their conclusions.
#pragma once

#include "city/CEnvelopeSectionSZ.h"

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
};
