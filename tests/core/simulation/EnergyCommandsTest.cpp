// EnergyCommandsTest.cpp - the energy calculation dialog (starting state by region and project type,
// hidden boxes, the click rules, OK and Cancel), the switches the energy commands must put back, the
// limit engine and the result window of the trade-off item.
#include "simulation/CDlgEnergyCalc.h"
#include "simulation/EnergyAnalysisCmds.h"
#include "simulation/EnergyResultWindows.h"
#include "simulation/SimSetupFuncs.h"

#include "buildings/BuildingBuilder.h"
#include "buildings/SampleBuildings.h"
#include "core/app/AppTestUtil.h"

#include "core/GlobalSettingsGuard.h"
#include "core/model/EngineDouble.h"
#include "platform/cad/EdTestScript.h"
#include "support/ScopedGlobals.h"

#include "model/SEnSimulators.h"
#include "rules/framework/CReportRule.h"
#include "rules/items/CRTradeOffItem.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/SGlobalSetting.h"
#include "ui/CUiResponder.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"
#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace {

// The dialog with the state of its boxes taken when it closes.
class CDlgEnergyCalcProbe : public CDlgEnergyCalc {
public:
  using CDlgEnergyCalc::CDlgEnergyCalc;
  struct SBox {
    bool enabled, visible;
    int checked;
  };
  std::map<int, SBox> boxes;
  std::string designText, referenceText;

  // The boxes are read before the base class handles the button, because that closes the dialog.
  // OnCancel keeps the same order, so a test can inspect the boxes whichever way the dialog ends.
  void OnOK() override {
    Take();
    CDlgEnergyCalc::OnOK();
  }
  void OnCancel() override {
    Take();
    CDlgEnergyCalc::OnCancel();
  }

private:
  void Take() {
    for (int id : {IDC_DESIGN, IDC_REFERENCE, IDC_LIGHTING, IDC_HEATING, IDC_COOLING, IDC_FRESH_AIR, IDC_ENERGY_FRAME,
                   IDC_LOAD_FRAME}) {
      // A control that does not exist is recorded as disabled and invisible instead of being
      // dereferenced.
      const CWnd* w = GetDlgItem(id);
      boxes[id] = {w && w->IsWindowEnabled(), w && w->IsWindowVisible(), IsDlgButtonChecked(id)};
    }
    designText = GetDlgItemText(IDC_DESIGN);
    referenceText = GetDlgItemText(IDC_REFERENCE);
  }
};

class EnergyCalcDialog : public ::testing::Test {
protected:
  // Shows the dialog with the script's actions; its answer.
  int Show(CDlgEnergyCalcProbe& dlg, const std::string& script) {
    // The responder reads its actions from `lines`, and the scope must be in place before DoModal,
    // which returns only after the script has closed the dialog. A script therefore has to end
    // with OK or Cancel.
    CUiTextLines lines(script);
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    AdsOutCapture out; // applying the options reports label standard files that are not installed
    return dlg.DoModal();
  }
  // A reference into the project's work set: what a test sets here is what the dialog starts from,
  // and what OK writes is read back here.
  CDornCalcOpt& Opt() { return m_project.WorkSet().m_dornOptions.CalcOpt; }

  // The globals are saved before the project is created and, as members are destroyed in reverse
  // order, put back after it is gone. The standard also starts as a default one, so a standard
  // loaded earlier has no influence.
  ScopedValue<SGlobalSetting> m_arch{archSet};
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet, CVesStdSetting()};
  GlobalSettingsGuard m_settings;
  CEngineTestProject m_project{"Dlg"};
};

