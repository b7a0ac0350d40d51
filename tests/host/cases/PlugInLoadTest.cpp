// PlugInLoadTest.cpp - plug-ins loaded into this process: the entry messages in order, commands and
// LISP functions they register, and the host's clean-up when they go.
#include "cad/AcApDocManager.h"
#include "cad/AcEdCommandStack.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/EdCommandLine.h"
#include "cad/EdLispRegistry.h"
#include "cad/EdResponder.h"
#include "cad/EdScriptResponder.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

namespace {

const std::string kPlugInLoadA = std::string(TEST_PLUGIN_DIR) + "libTestPlugA.so";
const std::string kPlugInLoadB = std::string(TEST_PLUGIN_DIR) + "libTestPlugB.so";
const std::string kBad = std::string(TEST_PLUGIN_DIR) + "libTestPlugBad.so";

class PlugInLoadTest : public ::testing::Test {
protected:
  void SetUp() override {
    acDocManager->closeAll();
    first = acDocManager->newDocument();
  }
  void TearDown() override {
    acrxDynamicLinker->unloadAll();
    acDocManager->closeAll();
  }
  AcApDocument* first = nullptr;
};

TEST_F(PlugInLoadTest, messages_come_in_the_host_order_for_every_drawing) {
  AcApDocument* second = acDocManager->newDocument();
  AdsOutCapture out;
  ASSERT_TRUE(acrxDynamicLinker->loadModule(kPlugInLoadA.c_str()));
  EXPECT_EQ(out.Text(), "[A1][A3][A3]") << "initialise, then one drawing-loaded message per open drawing";
  EXPECT_EQ(acDocManager->curDocument(), second) << "the current document is restored";
  ASSERT_NE(EdLispFunctions().find(first, "TPA-SUM"), nullptr) << "LISP functions are defined per drawing";
  ASSERT_NE(EdLispFunctions().find(second, "tpa-sum"), nullptr);
  EXPECT_EQ(EdLispFunctions().find(second, "tpa-nil")->code, 1);

  out.Clear();
  AcApDocument* third = acDocManager->newDocument();
  EXPECT_EQ(out.Text(), "[A3]");
  out.Clear();
  acDocManager->closeDocument(third);
  EXPECT_EQ(out.Text(), "[A4]");
  out.Clear();
  EXPECT_TRUE(acrxDynamicLinker->unloadModule("TestPlugA"));
  EXPECT_EQ(out.Text(), "[A2]");
  EXPECT_EQ(acedRegCmds()->lookupCmd("TPAHELLO"), nullptr);
  EXPECT_EQ(EdLispFunctions().find(first, "tpa-sum"), nullptr);
}

TEST_F(PlugInLoadTest, commands_of_a_plug_in_run_by_name_with_its_flags) {
  ASSERT_TRUE(acrxDynamicLinker->loadModule(kPlugInLoadA.c_str(), false));
  const AcEdCommand* c = acedRegCmds()->lookupCmd("tpafail");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->groupName, "TestPlugA");
  EXPECT_EQ(c->commandFlags, 1);
  EdScriptResponder script("\n-2\n9\n");
  EdResponderScope scope(&script);
  AdsOutCapture out;
  EXPECT_EQ(EdRunCommand("TPAHELLO"), RTNORM);
  EXPECT_EQ(EdRunCommand("TPAASK"), RTNORM);
  EXPECT_EQ(EdRunCommand("TPAASK"), RTNORM);
  EXPECT_EQ(EdRunCommand("TPAFAIL"), RTERROR);
  const std::string text = out.Text();
  EXPECT_NE(text.find("hello from A"), std::string::npos);
  EXPECT_NE(text.find("A got 5000 3"), std::string::npos) << "Enter keeps the default";
  EXPECT_NE(text.find("值不能为负。"), std::string::npos);
  EXPECT_NE(text.find("A got 5100 9"), std::string::npos);
  EXPECT_NE(text.find("A refuses"), std::string::npos);
}

TEST_F(PlugInLoadTest, a_locked_plug_in_unloads_only_by_force_and_its_leftovers_are_removed) {
  ASSERT_TRUE(acrxDynamicLinker->loadModule(kPlugInLoadB.c_str(), false));
  EXPECT_TRUE(acrxDynamicLinker->isApplicationLocked("TestPlugB"));
  EXPECT_FALSE(acrxDynamicLinker->unloadModule("TestPlugB"));
  ASSERT_NE(acedRegCmds()->lookupCmd("TPBHELLO"), nullptr);
  EXPECT_TRUE(acrxDynamicLinker->unloadModule(kPlugInLoadB.c_str(), true));
  EXPECT_EQ(acedRegCmds()->lookupCmd("TPBHELLO"), nullptr) << "the host removes what the module left";
  EXPECT_EQ(EdLispFunctions().find(first, "C:TPBLISP"), nullptr);
  EXPECT_EQ(acrxDynamicLinker->findModule("TestPlugB"), nullptr);
}

TEST_F(PlugInLoadTest, a_plug_in_that_refuses_to_start_leaves_nothing_behind) {
  AdsOutCapture out;
  EXPECT_FALSE(acrxDynamicLinker->loadModule(kBad.c_str()));
  EXPECT_EQ(acedRegCmds()->lookupCmd("TPBAD"), nullptr);
  EXPECT_EQ(acrxDynamicLinker->findModule("TestPlugBad"), nullptr);
  EXPECT_NE(out.Text().find("初始化失败"), std::string::npos);
}

TEST_F(PlugInLoadTest, files_that_are_no_plug_in_are_refused) {
  AdsOutCapture out;
  EXPECT_FALSE(acrxDynamicLinker->loadModule((std::string(TEST_PLUGIN_DIR) + "nothing.so").c_str()));
  // A shared library without an entry point of its own (it links the host libraries, whose entry
  // point it must not borrow).
  EXPECT_FALSE(acrxDynamicLinker->isPlugIn("libPlatformCad.so"));
  EXPECT_TRUE(acrxDynamicLinker->isPlugIn(kPlugInLoadA.c_str()));
  EXPECT_FALSE(acrxDynamicLinker->loadModule("/etc/hostname"));
  EXPECT_TRUE(acrxDynamicLinker->modules().empty());
}

TEST_F(PlugInLoadTest, loading_twice_keeps_one_module) {
  ASSERT_TRUE(acrxLoadModule(kPlugInLoadA.c_str(), false));
  AdsOutCapture out;
  EXPECT_TRUE(acrxDynamicLinker->loadModule("TestPlugA", false));
  EXPECT_EQ(out.Text(), "");
  EXPECT_EQ(acrxDynamicLinker->modules().size(), 1u);
  EXPECT_TRUE(acrxUnloadModule("TestPlugA")) << "A unlocked itself";
  EXPECT_FALSE(acrxUnloadModule("TestPlugA")) << "not loaded any more";
}

} // namespace
