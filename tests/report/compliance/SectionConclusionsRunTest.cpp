// SectionConclusionsRunTest.cpp - every verdict a document prints is the one its check row gives,
// whatever writer printed it: the shipped samples, the residential sample without windows (every
// window, corner window and the dormer taken out of its drawing), the public sample without its
// skylight (it has no curtain wall), each under the standards below, run through cadhost as a user
// runs them. The check rows ("TestRep") are the oracle; the documents are read by LibreOffice:
// - the compliance report ("JNBG"): every section's conclusion (the "结论" row that closes a check's
//   table after its "标准要求" row, one cell per column, or a "结论：" line) equals the check row of
//   the section's item (its heading path, the nearest item that has a row); its conclusion table
//   holds one row per item with the item's row's word, and ends in the check's "结论：";
// - the review form ("BSB", "BSBB"): every check the report's conclusion table lists reads the same
//   word there (the form of GB 55015-2021 pastes the check rows: value, requirement, conclusion);
// - the Shenzhen book ("SZBG", a project outside 深圳 under a Shenzhen standard): the verdicts it
//   takes from the rule file's items equal their check rows, no "结论：" reads anything but a
//   verdict, "无" or "不需要", and a building without windows reads no verdict on windows.
// An item whose check gives no row of its own (the air tightness of a building without windows) is
// a part the building lacks: "无" (or "不需要" where it requires nothing), never a verdict.
//
// Documents without a place for a verdict are passed over: sections that print only a note ("无天窗",
// "本工程无此项内容") and the tables of figures between the headings of an item.
#include "platform/office/OfficeOracle.h"
#include "platform/office/OfficeTestSupport.h"
#include "report/writer/WriterTestSupport.h"

#include "support/ScopedGlobals.h"

#include "app/SettingsLink.h"
#include "settings/CEGlobalSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using writertest::TempFolder;

namespace sectionverdicts {

// What is taken out of the sample's drawing.
enum class EStrip {
  kNothing,
  kWindows,  // every window (kinds 1 to 6), corner window and dormer, and their ids in the walls
  kSkylight, // the skylight outline (the drawing's only polyline)
};

struct SCase {
  const char* name;
  const char* sample;   // folder under samples/
  const char* drawing;
  const char* standard; // the shipped standard file; empty: the sample's own
  const char* city;     // "province-city"; empty: the sample's own (北京)
  EStrip strip;
  const char* script;   // what the user runs after storing the building data
  bool formVerdicts;    // the review form has a place for the checks' verdicts
};

void PrintTo(const SCase& c, std::ostream* os) { *os << c.name << " (" << (*c.standard ? c.standard : c.sample) << ")"; }

// The check rows, the review form and the report; the review form of the label commands for once.
constexpr const char* kReportScript = "TestRep\nBSB\nselect 1014 0\nOK\nJNBG\n0\n";
constexpr const char* kLabelFormScript = "TestRep\nBSBB\nOK\nJNBG\n0\n";
// The check rows and the Shenzhen book.
constexpr const char* kBookScript = "TestRep\nSZBG\n";

// The compliance report and the review form. The review form of 公共建筑2005 names no verdict.
const SCase kReportCases[] = {
    {"residential", "residential", "residential-2storey.dwx", "", "", EStrip::kNothing, kLabelFormScript, true},
    {"residential-windowless", "residential", "residential-2storey.dwx", "", "", EStrip::kWindows, kReportScript,
     true},
    {"residential-gb55015", "residential", "residential-2storey.dwx", "居住建筑2021.std", "", EStrip::kNothing,
     kReportScript, true},
    {"residential-gb55015-windowless", "residential", "residential-2storey.dwx", "居住建筑2021.std", "",
     EStrip::kWindows, kReportScript, true},
    {"residential-gb55015-chongqing", "residential", "residential-2storey.dwx", "居住建筑2021.std", "重庆-重庆",
     EStrip::kNothing, kReportScript, true},
    {"public", "public", "public-small.dwx", "", "", EStrip::kNothing, kReportScript, true},
    {"public-no-skylight", "public", "public-small.dwx", "", "", EStrip::kSkylight, kReportScript, true},
    {"public-2005", "public", "public-small.dwx", "公共建筑2005.std", "", EStrip::kNothing, kReportScript, false},
};

// The Shenzhen book of a project in 北京, under a Shenzhen standard and under the sample's own.
const SCase kBookCases[] = {
    {"residential", "residential", "residential-2storey.dwx", "深圳居建2005.std", "", EStrip::kNothing, kBookScript,
     false},
    {"residential-windowless", "residential", "residential-2storey.dwx", "深圳居建2005.std", "", EStrip::kWindows,
     kBookScript, false},
    {"public-2009", "public", "public-small.dwx", "深圳公建细则（SZJG 29—2009）.std", "", EStrip::kNothing, kBookScript,
     false},
    {"public-2009-windowless", "public", "public-small.dwx", "深圳公建细则（SZJG 29—2009）.std", "", EStrip::kWindows,
     kBookScript, false},
    {"residential-under-jgj26", "residential", "residential-2storey.dwx", "", "", EStrip::kNothing, kBookScript, false},
};

// The object blocks of `cls` in a drawing's text: [start, end) of each.
std::vector<std::pair<size_t, size_t>> Blocks(const std::string& text, const std::string& cls) {
  std::vector<std::pair<size_t, size_t>> blocks;
  const std::string open = "<object class=\"" + cls + "\"";
  for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
    const size_t end = text.find("</object>", at);
    if (end == std::string::npos)
      break;
    blocks.emplace_back(at, end + std::string("</object>").size());
  }
  return blocks;
}

