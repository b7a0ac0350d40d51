// CColdPlantWriter.cpp - the cooling plant tables of one compared building.
#include "energy/CColdPlantWriter.h"

#include "energy/CBudResultWriter.h"

#include "report/CEnergyReport.h"
#include "report/ReportSupport.h"

#include "app/CurWorkSet.h"
#include "model/SEBuilding.h"
#include "settings/CDornColdPara.h"
#include "settings/CVesStdSetting.h"
#include "settings/DornOptionQueries.h"
#include "settings/TWorkSet.h"
#include "simulation/SEUnitACResList.h"

#include "draftkernel/XPushPrec.h"

#include "base/StrFormat.h"

#include <utility>

namespace {

// Writes the cooling part of the energy report for one building, either the design building or the
// one it is compared with. Write chooses between three descriptions of the plant: the one entered
// by the user, the standard chiller, or a room air-conditioner. It then calls the table methods in
// the order the sections appear. They share the report's writer and append at the end of the
// document, so the order of calls is the order on the page. The plant data sits in the building's
// working set and is only read here.
const std::vector<double> kChillerWidths = {138.39, 135.84, 135.84, 56.6};
const std::vector<std::string> kChillerHeader = {"类型", "额定制冷量(kW)", "额定性能系数(COP)", "台数"};

// Gives capacities, powers, heads and temperature differences one common number format, two
// decimals with the last flag set, so these columns look alike in the chiller, pump and load
// tables.
void TrimmedCell(CWordTable& t, int row, int col, double v) { t.SetCellDouble(row, col, v, 2, false, true); }

} // namespace

// m_plant points into the working set of the report's building and is not owned, so the working
// set must outlive the writer. It stays null without a building or a working set. Write tests for
// that, while the chiller, pump and load tables use the pointer directly and rely on the test
// having been made.
CColdPlantWriter::CColdPlantWriter(CEnergyReport& report, uint8_t design) : m_report(report), m_bDesign(design) {
  TWorkSet* ws = report.m_pBuilding ? report.m_pBuilding->GetWorkSet() : nullptr;
  if (ws)
    m_plant = &ws->m_dornOptions.ColdPara;
}

// Stands in for a table under a heading the caller has already written. Write uses it just for the
// comparison building when that building takes over the design building's equipment, so the same
// list is not printed twice.
void CColdPlantWriter::TypeSameAs() {
  CWordWriter& w = m_report.m_writer;
  w.GoToStoryEnd();
  w.TypeText(SameAsDesignText() + "\n");
  w.GoToStoryEnd();
}

