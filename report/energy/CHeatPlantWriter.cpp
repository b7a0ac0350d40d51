// CHeatPlantWriter.cpp - the heating plant tables of one compared building.
//
// Energies of the engine are per m² of building area (result type "Area"); the tables print them
// for the whole building. Without an engine or its stored results, and under the residential heating
// kind without the residential results file, those cells read "未计算".
#include "energy/CHeatPlantWriter.h"

#include "energy/CBudResultWriter.h"

#include "report/CEnergyReport.h"
#include "report/ReportSupport.h"

#include "app/CurWorkSet.h"
#include "model/CEnergyERes_Dwelling.h"
#include "model/SEBuilding.h"
#include "settings/CDornHeatPara.h"
#include "settings/CVesStdSetting.h"
#include "settings/DornOptionQueries.h"
#include "settings/TWorkSet.h"
#include "simulation/SEUnitACResList.h"

#include "base/AdsOut.h"
#include "base/NumberText.h"
#include "base/SaidOnce.h"
#include "base/StrFormat.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>

#include <utility>

namespace {

// Standard coal of one kWh of electricity (kg), times the heat value factor 8.14 (kWh per kg):
// the heat-to-electricity factor of the tables.
constexpr double kCoalHeatFactor = 8.14;
// The transport efficiency of the outside network that the tables print.
constexpr const char* kNetEfficiency = "0.92";

// A figure that could not be worked out.
constexpr const char* kNoFigure = "－";

// Common format of the capacity, power, head and temperature cells in this file: two decimals with
// the last flag set. Ratios, energies and counts are written directly with their own number of
// decimals.
void HeatTrimmedCell(CWordTable& t, int row, int col, double v) { t.SetCellDouble(row, col, v, 2, false, true); }

// Closes each table of this file. The first move leaves the table before the paragraph is added,
// and the second puts the insertion point behind it, where the next heading has to begin.
void NewParagraphAtEnd(CWordWriter& w) {
  w.GoToStoryEnd();
  w.NewParagraph();
  w.GoToStoryEnd();
}

void TypeAtEnd(CWordWriter& w, const std::string& text) {
  w.GoToStoryEnd();
  w.TypeText(text);
  w.GoToStoryEnd();
}

// The residential heating results as the tables read them: loaded from their file once per table.
class CDwellingFigures {
public:
  // The figures are loaded into the global g_EnergyRes_Dwelling; this object only remembers
  // whether that worked. Each new instance loads again, and all instances read the same global
  // data.
  CDwellingFigures() {
    std::string error;
    m_bOk = g_EnergyRes_Dwelling.LoadFromFile(&error) != 0;
  }
  bool Ok() const { return m_bOk; }
  // A figure read whole: one the results do not give (an empty text: no reference copy, a heat
  // source without that figure) or that is no finite number is NaN, printed "－" and named, never 0.
  double Real(const char* key) const {
    std::string text;
    g_EnergyRes_Dwelling.GetBookmarkValue(key, text);
    std::string refusal;
    // The refusal text is filled when the number cannot be read and becomes part of the message.
    // Returning NaN lets callers multiply by an area without a test of their own, because the
    // product stays NaN.
    if (const std::optional<double> v = ReadFieldNumber(key, text, &refusal))
      return *v;
    SayOnce("\n 能耗结果" + refusal + "，表中记为“－”");
    return std::numeric_limits<double>::quiet_NaN();
  }
  // An int has no NaN, so an unreadable count comes back as an empty optional and the caller has
  // to write the placeholder text itself, as WriteStdPumpTable does for the heating days.
  std::optional<int> Int(const char* key) const {
    std::string text;
    g_EnergyRes_Dwelling.GetBookmarkValue(key, text);
    std::string refusal;
    const std::optional<int> v = ReadFieldInt(key, text, &refusal);
    if (!v)
      SayOnce("\n 能耗结果" + refusal + "，表中记为“－”");
    return v;
  }
  // The area stored with the residential results, which the standard boiler and pump tables
  // multiply their per-area figures by. It is only meaningful when Ok() is true.
  double Area() const { return g_EnergyRes_Dwelling.m_dArea; }
  void ReportMissing() {
    if (!m_bReported)
      SayOnce("\n 请先用【能耗分析】命令计算能耗!");
    m_bReported = true;
  }

private:
  bool m_bOk = false;
  bool m_bReported = false;
};

} // namespace