std::string HandleOf(const std::string& block) {
  const size_t at = block.find("handle=\"");
  return at == std::string::npos ? std::string() : block.substr(at + 8, block.find('"', at + 8) - at - 8);
}

// Takes what `strip` names out of the drawing at `path` (a drawing's objects hold no objects of
// their own, so a block ends at its first "</object>"). The count of objects taken out.
int StripDrawing(const std::string& path, EStrip strip) {
  std::string text;
  if (strip == EStrip::kNothing || !ReadFileBytes(path, text))
    return 0;
  std::set<std::string> removed;
  std::vector<std::pair<size_t, size_t>> cut;
  const auto take = [&](const std::string& cls, bool (*wanted)(const std::string&)) {
    for (const auto& [from, to] : Blocks(text, cls))
      if (wanted(text.substr(from, to - from))) {
        removed.insert(HandleOf(text.substr(from, to - from)));
        cut.emplace_back(from, to);
      }
  };
  if (strip == EStrip::kWindows) {
    // A window's kind (code 70) is 1 to 6; doors are 0 and 7.
    take("TDbOpening", [](const std::string& b) {
      for (int kind = 1; kind <= 6; ++kind)
        if (b.find("<i c=\"70\" v=\"" + std::to_string(kind) + "\" />") != std::string::npos)
          return true;
      return false;
    });
    take("TDbCornerWin", [](const std::string&) { return true; });
    take("TDbDormer", [](const std::string&) { return true; });
  } else {
    take("AcDbPolyline", [](const std::string&) { return true; });
  }
  std::sort(cut.rbegin(), cut.rend());
  for (const auto& [from, to] : cut)
    text.erase(from, to - from);
  // The walls forget the openings taken out: their ids (code 336) and their count (code 90).
  for (auto& [from, to] : Blocks(text, "TDbWall")) {
    std::string wall = text.substr(from, to - from);
    int kept = 0, dropped = 0;
    for (size_t at = wall.find("<i c=\"336\" v=\""); at != std::string::npos;) {
      const size_t end = wall.find("/>", at) + 2;
      const size_t v = at + std::string("<i c=\"336\" v=\"").size();
      if (removed.count(wall.substr(v, wall.find('"', v) - v))) {
        size_t lineStart = wall.rfind('\n', at);
        lineStart = lineStart == std::string::npos ? at : lineStart;
        wall.erase(lineStart, end - lineStart);
        ++dropped;
        at = wall.find("<i c=\"336\" v=\"", lineStart);
      } else {
        ++kept;
        at = wall.find("<i c=\"336\" v=\"", end);
      }
    }
    if (dropped == 0)
      continue;
    const size_t count = wall.find("<i c=\"90\" v=\"");
    if (count != std::string::npos)
      wall.replace(count, wall.find("/>", count) + 2 - count, "<i c=\"90\" v=\"" + std::to_string(kept) + "\" />");
    text.replace(from, to - from, wall);
  }
  return WriteFileAtomic(path, text) ? static_cast<int>(cut.size()) : 0;
}