TEST_F(EnergyCalcDialog, starting_state_by_region_and_project_type) {
  using D = CDlgEnergyCalc;
  const struct {
    // The first five figures of a row are the expected check marks and the five flags tell whether
    // the user may change them. In {2, 3} heating and cooling are checked and locked, while both
    // buildings and lighting are unchecked and open.
    int projectType, region;
    int design, reference, lighting, heating, cooling; // checked
    bool enDesign, enReference, enLighting, enHeating, enCooling;
  } cases[] = {
      {1, 1, 1, 1, 0, 1, 0, false, false, false, false, false}, // 严寒, residential
      {1, 2, 1, 1, 0, 1, 0, false, false, false, false, false}, // 寒冷, residential
      {2, 3, 0, 0, 0, 1, 1, true, true, true, false, false},    // 夏热冬冷: heating and cooling set
      {2, 4, 0, 0, 0, 0, 1, true, true, true, true, false},     // 夏热冬暖: cooling set
      {2, 5, 0, 0, 0, 0, 0, true, true, true, true, true},      // 温和: all open
      {1, 5, 0, 0, 0, 0, 0, true, true, false, true, true},     // residential: no lighting
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.projectType << " region " << c.region);
    m_project.SetProject(c.projectType, c.region);
    // With every stored option at 0, a box that is checked when the dialog opens owes it to the
    // region and project type, not to an earlier choice.
    Opt().DB = Opt().RB = Opt().LE = Opt().HE = Opt().CE = 0;
    CDlgEnergyCalcProbe dlg(nullptr);
    EXPECT_EQ(Show(dlg, "Cancel\n"), IDCANCEL);
    const auto& b = dlg.boxes;
    EXPECT_EQ(b.at(D::IDC_DESIGN).checked, c.design);
    EXPECT_EQ(b.at(D::IDC_REFERENCE).checked, c.reference);
    EXPECT_EQ(b.at(D::IDC_LIGHTING).checked, c.lighting);
    EXPECT_EQ(b.at(D::IDC_HEATING).checked, c.heating);
    EXPECT_EQ(b.at(D::IDC_COOLING).checked, c.cooling);
    EXPECT_EQ(b.at(D::IDC_DESIGN).enabled, c.enDesign);
    EXPECT_EQ(b.at(D::IDC_REFERENCE).enabled, c.enReference);
    EXPECT_EQ(b.at(D::IDC_LIGHTING).enabled, c.enLighting);
    EXPECT_EQ(b.at(D::IDC_HEATING).enabled, c.enHeating);
    EXPECT_EQ(b.at(D::IDC_COOLING).enabled, c.enCooling);
    EXPECT_FALSE(b.at(D::IDC_FRESH_AIR).visible);
    EXPECT_FALSE(b.at(D::IDC_LOAD_FRAME).visible);
    EXPECT_EQ(b.at(D::IDC_FRESH_AIR).checked, 1) << "fresh air starts checked, never stored";
    EXPECT_EQ(dlg.designText, "设计建筑(&D)");
    EXPECT_EQ(dlg.referenceText, "参照建筑(&R)");
  }
}

TEST_F(EnergyCalcDialog, kind_23_and_the_saving_goals_hide_energy_boxes) {
  using D = CDlgEnergyCalc;
  // Type 2 in region 5 locks none of the boxes, as the table above shows, so what disappears here
  // is due to the energy kind or the goal.
  m_project.SetProject(2, 5);
  {
    m_project.WorkSet().SetEnType(23);
    CDlgEnergyCalcProbe dlg(nullptr);
    Show(dlg, "Cancel\n");
    for (int id : {D::IDC_LIGHTING, D::IDC_HEATING, D::IDC_COOLING, D::IDC_ENERGY_FRAME})
      EXPECT_FALSE(dlg.boxes.at(id).visible) << id;
    EXPECT_TRUE(dlg.boxes.at(D::IDC_DESIGN).visible);
    // The kind is put back to 0, so the second half depends on the goal alone.
    m_project.WorkSet().SetEnType(0);
  }
  veskSet.SetTARN(1); // the goal is read in label mode only
  Opt().SetEnKind(5);
  // Lighting stays visible for LabelGoal and is hidden for the other two goals; heating is visible
  // for all three.
  for (auto goal : {CDornCalcOpt::AcSysSavingGoal, CDornCalcOpt::EnvelopeSavingGoal, CDornCalcOpt::LabelGoal}) {
    SCOPED_TRACE(static_cast<int>(goal));
    Opt().CalGoal = goal;
    CDlgEnergyCalcProbe dlg(nullptr);
    Show(dlg, "Cancel\n");
    EXPECT_EQ(dlg.boxes.at(D::IDC_LIGHTING).visible, goal == CDornCalcOpt::LabelGoal);
    EXPECT_TRUE(dlg.boxes.at(D::IDC_HEATING).visible);
  }
}

