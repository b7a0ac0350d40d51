// CShadeSheetFillers.h - the shading coefficient tables of the drawing review forms: the windows
// of each orientation with their shading coefficients, the group means and the overall value.
#pragma once

#include "forms/CAuditSheetFiller.h"

#include <string>

class CShadeSheetFiller : public CAuditSheetFiller {
public:
  // `layer` must be one HasLayout accepts.
  CShadeSheetFiller(CRptEnergyData* owner, const std::string& layer);
  bool NeedsGroups() const override { return true; }
  void Fill(CDwgSheetTable& table) override;

  static bool HasLayout(const std::string& layer);

private:
  int m_nLayout; // 1, 2, 4, 5, 6 or 8; 0 unknown
};