// Without a working set from the report's building the current one is used, so m_plant can be set
// even when there is no building. Write tests both, since the calculated figures need the building
// as well. The pointer is not owned.
CHeatPlantWriter::CHeatPlantWriter(CEnergyReport& report, uint8_t design) : m_report(report), m_bDesign(design) {
  TWorkSet* ws = report.m_pBuilding ? report.m_pBuilding->GetWorkSet() : nullptr;
  if (!ws)
    ws = GetCurWorkSet();
  if (ws)
    m_plant = &ws->m_dornOptions.HeatPara;
}

// Writes the heating sections in page order. An entered plant is shown by the type of its heat
// source, a plant from the standard as boiler and pump, and otherwise as a room air-conditioner.
// Returns 0 without writing anything if building or plant is missing.
int CHeatPlantWriter::Write(int level) {
  if (!m_report.m_pBuilding || !m_plant)
    return 0;
  CWordWriter& w = m_report.m_writer;
  const bool R = IsRefBudAcSysFromDesigned() != 0;
  const bool S = IsDesBudAcSysFromStd() != 0;
  const int e = level + 1;
  // Same rule as for cooling: the design building owns its plant unless the standard supplies it,
  // the comparison building only when it is derived from the design. With S and R both false, the
  // design shows its entered plant and the comparison building a standard one.
  const bool own = m_bDesign ? !S : R;
  if (own) {
    // Each kind of source brings its own set of tables, subheaded at level e. The district heat
    // table has no subheading and follows its heading directly. Any other value writes no source
    // section, but the unit heat pump section after the switch still appears.
    switch (m_plant->HeatProvider.HeatTypeVal) {
    case CDornHeatProvider::HeatPumpUnits:
      w.AppendHeading("热泵系统", level, true);
      WriteHeatPumpTable(e);
      WritePumpTable(e);
      WriteHeatPumpEnergyTable(e);
      break;
    case CDornHeatProvider::Boilers:
      w.AppendHeading("热水锅炉系统", level, true);
      WriteBoilerTable(e);
      WritePumpTable(e);
      WritePumpEnergyTable(e);
      break;
    case CDornHeatProvider::MunicipalHeat:
      w.AppendHeading("市政热力系统能耗", level, true);
      WriteDistrictTable();
      break;
    default:
      break;
    }
    w.AppendHeading("多联机/单元式热泵能耗", level, true);
    WriteUnitResultTable();
  } else if (IsProjectType2() || IsHeatingEnergyKind()) {
    w.AppendHeading("热水锅炉能耗", level, true);
    WriteStdBoilerTable();
    w.AppendHeading("热水循环水泵能耗", level, true);
    WriteStdPumpTable();
  } else {
    WriteResidentialUnitTable();
  }
  return 1;
}

// Lists the entered heat pumps, unit i in row i + 2 below the header. Without units only the
// header row remains.
void CHeatPlantWriter::WriteHeatPumpTable(int level) {
  CWordWriter& w = m_report.m_writer;
  w.AppendHeading("热泵机组", level, true);
  const DList<CDornHeatPumpUnit>& units = m_plant->HeatProvider.PumpUnits;
  const int n = units.Length();
  CWordTable t = w.AddTableWithHeader(n + 1, 4, std::vector<double>(4, 116.67),
                                      {"类型", "额定制热量(kW)", "额定性能系数 COP", "台数"}, 1);
  for (int i = 0; i < n; ++i) {
    const CDornHeatPumpUnit& u = units[i];
    t.SetCellText(i + 2, 1, u.Type);
    HeatTrimmedCell(t, i + 2, 2, u.RatedCapacity);
    t.SetCellDouble(i + 2, 3, u.COP, 2);
    t.SetCellInt(i + 2, 4, u.Count);
  }
  t.ApplyMerges();
  NewParagraphAtEnd(w);
}

// Shared by the heat pump and the boiler plant, which keep their circulation pumps in the same
// WaterPumps list. Coef is printed unscaled under a percent heading, so it must already be a
// percentage.
void CHeatPlantWriter::WritePumpTable(int level) {
  CWordWriter& w = m_report.m_writer;
  w.AppendHeading("热水循环泵", level, true);
  const int n = m_plant->WaterPumps.Length();
  CWordTable t = w.AddTableWithHeader(n + 1, 6, {58.33, 58.33, 58.33, 116.67, 116.67, 58.33},
                                      {"类型", "轴功率(kW)", "扬程(m)", "供回水温差(°C)", "设计工作点效率(%)", "台数"}, 1);
  for (int i = 0; i < n; ++i) {
    const CDornHeatWaterPump& p = std::as_const(m_plant->WaterPumps)[i];
    const int row = i + 2;
    t.SetCellText(row, 1, p.GetType());
    HeatTrimmedCell(t, row, 2, p.ShaftPower);
    HeatTrimmedCell(t, row, 3, p.PressHead);
    HeatTrimmedCell(t, row, 4, p.DeltaT);
    t.SetCellDouble(row, 5, p.Coef, 0);
    t.SetCellInt(row, 6, p.Num);
  }
  t.ApplyMerges();
  NewParagraphAtEnd(w);
}