// One run: the command line's output and each document it leaves, one table cell or paragraph a
// line as LibreOffice reads it.
struct SRun {
  std::unique_ptr<TempFolder> dir;
  std::string out;
  int status = -1;
  int stripped = 0;
  std::map<std::string, std::vector<std::string>> docs; // file name -> lines
};

std::vector<std::string> OfficeLines(const std::string& file) {
  TempFolder conv;
  const std::string txt = officeoracle::SofficeConvert(file, "txt:Text", conv.Path(), "txt");
  if (txt.empty())
    return {};
  std::string text = officetest::ReadText(txt);
  ReplaceAll(text, "\r", "");
  if (text.rfind("\xEF\xBB\xBF", 0) == 0)
    text.erase(0, 3);
  std::vector<std::string> lines = Split(text, "\n");
  for (std::string& l : lines)
    l = Trim(l);
  return lines;
}

const SRun& RunCase(const SCase& c) {
  static std::map<std::string, SRun> runs;
  SRun& run = runs[std::string(c.script) + c.name];
  if (run.dir)
    return run;
  run.dir = std::make_unique<TempFolder>();
  fs::copy(std::string(VESK_SOURCE_DIR) + "/samples/" + c.sample, run.dir->Path(), fs::copy_options::recursive);
  run.stripped = StripDrawing(run.dir->File(c.drawing), c.strip);
  if (*c.standard || *c.city) {
    ScopedProvider<ISettingsContext> link{g_SettingsContext, &CoreSettingsLink()};
    ScopedAppRoot root(std::string(VESK_SOURCE_DIR) + "/data");
    AdsOutCapture quiet;
    TWorkSet ws;
    if (!ws.OpenWsFile(run.dir->File("qel_workset.ws"), 0))
      return run;
    if (*c.standard) {
      const int tarn = veskSet.IsTARN();
      OnScopeExit restore([tarn] { veskSet.SetTARN(tarn); });
      for (int mode : {0, 1}) {
        veskSet.SetTARN(mode);
        ws.SetStdName(c.standard);
      }
    }
    if (*c.city)
      ws.m_curEnvSetting.SetCity(c.city);
    if (!ws.SaveWsFile(run.dir->File("qel_workset.ws"), 0))
      return run;
  }
  const std::string script = run.dir->File("run.scr");
  if (!WriteFileAtomic(script, std::string("SJTQ\npress 1089\nOK\n") + c.script))
    return run;
  const std::string cmd = "cd '" + run.dir->Path() + "' && " + CADHOST_PATH + " --data '" + VESK_SOURCE_DIR +
                          "/data' --load ClimateTables,EnergyModel,ProjectOptions,ComplianceBook,CityLedger '" +
                          run.dir->File(c.drawing) + "' --script '" + script + "' </dev/null 2>&1";
  run.status = officetest::RunCommand(cmd, &run.out);
  if (!officeoracle::HaveSoffice())
    return run;
  for (const auto& e : fs::directory_iterator(run.dir->Path()))
    if (e.path().extension() == ".docx")
      run.docs[e.path().filename().string()] = OfficeLines(e.path().string());
  return run;
}

