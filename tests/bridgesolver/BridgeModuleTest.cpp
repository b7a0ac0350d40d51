// BridgeModuleTest.cpp - the plug-in loaded by the host: its twelve commands in order, its six LISP
// functions in every drawing, the dispatcher keeping CMDECHO and BLIPMODE, and the display modes:
// the rectangles' flag, the two layers and the exported save / set / restore functions.
#include "BridgeModes.h"

#include "draftkernel/DrawingSpace.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbConfig.h"
#include "draftkernel/TDbRect.h"

#include "cad/AcApDocManager.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbLayerTableRecord.h"
#include "cad/AcEdCommandStack.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/AcutResbuf.h"
#include "cad/AdsCodes.h"
#include "cad/EdCommandLine.h"
#include "cad/EdLisp.h"
#include "cad/EdRegen.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Position matters as well as the name: the first test compares entry i of the group with entry i
// here, so a reordered command table fails even with all twelve names present.
const char* const kOrder[12] = {"JWDC", "JWDC2", "JCLK", "KQCS", "CPBH", "CJDB",
                                "CRJX", "XXCR", "JWDC1", "SXBL", "XZJX", "RQBJ"};
const char* const kLisp[6] = {"G_HBRectMode",     "S_HBRectMode",   "G_HBBaseLineMode",
                              "S_HBBaseLineMode", "G_HBResultMode", "S_HBResultMode"};

// Uses EXPECT since an ASSERT cannot stand in a function that returns a value; a failed read is
// reported and the test goes on with the 0 of the cleared buffer.
int IntVar(const char* name) {
  resbuf rb{};
  EXPECT_EQ(acedGetVar(name, &rb), RTNORM) << name;
  return rb.resval.rint;
}

// An ASSERT failing here leaves only this helper, not the test that called it. The value is
// narrowed to a short, the type announced by RTSHORT.
void SetIntVar(const char* name, int v) {
  resbuf rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = static_cast<short>(v);
  ASSERT_EQ(acedSetVar(name, &rb), RTNORM);
}

// Calls a LISP function of the current drawing by name: the integer it returned, -1 for none.
long long Call(const char* name, int* status = nullptr) {
  // The function's name goes first as a string, and the closing 0 ends the argument list.
  resbuf* args = acutBuildList(RTSTR, name, 0);
  resbuf* result = nullptr;
  const int rc = acedInvoke(args, &result);
  if (status)
    *status = rc;
  acutRelRb(args);
  // Stays -1 for nil, a missing result or another type, so a function that could not be called is
  // never mistaken for one that answered 0 or 1.
  long long value = -1;
  if (result && (result->restype == RTLONG || result->restype == RTSHORT))
    value = result->restype == RTLONG ? result->resval.rlong : result->resval.rint;
  // The integer is copied out above because the result list, like the argument list, is the
  // caller's to release.
  acutRelRb(result);
  return value;
}

// A fresh drawing with BridgeSolver loaded; both go at the end.
class BridgeModule : public ::testing::Test {
protected:
  // The drawing that was current is remembered first, since TearDown closes the others. The
  // regeneration log is cleared last, so the counts a test checks start after the loading. A
  // failed ASSERT skips the test body, but TearDown still runs.
  void SetUp() override {
    previous = acDocManager->curDocument();
    doc = acDocManager->newDocument();
    ASSERT_NE(doc, nullptr);
    AdsOutCapture quiet;
    ASSERT_TRUE(acrxDynamicLinker->loadModule(BRIDGE_SOLVER_PLUGIN, false));
    EdResetRegenLog();
  }
  // Unloads while the test's drawings are still open, then closes every drawing but the remembered
  // one, so a second drawing made by a test goes too.
  void TearDown() override {
    acrxDynamicLinker->unloadModule(BRIDGE_SOLVER_PLUGIN);
    for (AcApDocument* d : acDocManager->documents())
      if (d != previous)
        acDocManager->closeDocument(d);
    if (previous)
      acDocManager->setCurDocument(previous);
    EdResetRegenLog();
  }
  // Null when no drawing was open before the test; then all are closed and none is made current
  // again.
  AcApDocument* previous = nullptr;
  AcApDocument* doc = nullptr;
};

// Layer state of the working drawing, with the layer made in the given state first.
int Made(const std::string& name, int bits) {
  AssureLayer(name, bits);
  return GetLayerState(name);
}

} // namespace