// Each heading is written here and its table directly after it, except that the standard chiller's
// two tables add their own subheadings one level down. That is why they alone receive level + 1.
int CColdPlantWriter::Write(int level) {
  if (!m_report.m_pBuilding || !m_plant)
    return 0;
  CWordWriter& w = m_report.m_writer;
  const bool R = IsRefBudAcSysFromDesigned() != 0;
  const bool S = IsDesBudAcSysFromStd() != 0;
  const bool T = IsTotalEnergyIndexKind();
  // The design building shows its entered plant unless its system comes from the standard; the
  // comparison building does so only when its system is derived from the design. With S and R both
  // true, the design building gets the standard tables and the comparison building the entered
  // plant.
  const bool own = m_bDesign ? !S : R;
  if (own) {
    // A nonzero NoCentCool drops the chiller, pump and plant energy sections together. The unit
    // air-conditioner section below lies outside this test and is written in either case.
    if (m_plant->NoCentCool == 0) {
      w.AppendHeading("冷水机组", level, true);
      if (m_bDesign)
        WriteChillerTable();
      else
        TypeSameAs();
      // Under the total energy index the cooling water pumps get no section of their own.
      // WriteLoadTable11 follows the same flag and uses its cooling pump columns for other
      // figures.
      if (!T) {
        w.AppendHeading("冷却水泵", level, true);
        if (!m_bDesign) {
          // The comparison building is handled first, so the air-source test matters for the
          // design building alone. There the heading stays and 无 takes the place of an empty pump
          // table.
          TypeSameAs();
        } else if (m_plant->IsAllAirSourceHeatPump()) {
          w.GoToStoryEnd();
          w.TypeText("无\r\n");
          w.GoToStoryEnd();
        } else {
          WritePumpTable(true);
        }
      }
      w.AppendHeading("冷冻水泵", level, true);
      if (m_bDesign)
        WritePumpTable(false);
      else
        TypeSameAs();
      // Unlike the equipment lists, the energy table is written for both buildings: the comparison
      // building has load rows of its own in LoadParasRef, even when its machines are those of the
      // design.
      w.AppendHeading("制冷系统能耗", level, true);
      // Method 1 needs the hours of each load step to work out pump energy, so it gets the
      // eleven-column table. The eight-column table has no hours and no pump energy, and therefore
      // no use for T.
      if (CVesStdSetting::g_stdSet.GetDesignBudPumpCalcMethod() == 1)
        WriteLoadTable11(T);
      else
        WriteLoadTable8();
    }
    w.AppendHeading("多联机/单元式空调能耗", level, true);
    WriteUnitResultTable();
  } else if (IsProjectType2()) {
    w.AppendHeading("冷水机组", level, true);
    WriteStdChillerSelection(level + 1);
    WriteStdChillerEnergy(level + 1);
    if (!T) {
      w.AppendHeading("冷却水泵", level, true);
      WriteStdPumpTable(true);
    }
    w.AppendHeading("冷冻水泵", level, true);
    WriteStdPumpTable(false);
  } else {
    WriteResidentialUnitTable();
  }
  return 1;
}

// Lists the entered chillers, one row each. Table rows count from 1 and row 1 is the header, so
// unit i goes to row i + 2 and the table needs n + 1 rows; without units only the header is left.
void CColdPlantWriter::WriteChillerTable() {
  CWordWriter& w = m_report.m_writer;
  const int n = m_plant->ChillUnits.Length();
  CWordTable t = w.AddTableWithHeader(n + 1, 4, kChillerWidths, kChillerHeader, 1);
  t.SetAllowAutoFit(false);
  for (int i = 0; i < n; ++i) {
    // m_plant points to a non-const object, so as_const is what selects the list's read-only
    // element access. The pump and load tables get the same effect by binding the list to a const
    // reference.
    const CDornChillUnit& c = std::as_const(m_plant->ChillUnits)[i];
    const int row = i + 2;
    t.SetCellText(row, 1, c.GetTypeStr());
    // A capacity below 0.0001 counts as not entered. With maxL 900 and three units the cell reads
    // 300.00(自动确定); with a count of 0 it reads 900.00(自动确定), and the test on Num avoids the
    // division by zero.
    if (c.CoolCapacity < 0.0001)
      // Sized by the program: the peak load shared by the units (all of it without a unit count).
      t.SetCellText(row, 2, StrFormat("%.2f(自动确定)", c.Num > 0 ? m_plant->maxL / c.Num : m_plant->maxL));
    else
      TrimmedCell(t, row, 2, c.CoolCapacity);
    t.SetCellDouble(row, 3, c.COP, 2);
    t.SetCellInt(row, 4, c.Num);
  }
  t.ApplyMerges();
  w.GoToStoryEnd();
}

