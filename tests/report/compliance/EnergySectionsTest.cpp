// EnergySectionsTest.cpp - the energy tables of one compared building written into a document and
// read back cell by cell: cooling and heating plant, systems, room types, schedules and lighting, the
// building result sections with their counter, and the energy-kind tests. Every expected number is
// worked out in the test from the plant records by the published formulas (COP = capacity / power,
// U = E / COP, boiler load 0.25 (k+1) B, lighting e = LPD × 0.001 × (252 h_work + 113 h_holiday)).
#include "energy/CAcSystemWriter.h"
#include "energy/CBudResultWriter.h"
#include "energy/CColdPlantWriter.h"
#include "energy/CLightEnergyWriter.h"
#include "energy/CHeatPlantWriter.h"
#include "energy/CRoomTypeWriter.h"
#include "energy/CTradeOffReport.h"
#include "report/CEnergyReport.h"

#include "core/model/QuantityFixture.h"
#include "platform/office/OfficeOracle.h"
#include "report/writer/WriterTestSupport.h"

#include "app/CurWorkSet.h"
#include "model/CWorkSetAcSystems.h"
#include "foundation/XIntList.h"
#include "model/SEAcSystem.h"
#include "model/SEAcSystemList.h"
#include "model/CEnergyERes_Dwelling.h"
#include "model/SEnSimulators.h"
#include "model/SEnergySimulator.h"
#include "records/CPrRoomType.h"
#include "records/CRoomTypeList.h"
#include "records/CWorkSetRoomTypes.h"
#include "rules/framework/CReportRule.h"
#include "rules/items/CRTradeOffItem.h"
#include "settings/CDornColdPara.h"
#include "settings/CDornHeatPara.h"
#include "settings/CDornRptItem.h"
#include "simulation/BuildTypeNames.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/DornOptionQueries.h"
#include "settings/TWorkSet.h"
#include "simulation/SEUnitACResList.h"

#include "office/WordDocument.h"
#include "office/WordTable.h"

#include "base/AdsOut.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using writertest::TempFolder;

namespace {

// Expected cells go through the same kind of printf rounding as a printed figure, with the number
// of decimals passed as the precision. EnergySectionsF(26.5 / 8, 2), for instance, gives "3.31".
std::string EnergySectionsF(double v, int decimals) { return StrFormat("%.*f", decimals, v); }

// An engine that delivers every result type and only reads and writes the result file: the test
// stores the figures of a building kind with Store, as an engine does after its calculation.
class CFiguresEngine : public SEnergySimulator {
public:
  // SetUp hands this key to SetCalTool and GetKey returns it, so the work set's calculation tool
  // and the engine in the global list carry the same name. The two must stay equal for the writers
  // to find the results.
  static constexpr const char* kKey = "FiguresEngine";
  // Declaring a local engine is enough to register it, and leaving its scope takes it out again.
  // Tests that check the text for a missing engine rely on this and declare it later, or not at
  // all.
  CFiguresEngine() { g_EnSimulators.Insert(this); }
  ~CFiguresEngine() override { g_EnSimulators.Remove(this); }
  void InsertRes(SSimResTypeSet& types) override { types.GetAll(); }
  const char* GetKey() override { return kKey; }
  bool Prepare() override { return true; }
  bool Run() override { return true; }
  bool Evaluate() override { return true; }
  // Writes the figures as the result file of the building kind, every other type as a computed 0;
  // with `only`, a new file of these figures alone (the engine computed nothing else).
  void Store(SEBuilding& building, int kind, const std::map<SSimRes::Type, double>& figures, bool only = false) {
    // The building and its kind are set first because GetResultFile and SaveResult take neither as
    // an argument and work from the engine's state.
    SetBuilding(&building);
    m_iBldgKind = kind;
    // One engine may store several times in a test. Without the clear, the figures of an earlier
    // case would still be in m_Results and would hide the gap that a later case wants to show.
    m_Results.clear();
    SSimResTypeSet all;
    all.GetAll();
    // Removing the old file keeps results saved by an earlier Store out of the new one. The other
    // branch puts all types in first, so the types that `figures` does not name are present as 0
    // rather than absent.
    if (only)
      std::filesystem::remove(GetResultFile());
    else
      m_Results.AddResults(all);
    // This runs after AddResults so that the given figures replace the zeros entered for every
    // type.
    for (const auto& [type, value] : figures)
      m_Results.SetValue(type, value);
    std::string error;
    EXPECT_TRUE(SaveResult(&error)) << error;
    // The engine lets go of the building once the file is written, so it holds no building pointer
    // between two calls of Store.
    SetBuilding(nullptr);
  }
};

// Gives each test a work set in a temporary folder, a building tied to it, and a report opened on
// a fresh template. A test fills plant records through Cold() and Heat(), or room types and
// systems, runs one writer on m_report or m_section, and compares what Table() and Text() read
// back. Several writers also read result files from the project folder, so a test saves those
// before it writes.
class EnergySectionsTest : public writertest::WriterTest {
protected:
  void SetUp() override {
    WriterTest::SetUp();
    // The current work set is a process-wide pointer. It is kept here and put back in TearDown,
    // because m_ws dies with the fixture and later tests must not see its address.
    m_previous = GetCurWorkSet();
    // Result files are found by project path and project name, such as prj/Test.AcUnitRes, so the
    // folder must exist before a test saves one. The trailing slash is part of the path, as the
    // file name follows it directly.
    std::filesystem::create_directories(m_dir.File("prj"));
    m_ws.SetPath((m_dir.File("prj") + "/").c_str());
    m_ws.m_curEnvSetting.SetPrjName("Test");
    m_ws.m_curEnvSetting.SetProjectType(CCurEnvSetting::PT_PUBLIC);
    // Kind 4 is the starting point of every test here. A test whose table depends on the energy
    // kind sets its own through SetEnType, and need not restore it because the next test gets a
    // new work set.
    m_ws.SetEnType(4);
    m_ws.SetCalTool(CFiguresEngine::kKey);
    // Both routes to the settings must lead to m_ws: the global one and the building's own
    // pointer. They are set before the report is built on that building.
    SetCurWorkSet(&m_ws);
    m_qb.Building().SetWorkSet(&m_ws);
    m_report = std::make_unique<CEnergyReport>(&m_qb.Building(), &m_rule, 0);
    ASSERT_TRUE(m_report->m_writer.Open(writertest::MakeReportTemplate(m_dir)));
    // The section keeps working on the report it is built from, so it comes after the report has
    // opened its document and goes first in TearDown.
    m_section = std::make_unique<CTradeOffReport>(*m_report);
    // The pump calculation method belongs to the global standard settings, not to m_ws. Tests
    // switch it between 0, 1 and 2, and without saving it here the choice would leak into
    // whichever test runs next.
    m_method = CVesStdSetting::g_stdSet.GetDesignBudPumpCalcMethod();
  }
  void TearDown() override {
    CVesStdSetting::g_stdSet.SetDesignBudPumpCalcMethod(m_method);
    // Objects go in the reverse of the order they were made: the section before the report it was
    // built on, the report before its building loses the work set, and the global pointer last.
    m_section.reset();
    m_report.reset();
    m_qb.Building().SetWorkSet(nullptr);
    SetCurWorkSet(m_previous);
    WriterTest::TearDown();
  }
  // The document is asked for anew on each call. Some tests open a second template halfway, and
  // from then on Table() and Text() must read the new document.
  office::Document& Doc() { return *m_report->m_writer.GetDocument(); }
  CDornColdPara& Cold() { return m_ws.m_dornOptions.ColdPara; }
  CDornHeatPara& Heat() { return m_ws.m_dornOptions.HeatPara; }
  // The cells of table `index` (1-based; 0: the last), row by row, "|" between cells.
  std::vector<std::string> Table(int index = 0) {
    std::vector<std::string> rows;
    if (Doc().TableCount() == 0)
      return rows;
    // With no index the newest table is read, so a test may write several tables into one document
    // and check each right after writing it.
    const office::Table t = Doc().TableItem(index > 0 ? index : Doc().TableCount());
    for (int r = 1; r <= t.RowCount(); ++r) {
      std::string line;
      for (int c = 1; c <= t.CellCount(r); ++c) {
        // Reading a cell that a merge covers throws. The `continue` skips the separator as well,
        // so a covered cell leaves no trace: if cells 4 and 5 are covered, the row reads
        // "1|2|3|6|7". That is why expected rows below a merge are shorter than their header.
        std::string cell;
        try {
          cell = t.CellText(r, c);
        } catch (const std::exception&) {
          continue; // covered by a merged cell
        }
        // The separator depends on the column number, not on what has been collected. A row whose
        // first cell is covered therefore starts with "|", and a row of seven empty cells reads
        // "||||||".
        line += (c > 1 ? "|" : "") + cell;
      }
      rows.push_back(line);
    }
    return rows;
  }
  std::string Text() { return Doc().Text(); }
  // A capacity of 0 stands for one to be determined from the peak load, and the unit count is
  // passed on unchecked, 0 included. In the expected rows type 0 prints as a screw chiller and
  // type 1 as a centrifugal one; types 3 and 4 serve as air-source units.
  static void AddChiller(CDornColdPara& p, int type, double capacity, double cop, int num) {
    auto* c = new CDornChillUnit;
    c->EType = type;
    c->CoolCapacity = capacity;
    c->COP = cop;
    c->Num = num;
    p.ChillUnits.Append(c);
  }
  // The numeric arguments follow the order capacity, chiller, cooling pump, chilled-water pump,
  // tower, load energy, hours, so a swap compiles silently. The load rate is text and is printed
  // as given. `open` matters to the table that spreads pump energy by running pumps.
  static void AddLoad(DList<CDornColdLoadPara>& rows, const char* coef, double cap, double chill, double coolPump,
                      double freezePump, double tower, double energy, int hours, int open = 1) {
    auto* r = new CDornColdLoadPara;
    r->LoadCoef = coef;
    r->ColdCapacity = cap;
    r->ChillUnitE = chill;
    r->CoolPumpE = coolPump;
    r->FreezePumpE = freezePump;
    r->CoolTowerE = tower;
    r->Energy = energy;
    r->NumOfHours = hours;
    r->OpenCount = open;
    rows.Append(r);
  }
  // Spaces and room types are joined by name alone: a space's usage text must equal the name given
  // here. The returned record is already in the work set's list, so the test goes on filling it in
  // place.
  CPrRoomType* AddRoomType(const char* name) {
    CRoomTypeList* list = CWorkSetRoomTypes::Of(&m_ws);
    EXPECT_NE(list, nullptr);
    auto* rt = new CPrRoomType;
    rt->Name = name;
    list->Append(rt);
    return rt;
  }

  // Members are built in the order of declaration, so the application root already points at the
  // shipped data when the work set and the report rule are constructed.
  ScopedAppRoot m_root{(std::string(VESK_SOURCE_DIR) + "/data")}; // the shipped templates
  TempFolder m_dir;
  TWorkSet m_ws;
  TWorkSet* m_previous = nullptr;
  CReportRule m_rule;
  QuantityBuilding m_qb;
  // The report and the section are held by pointer because they can be built only in SetUp, once
  // the work set and the building have been joined.
  std::unique_ptr<CEnergyReport> m_report;
  std::unique_ptr<CTradeOffReport> m_section;
  int m_method = 0;
};

} // namespace

// ---- Cooling plant ----

TEST_F(EnergySectionsTest, chiller_table_prints_the_peak_load_share_for_an_automatic_capacity) {
  Cold().ChillUnits.Reset();
  Cold().maxL = 700.0;
  AddChiller(Cold(), 0, 350.5, 5.5, 2);
  AddChiller(Cold(), 1, 0.0, 6.0, 2); // 700 / 2
  AddChiller(Cold(), 1, 0.0, 6.0, 0); // no unit count: the whole peak load, never a division by 0
  // The second argument picks the building: 1 for the design building, 0 for the reference
  // building. The tests of the reference plant further down pass 0 and get other records or the
  // "same as design" text.
  CColdPlantWriter(*m_report, 1).WriteChillerTable();
  // An entered capacity prints as it is, "350.5", and the peak load plays no part in it. An
  // automatic one prints with two decimals and the mark: 700 / 2 units gives 350.00 for each unit.
  EXPECT_EQ(Table(), (std::vector<std::string>{"类型|额定制冷量(kW)|额定性能系数(COP)|台数",
                                               "水冷-螺杆式冷水机组|350.5|5.50|2",
                                               "水冷-离心式冷水机组|350.00(自动确定)|6.00|2",
                                               "水冷-离心式冷水机组|700.00(自动确定)|6.00|0"}));
}

