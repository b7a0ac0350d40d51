// ReportCommandsTest.cpp - the report command in process: a Shenzhen standard hands the drawing over
// to the city report by posting its command, and writes, asks and clears nothing itself.
#include "report/ReportCommands.h"

#include "support/ScopedGlobals.h"

#include "app/CurWorkSet.h"
#include "app/SettingsLink.h"
#include "rules/framework/CReportItem.h"
#include "settings/CEGlobalSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "cad/EdCommandLine.h"
#include "cad/EdResponder.h"
#include "draftkernel/SGlobalSetting.h"
#include "office/RunningPrograms.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

TEST(ReportCommands, a_shenzhen_standard_posts_the_city_report_and_does_nothing_else) {
  // The working set of the current drawing names a Shenzhen standard and a Shenzhen city; with the
  // product kind that takes the working set's own standard name, that is a Shenzhen standard.
  ScopedProvider<ISettingsContext> link{g_SettingsContext, &CoreSettingsLink()};
  ScopedValue<int> kind{archSet.m_nProductKind, 5};
  ScopedValue<bool> stop{g_bBreakRepTest, true}; // left by an earlier run: the city report's business
  // No stamp picture: the test writes no file.
  OnScopeExit qr([was = veskSet.IsOutputQREncodeBmp()] { veskSet.SetOutputQREncodeBmp(was); });
  veskSet.SetOutputQREncodeBmp(0);
  TWorkSet* previous = GetCurWorkSet();
  TWorkSet ws;
  ws.SetStdName("深圳居建2005");
  ws.m_curEnvSetting.SetCityText("广东-深圳");
  SetCurWorkSet(&ws);
  EdClearPostedInput();
  EdClearCommandLog();
  AdsOutCapture out;
  CmdJNBG();
  SetCurWorkSet(previous);
  EXPECT_TRUE(g_bBreakRepTest) << "the run ended before its own report run";
  EXPECT_EQ(out.Text().find("请输入[规定指标(0)/性能指标(1)]"), std::string::npos) << out.Text();
  EXPECT_EQ(office::RunningProgramCount(), 0) << "no word processor started";
  // The posted text cancels what runs and starts "SZBG" (not part of this program: unknown here).
  ASSERT_TRUE(EdHasPostedInput());
  const EdLoopResult posted = EdRunPostedCommands();
  EXPECT_EQ(posted.commands, 1);
  ASSERT_EQ(EdCommandLog().size(), 1u);
  EXPECT_EQ(EdCommandLog()[0].args.at(0), "SZBG");
  EXPECT_FALSE(EdHasPostedInput());
  EdClearCommandLog();
}