// One layout serves both water circuits; the flag only picks the list, CoolPumps for cooling water
// and FreezePumps for chilled water. Coef goes under a percent heading unscaled and without
// decimals, so it has to be a percentage already.
void CColdPlantWriter::WritePumpTable(bool coolingWater) {
  CWordWriter& w = m_report.m_writer;
  const DList<CDornColdPump>& pumps = coolingWater ? m_plant->CoolPumps : m_plant->FreezePumps;
  const int n = pumps.Length();
  const std::vector<double> widths = {63.39, 70.75, 63.68, 93.39, 118.86, 56.6};
  const std::vector<std::string> header = {"类型", "轴功率(kW)", "扬程(m)", "供回水温差(°C)", "设计工作点效率(%)", "台数"};
  CWordTable t = w.AddTableWithHeader(n + 1, 6, widths, header, 1);
  t.SetAllowAutoFit(false);
  for (int i = 0; i < n; ++i) {
    const CDornColdPump& p = pumps[i];
    const int row = i + 2;
    t.SetCellText(row, 1, p.GetTypeStr());
    TrimmedCell(t, row, 2, p.ShaftPower);
    TrimmedCell(t, row, 3, p.PressHead);
    TrimmedCell(t, row, 4, p.DeltaT);
    t.SetCellDouble(row, 5, p.Coef, 0);
    t.SetCellInt(row, 6, p.Num);
  }
  t.ApplyMerges();
  w.GoToStoryEnd();
}

// Energy by load step when pump energy is not calculated from hours. The table has n + 2 rows for
// header, steps and total; four steps give six rows with the total in row 6.
void CColdPlantWriter::WriteLoadTable8() {
  CWordWriter& w = m_report.m_writer;
  const DList<CDornColdLoadPara>& rows = m_bDesign ? m_plant->LoadParas : m_plant->LoadParasRef;
  const int n = rows.Length();
  const bool airSource = m_plant->IsAllAirSourceHeatPump() != 0;
  const std::vector<double> widths = {56.6, 56.6, 56.6, 59.15, 62.26, 62.26, 56.6, 56.6};
  const std::vector<std::string> header = {"负荷率\n(%)", "机组\n制冷量\n(kW)", "机组\n电耗\n(kW)", "冷却水泵\n电耗\n(kW)",
                                           "冷冻水泵\n电耗\n(kW)", "性能系数\nCOP\n(kW/kW)", "区间\n负荷\n(kWH)",
                                           "区间\n电耗\n(kWH)"};
  CWordTable t = w.AddTableWithHeader(n + 2, 8, widths, header, 1);
  t.SetAllowAutoFit(false);
  t.SetColumnShading(1, CWordTable::kHeaderShading);
  double sumE = 0.0, sumU = 0.0;
  for (int k = 0; k < n; ++k) {
    const CDornColdLoadPara& r = rows[k];
    const int row = k + 2;
    t.SetCellText(row, 1, r.LoadCoef);
    TrimmedCell(t, row, 2, r.ColdCapacity);
    TrimmedCell(t, row, 3, r.ChillUnitE);
    if (airSource)
      t.SetCellText(row, 4, "--");
    else
      TrimmedCell(t, row, 4, r.CoolPumpE);
    TrimmedCell(t, row, 5, r.FreezePumpE);
    const double cop = r.COP();
    t.SetCellDouble(row, 6, cop, 2);
    t.SetCellDouble(row, 7, r.Energy, 0);
    // Electricity of the step is its cooling energy divided by the COP: 1200 kWh at a COP of 4
    // gives 300 kWh. A COP of 0 gives 0 here and so adds nothing to sumU.
    const double u = cop != 0.0 ? r.Energy / cop : 0.0;
    t.SetCellDouble(row, 8, u, 0);
    sumE += r.Energy;
    sumU += u;
  }
  const int last = n + 2;
  // Capacities and powers of different load steps are not added up, so the label covers those five
  // columns and the totals begin with the COP in column 6.
  t.AddMergeCell(last, 1, last, 5);
  t.SetCellText(last, 1, "综合");
  // The overall COP is total cooling over total electricity, not the mean of the rows. 1000 kWh at
  // COP 5 and 1000 kWh at COP 4 need 200 + 250 kWh, which gives 2000 / 450 = 4.44 rather than 4.5.
  // Without electricity the cell is left unwritten.
  if (sumU > 1e-6)
    t.SetCellDouble(last, 6, sumE / sumU, 2);
  t.SetCellDouble(last, 7, sumE, 0);
  t.SetCellDouble(last, 8, sumU, 0);
  t.ApplyMerges();
  w.GoToStoryEnd();
}

