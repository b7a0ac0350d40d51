// ShenzhenCheckAgreesRunTest.cpp - a project in 深圳 under each of the three Shenzhen standards,
// through cadhost: the check ("TestRep"), the check dialog ("JNJC") and the Shenzhen calculation book
// ("SZBG", read back by LibreOffice) conclude alike, overall and part by part, since the rule file
// judges every part the book judges by the book's limits. The residential sample fails the book
// (its floor over outdoor air): the check fails it too, where it read "满足" from its window ratios
// alone before. Its dormer's window has a row of its own in the window item, and its visible
// transmittance, whose limit is not sourced, reads "未知结论" facade by facade as the item does.
#include "../../platform/office/OfficeOracle.h"
#include "../../platform/office/OfficeTestSupport.h"

#include "support/ScopedGlobals.h"

#include "app/SettingsLink.h"
#include "settings/CEGlobalSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct SShenzhenProject {
  const char* sample;   // folder under samples/
  const char* drawing;
  const char* standard; // the shipped standard file
  const char* book;     // the book the run leaves in the project folder
};

const SShenzhenProject kProjects[] = {
    {"residential", "residential-2storey.dwx", "深圳居建2005.std", "深圳市-居住建筑节能计算书.docx"},
    {"public", "public-small.dwx", "深圳公建2007.std", "深圳市-公共建筑节能计算书.docx"},
    {"public", "public-small.dwx", "深圳公建细则（SZJG 29—2009）.std", "深圳市-公共建筑节能计算书(SZJG 29—2009).docx"},
};

// A copy of the sample placed in 广东-深圳 under the standard (in both places a project names it).
std::string CopyProjectToShenzhen(const officetest::TempFolder& dir, const SShenzhenProject& p) {
  fs::copy(std::string(VESK_SOURCE_DIR) + "/samples/" + p.sample, dir.Path(), fs::copy_options::recursive);
  ScopedProvider<ISettingsContext> link{g_SettingsContext, &CoreSettingsLink()};
  ScopedAppRoot root(std::string(VESK_SOURCE_DIR) + "/data");
  AdsOutCapture quiet;
  TWorkSet ws;
  EXPECT_TRUE(ws.OpenWsFile(dir.File("qel_workset.ws"), 0));
  const int tarn = veskSet.IsTARN();
  OnScopeExit restore([tarn] { veskSet.SetTARN(tarn); });
  for (int mode : {0, 1}) {
    veskSet.SetTARN(mode);
    ws.SetStdName(p.standard);
  }
  ws.m_curEnvSetting.SetCity("广东-深圳");
  EXPECT_TRUE(ws.SaveWsFile(dir.File("qel_workset.ws"), 0));
  return dir.File(p.drawing);
}

// The text after `label` (searched from `from`) up to the end of its line.
std::string AgreeLineAfter(const std::string& text, const std::string& label, size_t from = 0) {
  const size_t at = text.find(label, from);
  if (at == std::string::npos)
    return "(no " + label + ")";
  const size_t start = at + label.size();
  return text.substr(start, text.find('\n', start) - start);
}

// The check's rows as "title" -> "conclusion", from the command line of "TestRep".
std::map<std::string, std::string> CheckRows(const std::string& log) {
  std::map<std::string, std::string> rows;
  const size_t from = log.find("命令: TestRep");
  const size_t to = log.find("\n结论：", from);
  if (from == std::string::npos || to == std::string::npos)
    return rows;
  size_t at = log.find('\n', from);
  while (at < to) {
    const size_t end = log.find('\n', at + 1);
    const std::string line = log.substr(at + 1, end - at - 1);
    const size_t bar = line.find(" | ");
    const size_t last = line.rfind(" | ");
    if (bar != std::string::npos)
      rows[line.substr(0, bar)] = line.substr(last + 3);
    at = end;
  }
  return rows;
}

// A part: the check's row and the book's conclusions of it (the row judges them together: "and").
struct SPart {
  const char* checkRow;
  std::vector<const char*> bookLabels;
};
const SPart kParts[] = {
    {"窗墙面积比\\东向", {"东向窗墙面积比结论："}},
    {"窗墙面积比\\南向", {"南向窗墙面积比结论："}},
    {"窗墙面积比\\西向", {"西向窗墙面积比结论："}},
    {"窗墙面积比\\北向", {"北向窗墙面积比结论："}},
    {"外墙", {"外墙平均传热系数结论："}},
    {"外墙热惰性指标", {"外墙平均热惰性指标结论："}},
    {"屋顶", {"屋顶平均传热系数结论："}},
    {"屋顶热惰性指标", {"屋顶平均热惰性指标结论："}},
    {"底部架空楼板", {"底部架空楼板平均传热系数结论："}},
    {"天窗面积", {"天窗面积占屋顶面积比结论："}},
    {"天窗", {"天窗平均传热系数结论：", "天窗平均遮阳系数结论："}},
    {"外窗\\外窗热工性能\\平均", {"外窗传热系数结论：", "外窗综合遮阳系数结论："}},
    {"外窗\\外窗热工性能\\东向", {"东向外窗传热系数结论：", "东向外窗综合遮阳系数结论："}},
    {"外窗\\外窗热工性能\\南向", {"南向外窗传热系数结论：", "南向外窗综合遮阳系数结论："}},
    {"外窗\\外窗热工性能\\西向", {"西向外窗传热系数结论：", "西向外窗综合遮阳系数结论："}},
    {"外窗\\外窗热工性能\\北向", {"北向外窗传热系数结论：", "北向外窗综合遮阳系数结论："}},
    {"可见光透射比", {"外窗可见光透射比结论："}},
    {"外窗气密性", {"外窗气密性结论："}},
    {"幕墙气密性", {"幕墙气密性结论："}},
    {"外窗可开启面积", {"外窗可开启面积比结论："}},
};

