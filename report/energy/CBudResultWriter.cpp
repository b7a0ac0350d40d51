// CBudResultWriter.cpp - the sections of one compared building and the energy-kind tests.
#include "energy/CBudResultWriter.h"

#include "energy/CAcSystemWriter.h"
#include "energy/CColdPlantWriter.h"
#include "energy/CLightEnergyWriter.h"
#include "energy/CHeatPlantWriter.h"
#include "energy/CRoomTypeWriter.h"
#include "energy/CTradeOffReport.h"

#include "report/CEnergyReport.h"
#include "report/ReportSupport.h"
#include "writer/CWordTable.h"

#include "app/CurWorkSet.h"
#include "model/SEBuilding.h"
#include "rules/items/CRTradeOffItem.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"
#include "simulation/BuildTypeNames.h"
#include "simulation/SEUnitACResList.h"

#include "base/AdsOut.h"
#include "base/SaidOnce.h"
#include "base/StrFormat.h"

namespace {

// Energy kind numbers as TWorkSet::GetEnType returns them; they are compared by value, so they
// must stay in step with it.
enum : int {
  kKindHeating = 33,
  kKindTotalIndex = 35,
  kKindAnnualHvac = 24,
};

} // namespace

int GetEnergyKindInForce() {
  const TWorkSet* ws = GetCurWorkSet();
  return ws ? ws->GetEnType() : 0;
}

bool IsEnergyEfficiencyKind() {
  const TWorkSet* ws = GetCurWorkSet();
  return ws && ws->IsEnergyEfficeincyEnType();
}

bool IsHeatingEnergyKind() { return GetCurWorkSet() && GetEnergyKindInForce() == kKindHeating; }

// Kind 33 is left out of the range on purpose of the test: 30 is accepted for any project, whereas
// 33 passes only through the second condition, which needs both IsTARN and a public building.
bool IsPublicEnergyKind() {
  if (!GetCurWorkSet())
    return false;
  const int kind = GetEnergyKindInForce();
  if ((kind >= 27 && kind <= 32) || kind == 34)
    return true;
  return veskSet.IsTARN() && IsProjectType2();
}

bool IsTotalEnergyIndexKind() { return GetCurWorkSet() && GetEnergyKindInForce() == kKindTotalIndex; }

bool IsAnnualHvacPowerKind() { return GetCurWorkSet() && GetEnergyKindInForce() == kKindAnnualHvac; }

// ---- CBuildingFigures ----

CBuildingFigures::CBuildingFigures(SEBuilding* building, int design) {
  // Loads the stored results into the shared engine, copies them out and releases the engine
  // again. m_bOk becomes true only at the very end, so every early return leaves an object whose
  // Find and Total give no figure.
  SEnergySimulator* sim = GetCurEnergySimulator(building, design);
  if (!sim) {
    // With a working set the engine registry has said so on the command line already.
    if (!building || !building->GetWorkSet())
      m_sReason = "\n 没有加载合适的能耗分析引擎.";
    return;
  }
  // The tables read these besides the energy kind's own; the result file holds those computed.
  for (SSimRes::Type type : {SSimRes::Area, SSimRes::E_Ac_Unit, SSimRes::E_He_Source, SSimRes::E_He_HotWaterPump,
                             SSimRes::E_He_Unit, SSimRes::E_Boiker, SSimRes::E_C_C, SSimRes::E_C_H})
    if (!sim->m_Results.Has(type))
      sim->m_Results.SetValue(type, 0.0);
  // The engine's figures are taken only when its result file reads: what an earlier run left in
  // the engine is no result of this building.
  std::string error;
  // The copy into m_res must precede SetBuilding(nullptr) and any later use of the engine, since
  // the next building's figures may be loaded into the same one.
  const bool loaded = sim->LoadResult(&error);
  if (loaded)
    m_res = sim->m_Results;
  // The engines are process-wide: the report's building, which goes with the report, is not left
  // in one.
  sim->SetBuilding(nullptr);
  // Tested only after the building has been detached, so a failed load releases the engine just as
  // a successful one does.
  if (!loaded) {
    m_sReason = "\n 请先用【能耗分析】命令计算能耗!";
    return;
  }
  m_bOk = true;
}

// Asks Has before reading, so a computed 0 comes back as 0 and a type without a result comes back
// as none.
std::optional<double> CBuildingFigures::Find(SSimRes::Type type) const {
  if (!m_bOk || !m_res.Has(type))
    return std::nullopt;
  return m_res.GetResult(type);
}

// Both factors must exist. With an area of 1200 and a figure of 35.5 per square metre the total is
// 42600; with either missing the result is none rather than 0.
std::optional<double> CBuildingFigures::Total(SSimRes::Type perArea) const {
  const std::optional<double> area = Find(SSimRes::Area);
  const std::optional<double> figure = Find(perArea);
  if (!area || !figure)
    return std::nullopt;
  return *area * *figure;
}

// Writes words instead of a number for a missing figure, so it cannot be mistaken for a
// consumption of zero.
void SetFigureCell(CWordTable& table, int row, int col, const std::optional<double>& figure, int decimals) {
  if (figure)
    table.SetCellDouble(row, col, *figure, decimals);
  else
    table.SetCellText(row, col, kNotCalculated);
}