TEST_F(EnergySectionsTest, eight_column_load_table_cop_by_pump_method_and_its_totals) {
  // Both passes write into the same document. Table() without an index reads the last table, so
  // each pass checks its own.
  for (int method : {0, 2}) {
    SCOPED_TRACE(method);
    CVesStdSetting::g_stdSet.SetDesignBudPumpCalcMethod(method);
    Cold().ChillUnits.Reset();
    AddChiller(Cold(), 0, 500, 5, 1);
    Cold().NoCoolWaterPump = 0;
    Cold().LoadParas.Reset();
    AddLoad(Cold().LoadParas, "25", 125, 20, 5, 4, 1, 10000, 100);
    AddLoad(Cold().LoadParas, "50", 250, 45, 6, 5, 2, 30000, 200);
    CColdPlantWriter(*m_report, 1).WriteLoadTable8();
    // Method 0: the four powers; any other: the chiller alone.
    const double p1 = method == 0 ? 20 + 5 + 4 + 1 : 20, p2 = method == 0 ? 45 + 6 + 5 + 2 : 45;
    // For method 0 the first row gives 125 / 30 = 4.17 and 10000 / 4.17 = 2400 kWh, the second 250
    // / 58 = 4.31 and 6960 kWh. With the chiller alone they are 6.25 and 1600, then 5.56 and 5400.
    const double cop1 = 125 / p1, cop2 = 250 / p2;
    const double u1 = 10000 / cop1, u2 = 30000 / cop2;
    const std::vector<std::string> rows = Table();
    ASSERT_EQ(rows.size(), 4u);
    // The tower power of 1 kW has no column of its own. It can be noticed only through the COP,
    // which is how the test tells whether method 0 counts it.
    EXPECT_EQ(rows[1], "25|125|20|5|4|" + EnergySectionsF(cop1, 2) + "|10000|" + EnergySectionsF(u1, 0));
    EXPECT_EQ(rows[2], "50|250|45|6|5|" + EnergySectionsF(cop2, 2) + "|30000|" + EnergySectionsF(u2, 0));
    // The overall COP is the summed load over the summed electricity, not the mean of the row
    // values: 40000 / 9360 = 4.27 for method 0 and 40000 / 7000 = 5.71 for method 2. The first
    // five columns are merged under the label, which leaves four cells.
    EXPECT_EQ(rows[3], "综合|" + EnergySectionsF(40000 / (u1 + u2), 2) + "|40000|" + EnergySectionsF(u1 + u2, 0));
  }
}

// LibreOffice as the independent reader: the saved document shows the load-rate table's figures.
TEST_F(EnergySectionsTest, libreoffice_reads_the_cooling_energy_table) {
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  CVesStdSetting::g_stdSet.SetDesignBudPumpCalcMethod(2);
  Cold().LoadParas.Reset();
  AddLoad(Cold().LoadParas, "25", 125, 25, 5, 4, 1, 10000, 100);
  CColdPlantWriter(*m_report, 1).WriteLoadTable8();
  const std::string path = m_dir.File("energy.docx");
  Doc().SaveAs(path);
  // The converted text goes into a folder of its own, apart from the saved document. An empty name
  // from SofficeConvert means that no text came out, so it ends the test before the file is read.
  TempFolder conv;
  const std::string txt = officeoracle::SofficeConvert(path, "txt:Text", conv.Path(), "txt");
  ASSERT_FALSE(txt.empty());
  const std::string text = officetest::ReadText(txt);
  // COP 125 / 25 = 5, U = 10000 / 5 = 2000.
  for (const char* cell : {"负荷率", "25", "125", "5.00", "10000", "2000", "综合"})
    EXPECT_NE(text.find(cell), std::string::npos) << cell << "\n" << text;
}

TEST_F(EnergySectionsTest, all_air_source_plant_prints_dashes_and_no_cooling_water_pump) {
  CVesStdSetting::g_stdSet.SetDesignBudPumpCalcMethod(0);
  Cold().ChillUnits.Reset();
  // Every unit of the plant is of an air-source type. That makes the cooling-water pump section
  // read "无" and turns the cooling pump cell of the load table into "--" although the record holds
  // a 0.
  AddChiller(Cold(), 3, 300, 3, 1);
  AddChiller(Cold(), 4, 300, 3, 1);
  Cold().NoCentCool = 0;
  Cold().LoadParas.Reset();
  AddLoad(Cold().LoadParas, "100", 0, 0, 0, 0, 0, 0, 0); // no power: COP 0, U 0, no total COP
  ASSERT_EQ(CColdPlantWriter(*m_report, 1).Write(2), 1);
  EXPECT_NE(Text().find("冷却水泵\r无\r"), std::string::npos) << Text();
  const std::vector<std::string> rows = Table(); // the last: the unit result table is none
  EXPECT_NE(Text().find("多联机/单元式空调能耗\r无\r"), std::string::npos);
  // The load table is found by the start of its header, because its position depends on which
  // other sections of the plant were written. `found` makes the test fail when no table matches
  // and the checks inside the loop would otherwise be skipped.
  bool found = false;
  for (int i = 1; i <= Doc().TableCount(); ++i) {
    const std::vector<std::string> t = Table(i);
    if (!t.empty() && t[0].rfind("负荷率", 0) == 0) {
      found = true;
      EXPECT_EQ(t[1], "100|0|0|--|0|0.00|0|0");
      EXPECT_EQ(t[2], "综合||0|0"); // ΣU 0: the total COP stays empty
    }
  }
  EXPECT_TRUE(found);
}

TEST_F(EnergySectionsTest, eleven_column_table_fills_capacities_from_the_peak_load) {
  CVesStdSetting::g_stdSet.SetDesignBudPumpCalcMethod(1);
  Cold().ChillUnits.Reset();
  AddChiller(Cold(), 0, 500, 5, 1);
  Cold().maxL = 400.0;
  Cold().LoadParas.Reset();
  // A capacity of 0 asks the writer to fill it from the peak load by the row's position. The load
  // rate "x" shows that the text is not parsed for it: rows one to five get 100, 200, 300, 400 and
  // 500 kW.
  for (int k = 0; k < 5; ++k)
    AddLoad(Cold().LoadParas, "x", 0, 10.0 * (k + 1), 2, 3, 0, 1000.0 * (k + 1), 10 * (k + 1));
  CColdPlantWriter(*m_report, 1).WriteLoadTable11(false);
  const std::vector<std::string> rows = Table();
  ASSERT_EQ(rows.size(), 7u);
  double sumE = 0, sumU = 0, sumW = 0, sumP = 0;
  int sumH = 0;
  for (int k = 0; k < 5; ++k) {
    // The first row works out as 100 / 10 = COP 10, U = 1000 / 10 = 100 kWh, and pump energies of
    // 10 h × 2 kW = 20 and 10 h × 3 kW = 30. Under method 1 the pumps stay out of the COP and have
    // their own columns.
    const double C = (k + 1) * 400 * 0.25; // 25 % steps of maxL, a fifth row 125 %
    const double chill = 10.0 * (k + 1), E = 1000.0 * (k + 1);
    const int h = 10 * (k + 1);
    const double cop = C / chill, U = E / cop;
    EXPECT_EQ(rows[k + 1], "x|" + StrFormat("%g", C) + "|" + StrFormat("%g", chill) + "|2|3|" + EnergySectionsF(cop, 2) + "|" +
                               EnergySectionsF(E, 0) + "|" + std::to_string(h) + "|" + EnergySectionsF(U, 0) + "|" + EnergySectionsF(h * 2.0, 0) + "|" +
                               EnergySectionsF(h * 3.0, 0));
    sumE += E, sumU += U, sumW += h * 2.0, sumP += h * 3.0, sumH += h;
  }
  // Capacity and power columns are merged away in the total row. It holds 15000 / 1500 = 10.00 for
  // the COP, 15000 kWh of load, 150 h, 1500 kWh for the chiller, then 300 and 450 kWh for the
  // pumps.
  EXPECT_EQ(rows[6], "综合|" + EnergySectionsF(sumE / sumU, 2) + "|" + EnergySectionsF(sumE, 0) + "|" + std::to_string(sumH) + "|" + EnergySectionsF(sumU, 0) +
                         "|" + EnergySectionsF(sumW, 0) + "|" + EnergySectionsF(sumP, 0));
}

TEST_F(EnergySectionsTest, total_energy_index_kind_merges_peak_load_and_spreads_pump_energy_by_open_count) {
  CVesStdSetting::g_stdSet.SetDesignBudPumpCalcMethod(1);
  Cold().ChillUnits.Reset();
  AddChiller(Cold(), 0, 500, 5, 1);
  Cold().maxL = 800.0;
  Cold().CoWaterPumpEHR = 0.0241;
  Cold().LoadParas.Reset();
  // Both pump powers are passed as 0 on purpose: in this layout the pump energy comes from the
  // transport ratio and the peak load, so a figure in the last column cannot have come from the
  // records' pump power.
  AddLoad(Cold().LoadParas, "25", 200, 40, 0, 0, 0, 8000, 100, 1);
  AddLoad(Cold().LoadParas, "50", 400, 80, 0, 0, 0, 16000, 300, 3);
  // `true` selects the total-energy layout, with peak load, transport ratio and open count as
  // columns in place of the pump powers.
  CColdPlantWriter(*m_report, 1).WriteLoadTable11(true);
  const std::vector<std::string> rows = Table();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], "负荷率\r(%)|机组\r制冷量\r(kW)|机组\r耗电量\r(kW)|建筑峰值冷负荷(kW)|冷冻水泵输送能效比|"
                     "性能系数\rCOP|区间\r负荷\r(kWh)|区间\r时长\r(h)|机组\r电耗\r(kWh)|冷冻水泵开启台数|"
                     "冷冻水\r泵电耗\r(kWh)");
  // N is the sum of the open counts, 1 + 3. The pumps need 0.0241 × 800 = 19.28 kW together, so
  // the first row takes 19.28 × 1 × 100 / 4 = 482 kWh and the second 19.28 × 3 × 300 / 4 = 4338
  // kWh.
  const int N = 4;
  const double p1 = 0.0241 * 800 * 1 * 100 / N, p2 = 0.0241 * 800 * 3 * 300 / N;
  // Columns 4 and 5 are merged down the load-rate rows: the second row has two cells fewer.
  EXPECT_EQ(rows[1], "25|200|40|800|0.0241|5.00|8000|100|1600|1|" + EnergySectionsF(p1, 0));
  EXPECT_EQ(rows[2], "50|400|80|5.00|16000|300|3200|3|" + EnergySectionsF(p2, 0));
  // Open counts are not summed, so their cell in the total row shows "--". The pump energies do
  // add up, to 4820 kWh.
  EXPECT_EQ(rows[3], "综合|5.00|24000|400|4800|--|" + EnergySectionsF(p1 + p2, 0));
}

TEST_F(EnergySectionsTest, unit_results_get_a_total_row_only_from_two_results) {
  {
    SEUnitACResList none(0);
    // The writer takes its records from this file. Deleting it makes the no-result case certain,
    // in which a "无" line replaces the table.
    std::remove(m_dir.File("prj/Test.AcUnitRes").c_str());
    CColdPlantWriter(*m_report, 1).WriteUnitResultTable();
    EXPECT_EQ(Doc().TableCount(), 0);
    EXPECT_NE(Text().find("无\r"), std::string::npos);
  }
  for (int n : {1, 2}) {
    SCOPED_TRACE(n);
    SEUnitACResList list(0);
    const double eer[2] = {2.5, 3.2}, q[2] = {12000, 20000};
    for (int i = 0; i < n; ++i) {
      auto* r = new SEUnitACResDat;
      r->Label = "S" + std::to_string(i + 1);
      r->EER = eer[i];
      r->Energy = q[i];
      r->Note = "备注" + std::to_string(i + 1);
      list.Append(r);
    }
    // The list must be saved before the writer runs, since the table is made from the file. The
    // second pass overwrites the file of the first, so its two records do not pile up on the
    // earlier one.
    ASSERT_TRUE(list.SaveToFile());
    CColdPlantWriter(*m_report, 1).WriteUnitResultTable();
    const std::vector<std::string> rows = Table();
    std::vector<std::string> want = {"系统|能效比|耗冷量(kWH)|耗电量(kWH)|备注"};
    double sq = 0, se = 0;
    for (int i = 0; i < n; ++i) {
      want.push_back("S" + std::to_string(i + 1) + "|" + EnergySectionsF(eer[i], 2) + "|" + EnergySectionsF(q[i], 0) + "|" + EnergySectionsF(q[i] / eer[i], 0) +
                     "|备注" + std::to_string(i + 1));
      sq += q[i], se += q[i] / eer[i];
    }
    // One result is its own total, so the row appears from two on. The ratio is again worked from
    // the sums: 12000 / 2.5 = 4800 and 20000 / 3.2 = 6250 kWh give 32000 / 11050 = 2.90. The note
    // cell of the row stays empty.
    if (n > 1)
      want.push_back("合计|" + EnergySectionsF(sq / se, 2) + "|" + EnergySectionsF(sq, 0) + "|" + EnergySectionsF(se, 0) + "|");
    EXPECT_EQ(rows, want);
  }
}