// A word of a part that judges nothing: the building lacks it, or it needs no check.
bool JudgesNothing(const std::string& word) { return word == "无" || word == "不需要"; }

// The book's word for several conclusions judged together: the verdicts' AND; without a verdict
// "不需要" or "无" when the book says so; "" when the book writes none of them.
std::string BookAnd(const std::vector<std::string>& said) {
  std::string all, neutral;
  for (const std::string& s : said) {
    if (s.rfind("(no ", 0) == 0 || s == "－")
      continue;
    if (JudgesNothing(s)) {
      if (neutral.empty() || s == "不需要")
        neutral = s;
      continue;
    }
    if (all.empty() || s == "不满足" || (s == "未知结论" && all == "满足"))
      all = s;
  }
  return all.empty() ? neutral : all;
}

} // namespace

TEST(ShenzhenCheckAgreesRun, the_check_the_dialog_and_the_book_conclude_alike) {
  for (const SShenzhenProject& p : kProjects) {
    SCOPED_TRACE(p.standard);
    officetest::TempFolder work;
    const std::string dwx = CopyProjectToShenzhen(work, p);
    const std::string cmd = "cd '" + work.Path() + (std::string("' && ") + CADHOST_PATH + " --data '") + VESK_SOURCE_DIR +
                            "/data' --load EnergyModel,ComplianceBook,CityLedger '" + dwx +
                            "' -c 'TestRep;JNJC;show;Cancel;SZBG' </dev/null 2>&1";
    std::string log;
    ASSERT_EQ(officetest::RunCommand(cmd, &log), 0) << log;
    const std::string check = AgreeLineAfter(log, "\n结论：", log.find("命令: TestRep"));
    const std::string dialogRow = AgreeLineAfter(log, "   结论 |  |  | ", log.find("grid 202"));
    const std::string dialog = dialogRow.substr(0, dialogRow.find(" |"));
    EXPECT_EQ(dialog, check) << log;
    if (std::string(p.sample) == "residential") {
      EXPECT_EQ(check, "不满足") << log;
    }
    ASSERT_TRUE(fs::exists(work.File(p.book))) << log;

    VESK_NEED_SOFFICE("libreoffice-writer-nogui");
    officetest::TempFolder conv;
    const std::string txt = officeoracle::SofficeConvert(work.File(p.book), "txt:Text", conv.Path(), "txt");
    ASSERT_FALSE(txt.empty());
    const std::string book = officetest::ReadText(txt);
    EXPECT_EQ(AgreeLineAfter(book, "规定性指标结论："), check) << book;
    // Part by part.
    const std::map<std::string, std::string> rows = CheckRows(log);
    if (std::string(p.sample) == "residential") {
      // The dormer's window LHC1, looking south, is held to the windows' mean limits (the rule has no
      // facade limit) in a row of its own, and judged.
      const auto lhc = rows.find("外窗\\外窗热工性能\\老虎窗\\LHC1(南向)");
      ASSERT_NE(lhc, rows.end()) << log;
      EXPECT_TRUE(lhc->second == "满足" || lhc->second == "不满足") << lhc->second;
      // The visible transmittance has no sourced limit: every facade with windows reads as the item
      // does, "未知结论", never "不需要" under it.
      ASSERT_TRUE(rows.count("可见光透射比")) << log;
      EXPECT_EQ(rows.at("可见光透射比"), "未知结论");
      for (const char* facade : {"东向", "南向", "西向", "北向"})
        EXPECT_EQ(rows.at(std::string("可见光透射比\\") + facade), "未知结论") << facade;
    }
    for (const SPart& part : kParts) {
      SCOPED_TRACE(part.checkRow);
      std::vector<std::string> said;
      for (const char* label : part.bookLabels)
        said.push_back(AgreeLineAfter(book, std::string("\n") + label)); // a label that starts its line
      const std::string bookSays = BookAnd(said);
      const auto row = rows.find(part.checkRow);
      // A part the book does not write, or judges nothing of (the building lacks it: "无", or no
      // element of it needs a verdict: "不需要"), the check does not judge either; a part the book
      // judges the check judges alike.
      const std::string checkSays = row == rows.end() ? "" : row->second;
      if (bookSays.empty() || JudgesNothing(bookSays)) {
        EXPECT_TRUE(checkSays != "满足" && checkSays != "不满足") << bookSays << " " << checkSays;
      } else {
        EXPECT_EQ(checkSays, bookSays);
      }
    }
  }
}