TEST_F(EnergyCalcDialog, one_building_stays_chosen_and_ok_writes_the_options) {
  m_project.SetProject(2, 5);
  // Both buildings start checked. Pressing 320 clears design, and pressing 321 would then leave
  // none, so design comes back: the result is DB = 1 and RB = 0.
  Opt().DB = Opt().RB = 1;
  Opt().LE = Opt().HE = Opt().CE = 0;
  CDlgEnergyCalcProbe dlg(nullptr);
  // Design off, then reference off: the design building is checked again; lighting and heating on.
  EXPECT_EQ(Show(dlg, "press 320\npress 321\ncheck 322 1\ncheck 323 1\nOK\n"), IDOK);
  EXPECT_EQ(Opt().DB, 1);
  EXPECT_EQ(Opt().RB, 0);
  EXPECT_EQ(Opt().LE, 1);
  EXPECT_EQ(Opt().HE, 1);
  EXPECT_EQ(Opt().CE, 0);
  EXPECT_EQ(Opt().GetBuildingType(), 1);

  // The reverse: reference off with design off checks the reference building again.
  CDlgEnergyCalcProbe again(nullptr);
  // This dialog opens on what the first one stored, DB = 1 and RB = 0, and ends with the two
  // values exchanged.
  EXPECT_EQ(Show(again, "press 321\npress 320\nOK\n"), IDOK);
  EXPECT_EQ(Opt().DB, 0);
  EXPECT_EQ(Opt().RB, 1);
}

TEST_F(EnergyCalcDialog, cancel_leaves_the_options_untouched) {
  m_project.SetProject(2, 5);
  // The start values are chosen so that the script below changes something: it presses the
  // reference box, clears lighting from 1 and sets heating from 0. Had Cancel written the boxes
  // back, the comparisons would show it.
  Opt().DB = 1;
  Opt().RB = 0;
  Opt().LE = 1;
  Opt().HE = 0;
  Opt().CE = 1;
  // A copy, not a reference, since Opt() itself is what the dialog could change.
  const CDornCalcOpt before = Opt();
  CDlgEnergyCalcProbe dlg(nullptr);
  EXPECT_EQ(Show(dlg, "press 321\ncheck 322 0\ncheck 323 1\nCancel\n"), IDCANCEL);
  EXPECT_EQ(Opt().DB, before.DB);
  EXPECT_EQ(Opt().RB, before.RB);
  EXPECT_EQ(Opt().LE, before.LE);
  EXPECT_EQ(Opt().HE, before.HE);
  EXPECT_EQ(Opt().CE, before.CE);
}

// The energy commands on a project of their own, with a standard naming a performance rule file.
class EnergyCommandSwitches : public ::testing::Test {
protected:
  // Gives the commands what they ask for before they run: a standard with an evaluation method and
  // a performance rule file, and an area above zero. Without the last two they stop at a message
  // box. The standard is converted to code page 936 before it is written.
  void SetUp() override {
    const std::string path = m_project.Folder() + "t.std";
    std::string bytes;
    ASSERT_TRUE(Cp936FromUtf8("[能耗计算]\n评估方法=2\n可选的性能指标=22\n[节能评估]\n性能指标=p.rul\n", bytes));
    ASSERT_TRUE(WriteFileAtomic(path, bytes));
    ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(path));
    m_project.Env().SetAutoCalBldgArea(0);
    m_project.Env().SetBuildingArea(100.0);
  }
  ScopedValue<bool> m_runBoth{g_bRunDesignAndRef};
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet, CVesStdSetting()};
  ScopedValue<SGlobalSetting> m_arch{archSet};
  GlobalSettingsGuard m_settings;
  CEngineTestProject m_project{"Cmd"};
};