// Load steps of the heat pump plant with a total row, taken from the list of the building being
// written. T decides whether pump power is part of the COP, and columns 8 to 10 depend on that
// choice.
void CHeatPlantWriter::WriteHeatPumpEnergyTable(int level) {
  CWordWriter& w = m_report.m_writer;
  w.AppendHeading("热泵系统能耗", level, true);
  const DList<CDornHeatLoadPara>& rows = m_bDesign ? m_plant->LoadParas : m_plant->LoadParasRef;
  const int n = rows.Length();
  const bool T = IsTotalEnergyIndexKind();
  CWordTable t = w.AddTableWithHeader(
      n + 2, 10, std::vector<double>(10, 46.67),
      {"负荷\n率\n(%)", "机组\n制热量\n(kW)", "机组\n耗电量\n(kW)", "供暖水\n泵耗电\n(kW)", "性能\n系数\nCOP",
       "区间\n负荷\n(kWh)", "区间\n时长\n(h)", "机组\n电耗\n(kWh)", "供暖水\n泵电耗\n(kWh)", "合计\n电耗\n(kWh)"},
      1);
  t.SetColumnShading(1, CWordTable::kHeaderShading);
  // The COP is the row's capacity (or its share of the largest load, as shown) over the power the
  // energy is drawn with: the unit and its heating water pump under the total-energy index (T), the
  // unit alone otherwise - the COP the label calculation divides by. Without that power the row has
  // no COP: its COP and its unit energy read "－" (a bin without load still needs none), and so do
  // the sums it enters; never a COP of 0 and 0 kWh.
  double sumE = 0.0, sumU = 0.0, sumW = 0.0, sumWU = 0.0;
  int sumH = 0;
  bool sumKnown = true;
  for (int k = 0; k < n; ++k) {
    const CDornHeatLoadPara& r = rows[k];
    const int row = k + 2;
    double C = r.HeatCapacity;
    // A step without its own capacity gets a quarter of the largest load per position: with
    // MaxLoad 800 the second step shows 2 * 800 * 0.25 = 400 kW. The COP below uses this same
    // value.
    if (C < 0.0001)
      C = (k + 1) * m_plant->MaxLoad * 0.25;
    t.SetCellText(row, 1, r.LoadCoef);
    HeatTrimmedCell(t, row, 2, C);
    HeatTrimmedCell(t, row, 3, r.UnitE);
    HeatTrimmedCell(t, row, 4, r.PumpE);
    // For 400 kW of heat, 100 kW unit power and 10 kW pump power, the COP is 400 / 110 = 3.64
    // under T and 4.00 otherwise. A step of 8000 kWh then draws 2200 kWh under T and 2000 kWh for
    // the unit alone.
    const double power = T ? r.UnitE + r.PumpE : r.UnitE;
    const bool hasCop = power >= 0.0001;
    const double cop = hasCop ? C / power : 0.0;
    if (hasCop)
      t.SetCellDouble(row, 5, cop, 2);
    else
      t.SetCellText(row, 5, kNoFigure);
    t.SetCellDouble(row, 6, r.Energy, 0);
    t.SetCellInt(row, 7, r.Hour);
    // A step with no energy needs no electricity whatever its COP, so its 0 is a real result. Only
    // a step that has load but no power figure makes its own energy and the sums unknown.
    const bool known = hasCop || std::fabs(r.Energy) < 0.0001;
    const double u = hasCop ? r.Energy / cop : 0.0;
    const double W = r.Hour * r.PumpE;
    if (known)
      t.SetCellDouble(row, 8, u, 0);
    else
      t.SetCellText(row, 8, kNoFigure);
    // Under T the pump is already contained in u through the COP. Column 9 therefore shows no
    // separate amount and column 10 repeats u; adding W would count the pump twice. Otherwise the
    // total is unit plus pump.
    if (T) {
      t.SetCellText(row, 9, "--");
      if (known)
        t.SetCellDouble(row, 10, u, 0);
      else
        t.SetCellText(row, 10, kNoFigure);
    } else {
      t.SetCellDouble(row, 9, W, 0);
      if (known)
        t.SetCellDouble(row, 10, W + u, 0);
      else
        t.SetCellText(row, 10, kNoFigure);
    }
    sumKnown = sumKnown && known;
    sumE += r.Energy;
    sumH += r.Hour;
    sumU += u;
    sumW += W;
    sumWU += W + u;
  }
  const int last = n + 2;
  t.AddMergeCell(last, 1, last, 4);
  t.SetCellText(last, 1, "综合");
  // The overall COP is total heat over total electricity, so steps with much load weigh more. It
  // is withheld when a step is unknown, and also when the electricity is too small to divide by.
  if (sumKnown && sumU > 0.001)
    t.SetCellDouble(last, 5, sumE / sumU, 2);
  else
    t.SetCellText(last, 5, kNoFigure);
  t.SetCellDouble(last, 6, sumE, 0);
  t.SetCellInt(last, 7, sumH);
  if (sumKnown)
    t.SetCellDouble(last, 8, sumU, 0);
  else
    t.SetCellText(last, 8, kNoFigure);
  if (T)
    t.SetCellText(last, 9, "--");
  else
    t.SetCellDouble(last, 9, sumW, 0);
  // Follows the same split as the rows: sumU already includes the pump under T, while sumWU adds
  // it in the other case. Heat and hours do not depend on the COP and are printed even when this
  // total is withheld.
  if (sumKnown)
    t.SetCellDouble(last, 10, T ? sumU : sumWU, 0);
  else
    t.SetCellText(last, 10, kNoFigure);
  t.ApplyMerges();
  NewParagraphAtEnd(w);
}

