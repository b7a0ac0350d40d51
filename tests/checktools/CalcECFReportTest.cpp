// CalcECFReportTest.cpp - the module's entry in process (engine and command table come and go with
// the plug-in), the engine's refusal of reflective coatings as added resistance, the spreadsheet
// question asked once per design-and-reference pair, and the spreadsheet's cells read back from the
// saved workbook against the engine's figures.
#include "checktools/CCalcECF.h"

#include "QuantityFixture.h"

#include "platform/office/OfficeTestSupport.h"
#include "support/ScopedGlobals.h"

#include "app/SettingsLink.h"
#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "model/SEFloor.h"
#include "model/SEnSimulators.h"
#include "settings/CStructDatEx.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"
#include "simulation/SimSetupFuncs.h"

#include "cad/AcEdCommandStack.h"
#include "cad/AcRxDynamicLinker.h"
#include "office/ExcelApp.h"
#include "office/OfficePrograms.h"
#include "office/RunningPrograms.h"
#include "office/Workbook.h"
#include "office/Worksheet.h"
#include "office/SheetRange.h"
#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <numbers>

namespace {

using officetest::TempFolder;

// Checks the index engine from the outside: as part of a loaded plug-in, as a run that can be
// refused, as the source of a yes/no question and as the writer of a workbook. The module test
// stands alone and measures the registries before loading and after unloading. The other tests
// build a ReportBox, hand its building to a CCalcECF, mark the wanted indices with Request and
// call Evaluate before reporting or writing. Their settings, answers and program state are process
// globals, so the CalcECFReport fixture saves them and puts them back around each test.
TEST(CheckToolsModule, the_engine_is_registered_before_the_commands_and_both_go_on_unload) {
  // Other engines may already be registered, so the counts below are taken relative to this size
  // rather than as absolute numbers.
  const size_t before = g_EnSimulators.size();
  {
    AdsOutCapture quiet;
    ASSERT_TRUE(acrxDynamicLinker->loadModule(CHECK_TOOLS_PLUGIN, false));
  }
  SEnergySimulator* ecf = g_EnSimulators.GetEnSim("ECF");
  ASSERT_NE(ecf, nullptr);
  EXPECT_STREQ(ecf->GetDesc(), "耗电指数计算器");
  EXPECT_EQ(g_EnSimulators.GetEnSimByDesc("耗电指数计算器"), ecf);
  SSimResTypeSet req;
  req.insert(SSimRes::ElCF_C);
  EXPECT_EQ(g_EnSimulators.GetEnSim(req, nullptr), ecf) << "found by the result types it delivers";
  SEnergySimulator* qheat = g_EnSimulators.GetEnSim("QHeat");
  ASSERT_NE(qheat, nullptr);
  EXPECT_EQ(g_EnSimulators.GetEnSimByDesc("采暖耗热量计算器"), qheat);
  EXPECT_EQ(g_EnSimulators.size(), before + 2) << "ECF and QHeat";
  const std::vector<AcEdCommand> cmds = acedRegCmds()->commandsOf("CheckTools");
  const std::pair<const char*, int> expected[] = {{"CNJN", 0}, {"HDZS", 0}, {"GRJS", 0},   {"GRJS2", 0},
                                                  {"JLJC", 1}, {"JLJCJS", 1}, {"FCYS", 1}, {"LDWD", 0}};
  // Fatal on purpose: the loop indexes expected by the position in cmds, and a ninth command would
  // read past the eight entries.
  ASSERT_EQ(cmds.size(), 8u);
  for (size_t i = 0; i < cmds.size(); ++i) {
    // Compared by position, so a changed order fails just as a changed name or flag does.
    EXPECT_EQ(cmds[i].globalName, expected[i].first) << i;
    EXPECT_EQ(cmds[i].commandFlags, expected[i].second) << i;
  }
  EXPECT_TRUE(acrxDynamicLinker->unloadModule(CHECK_TOOLS_PLUGIN));
  // From here on the engines are only looked up by name; the pointers taken while the module was
  // loaded are not used again.
  EXPECT_EQ(g_EnSimulators.GetEnSim("ECF"), nullptr);
  EXPECT_EQ(g_EnSimulators.GetEnSim("QHeat"), nullptr);
  EXPECT_EQ(g_EnSimulators.size(), before);
  EXPECT_FALSE(acedRegCmds()->hasGroup("CheckTools"));
}

// A construction of the working set's library: id, group, K, D, absorptance.
TMatStruct* CalcECFReportAddStruct(TWorkSet& ws, const char* group, int id, double k, double d, double rho, double sc = 0.0) {
  // The group is created on first use and found afterwards, so constructions 1 and 2 end up
  // together in one wall group.
  TItemGroup* grp = ws.m_structLib.GetStructGroup(group);
  if (!grp) {
    grp = new TItemGroup(group);
    grp->SetParent(&ws.m_structLib);
    ws.m_structLib.AddTail(grp);
  }
  auto* st = new TMatStruct(std::string("构造") + std::to_string(id));
  st->SetIdText(std::to_string(id));
  st->SetUsageName(group);
  st->SetUValue(k);
  st->SetDValue(d);
  // A negative rho leaves the absorptance unset, as the window's -1.0 does; 0 is a real value and
  // is stored.
  if (rho >= 0)
    st->SetRou(rho);
  st->SetSC(sc);
  st->SetParent(grp);
  grp->AddTail(st);
  return st;
}

// A 10 m × 8 m one-storey box: a heavy south wall (K 1.0, D 3.0, 2 × 1.5 window K 2.5 SC 0.6), a
// light north wall (K 1.2, D 2.0) and a heavy roof (K 0.8, D 3.0); ρ 0.7 for walls, 0.6 for the roof.
class ReportBox {
public:
  ReportBox() {
    m_ws.SetThermalMethod(0);
    m_ws.m_curEnvSetting.SetConsiderRQ(0);
    // Emptied first, so that the ids 1, 2, 5 and 6 used below can only mean the constructions
    // added here.
    m_ws.m_structLib.Clear();
    CalcECFReportAddStruct(m_ws, "外墙", 1, 1.0, 3.0, 0.7);
    CalcECFReportAddStruct(m_ws, "外墙", 2, 1.2, 2.0, 0.7);
    m_roof = CalcECFReportAddStruct(m_ws, "屋顶", 5, 0.8, 3.0, 0.6);
    CalcECFReportAddStruct(m_ws, "外窗", 6, 2.5, 0.0, -1.0, 0.6);
    // With the automatic area off, the stated 80 (10 × 8) and 140 count. The 140 is the two long
    // walls and the roof, 2 × 10 × 3 + 80; the box has no east or west wall.
    m_ws.m_curEnvSetting.SetAutoCalBldgArea(0);
    m_ws.m_curEnvSetting.SetBuildingArea(80.0);
    m_ws.m_curEnvSetting.SetBuildingExtSurfArea(140.0);
    SEBuilding& b = m_qb.Building();
    b.SetWorkSet(&m_ws);
    SEStorey* st = m_qb.AddStorey(1);
    st->AddOutline(new XPoly2D(PlanBox(0, 0, 10, 8)));
    SESpace* room = m_qb.AddSpace(st);
    SEWall* south = m_qb.AddWall(st, room, 0, 0, 10, 0, -std::numbers::pi / 2, Vesk::kSouth);
    south->SetStructId(1);
    m_qb.AddWindow(south, 2.0, 1.5, 6);
    // Drawn from x = 10 back to 0, against the south wall's direction, so both walls have their
    // outer side on the right hand.
    SEWall* north = m_qb.AddWall(st, room, 10, 8, 0, 8, std::numbers::pi / 2, Vesk::kNorth);
    north->SetStructId(2);
    // The roof is a floor element with the room below it, facing up and lying at the storey height
    // of 3.0.
    SEFloor* roof = NewFloor(&b);
    roof->SetStorey(st);
    roof->SetStructId(5);
    roof->SetDownSpace(room);
    roof->SetOrientType(Vesk::kUp);
    SetFace(*roof, PlanRect(0, 0, 10, 8, 3.0));
    st->GetFloors().Append(roof);
  }
  SEBuilding& Building() { return m_qb.Building(); }
  TWorkSet& WorkSet() { return m_ws; }
  TMatStruct* Roof() { return m_roof; }

private:
  // Declared before the building that keeps a pointer to it: members are destroyed in reverse
  // order, so the working set outlives the building.
  TWorkSet m_ws;
  QuantityBuilding m_qb;
  // Points into m_ws's library, so that a test can alter the roof construction after the box is
  // built.
  TMatStruct* m_roof = nullptr;
};

class CalcECFReport : public ::testing::Test {
protected:
  void SetUp() override {
    m_excelWas = office::IsProgramInstalled(office::OfficeProgram::Excel);
    office::SetProgramInstalled(office::OfficeProgram::Excel, true);
    // The tests expect exact program counts, 0 after a "no" and one workbook after writing, so an
    // instance left running would spoil them.
    ASSERT_EQ(office::RunningProgramCount(), 0);
  }
  void TearDown() override {
    // The spreadsheet test leaves its workbook open; quitting here also covers a test that stopped
    // at a failed assertion.
    office::QuitAllPrograms();
    office::SetProgramInstalled(office::OfficeProgram::Excel, m_excelWas);
  }
  // The keys present in m_Results are the request: the engine fills in only indices it finds
  // there, and the 0.0 merely makes the entry exist.
  static void Request(CCalcECF& e) {
    e.m_Results.clear();
    for (SSimRes::Type t : {SSimRes::ElCF, SSimRes::ElCF_C, SSimRes::ElCF_H})
      e.m_Results.SetValue(t, 0.0);
  }