TEST_F(EnergyCommandSwitches, whnh_left_at_its_prompt_keeps_both_switches) {
  // Twelve runs: four combinations of the two switches, each with three answers that choose
  // nothing. Testing both values matters, because a command that simply set a switch to a fixed
  // value would pass half of the runs.
  for (int ideal : {0, 1})
    for (int year : {0, 1})
      for (const char* answer : {"x\n", "^C\n", "zzz\n"}) {
        SCOPED_TRACE(testing::Message() << ideal << year << answer);
        veskSet.SetDOE_SUM_SYSTEM(ideal);
        veskSet.SetDOE_RUN_YEAL_ALL(year);
        EdTestScript script(answer);
        EnergyRunYearCmd();
        EXPECT_EQ(veskSet.IsDOE_SUM_SYSTEM(), ideal);
        EXPECT_EQ(veskSet.IsDOE_RUN_YEAL_ALL(), year);
        EXPECT_NE(script.Output().find("请选择空调作息"), std::string::npos);
        EXPECT_EQ(script.Output().find("获取建筑模型"), std::string::npos) << "nothing runs";
      }
}

TEST_F(EnergyCommandSwitches, nhjs_restores_label_mode_when_the_dialog_is_cancelled) {
  // This setting leads the command to the dialog, which the scripted Cancel then closes. Label
  // mode is tried both off and on, so leaving it at a fixed value would fail one of the two
  // passes.
  veskSet.SetNXJS_UseDialog(true);
  for (int tarn : {0, 1}) {
    veskSet.SetTARN(tarn);
    CUiTextLines lines("Cancel\n");
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    EdTestScript script;
    EnergyEffCalcCmd();
    EXPECT_EQ(veskSet.IsTARN(), tarn);
    // The flag for running both buildings must not stay set either, since it is a global that a
    // later command would see.
    EXPECT_FALSE(g_bRunDesignAndRef);
    EXPECT_EQ(script.Output().find("获取建筑模型"), std::string::npos) << script.Output();
  }
}

TEST_F(EnergyCommandSwitches, missing_area_or_rule_file_shows_its_box_first) {
  const struct {
    double area;
    const char* rule;
    const char* box;
  } cases[] = {{0.0, "p.rul", "建筑面积为零，请先用[数据提取]命令计算体形系数，\n并确定保存。"},
               {100.0, "", "请先用【工程设置】命令选择标准!"}};
  // Each case rewrites and reloads the standard with its own rule file name. The first has a rule
  // file but area 0, the second an area of 100 but an empty name, so one condition fails at a
  // time.
  for (const auto& c : cases) {
    m_project.Env().SetBuildingArea(c.area);
    const std::string path = m_project.Folder() + "t.std";
    std::string bytes;
    ASSERT_TRUE(Cp936FromUtf8(std::string("[节能评估]\n性能指标=") + c.rule + "\n", bytes));
    ASSERT_TRUE(WriteFileAtomic(path, bytes));
    ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(path));
    for (void (*cmd)() : {EnergyRunCmd, EnergyEvalCmd, EnergyEffCalcCmd}) {
      // The recorder is new for each command, so the count of one box holds for a single command.
      // The count is an ASSERT because the next line reads the first call.
      MessageBoxRecorder boxes;
      EdTestScript script;
      cmd();
      ASSERT_EQ(boxes.Calls().size(), 1u);
      EXPECT_EQ(boxes.Calls()[0].text, c.box);
      EXPECT_EQ(script.Output(), "") << "no prompt, no model";
    }
  }
}