// Lists the boilers with heat load and equivalent electricity from the building's calculated
// figures. Those two cells read 未计算 when the figures are not available, while the entered data of
// the boiler still prints.
void CHeatPlantWriter::WriteBoilerTable(int level) {
  CWordWriter& w = m_report.m_writer;
  w.AppendHeading("热水锅炉", level, true);
  const DList<CDornBoiler>& boilers = m_plant->HeatProvider.BoilerList;
  const int n = boilers.Length();
  CWordTable t = w.AddTableWithHeader(n + 1, 8, std::vector<double>(8, 58.33),
                                      {"燃料类型", "容量\n(MW)", "台数", "锅炉\n热效率", "外网热\n输送效率",
                                       "累计\n热负荷\n(kWH)", "热/电系数\n(kWH/kWH)", "折合电耗\n(kWH)"},
                                      1);
  // The engine is asked only when there is a row to fill.
  std::unique_ptr<CBuildingFigures> figuresOf;
  // With no boilers the pointer stays null. It is dereferenced only inside the loop, which then
  // does not run.
  if (n > 0)
    figuresOf = std::make_unique<CBuildingFigures>(m_report.m_pBuilding, m_bDesign);
  // Kilograms of coal per kWh of electricity times kWh of heat per kilogram gives heat per unit of
  // electricity. A ratio of 0.3 would print as 0.3 * 8.14 = 2.44.
  const double fc = m_plant->HeatProvider.GetGenerateElectCoalConsumeRatio() * kCoalHeatFactor;
  const bool heating33 = IsHeatingEnergyKind();
  for (int i = 0; i < n; ++i) {
    const CDornBoiler& b = boilers[i];
    const int row = i + 2;
    t.SetCellText(row, 1, b.GetTypeName());
    t.SetCellDouble(row, 2, b.Capacity, 2);
    t.SetCellInt(row, 3, b.Count);
    // Efficiency is held as a percentage here and printed as a fraction, so 89 becomes 0.89.
    t.SetCellDouble(row, 4, b.Efficiency * 0.01, 2);
    t.SetCellText(row, 5, kNetEfficiency);
    t.SetCellDouble(row, 7, fc, 2);
    CBuildingFigures& figures = *figuresOf;
    if (figures.Ok()) {
      SetFigureCell(t, row, 6, figures.Total(SSimRes::E_C_H), 0);
      // The heating energy kind keeps its boiler energy under a different result than the other
      // kinds; the heat load in column 6 is the same result for both.
      SetFigureCell(t, row, 8, figures.Total(heating33 ? SSimRes::E_Boiker : SSimRes::E_He_Source), 0);
    } else {
      t.SetCellText(row, 6, kNotCalculated);
      t.SetCellText(row, 8, kNotCalculated);
      figures.ReportMissing();
    }
  }
  t.ApplyMerges();
  NewParagraphAtEnd(w);
}

