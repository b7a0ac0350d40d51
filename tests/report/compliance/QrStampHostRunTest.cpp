// QrStampHostRunTest.cpp - every report command that writes a document with a QR stamp makes the
// stamp for its own run: "GDBG", "XNBG", "SZBG" (the city book, started by the user) and "JNBG"
// through cadhost on a copy of the residential sample, each with the shipped templates. The oracle is
// zbarimg, which decodes the picture each document carries back to the project it names and the day
// of the run; none of the runs says its picture is missing.
#include "core/foundation/QrOracle.h"
#include "platform/office/OfficeTestSupport.h"

#include "base/FileIO.h"
#include "base/Text.h"

#include "office/OoxmlPackage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using officetest::TempFolder;

namespace {

// The texts zbarimg decodes from the pictures of a document's package (one a picture it reads).
std::vector<std::string> DecodedStamps(const std::string& docx, const std::string& scratch) {
  std::vector<std::string> stamps;
  office::OoxmlPackage package;
  std::string error;
  EXPECT_TRUE(package.Load(docx, error)) << error;
  int n = 0;
  for (const std::string& part : package.PartNames()) {
    if (part.rfind("word/media/", 0) != 0)
      continue;
    const std::string file = scratch + std::to_string(++n) + fs::path(part).extension().string();
    EXPECT_TRUE(WriteFileAtomic(file, *package.Part(part))) << file;
    if (const auto text = qroracle::ZbarDecode(file))
      stamps.push_back(*text);
  }
  return stamps;
}

TEST(QrStampHostRun, every_report_command_carries_the_stamp_of_its_run) {
  if (!qroracle::HaveProgram("zbarimg"))
    GTEST_SKIP() << "zbarimg (Debian package zbar-tools) is not installed: the decoder check is skipped";
  TempFolder sample;
  fs::copy(std::string(VESK_SOURCE_DIR) + "/samples/residential", sample.Path(), fs::copy_options::recursive);
  const std::string cmd = "cd '" + sample.Path() + "' && " + CADHOST_PATH + " --data '" + VESK_SOURCE_DIR +
                          "/data' --load ClimateTables,EnergyModel,ComplianceBook,CityLedger residential-2storey.dwx "
                          "-c 'GDBG;XNBG;SZBG;JNBG;0' </dev/null 2>&1";
  std::string log;
  ASSERT_EQ(officetest::RunCommand(cmd, &log), 0) << log;
  EXPECT_EQ(log.find("找不到二维码图片"), std::string::npos) << log;

  // The documents in the order the commands leave them (a name taken gets "(2)", "(3)").
  const struct {
    const char* command;
    const char* document;
  } cases[] = {
      {"GDBG", "建筑节能计算报告.docx"},
      {"XNBG", "建筑节能计算报告(2).docx"},
      {"SZBG", "深圳市-居住建筑节能计算书.docx"},
      {"JNBG", "建筑节能计算报告(3).docx"},
  };
  qroracle::ScratchDir scratch;
  ASSERT_FALSE(scratch.Path().empty());
  const std::regex day("计算时间:[0-9]{4}-[0-9]{2}-[0-9]{2}");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const std::string docx = sample.File(c.document);
    ASSERT_TRUE(fs::exists(docx)) << log;
    const std::vector<std::string> stamps = DecodedStamps(docx, scratch.Path() + c.command);
    ASSERT_EQ(stamps.size(), 1u) << "one picture that zbarimg reads: the stamp";
    // The sample's project, the software and its version, the day of the run, one a line.
    const std::vector<std::string> lines = Split(stamps[0], "\r\n");
    ASSERT_EQ(lines.size(), 4u) << stamps[0];
    EXPECT_EQ(lines[0], "工程名称:新建项目");
    EXPECT_GT(lines[1].size(), std::string("所用软件:").size());
    EXPECT_EQ(lines[1].rfind("所用软件:", 0), 0u) << lines[1];
    EXPECT_GT(lines[2].size(), std::string("软件版本:").size());
    EXPECT_EQ(lines[2].rfind("软件版本:", 0), 0u) << lines[2];
    EXPECT_TRUE(std::regex_match(lines[3], day)) << lines[3];
  }
}

} // namespace