TEST_F(EnergyCommandSwitches, limit_engine_runs_on_its_own_type_and_keeps_no_building) {
  AdsOutCapture out;
  // No engine is registered yet, so the run fails and prints the message checked next.
  EXPECT_FALSE(RunLimitEngine(&m_project.Building()));
  EXPECT_EQ(out.Text(), "\n 没有加载合适的能耗分析引擎.");
  CEngineDouble other("Other");
  // This engine is registered first and delivers a kind of its own; that it records no run below
  // shows the limit engine is not simply the first one registered.
  other.DeliverEnergyKind(22);
  other.Register();
  CEngineDouble limit("Limit");
  limit.SetFigure(SSimRes::Limit, 3.5);
  limit.Register();
  ScopedValue<bool> report{g_bReportResult, true};
  EXPECT_TRUE(RunLimitEngine(&m_project.Building()));
  ASSERT_EQ(limit.runs.size(), 1u);
  EXPECT_EQ(limit.runs[0].bldgKind, 0);
  EXPECT_EQ(limit.runs[0].building, &m_project.Building());
  EXPECT_TRUE(other.runs.empty());
  EXPECT_EQ(limit.m_Results.size(), 1u) << "the limit alone";
  EXPECT_DOUBLE_EQ(limit.m_Results.GetResult(SSimRes::Limit), 3.5);
  // The engine's building pointer must be cleared after the run, because the engine object lives
  // on and the building may not.
  EXPECT_EQ(limit.GetBuilding(), nullptr);
  // A failing engine run has to come back as false from RunLimitEngine.
  limit.failRun = true;
  EXPECT_FALSE(RunLimitEngine(&m_project.Building()));
}

TEST_F(EnergyCommandSwitches, result_window_opens_on_the_written_page) {
  CReportRuleScope scope;
  CRTradeOffItem item;
  ShowTradeOffResult(nullptr, &item);
  ShowTradeOffResult(&m_project.Building(), nullptr);
  EXPECT_EQ(g_pEnergyResultDlg, nullptr) << "nothing without both";
  const std::string page = GetEnergyResultPagePath();
  std::error_code ec;
  // The error_code form does not throw, so a page that is not there yet does no harm. Removing it
  // first means that a page found later was written by this test.
  std::filesystem::remove(page, ec);
  // Without the standard's template there is no page: the reason, no window.
  CScratchFolder root;
  // The application root now points to an empty scratch folder, so the template cannot be found
  // until it is written below.
  ScopedAppRoot installed(root.Path());
  AdsOutCapture out;
  ShowTradeOffResult(&m_project.Building(), &item);
  EXPECT_EQ(g_pEnergyResultDlg, nullptr);
  EXPECT_NE(out.Text().find("\n缺少模板文件：能效计算结果.htm"), std::string::npos) << out.Text();
  EXPECT_FALSE(std::filesystem::exists(page)) << out.Text();
  // With it, the page is written and the window opens on it.
  std::filesystem::create_directories(root.Path() + "sys/html");
  ASSERT_TRUE(WriteFileAtomic(root.Path() + "sys/html/能效计算结果.htm", "<html>\n标识建筑\n</html>\n"));
  ShowTradeOffResult(&m_project.Building(), &item);
  EXPECT_NE(g_pEnergyResultDlg, nullptr) << out.Text();
  EXPECT_TRUE(std::filesystem::exists(page)) << out.Text();
  // The window is kept in a global pointer and would otherwise still be open for the next test.
  CloseEnergyResultDlg();
}