  ScopedProvider<ISettingsContext> m_link{g_SettingsContext, &CoreSettingsLink()};
  // Starts each test from default standard settings and restores the old ones, so the flag set in
  // the coating test does not reach later tests.
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet, CVesStdSetting()};
  ScopedValue<bool> m_answer{g_bECFOutputExcel};
  ScopedValue<bool> m_pair{g_bRunDesignAndRef};
  ScopedValue<bool> m_report{g_bReportResult, false};
  AdsOutCapture m_out;
  bool m_excelWas = true;
};

TEST_F(CalcECFReport, ReflectiveCoatingAsAddedResistanceStopsTheRunUnlessTheStandardAllowsIt) {
  ReportBox box;
  CCalcECF e;
  e.SetBuilding(&box.Building());
  EXPECT_TRUE(e.Prepare()) << "no construction has such a resistance";
  // Only the roof's extra data changes between the passing Prepare and the refused one, so the
  // refusal can be put down to this text.
  box.Roof()->GetExData()->SetExR("0.2(浅色外饰面(ρ<0.6))");
  ASSERT_TRUE(box.WorkSet().HasStructure_AddR_ByRou());
  {
    MessageBoxRecorder boxes;
    EXPECT_FALSE(e.Prepare());
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "性能指标计算的时候，“反射隔热外饰面”不可作为附加热阻。");
    // The run stops; the box said why, and the command line names the step that failed.
    Request(e);
    EXPECT_FALSE(e.Go(true));
    EXPECT_NE(m_out.Text().find("能耗计算的准备失败！"), std::string::npos) << m_out.Text();
  }
  // The coating stays on the roof; the flag alone turns the refusal into a pass without a message.
  CVesStdSetting::g_stdSet.SetOtherExtFlag(0x800, 1);
  MessageBoxRecorder none;
  EXPECT_TRUE(e.Prepare());
  EXPECT_TRUE(none.Calls().empty());
}

