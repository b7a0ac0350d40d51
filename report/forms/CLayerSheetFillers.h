// CLayerSheetFillers.h - the construction layer tables of the drawing review forms.
//
// Wall, roof and floor-over-outdoor-air tables (and one summary of the three) list every exterior
// construction of the building, largest area first: one row per material layer with its thermal
// data, the construction's name (or group), U and D merged over its rows. The layer of the table
// selects the layout.
#pragma once

#include "forms/CAuditSheetFiller.h"

#include <string>

class SCalMeanValue;
struct SLayerLayout;

class CLayerSheetFiller : public CAuditSheetFiller {
public:
  // `layer` must be one HasLayout accepts.
  CLayerSheetFiller(CRptEnergyData* owner, const std::string& layer);
  void Fill(CDwgSheetTable& table) override;

  static bool HasLayout(const std::string& layer);

private:
  void Collect(SCalMeanValue& acc) const;

  const SLayerLayout* m_pLayout;
};