// The load table with hours and pump energy. T switches columns 4, 5 and 10 from pump power and
// cooling pump energy to peak load, transport ratio and number of running pumps; headers, cells,
// pump formula and total row all follow that flag and have to be changed together.
void CColdPlantWriter::WriteLoadTable11(bool T) {
  CWordWriter& w = m_report.m_writer;
  const DList<CDornColdLoadPara>& rows = m_bDesign ? m_plant->LoadParas : m_plant->LoadParasRef;
  const int n = rows.Length();
  const bool airSource = m_plant->IsAllAirSourceHeatPump() != 0;
  const std::vector<double> widths = {32.26, 45.0, 45.0, 45.0, 47.83, 33.11, 45.0, 35.94, 45.0, 45.0, 45.0};
  std::vector<std::string> header = {"负荷率\n(%)", "机组\n制冷量\n(kW)", "机组\n耗电量\n(kW)", "冷却水\n泵耗电\n(kW)",
                                     "冷冻水\n泵耗电\n(kW)", "性能系数\nCOP", "区间\n负荷\n(kWh)", "区间\n时长\n(h)",
                                     "机组\n电耗\n(kWh)", "冷却水\n泵电耗\n(kWh)", "冷冻水\n泵电耗\n(kWh)"};
  if (T) {
    header[3] = "建筑峰值冷负荷(kW)";
    header[4] = "冷冻水泵输送能效比";
    header[9] = "冷冻水泵开启台数";
  }
  CWordTable t = w.AddTableWithHeader(n + 2, 11, widths, header, 1);
  t.SetAllowAutoFit(false);
  t.SetColumnShading(1, CWordTable::kHeaderShading);
  const double maxL = m_plant->maxL;
  const double ehr = m_plant->CoWaterPumpEHR;
  // Sum of the running pump counts over all steps, the divisor that turns one step's count into
  // its share. It is needed under T alone and stays 0 otherwise.
  int N = 0;
  if (T)
    for (int k = 0; k < n; ++k)
      N += rows[k].OpenCount;
  double sumE = 0.0, sumU = 0.0, sumW = 0.0, sumP = 0.0;
  int sumH = 0;
  for (int k = 0; k < n; ++k) {
    const CDornColdLoadPara& r = rows[k];
    const int row = k + 2;
    double C = r.ColdCapacity;
    // A step without a stored capacity gets its quarter of the peak load: for k = 2 and maxL 800
    // that is 3 * 800 * 0.25 = 600 kW. This takes the steps to be 25, 50, 75 and 100 percent, in
    // that order.
    if (C < 0.0001)
      C = (k + 1) * maxL * 0.25;
    t.SetCellText(row, 1, r.LoadCoef);
    TrimmedCell(t, row, 2, C);
    TrimmedCell(t, row, 3, r.ChillUnitE);
    if (!T) {
      if (airSource)
        t.SetCellText(row, 4, "--");
      else
        TrimmedCell(t, row, 4, r.CoolPumpE);
      TrimmedCell(t, row, 5, r.FreezePumpE);
    } else if (k == 0) {
      t.SetCellDouble(row, 4, maxL, 0);
      t.SetCellText(row, 5, StrFormat("%g", ehr));
      if (n > 1) {
        t.AddMergeCell(2, 4, n + 1, 4);
        t.AddMergeCell(2, 5, n + 1, 5);
      }
    }
    // The COP is asked for with C instead of the stored capacity, so a substituted capacity in
    // column 2 and the COP in column 6 belong together.
    const double cop = r.COP(C);
    t.SetCellDouble(row, 6, cop, 2);
    t.SetCellDouble(row, 7, r.Energy, 0);
    t.SetCellInt(row, 8, r.NumOfHours);
    const double u = cop != 0.0 ? r.Energy / cop : 0.0;
    t.SetCellDouble(row, 9, u, 0);
    double P;
    if (T) {
      t.SetCellInt(row, 10, r.OpenCount);
      // Pump energy under T is ratio times peak load times hours, weighted by the step's share of
      // running pumps. With ehr 0.02, maxL 900, 300 hours and 2 of N = 6 pumps it is 18 * 300 * 2
      // / 6 = 1800 kWh. N = 0 gives 0 instead of a division by zero.
      P = N > 0 ? ehr * maxL * r.OpenCount * r.NumOfHours / N : 0.0;
    } else {
      if (airSource)
        t.SetCellText(row, 10, "--");
      else
        t.SetCellDouble(row, 10, r.NumOfHours * r.CoolPumpE, 0);
      P = r.NumOfHours * r.FreezePumpE;
    }
    t.SetCellDouble(row, 11, P, 0);
    sumE += r.Energy;
    sumU += u;
    sumH += r.NumOfHours;
    sumW += r.NumOfHours * r.CoolPumpE;
    sumP += P;
  }
  const int last = n + 2;
  t.AddMergeCell(last, 1, last, 5);
  t.SetCellText(last, 1, "综合");
  if (sumU > 1e-6)
    t.SetCellDouble(last, 6, sumE / sumU, 2);
  t.SetCellDouble(last, 7, sumE, 0);
  t.SetCellInt(last, 8, sumH);
  t.SetCellDouble(last, 9, sumU, 0);
  // sumW is collected in every case but printed only where column 10 holds cooling pump energy.
  // For an air-source plant there is none to show, and under T the column holds pump counts.
  if (airSource || T)
    t.SetCellText(last, 10, "--");
  else
    t.SetCellDouble(last, 10, sumW, 0);
  t.SetCellDouble(last, 11, sumP, 0);
  t.ApplyMerges();
  w.GoToStoryEnd();
}