// The check rows of "TestRep" by title (item | value | requirement | conclusion), and its "结论：".
struct SChecks {
  std::map<std::string, std::string> result; // title -> conclusion
  std::map<std::string, std::string> value;
  std::map<std::string, std::string> require;
  std::string overall;
};

SChecks CheckRows(const std::string& out) {
  SChecks c;
  const size_t at = out.find("命令: TestRep\n");
  if (at == std::string::npos)
    return c;
  const size_t end = out.find("命令: ", at + 1);
  for (const std::string& line : Split(out.substr(at, end == std::string::npos ? std::string::npos : end - at), "\n")) {
    if (line.rfind("结论：", 0) == 0)
      c.overall = line.substr(std::string("结论：").size());
    const std::vector<std::string> f = Split(line, " | ");
    if (f.size() == 4) {
      c.result[f[0]] = f[3];
      c.value[f[0]] = f[1];
      c.require[f[0]] = f[2];
    }
  }
  return c;
}

// The words of a part that judges nothing.
bool JudgesNothing(const std::string& word) { return word == "无" || word == "不需要"; }

// A heading of the report body, "4 体形系数" or "18.1 外窗热工性能": its numbers and its title.
struct SHeading {
  std::vector<int> numbers;
  std::string title;
  size_t line = 0;
};

std::optional<SHeading> ParseHeading(const std::string& line) {
  SHeading h;
  size_t at = 0;
  for (;;) {
    size_t digits = at;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9')
      ++digits;
    if (digits == at || digits - at > 3)
      return std::nullopt;
    int n = 0;
    if (!ParseInt(line.substr(at, digits - at), n))
      return std::nullopt;
    h.numbers.push_back(n);
    if (digits < line.size() && line[digits] == '.') {
      at = digits + 1;
      continue;
    }
    if (digits >= line.size() || line[digits] != ' ' || digits + 1 >= line.size())
      return std::nullopt;
    h.title = line.substr(digits + 1);
    return h;
  }
}

// Whether `next` numbers the heading after `prev` (the next at its level, one level deeper, or the
// next at a level above): a line that only starts with a number ("40 细石混凝土 + ...") is no heading.
bool Follows(const std::vector<int>& prev, const std::vector<int>& next) {
  if (prev.empty())
    return next == std::vector<int>{1};
  if (next.size() == prev.size() + 1)
    return std::equal(prev.begin(), prev.end(), next.begin()) && next.back() == 1;
  if (next.size() > prev.size())
    return false;
  return std::equal(next.begin(), next.end() - 1, prev.begin()) && next.back() == prev[next.size() - 1] + 1;
}

// A section of the report: its heading path (item titles from the top) and the conclusions it
// prints.
struct SSection {
  std::vector<std::string> path;
  std::vector<std::string> conclusions;
  std::vector<std::string> columns; // the "层数" row's cells of a table of storey ranges
};

// The conclusions of the lines [from, to): each "结论" row closing a check's table (after the
// "标准要求" row: as many cells as that row has) and each "结论：" line.
void CollectConclusions(const std::vector<std::string>& lines, size_t from, size_t to, SSection& s) {
  for (size_t i = from; i < to; ++i) {
    if (lines[i].rfind("结论：", 0) == 0) {
      s.conclusions.push_back(lines[i].substr(std::string("结论：").size()));
      continue;
    }
    if (lines[i] == "层数") {
      for (size_t k = i + 1; k < to && lines[k] != "最不利气密性等级"; ++k)
        s.columns.push_back(lines[k]);
      continue;
    }
    if (lines[i] != "结论" || i < from + 2)
      continue;
    size_t req = i;
    while (req > from && i - req < 12 && lines[req - 1] != "标准要求" && lines[req - 1] != "结论")
      --req;
    if (req == from || lines[req - 1] != "标准要求")
      continue;
    const size_t cells = i - req;
    for (size_t k = 1; k <= cells && i + k < to; ++k)
      s.conclusions.push_back(lines[i + k]);
  }
}

