// ModelSetupCmdsTest.cpp - the model set-up commands as a user runs them in cadhost, and the mixed
// roof switch with and without a working set.
#include "core/app/AppTestUtil.h"
#include "core/CoreTestContext.h"
#include "host/cases/HostProcess.h"

#include "model/ModelSetupCommands.h"
#include "support/DataRoot.h"

#include "settings/CCurEnvSetting.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ModelSetupCommands, run_in_cadhost_with_their_texts) {
  CScratchFolder dir;
  const std::string script = dir.Path() + "run.scr";
  ASSERT_TRUE(WriteFileAtomic(script, "bMergeFaces\nbMergeFaces\nAllowMixRoof\nAllowMixRoof\nGMTJ\n"));
  const HostProcess run =
      RunHost("--data '" + kDataRoot + "' --load " + ENERGYMODEL_MODULE + " --script '" + script + "'", dir.Path());
  // GMTJ cannot build its model from an empty drawing: the run's status says so.
  ASSERT_EQ(run.status, 1) << run.out << run.err;
  const char* expected[] = {"\n 当前模式：合并面片", "\n 当前模式：不合并面片", "\n 允许混合屋顶：关闭",
                            "\n 允许混合屋顶：开启",
                            // A drawing without floor table: the model builder's messages, nothing of GMTJ's own.
                            "\n 获取建筑模型...", "\n楼层表不正确!", "\n模型错误!"};
  size_t at = 0;
  for (const char* text : expected) {
    at = run.out.find(text, at);
    ASSERT_NE(at, std::string::npos) << text << "\n" << run.out;
  }
  EXPECT_EQ(run.out.find("统计结果"), std::string::npos) << run.out;
}

TEST(ModelSetupCommands, mixed_roofs_need_a_working_set) {
  {
    AdsOutCapture out;
    AllowMixRoofCmd();
    EXPECT_EQ(out.Text(), "\n 混合屋顶: 没有当前工作集，请先打开或新建图形!");
  }
  TWorkSet ws;
  TestSettings().workSet = &ws;
  ws.m_curEnvSetting.SetBitInf(CCurEnvSetting::BI_NO_MIXED_ROOF, 0);
  AdsOutCapture out;
  AllowMixRoofCmd();
  EXPECT_EQ(ws.m_curEnvSetting.GetBitInf(CCurEnvSetting::BI_NO_MIXED_ROOF), 1);
  AllowMixRoofCmd();
  EXPECT_EQ(ws.m_curEnvSetting.GetBitInf(CCurEnvSetting::BI_NO_MIXED_ROOF), 0);
  EXPECT_EQ(out.Text(), "\n 允许混合屋顶：关闭\n 允许混合屋顶：开启");
  TestSettings().workSet = nullptr;
}

} // namespace
