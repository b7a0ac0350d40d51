// NamedUnknownClauseRunTest.cpp - a building that meets every requirement of its standard, as a user
// meets it: the public sample under GB 55015-2021 for 乙类公共建筑, moved to 上海 (夏热冬冷) and its
// skylight's glazing given a shading coefficient within the transparent roof's SHGC limit. Every
// clause is judged or does not apply: clause 3.1.13 (the single glazing of an entrance lobby's
// curtain wall), which no check can judge where the building has glass curtain walls, reads "不需要"
// for a building without any; the check rows ("TestRep"), the compliance report ("JNBG") and the
// review form ("BSB") conclude "满足", each row and the whole.
//
// The oracle: the skylight's SHGC limit of the sample's zone is the test's own reading of the source
// row (data/sys/src/GB55015-2021-PublicLimits.csv, Table 3.1.11-2); that every other row meets its
// requirement is read from the run itself, the documents are read by LibreOffice.
#include "core/SourceCsvTestUtil.h"
#include "support/DataFolderCopy.h"
#include "support/ScopedGlobals.h"

#include "app/SettingsLink.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "settings/CQxcsItemEx.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "CQxcs.h"
#include "base/AdsOut.h"
#include "platform/office/OfficeOracle.h"
#include "platform/office/OfficeTestSupport.h"
#include "report/writer/WriterTestSupport.h"

#include "base/FileIO.h"
#include "base/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using writertest::TempFolder;

// A namespace of its own: the sources of this folder are compiled together.
namespace namedunknownrun {

const char* const kNamedDrawing = "public-small.dwx";
const char* const kNamedCity = "上海-上海";
const char* const kNamedZone = "夏热冬冷地区"; // 上海's zone (3A) as the source's rows name it
const char* const kLobbyTitle = "入口大堂全玻幕墙中非中空玻璃";

// The transparent roof's SHGC limit of Table 3.1.11-2 in the sample's zone, read from the source.
std::optional<double> SkylightShgcLimit() {
  for (const SourceCsvRow& r : ReadSourceRows("GB55015-2021-PublicLimits.csv"))
    if (r.at("building_type") == "乙类公共建筑" && r.at("table") == "3.1.11-2" && r.at("zone") == kNamedZone &&
        r.at("element").rfind("屋顶透光部分", 0) == 0 && r.at("quantity").rfind("太阳得热系数", 0) == 0 &&
        r.at("confidence") == "medium")
      return SourceNum(r.at("value"));
  return std::nullopt;
}

// "TestRep"'s rows by title (item | design value | requirement | conclusion) and its "结论：".
struct SCheckRow {
  std::string value, require, result;
};
std::map<std::string, SCheckRow> CheckRows(const std::string& out, std::string& overall) {
  std::map<std::string, SCheckRow> rows;
  const size_t at = out.find("命令: TestRep\n");
  if (at == std::string::npos)
    return rows;
  const size_t end = out.find("命令: ", at + 1);
  for (const std::string& line : Split(out.substr(at, end == std::string::npos ? std::string::npos : end - at), "\n")) {
    if (line.rfind("结论：", 0) == 0)
      overall = line.substr(std::string("结论：").size());
    const std::vector<std::string> f = Split(line, " | ");
    if (f.size() == 4)
      rows[f[0]] = {f[1], f[2], f[3]};
  }
  return rows;
}

// The text of a document read back by LibreOffice, one table cell or paragraph a line.
std::vector<std::string> DocumentLines(const std::string& doc) {
  TempFolder conv;
  const std::string txt = officeoracle::SofficeConvert(doc, "txt:Text", conv.Path(), "txt");
  return txt.empty() ? std::vector<std::string>() : Split(officetest::ReadText(txt), "\n");
}

// The first line at or after `from` that reads `text` (trimmed), or npos.
size_t FindLine(const std::vector<std::string>& lines, size_t from, const std::string& text) {
  for (size_t i = from; i < lines.size(); ++i)
    if (Trim(lines[i]) == text)
      return i;
  return std::string::npos;
}

} // namespace namedunknownrun