// The report's sections, up to its conclusion heading.
std::vector<SSection> ReportSections(const std::vector<std::string>& lines, const std::string& conclusionHeading) {
  std::vector<SHeading> headings;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::optional<SHeading> h = ParseHeading(lines[i]);
    if (!h || !Follows(headings.empty() ? std::vector<int>() : headings.back().numbers, h->numbers))
      continue;
    h->line = i;
    headings.push_back(*h);
  }
  std::vector<SSection> sections;
  std::vector<std::string> path;
  for (size_t k = 0; k < headings.size(); ++k) {
    const SHeading& h = headings[k];
    if (h.numbers.size() == 1 && h.title == conclusionHeading)
      break;
    path.resize(h.numbers.size() - 1);
    path.push_back(h.title);
    SSection s;
    s.path = path;
    CollectConclusions(lines, h.line + 1, k + 1 < headings.size() ? headings[k + 1].line : lines.size(), s);
    sections.push_back(s);
  }
  return sections;
}

// The check row a heading path stands for: the path's item or the nearest item above it that has a
// row, a child item by its row title ("外窗\外窗热工性能"; an item's row names its parent, not the
// whole path). Empty when no item of the path has a row.
std::string RowOfPath(const SChecks& checks, const std::vector<std::string>& path) {
  for (size_t n = path.size(); n > 0; --n) {
    const std::vector<std::string> head(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(n));
    if (checks.result.count(Join(head, "\\")))
      return Join(head, "\\");
    if (n >= 2 && checks.result.count(head[n - 2] + "\\" + head[n - 1]))
      return head[n - 2] + "\\" + head[n - 1];
  }
  return {};
}

// The report's conclusion table: item -> its word, in order, and the overall "结论".
struct SConclusionTable {
  std::vector<std::pair<std::string, std::string>> rows;
  std::string overall;
  bool found = false;
};

SConclusionTable ConclusionTable(const std::vector<std::string>& lines) {
  SConclusionTable t;
  size_t at = lines.size();
  for (size_t i = 0; i + 3 < lines.size(); ++i)
    if (lines[i] == "序号" && lines[i + 1] == "检查项" && lines[i + 2] == "结论")
      at = i;
  if (at == lines.size())
    return t;
  t.found = true;
  for (size_t i = at + 3; i + 2 < lines.size(); ++i) {
    int number = 0;
    if (ParseInt(lines[i], number) && number == static_cast<int>(t.rows.size()) + 1) {
      t.rows.emplace_back(lines[i + 1], lines[i + 2]);
      i += 2;
    } else if (lines[i] == "结论") {
      t.overall = lines[i + 1];
      break;
    }
  }
  return t;
}

// The word the check gives an item of the conclusion table: its row's, or, without a row, one that
// judges nothing.
void ExpectItemWord(const SChecks& checks, const std::string& item, const std::string& printed,
                    const std::string& where) {
  const auto row = checks.result.find(item);
  if (row != checks.result.end()) {
    EXPECT_EQ(printed, row->second) << where << ": " << item;
  } else {
    EXPECT_TRUE(JudgesNothing(printed)) << where << ": " << item << " has no check row and reads " << printed;
  }
}

const std::vector<std::string>* Doc(const SRun& run, const std::string& prefix) {
  for (const auto& [name, lines] : run.docs)
    if (name.rfind(prefix, 0) == 0)
      return &lines;
  return nullptr;
}

class ReportConclusions : public ::testing::TestWithParam<SCase> {};
class BookConclusions : public ::testing::TestWithParam<SCase> {};