// Reads the stored unit air-conditioner results, list 0 for the design building and 1 for the
// comparison building. If they cannot be loaded, 无 is typed and the method returns before a table
// is begun.
void CColdPlantWriter::WriteUnitResultTable() {
  CWordWriter& w = m_report.m_writer;
  SEUnitACResList results(m_bDesign ? 0 : 1);
  if (!results.LoadFormFile()) {
    w.GoToStoryEnd();
    w.TypeText("无\r\n");
    w.GoToStoryEnd();
    return;
  }
  const int n = results.Length();
  // The total row exists only from two systems on, since for one it would repeat the row above:
  // one system gives 2 rows, three give 5.
  const int rowsCount = n + 1 + (n > 1 ? 1 : 0);
  const std::vector<double> widths = {70.75, 70.75, 84.9, 84.9, 155.37};
  const std::vector<std::string> header = {"系统", "能效比", "耗冷量(kWH)", "耗电量(kWH)", "备注"};
  CWordTable t = w.AddTableWithHeader(rowsCount, 5, widths, header, 1);
  t.SetAllowAutoFit(false);
  t.SetColumnShading(1, CWordTable::kHeaderShading);
  NameUnitResultRefusals(results);
  // A figure whose text the file refused is "－", and so is every figure computed from it.
  double sumQ = 0.0, sumE = 0.0;
  bool sumsKnown = true;
  for (int i = 0; i < n; ++i) {
    const SEUnitACResDat& r = std::as_const(results)[i];
    const int row = i + 2;
    const bool eer = r.Known(SEUnitACResDat::kEER), energy = r.Known(SEUnitACResDat::kEnergy);
    const double e = r.EER != 0.0 ? r.Energy / r.EER : 0.0;
    t.SetCellText(row, 1, r.Label);
    SetKnownFigureCell(t, row, 2, eer, r.EER, 2);
    SetKnownFigureCell(t, row, 3, energy, r.Energy, 0);
    SetKnownFigureCell(t, row, 4, eer && energy, e, 0);
    t.SetCellText(row, 5, r.Note);
    // One refused figure is enough to withhold all three totals. If the second of three systems
    // has no readable EER, its energy still prints, but its EER, its electricity and the whole
    // total row do not.
    sumsKnown = sumsKnown && eer && energy;
    sumQ += r.Energy;
    sumE += e;
  }
  if (n > 1) {
    const int last = n + 2;
    t.SetCellText(last, 1, "合计");
    SetKnownFigureCell(t, last, 2, sumsKnown, sumE > 1e-6 ? sumQ / sumE : 0.0, 2);
    SetKnownFigureCell(t, last, 3, sumsKnown, sumQ, 0);
    SetKnownFigureCell(t, last, 4, sumsKnown, sumE, 0);
  }
  t.ApplyMerges();
  w.GoToStoryEnd();
}