TEST(NamedUnknownClauseRun, a_building_that_meets_every_requirement_of_its_standard_reads_satisfied_everywhere) {
  using namespace namedunknownrun;
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  const std::optional<double> shgcLimit = SkylightShgcLimit();
  ASSERT_TRUE(shgcLimit.has_value()) << "the source's skylight SHGC row of " << kNamedZone;
  TempFolder dir, work;
  const std::string data = dir.File("data");
  testsupport::CopyDataFolder(std::string(VESK_SOURCE_DIR) + "/data", data);
  fs::copy(std::string(VESK_SOURCE_DIR) + "/samples/public", work.Path(), fs::copy_options::recursive);
  // The project moved to 上海, as choosing the city does, and the skylight's glazing given a shading
  // coefficient whose SHGC (0.87 x SC) is 0.05 within the limit.
  {
    ScopedProvider<ISettingsContext> link{g_SettingsContext, &CoreSettingsLink()};
    ScopedAppRoot installed(data);
    AdsOutCapture quiet;
    g_qel_weather.Unload();
    TWorkSet ws;
    ASSERT_TRUE(ws.OpenWsFile(work.File("qel_workset.ws"), 0));
    ws.m_curEnvSetting.SetCity(kNamedCity);
    g_qel_weather.Unload();
    ASSERT_EQ(ws.m_curEnvSetting.GetQXCS().GetFullCityName(), kNamedCity);
    int skylights = 0;
    for (long i = 0; TMatStruct* st = ws.m_structLib.IndexStruct(i, "天窗"); ++i, ++skylights)
      st->SetSC((*shgcLimit - 0.05) / 0.87);
    ASSERT_GT(skylights, 0);
    ASSERT_TRUE(ws.SaveWsFile(work.File("qel_workset.ws"), 0));
  }
  const std::string script = dir.File("run.scr");
  ASSERT_TRUE(WriteFileAtomic(script, "SJTQ\npress 1089\nOK\nTestRep\nJNBG\n0\nBSB\nselect 1014 0\nOK\n"));
  const std::string cmd = "cd '" + work.Path() + (std::string("' && ") + CADHOST_PATH + " --data '") + data +
                          "' --load ClimateTables,EnergyModel,ProjectOptions,ComplianceBook '" + work.File(kNamedDrawing) +
                          "' --script '" + script + "' </dev/null 2>&1";
  std::string log;
  ASSERT_EQ(officetest::RunCommand(cmd, &log), 0) << log;

  // The check rows: the lobby's row names clause 3.1.13's requirement and reads "不需要"; every other
  // row meets its requirement or has none; the whole is "满足".
  std::string overall;
  const auto rows = CheckRows(log, overall);
  ASSERT_TRUE(rows.count("屋顶透光部分热工性能")) << log;
  for (const auto& [title, row] : rows) {
    if (row.result.empty())
      continue;
    EXPECT_TRUE(row.result == "满足" || row.result == "不需要" || row.result == "无")
        << title << " | " << row.value << " | " << row.require << " | " << row.result;
  }
  EXPECT_EQ(overall, "满足") << log;
  ASSERT_TRUE(rows.count(kLobbyTitle)) << log;
  const SCheckRow& lobby = rows.at(kLobbyTitle);
  EXPECT_EQ(lobby.result, "不需要");
  EXPECT_NE(lobby.require.find("不作判定"), std::string::npos) << lobby.require;

  // The report: the lobby's section gives the clause, the requirement and "不需要"; its row of the
  // conclusion table reads the same, and the table's last row is "满足".
  ASSERT_TRUE(fs::exists(work.File("建筑节能计算报告.docx"))) << log;
  const std::vector<std::string> report = DocumentLines(work.File("建筑节能计算报告.docx"));
  // The section's heading: its number, a blank and the title ("11 入口大堂…"), after the contents' line.
  size_t section = std::string::npos;
  for (size_t i = 0; i < report.size(); ++i) {
    const std::string line = Trim(report[i]);
    const size_t blank = line.find(' ');
    if (blank != std::string::npos && line.substr(blank + 1) == kLobbyTitle &&
        line.find_first_not_of("0123456789.") == blank)
      section = i;
  }
  ASSERT_NE(section, std::string::npos) << Join(report, "\n");
  const size_t basis = FindLine(report, section, "标准依据");
  ASSERT_NE(basis, std::string::npos) << Join(report, "\n");
  ASSERT_LT(basis + 5, report.size());
  EXPECT_NE(report[basis + 1].find("第3.1.13条"), std::string::npos) << report[basis + 1];
  EXPECT_EQ(Trim(report[basis + 2]), "标准要求");
  EXPECT_EQ(Trim(report[basis + 3]), lobby.require);
  EXPECT_EQ(Trim(report[basis + 4]), "结论");
  EXPECT_EQ(Trim(report[basis + 5]), "不需要");
  size_t table = std::string::npos;
  for (size_t i = 0; i + 2 < report.size(); ++i)
    if (Trim(report[i]) == "序号" && Trim(report[i + 1]) == "检查项" && Trim(report[i + 2]) == "结论")
      table = i;
  ASSERT_NE(table, std::string::npos) << "the report's conclusion table";
  const size_t inTable = FindLine(report, table, kLobbyTitle);
  ASSERT_NE(inTable, std::string::npos);
  ASSERT_LT(inTable + 1, report.size());
  EXPECT_EQ(Trim(report[inTable + 1]), "不需要");
  size_t last = std::string::npos;
  for (size_t at = FindLine(report, table + 3, "结论"); at != std::string::npos; at = FindLine(report, at + 1, "结论"))
    last = at;
  ASSERT_NE(last, std::string::npos);
  ASSERT_LT(last + 1, report.size());
  EXPECT_EQ(Trim(report[last + 1]), "满足");

  // The review form's table of the prescriptive checks: the lobby's row and the overall row.
  ASSERT_TRUE(fs::exists(work.File("建筑节能审查表2021.docx"))) << log;
  const std::vector<std::string> form = DocumentLines(work.File("建筑节能审查表2021.docx"));
  const size_t checks = FindLine(form, 0, "规定性指标检查：");
  ASSERT_NE(checks, std::string::npos) << Join(form, "\n");
  const size_t formLobby = FindLine(form, checks, kLobbyTitle);
  ASSERT_NE(formLobby, std::string::npos) << Join(form, "\n");
  ASSERT_LT(formLobby + 3, form.size());
  EXPECT_EQ(Trim(form[formLobby + 3]), "不需要");
  size_t formLast = std::string::npos;
  for (size_t at = FindLine(form, checks, "结论"); at != std::string::npos; at = FindLine(form, at + 1, "结论"))
    formLast = at;
  ASSERT_NE(formLast, std::string::npos);
  ASSERT_LT(formLast + 3, form.size());
  EXPECT_EQ(Trim(form[formLast + 3]), "满足");
}