// Circulation pump energy of a boiler plant by load step. Without T it is pump power times hours;
// under T it is derived from the transport ratio and the peak load, and columns 3 to 5 change
// their content accordingly.
void CHeatPlantWriter::WritePumpEnergyTable(int level) {
  CWordWriter& w = m_report.m_writer;
  w.AppendHeading("热水循环水泵能耗", level, true);
  const DList<CDornWaterPumpLoadPara>& rows = m_bDesign ? m_plant->WaterPumpLoadParas : m_plant->WaterPumpLoadParasRef;
  const int n = rows.Length();
  const bool T = IsTotalEnergyIndexKind();
  std::vector<std::string> header = {"负荷\n率\n(%)", "锅炉\n负荷\n(KW)", "供暖水\n泵耗电\n(KW)", "热水输送\n能效比\nEHR",
                                     "区间\n负荷\n(kWh)", "区间\n时长\n(h)", "供暖水\n泵电耗\n(kWh)"};
  if (T) {
    header[2] = "供暖水泵开启台数";
    header[4] = "建筑峰值热负荷(kW)";
  }
  CWordTable t = w.AddTableWithHeader(n + 2, 7, {59.15, 67.92, 67.92, 67.92, 67.92, 67.92, 67.92}, header, 1);
  t.SetColumnShading(1, CWordTable::kHeaderShading);
  const double B = m_plant->HeatProvider.GetBoilersCapacity();
  const double ehr = m_plant->HeWaterPumpEHR;
  const double maxLoad = m_plant->MaxLoad;
  int N = 0;
  if (T) {
    for (int k = 0; k < n; ++k)
      N += rows[k].Count;
    // Transport ratio and peak load are one value for the whole plant under T. The data rows of
    // both columns are merged, and the loop writes them at k = 0 only. With a single row there is
    // nothing to merge.
    if (n > 1) {
      t.AddMergeCell(2, 4, n + 1, 4);
      t.AddMergeCell(2, 5, n + 1, 5);
    }
  }
  // An empty pump list gives a power of 0, which also keeps index 0 from being read where no
  // element exists.
  const double W = m_plant->WaterPumps.Length() > 0 ? std::as_const(m_plant->WaterPumps)[0].ShaftPower : 0.0;
  double sumE = 0.0, sumP = 0.0;
  int sumH = 0;
  for (int k = 0; k < n; ++k) {
    const CDornWaterPumpLoadPara& r = rows[k];
    const int row = k + 2;
    // The boiler load of a step is a quarter of the installed capacity per position: 4000 kW in
    // total gives 1000, 2000, 3000 and 4000 kW for four steps.
    const double L = B * 0.25 * (k + 1);
    t.SetCellText(row, 1, r.LoadCoef);
    HeatTrimmedCell(t, row, 2, L);
    double P;
    if (T) {
      t.SetCellInt(row, 3, r.Count);
      if (k == 0) {
        t.SetCellText(row, 4, StrFormat("%g", ehr));
        t.SetCellDouble(row, 5, maxLoad, 0);
      }
      t.SetCellInt(row, 6, r.Hour);
      // The step's share is its pump count over the sum N. With ehr 0.01, a peak of 1200 kW, 500
      // hours and 1 of N = 4 pumps the energy is 12 * 500 / 4 = 1500 kWh. N = 0 gives 0.
      P = N > 0 ? ehr * maxLoad * r.Hour * r.Count / N : 0.0;
    } else {
      HeatTrimmedCell(t, row, 3, W);
      // Here the ratio is computed for each step as pump power over boiler load: 15 kW at 2000 kW
      // gives 0.0075, hence the four decimals. A load of practically zero prints 0 instead of
      // being divided by.
      t.SetCellDouble(row, 4, std::fabs(L) < 0.0001 ? 0.0 : W / L, 4);
      t.SetCellDouble(row, 5, r.Energy, 0);
      t.SetCellInt(row, 6, r.Hour);
      P = r.Hour * W;
    }
    t.SetCellDouble(row, 7, P, 0);
    sumE += r.Energy;
    sumH += r.Hour;
    sumP += P;
  }
  const int last = n + 2;
  // Under T column 5 holds the peak load, which has no sum, so the label spans it as well.
  // Otherwise it holds the energy of the steps, and the label stops at column 4 to leave room for
  // the total.
  t.AddMergeCell(last, 1, last, T ? 5 : 4);
  t.SetCellText(last, 1, "综合");
  if (!T)
    t.SetCellDouble(last, 5, sumE, 0);
  t.SetCellInt(last, 6, sumH);
  t.SetCellDouble(last, 7, sumP, 0);
  t.ApplyMerges();
  NewParagraphAtEnd(w);
}

