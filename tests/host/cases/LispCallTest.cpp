// LispCallTest.cpp - LISP functions of plug-ins called by name through the host: arguments,
// results, nil, missing functions, per-document tables and "C:" commands.
#include "cad/AcApDocManager.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/AcutResbuf.h"
#include "cad/EdCommandLine.h"
#include "cad/EdLisp.h"
#include "cad/EdResponder.h"
#include "cad/EdScriptResponder.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

namespace {

const std::string kA = std::string(TEST_PLUGIN_DIR) + "libTestPlugA.so";
const std::string kB = std::string(TEST_PLUGIN_DIR) + "libTestPlugB.so";

class LispCallTest : public ::testing::Test {
protected:
  void SetUp() override {
    acDocManager->closeAll();
    acDocManager->newDocument();
    ASSERT_TRUE(acrxDynamicLinker->loadModule(kA.c_str(), false));
    ASSERT_TRUE(acrxDynamicLinker->loadModule(kB.c_str(), false));
  }
  void TearDown() override {
    acrxDynamicLinker->unloadAll();
    acDocManager->closeAll();
  }
};

struct SumCase {
  resbuf* args; // name first; freed by the test
  int status;
  int resultType; // 0: no result
  double value;
};

TEST_F(LispCallTest, invoke_passes_arguments_and_hands_back_the_result) {
  const SumCase cases[] = {
      {acutBuildList(RTSTR, "tpa-sum", RTLONG, 40L, RTLONG, 2L, 0), RTNORM, RTLONG, 42},
      // 64-bit integers travel whole: 2^40 would not survive a 32-bit value.
      {acutBuildList(RTSTR, "TPA-SUM", RTLONG, 1099511627776L, 0), RTNORM, RTLONG, 1099511627776.0},
      {acutBuildList(RTSTR, "tpa-sum", RTREAL, 0.5, RTSHORT, 2, 0), RTNORM, RTREAL, 2.5},
      {acutBuildList(RTSTR, "tpa-sum", RTSTR, "x", 0), RTNORM, 0, 0},
      {acutBuildList(RTSTR, "tpa-nil", 0), RTNORM, 0, 0},
      {acutBuildList(RTSTR, "newLCBuilding", 0), RTERROR, 0, 0},
      {acutBuildList(RTLONG, 5L, 0), RTERROR, 0, 0},
  };
  for (const SumCase& c : cases) {
    AdsOutCapture quiet;
    resbuf* result = reinterpret_cast<resbuf*>(1);
    EXPECT_EQ(acedInvoke(c.args, &result), c.status);
    if (c.resultType == 0) {
      EXPECT_EQ(result, nullptr);
    } else {
      ASSERT_NE(result, nullptr);
      EXPECT_EQ(result->restype, c.resultType);
      EXPECT_EQ(c.resultType == RTLONG ? static_cast<double>(result->resval.rlong) : result->resval.rreal, c.value);
      EXPECT_EQ(result->rbnext, nullptr);
    }
    acutRelRb(result);
    acutRelRb(c.args);
    if (c.status == RTERROR) {
      EXPECT_EQ(quiet.Text(), "") << "a failed call by name prints nothing";
    }
  }
  EXPECT_EQ(acedInvoke(nullptr, nullptr), RTERROR);
}

TEST_F(LispCallTest, a_plug_in_calls_another_by_name_and_a_missing_function_fails_quietly) {
  EdScriptResponder script("");
  EdResponderScope scope(&script);
  AdsOutCapture out;
  EXPECT_EQ(EdRunCommand("TPBCALL"), RTNORM);
  EXPECT_NE(out.Text().find("sum 5100 = 42"), std::string::npos) << out.Text();
  EXPECT_NE(out.Text().find("nil 5100 nothing"), std::string::npos) << out.Text();
  EXPECT_NE(out.Text().find("missing -5001 nothing"), std::string::npos);
}

TEST_F(LispCallTest, function_code_and_results_exist_only_during_a_call) {
  EXPECT_EQ(acedGetFunCode(), RTERROR);
  EXPECT_EQ(acedGetArgs(), nullptr);
  EXPECT_EQ(acedRetNil(), RTERROR);
  EXPECT_EQ(acedRetInt(3), RTERROR);
}

TEST_F(LispCallTest, functions_are_kept_per_document_and_go_with_it) {
  AcApDocument* first = acDocManager->curDocument();
  AcApDocument* second = acDocManager->newDocument();
  resbuf* args = acutBuildList(RTSTR, "tpa-sum", RTLONG, 1L, 0);
  resbuf* result = nullptr;
  EXPECT_EQ(acedInvoke(args, &result), RTNORM) << "defined again for the new drawing";
  acutRelRb(result);
  acDocManager->closeDocument(second);
  acDocManager->setCurDocument(first);
  EXPECT_EQ(acedInvoke(args, &result), RTNORM);
  acutRelRb(result);
  acrxDynamicLinker->unloadModule("TestPlugA");
  EXPECT_EQ(acedInvoke(args, &result), RTERROR) << "an unloaded module's functions are gone";
  EXPECT_EQ(result, nullptr);
  acutRelRb(args);
}

TEST_F(LispCallTest, a_c_colon_function_runs_as_a_command) {
  EdScriptResponder script("");
  EdResponderScope scope(&script);
  AdsOutCapture out;
  EXPECT_EQ(EdRunCommand("tpblisp"), RTNORM);
  EXPECT_NE(out.Text().find("B runs its LISP command"), std::string::npos);
}

} // namespace
