// CMaterialReport.cpp - the materials table.
#include "envelope/CMaterialReport.h"

#include "writer/CWordTable.h"
#include "writer/CWordWriter.h"

#include "app/CurWorkSet.h"
#include "library/TMaterial.h"
#include "library/TStructLib.h"
#include "model/SEBuilding.h"
#include "rules/framework/CRItemAttrib.h"
#include "rules/framework/CReportItem.h"
#include "settings/TWorkSet.h"

#include <cmath>
#include <cstdlib>
#include <strings.h>

namespace {
}

int CMaterialReport::AddColumns(std::vector<double>& widths, std::vector<std::string>& header,
                                std::vector<std::string>& header2) {
  widths = {109.8, 25.47, 50.94, 51.51, 42.45, 50.94, 59.43, 75.84};
  header = {"材料名称", "编\r\n号", "导热系数λ", "蓄热系数S", "密度ρ", "比热容Cp", "蒸汽渗透系数u", "备注"};
  header2 = {"", "", "W/(m.K)", "W/(㎡.K)", "kg/m3", "J/(kg.K)", "g/(m.h.kPa)", ""};
  return 8;
}

void CMaterialReport::ReadPrecisions(const CReportItem& item) {
  const std::pair<const char*, int*> fields[] = {{"导热系数λ", &m_precLambda}, {"蓄热系数S", &m_precS},
                                                 {"密度ρ", &m_precDensity},    {"比热容Cp", &m_precCp},
                                                 {"蒸汽渗透系数u", &m_precMu}};
  const CRItemAttribList& attribs = item.GetAttribs();
  for (int i = 0; i < attribs.Length(); ++i) {
    const CRItemAttrib& a = attribs[i];
    for (const auto& [key, prec] : fields)
      if (strcasecmp(a.m_sKey.c_str(), key) == 0)
        *prec = a.m_nPrec;
    if (strcasecmp(a.m_sKey.c_str(), "列隐藏标记") == 0)
      m_hideMask = static_cast<int>(std::lround(a.m_dValue));
  }
}

int CollectUsedMaterials(SEBuilding* building, std::vector<TMaterial*>& list) {
  TWorkSet* ws = building && building->GetWorkSet() ? building->GetWorkSet() : GetCurWorkSet();
  if (!ws || !building)
    return 0;
  const TStructLib structs(ws->m_structLib);
  const size_t before = list.size();
  ws->m_matLib.ForEachMat([&](TMaterial* m) {
    if (m && structs.GetMatIdUsed(std::atoi(m->GetId().c_str()), building))
      list.push_back(m);
    return false;
  });
  return static_cast<int>(list.size() - before);
}

void CMaterialReport::HideColumns(CWordTable& table) const {
  for (int c = 8; c >= 1; --c)
    if (m_hideMask & (1 << (c - 1)))
      table.DeleteColumn(c);
}

int CMaterialReport::WriteTable(SEBuilding* building, CWordWriter& writer) {
  std::vector<double> widths;
  std::vector<std::string> header, header2;
  AddColumns(widths, header, header2);
  std::vector<TMaterial*> mats;
  const int n = CollectUsedMaterials(building, mats);
  CWordTable table = writer.AddTableWithMergedHeader(n + 2, 8, widths, header, header2, 1);
  table.SetColumnShading(1, CWordTable::kHeaderShading);
  for (int i = 0; i < n; ++i) {
    const TMaterial& m = *mats[i];
    const int row = i + 3;
    table.SetCellText(row, 1, m.GetName());
    table.SetCellText(row, 2, m.GetId());
    if (m.IsIgnored()) {
      for (int c = 3; c <= 7; ++c)
        table.SetCellText(row, c, CWordTable::kNoFigureText);
    } else {
      table.SetCellDouble(row, 3, m.GetConductivity(), m_precLambda);
      table.SetCellDouble(row, 4, m.GetHeatStoreCoef(), m_precS);
      table.SetCellDouble(row, 5, m.GetDensity(), m_precDensity);
      table.SetCellDouble(row, 6, m.GetSpecificHeat(), m_precCp);
      table.SetCellDouble(row, 7, m.GetInfiltrate(), m_precMu);
    }
    table.SetCellTextSized(row, 8, m.GetRemark(), 9);
  }
  table.ApplyMerges();
  HideColumns(table);
  return n;
}

void CMaterialReport::Write(CReportItem& item) {
  ReadPrecisions(item);
  WriteTable(m_report->m_pBuilding, m_report->m_writer);
}

void WriteMaterialSection(CEnergyReport& report, CReportItem& item, CConclusionRowList& /*rows*/, int /*depth*/) {
  CMaterialReport writer(&report);
  writer.Write(item);
}