// A single row for a building supplied by a heating network. Transport efficiency, ratio and
// conversion factor are always printed; the load and energy cells depend on the calculated
// results.
void CHeatPlantWriter::WriteDistrictTable() {
  CWordWriter& w = m_report.m_writer;
  CWordTable t = w.AddTableWithHeader(2, 7, {59.15, 67.92, 67.92, 67.92, 67.92, 67.92, 67.92},
                                      {"外网热\n输送效率", "耗电\n输热比\nEHR", "累计\n热负荷\n(kWH)",
                                       "热/电\n转换系数\n(kWH/kWH)", "热源折合\n电耗\n(kWh)", "供暖水\n泵电耗\n(kWh)",
                                       "合计\n电耗\n(kWH)"},
                                      1);
  t.SetCellText(2, 1, kNetEfficiency);
  t.SetCellDouble(2, 2, m_plant->HeatProvider.Municipal.EER, 5);
  t.SetCellDouble(2, 4, m_plant->HeatProvider.GetGenerateElectCoalConsumeRatio() * kCoalHeatFactor, 2);
  CBuildingFigures figures(m_report.m_pBuilding, m_bDesign);
  // Heat load, source electricity and pump electricity start out empty and stay so when their
  // source is missing. The cells are filled in one place below, whichever branch supplied the
  // values.
  std::optional<double> H, Es, Ep;
  if (figures.Ok()) {
    if (IsHeatingEnergyKind()) {
      CDwellingFigures dwelling;
      const std::optional<double> area = figures.Find(SSimRes::Area);
      // The residential results are per square metre, so they are usable only together with the
      // building area from the engine. 30 kWh per m² on 5000 m² becomes 150000 kWh.
      if (dwelling.Ok() && area) {
        H = dwelling.Real("累计热负荷") * *area;
        Es = dwelling.Real("折算电耗") * *area;
        Ep = dwelling.Real("水泵电耗") * *area;
      } else if (!dwelling.Ok()) {
        dwelling.ReportMissing();
      }
    } else {
      H = figures.Total(SSimRes::E_C_H);
      Es = figures.Total(SSimRes::E_He_Source);
      Ep = figures.Total(SSimRes::E_He_HotWaterPump);
    }
  } else {
    figures.ReportMissing();
  }
  SetFigureCell(t, 2, 3, H, 0);
  SetFigureCell(t, 2, 5, Es, 0);
  SetFigureCell(t, 2, 6, Ep, 0);
  // The total is formed only from two present parts; one alone would pass for the full
  // consumption. A part that is NaN makes the sum NaN too.
  SetFigureCell(t, 2, 7, Es && Ep ? std::optional<double>(*Es + *Ep) : std::nullopt, 0);
  t.ApplyMerges();
  NewParagraphAtEnd(w);
}