// A figure the results' file refused is "－" in its cell, in the electricity computed from it and in
// the totals; the command line names the file, line and text. The other record's figures stand.
TEST_F(EnergySectionsTest, unit_results_show_a_refused_figure_as_no_figure_and_name_it) {
  const std::string path = m_dir.File("prj/Test.AcUnitRes");
  ASSERT_TRUE(WriteFileAtomic(path, "<ResRoot>\n<UnitACRes>\n<UnitAC>\n<Label>S1</Label>\n<EER>2.5abc</EER>\n"
                                    "<Energy>12000</Energy>\n</UnitAC>\n<UnitAC>\n<Label>S2</Label>\n<EER>3.2</EER>\n"
                                    "<Energy>20000</Energy>\n<UnitHeat>1</UnitHeat>\n</UnitAC>\n</UnitACRes>\n</ResRoot>\n"));
  AdsOutCapture out;
  CColdPlantWriter(*m_report, 1).WriteUnitResultTable();
  // S1 keeps its cooling energy, which was read, but has no ratio and hence no electricity. In the
  // total row all three figures turn to "－", the cooling sum included, although both energies are
  // readable.
  EXPECT_EQ(Table(), (std::vector<std::string>{"系统|能效比|耗冷量(kWH)|耗电量(kWH)|备注", "S1|－|12000|－|",
                                               "S2|3.20|20000|" + EnergySectionsF(20000 / 3.2, 0) + "|", "合计|－|－|－|"}));
  EXPECT_NE(out.Text().find("多联机/单元式空调结果中有1个数值不可用, 表中为“－”:\n  " + path +
                            " 第5行 <EER> \"2.5abc\" 数值后有多余字符"),
            std::string::npos)
      << out.Text();

  // The heating table: S2's heating energy refused.
  ASSERT_TRUE(WriteFileAtomic(path, "<ResRoot><UnitACRes><UnitAC><Label>S2</Label><HeatingEER>2</HeatingEER>"
                                    "<HeatingEnergy>nan</HeatingEnergy><UnitHeat>1</UnitHeat></UnitAC></UnitACRes></ResRoot>"));
  // Cleared so that the message checked below can come only from the heating table and not from
  // the cooling table written before.
  out.Clear();
  CHeatPlantWriter(*m_report, 1).WriteUnitResultTable();
  // A single heating record gives no total row. Its ratio of 2 was read and prints, while the
  // refused energy takes the electricity worked from it along.
  EXPECT_EQ(Table(), (std::vector<std::string>{"系统|能效比|耗热量(kWH)|耗电量(kWH)|备注", "S2|2.00|－|－|"}));
  EXPECT_NE(out.Text().find("<HeatingEnergy> \"nan\" 不是有限数值"), std::string::npos) << out.Text();
}

TEST_F(EnergySectionsTest, standard_chiller_energy_total_cop_is_zero_below_the_snap_distance) {
  CDornChillUnitRef& c = Cold().DesChilUnit;
  c.CoolCapacity = 800;
  for (int k = 0; k < 4; ++k) {
    c.RefCop[k] = 5 + k * 0.1;
    c.RefLoad[k] = 1000.0 * (k + 1);
    // With no electricity in any row the total COP would be a division by 0. The writer has to
    // print 0.00 there, while the load column still sums to 1000 + 2000 + 3000 + 4000 = 10000.
    c.RefLoadE[k] = 0.0;
  }
  CColdPlantWriter(*m_report, 1).WriteStdChillerEnergy(3);
  std::vector<std::string> rows = Table();
  ASSERT_EQ(rows.size(), 6u);
  // The capacity column is the load rate's share of the rated capacity: 25 % of 800 kW is 200.
  EXPECT_EQ(rows[1], "25|200|5.00|1000|0");
  EXPECT_EQ(rows[5], "合计|0.00|10000|0");
  for (int k = 0; k < 4; ++k)
    c.RefLoadE[k] = 250.0 * (k + 1);
  CColdPlantWriter(*m_report, 1).WriteStdChillerEnergy(3);
  rows = Table();
  EXPECT_EQ(rows[5], "合计|" + EnergySectionsF(10000.0 / 2500.0, 2) + "|10000|2500");
}

TEST_F(EnergySectionsTest, residential_unit_table_reads_the_engine_results_or_says_not_calculated) {
  m_ws.m_curEnvSetting.SetProjectType(CCurEnvSetting::PT_RESIDENTIAL);
  const double cool = CVesStdSetting::g_stdSet.GetCoolEER();
  // The expected ratio follows the standard in force, which may give none. Below 0.0001 counts as
  // none, and the table then falls back to 2.7.
  const std::string eer = EnergySectionsF(cool < 0.0001 ? 2.7 : cool, 2); // without a value the unit air-conditioner's 2.7
  {
    AdsOutCapture out;
    CColdPlantWriter(*m_report, 1).WriteResidentialUnitTable();
    EXPECT_EQ(Table()[1], "单元式房间空调器|" + eer + "|未计算|未计算");
    EXPECT_NE(out.Text().find("没有加载合适的能耗分析引擎"), std::string::npos) << out.Text();
  }
  // The engine is registered only from here on. The block above needs an empty engine list, the
  // block below an engine whose result file has not been stored yet, so these three stages cannot
  // change places.
  CFiguresEngine engine;
  {
    AdsOutCapture out;
    CColdPlantWriter(*m_report, 1).WriteResidentialUnitTable();
    EXPECT_EQ(Table()[1], "单元式房间空调器|" + eer + "|未计算|未计算"); // an engine, but no result file yet
    EXPECT_EQ(out.Text(), "\n 请先用【能耗分析】命令计算能耗!");
  }
  // Results are stored per square metre and the table shows the whole building: 35.5 × 1200 =
  // 42600 kWh of load and 12.25 × 1200 = 14700 kWh of electricity.
  engine.Store(m_qb.Building(), SEnergySimulator::kDesign,
               {{SSimRes::Area, 1200.0}, {SSimRes::E_C_C, 35.5}, {SSimRes::E_Ac_Unit, 12.25}});
  CColdPlantWriter(*m_report, 1).WriteResidentialUnitTable();
  EXPECT_EQ(Table()[1], "单元式房间空调器|" + eer + "|" + EnergySectionsF(1200 * 35.5, 0) + "|" + EnergySectionsF(12.25 * 1200, 0));
}

// ---- Heating plant ----

// The pump lists of the own plant: one row per pump with its type text, shaft power, head and
// temperature difference (2 decimals, trailing zeros dropped), efficiency (no decimals) and count;
// the cooling-water list and the chilled-water list each from its own pumps.
TEST_F(EnergySectionsTest, pump_lists_of_the_cooling_and_heating_plants) {
  struct SPump {
    int type;
    const char* userType;
    double shaft, head, deltaT, coef;
    int num;
  };
  // Types 0 and 1 have fixed names, 单速 and 变频, and type 2 prints the user's own text. The figures
  // are chosen for the number format: 28.50 must come out as "28.5", 5.0 as "5", and an efficiency
  // of 72.6 as "73".
  const SPump cooling[] = {{1, "", 11.25, 28.5, 5.0, 72.6, 2}, {2, "屏蔽泵", 7.12, 30.0, 4.5, 65.0, 1}};
  const SPump chilled[] = {{0, "", 15.0, 32.25, 5.0, 78.0, 3}};
  auto fill = [](DList<CDornColdPump>& list, std::initializer_list<SPump> pumps) {
    list.Reset();
    for (const SPump& p : pumps) {
      auto* pump = new CDornColdPump;
      pump->EType = p.type;
      pump->CSType = p.userType;
      pump->ShaftPower = p.shaft;
      pump->PressHead = p.head;
      pump->DeltaT = p.deltaT;
      pump->Coef = p.coef;
      pump->Num = p.num;
      list.Append(pump);
    }
  };
  fill(Cold().CoolPumps, {cooling[0], cooling[1]});
  fill(Cold().FreezePumps, {chilled[0]});
  const std::string header = "类型|轴功率(kW)|扬程(m)|供回水温差(°C)|设计工作点效率(%)|台数";
  // `true` asks for the cooling-water pumps and `false` for the chilled-water pumps. The two lists
  // hold different pumps, so a mix-up would show.
  CColdPlantWriter(*m_report, 1).WritePumpTable(true);
  EXPECT_EQ(Table(), (std::vector<std::string>{header, "变频|11.25|28.5|5|73|2", "屏蔽泵|7.12|30|4.5|65|1"}));
  CColdPlantWriter(*m_report, 1).WritePumpTable(false);
  EXPECT_EQ(Table(), (std::vector<std::string>{header, "单速|15|32.25|5|78|3"}));

  Heat().WaterPumps.Reset();
  // Heating pumps are another record type than the cooling plant's pumps, so the `fill` helper
  // cannot serve them and the fields are copied here.
  for (const SPump& p : {SPump{1, "", 7.5, 24.25, 20.0, 70.4, 2}, SPump{2, "管道泵", 3.75, 18.0, 25.0, 66.0, 1}}) {
    auto* pump = new CDornHeatWaterPump;
    pump->EType = p.type;
    pump->CSType = p.userType;
    pump->ShaftPower = p.shaft;
    pump->PressHead = p.head;
    pump->DeltaT = p.deltaT;
    pump->Coef = p.coef;
    pump->Num = p.num;
    Heat().WaterPumps.Append(pump);
  }
  CHeatPlantWriter(*m_report, 1).WritePumpTable(3);
  EXPECT_NE(Text().find("热水循环泵"), std::string::npos);
  EXPECT_EQ(Table(), (std::vector<std::string>{header, "变频|7.5|24.25|20|70|2", "管道泵|3.75|18|25|66|1"}));
}

TEST_F(EnergySectionsTest, circulation_pump_energy_from_boiler_capacity_and_the_first_pump) {
  CDornHeatProvider& hp = Heat().HeatProvider;
  hp.BoilerList.Reset();
  for (auto [mw, count] : {std::pair{1.4, 2}, std::pair{0.7, 1}}) {
    auto* b = new CDornBoiler;
    b->Capacity = mw;
    b->Count = count;
    hp.BoilerList.Append(b);
  }
  Heat().WaterPumps.Reset();
  auto* pump = new CDornHeatWaterPump;
  // Only the shaft power of the first pump enters this table, which is why the other fields of the
  // pump can stay unset.
  pump->ShaftPower = 7.5;
  Heat().WaterPumps.Append(pump);
  Heat().WaterPumpLoadParas.Reset();
  for (int k = 0; k < 4; ++k) {
    auto* r = new CDornWaterPumpLoadPara;
    r->LoadCoef = std::to_string(25 * (k + 1));
    r->Energy = 5000.0 * (k + 1);
    r->Hour = 100 * (k + 1);
    Heat().WaterPumpLoadParas.Append(r);
  }
  CHeatPlantWriter(*m_report, 1).WritePumpEnergyTable(3);
  const std::vector<std::string> rows = Table();
  ASSERT_EQ(rows.size(), 6u);
  // Boiler capacities are in MW and counted per unit: 2 × 1.4 + 0.7 = 3.5 MW, or 3500 kW. At 25 %
  // load that gives 875 kW, a ratio of 7.5 / 875 = 0.0086 and, over 100 h, 750 kWh of pump energy.
  const double B = (2 * 1.4 + 1 * 0.7) * 1000; // kW
  double sumP = 0;
  for (int k = 0; k < 4; ++k) {
    const double L = 0.25 * (k + 1) * B;
    const double P = 100.0 * (k + 1) * 7.5;
    sumP += P;
    EXPECT_EQ(rows[k + 1], std::to_string(25 * (k + 1)) + "|" + StrFormat("%g", L) + "|7.5|" + EnergySectionsF(7.5 / L, 4) + "|" +
                               EnergySectionsF(5000.0 * (k + 1), 0) + "|" + std::to_string(100 * (k + 1)) + "|" + EnergySectionsF(P, 0));
  }
  // Load, shaft power and ratio have no sum and are merged under the label. Energy adds up to
  // 50000 kWh, the hours to 1000 and the pump energy to 7500 kWh.
  EXPECT_EQ(rows[5], "综合|50000|1000|" + EnergySectionsF(sumP, 0));
  // No boilers: every boiler load is 0 and so is the EHR.
  hp.BoilerList.Reset();
  CHeatPlantWriter(*m_report, 1).WritePumpEnergyTable(3);
  EXPECT_EQ(Table()[1], "25|0|7.5|0.0000|5000|100|750");
}

