// ReportHostRunTest.cpp - the report commands run through cadhost on a copy of the sample house:
// the command table, the stand-ins, the missing template of the shipped data, and with a data folder
// whose rule names a template, the report left to the user as a file and the mode prompt.
#include "report/writer/WriterTestSupport.h"

#include "office/WordApp.h"
#include "office/WordDocument.h"

#include "base/Cp936.h"
#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using writertest::TempFolder;

namespace {

constexpr const char* kRules[] = {"sys/STD/严寒和寒冷区居建2010规定指标.rul", "sys/STD/严寒和寒冷区居建2010性能指标.rul"};

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A copy of the sample house in `dir`.
std::string CopySample(const TempFolder& dir) {
  fs::copy(VESK_SOURCE_DIR "/samples/residential", dir.Path(), fs::copy_options::recursive);
  return dir.File("residential-2storey.dwx");
}

// A copy of the shipped data whose prescriptive rule names the template "节能报告.dot", made in it.
std::string MakeDataWithTemplate(const TempFolder& dir) {
  const std::string data = dir.File("data");
  fs::copy(VESK_SOURCE_DIR "/data", data, fs::copy_options::recursive);
  TempFolder made;
  writertest::MakeReportTemplate(made);
  fs::copy_file(made.File("节能报告.dotx"), data + "/sys/STD/节能报告.dotx");
  for (const char* file : kRules) {
    const std::string rule = Slurp(data + "/" + file);
    std::string line;
    EXPECT_TRUE(Cp936FromUtf8("TEMPLATE = \"节能报告.dot\";\n", line));
    const size_t eol = rule.find('\n') + 1;
    EXPECT_TRUE(WriteFileAtomic(data + "/" + file, rule.substr(0, eol) + line + rule.substr(eol)));
  }
  return data;
}

std::string RunHost(const std::string& cwd, const std::string& data, const std::string& drawing,
                const std::string& commands, int& status) {
  const std::string cmd = "cd '" + cwd + "' && " CADHOST_PATH " --data '" + data +
                          "' --load EnergyModel,ComplianceBook '" + drawing + "' -c '" + commands + "' </dev/null 2>&1";
  std::string out;
  status = officetest::RunCommand(cmd, &out);
  return out;
}

std::vector<std::string> Documents(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".docx")
      out.push_back(e.path().string());
  return out;
}

} // namespace

TEST(ReportHostRun, the_shipped_rules_name_no_template_so_the_report_fails_and_leaves_nothing) {
  TempFolder dir;
  const std::string dwx = CopySample(dir);
  for (const char* commands : {"GDBG", "XNBG", "JNBG;0"}) {
    int status = 0;
    const std::string out = RunHost(dir.Path(), VESK_SOURCE_DIR "/data", dwx, commands, status);
    EXPECT_EQ(status, 1) << commands << "\n" << out;
    EXPECT_NE(out.find("找不到模板文件：std\\"), std::string::npos) << commands << "\n" << out;
    EXPECT_TRUE(Documents(dir.Path()).empty()) << commands;
  }
}

TEST(ReportHostRun, stand_ins_name_what_is_missing_and_fail) {
  TempFolder dir;
  const std::string dwx = CopySample(dir);
  for (const char* command : {"BSBG", "JNJC", "BSB", "BSBB", "DCST", "DCSTXML", "DRST", "KQMJ"}) {
    int status = 0;
    const std::string out = RunHost(dir.Path(), VESK_SOURCE_DIR "/data", dwx, command, status);
    EXPECT_EQ(status, 1) << command << "\n" << out;
    EXPECT_NE(out.find(std::string("命令 ") + command + " 尚不可用："), std::string::npos) << out;
  }
}

TEST(ReportHostRun, with_a_template_the_report_is_left_as_a_document_and_the_prompt_takes_only_0_or_1) {
  TempFolder dir, work;
  const std::string data = MakeDataWithTemplate(dir);
  const std::string dwx = CopySample(work);
  int status = 0;
  // "2" is asked again; "0" writes the prescriptive report.
  std::string out = RunHost(work.Path(), data, dwx, "JNBG;2;0", status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("请输入0或1"), std::string::npos) << out;
  EXPECT_NE(out.find("开始输出"), std::string::npos) << out;
  std::vector<std::string> docs = Documents(work.Path());
  ASSERT_EQ(docs.size(), 1u) << out;
  office::WordApp reader;
  const std::string text = reader.OpenDocument(docs[0])->Text();
  EXPECT_NE(text.find("建筑节能计算报告书"), std::string::npos);   // from the template
  EXPECT_NE(text.find("体形系数"), std::string::npos) << text;       // an item's heading
  EXPECT_NE(text.find("尚未提供"), std::string::npos) << text;       // its writer is not there yet
  EXPECT_NE(text.find("未知结论"), std::string::npos) << text;       // and it does not pass
  // "1" asks for the confirmation; cancelled, nothing is written and the command fails.
  out = RunHost(work.Path(), data, dwx, "JNBG;1;box cancel", status);
  EXPECT_EQ(status, 1) << out;
  EXPECT_EQ(Documents(work.Path()).size(), 1u);
  // Confirmed, the performance report is written and "1" is the next default.
  out = RunHost(work.Path(), data, dwx, "JNBG;1;box ok;JNBG;;box ok", status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("<1>:"), std::string::npos) << out;
  EXPECT_EQ(Documents(work.Path()).size(), 3u) << out;
  // GDBG and XNBG write theirs.
  for (const char* command : {"GDBG", "XNBG"}) {
    const size_t before = Documents(work.Path()).size();
    out = RunHost(work.Path(), data, dwx, command, status);
    EXPECT_EQ(status, 0) << command << "\n" << out;
    EXPECT_EQ(Documents(work.Path()).size(), before + 1) << command << "\n" << out;
  }
}

TEST(ReportHostRun, with_output_options_the_dialog_chooses_the_chapters_and_the_mode) {
  TempFolder dir, work;
  const std::string data = MakeDataWithTemplate(dir);
  // Report output options on (bit 1 of "扩展标记").
  const std::string ini = data + "/sys/vesk.ini";
  std::string text = Slurp(ini), off, on;
  ASSERT_TRUE(Cp936FromUtf8("扩展标记=0", off));
  ASSERT_TRUE(Cp936FromUtf8("扩展标记=1", on));
  const size_t at = text.find(off);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, off.size(), on);
  ASSERT_TRUE(WriteFileAtomic(ini, text));
  const std::string dwx = CopySample(work);
  int status = 0;
  const std::string out = RunHost(work.Path(), data, dwx, "JNBG;check 213 体形系数 0;press 217", status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(out.find("请输入[规定指标(0)/性能指标(1)]"), std::string::npos) << "no prompt with the dialog\n" << out;
  const std::vector<std::string> docs = Documents(work.Path());
  ASSERT_EQ(docs.size(), 1u) << out;
  office::WordApp reader;
  const std::string doc = reader.OpenDocument(docs[0])->Text();
  EXPECT_EQ(doc.find("【体形系数的输出程序"), std::string::npos) << doc;   // unticked: no trace
  EXPECT_NE(doc.find("【窗墙面积比的输出程序"), std::string::npos) << doc; // ticked
  const size_t table = doc.find("可否性能权衡");
  ASSERT_NE(table, std::string::npos) << doc;
  EXPECT_NE(doc.find("体形系数", table), std::string::npos) << "its row still counts: " << doc;
}