// "NXJG" on a drawn building, with a standard whose performance rule file is installed.
class EnergyResultCommand : public ::testing::Test {
protected:
  // The entity classes are registered before the building is drawn with them. The current document
  // is remembered first, because the test works in a new one.
  void SetUp() override {
    RegisterArchEntities();
    m_previous = acDocManager->curDocument();
    m_doc = acDocManager->newDocument();
    ASSERT_NE(m_doc, nullptr);
    BuildingBuilder b(*m_doc->database());
    DrawGridBuilding(b, 1, 2);
    std::filesystem::create_directories(m_root.Path() + "SYS/STD");
    std::string bytes;
    ASSERT_TRUE(Cp936FromUtf8("[能耗计算]\n评估方法=2\n[节能评估]\n性能指标=p.rul\n", bytes));
    ASSERT_TRUE(WriteFileAtomic(m_project.Folder() + "t.std", bytes));
    ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(m_project.Folder() + "t.std"));
    Rule("ITEM TradeOff \"权衡判断\" { }\n");
    // The result page templates the projects of these tests name.
    std::filesystem::create_directories(m_root.Path() + "sys/html");
    for (const char* name : {"能效计算结果.htm", "能效计算结果-严寒寒冷居建.htm"})
      ASSERT_TRUE(WriteFileAtomic(m_root.Path() + "sys/html/" + name, "<html>\n标识建筑\n</html>\n"));
  }
  // The result window is closed before the document, and the earlier document is made current
  // again if there was one.
  void TearDown() override {
    CloseEnergyResultDlg();
    acDocManager->closeDocument(m_doc);
    if (m_previous)
      acDocManager->setCurDocument(m_previous);
  }
  // Replaces the whole of p.rul, with the header line put in front, so a test can switch rules
  // between two commands. The fixture's standard names this file.
  void Rule(const std::string& body) {
    std::string bytes;
    ASSERT_TRUE(Cp936FromUtf8("RK-VESK-STD VERSION 1\n" + body, bytes));
    ASSERT_TRUE(WriteFileAtomic(m_root.Path() + "SYS/STD/p.rul", bytes));
  }
  CDornCalcOpt& Opt() { return m_project.WorkSet().m_dornOptions.CalcOpt; }

  ScopedValue<SGlobalSetting> m_arch{archSet};
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet, CVesStdSetting()};
  ScopedValue<double> m_lowStorey{g_dLowStoreyMaxH}; // scaled with the model's units
  GlobalSettingsGuard m_settings;
  CScratchFolder m_root;
  // Built from the path of m_root, so it must stay declared after it; it is also destroyed first,
  // before the folder goes.
  ScopedAppRoot m_appRoot{m_root.Path()};
  CEngineTestProject m_project{"Nxjg"};
  AcApDocument* m_previous = nullptr;
  AcApDocument* m_doc = nullptr;
};

TEST_F(EnergyResultCommand, nxjg_sets_up_the_label_options_and_opens_the_window_on_the_written_page) {
  // A residential project in a severe-cold city: the project prescribes both buildings and heating
  // (AutoInit); applying the options (SetWorkSet) then leaves the reference building to the
  // dwelling heating calculation.
  m_project.SetProject(1, 1);
  // The options start at 0, so the values 1 checked below were set by the command.
  Opt().DB = Opt().RB = Opt().LE = Opt().HE = Opt().CE = 0;
  const std::string page = GetEnergyResultPagePath();
  std::error_code ec;
  std::filesystem::remove(page, ec);
  AdsOutCapture out;
  EnergyResultCmd();
  EXPECT_NE(out.Text().find("获取建筑模型"), std::string::npos) << out.Text();
  EXPECT_EQ(out.Text().find("模型错误"), std::string::npos) << out.Text();
  EXPECT_EQ(Opt().DB, 1);
  EXPECT_EQ(Opt().RB, 0);
  EXPECT_EQ(Opt().HE, 1);
  EXPECT_EQ(Opt().LE, 0);
  ASSERT_NE(g_pEnergyResultDlg, nullptr) << out.Text();
  EXPECT_TRUE(std::filesystem::exists(page)) << out.Text();
  CloseEnergyResultDlg();

  // A performance rule file without the trade-off item: no window.
  Rule("ITEM TextNote \"说明\" { }\n");
  // The page of the first run is removed, so the check at the end proves that the second run wrote
  // none.
  std::filesystem::remove(page, ec);
  EnergyResultCmd();
  EXPECT_EQ(g_pEnergyResultDlg, nullptr);
  EXPECT_NE(out.Text().find("\n标准不需要权衡判断."), std::string::npos) << out.Text();
  EXPECT_FALSE(std::filesystem::exists(page));
}