// In a design-and-reference run the design building asks and the reference building takes that
// answer; outside such a run every building asks.
TEST_F(CalcECFReport, TheSpreadsheetQuestionIsAskedOncePerDesignAndReferencePair) {
  ReportBox box;
  CCalcECF e;
  e.SetBuilding(&box.Building());
  Request(e);
  ASSERT_TRUE(e.Evaluate());
  g_bRunDesignAndRef = true;
  {
    MessageBoxRecorder boxes({IDNO});
    e.m_iBldgKind = SEnergySimulator::kDesign;
    EXPECT_TRUE(e.ReportResult());
    e.m_iBldgKind = SEnergySimulator::kReference;
    EXPECT_TRUE(e.ReportResult());
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "是否将计算结果输出到Excel？");
    // The answer travels from the design building to the reference building through this global.
    EXPECT_FALSE(g_bECFOutputExcel);
    EXPECT_EQ(office::RunningProgramCount(), 0) << "no spreadsheet for either";
  }
  g_bRunDesignAndRef = false;
  {
    MessageBoxRecorder boxes({IDNO, IDNO});
    // The kind that stayed silent within the pair is used here, showing that the silence came from
    // g_bRunDesignAndRef and not from the kind.
    e.m_iBldgKind = SEnergySimulator::kReference;
    EXPECT_TRUE(e.ReportResult());
    EXPECT_TRUE(e.ReportResult());
    EXPECT_EQ(boxes.Calls().size(), 2u);
  }
  // Yes with no template: the spreadsheet program starts, the message names the missing template.
  {
    TempFolder root;
    const std::string was = g_sAppRoot;
    // The folder is empty, so the template search must fail; ReportResult still returns true.
    SetAppRoot(root.Path());
    MessageBoxRecorder boxes({IDYES});
    e.m_iBldgKind = SEnergySimulator::kDesign;
    EXPECT_TRUE(e.ReportResult());
    SetAppRoot(was);
    EXPECT_NE(m_out.Text().find("未找到模版“"), std::string::npos) << m_out.Text();
    EXPECT_NE(m_out.Text().find("耗电指数.xlt”！"), std::string::npos) << m_out.Text();
  }
}

