// PublicSampleReportsRunTest.cpp - the public sample under its own standard (GB 55015-2021, 乙类公共建筑)
// run as a user runs it: the check rows ("TestRep"), the compliance report ("JNBG") and the review
// form ("BSB", the standard's own form, which pastes the table of the prescriptive checks), the two
// documents read back by LibreOffice. Each document carries the verdicts the check rows give: the
// report's conclusion table one per check, its window tables one per orientation with the same
// requirement, and the review form's check table one per check with the item's own requirement (the
// row's description and limit, without the notes the row adds). The verdicts themselves are held
// against the source by PublicSampleVerdictsTest.
#include "platform/office/OfficeOracle.h"
#include "report/writer/WriterTestSupport.h"

#include "support/DataFolderCopy.h"

#include "base/FileIO.h"
#include "base/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using writertest::TempFolder;

namespace {

std::vector<std::string> LinesOf(const std::string& text) { return Split(text, "\n"); }

// The text of a document read back by LibreOffice, one table cell or paragraph a line.
std::string ReadBackDocument(const std::string& doc) {
  TempFolder conv;
  const std::string txt = officeoracle::SofficeConvert(doc, "txt:Text", conv.Path(), "txt");
  return txt.empty() ? std::string() : officetest::ReadText(txt);
}

// One "TestRep" row: item | design value | requirement | conclusion.
struct SCheckRow {
  std::string value, require, result;
};
std::map<std::string, SCheckRow> CheckRows(const std::string& out) {
  std::map<std::string, SCheckRow> rows;
  const size_t at = out.find("命令: TestRep\n");
  if (at == std::string::npos)
    return rows;
  const size_t end = out.find("命令: ", at + 1);
  for (const std::string& line : LinesOf(out.substr(at, end == std::string::npos ? std::string::npos : end - at))) {
    const std::vector<std::string> f = Split(line, " | ");
    if (f.size() == 4)
      rows[f[0]] = {f[1], f[2], f[3]};
  }
  return rows;
}

// The index of the first line at or after `from` that equals `text` once the marks a check table puts
// before its tree rows ("⊙", a blank) are dropped, or npos.
size_t FindLine(const std::vector<std::string>& lines, size_t from, const std::string& text) {
  for (size_t i = from; i < lines.size(); ++i) {
    std::string l = lines[i];
    for (const char* marker : {"⊙", " "})
      if (l.rfind(marker, 0) == 0)
        l = l.substr(std::string(marker).size());
    if (l == text)
      return i;
  }
  return std::string::npos;
}

} // namespace