TEST_F(EnergySectionsTest, heat_pump_energy_cop_with_or_without_the_pump_by_energy_kind) {
  Heat().MaxLoad = 600;
  Heat().LoadParas.Reset();
  // The first row has no capacity and must take 25 % of the largest load, 150 kW. The second
  // brings its own 300 kW, which here equals its 50 % share.
  const double cap[2] = {0, 300}, unit[2] = {40, 80}, pump[2] = {5, 6}, energy[2] = {20000, 50000};
  const int hours[2] = {100, 200};
  for (int k = 0; k < 2; ++k) {
    auto* r = new CDornHeatLoadPara;
    r->LoadCoef = std::to_string(25 * (k + 1));
    r->HeatCapacity = cap[k];
    r->UnitE = unit[k];
    r->PumpE = pump[k];
    r->Energy = energy[k];
    r->Hour = hours[k];
    Heat().LoadParas.Append(r);
  }
  for (int kind : {4, 35}) {
    SCOPED_TRACE(kind);
    m_ws.SetEnType(kind);
    CHeatPlantWriter(*m_report, 1).WriteHeatPumpEnergyTable(3);
    const std::vector<std::string> rows = Table();
    ASSERT_EQ(rows.size(), 4u);
    double sE = 0, sU = 0, sW = 0;
    int sH = 0;
    for (int k = 0; k < 2; ++k) {
      const double C = cap[k] > 0 ? cap[k] : (k + 1) * 600 * 0.25;
      // Kind 35: the capacity (or its share of the largest load) over unit and pump power; else over
      // the unit alone: the COP the label calculation divides by.
      const double cop = kind == 35 ? C / (unit[k] + pump[k]) : C / unit[k];
      // For the first row kind 4 gives 150 / 40 = 3.75, U = 5333 kWh and a pump energy of 100 h ×
      // 5 kW = 500 kWh. Kind 35 gives 150 / 45 = 3.33 and U = 6000 kWh with the pump already in
      // it, so its pump cell is "--" and nothing is added to the total.
      const double U = cop < 0.0001 ? 0 : energy[k] / cop, W = hours[k] * pump[k];
      EXPECT_EQ(rows[k + 1], std::to_string(25 * (k + 1)) + "|" + StrFormat("%g", C) + "|" + StrFormat("%g", unit[k]) +
                                 "|" + StrFormat("%g", pump[k]) + "|" + EnergySectionsF(cop, 2) + "|" + EnergySectionsF(energy[k], 0) + "|" +
                                 std::to_string(hours[k]) + "|" + EnergySectionsF(U, 0) + "|" + (kind == 35 ? "--" : EnergySectionsF(W, 0)) +
                                 "|" + EnergySectionsF(kind == 35 ? U : W + U, 0));
      sE += energy[k], sU += U, sW += W, sH += hours[k];
    }
    // The overall COP divides by the unit energy alone, also under kind 4, where the last column
    // adds the pump energy. Pump electricity must not slip into that divisor.
    EXPECT_EQ(rows[3], "综合|" + EnergySectionsF(sE / sU, 2) + "|" + EnergySectionsF(sE, 0) + "|" + std::to_string(sH) + "|" + EnergySectionsF(sU, 0) + "|" +
                           (kind == 35 ? "--" : EnergySectionsF(sW, 0)) + "|" + EnergySectionsF(kind == 35 ? sU : sW + sU, 0));
  }
}

// A row whose unit power (and pump power) is missing has no COP: its COP, its unit energy and the
// sums read "－", never a COP of 0.00 and 0 kWh; a row without load needs no COP.
TEST_F(EnergySectionsTest, heat_pump_energy_without_the_power_of_a_loaded_row_has_no_figure) {
  Heat().MaxLoad = 600;
  Heat().LoadParas.Reset();
  struct SRow {
    double unit, pump, energy;
  };
  // Three cases in order: a complete row, a row with load but no power, and a row with neither. No
  // capacities are set, so the rows take 150, 300 and 450 kW from the largest load of 600.
  const SRow given[3] = {{40, 5, 20000}, {0, 0, 30000}, {0, 0, 0}};
  for (int k = 0; k < 3; ++k) {
    auto* r = new CDornHeatLoadPara;
    r->LoadCoef = std::to_string(25 * (k + 1));
    r->UnitE = given[k].unit;
    r->PumpE = given[k].pump;
    r->Energy = given[k].energy;
    r->Hour = 100;
    Heat().LoadParas.Append(r);
  }
  for (int kind : {4, 35}) {
    SCOPED_TRACE(kind);
    m_ws.SetEnType(kind);
    CHeatPlantWriter(*m_report, 1).WriteHeatPumpEnergyTable(3);
    const std::vector<std::string> rows = Table();
    ASSERT_EQ(rows.size(), 5u);
    const double cop0 = kind == 35 ? 150.0 / 45.0 : 150.0 / 40.0;
    EXPECT_EQ(rows[1], "25|150|40|5|" + EnergySectionsF(cop0, 2) + "|20000|100|" + EnergySectionsF(20000 / cop0, 0) + "|" +
                           (kind == 35 ? "--" : "500") + "|" +
                           EnergySectionsF(kind == 35 ? 20000 / cop0 : 500 + 20000 / cop0, 0));
    // The pump cell is still a figure here, 100 h × 0 kW = 0, because it does not depend on the
    // COP. What does depend on it, the unit energy and the row total, is a dash.
    EXPECT_EQ(rows[2], std::string("50|300|0|0|－|30000|100|－|") + (kind == 35 ? "--" : "0") + "|－");
    EXPECT_EQ(rows[3], std::string("75|450|0|0|－|0|100|0|") + (kind == 35 ? "--" : "0") + "|0");
    // One unknown row makes the COP, the unit energy and the grand total unknown. Load, hours and
    // pump energy come from the records alone and still add up: 50000, 300 and 500.
    EXPECT_EQ(rows[4], std::string("综合|－|50000|300|－|") + (kind == 35 ? "--" : "500") + "|－");
  }
}

TEST_F(EnergySectionsTest, boiler_table_heat_to_power_factor_by_energy_kind) {
  CDornHeatProvider& hp = Heat().HeatProvider;
  hp.BoilerList.Reset();
  auto* b = new CDornBoiler;
  b->Type = 4; // no fuel of that number: an empty text
  b->Capacity = 2.8;
  b->Count = 2;
  // The efficiency of an entered boiler is a percentage and prints as 0.85. The standard boiler
  // tested further down holds a fraction instead, 0.9 for "0.90".
  b->Efficiency = 85;
  hp.BoilerList.Append(b);
  CFiguresEngine engine;
  engine.Store(m_qb.Building(), SEnergySimulator::kDesign,
               {{SSimRes::Area, 1000.0}, {SSimRes::E_C_H, 40.0}, {SSimRes::E_He_Source, 11.0}});
  const struct {
    int kind;
    const char* factor; // 0.36 × 8.14 = 2.9304; 0.326 × 8.14 = 2.65364
  } cases[] = {{4, "2.93"}, {35, "2.65"}};
  for (const auto& c : cases) {
    m_ws.SetEnType(c.kind);
    CHeatPlantWriter(*m_report, 1).WriteBoilerTable(3);
    // Both kinds read the same stored file, so 40 × 1000 and 11 × 1000 do not change between them
    // and only the conversion factor does. The leading "|" is the empty fuel text.
    EXPECT_EQ(Table()[1], std::string("|2.80|2|0.85|0.92|40000|") + c.factor + "|11000") << c.kind;
  }
}

// A type the engine did not compute is absent from its result file: the cells of that figure read
// "未计算" and no total is worked from it, while the figures computed print.
TEST_F(EnergySectionsTest, a_figure_the_result_file_lacks_is_not_calculated_rather_than_zero) {
  const double cool = CVesStdSetting::g_stdSet.GetCoolEER();
  const double heat = CVesStdSetting::g_stdSet.GetHeatEER();
  const std::string coolEer = EnergySectionsF(cool < 0.0001 ? 2.7 : cool, 2);
  const std::string heatEer = EnergySectionsF(heat < 0.0001 ? 1.9 : heat, 2);
  CFiguresEngine engine;
  const struct {
    const char* what;
    std::map<SSimRes::Type, double> stored;
    int table; // 1 cold unit, 2 heat unit, 3 district heat
    std::string row;
  } cases[] = {
      {"no unit power", {{SSimRes::Area, 1200.0}, {SSimRes::E_C_C, 35.5}}, 1, "单元式房间空调器|" + coolEer + "|42600|未计算"},
      {"no area", {{SSimRes::E_C_C, 35.5}, {SSimRes::E_Ac_Unit, 12.25}}, 1, "单元式房间空调器|" + coolEer + "|未计算|未计算"},
      {"no heat unit power", {{SSimRes::Area, 1000.0}, {SSimRes::E_C_H, 20.0}}, 2, "单元式房间空调器|" + heatEer + "|20000|未计算"},
      {"no pump energy",
       {{SSimRes::Area, 1000.0}, {SSimRes::E_C_H, 40.0}, {SSimRes::E_He_Source, 11.0}},
       3,
       "0.92|0.00433|40000|2.93|11000|未计算|未计算"},
  };
  // The ratio of the municipal supply is entered, not calculated, so the district heat row must
  // show it even when energies are missing.
  Heat().HeatProvider.Municipal.EER = 0.00433;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // `only` is true here: a type left out of the case must be absent from the file, not present
    // as 0. Without the area both energies are lost, even though their figures per square metre
    // are stored, because each is multiplied by it.
    engine.Store(m_qb.Building(), SEnergySimulator::kDesign, c.stored, true);
    AdsOutCapture out;
    if (c.table == 1)
      CColdPlantWriter(*m_report, 1).WriteResidentialUnitTable();
    else if (c.table == 2)
      CHeatPlantWriter(*m_report, 1).WriteResidentialUnitTable();
    else
      CHeatPlantWriter(*m_report, 1).WriteDistrictTable();
    EXPECT_EQ(Table()[1], c.row);
  }
}

TEST_F(EnergySectionsTest, residential_heating_kind_takes_the_standard_plant_from_the_residential_results) {
  // The dwelling results are a global object. The guard clears them on every way out, including a
  // failed ASSERT, so that no other test reads them.
  OnScopeExit reset([] { g_EnergyRes_Dwelling.Reset(); });
  m_ws.SetEnType(33);
  m_ws.m_curEnvSetting.SetProjectType(CCurEnvSetting::PT_RESIDENTIAL);
  // Without the results file: "未计算" and one line, never 0.
  g_EnergyRes_Dwelling.Reset();
  {
    AdsOutCapture out;
    CHeatPlantWriter(*m_report, 0).Write(2);
    EXPECT_EQ(Table(1)[1], "烟煤II|未计算|1|未计算|未计算|未计算|未计算|未计算");
    EXPECT_EQ(Table(2)[1], "未计算|未计算|未计算|未计算");
    EXPECT_NE(out.Text().find("请先用【能耗分析】命令计算能耗!"), std::string::npos);
  }
  CEnergyERes_Dwelling& d = g_EnergyRes_Dwelling;
  d.m_dArea = 2000;
  CEnergyERes_Dwelling* ref = d.GetRefBudERes();
  // The standard plant belongs to the reference building, so the figures go into the nested
  // reference results, which carry an area of their own.
  ref->m_dArea = 2000;
  ref->m_dHeQ = 15.24;       // "15.2"
  ref->m_iZ = 121;
  ref->m_dEHR = 0.0057712;   // "0.00577"
  ref->m_dCirWaterPump = 1.254; // "1.25"
  ref->m_dN1 = 0.7;
  ref->m_dN2 = 0.92;
  ref->m_dHeLoad = 40.54;    // "40.5"
  ref->m_dHeElec = 2.934;    // "2.93"
  ref->m_dBoiler = 13.871;   // "13.87"
  std::string error;
  ASSERT_EQ(d.SaveToFile(&error), 1) << error;
  d.Reset(); // the table reads the file
  // A new document makes the numbering of the tables start at 1 again; the two tables without
  // figures were written into the old one.
  ASSERT_TRUE(m_report->m_writer.Open(writertest::MakeReportTemplate(m_dir)));
  CHeatPlantWriter(*m_report, 0).Write(2);
  // The file holds rounded texts, so the table is worked from 40.5 × 2000 = 81000, not from 40.54
  // × 2000 = 81080. The expected values here use the rounded figures for the same reason.
  EXPECT_EQ(Table(1)[1], "烟煤II|" + EnergySectionsF(15.2 * 2000 * 1e-6, 2) + "|1|0.70|0.92|" + EnergySectionsF(40.5 * 2000, 0) + "|2.93|" +
                             EnergySectionsF(13.87 * 2000, 0));
  EXPECT_EQ(Table(2)[1], "15.2|121|0.00577|" + EnergySectionsF(1.25 * 2000, 0));
}