// The standard chiller as a single row. RefCop is ordered by load in quarters, as
// WriteStdChillerEnergy prints it, so index 3 is the COP at full load and matches the rated COP of
// the header.
void CColdPlantWriter::WriteStdChillerSelection(int level) {
  CWordWriter& w = m_report.m_writer;
  const CDornChillUnitRef& c = m_bDesign ? m_plant->DesChilUnit : m_plant->RefChilUnit;
  w.AppendHeading("机组选型", level, true);
  CWordTable t = w.AddTableWithHeader(2, 4, kChillerWidths, kChillerHeader, 1);
  t.SetCellText(2, 1, c.GetTypeStr());
  t.SetCellDouble(2, 2, c.CoolCapacity, 0);
  t.SetCellDouble(2, 3, c.RefCop[3], 2);
  t.SetCellInt(2, 4, c.Num);
  t.ApplyMerges();
  w.GoToStoryEnd();
}

// Always four load steps, hence six rows with header and total. RefCop, RefLoad and RefLoadE must
// hold at least four entries, index k standing for 25 * (k + 1) percent.
void CColdPlantWriter::WriteStdChillerEnergy(int level) {
  CWordWriter& w = m_report.m_writer;
  const CDornChillUnitRef& c = m_bDesign ? m_plant->DesChilUnit : m_plant->RefChilUnit;
  w.AppendHeading("机组能耗", level, true);
  const std::vector<double> widths = {70.75, 70.75, 84.9, 120.13, 120.13};
  const std::vector<std::string> header = {"负荷率\n(%)", "机组制冷量\n(KW)", "性能系数\nCOP", "区间负荷\n(kWh)",
                                           "机组电耗\n(kWh)"};
  CWordTable t = w.AddTableWithHeader(6, 5, widths, header, 1);
  t.SetAllowAutoFit(false);
  t.SetColumnShading(1, CWordTable::kHeaderShading);
  double sumL = 0.0, sumLE = 0.0;
  for (int k = 0; k < 4; ++k) {
    const int r = 25 * (k + 1);
    const int row = k + 2;
    t.SetCellInt(row, 1, r);
    // r is a whole percentage, so 0.01 turns it into a fraction: 75 percent of 1200 kW is 900 kW.
    t.SetCellDouble(row, 2, r * c.CoolCapacity * 0.01, 0);
    t.SetCellDouble(row, 3, c.RefCop[k], 2);
    t.SetCellDouble(row, 4, c.RefLoad[k], 0);
    t.SetCellDouble(row, 5, c.RefLoadE[k], 0);
    sumL += c.RefLoad[k];
    sumLE += c.RefLoadE[k];
  }
  t.AddMergeCell(6, 1, 6, 2);
  t.SetCellText(6, 1, "合计");
  // The overall COP is total load over total electricity, as in the other tables. A sum that is
  // negative or under the small tolerance prints 0.00 instead of a quotient by almost nothing.
  t.SetCellDouble(6, 3, (sumLE < 0.0 || sumLE < _distSnap) ? 0.0 : sumL / sumLE, 2);
  t.SetCellDouble(6, 4, sumL, 0);
  t.SetCellDouble(6, 5, sumLE, 0);
  t.ApplyMerges();
  w.GoToStoryEnd();
}