// The report and the review form against the check rows.
TEST_P(ReportConclusions, every_printed_verdict_is_its_check_rows) {
  const SCase& c = GetParam();
  const SRun& run = RunCase(c);
  ASSERT_EQ(run.status, 0) << run.out;
  if (c.strip != EStrip::kNothing) {
    ASSERT_GT(run.stripped, 0) << "the drawing holds what the case takes out";
  }
  const SChecks checks = CheckRows(run.out);
  ASSERT_FALSE(checks.result.empty()) << run.out;
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  const std::vector<std::string>* report = Doc(run, "建筑节能计算报告");
  ASSERT_NE(report, nullptr) << run.out;

  // Every section's conclusions: those of a table of storey ranges column by column.
  int compared = 0;
  const std::vector<SSection> sections = ReportSections(*report, "结论");
  for (const SSection& s : sections) {
    const std::string where = Join(s.path, " / ");
    const std::string row = RowOfPath(checks, s.path);
    for (size_t k = 0; k < s.conclusions.size(); ++k) {
      std::string expected;
      if (s.columns.size() == s.conclusions.size() && checks.result.count(s.path.back() + "\\" + s.columns[k]))
        expected = checks.result.at(s.path.back() + "\\" + s.columns[k]);
      else if (!row.empty())
        expected = checks.result.at(row);
      if (expected.empty()) {
        EXPECT_TRUE(JudgesNothing(s.conclusions[k])) << where << " has no check row and concludes " << s.conclusions[k];
      } else {
        EXPECT_EQ(s.conclusions[k], expected) << where << " (check row " << row << ")";
      }
      ++compared;
    }
  }
  EXPECT_GT(compared, 3) << Join(*report, "\n");

  // The conclusion table: one row per item, the check's overall conclusion last.
  const SConclusionTable table = ConclusionTable(*report);
  ASSERT_TRUE(table.found) << Join(*report, "\n");
  ASSERT_FALSE(table.rows.empty());
  for (const auto& [item, word] : table.rows)
    ExpectItemWord(checks, item, word, "conclusion table");
  EXPECT_EQ(table.overall, checks.overall);
  // A building without windows lacks the part the air tightness judges: "无" in its section, in the
  // conclusion table and (below) in the review form.
  const bool windowless = c.strip == EStrip::kWindows;
  if (windowless) {
    int said = 0;
    for (const SSection& s : sections)
      if (s.path.front() == "外窗气密性")
        for (const std::string& word : s.conclusions) {
          EXPECT_EQ(word, "无") << "the air-tightness section";
          ++said;
        }
    EXPECT_GT(said, 0) << Join(*report, "\n");
    const auto row = std::find_if(table.rows.begin(), table.rows.end(),
                                  [](const auto& r) { return r.first == "外窗气密性"; });
    ASSERT_NE(row, table.rows.end());
    EXPECT_EQ(row->second, "无") << "the conclusion table";
  }

  // The review form: each item of the conclusion table that the form lists reads the same word.
  if (!c.formVerdicts)
    return;
  const std::vector<std::string>* form = nullptr;
  for (const auto& [name, lines] : run.docs)
    if (name.find("审查表") != std::string::npos)
      form = &lines;
  ASSERT_NE(form, nullptr) << run.out;
  // The form of GB 55015-2021 pastes the check table (item, value, requirement, conclusion); the
  // others name each check and then its word.
  size_t start = std::find(form->begin(), form->end(), "规定性指标检查：") - form->begin();
  const bool pasted = start < form->size();
  if (!pasted)
    start = std::find(form->begin(), form->end(), "规定性指标检查") - form->begin();
  ASSERT_LT(start, form->size()) << Join(*form, "\n");
  int listed = 0;
  bool airTightness = false;
  for (const auto& [item, word] : table.rows) {
    const auto at = std::find(form->begin() + static_cast<std::ptrdiff_t>(start), form->end(), item);
    const size_t offset = pasted ? 3 : 1;
    if (at == form->end() || static_cast<size_t>(form->end() - at) <= offset)
      continue;
    ExpectItemWord(checks, item, *(at + static_cast<std::ptrdiff_t>(offset)), "review form");
    EXPECT_EQ(*(at + static_cast<std::ptrdiff_t>(offset)), word) << "review form and report: " << item;
    ++listed;
    airTightness = airTightness || item == "外窗气密性";
  }
  EXPECT_GT(listed, 3) << Join(*form, "\n");
  // (The form of GB 55015-2021 pastes the check rows, and the check gives the air tightness of a
  // building without windows no row.)
  EXPECT_TRUE(airTightness || !windowless || pasted) << "the form lists the air tightness\n" << Join(*form, "\n");
}