// A dwelling figure the results do not give (the heat source's converted power of a building without
// central heating has no text) is no figure: "－" in its cell and in the total worked from it, and
// one line naming it, never 0.
TEST_F(EnergySectionsTest, a_dwelling_figure_the_results_do_not_give_prints_a_dash_named) {
  OnScopeExit reset([] { g_EnergyRes_Dwelling.Reset(); });
  m_ws.SetEnType(33);
  m_ws.m_curEnvSetting.SetProjectType(CCurEnvSetting::PT_RESIDENTIAL);
  Heat().HeatProvider.HeatTypeVal = CDornHeatProvider::NoCentralHeat;
  Heat().HeatProvider.Municipal.EER = 0.00433;
  CEnergyERes_Dwelling& d = g_EnergyRes_Dwelling;
  d.Reset();
  d.m_dArea = 1000;
  d.m_dHeLoad = 40.54;      // "40.5"
  d.m_dCirWaterPump = 1.254; // "1.25"
  d.m_dBoiler = 13.87;      // not this heat source's
  std::string error;
  ASSERT_EQ(d.SaveToFile(&error), 1) << error;
  d.Reset();
  CFiguresEngine engine;
  // The engine's file gives the area and nothing else. Every energy in the row must therefore come
  // from the dwelling results saved above.
  engine.Store(m_qb.Building(), SEnergySimulator::kDesign, {{SSimRes::Area, 1000.0}}, true);
  AdsOutCapture out;
  CHeatPlantWriter(*m_report, 1).WriteDistrictTable();
  // The heat load 40.5 × 1000 and the pump energy 1.25 × 1000 are known. The converted power
  // between them is not, and so the total in the last cell is a dash too.
  EXPECT_EQ(Table()[1], "0.92|0.00433|" + EnergySectionsF(40.5 * 1000, 0) + "|2.93|－|" + EnergySectionsF(1.25 * 1000, 0) + "|－");
  EXPECT_NE(out.Text().find("能耗结果折算电耗“”不是数值，表中记为“－”"), std::string::npos) << out.Text();
}

TEST_F(EnergySectionsTest, district_heat_writes_only_its_table_and_the_unit_heat_pumps) {
  Heat().HeatProvider.HeatTypeVal = CDornHeatProvider::MunicipalHeat;
  Heat().HeatProvider.Municipal.EER = 0.00433;
  AdsOutCapture out;
  ASSERT_EQ(CHeatPlantWriter(*m_report, 1).Write(2), 1);
  // Exactly one table: district heat has neither boilers nor circulation pumps of its own to list,
  // and the unit heat pumps have no results, which gives a "无" line in place of a table.
  ASSERT_EQ(Doc().TableCount(), 1);
  // No engine: the energy cells read "未计算", never 0.
  EXPECT_EQ(Table(1)[1], "0.92|0.00433|未计算|2.93|未计算|未计算|未计算");
  const std::string text = Text();
  EXPECT_NE(text.find("市政热力系统能耗"), std::string::npos);
  EXPECT_NE(text.find("多联机/单元式热泵能耗\r无\r"), std::string::npos);
  EXPECT_EQ(text.find("热水循环泵"), std::string::npos);
}

TEST_F(EnergySectionsTest, unit_heat_pump_results_list_only_those_that_heat) {
  SEUnitACResList list(0);
  const struct {
    const char* label;
    int heat;
    // B has a ratio and an energy but its heating flag is 0, so it must be missing from both the
    // rows and the sums. A uses 9000 / 2.5 = 3600 kWh.
    double eer, q;
  } recs[] = {{"A", 1, 2.5, 9000}, {"B", 0, 3.0, 5000}, {"C", 1, 0.0, 4000}};
  for (const auto& r : recs) {
    auto* d = new SEUnitACResDat;
    d->Label = r.label;
    d->UnitHeat = r.heat;
    d->HeatingEER = r.eer;
    d->HeatingEnergy = r.q;
    list.Append(d);
  }
  ASSERT_TRUE(list.SaveToFile());
  CHeatPlantWriter(*m_report, 1).WriteUnitResultTable();
  // C has no ratio: no electricity, and the total ratio is the heat over the electricity there is.
  EXPECT_EQ(Table(), (std::vector<std::string>{"系统|能效比|耗热量(kWH)|耗电量(kWH)|备注", "A|2.50|9000|3600|",
                                               "C|0.00|4000|0|", "合计|" + EnergySectionsF(13000.0 / 3600.0, 2) + "|13000|3600|"}));
}

// ---- Systems ----

TEST_F(EnergySectionsTest, system_type_names_by_number) {
  const struct {
    int type;
    const char* name;
  } cases[] = {{0, "双管制风机盘管"}, {1, "单元式房间空调器"}, {2, ""}, {3, "多联式空调(热泵)机组"},
               {4, "理想系统"}, {5, "空调器供冷散热器供暖"}, {6, "散热器采暖"}, {7, "组合式空调机组"}, {8, ""}};
  // Number 2 is a gap among the known types and 8 lies beyond them; both give an empty name rather
  // than that of a neighbour.
  for (const auto& c : cases)
    EXPECT_EQ(CAcSystemWriter::GetSysTypeName(c.type), c.name) << c.type;
}

TEST_F(EnergySectionsTest, system_rows_ratios_by_type_area_and_rooms_with_their_floors) {
  SEStorey* s1 = m_qb.AddStorey(1);
  // Three consecutive floors on one storey, so a room code of it prints with the range "(1~3)".
  XIntList floors;
  for (int f : {1, 2, 3})
    floors.Add(f);
  s1->SetFloorIndexLst(&floors);
  AddRoomType("办公")->eZoneType = 0;
  AddRoomType("库房")->eZoneType = 1; // not conditioned: neither area nor room
  SESpace* a = m_qb.AddSpace(s1, "办公", true, 30.0);
  a->SetCode("1001");
  SESpace* b = m_qb.AddSpace(s1, "办公", true, 20.0);
  b->SetCode("1002@2"); // a mirrored space names its floors itself
  SESpace* c = m_qb.AddSpace(s1, "办公", true, 12.5);
  c->SetCode("1003");
  SESpace* store = m_qb.AddSpace(s1, "库房", true, 40.0);
  store->SetCode("1004");
  SEAcSystemList* list = CWorkSetAcSystems::Of(&m_ws);
  ASSERT_NE(list, nullptr);
  auto add = [&](const char* label, int type, int acType, double cool, double heat) {
    auto* sys = new SEAcSystem;
    sys->Label = label;
    sys->SysType = type;
    sys->AcType = acType;
    sys->CoolingEER = cool;
    sys->HeatingEER = heat;
    list->Append(sys);
    return sys;
  };
  // Each system covers one rule for the ratios: cooling only leaves the heating cell a dash,
  // heating only the cooling cell, and type 5, heated by radiators, prints its heating ratio as
  // "1.5" without padding.
  list->AddSpaceTo(add("K1", 3, SEAcSystem::kCoolingOnly, 3.2, 2.8), a);
  SEAcSystem* k2 = add("K2", 5, SEAcSystem::kCoolingAndHeating, 2.6, 1.5);
  list->AddSpaceTo(k2, b);
  list->AddSpaceTo(k2, store);
  list->AddSpaceTo(add("K3", 1, SEAcSystem::kHeatingOnly, 2.9, 2.1), c);
  add("K4", 2, SEAcSystem::kCoolingAndHeating, 3, 3); // no spaces: dropped
  // The writer drops the system without spaces from its rows. The length is compared before and
  // after to make sure that this does not touch the project's own list.
  const int before = list->Length();
  CReportItem item;
  int counter = 0;
  AdsOutCapture quiet;
  CAcSystemWriter(*m_report).Write(item, counter, 3, true);
  EXPECT_EQ(list->Length(), before); // the table works on a copy
  std::vector<std::string> rows = Table();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], "系统编号|系统类型|供冷\r能效比|供热\r能效比|面积(m2)|包含的房间");
  EXPECT_EQ(rows[1], "K1|多联式空调(热泵)机组|3.20|－|30.00|1001(1~3)");
  // K2 shows 20.00 m², not 60.00: the store assigned to it is not conditioned and counts neither
  // in the area nor in the room list.
  EXPECT_EQ(rows[2], "K2|空调器供冷散热器供暖|2.60|1.5|20.00|1002@2");
  EXPECT_EQ(rows[3], "K3|单元式房间空调器|－|2.10|12.50|1003(1~3)");
  // The ideal system for every row, and the reference building's rooms as the design's.
  m_ws.m_dornOptions.CalcOpt.DesBudOpt.SetAcSys(static_cast<CDornBudOpt::SysType>(2));
  CAcSystemWriter(*m_report).Write(item, counter, 3, true);
  rows = Table();
  EXPECT_EQ(rows[1], "K1|理想系统|－|－|30.00|1001(1~3)");
  // With a reference system from the standard the type name changes for every row and the ratios
  // are dashes. Passing false as the last argument writes the reference building, whose room cell
  // refers back to the design.
  m_ws.m_dornOptions.CalcOpt.RefBudOpt.SetAcSys(CDornBudOpt::FromStandard);
  CAcSystemWriter(*m_report).Write(item, counter, 3, false);
  rows = Table();
  EXPECT_EQ(rows[1], std::string("K1|双管制风机盘管|－|－|30.00|同") + GetDesignBuildTypeName2());
  // `floors` is a local list while the storey lives on in the fixture's building, so the storey is
  // detached from it before the test returns.
  s1->SetFloorIndexLst(nullptr);
}

TEST_F(EnergySectionsTest, residential_reference_unit_table_by_climate_region) {
  m_ws.m_curEnvSetting.SetProjectType(CCurEnvSetting::PT_RESIDENTIAL);
  m_ws.m_dornOptions.CalcOpt.RefBudOpt = CDornBudOpt(CDornBudOpt::FromStandard, CDornBudOpt::FromStandard,
                                                     CDornBudOpt::FromStandard);
  const double heat = CVesStdSetting::g_stdSet.GetHeatEER();
  const double cool = CVesStdSetting::g_stdSet.GetCoolEER();
  CQxcsItemEx& city = m_ws.m_curEnvSetting.GetMemberQXCS();
  const std::string region = city.m_sText[CQxcsItem::T_REGION];
  // `city` is a reference into the project settings, so setting the text changes the climate
  // region at once for the next Write. In the cold region the unit is a heat pump with no cooling
  // ratio; in the hot one it is an air conditioner with both.
  city.m_sText[CQxcsItem::T_REGION] = "寒冷";
  int counter = 0;
  CReportItem item;
  CAcSystemWriter(*m_report).Write(item, counter, 3, false);
  EXPECT_EQ(Table()[1], "单元式热泵|－|" + EnergySectionsF(heat < 0.0001 ? 1.9 : heat, 2) + "|所有房间");
  city.m_sText[CQxcsItem::T_REGION] = "夏热冬暖";
  CAcSystemWriter(*m_report).Write(item, counter, 3, false);
  EXPECT_EQ(Table()[1], "单元式房间空调器|" + EnergySectionsF(cool < 0.0001 ? 2.7 : cool, 2) + "|" + EnergySectionsF(heat < 0.0001 ? 1.9 : heat, 2) +
                            "|所有房间");
  city.m_sText[CQxcsItem::T_REGION] = region;
}

// ---- Room types, schedules and lighting ----

