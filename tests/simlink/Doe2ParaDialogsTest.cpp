// Doe2ParaDialogsTest.cpp - the public energy-consumption parameters and the energy-efficiency
// parameters: their fields to and from the working set's options, the enable rules of the public
// parameters as a table, the commands CPSZ and NXSZ changing the working set on OK only, and the
// settings commands failing, named, without a working set.
#include "simlink/CDlgDornParaPub.h"
#include "simlink/CDlgPlusEnergyPara.h"
#include "simlink/CDlgPlant.h"
#include "simlink/Doe2SettingsCommands.h"

#include "model/ModelSetupCommands.h"

#include "support/ScopedGlobals.h"

#include "app/CurWorkSet.h"
#include "settings/CDornOptions.h"
#include "settings/TWorkSet.h"

#include "cad/AcEdCommandStack.h"
#include "draftkernel/AddCommand.h"
#include "cad/EdCommandLine.h"
#include "ui/CUiResponder.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Doe2ParaDialogsD = CDlgDornParaPub;

// Notes which controls are enabled before each action of the script.
class EnableWatcher : public CUiScriptResponder {
public:
  EnableWatcher(CUiLineSource& lines, std::vector<int> ids) : CUiScriptResponder(lines), m_ids(std::move(ids)) {}
  // The states are taken before the action is passed on, so each snapshot shows what the previous
  // action left behind, and the last one, taken before the closing line, shows the final state.
  bool NextAction(CDialog& dialog, CUiAction& action) override {
    std::map<int, bool> states;
    // A control the dialog does not have is left out of the map, and the comparison with the
    // expected map then fails on the missing key.
    for (int id : m_ids)
      if (CWnd* w = dialog.GetDlgItem(id))
        states[id] = w->IsWindowEnabled();
    snapshots.push_back(states);
    return CUiScriptResponder::NextAction(dialog, action);
  }
  std::vector<std::map<int, bool>> snapshots;

private:
  std::vector<int> m_ids;
};

// Controls of the heat source, with those of the cold source next. Each list has to match the ids
// set in `Doe2ParaDialogsExpected`, because the maps are compared whole, keys included.
const std::vector<int> kHeat = {Doe2ParaDialogsD::IDC_BOILER, Doe2ParaDialogsD::IDC_HEATPUMP, Doe2ParaDialogsD::IDC_BOILER_TYPE, Doe2ParaDialogsD::IDC_BOILER_BE, Doe2ParaDialogsD::IDC_BOILER_COUNT,
                                Doe2ParaDialogsD::IDC_HEATPUMP_COP};
const std::vector<int> kCold = {Doe2ParaDialogsD::IDC_CHILLER,     Doe2ParaDialogsD::IDC_UNIT,      Doe2ParaDialogsD::IDC_CHILLER_TYPE, Doe2ParaDialogsD::IDC_CHILLER_COUNT,
                                Doe2ParaDialogsD::IDC_CHILLER_CAP, Doe2ParaDialogsD::IDC_DES_CSCOP, Doe2ParaDialogsD::IDC_UNIT_TYPE,    Doe2ParaDialogsD::IDC_UNIT_COUNT,
                                Doe2ParaDialogsD::IDC_UNIT_CAP,    Doe2ParaDialogsD::IDC_UNIT_COP};
// Controls that no switch governs: they stay enabled in every case.
const std::vector<int> kAlways = {Doe2ParaDialogsD::IDC_DES_ENPERUSF, Doe2ParaDialogsD::IDC_DES_ENPEREHW, Doe2ParaDialogsD::IDC_DES_ENPERECW, Doe2ParaDialogsD::IDC_REF_ENPERUSF,
                                  Doe2ParaDialogsD::IDC_REF_ENPEREHW, Doe2ParaDialogsD::IDC_REF_ENPERECW, Doe2ParaDialogsD::IDC_REF_BE,       Doe2ParaDialogsD::IDC_REF_CSCOP};