// Pumps holds the cooling water pump at index 0 and the chilled water pump at index 1. The header
// of column 4 changes with the same flag, so the name of the ratio matches the pump shown.
void CColdPlantWriter::WriteStdPumpTable(bool coolingWater) {
  CWordWriter& w = m_report.m_writer;
  const CDornChillUnitRef& c = m_bDesign ? m_plant->DesChilUnit : m_plant->RefChilUnit;
  const CDornColdPumpRef& p = c.Pumps[coolingWater ? 0 : 1];
  const std::vector<double> widths = {58.33, 58.33, 58.33, 97.64, 97.64, 96.4};
  const std::vector<std::string> header = {"负荷率\n(%)", "台数", "区间时长\n(h)",
                                           coolingWater ? "输送能效比\nERe" : "输送能效比\nER0", "最大冷负荷\n(kW)",
                                           "水泵电耗\n(KWh)"};
  CWordTable t = w.AddTableWithHeader(5, 6, widths, header, 1);
  t.SetAllowAutoFit(false);
  t.SetColumnShading(1, CWordTable::kHeaderShading);
  // Ratio, peak load and energy apply to all four load steps. Each of these columns is merged over
  // rows 2 to 5, and its one value is written into row 2 after the loop.
  for (int c2 = 4; c2 <= 6; ++c2) {
    t.SetColumnAlign(c2, 1);
    t.AddMergeCell(2, c2, 5, c2);
  }
  for (int k = 0; k < 4; ++k) {
    const int row = k + 2;
    t.SetCellInt(row, 1, 25 * (k + 1));
    t.SetCellInt(row, 2, p.RefColdPumpNum[k]);
    t.SetCellInt(row, 3, p.RefColdPumpHours[k]);
  }
  t.SetCellDouble(2, 4, p.RefColdPumpEER, 4);
  t.SetCellDouble(2, 5, p.RefMaxLoad, 0);
  t.SetCellDouble(2, 6, p.RefColdPumpE, 0);
  t.ApplyMerges();
  w.GoToStoryEnd();
}

// Used when the plant comes from the standard and the project is not of type 2. It needs no plant
// data: the efficiency comes from the standard's settings, load and electricity from the
// building's calculated figures.
void CColdPlantWriter::WriteResidentialUnitTable() {
  CWordWriter& w = m_report.m_writer;
  CBuildingFigures figures(m_report.m_pBuilding, m_bDesign);
  const std::vector<double> widths = {110.09, 107.54, 107.54, 141.5};
  const std::vector<std::string> header = {"系统类型", "供冷\n能效比", "冷负荷\n(KWh)", "电耗(KWh)"};
  CWordTable t = w.AddTableWithHeader(2, 4, widths, header, 1);
  t.SetAllowAutoFit(false);
  double eer = CVesStdSetting::g_stdSet.GetCoolEER();
  // An EER below 0.0001 means the standard gives none, and 2.7 is printed instead. Only the
  // displayed ratio changes; the electricity in column 4 is not recalculated from it.
  if (eer < 0.0001)
    eer = 2.7;
  t.SetCellText(2, 1, "单元式房间空调器");
  t.SetCellDouble(2, 2, eer, 2);
  SetFigureCell(t, 2, 3, figures.Total(SSimRes::E_C_C), 0);
  SetFigureCell(t, 2, 4, figures.Total(SSimRes::E_Ac_Unit), 0);
  if (!figures.Ok())
    figures.ReportMissing();
  w.GoToStoryEnd();
}