// An engine whose runs of the comparison building fail when told; named as the label calculation's
// one engine.
class CComparisonFailEngine : public CEngineDouble {
public:
  CComparisonFailEngine() : CEngineDouble("DOE2.1E") {}
  // The condition groups as (design or not failComparison) ? run : false. The design pass thus
  // runs in either case, and the comparison pass returns false, without a recorded run, while the
  // flag is set.
  bool Run() override { return m_iBldgKind == kDesign || !failComparison ? CEngineDouble::Run() : false; }
  bool failComparison = false;
};

TEST_F(EnergyResultCommand, label_mode_opens_the_result_window_after_the_last_pass_only) {
  const std::string path = m_project.Folder() + "t.std";
  std::string bytes;
  ASSERT_TRUE(Cp936FromUtf8("[能耗计算]\n评估方法=2\n可选的性能指标=22\n[节能评估]\n性能指标=p.rul\n", bytes));
  ASSERT_TRUE(WriteFileAtomic(path, bytes));
  ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(path));
  Rule("ITEM TradeOff \"权衡判断\" { ITEM RefBuilding \"参照建筑\" { } }\n");
  veskSet.SetTARN(1);
  // The kind must agree in three places: the standard's list, this option and the kind the engine
  // delivers below.
  Opt().SetEnKind(22);
  CComparisonFailEngine engine;
  engine.DeliverEnergyKind(22);
  for (int type : {126, 128, 129})
    engine.SetFigure(static_cast<SSimRes::Type>(type), 50.0);
  engine.Register();
  ScopedValue<bool> report{g_bReportResult, false};

  AdsOutCapture out;
  // Argument 0 runs the design and the comparison pass, while 1, used at the end, runs the design
  // pass alone.
  RunEnergyAnalysisByKind(0);
  EXPECT_NE(g_pEnergyResultDlg, nullptr) << out.Text();
  EXPECT_FALSE(g_bRunBothKinds);
  // Closing the window also clears the global pointer, without which the next check for null would
  // find the window of this run.
  CloseEnergyResultDlg();

  // The comparison pass fails: the design pass of the two leaves the window to it, so none opens.
  engine.failComparison = true;
  RunEnergyAnalysisByKind(0);
  EXPECT_EQ(g_pEnergyResultDlg, nullptr) << out.Text();
  // The design pass alone opens it.
  RunEnergyAnalysisByKind(1);
  EXPECT_NE(g_pEnergyResultDlg, nullptr) << out.Text();
}

