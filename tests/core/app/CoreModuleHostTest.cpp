// CoreModuleHostTest.cpp - EnergyModel loaded by cadhost from the installation's load list, as a
// user runs it: a command whose handler is not there yet ends the run with status 1 after its one
// line, a landed one runs.
#include "core/app/AppTestUtil.h"
#include "host/cases/HostProcess.h"

#include <gtest/gtest.h>

namespace {

const std::string kDataRoot = std::string(VESK_SOURCE_DIR) + "/data";

TEST(CoreModuleHost, a_stand_in_command_says_what_it_waits_for_and_the_run_fails) {
  CScratchFolder cwd;
  const HostProcess run = RunHost("-c \"TJZMJ\"", cwd.Path(), kDataRoot.c_str());
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  EXPECT_NE(run.out.find("\n命令 TJZMJ 尚不可用：模型与工作集的命令行工具尚未提供。"), std::string::npos) << run.out;
  EXPECT_EQ(run.err.find("EnergyModel"), std::string::npos) << "EnergyModel loads: " << run.err;
}

TEST(CoreModuleHost, a_landed_command_of_the_group_runs) {
  CScratchFolder cwd;
  const HostProcess run = RunHost("-c \"ExpDebugInfo;ExpDebugInfo\"", cwd.Path(), kDataRoot.c_str());
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("输出调试信息"), std::string::npos) << run.out;
}

} // namespace