TEST(EnergyRoomTypes, day_schedules_expand_to_hourly_texts) {
  const struct {
    const char* text;
    std::vector<std::string> values;
  } cases[] = {
      {"8*0,10*1,6*0.5", [] {
         std::vector<std::string> v(8, "0");
         v.insert(v.end(), 10, "1");
         v.insert(v.end(), 6, "0.5");
         return v;
       }()},
      {"0.2, 2*0.4 ,1", {"0.2", "0.4", "0.4", "1"}},
      {"2*3*1,5", {}}, // two "*": the whole text is refused, as every reader of day texts does
      {"100000000*1,2", std::vector<std::string>(24, "1")}, // a damaged count: one day at most
      {"", {}},
  };
  // A count repeats its value, a bare value stands for one hour, and blanks around the items are
  // dropped. The result is not padded to 24 values, so a short text gives a short list and its
  // readers have to cope with missing hours.
  for (const auto& c : cases)
    EXPECT_EQ(CRoomTypeWriter::ExpandDaySchedule(c.text), c.values) << c.text;
}

TEST_F(EnergySectionsTest, room_table_lists_usages_once_in_byte_order_with_dashes) {
  SEStorey* s = m_qb.AddStorey(1);
  // Code page 936 orders 办公 (B0EC) before 会议 (BBE1) before 走廊 (D7DF).
  m_qb.AddSpace(s, "走廊");
  m_qb.AddSpace(s, "会议");
  m_qb.AddSpace(s, "办公");
  m_qb.AddSpace(s, "会议");
  CPrRoomType* office = AddRoomType("办公");
  office->eZoneType = 0;
  // The same unit constant reads differently by field: for fresh air, 30 per person prints as
  // m^3/h per person, while for the density 10 per person prints as 10 m^2 per person.
  office->SummerT = 26;
  office->WinterT = 20;
  office->FreshAirFlow = 30;
  office->FAFUnit = tagPrRoomType::UT_PER_PERSON;
  office->People = 10;
  office->PersonUnit = tagPrRoomType::UT_PER_PERSON;
  office->Light = 9;
  office->LightUnit = tagPrRoomType::UT_PER_AREA;
  office->Equip = 15;
  office->EquipUnit = tagPrRoomType::UT_PER_AREA;
  CPrRoomType* corridor = AddRoomType("走廊");
  corridor->eZoneType = 1; // not air-conditioned
  corridor->Heating = 0;
  CBudResultWriter owner(*m_section, 1);
  CReportItem item;
  int counter = 0;
  CRoomTypeWriter(owner).WriteRoomTable(item, counter, 3);
  const std::vector<std::string> rows = Table();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1], "办公|26|20|30(m^3/h.人)|10(m^2/人)|9(W/m^2)|15(W/m^2)");
  // The usage without a room type keeps its row, but even the name cell stays empty. Four rows for
  // four spaces also show that the repeated usage was merged, since one of them is the header.
  EXPECT_EQ(rows[2], "||||||"); // no room type of that name: an empty row
  // Not air-conditioned and not heated: no set points.
  EXPECT_EQ(rows[3].rfind("走廊|－|－|", 0), 0u) << rows[3];
}

// A room type of the standard whose space file gives the winter temperature only: what it leaves
// empty reads "－", not the record's default.
TEST_F(EnergySectionsTest, room_table_shows_a_dash_for_a_field_the_standard_leaves_empty) {
  SEStorey* s = m_qb.AddStorey(1);
  m_qb.AddSpace(s, "会议");
  std::string sp;
  // Space files are stored in code page 936, so the UTF-8 literal is converted before it is
  // written.
  ASSERT_TRUE(Cp936FromUtf8("[能耗分析]\n是否空调=是\n冬季温度=18\n", sp));
  ASSERT_TRUE(WriteFileAtomic(m_dir.File("meeting.sp"), sp));
  CPrRoomType* meeting = AddRoomType("会议");
  ASSERT_TRUE(meeting->LoadFromSp(m_dir.File("meeting.sp")));
  // The name is set again after loading because the table looks the room type up by the usage of
  // the space.
  meeting->Name = "会议";
  CBudResultWriter owner(*m_section, 1);
  CReportItem item;
  int counter = 0;
  CRoomTypeWriter(owner).WriteRoomTable(item, counter, 3);
  const std::vector<std::string> rows = Table();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].rfind("会议|－|18|", 0), 0u) << rows[1];
  EXPECT_EQ(rows[1].substr(rows[1].size() - std::string("|－|－").size()), "|－|－") << rows[1];
}

TEST_F(EnergySectionsTest, schedules_in_the_section_or_the_appendix_by_energy_kind) {
  SEStorey* s = m_qb.AddStorey(1);
  m_qb.AddSpace(s, "办公");
  CPrRoomType* office = AddRoomType("办公");
  office->SetPersonSch("8*0,10*1,6*0.5");
  office->SetPersonSchWEH("12*0.2"); // half a day: the other holiday cells stay empty
  office->SetLightSch("24*1");
  office->SetEquipSch("24*0.5");
  CBudResultWriter owner(*m_section, 1);
  CReportItem item;
  int counter = 0;
  // Kind 4 inside the section: a pointer to the appendix, no table.
  CRoomTypeWriter(owner).WriteSchedules(item, counter, 3, true);
  // Under this kind the schedules are kept out of the section. The same call with `false` as the
  // last argument, which stands for the appendix, writes the tables.
  EXPECT_EQ(Doc().TableCount(), 0);
  EXPECT_NE(Text().find("详见附录"), std::string::npos);
  // The appendix always has the three percentage tables.
  CRoomTypeWriter(owner).WriteSchedules(item, counter, 3, false);
  ASSERT_EQ(Doc().TableCount(), 3);
  EXPECT_EQ(Text().find("暑假:"), std::string::npos); // no system with school vacations
  std::vector<std::string> rows = Table(1);
  ASSERT_EQ(rows.size(), 3u); // the header and two rows per room type
  std::string work = "办公", holiday;
  // The hourly factors print as percentages. The working day reads 0 for 8 hours, 100 for the next
  // 10 and 50 for the last 6; the holiday has 20 for 12 hours and then blank cells, not zeros.
  for (int h = 0; h < 24; ++h) {
    work += std::string("|") + (h < 8 ? "0" : h < 18 ? "100" : "50");
    holiday += std::string("|") + (h < 12 ? "20" : "");
  }
  EXPECT_EQ(rows[1], work);
  // The usage name is merged over both rows, so the holiday row does not start with it. The hours
  // are searched for inside the row rather than compared with the whole of it.
  EXPECT_NE(rows[2].find(holiday), std::string::npos) << rows[2];
  EXPECT_NE(Text().find("注：上行：工作日；下行：节假日"), std::string::npos);
  // Kind 24 adds the two temperature tables in front, also inside the section; a system with school
  // vacations adds the vacation periods.
  auto* school = new SEAcSystem;
  school->Label = "S1";
  school->SetIncSummerWinterHoliday(true);
  CWorkSetAcSystems::Of(&m_ws)->Append(school);
  m_ws.SetEnType(24);
  CRoomTypeWriter(owner).WriteSchedules(item, counter, 3, true);
  // The document was not reopened: the three appendix tables are still there, and the section adds
  // two for temperatures and three for percentages.
  EXPECT_EQ(Doc().TableCount(), 3 + 5);
  EXPECT_NE(Text().find("工作日/节假日室内空调温度时间表(℃)"), std::string::npos);
  EXPECT_NE(Text().find("暑假:7.12~8.31; 寒假：1.19~2.16"), std::string::npos);
}

TEST_F(EnergySectionsTest, a_missing_schedule_template_is_named_and_leaves_no_table_or_note) {
  TempFolder empty;
  // This second root covers the one of the fixture for the length of the test, so the table
  // template cannot be found.
  ScopedAppRoot root(empty.Path());
  SEStorey* s = m_qb.AddStorey(1);
  m_qb.AddSpace(s, "办公");
  AddRoomType("办公");
  CBudResultWriter owner(*m_section, 1);
  AdsOutCapture out;
  EXPECT_EQ(CRoomTypeWriter(owner).WriteScheduleTable(1), 0);
  EXPECT_EQ(out.Text(), "\n缺少模板文件：房间类型参数表.dot");
  EXPECT_EQ(Doc().TableCount(), 0);
  // The note explaining the upper and lower row makes sense only below a table, so it must be left
  // out together with it.
  EXPECT_EQ(Text().find("注："), std::string::npos);
}

TEST_F(EnergySectionsTest, lighting_energy_counts_a_storey_of_three_floors_thrice) {
  SEStorey* s1 = m_qb.AddStorey(1, 1);
  SEStorey* s3 = m_qb.AddStorey(2, 3);
  SESpace* a = m_qb.AddSpace(s1, "办公");
  a->SetOutline(PlanBox(0, 0, 10, 5)); // 50 m²
  SESpace* b = m_qb.AddSpace(s3, "办公");
  b->SetOutline(PlanBox(0, 0, 4, 5)); // 20 m², three floors
  CPrRoomType* office = AddRoomType("办公");
  office->Light = 9;
  office->LightUnit = tagPrRoomType::UT_PER_AREA;
  office->SetLightSch("8*0,10*1,6*0.5");
  office->SetLightSchWEH("24*0.25");
  CBudResultWriter owner(*m_section, 1);
  CReportItem item;
  int counter = 0;
  CLightEnergyWriter(owner).Write(item, counter, 3);
  const double hWork = 10 * 1 + 6 * 0.5, hRest = 24 * 0.25;
  // The working day counts 10 + 3 = 13 full hours and the holiday 6, so e = 0.009 × (252 × 13 +
  // 113 × 6) = 0.009 × 3954 = 35.59 kWh/m².
  const double e = 9 * 0.001 * (252 * hWork + 113 * hRest);
  const double area = 50 + 3 * 20;
  const std::vector<std::string> rows = Table();
  ASSERT_EQ(rows.size(), 3u);
  // The room count is weighted by the floors like the area: one room plus three gives 4, and 50 +
  // 3 × 20 gives 110 m². The energy is worked from the unrounded e, 110 × 35.586 = 3914 kWh.
  EXPECT_EQ(rows[1], "办公|" + EnergySectionsF(e, 2) + "|4|" + EnergySectionsF(area, 0) + "|" + EnergySectionsF(area * e, 0));
  EXPECT_EQ(rows[2], "总计|" + EnergySectionsF(area * e, 0));
}

// A room type whose space file leaves its lighting gain or its lighting schedule empty has no
// lighting energy: its energy cells read "－" and the total holds only the types with figures.
TEST_F(EnergySectionsTest, lighting_energy_of_a_type_without_its_lighting_fields_is_a_dash_out_of_the_total) {
  SEStorey* s = m_qb.AddStorey(1, 1);
  m_qb.AddSpace(s, "办公")->SetOutline(PlanBox(0, 0, 10, 5)); // 50 m²
  m_qb.AddSpace(s, "会议")->SetOutline(PlanBox(0, 0, 4, 5));  // 20 m²
  m_qb.AddSpace(s, "走廊")->SetOutline(PlanBox(0, 0, 2, 5));  // 10 m²
  CPrRoomType* office = AddRoomType("办公");
  office->Light = 9;
  office->LightUnit = tagPrRoomType::UT_PER_AREA;
  office->SetLightSch("8*0,10*1,6*0.5");
  // A holiday schedule of zeros is a complete entry, not a missing one. The office keeps its
  // figure, 0.009 × 252 × 13 = 29.48 kWh/m², with nothing added for the 113 holidays.
  office->SetLightSchWEH("24*0");
  const struct {
    const char* name;
    const char* sp;
  } lacking[] = {
      {"会议", "[能耗分析]\n是否空调=是\n冬季温度=18\n"}, // neither gain nor schedule
      {"走廊", "[能耗分析]\n是否空调=是\n照明得热=11\n"}, // a gain, no schedule
  };
  for (const auto& c : lacking) {
    std::string sp;
    ASSERT_TRUE(Cp936FromUtf8(c.sp, sp));
    const std::string file = m_dir.File(std::string(c.name) + ".sp");
    ASSERT_TRUE(WriteFileAtomic(file, sp));
    CPrRoomType* rt = AddRoomType(c.name);
    ASSERT_TRUE(rt->LoadFromSp(file)) << c.name;
    rt->Name = c.name;
  }
  CBudResultWriter owner(*m_section, 1);
  CReportItem item;
  int counter = 0;
  CLightEnergyWriter(owner).Write(item, counter, 3);
  const double e = 9 * 0.001 * 252 * (10 * 1 + 6 * 0.5);
  const std::vector<std::string> rows = Table();
  // Rows by the names' code-page-936 bytes: 办公 (B0EC), 会议 (BBE1), 走廊 (D7DF).
  EXPECT_EQ(rows, (std::vector<std::string>{rows.empty() ? "" : rows[0],
                                            "办公|" + EnergySectionsF(e, 2) + "|1|50|" + EnergySectionsF(50 * e, 0),
                                            "会议|－|1|20|－", "走廊|－|1|10|－", "总计|" + EnergySectionsF(50 * e, 0)}));
}