// The enabled controls by the rules: the source's own controls without "同参照建筑", each kind's
// controls when that kind is ticked too.
std::map<int, bool> Doe2ParaDialogsExpected(bool hsstr, bool boiler, bool heatPump, bool csstr, bool chiller, bool unit) {
  // Works the rules out anew, apart from the dialog. With `hsstr` false, `boiler` true and
  // `heatPump` false, for example, both tick boxes and the three boiler fields are enabled but the
  // heat pump's COP is not; with `hsstr` true all six are disabled, whatever is ticked.
  std::map<int, bool> e;
  for (int id : kAlways)
    e[id] = true;
  e[Doe2ParaDialogsD::IDC_BOILER] = e[Doe2ParaDialogsD::IDC_HEATPUMP] = !hsstr;
  e[Doe2ParaDialogsD::IDC_BOILER_TYPE] = e[Doe2ParaDialogsD::IDC_BOILER_BE] = e[Doe2ParaDialogsD::IDC_BOILER_COUNT] = !hsstr && boiler;
  e[Doe2ParaDialogsD::IDC_HEATPUMP_COP] = !hsstr && heatPump;
  e[Doe2ParaDialogsD::IDC_CHILLER] = e[Doe2ParaDialogsD::IDC_UNIT] = !csstr;
  for (int id : {Doe2ParaDialogsD::IDC_CHILLER_TYPE, Doe2ParaDialogsD::IDC_CHILLER_COUNT, Doe2ParaDialogsD::IDC_CHILLER_CAP, Doe2ParaDialogsD::IDC_DES_CSCOP})
    e[id] = !csstr && chiller;
  for (int id : {Doe2ParaDialogsD::IDC_UNIT_TYPE, Doe2ParaDialogsD::IDC_UNIT_COUNT, Doe2ParaDialogsD::IDC_UNIT_CAP, Doe2ParaDialogsD::IDC_UNIT_COP})
    e[id] = !csstr && unit;
  return e;
}

// The 24 controls watched, the same ones for which an expected state is given.
std::vector<int> AllIds() {
  std::vector<int> ids = kAlways;
  ids.insert(ids.end(), kHeat.begin(), kHeat.end());
  ids.insert(ids.end(), kCold.begin(), kCold.end());
  return ids;
}