TEST_F(CalcECFReport, SpreadsheetCellsHoldTheEngineFigures) {
  TempFolder root;
  // The template is looked up in sys/std below the application root, which is pointed at this
  // folder further down.
  std::filesystem::create_directories(root.File("sys/std"));
  {
    office::Workbook tpl;
    for (const char* name : {"夏季", "冬季", "说明"})
      tpl.AddSheet(name);
    tpl.SaveAs(root.File("sys/std/耗电指数.xlt"), 54);
  }
  ReportBox box;
  CCalcECF e;
  e.SetBuilding(&box.Building());
  e.m_dAirChange = 1.0;
  e.m_dAirChange2 = 1.5;
  e.m_iBldgKind = SEnergySimulator::kReference;
  Request(e);
  ASSERT_TRUE(e.Evaluate());
  const std::string was = g_sAppRoot;
  SetAppRoot(root.Path());
  // Called directly, so no question is asked. The result is kept and the root restored before the
  // assertion, which would otherwise leave the test with the temporary root still set.
  const bool written = e.WriteSpreadsheet();
  SetAppRoot(was);
  ASSERT_TRUE(written) << m_out.Text();
  std::shared_ptr<office::ExcelApp> app = office::ActiveExcelApp();
  ASSERT_TRUE(app);
  ASSERT_EQ(app->WorkbookCount(), 1);
  std::shared_ptr<office::Workbook> book = app->WorkbookItem(1);
  EXPECT_TRUE(book->FullName().empty()) << "left open and unsaved";
  const std::string saved = root.File("out.xlsx");
  book->SaveAs(saved);
  // Read through a second workbook object, so the figures come from the file and not from the open
  // book's memory.
  office::Workbook back;
  back.Load(saved);
  ASSERT_GE(back.SheetCount(), 3);
  auto cell = [&](int sheet, int r, int c) { return back.Sheet(sheet).Cells(r, c).Text(); };
  // Cells are read as text; atof turns an empty cell into 0, so the 0.0 expected for an unused
  // weight class holds for a blank cell as well as a written zero.
  auto num = [&](int sheet, int r, int c) { return std::atof(cell(sheet, r, c).c_str()); };
  for (int s : {1, 2})
    EXPECT_EQ(cell(s, 1, 1), "参照建筑");
  // South (row 5 heavy, 6 light): heavy, 10 × 3 − 3 m² at K 1.0; north (rows 9, 10): light 30 m².
  EXPECT_NEAR(num(1, 5, 4), 27.0, 1e-5);
  EXPECT_NEAR(num(1, 5, 5), 1.0, 1e-5);
  EXPECT_NEAR(num(1, 6, 4), 0.0, 1e-9);
  EXPECT_NEAR(num(1, 10, 4), 30.0, 1e-5);
  EXPECT_NEAR(num(1, 10, 5), 1.2, 1e-5);
  EXPECT_NEAR(num(1, 9, 4), 0.0, 1e-9);
  EXPECT_NEAR(num(2, 10, 8), 0.7, 1e-5);
  // The heavy roof.
  for (int s : {1, 2}) {
    EXPECT_EQ(cell(s, 15, 3), "重质");
    EXPECT_NEAR(num(s, 15, 4), 80.0, 1e-5);
    EXPECT_NEAR(num(s, 15, 5), 0.8, 1e-5);
  }
  // The roof's D of 3.0 is not below 2.5, so the heavy coefficients apply: 35.2 here, then 21.4
  // and -7.4 on sheet 2. A light roof would have 70.4, 42.8 and -14.8.
  EXPECT_NEAR(num(1, 15, 6), 35.2, 1e-9);
  EXPECT_NEAR(num(2, 15, 6), 21.4, 1e-9);
  EXPECT_NEAR(num(2, 15, 8), 0.6, 1e-5);
  EXPECT_NEAR(num(2, 15, 9), -7.4, 1e-9);
  // South window (row 18): area, SC on sheet 1; K and SC on sheet 2.
  EXPECT_NEAR(num(1, 18, 4), 3.0, 1e-5);
  EXPECT_NEAR(num(1, 18, 5), 0.6, 1e-5);
  EXPECT_NEAR(num(2, 18, 5), 2.5, 1e-5);
  EXPECT_NEAR(num(2, 18, 8), 0.6, 1e-5);
  // Area, height, absorptances, air change, external surface, coefficients.
  EXPECT_NEAR(num(1, 24, 4), 80.0, 1e-5);
  EXPECT_NEAR(num(1, 24, 7), 3.0, 1e-5);
  EXPECT_NEAR(num(1, 25, 4), 0.7, 1e-5);
  EXPECT_NEAR(num(1, 25, 7), 0.6, 1e-5);
  EXPECT_NEAR(num(1, 26, 4), 1.5, 1e-9);
  EXPECT_NEAR(num(1, 28, 4), 140.0, 1e-5);
  // The factor outside the southern sub-region, which the box does not set; the southern one would
  // be 1.13, and 0 in place of the 0.7 on sheet 2.
  EXPECT_NEAR(num(1, 29, 4), 0.64, 1e-9);
  EXPECT_NEAR(num(2, 24, 4), 80.0, 1e-5);
  EXPECT_NEAR(num(2, 24, 7), 3.0, 1e-5);
  EXPECT_NEAR(num(2, 25, 4), 1.5, 1e-9);
  // One row higher than on sheet 1, and so is the coefficient: rows 27 and 28 here against 28 and
  // 29 there.
  EXPECT_NEAR(num(2, 27, 4), 140.0, 1e-5);
  EXPECT_NEAR(num(2, 28, 4), 0.7, 1e-9);
}

} // namespace