// ---- Building result sections ----

TEST_F(EnergySectionsTest, sections_follow_the_options_and_count_their_headings) {
  CDornCalcOpt& opt = m_ws.m_dornOptions.CalcOpt;
  const struct {
    int ce, he, le;
    bool roomTypes;
    int headings;
    std::vector<const char*> present, absent;
  } cases[] = {
      {0, 0, 0, false, 1, {"系统类型"}, {"制冷系统", "供暖系统", "照明", "房间类型"}},
      {1, 1, 0, false, 3, {"系统类型", "制冷系统", "供暖系统"}, {"照明"}},
      {0, 0, 1, true, 3, {"房间类型", "系统类型", "照明"}, {"制冷系统"}},
  };
  for (const auto& c : cases) {
    opt.CE = c.ce;
    opt.HE = c.he;
    opt.LE = c.le;
    // Each case gets a new document; otherwise the headings of an earlier case would still be in
    // the text and spoil the search for absent ones.
    ASSERT_TRUE(m_report->m_writer.Open(writertest::MakeReportTemplate(m_dir)));
    CBudResultWriter writer(*m_section, 1);
    CReportItem item;
    int counter = 0;
    AdsOutCapture quiet;
    EXPECT_EQ(writer.WriteBuildingSections(item, counter, 2, c.roomTypes), 1);
    // The counter rises once for each section that is written, so switched-off sections leave no
    // gap in the numbering.
    EXPECT_EQ(counter, c.headings) << c.ce << c.he << c.le;
    const std::string text = Text();
    // The "\r" ends a paragraph. With it the search matches a text that closes a paragraph, and
    // the same word in the middle of a sentence does not count.
    for (const char* h : c.present)
      EXPECT_NE(text.find(std::string(h) + "\r"), std::string::npos) << h;
    for (const char* h : c.absent)
      EXPECT_EQ(text.find(std::string(h) + "\r"), std::string::npos) << h;
  }
}

TEST_F(EnergySectionsTest, label_mode_leaves_out_the_items_not_exported) {
  // The label mode is a global setting. Its old value is kept and restored at the end so that the
  // next tests run in the mode they expect.
  const int tarn = veskSet.IsTARN();
  veskSet.SetTARN(1);
  CDornCalcOpt& opt = m_ws.m_dornOptions.CalcOpt;
  opt.CE = opt.HE = opt.LE = 0;
  CDornRptItem& root = m_ws.GetDornRptItem();
  // The tree mirrors the report: an item named after the building with its sections below. The
  // child differs from its parent in the fourth argument, 0, which marks it as not exported. The
  // room types have no entry at all and are still written.
  auto* building = new CDornRptItem(GetDesignBuildTypeName2(), nullptr, 1, 1, 0);
  building->Append(new CDornRptItem("系统类型", nullptr, 1, 0, 0));
  root.Append(building);
  CBudResultWriter writer(*m_section, 1);
  CReportItem item;
  int counter = 0;
  AdsOutCapture quiet;
  writer.WriteBuildingSections(item, counter, 2, true);
  EXPECT_EQ(counter, 1); // only the room types
  EXPECT_EQ(Text().find("系统类型"), std::string::npos);
  EXPECT_NE(Text().find("房间类型"), std::string::npos);
  root.Reset();
  veskSet.SetTARN(tarn);
}

TEST_F(EnergySectionsTest, a_failed_reference_derivation_leaves_no_reference_building) {
  CRTradeOffItem item; // no reference-building item: the derivation refuses
  AdsOutCapture quiet;
  EXPECT_FALSE(m_section->EnsureRefBuilding(item));
  // After a refusal both getters must give null. A half-built reference building or work set left
  // behind would be taken for a finished one.
  EXPECT_EQ(m_section->GetRefBuilding(), nullptr);
  EXPECT_EQ(m_section->GetRefWorkSet(), nullptr);
}

TEST(EnergyKinds, tests_on_the_energy_kind_in_force) {
  TWorkSet* previous = GetCurWorkSet();
  // Without a work set there is no energy kind, and each of the questions must answer false rather
  // than fail.
  SetCurWorkSet(nullptr);
  EXPECT_FALSE(IsHeatingEnergyKind() || IsPublicEnergyKind() || IsTotalEnergyIndexKind() || IsAnnualHvacPowerKind() ||
               IsEnergyEfficiencyKind());
  TWorkSet ws;
  SetCurWorkSet(&ws);
  const struct {
    int kind;
    bool heating, pub, total, annual;
  } cases[] = {{33, true, false, false, false}, {35, false, false, true, false}, {24, false, false, false, true},
               {27, false, true, false, false}, {32, false, true, false, false}, {34, false, true, false, false},
               {22, false, false, false, false}, {4, false, false, false, false}};
  for (const auto& c : cases) {
    ws.SetEnType(c.kind);
    EXPECT_EQ(IsHeatingEnergyKind(), c.heating) << c.kind;
    EXPECT_EQ(IsPublicEnergyKind(), c.pub) << c.kind;
    EXPECT_EQ(IsTotalEnergyIndexKind(), c.total) << c.kind;
    EXPECT_EQ(IsAnnualHvacPowerKind(), c.annual) << c.kind;
    EXPECT_FALSE(IsEnergyEfficiencyKind()) << c.kind; // only in label mode
  }
  // Label mode: a public-building project counts as public for any kind.
  const int tarn = veskSet.IsTARN();
  veskSet.SetTARN(1);
  ws.m_curEnvSetting.SetProjectType(CCurEnvSetting::PT_PUBLIC);
  // Kind 22 was not public in the table above. In label mode the project type decides instead, so
  // the same kind flips with it between true and false.
  ws.SetEnType(22);
  EXPECT_TRUE(IsPublicEnergyKind());
  ws.m_curEnvSetting.SetProjectType(CCurEnvSetting::PT_RESIDENTIAL);
  EXPECT_FALSE(IsPublicEnergyKind());
  ws.SetEnType(4);
  EXPECT_TRUE(IsEnergyEfficiencyKind());
  veskSet.SetTARN(tarn);
  // `ws` is a local object, so the global pointer has to leave it before the test returns.
  SetCurWorkSet(previous);
}

// ---- Plants from the standard, reference buildings with the design's systems ----

namespace {

// Label mode with an energy-efficiency kind: the switches of the label options count.
class LabelModeScope {
public:
  // The old mode is read in the initialiser, before the body changes it. The energy kind is not
  // restored by the destructor: it is part of the given work set, which lives no longer than the
  // test.
  LabelModeScope(TWorkSet& ws, int kind) : m_tarn(veskSet.IsTARN()) {
    veskSet.SetTARN(1);
    ws.SetEnType(kind);
  }
  ~LabelModeScope() { veskSet.SetTARN(m_tarn); }

private:
  int m_tarn;
};

} // namespace

TEST_F(EnergySectionsTest, a_cooling_plant_from_the_standard_gives_the_standard_chiller_and_pumps) {
  LabelModeScope label(m_ws, 27);
  m_ws.m_dornOptions.CalcOpt.DesBudOpt.SetAcSys(CDornBudOpt::FromStandard);
  // Checks the precondition: the options set above must really lead to the plant of the standard.
  // If they did not, the later failures would point at the tables instead of the cause.
  ASSERT_TRUE(IsDesBudAcSysFromStd());
  CDornChillUnitRef& c = Cold().DesChilUnit;
  c.EType = 1;
  c.CoolCapacity = 800.4;
  c.Num = 2;
  for (int k = 0; k < 4; ++k) {
    // The four load rates have the COPs 5.0, 5.2, 5.4 and 5.6. The selection table shows the last
    // one, 5.60, as the rated COP.
    c.RefCop[k] = 5.0 + 0.2 * k;
    c.RefLoad[k] = 1000.0 * (k + 1);
    c.RefLoadE[k] = 200.0 * (k + 1);
  }
  const double ratio[2] = {0.0241, 0.0198}, peak[2] = {812.6, 790.2}, energy[2] = {15000.4, 9999.6};
  for (int p = 0; p < 2; ++p) {
    CDornColdPumpRef& pump = c.Pumps[p];
    for (int k = 0; k < 4; ++k) {
      pump.RefColdPumpNum[k] = 1 + k / 2;
      // Adding p makes the hours of the two pump records differ by one, 100 against 101, so a
      // table built from the wrong record would not pass.
      pump.RefColdPumpHours[k] = 100 * (k + 1) + p;
    }
    pump.RefColdPumpEER = ratio[p];
    pump.RefMaxLoad = peak[p];
    pump.RefColdPumpE = energy[p];
  }
  ASSERT_EQ(CColdPlantWriter(*m_report, 1).Write(2), 1);
  const std::string text = Text();
  // The headings in their order, the chiller's two one level deeper.
  size_t at = 0;
  // Each search starts behind the previous hit, so the loop proves the order of the headings and
  // not just their presence.
  for (const char* h : {"冷水机组\r", "机组选型\r", "机组能耗\r", "冷却水泵\r", "冷冻水泵\r"}) {
    const size_t next = text.find(h, at);
    ASSERT_NE(next, std::string::npos) << h << "\n" << text;
    at = next + 1;
  }
  ASSERT_EQ(Doc().TableCount(), 4);
  EXPECT_EQ(Table(1), (std::vector<std::string>{"类型|额定制冷量(kW)|额定性能系数(COP)|台数",
                                                "水冷-离心式冷水机组|800|5.60|2"}));
  const std::vector<std::string> energyRows = Table(2);
  ASSERT_EQ(energyRows.size(), 6u);
  // The electricity column takes the stored 400 kWh. It is not worked from load and COP, which
  // would give 2000 / 5.2 = 385.
  EXPECT_EQ(energyRows[2], "50|" + EnergySectionsF(50 * 800.4 * 0.01, 0) + "|5.20|2000|400");
  EXPECT_EQ(energyRows[5], "合计|" + EnergySectionsF(10000.0 / 2000.0, 2) + "|10000|2000");
  // Cooling-water pump (first record) and chilled-water pump (second), the last three columns merged
  // down the four load rates.
  EXPECT_EQ(Table(3), (std::vector<std::string>{"负荷率\r(%)|台数|区间时长\r(h)|输送能效比\rERe|最大冷负荷\r(kW)|水泵电耗\r(KWh)",
                                                "25|1|100|0.0241|813|15000", "50|1|200", "75|2|300", "100|2|400"}));
  EXPECT_EQ(Table(4)[0], "负荷率\r(%)|台数|区间时长\r(h)|输送能效比\rER0|最大冷负荷\r(kW)|水泵电耗\r(KWh)");
  EXPECT_EQ(Table(4)[1], "25|1|101|0.0198|790|10000");
  // A residential project: only the unit air-conditioner table, no heading.
  m_ws.m_curEnvSetting.SetProjectType(CCurEnvSetting::PT_RESIDENTIAL);
  ASSERT_TRUE(m_report->m_writer.Open(writertest::MakeReportTemplate(m_dir)));
  AdsOutCapture quiet;
  ASSERT_EQ(CColdPlantWriter(*m_report, 1).Write(2), 1);
  ASSERT_EQ(Doc().TableCount(), 1);
  EXPECT_EQ(Table(1)[0], "系统类型|供冷\r能效比|冷负荷\r(KWh)|电耗(KWh)");
  EXPECT_EQ(Text().find("冷水机组"), std::string::npos);
}

