// LongStepsProgressHostTest.cpp - the long steps of a large drawing tell the user they are under way:
// opening it, measuring the building ("SJTQ") and saving it ("QSAVE") each write progress lines
// ("<what> <n>%") to standard error, which the command line (standard output) never holds. The
// drawing is a grid building of the sample generator; the lines are counted with their quiet first
// second switched off (VESK_PROGRESS_AFTER_MS=0), so the count does not hang on the machine's speed.
#include "OptionsTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

namespace fs = std::filesystem;
using optionstest::TempFolder;

namespace {

const std::string kProgressData = std::string(VESK_SOURCE_DIR) + "/data";

// The progress lines "<label> <n>%" of a part of the output whose label starts with `label`.
int ProgressLinesOf(const std::string& text, const std::string& label) {
  const std::regex line("(^|\n)" + label + "[^\n]* [0-9]+%\n");
  return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), line), std::sregex_iterator()));
}

TEST(LongStepsProgressHost, opening_measuring_and_saving_a_large_drawing_write_progress_lines) {
  TempFolder dir;
  std::string out;
  // Thirty storeys of forty rooms.
  ASSERT_EQ(optionstest::RunCommand(std::string(VESK_SAMPLEGEN_PATH) + " grid 30 40 '" + dir.File("grid.dwx") + "' && " +
                                        VESK_SAMPLEGEN_PATH + " workset grid '" + kProgressData + "' '" + dir.Path() + "'",
                                    out),
            0)
      << out;
  dir.WriteBytes("run.scr", "SJTQ\npress 1089\nOK\nQSAVE\n");
  const std::string cmd = "cd '" + dir.Path() + "' && VESK_PROGRESS_AFTER_MS=0 " + CADHOST_PATH + " --data '" + kProgressData +
                          "' --load EnergyModel,'" + PROJECT_OPTIONS_PLUGIN + "' grid.dwx --script run.scr </dev/null";
  // Standard output and error together, in the order written: each step's lines stand between its
  // command and the next.
  ASSERT_EQ(optionstest::RunCommand(cmd, out), 0) << out;
  const size_t sjtq = out.find("命令: SJTQ"), qsave = out.find("命令: QSAVE");
  ASSERT_NE(sjtq, std::string::npos) << out;
  ASSERT_NE(qsave, std::string::npos) << out;
  const std::string open = out.substr(0, sjtq), measure = out.substr(sjtq, qsave - sjtq), save = out.substr(qsave);
  EXPECT_GE(ProgressLinesOf(open, "正在读入图形 grid.dwx"), 5) << open;
  EXPECT_GE(ProgressLinesOf(measure, "正在读入楼层"), 5) << measure;
  EXPECT_GE(ProgressLinesOf(save, "正在写出图形"), 5) << save;
  EXPECT_GE(ProgressLinesOf(save, "正在保存图形 grid.dwx"), 2) << save;
  EXPECT_EQ(ProgressLinesOf(open + save, "正在读入楼层"), 0) << "each step's own lines";

  // The lines go to standard error only: the command line is the same however fast the machine.
  TempFolder small;
  fs::copy(std::string(VESK_SOURCE_DIR) + "/samples/residential", small.Path(), fs::copy_options::recursive);
  small.WriteBytes("run.scr", "SJTQ\npress 1089\nOK\nQSAVE\n");
  const std::string run = "cd '" + small.Path() + "' && VESK_PROGRESS_AFTER_MS=0 " + CADHOST_PATH + " --data '" + kProgressData +
                          "' --load EnergyModel,'" + PROJECT_OPTIONS_PLUGIN +
                          "' residential-2storey.dwx --script run.scr </dev/null";
  std::string commandLine, errors;
  ASSERT_EQ(optionstest::RunCommand("(" + run + " 2>/dev/null)", commandLine), 0) << commandLine;
  ASSERT_EQ(optionstest::RunCommand("(" + run + " 2>&1 >/dev/null)", errors), 0) << errors;
  EXPECT_GE(ProgressLinesOf(errors, "正在读入图形 residential-2storey.dwx"), 1) << errors;
  EXPECT_EQ(ProgressLinesOf(commandLine, ""), 0) << commandLine;
}

} // namespace