TEST(DlgDornParaPub, controls_follow_the_source_switches) {
  struct Case {
    const char* name;
    CDornSimuPara start;
    const char* presses; // one "press ID" a line
    // The state after the presses, not the one at the start.
    bool hsstr, boiler, heatPump, csstr, chiller, unit;
  };
  CDornSimuPara fromStd; // the defaults: both sources from the standard, a chiller and a boiler ticked
  CDornSimuPara own = fromStd;
  // 1 takes the source from the reference building, 0 gives it values of its own.
  own.HSSTR = own.CSSTR = 0;
  CDornSimuPara pump = own;
  pump.bBoiler = 0;
  pump.bHeatPump = 1;
  // A press toggles a tick box, so its effect depends on the start values. In the last row the
  // first press clears the boiler and the second ticks the heat pump. A tick stays set while its
  // source comes from the standard; only the enabling changes.
  const Case cases[] = {
      {"both from the standard", fromStd, "", true, true, false, true, true, false},
      {"own sources", own, "", false, true, false, false, true, false},
      {"heat pump only", pump, "", false, false, true, false, true, false},
      // Clearing CSSTR with the chiller on and the unit off: the chiller's controls, not the unit's.
      {"CSSTR cleared", fromStd, "press 13006\n", true, true, false, false, true, false},
      {"HSSTR cleared", fromStd, "press 13007\n", false, true, false, true, true, false},
      {"unit ticked", own, "press 13015\n", false, true, false, false, true, true},
      {"chiller cleared", own, "press 13011\n", false, true, false, false, false, false},
      {"boiler cleared, pump ticked", own, "press 13018\npress 13021\n", false, false, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CDornOptions options;
    options.SimuParaDesin = c.start;
    CDlgDornParaPub dlg;
    dlg.LoadFrom(options);
    // Cancel ends each script, so the dialog closes and at least one snapshot is taken even when
    // there are no presses.
    CUiTextLines lines(std::string(c.presses) + "Cancel\n");
    EnableWatcher watcher(lines, AllIds());
    // Installed only after the dialog is loaded, and for the rest of this pass of the loop:
    // `DoModal` then gets its actions from the watcher.
    CUiResponderScope scope(&watcher);
    ASSERT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_FALSE(watcher.snapshots.empty());
    EXPECT_EQ(watcher.snapshots.back(), Doe2ParaDialogsExpected(c.hsstr, c.boiler, c.heatPump, c.csstr, c.chiller, c.unit));
    EXPECT_EQ(watcher.Errors(), 0);
  }
}

TEST(DlgDornParaPub, counts_show_as_list_entries_and_store_back_as_numbers) {
  CDornOptions options;
  CDornSimuPara& d = options.SimuParaDesin;
  // Own sources, so that the lists the script selects from are enabled.
  d.CSSTR = d.HSSTR = 0;
  d.bUnitChiller = 1;
  d.ChillerC = 3;
  d.UnitChillerC = 10;
  d.BoilerC = 1;
  d.ChillerT = 6;
  options.SimuParaRef.CSCOP = 5.1;
  CDlgDornParaPub dlg;
  dlg.LoadFrom(options);
  // The lists start at 1, so the index is the count less one: 3 shows as entry 2, and 10 as entry
  // 9.
  EXPECT_EQ(dlg.m_iChillerC, 2) << "the third entry";
  EXPECT_EQ(dlg.m_iUnitChillerC, 9);
  // `select` takes an index or the text of an entry. Control 13010 is the chiller count, 13017 the
  // boiler count, 13008 the chiller type, 270 the reference CSCOP and 13004 the design `EnPerUSF`.
  CUiTextLines lines("select 13010 0\nselect 13017 3\nselect 13008 风冷-活塞式\ntype 270 4.25\ntype 13004 0.5\nOK\n");
  CUiScriptResponder responder(lines);
  CUiResponderScope scope(&responder);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(responder.Errors(), 0);
  // Stored into a copy, so that `options` still has the old values to compare the untouched fields
  // with.
  CDornOptions stored = options;
  dlg.StoreTo(stored);
  EXPECT_EQ(stored.SimuParaDesin.ChillerC, 1) << "the first entry stores 1";
  EXPECT_EQ(stored.SimuParaDesin.BoilerC, 4) << "entry 3 (from 0) is the number 4";
  // Not touched by the script: 10 went to index 9 and has to come back as 10.
  EXPECT_EQ(stored.SimuParaDesin.UnitChillerC, 10);
  EXPECT_EQ(stored.SimuParaDesin.ChillerT, 4);
  EXPECT_DOUBLE_EQ(stored.SimuParaRef.CSCOP, 4.25);
  EXPECT_DOUBLE_EQ(stored.SimuParaDesin.EnPerUSF, 0.5);
  EXPECT_DOUBLE_EQ(stored.SimuParaRef.BE, options.SimuParaRef.BE);
  EXPECT_DOUBLE_EQ(stored.SimuParaRef.EnPerECW, options.SimuParaRef.EnPerECW);
}

// The commands on a working set of their own, made current.
class ParaCommands : public ::testing::Test {
protected:
  // The previous working set is noted before `ws` replaces it. The destructor's body runs before
  // the members are destroyed, so `ws` is no longer current when it goes.
  ParaCommands() : m_previous(GetCurWorkSet()) { SetCurWorkSet(&ws); }
  ~ParaCommands() override { SetCurWorkSet(m_previous); }
  // Runs a command with its dialogs answered by the script and returns the number of script
  // errors. The transcript is copied out because the responder ends with the call.
  int Run(void (*command)(), const std::string& script) {
    CUiTextLines lines(script);
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    command();
    transcript = responder.Transcript();
    return responder.Errors();
  }
  TWorkSet ws;
  TWorkSet* m_previous;
  std::vector<std::string> transcript;
  AdsOutCapture out;
};

TEST_F(ParaCommands, nxsz_writes_the_six_values_on_ok_only) {
  // Start values that differ from those the script picks, so that a change can be seen.
  ws.m_dornOptions.SimuParaDesin.HST = 1;
  ws.m_dornOptions.SimuParaRef.BE = 0.9;
  const CDornOptions before = ws.m_dornOptions;
  // The same entries as in the OK run below, closed with Cancel: nothing may reach the options.
  EXPECT_EQ(Run(CmdNxsz, "select 1001 热泵\ntype 1002 3.2\ntype 1013 5.5\nselect 1011 燃油锅炉\nCancel\n"), 0);
  EXPECT_EQ(ws.m_dornOptions.SimuParaDesin.BE, before.SimuParaDesin.BE);
  EXPECT_EQ(ws.m_dornOptions.SimuParaRef.HST, before.SimuParaRef.HST);
  EXPECT_EQ(Run(CmdNxsz, "select 1001 热泵\ntype 1002 3.2\ntype 1013 5.5\nselect 1011 燃油锅炉\nOK\n"), 0);
  // The lists store numbers: 热泵 is 3 and 燃油锅炉 is 2. Fields the script leaves alone, such as the
  // design CSCOP and the reference BE, keep their values through the dialog.
  EXPECT_EQ(ws.m_dornOptions.SimuParaDesin.HST, 3);
  EXPECT_DOUBLE_EQ(ws.m_dornOptions.SimuParaDesin.BE, 3.2);
  EXPECT_DOUBLE_EQ(ws.m_dornOptions.SimuParaDesin.CSCOP, before.SimuParaDesin.CSCOP);
  EXPECT_EQ(ws.m_dornOptions.SimuParaRef.HST, 2);
  EXPECT_DOUBLE_EQ(ws.m_dornOptions.SimuParaRef.BE, 0.9);
  EXPECT_DOUBLE_EQ(ws.m_dornOptions.SimuParaRef.CSCOP, 5.5);
  // The LISP function runs the same dialog.
  EXPECT_EQ(Run(OnEnergyCoeSetting, "type 1003 2.5\nOK\n"), 0);
  EXPECT_DOUBLE_EQ(ws.m_dornOptions.SimuParaDesin.CSCOP, 2.5);
}

TEST_F(ParaCommands, cpsz_asks_first_on_a_residential_project) {
  ws.m_curEnvSetting.SetProjectType(CCurEnvSetting::PT_RESIDENTIAL);
  const double usf = ws.m_dornOptions.SimuParaDesin.EnPerUSF;
  // Answering no ends the command: the question is the only entry in the transcript, so no dialog
  // followed.
  Run(CmdCpsz, "box no\n");
  ASSERT_EQ(transcript.size(), 1u);
  EXPECT_NE(transcript[0].find("此功能不适用于居建， 是否继续？"), std::string::npos) << transcript[0];
  Run(CmdCpsz, "box yes\ntype 13004 0.3\nOK\n");
  EXPECT_DOUBLE_EQ(ws.m_dornOptions.SimuParaDesin.EnPerUSF, 0.3);
  ws.m_curEnvSetting.SetProjectType(CCurEnvSetting::PT_PUBLIC);
  // This script has no `box` line: on a public project the first action goes straight to the
  // dialog. After Cancel the 0.3 from before must still be there.
  Run(CmdCpsz, "type 13004 0.7\nCancel\n");
  EXPECT_DOUBLE_EQ(ws.m_dornOptions.SimuParaDesin.EnPerUSF, 0.3);
  Run(CmdCpsz, "type 13004 0.7\nOK\n");
  EXPECT_DOUBLE_EQ(ws.m_dornOptions.SimuParaDesin.EnPerUSF, 0.7);
  // Makes sure that 0.7 was not the initial value, so finding it really shows a change.
  EXPECT_NE(usf, 0.7);
}

// Without a working set (no drawing of a project open) each settings command says why, shows no
// dialog and fails as a script sees it (a bare "error!" said nothing, and JFSZ ended as a success).
TEST(ParaCommandsWithoutWorkSet, say_why_show_nothing_and_fail) {
  TWorkSet* previous = GetCurWorkSet();
  SetCurWorkSet(nullptr);
  // The commands are registered under names and a group of the test's own and run by name, so that
  // the result is the one a script gets from the command line.
  ArxCommandTable table[] = {{"TCPSZ", CmdCpsz, 0},
                             {"TNXSZ", CmdNxsz, 0},
                             {"TJFSZ", CmdJfsz, 0},
                             {"TMIXROOF", AllowMixRoofCmd, 0}};
  ASSERT_EQ(AddCommand("PARATESTS", table, 4, 0), 4);
  const struct {
    const char* command;
    const char* reason;
  } cases[] = {
      {"TCPSZ", "\n 能耗计算公共参数: 没有当前工作集，请先打开或新建图形!"},
      {"TNXSZ", "\n 能效参数设置: 没有当前工作集，请先打开或新建图形!"},
      {"TJFSZ", "\n 机房设置: 没有当前工作集，请先打开或新建图形!"},
      {"TMIXROOF", "\n 混合屋顶: 没有当前工作集，请先打开或新建图形!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    AdsOutCapture out;
    // An empty script: the commands must get by without a single answer, and the empty transcript
    // checked below shows that no box or dialog came up.
    CUiTextLines lines("");
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    EXPECT_EQ(EdRunCommand(c.command), RTERROR);
    EXPECT_EQ(out.Text(), c.reason);
    EXPECT_TRUE(responder.Transcript().empty());
  }
  // Takes the test's commands off the command stack again, so that later tests do not find them,
  // and then makes the earlier working set current.
  acedRegCmds()->removeGroup("PARATESTS");
  SetCurWorkSet(previous);
}

} // namespace