// Differs from SetFigureCell in its placeholder: here the value was present but could not be used,
// so the cell shows the no-figure sign that NameUnitResultRefusals explains.
void SetKnownFigureCell(CWordTable& table, int row, int col, bool known, double figure, int decimals) {
  if (known)
    table.SetCellDouble(row, col, figure, decimals);
  else
    table.SetCellText(row, col, CWordTable::kNoFigureText);
}

// Builds one message with the count and then one indented line per refused value, and hands it
// over whole, so the list cannot be separated from its heading. Nothing is printed when no value
// was refused.
void NameUnitResultRefusals(const SEUnitACResList& results) {
  if (results.GetRefusals().empty())
    return;
  std::string text = StrFormat("\n多联机/单元式空调结果中有%d个数值不可用, 表中为“%s”:",
                               static_cast<int>(results.GetRefusals().size()), CWordTable::kNoFigureText);
  for (const std::string& r : results.GetRefusals())
    text += "\n  " + r;
  SayOnce(text);
}

// Silent when the figures are there or when no reason was recorded, as happens when the engine is
// missing but the building has a working set. The flag stops repeats from this object.
void CBuildingFigures::ReportMissing() {
  if (m_bOk || m_bReported || m_sReason.empty())
    return;
  SayOnce(m_sReason);
  m_bReported = true;
}

// ---- CBudResultWriter ----

CEnergyReport& CBudResultWriter::GetReport() const { return m_section.GetReport(); }

// The name is also the group under which the export choices are looked up, so a change in the
// display name changes which choices apply.
std::string CBudResultWriter::GetBuildingName() const {
  return m_bDesign ? GetDesignBuildTypeName2() : GetRefBuildTypeName();
}

// Returns 1 even when the section is switched off; only the counter tells whether a heading was
// written.
int CBudResultWriter::WriteRoomTypeSection(CReportItem& item, int& counter, int level) {
  const std::string parent = GetBuildingName();
  if (!IsDornRptItemExported(parent.c_str(), "房间类型"))
    return 1;
  GetReport().m_writer.AppendHeading("房间类型", level, true);
  ++counter;
  CRoomTypeWriter(*this).Write(item, counter, level + 1);
  return 1;
}

// Writes the sections in a fixed order, each heading at `level` and its content one level deeper.
// Room and system types depend on the export choice alone; the three plant and lighting sections
// also need their calculation switch.
int CBudResultWriter::WriteBuildingSections(CReportItem& item, int& counter, int level, bool withRoomTypes) {
  CEnergyReport& report = GetReport();
  CWordWriter& w = report.m_writer;
  if (withRoomTypes)
    WriteRoomTypeSection(item, counter, level);
  const std::string parent = GetBuildingName();
  if (IsDornRptItemExported(parent.c_str(), "系统类型")) {
    w.AppendHeading("系统类型", level, true);
    ++counter;
    CAcSystemWriter(report).Write(item, counter, level + 1, m_bDesign != 0);
  }
  // The switches of the working set the report's building belongs to.
  const TWorkSet* ws = report.m_pBuilding ? report.m_pBuilding->GetWorkSet() : nullptr;
  if (!ws)
    ws = GetCurWorkSet();
  // Without any working set there are no switches to read, so the call ends here with the sections
  // above already in the document.
  if (!ws)
    return 1;
  const CDornCalcOpt& opt = ws->m_dornOptions.CalcOpt;
  // Both conditions must hold: a section the user ticked for export is still left out while its
  // calculation is off. The same rule governs heating and lighting below.
  if (opt.CE && IsDornRptItemExported(parent.c_str(), "制冷系统")) {
    w.AppendHeading("制冷系统", level, true);
    ++counter;
    CColdPlantWriter(report, m_bDesign).Write(level + 1);
  }
  if (opt.HE && IsDornRptItemExported(parent.c_str(), "供暖系统")) {
    w.AppendHeading("供暖系统", level, true);
    ++counter;
    CHeatPlantWriter(report, m_bDesign).Write(level + 1);
  }
  if (opt.LE && IsDornRptItemExported(parent.c_str(), "照明")) {
    w.AppendHeading("照明", level, true);
    ++counter;
    // The lighting writer receives this object rather than the report, so it can reach the section
    // and the design flag through it.
    CLightEnergyWriter(*this).Write(item, counter, level + 1);
  }
  return 1;
}

std::string SameAsDesignText() { return std::string("同") + GetDesignBuildTypeName2(); }

// Returns 0 both when the standard names no template and when the paste fails, so the caller
// cannot tell the two apart.
int CBudResultWriter::WriteResultTemplate(CReportItem& /*item*/) {
  const std::string name = CVesStdSetting::g_stdSet.GetDotEnergyEfficienyResult();
  if (name.empty())
    return 0;
  return m_section.PasteResultTemplate(name) ? 1 : 0;
}

// Uses the same template name as WriteResultTemplate; only the section's paste method, and with it
// the source of the figures, differs.
int CBudResultWriter::WriteDwellingResultTemplate(CReportItem& /*item*/) {
  const std::string name = CVesStdSetting::g_stdSet.GetDotEnergyEfficienyResult();
  if (name.empty())
    return 0;
  return m_section.PasteDwellingResultTemplate(name) ? 1 : 0;
}
