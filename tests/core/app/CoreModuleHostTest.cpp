// CoreModuleHostTest.cpp - EnergyModel loaded by cadhost from the installation's load list, as a
// user runs it: a command whose handler is not there yet ends the run with status 1 after its one
// line, landed ones run.
#include "core/app/AppTestUtil.h"
#include "host/cases/HostProcess.h"

#include "base/FileIO.h"
#include "support/DataRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(CoreModuleHost, the_shading_command_asks_for_a_window_in_the_host) {
  // The residential sample with its project settings.
  CScratchFolder cwd;
  const std::string sample = std::string(VESK_SOURCE_DIR) + "/samples/residential/";
  for (const char* name : {"residential-2storey.dwx", "qel_workset.ws"})
    std::filesystem::copy_file(sample + name, cwd.Path() + name);
  const HostProcess run =
      RunHost("\"" + cwd.Path() + "residential-2storey.dwx\" -c \"MNZY\"", cwd.Path(), kDataRoot.c_str());
  EXPECT_NE(run.out.find("\n选择外窗或玻璃幕墙<退出>:"), std::string::npos) << run.out;
  EXPECT_EQ(run.err.find("EnergyModel"), std::string::npos) << "EnergyModel loads: " << run.err;
}

// The space-library commands run their own handlers: "AddSp" packs the .sp files of a folder into a
// new library, "ExpSp" writes them back out.
TEST(CoreModuleHost, AddSp_and_ExpSp_pack_and_unpack_a_space_library) {
  CScratchFolder cwd;
  std::filesystem::create_directories(cwd.Path() + "rooms");
  std::filesystem::create_directories(cwd.Path() + "out");
  ASSERT_TRUE(WriteFileAtomic(cwd.Path() + "rooms/卧室.sp", "bedroom"));
  ASSERT_TRUE(WriteFileAtomic(cwd.Path() + "rooms/厨房.sp", "kitchen"));
  const std::string lib = cwd.Path() + "rooms.spb";
  ASSERT_TRUE(WriteFileAtomic(cwd.Path() + "run.scr", "AddSp\nfile " + lib + "\nfile " + cwd.Path() +
                                                          "rooms\nExpSp\nfile " + lib + "\nfile " + cwd.Path() +
                                                          "out\n"));
  const HostProcess run = RunHost("--script run.scr", cwd.Path(), kDataRoot.c_str());
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.out.find("尚不可用"), std::string::npos) << run.out;
  std::string text;
  EXPECT_TRUE(ReadFileBytes(cwd.Path() + "out/卧室.SP", text)) << run.out;
  EXPECT_EQ(text, "bedroom");
  EXPECT_TRUE(ReadFileBytes(cwd.Path() + "out/厨房.SP", text)) << run.out;
  EXPECT_EQ(text, "kitchen");
}

TEST(CoreModuleHost, a_landed_command_of_the_group_runs) {
  CScratchFolder cwd;
  const HostProcess run = RunHost("-c \"ExpDebugInfo;ExpDebugInfo\"", cwd.Path(), kDataRoot.c_str());
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("输出调试信息"), std::string::npos) << run.out;
}

} // namespace

namespace {

// The drawings of a run share their folder's working set; the dump names the folder, the drawings
// and the working set by numbers given in order; a shading run asks for its window.
TEST(CoreModuleHost, drawings_saved_into_one_folder_share_a_working_set_and_TDumpWs_prints_it) {
  CScratchFolder cwd;
  std::filesystem::create_directories(cwd.Path() + "P");
  const HostProcess run = RunHost("-c \"SAVEAS;P/one.dwx;NEW;SAVEAS;P/two.dwx;NEW;TDumpWs\"", cwd.Path(),
                                  kDataRoot.c_str());
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  const std::string dump = "\n目前共有2个ws, 当前:3";
  EXPECT_NE(run.out.find(dump), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\n    路径:" + cwd.Path() + "P/\n    AcDocs(2):1 2 \n    wsPtr:1"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("\n    AcDoc:3\n    wsPtr:3"), std::string::npos) << run.out;

  const HostProcess energy = RunHost("-c \"HJZYSim\"", cwd.Path(), kDataRoot.c_str());
  EXPECT_NE(energy.out.find("\n选择外窗或玻璃幕墙或 [计算全部外窗(B)/计算平均遮阳系数(A)]<退出>:"), std::string::npos)
      << energy.out;
}

} // namespace