// Both passes in one command say each progress line once: the comparison pass builds its model and
// reads the standard without saying so again, and a standard without the trade-off item stops the
// command after the design pass has said so, instead of saying it again for the comparison building.
TEST_F(EnergyResultCommand, both_passes_say_each_progress_line_once) {
  // Counts occurrences by searching again one character past each hit. Text holding the line twice
  // gives 2, which a plain find could not tell from 1.
  const auto count = [](const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
      ++n;
    return n;
  };
  const std::string path = m_project.Folder() + "t.std";
  std::string bytes;
  ASSERT_TRUE(Cp936FromUtf8("[能耗计算]\n评估方法=2\n可选的性能指标=22\n[节能评估]\n性能指标=p.rul\n", bytes));
  ASSERT_TRUE(WriteFileAtomic(path, bytes));
  ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(path));
  Opt().SetEnKind(22);
  CComparisonFailEngine engine;
  engine.DeliverEnergyKind(22);
  for (int type : {126, 128, 129})
    engine.SetFigure(static_cast<SSimRes::Type>(type), 50.0);
  engine.Register();
  ScopedValue<bool> report{g_bReportResult, false};
  {
    SCOPED_TRACE("with the trade-off item");
    Rule("ITEM TradeOff \"权衡判断\" { ITEM RefBuilding \"参照建筑\" { } }\n");
    // The capture belongs to this block, so the counts of the second block start from empty text.
    AdsOutCapture out;
    RunEnergyAnalysisByKind(0);
    EXPECT_EQ(count(out.Text(), "获取建筑模型"), 1u) << out.Text();
    EXPECT_EQ(count(out.Text(), "获取节能标准"), 1u) << out.Text();
  }
  {
    SCOPED_TRACE("without it");
    Rule("ITEM TextNote \"说明\" { }\n");
    AdsOutCapture out;
    RunEnergyAnalysisByKind(0);
    EXPECT_EQ(count(out.Text(), "获取建筑模型"), 1u) << out.Text();
    EXPECT_EQ(count(out.Text(), "获取节能标准"), 1u) << out.Text();
    EXPECT_EQ(count(out.Text(), "标准不需要权衡判断."), 1u) << out.Text();
  }
  // Closes the window that the passes may have left open before the test's engine goes away.
  CloseEnergyResultDlg();
}

// The standard's prescriptive rules checked before an energy calculation (extension flag 512).
TEST_F(EnergyResultCommand, prescriptive_check_before_the_calculation) {
  // Unlike the fixture's standard, this one also names a prescriptive rule file, r.rul, which the
  // check reads beside p.rul.
  const std::string path = m_project.Folder() + "t.std";
  std::string bytes;
  ASSERT_TRUE(Cp936FromUtf8("[能耗计算]\n评估方法=2\n[节能评估]\n性能指标=p.rul\n规定指标=r.rul\n", bytes));
  ASSERT_TRUE(WriteFileAtomic(path, bytes));
  ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(path));
  // Writes a one-item rule file from the given validation text, then runs the check on it.
  // "TradeOff = 0; VALUE = 0;" becomes an item whose VALIDATE block also holds REQ = 2. The report
  // rule is created afresh on each call, so nothing carries over from the previous one.
  auto check = [&](const char* validation) {
    std::string rule;
    EXPECT_TRUE(Cp936FromUtf8(std::string("RK-VESK-STD VERSION 1\nITEM A \"甲\" { VALIDATE { REQ = 2; ") + validation +
                                  " } }\n",
                              rule));
    EXPECT_TRUE(WriteFileAtomic(m_root.Path() + "SYS/STD/r.rul", rule));
    CReportRuleScope scope;
    AdsOutCapture out;
    return CanRunEnergyCalc(&m_project.Building(), scope.Get());
  };
  // Of the three combinations this is the one that blocks: VALUE = 0 fails the rule, and TradeOff
  // = 0 does not let the failure pass.
  EXPECT_FALSE(check("TradeOff = 0; VALUE = 0;")) << "a rule not satisfied";
  EXPECT_TRUE(check("TradeOff = 1; VALUE = 0;")) << "one the performance comparison may make up for";
  EXPECT_TRUE(check("TradeOff = 0; VALUE = 1;"));
  // The standard still names r.rul, but the file is gone; a missing rule file must not stop the
  // calculation.
  std::filesystem::remove(m_root.Path() + "SYS/STD/r.rul");
  CReportRuleScope scope;
  AdsOutCapture out;
  EXPECT_TRUE(CanRunEnergyCalc(&m_project.Building(), scope.Get())) << "no prescriptive rules: nothing to stop it";
  // Without a report rule to check against, the calculation is allowed as well.
  EXPECT_TRUE(CanRunEnergyCalc(&m_project.Building(), nullptr));
}

} // namespace