TEST_F(EnergySectionsTest, a_reference_building_with_the_design_systems_shows_same_as_texts_and_its_own_rows) {
  LabelModeScope label(m_ws, 27);
  m_ws.m_dornOptions.CalcOpt.RefBudOpt.SetAcSys(CDornBudOpt::FromDesign);
  ASSERT_TRUE(IsRefBudAcSysFromDesigned());
  CVesStdSetting::g_stdSet.SetDesignBudPumpCalcMethod(2);
  Cold().ChillUnits.Reset();
  AddChiller(Cold(), 0, 500, 5, 1);
  Cold().NoCentCool = 0;
  Cold().NoCoolWaterPump = 0;
  Cold().LoadParas.Reset();
  AddLoad(Cold().LoadParas, "25", 100, 20, 1, 1, 0, 1000, 10);
  Cold().LoadParasRef.Reset();
  // The reference building has load rows of its own. Their label and figures differ from the
  // design's in every column, so the table shows which list was used.
  AddLoad(Cold().LoadParasRef, "R", 300, 60, 2, 3, 0, 9000, 30);
  AdsOutCapture quiet;
  ASSERT_EQ(CColdPlantWriter(*m_report, 0).Write(2), 1);
  const std::string same = SameAsDesignText() + "\r";
  const std::string text = Text();
  // The heading must be followed directly by the "same as design" paragraph, which is why both are
  // searched for as one text.
  for (const char* h : {"冷水机组\r", "冷却水泵\r", "冷冻水泵\r"})
    EXPECT_NE(text.find(h + same), std::string::npos) << h << "\n" << text;
  // The one table is the reference building's load-rate rows (COP = 300 / 60).
  ASSERT_EQ(Doc().TableCount(), 1);
  EXPECT_EQ(Table(1)[1], "R|300|60|2|3|5.00|9000|1800");
  // Its heating plant is its own too: the reference heat-pump rows.
  Heat().HeatProvider.HeatTypeVal = CDornHeatProvider::HeatPumpUnits;
  Heat().LoadParasRef.Reset();
  auto* r = new CDornHeatLoadPara;
  r->LoadCoef = "R";
  r->HeatCapacity = 200;
  r->UnitE = 50;
  r->PumpE = 2;
  r->Energy = 4000;
  r->Hour = 20;
  Heat().LoadParasRef.Append(r);
  ASSERT_TRUE(m_report->m_writer.Open(writertest::MakeReportTemplate(m_dir)));
  ASSERT_EQ(CHeatPlantWriter(*m_report, 0).Write(2), 1);
  const std::vector<std::string> rows = Table(3); // units, pumps, energy
  ASSERT_EQ(rows.size(), 3u);
  // COP = 200 / 50 = 4, U = 1000, W = 20 × 2.
  EXPECT_EQ(rows[1], "R|200|50|2|4.00|4000|20|1000|40|1040");
}

TEST_F(EnergySectionsTest, a_heating_plant_from_the_standard_gives_the_standard_boiler_and_pump) {
  LabelModeScope label(m_ws, 27);
  m_ws.m_dornOptions.CalcOpt.DesBudOpt.SetAcSys(CDornBudOpt::FromStandard);
  CDornHeatProvider& hp = Heat().HeatProvider;
  hp.FuelVal = CDornBoiler::Gas;
  CDornBoilerRef& b = hp.BoilerDes;
  b.Capacity = 1.4;
  b.Count = 2;
  b.Efficiency = 0.9;
  b.HeTransEffiRef = 0.92;
  b.HeatLoadRef = 123456.7;
  b.HeElectRef = 2.93;
  b.dERef = 4567.8;
  CDornHeatWaterPumpRef& p = b.PumpRef;
  // The standard boiler and its pump hold finished results, so the writer rounds them and
  // calculates nothing: 123456.7 prints as 123457, 4567.8 as 4568 and the pump's 8000.6 as 8001.
  for (int k = 0; k < 4; ++k) {
    p.RefCount[k] = 2;
    p.RefHours[k] = 50 * (k + 1);
  }
  p.EHRRef = 0.00577;
  p.MaxHeRef = 650.4;
  p.HeElectRef = 8000.6;
  ASSERT_EQ(CHeatPlantWriter(*m_report, 1).Write(2), 1);
  const std::string text = Text();
  const size_t boilers = text.find("热水锅炉能耗\r"), pumps = text.find("热水循环水泵能耗\r");
  ASSERT_NE(boilers, std::string::npos) << text;
  ASSERT_NE(pumps, std::string::npos) << text;
  EXPECT_LT(boilers, pumps);
  ASSERT_EQ(Doc().TableCount(), 2);
  EXPECT_EQ(Table(1)[1], "燃气|1.40|2|0.90|0.92|123457|2.93|4568");
  EXPECT_EQ(Table(2), (std::vector<std::string>{"负荷率\r(%)|开启\r台数|区间时长\r(h)|输送能效比\rEHR0|最大热负荷\r(kWh)|"
                                                "供暖水泵电耗\r(kWh)",
                                                "25|2|50|0.00577|650|8001", "50|2|100", "75|2|150", "100|2|200"}));
}

TEST_F(EnergySectionsTest, total_energy_index_kind_spreads_the_circulation_pump_energy_by_pumps_running) {
  m_ws.SetEnType(35);
  Heat().MaxLoad = 900;
  Heat().HeWaterPumpEHR = 0.00562;
  CDornHeatProvider& hp = Heat().HeatProvider;
  hp.BoilerList.Reset();
  auto* boiler = new CDornBoiler;
  boiler->Capacity = 1.0;
  boiler->Count = 1;
  hp.BoilerList.Append(boiler);
  Heat().WaterPumpLoadParas.Reset();
  // The most pumps run for the fewest hours, so a formula that used the count or the hours alone
  // would give other figures.
  const int count[3] = {1, 2, 3}, hours[3] = {400, 300, 200};
  for (int k = 0; k < 3; ++k) {
    auto* r = new CDornWaterPumpLoadPara;
    r->LoadCoef = std::to_string(25 * (k + 1));
    r->Count = count[k];
    r->Hour = hours[k];
    r->Energy = 777; // not shown under this kind
    Heat().WaterPumpLoadParas.Append(r);
  }
  CHeatPlantWriter(*m_report, 1).WritePumpEnergyTable(3);
  const std::vector<std::string> rows = Table();
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], "负荷\r率\r(%)|锅炉\r负荷\r(KW)|供暖水泵开启台数|热水输送\r能效比\rEHR|建筑峰值热负荷(kW)|"
                     "区间\r时长\r(h)|供暖水\r泵电耗\r(kWh)");
  const int N = 1 + 2 + 3;
  double sumP = 0;
  std::vector<std::string> want;
  for (int k = 0; k < 3; ++k) {
    // The pumps need 0.00562 × 900 = 5.058 kW in all, shared by N = 6. The rows give 5.058 × 400 ×
    // 1 / 6 = 337 kWh and then 506 kWh twice, together 1349.
    const double P = 0.00562 * 900 * hours[k] * count[k] / N;
    sumP += P;
    const std::string L = StrFormat("%g", 1000 * 0.25 * (k + 1));
    // Columns 4 and 5 are merged down the rows: only the first row has them.
    want.push_back(std::to_string(25 * (k + 1)) + "|" + L + "|" + std::to_string(count[k]) +
                   (k == 0 ? "|0.00562|900" : "") + "|" + std::to_string(hours[k]) + "|" + EnergySectionsF(P, 0));
  }
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(rows[k + 1], want[k]);
  // The total row merges five cells and has no interval load.
  EXPECT_EQ(rows[4], "综合|900|" + EnergySectionsF(sumP, 0));
}

TEST_F(EnergySectionsTest, schedule_table_has_two_rows_per_usage_and_empty_rows_without_a_room_type) {
  SEStorey* s = m_qb.AddStorey(1);
  m_qb.AddSpace(s, "会议");
  m_qb.AddSpace(s, "办公");
  AddRoomType("办公")->SetEquipSch("6*0.1,18*0.9");
  CBudResultWriter owner(*m_section, 1);
  // The argument picks the schedule: 3 is the equipment one, which is the only schedule given to
  // the office here. Its factors 0.1 and 0.9 must come out as 10 and 90.
  ASSERT_NE(CRoomTypeWriter(owner).WriteScheduleTable(3), 0);
  std::vector<std::string> rows = Table();
  ASSERT_EQ(rows.size(), 5u); // 2 × 2 + 1
  std::string work = "办公";
  for (int h = 0; h < 24; ++h)
    work += std::string("|") + (h < 6 ? "10" : "90");
  EXPECT_EQ(rows[1], work);
  // 会议 has no room type: its two rows stay empty; 会议 (BBE1) sorts after 办公 (B0EC).
  EXPECT_EQ(rows[3].find_first_not_of('|'), std::string::npos) << rows[3];
  EXPECT_EQ(rows[4].find_first_not_of('|'), std::string::npos) << rows[4];
  // No usage at all: the header row alone.
  QuantityBuilding empty;
  // The building without spaces needs a report and a section of its own, because the fixture's
  // building already has two usages. It shares the fixture's work set and is detached from it at
  // the end.
  empty.Building().SetWorkSet(&m_ws);
  CEnergyReport report(&empty.Building(), &m_rule, 0);
  ASSERT_TRUE(report.m_writer.Open(writertest::MakeReportTemplate(m_dir)));
  CTradeOffReport section(report);
  CBudResultWriter emptyOwner(section, 1);
  ASSERT_NE(CRoomTypeWriter(emptyOwner).WriteScheduleTable(1), 0);
  office::Document& doc = *report.m_writer.GetDocument();
  ASSERT_EQ(doc.TableCount(), 1);
  EXPECT_EQ(doc.TableItem(1).RowCount(), 1);
  empty.Building().SetWorkSet(nullptr);
}

// A schedule value that is no number ("abc", "1e400", "nan", "30度") prints "－" in its hour and is
// named with its usage, day and item, never 0 or its leading digits; the good values beside it print.
TEST_F(EnergySectionsTest, a_schedule_value_that_is_no_number_prints_a_dash_and_is_named) {
  SEStorey* s = m_qb.AddStorey(1);
  m_qb.AddSpace(s, "办公");
  CPrRoomType* office = AddRoomType("办公");
  // The repeat count is applied before the value is checked, so "2*abc" fills hours one and two
  // and is reported once for each. With the next three bad values and 19 good ones the day has its
  // 24 entries.
  office->SetEquipSch("2*abc,1e400,nan,30度,19*0.5");
  office->SetEquipSchWEH("23*1,x");
  CBudResultWriter owner(*m_section, 1);
  AdsOutCapture out;
  ASSERT_NE(CRoomTypeWriter(owner).WriteScheduleTable(3), 0);
  std::vector<std::string> rows = Table();
  ASSERT_EQ(rows.size(), 3u);
  std::string work = "办公|－|－|－|－|－";
  for (int h = 5; h < 24; ++h)
    work += "|50";
  EXPECT_EQ(rows[1], work);
  std::string holiday;
  for (int h = 0; h < 23; ++h)
    holiday += "|100";
  // The last of the 24 holiday values is the bad one. The 23 before it print as 100, so a failure
  // does not cost its neighbours their figures.
  EXPECT_NE(rows[2].find(holiday + "|－"), std::string::npos) << rows[2];
  EXPECT_EQ(out.Text(), "\n办公工作日时间表第1项“abc”不是数值，表中记为“－”"
                        "\n办公工作日时间表第2项“abc”不是数值，表中记为“－”"
                        "\n办公工作日时间表第3项“1e400”不是有限数值，表中记为“－”"
                        "\n办公工作日时间表第4项“nan”不是有限数值，表中记为“－”"
                        "\n办公工作日时间表第5项“30度”数值后有多余字符，表中记为“－”"
                        "\n办公节假日时间表第24项“x”不是数值，表中记为“－”");
}

TEST_F(EnergySectionsTest, without_room_loads_the_load_cells_are_dashes_and_there_are_no_schedules) {
  LabelModeScope label(m_ws, 27);
  CDornCalcOpt& opt = m_ws.m_dornOptions.CalcOpt;
  // Goal and switch together turn off the calculation of room loads, and the ASSERT below confirms
  // it. Fresh air, people, lighting and equipment then have no meaning in the room table, while
  // the two set temperatures still print.
  opt.CalGoal = CDornCalcOpt::EnvelopeSavingGoal;
  opt.CalSpaceNR = 0;
  ASSERT_EQ(IsCalSpaceNR(), 0);
  SEStorey* s = m_qb.AddStorey(1);
  m_qb.AddSpace(s, "办公");
  CPrRoomType* office = AddRoomType("办公");
  office->eZoneType = 0;
  office->SummerT = 26;
  office->WinterT = 20;
  CBudResultWriter owner(*m_section, 1);
  CReportItem item;
  int counter = 0;
  CRoomTypeWriter(owner).Write(item, counter, 3);
  EXPECT_EQ(Table(), (std::vector<std::string>{"房间类型|空调温度\r℃|供暖温度\r℃|新风量|人员密度|照明功率\r密度|电器设备\r功率",
                                               "办公|26|20|－|－|－|－"}));
  EXPECT_EQ(Text().find("作息时间表"), std::string::npos);
  // Even the appendix, which otherwise has the percentage tables, reports 0 here and writes no
  // schedules, because they describe loads that are not calculated.
  EXPECT_EQ(CRoomTypeWriter(owner).WriteSchedules(item, counter, 3, false), 0);
}