// The heating side of the unit air-conditioner results, list 0 for the design building and 1 for
// the comparison building. When the file cannot be loaded or has no heating units, 无 replaces the
// table.
void CHeatPlantWriter::WriteUnitResultTable() {
  CWordWriter& w = m_report.m_writer;
  SEUnitACResList results(m_bDesign ? 0 : 1);
  if (!results.LoadFormFile() || !results.HasHeatUnitAc()) {
    TypeAtEnd(w, "无\r\n");
    return;
  }
  // Holds pointers to the elements of results, not copies, so results must stay alive and
  // unchanged until the rows are written. Filtering first gives the row count the table needs:
  // five systems of which two heat give 2 + 1 + 1 = 4 rows.
  std::vector<const SEUnitACResDat*> heating;
  for (int i = 0; i < results.Length(); ++i)
    if (std::as_const(results)[i].UnitHeat)
      heating.push_back(&std::as_const(results)[i]);
  const int n = static_cast<int>(heating.size());
  CWordTable t = w.AddTableWithHeader(n + 1 + (n > 1 ? 1 : 0), 5, {70.75, 70.75, 84.9, 84.9, 155.37},
                                      {"系统", "能效比", "耗热量(kWH)", "耗电量(kWH)", "备注"}, 1);
  t.SetColumnShading(1, CWordTable::kHeaderShading);
  NameUnitResultRefusals(results);
  // A figure whose text the file refused is "－", and so is every figure computed from it.
  double sumQ = 0.0, sumE = 0.0;
  bool sumsKnown = true;
  for (int i = 0; i < n; ++i) {
    const SEUnitACResDat& r = *heating[i];
    const int row = i + 2;
    const bool eer = r.Known(SEUnitACResDat::kHeatingEER), energy = r.Known(SEUnitACResDat::kHeatingEnergy);
    // Electricity is heat over efficiency, 6000 kWh at 2.5 being 2400 kWh. An efficiency that is
    // zero or next to it yields 0 instead of a division.
    const double e = r.HeatingEER > 1e-6 ? r.HeatingEnergy / r.HeatingEER : 0.0;
    t.SetCellText(row, 1, r.Label);
    SetKnownFigureCell(t, row, 2, eer, r.HeatingEER, 2);
    SetKnownFigureCell(t, row, 3, energy, r.HeatingEnergy, 0);
    SetKnownFigureCell(t, row, 4, eer && energy, e, 0);
    t.SetCellText(row, 5, r.Note);
    // Once one figure is unknown the flag stays false for the remaining rows, and the whole total
    // row is withheld, including the heat column.
    sumsKnown = sumsKnown && eer && energy;
    sumQ += r.HeatingEnergy;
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
  NewParagraphAtEnd(w);
}

// The standard boiler in one row. Fuel name and count come from the plant in every case; the other
// figures come from the residential results under the heating energy kind and from the stored
// standard boiler otherwise.
void CHeatPlantWriter::WriteStdBoilerTable() {
  CWordWriter& w = m_report.m_writer;
  const CDornBoilerRef& b = m_bDesign ? m_plant->HeatProvider.BoilerDes : m_plant->HeatProvider.BoilerRef;
  CWordTable t = w.AddTableWithHeader(2, 8, std::vector<double>(8, 58.33),
                                      {"燃料类型", "容量//峰值负荷\n(MW)", "台数", "锅炉\n热效率", "外网热\n输送效率",
                                       "累计\n热负荷\n(kWH)", "热/电系数\n(kWH/kWH)", "折合电耗\n(kWH)"},
                                      1);
  t.SetCellText(2, 1, m_plant->HeatProvider.GetFuelName());
  t.SetCellInt(2, 3, b.Count);
  if (IsHeatingEnergyKind()) {
    CDwellingFigures d;
    if (d.Ok()) {
      const double A = d.Area();
      // The index is in W per m², so times the area it is watts, and 1e-6 makes megawatts: 20 W/m²
      // on 5000 m² is 0.10 MW. Heat load and electricity below are per m² too and need only the
      // area.
      t.SetCellDouble(2, 2, d.Real("耗热量指标Ref") * A * 1e-6, 2);
      t.SetCellDouble(2, 4, d.Real("热效率Ref"), 2);
      t.SetCellDouble(2, 5, d.Real("外网热输送效率Ref"), 2);
      t.SetCellDouble(2, 6, d.Real("累计热负荷Ref") * A, 0);
      t.SetCellDouble(2, 7, d.Real("热电折算系数Ref"), 2);
      t.SetCellDouble(2, 8, d.Real("折算电耗Ref") * A, 0);
    } else {
      // Columns 1 and 3 are left out because fuel name and count were already written and do not
      // depend on the residential results.
      for (int c : {2, 4, 5, 6, 7, 8})
        t.SetCellText(2, c, kNotCalculated);
      d.ReportMissing();
    }
  } else {
    // The stored standard figures are already in the units of the header and for the whole
    // building, so they are printed without area or percent conversion.
    t.SetCellDouble(2, 2, b.Capacity, 2);
    t.SetCellDouble(2, 4, b.Efficiency, 2);
    t.SetCellDouble(2, 5, b.HeTransEffiRef, 2);
    t.SetCellDouble(2, 6, b.HeatLoadRef, 0);
    t.SetCellDouble(2, 7, b.HeElectRef, 2);
    t.SetCellDouble(2, 8, b.dERef, 0);
  }
  t.ApplyMerges();
  NewParagraphAtEnd(w);
}

// Writes one of two different tables. The heating energy kind gets a single row with heat index,
// heating days, ratio and pump energy from the residential results; the other kinds get the four
// load steps of the standard boiler's pump.
void CHeatPlantWriter::WriteStdPumpTable() {
  CWordWriter& w = m_report.m_writer;
  if (IsHeatingEnergyKind()) {
    CWordTable t = w.AddTableWithHeader(2, 4, std::vector<double>(4, 116.67),
                                        {"耗热量指标\n(W/m2)", "供暖天数", "耗电输热比\nEHR", "水泵电耗\n(KWh)"}, 1);
    CDwellingFigures d;
    if (d.Ok()) {
      t.SetCellDouble(2, 1, d.Real("耗热量指标Ref"), 1);
      if (const std::optional<int> days = d.Int("采暖天数Ref"))
        t.SetCellInt(2, 2, *days);
      else
        t.SetCellText(2, 2, CWordTable::kNoFigureText);
      // The transport ratio is a small number and keeps five decimals; a value such as 0.00433
      // would read 0.00 with two.
      t.SetCellDouble(2, 3, d.Real("水泵耗电输热比Ref"), 5);
      t.SetCellDouble(2, 4, d.Real("水泵电耗Ref") * d.Area(), 0);
    } else {
      for (int c = 1; c <= 4; ++c)
        t.SetCellText(2, c, kNotCalculated);
      d.ReportMissing();
    }
    t.ApplyMerges();
    NewParagraphAtEnd(w);
    return;
  }
  const CDornBoilerRef& b = m_bDesign ? m_plant->HeatProvider.BoilerDes : m_plant->HeatProvider.BoilerRef;
  const CDornHeatWaterPumpRef& p = b.PumpRef;
  CWordTable t = w.AddTableWithHeader(5, 6, {70.47, 79.24, 79.24, 79.24, 79.24, 79.24},
                                      {"负荷率\n(%)", "开启\n台数", "区间时长\n(h)", "输送能效比\nEHR0", "最大热负荷\n(kWh)",
                                       "供暖水泵电耗\n(kWh)"},
                                      1);
  t.SetColumnShading(1, CWordTable::kHeaderShading);
  // Ratio, largest load and energy apply to all load steps, so columns 4 to 6 are merged over rows
  // 2 to 5. Their values go into row 2 after the loop.
  for (int c = 4; c <= 6; ++c) {
    t.SetColumnAlign(c, 1);
    t.AddMergeCell(2, c, 5, c);
  }
  // RefCount and RefHours hold one entry per quarter of load, index 0 for 25 percent up to index 3
  // for 100 percent.
  for (int k = 0; k < 4; ++k) {
    t.SetCellInt(k + 2, 1, 25 * (k + 1));
    t.SetCellInt(k + 2, 2, p.RefCount[k]);
    t.SetCellInt(k + 2, 3, p.RefHours[k]);
  }
  t.SetCellDouble(2, 4, p.EHRRef, 5);
  t.SetCellDouble(2, 5, p.MaxHeRef, 0);
  t.SetCellDouble(2, 6, p.HeElectRef, 0);
  t.ApplyMerges();
  NewParagraphAtEnd(w);
}

// The last choice of Write: a room air-conditioner as heater. It uses no plant data, only the
// standard's efficiency and the building's calculated heat load and electricity.
void CHeatPlantWriter::WriteResidentialUnitTable() {
  CWordWriter& w = m_report.m_writer;
  CWordTable t = w.AddTableWithHeader(2, 4, {110.09, 107.54, 107.54, 141.5},
                                      {"系统类型", "供热\n能效比", "热负荷\n(KWh)", "电耗(KWh)"}, 1);
  t.SetAllowAutoFit(false);
  double eer = CVesStdSetting::g_stdSet.GetHeatEER();
  // If the standard gives no heating efficiency, 1.9 is shown. The electricity in column 4 comes
  // from the calculation and is not derived from this number.
  if (eer < 0.0001)
    eer = 1.9;
  t.SetCellText(2, 1, "单元式房间空调器");
  t.SetCellDouble(2, 2, eer, 2);
  CBuildingFigures figures(m_report.m_pBuilding, m_bDesign);
  SetFigureCell(t, 2, 3, figures.Total(SSimRes::E_C_H), 0);
  SetFigureCell(t, 2, 4, figures.Total(SSimRes::E_He_Unit), 0);
  if (!figures.Ok())
    figures.ReportMissing();
  t.ApplyMerges();
  NewParagraphAtEnd(w);
}
