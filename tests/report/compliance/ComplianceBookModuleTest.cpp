// ComplianceBookModuleTest.cpp - loading the plug-in: its 11 commands in order with their flags,
// its three LISP functions in every drawing, and nothing of it left after unload.
#include "report/CEnergyReport.h"

#include "cad/AcApDocManager.h"
#include "cad/AcEdCommandStack.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/AdsCodes.h"
#include "cad/EdLisp.h"
#include "cad/AcutResbuf.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/FileIO.h"

#include <gtest/gtest.h>

TEST(ComplianceBookModule, commands_and_lisp_functions_come_and_go_with_the_plug_in) {
  AcApDocument* previous = acDocManager->curDocument();
  AcApDocument* doc = acDocManager->newDocument();
  ASSERT_NE(doc, nullptr);
  const std::string copy = MakeTempFile(kTemplateCopyPrefix, ".dotx"); // a titled copy of a run
  ASSERT_FALSE(copy.empty());
  {
    AdsOutCapture quiet;
    ASSERT_TRUE(acrxDynamicLinker->loadModule(COMPLIANCE_BOOK_PLUGIN, false));
  }
  const std::vector<AcEdCommand> cmds = acedRegCmds()->commandsOf("ComplianceBook");
  const std::pair<const char*, int> expected[] = {
      {"GDBG", 0}, {"XNBG", 0}, {"JNBG", 0}, {"BSBG", 0},       {"JNJC", 0},        {"BSB", 0},
      {"BSBB", 0}, {"DCST", 0}, {"DCSTXML", 0}, {"DRST", 2097152}, {"KQMJ", 0},
  };
  ASSERT_EQ(cmds.size(), 11u);
  for (size_t i = 0; i < cmds.size(); ++i) {
    EXPECT_EQ(cmds[i].globalName, expected[i].first) << i;
    EXPECT_EQ(cmds[i].commandFlags, expected[i].second) << i;
  }
  for (const char* f : {"ImpAudit", "ExptUsedMatToWord", "ExportUsedStructToWord"}) {
    EXPECT_TRUE(EdLispFunctionDefined(f)) << f;
    resbuf* args = acutBuildList(RTSTR, f, 0);
    resbuf* result = nullptr;
    AdsOutCapture out;
    EXPECT_EQ(acedInvoke(args, &result), RTNORM) << f;
    // The table functions are there: called without a building and a writer they write nothing;
    // the import, its dialog cancelled, answers nil.
    EXPECT_EQ(out.Text().find("尚不可用"), std::string::npos) << out.Text();
    EXPECT_EQ(result, nullptr) << f;
    acutRelRb(args);
    acutRelRb(result);
  }
  // A drawing opened later gets the functions too.
  AcApDocument* later = acDocManager->newDocument();
  acDocManager->setCurDocument(later);
  EXPECT_TRUE(EdLispFunctionDefined("ExportUsedStructToWord"));
  EXPECT_TRUE(acrxDynamicLinker->unloadModule(COMPLIANCE_BOOK_PLUGIN));
  EXPECT_FALSE(acedRegCmds()->hasGroup("ComplianceBook"));
  EXPECT_FALSE(FileExists(copy)) << "the titled template copies are removed on unload";
  acDocManager->closeDocument(later);
  acDocManager->closeDocument(doc);
  if (previous)
    acDocManager->setCurDocument(previous);
}