// The Shenzhen book against the check rows of the same rule file.
TEST_P(BookConclusions, shenzhen_book_prints_no_verdict_it_did_not_judge) {
  const SCase& c = GetParam();
  const SRun& run = RunCase(c);
  ASSERT_EQ(run.status, 0) << run.out;
  const SChecks checks = CheckRows(run.out);
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  const std::vector<std::string>* book = Doc(run, "深圳市-");
  ASSERT_NE(book, nullptr) << run.out;
  std::map<std::string, std::string> verdicts; // bookmark label -> its word
  for (const std::string& line : *book) {
    const size_t at = line.find("结论：");
    if (at != std::string::npos && at > 0)
      verdicts[line.substr(0, at)] = line.substr(at + std::string("结论：").size());
  }
  ASSERT_GT(verdicts.size(), 10u) << Join(*book, "\n");
  const std::set<std::string> words = {"满足", "不满足", "未知结论", "无", "不需要"};
  for (const auto& [label, word] : verdicts)
    EXPECT_TRUE(words.count(word)) << label << "结论：" << word;
  // The verdicts the book takes from the rule file's items: their check rows'. The book reads the
  // standard's performance rule file, the Shenzhen standards' one file for both; that of JGJ 26-2018
  // holds neither the visible transmittance nor the air tightness, which the book then did not
  // judge.
  const bool shenzhenRule = *c.standard != '\0';
  const std::pair<const char*, const char*> fromItems[] = {
      {"外窗可见光透射比", "可见光透射比"}, {"外窗气密性", "外窗气密性"}, {"幕墙气密性", "幕墙气密性"}};
  int fromRule = 0;
  for (const auto& [label, item] : fromItems) {
    if (!verdicts.count(label))
      continue;
    ++fromRule;
    const std::string& word = verdicts.at(label);
    if (!shenzhenRule) {
      EXPECT_EQ(word, "未知结论") << label << ": the performance rule file has no such item";
      continue;
    }
    if (checks.result.count(item)) {
      EXPECT_EQ(word, checks.result.at(item)) << label;
    } else {
      EXPECT_TRUE(JudgesNothing(word)) << label << " has no check row and reads " << word;
    }
  }
  EXPECT_GE(fromRule, 2);
  if (c.strip == EStrip::kWindows) {
    // No window: the book's own window checks judge nothing (the ratios of 0 are judged, and the
    // openable areas count the doors).
    int windowChecks = 0;
    for (const auto& [label, word] : verdicts) {
      bool ruled = label.find("可开启") != std::string::npos;
      for (const auto& [ruleLabel, item] : fromItems)
        ruled = ruled || label == ruleLabel;
      if (label.find("外窗") == std::string::npos || ruled)
        continue;
      EXPECT_EQ(word, "无") << label;
      ++windowChecks;
    }
    EXPECT_GE(windowChecks, 2);
  }
  if (std::string(c.standard).find("2009") != std::string::npos) {
    EXPECT_EQ(verdicts["幕墙气密性"], "无") << "the sample has no curtain wall";
  }
}

std::string CaseName(const ::testing::TestParamInfo<SCase>& info) {
  std::string name = info.param.name;
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Samples, ReportConclusions, ::testing::ValuesIn(kReportCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Samples, BookConclusions, ::testing::ValuesIn(kBookCases), CaseName);

} // namespace sectionverdicts