TEST_F(BridgeModule, twelve_commands_in_table_order_and_six_lisp_functions_in_every_drawing) {
  const std::vector<AcEdCommand> cmds = acedRegCmds()->commandsOf("BRIDGESOLVER");
  ASSERT_EQ(cmds.size(), 12u);
  for (size_t i = 0; i < cmds.size(); ++i) {
    EXPECT_EQ(cmds[i].globalName, kOrder[i]) << i;
    EXPECT_EQ(cmds[i].commandFlags, 0) << i;
  }
  for (const char* f : kLisp)
    EXPECT_TRUE(EdLispFunctionDefined(f)) << f;
  // Made after the module was loaded, so the six functions must also reach drawings that did not
  // exist at load time.
  AcApDocument* second = acDocManager->newDocument();
  ASSERT_NE(second, nullptr);
  for (const char* f : kLisp)
    EXPECT_TRUE(EdLispFunctionDefined(f)) << "second drawing: " << f;
  // Unload takes the group away; a reload registers it once.
  ASSERT_TRUE(acrxDynamicLinker->unloadModule(BRIDGE_SOLVER_PLUGIN));
  EXPECT_FALSE(acedRegCmds()->hasGroup("BRIDGESOLVER"));
  {
    AdsOutCapture quiet;
    ASSERT_TRUE(acrxDynamicLinker->loadModule(BRIDGE_SOLVER_PLUGIN, false));
  }
  // Twelve and not twenty-four: the unload removed the first registration before the reload added
  // its own.
  EXPECT_EQ(acedRegCmds()->commandsOf("BRIDGESOLVER").size(), 12u);
}

TEST_F(BridgeModule, jwdc2_with_no_window_picked_is_cancelled_and_says_so) {
  AdsOutCapture out;
  EXPECT_EQ(EdRunCommand("JWDC2"), RTCAN);
  EXPECT_NE(out.Text().find("\n计算取消!\n"), std::string::npos) << out.Text();
}

TEST_F(BridgeModule, the_dispatcher_keeps_cmdecho_and_blipmode_as_they_were) {
  const std::string result = LayerKey2Name(kHBResultLayerKey);
  // The layer has to exist first: on a missing layer the switch changes nothing, and the loop
  // would not show that a real change leaves the two variables alone.
  AssureLayer(result, kLayerOn);
  for (int echo : {0, 1})
    for (int blip : {0, 1}) {
      SetIntVar("CMDECHO", echo);
      SetIntVar("BLIPMODE", blip);
      Call("S_HBResultMode");
      EXPECT_EQ(IntVar("CMDECHO"), echo);
      EXPECT_EQ(IntVar("BLIPMODE"), blip);
    }
  // The fixture does not save these variables, so the test itself leaves them at fixed values
  // after the last round, which ends with both at 1.
  SetIntVar("CMDECHO", 1);
  SetIntVar("BLIPMODE", 0);
}

TEST_F(BridgeModule, layer_state_words) {
  const std::string name = "热桥测试层";
  // The state is a sum of bits: 1 on, 2 off, 4 thawed, 8 frozen, 16 unlocked, 32 locked, 64
  // current. An existing layer has one bit of each pair, so 0 can only mean that there is no such
  // layer.
  EXPECT_EQ(GetLayerState(name), 0);
  EXPECT_EQ(Made(name, kLayerOn | kLayerFrozen | kLayerUnlocked), 1 + 8 + 16);
  EXPECT_EQ(Made(name, kLayerOn | kLayerFrozen | kLayerLocked), 1 + 8 + 32);
  EXPECT_EQ(Made(name, kLayerOff | kLayerThawed | kLayerUnlocked), 2 + 4 + 16);
  // Bits left out keep the layer's own state.
  EXPECT_EQ(Made(name, kLayerLocked), 2 + 4 + 32);
  EXPECT_EQ(GetLayerState("0"), 1 + 4 + 16 + 64) << "the current layer";
}

// The G_ functions read a state; the S_ functions flip it and return the new one. On a missing
// layer both answer 0 and change nothing.
TEST_F(BridgeModule, layer_switches_read_and_flip_only_an_existing_layer) {
  const std::string baseline = LayerKey2Name(kHBBaselineLayerKey);
  EXPECT_EQ(Call("G_HBBaseLineMode"), 0);
  EXPECT_EQ(Call("S_HBBaseLineMode"), 0);
  EXPECT_EQ(GetLayerState(baseline), 0) << "no layer is created";
  // A frozen layer that is on counts as on.
  AssureLayer(baseline, kLayerOn | kLayerFrozen | kLayerLocked);
  EXPECT_EQ(Call("G_HBBaseLineMode"), 1);
  EXPECT_EQ(Call("S_HBBaseLineMode"), 0);
  // From 1 + 8 + 32 to 2 + 8 + 32: the flip swaps the on bit for the off bit and leaves frozen and
  // locked as they were.
  EXPECT_EQ(GetLayerState(baseline), 2 + 8 + 32) << "only on/off changes";
  EXPECT_EQ(Call("G_HBBaseLineMode"), 0);
  EXPECT_EQ(Call("S_HBBaseLineMode"), 1);
  EXPECT_EQ(Call("G_HBBaseLineMode"), 1);
  EXPECT_EQ(Call("G_HBResultMode"), 0) << "the result layer is another layer";
  // Three S_ calls were made, but the first met no layer, so only the two real flips updated the
  // display.
  EXPECT_EQ(EdRegenLog().displayUpdates, 2);
}

