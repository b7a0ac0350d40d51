// CMaterialReport.h - section "Material": the thermal properties of every material the building's
// constructions use - λ W/(m·K), S W/(m²·K), ρ kg/m³, Cp J/(kg·K), vapour permeability u
// g/(m·h·kPa) - with columns the item may hide.
#pragma once

#include "report/CEnergyReport.h"

#include <string>
#include <vector>

class CReportItem;
class CWordTable;
class CWordWriter;
class SEBuilding;
class TMaterial;

class CMaterialReport {
public:
  // `report` null: the writer serves another plug-in's document.
  explicit CMaterialReport(CEnergyReport* report) : m_report(report) {}
  virtual ~CMaterialReport() = default;

  void Write(CReportItem& item);
  void ReadPrecisions(const CReportItem& item);
  // The materials table at the writer's cursor; the number of materials listed.
  int WriteTable(SEBuilding* building, CWordWriter& writer);
  static int AddColumns(std::vector<double>& widths, std::vector<std::string>& header,
                        std::vector<std::string>& header2);
  // Deletes column c (8 down to 1) when bit c - 1 of the mask is set.
  void HideColumns(CWordTable& table) const;

  int m_precLambda = 3, m_precS = 3, m_precDensity = 1, m_precCp = 1, m_precMu = 4;
  int m_hideMask = 0;

private:
  CEnergyReport* m_report; // not owned
};

// The materials of the current working set's library, in library order, that the building uses;
// the library is read through a copy of the construction library, so the working set is left as it
// was. The count appended.
int CollectUsedMaterials(SEBuilding* building, std::vector<TMaterial*>& list);

void WriteMaterialSection(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth);