TEST(PublicSampleReportsRun, the_report_and_the_review_form_carry_the_check_rows_verdicts) {
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  TempFolder dir, work;
  const std::string data = dir.File("data");
  testsupport::CopyDataFolder((std::string(VESK_SOURCE_DIR) + "/data"), data);
  fs::copy((std::string(VESK_SOURCE_DIR) + "/samples/public"), work.Path(), fs::copy_options::recursive);
  const std::string script = dir.File("run.scr");
  ASSERT_TRUE(WriteFileAtomic(script, "TestRep\nJNBG\n0\nBSB\nselect 1014 0\nOK\n"));
  const std::string cmd = "cd '" + work.Path() + (std::string("' && ") + CADHOST_PATH + " --data '") + data +
                          "' --load EnergyModel,ComplianceBook '" + work.File("public-small.dwx") + "' --script '" +
                          script + "' </dev/null 2>&1";
  std::string log;
  ASSERT_EQ(officetest::RunCommand(cmd, &log), 0) << log;
  const auto checks = CheckRows(log);
  // The checks of the sample's standard, each with a verdict of its own.
  const std::vector<std::string> items = {"体形系数", "屋顶", "外墙", "挑空楼板", "外窗", "屋顶透光部分热工性能"};
  for (const std::string& item : items)
    ASSERT_TRUE(checks.count(item)) << item << "\n" << log;
  ASSERT_TRUE(fs::exists(work.File("建筑节能计算报告.docx"))) << log;
  ASSERT_TRUE(fs::exists(work.File("建筑节能审查表2021.docx"))) << log;

  // The report: its conclusion table, one row per check ("序号", item, conclusion, trade-off).
  const std::vector<std::string> report = LinesOf(ReadBackDocument(work.File("建筑节能计算报告.docx")));
  size_t table = std::string::npos;
  for (size_t i = 0; i + 4 < report.size(); ++i)
    if (report[i] == "序号" && report[i + 1] == "检查项" && report[i + 2] == "结论")
      table = i;
  ASSERT_NE(table, std::string::npos) << "the report's conclusion table";
  for (const std::string& item : items) {
    const size_t at = FindLine(report, table, item);
    ASSERT_NE(at, std::string::npos) << item;
    EXPECT_EQ(report[at + 1], checks.at(item).result) << item; // the check row's own words ("无")
  }
  // The window tables: each orientation's requirement and conclusion are its check row's.
  for (const char* part : {"外窗传热系数", "外窗太阳得热系数"}) {
    size_t heading = std::string::npos;
    for (size_t i = 0; i < report.size(); ++i)
      if (report[i].size() > std::string(part).size() &&
          report[i].compare(report[i].size() - std::string(part).size(), std::string::npos, part) == 0 &&
          report[i].find(' ') != std::string::npos)
        heading = i; // the section heading ("8.1 外窗传热系数"), after the contents' line
    ASSERT_NE(heading, std::string::npos) << part;
    for (const char* o : {"南向", "北向"}) {
      const std::string title = std::string("外窗\\") + part + "\\" + o;
      ASSERT_TRUE(checks.count(title)) << title;
      const size_t at = FindLine(report, heading, o);
      ASSERT_NE(at, std::string::npos) << title;
      ASSERT_LT(at + 6, report.size());
      // area, K, SC or SHGC, window-to-wall ratio, then the requirement and the conclusion
      EXPECT_EQ(report[at + 5], checks.at(title).require) << title;
      EXPECT_EQ(report[at + 6], checks.at(title).result) << title;
    }
  }

  // The review form: its table of the prescriptive checks, one row per check (item, value,
  // requirement, conclusion, trade-off).
  const std::vector<std::string> form = LinesOf(ReadBackDocument(work.File("建筑节能审查表2021.docx")));
  const size_t checkTable = FindLine(form, 0, "规定性指标检查：");
  ASSERT_NE(checkTable, std::string::npos);
  for (const std::string& item : items) {
    const size_t at = FindLine(form, checkTable, item);
    ASSERT_NE(at, std::string::npos) << item;
    ASSERT_LT(at + 3, form.size());
    const SCheckRow& row = checks.at(item);
    EXPECT_EQ(form[at + 1], row.value) << item;
    // The form prints the item's own requirement, the description with its limit after it
    // ("DESC(K≤0.55)" for the row's "K≤0.55[DESC]"), without what the row adds to it on the check
    // (what it found missing, how it chose a limit), which the row holds around it.
    const size_t open = row.require.find('[');
    if (open != std::string::npos && row.require.back() == ']')
      EXPECT_EQ(form[at + 2], row.require.substr(open + 1, row.require.size() - open - 2) + "(" +
                                  Trim(row.require.substr(0, open)) + ")")
          << item;
    else
      EXPECT_NE(row.require.find(form[at + 2]), std::string::npos) << item << ": " << form[at + 2];
    EXPECT_EQ(form[at + 3], row.result) << item;
  }
  // Both documents and the check rows end in the same overall conclusion.
  const size_t overall = log.find("结论：");
  ASSERT_NE(overall, std::string::npos);
  const std::string verdict = log.substr(overall + std::string("结论：").size(),
                                         log.find('\n', overall) - overall - std::string("结论：").size());
  // The sample fails its wall and transparent roof beside a shape coefficient without a limit: a
  // failure is never hidden by a row without a conclusion.
  EXPECT_EQ(verdict, "不满足") << log;
  // The last row of each table is the overall one ("结论").
  const auto lastRow = [](const std::vector<std::string>& lines, size_t from) {
    size_t last = std::string::npos;
    for (size_t at = FindLine(lines, from, "结论"); at != std::string::npos; at = FindLine(lines, at + 1, "结论"))
      last = at;
    return last;
  };
  const size_t last = lastRow(report, table);
  ASSERT_NE(last, std::string::npos);
  ASSERT_LT(last + 1, report.size());
  EXPECT_EQ(report[last + 1], verdict);
  const size_t formLast = lastRow(form, checkTable);
  ASSERT_NE(formLast, std::string::npos);
  ASSERT_LT(formLast + 3, form.size());
  EXPECT_EQ(form[formLast + 3], verdict);
}