TEST_F(BridgeModule, rectangle_flag_without_and_with_a_configuration_record) {
  int status = 0;
  EXPECT_EQ(Call("G_HBRectMode", &status), 0);
  EXPECT_EQ(Call("S_HBRectMode"), 0);
  EXPECT_EQ(GetDwgGlobal(), nullptr) << "no record is made behind the user's back";
  // Without a record the exported getter answers true although the LISP function answers 0, and
  // the setter reports -5001 instead of its success code 5100.
  EXPECT_TRUE(GetCurLinearHeatTranResMode());
  EXPECT_EQ(AssureLinearHeatTranResMode(false), -5001);

  ASSERT_TRUE(AddDwgGlobal());
  AddToModelSpace(new TDbRect());
  AddToModelSpace(new TDbRect());
  EXPECT_EQ(Call("G_HBRectMode"), 0);
  EXPECT_EQ(Call("S_HBRectMode"), 1);
  EXPECT_EQ(Call("G_HBRectMode"), 1);
  // The mode is this bit of the drawing's configuration record: set for 1, clear for 0.
  EXPECT_TRUE(GetDwgGlobal()->IsBitSet(0x200000));
  EXPECT_EQ(EdRegenLog().queueCalls, 1);
  // One flip makes one queue call holding both rectangles; flipping back below makes the second
  // call.
  EXPECT_EQ(EdRegenLog().queuedEntities, 2);
  EXPECT_EQ(Call("S_HBRectMode"), 0);
  EXPECT_EQ(EdRegenLog().queueCalls, 2);
}

TEST_F(BridgeModule, saving_setting_and_restoring_the_three_states_leaves_the_drawing_as_it_was) {
  ASSERT_TRUE(AddDwgGlobal());
  AddToModelSpace(new TDbRect());
  const std::string baseline = LayerKey2Name(kHBBaselineLayerKey);
  const std::string result = LayerKey2Name(kHBResultLayerKey);
  // Baseline starts off, so switching it on is a real change, and frozen, so the final comparison
  // also shows whether that bit survives. The result layer is deliberately not made.
  AssureLayer(baseline, kLayerOff | kLayerFrozen);
  const int baselineBefore = GetLayerState(baseline);
  const std::string missing = "没有这个图层";

  const bool flag = GetCurLinearHeatTranResMode();
  const bool baseOn = GetCurLayerOnOffMode(baseline);
  const bool resultOn = GetCurLayerOnOffMode(result);
  EXPECT_FALSE(flag);
  EXPECT_FALSE(baseOn);
  EXPECT_TRUE(resultOn) << "a missing layer counts as on";
  EXPECT_TRUE(GetCurLayerOnOffMode(missing));

  EXPECT_EQ(AssureLinearHeatTranResMode(true), 5100);
  EXPECT_EQ(AssureLayerOnOffMode(baseline, true), 5100);
  EXPECT_EQ(AssureLayerOnOffMode(result, false), 5100);
  EXPECT_EQ(AssureLayerOnOffMode(missing, false), 5100);
  EXPECT_EQ(GetLayerState(result), 0) << "nothing made for a missing layer";
  EXPECT_EQ(GetLayerState(missing), 0);
  EXPECT_TRUE(GetCurLayerOnOffMode(baseline));
  // Of the four settings above, only the rectangle flag queues entities; the layer switches add
  // nothing to this count.
  EXPECT_EQ(EdRegenLog().queueCalls, 1);

  // Setting what is already so redraws nothing.
  EXPECT_EQ(AssureLinearHeatTranResMode(true), 5100);
  EXPECT_EQ(EdRegenLog().queueCalls, 1);

  EXPECT_EQ(AssureLinearHeatTranResMode(flag), 5100);
  EXPECT_EQ(AssureLayerOnOffMode(baseline, baseOn), 5100);
  EXPECT_EQ(AssureLayerOnOffMode(result, resultOn), 5100);
  // Restoring the flag to false is the second real change. The repeated true in between was not
  // counted.
  EXPECT_EQ(EdRegenLog().queueCalls, 2);
  // Compares the whole state word, so a restore that changed freezing or locking along with on/off
  // would fail.
  EXPECT_EQ(GetLayerState(baseline), baselineBefore);
  EXPECT_FALSE(GetDwgGlobal()->IsBitSet(0x200000));
}
