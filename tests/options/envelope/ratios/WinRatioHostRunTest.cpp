// WinRatioHostRunTest.cpp - the per-bay page of "CQB" through cadhost on the building whose north
// bays lie just above their limit (the residential sample with its north windows widened to 2189 mm:
// each north room of 3.6 m x 3 m with a window 1.5 m high, 0.304 against 0.30), under the shipped rule
// files as a user has them: JGJ 26-2018 (which judges every bay, 4.2.3) and GB 55015-2021 (which
// judges the orientations, Table 3.1.4; its bays count the bay window's glazed north side in the room
// it belongs to, whose north bay is higher still). Those files set their limits by the climate zone
// the project's city falls in, never as constants.
//
// The page is read where the user reads it, in its Word and Excel exports, by LibreOffice (text, and
// the colour of each cell as its HTML export gives it). The oracles: each orientation's limit from the
// standard's row of the source file (JGJ26-2018-Limits.csv, GB55015-2021-ResidentialLimits.csv), read
// here on their own; the bay's ratio worked out from the widened window; the failing bays from the
// check rows "TestRep" prints for JGJ 26-2018.
#include "../../project/OptionsTestSupport.h"

#include "core/SourceCsvTestUtil.h"
#include "core/model/SampleFigures.h"
#include "platform/office/OfficeOracle.h"
#include "support/ScopedGlobals.h"
#include "support/WidenedSample.h"

#include "settings/TWorkSet.h"

#include "base/FileIO.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using optionstest::TempFolder;

namespace {

const char* const kDrawing = "residential-2storey.dwx";
// mm: the widened north windows, 1.5 m high, in north rooms of 3.6 m by storeys of 3 m.
constexpr double kNorthWidth = 2189.0, kWindowHeight = 1500.0, kRoomWidth = 3600.0, kStoreyHeight = 3000.0;
// The page's script: the check rows, then the per-bay page exported whole to Word and Excel, then with
// only the bays above their limit ("显示超标") to Word and Excel again.
constexpr const char* kScript = "TestRep\nCQB\nselect 1201 1\npress 1202\npress 1203\n"
                                "select 1206 显示超标\npress 1202\npress 1203\nCancel\n";

// A bay row of an export: its orientation group, place, window and facade areas, ratio and limit as
// printed, and whether its ratio is red.
struct SBayRow {
  std::string orient, place, window, wall, ratio, limit;
  bool red = false;
};

struct SExports {
  std::vector<SBayRow> word, excel, wordOver, excelOver;
};

struct SRun {
  std::unique_ptr<TempFolder> dir;
  std::string out;
  int status = -1;
  SExports exports;
};

// The texts LibreOffice shows in red in a document's HTML export.
std::vector<std::string> RedTexts(const std::string& html) {
  std::vector<std::string> red;
  const std::regex font("color=\"#ff0000\"[^>]*>([^<]*)<", std::regex::icase);
  for (auto it = std::sregex_iterator(html.begin(), html.end(), font); it != std::sregex_iterator(); ++it)
    red.push_back((*it)[1].str());
  return red;
}

// The bay rows of a table given as cells, five to a row after the header: a group row "○北" (" 北"
// when it holds no rows) and its bays "├ 第1层 第3个房间" (the tree marks taken off). `red` holds the texts shown in red, in the
// table's order: a row whose ratio reads as the next of them is the one shown red.
std::vector<SBayRow> BayRows(const std::vector<std::string>& cells, std::vector<std::string> red) {
  std::vector<SBayRow> rows;
  std::string orient;
  for (size_t i = 5; i + 4 < cells.size(); i += 5) {
    const std::string first = Trim(cells[i]);
    std::string place;
    for (const char* mark : {"├ ", "└ "})
      if (first.rfind(mark, 0) == 0)
        place = first.substr(std::string(mark).size());
    if (place.empty()) {
      // A group row: its orientation, marked "○" when it holds rows.
      orient = first.rfind("○", 0) == 0 ? first.substr(std::string("○").size()) : first;
      continue;
    }
    SBayRow row;
    row.orient = orient;
    row.place = place;
    row.window = Trim(cells[i + 1]);
    row.wall = Trim(cells[i + 2]);
    row.ratio = Trim(cells[i + 3]);
    row.limit = Trim(cells[i + 4]);
    // The red texts come in the table's order; only ratio cells are ever red.
    if (!red.empty() && red.front() == row.ratio) {
      row.red = true;
      red.erase(red.begin());
    }
    rows.push_back(row);
  }
  EXPECT_TRUE(red.empty()) << "red texts outside the ratio cells: " << Join(red, ", ");
  return rows;
}

// A Word export: its table's cells as LibreOffice's text export lists them (one a line, after the
// title line), its red texts from the HTML export.
std::vector<SBayRow> ReadWord(const std::string& docx, const std::string& conv) {
  const std::string txt = officeoracle::SofficeConvert(docx, "txt:Text", conv, "txt");
  const std::string html = officeoracle::SofficeConvert(docx, "html", conv, "html");
  if (txt.empty() || html.empty())
    return {};
  std::vector<std::string> lines = Split(optionstest::ReadText(txt), "\n");
  for (std::string& line : lines)
    if (line.rfind("\xEF\xBB\xBF", 0) == 0)
      line = line.substr(3);
  EXPECT_FALSE(lines.empty() || Trim(lines[0]) != "开间窗墙比") << "the title";
  lines.erase(lines.begin());
  return BayRows(lines, RedTexts(optionstest::ReadText(html)));
}

// An Excel export: the cells as LibreOffice shows them (its CSV export of the shown texts), its red
// texts from the HTML export.
std::vector<SBayRow> ReadExcel(const std::string& xlsx, const std::string& conv) {
  const std::string csv =
      officeoracle::SofficeConvert(xlsx, "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true", conv, "csv");
  const std::string html = officeoracle::SofficeConvert(xlsx, "html", conv, "html");
  if (csv.empty() || html.empty())
    return {};
  std::vector<std::string> cells;
  for (const std::string& line : Split(optionstest::ReadText(csv), "\n"))
    if (!Trim(line).empty())
      for (const std::string& cell : Split(line, ","))
        cells.push_back(cell);
  return BayRows(cells, RedTexts(optionstest::ReadText(html)));
}

// The widened sample under `standard`, the script run through cadhost, its exports read.
const SRun& RunWidenedSample(const std::string& standard) {
  static std::map<std::string, SRun> runs;
  SRun& run = runs[standard];
  if (run.dir)
    return run;
  run.dir = std::make_unique<TempFolder>();
  fs::copy(std::string(VESK_SOURCE_DIR) + "/samples/residential/", run.dir->Path(), fs::copy_options::recursive);
  if (!testsupport::WidenNorthWindows(run.dir->File(kDrawing), kNorthWidth))
    return run;
  {
    ScopedAppRoot root(std::string(VESK_SOURCE_DIR) + "/data");
    TWorkSet ws;
    if (!ws.Open((run.dir->Path() + "/").c_str(), 0))
      return run;
    ws.SetStdName(standard.c_str());
    if (!ws.Save(0))
      return run;
  }
  run.dir->WriteBytes("run.scr", kScript);
  const std::string cmd = "cd '" + run.dir->Path() + "' && " + CADHOST_PATH + " --data '" + VESK_SOURCE_DIR +
                          "/data' --load ClimateTables,EnergyModel,'" + PROJECT_OPTIONS_PLUGIN + "' '" +
                          run.dir->File(kDrawing) + "' --script '" + run.dir->File("run.scr") + "' </dev/null 2>&1";
  run.status = optionstest::RunCommand(cmd, run.out);
  TempFolder conv;
  run.exports.word = ReadWord(run.dir->File("文档1.docx"), conv.Path());
  // Each export starts its program anew, which names its document as the first did.
  run.exports.wordOver = ReadWord(run.dir->File("文档1(2).docx"), conv.Path());
  run.exports.excel = ReadExcel(run.dir->File("Book1.xlsx"), conv.Path());
  run.exports.excelOver = ReadExcel(run.dir->File("Book1(2).xlsx"), conv.Path());
  return run;
}

// The places of the north bays that the check rows of "TestRep" fail: the worst bay named in the
// orientation's row, every other one in a row of its own.
std::set<std::string> CheckFailedNorthBays(const std::string& out) {
  std::set<std::string> places;
  const std::string head = "窗墙面积比\\开间\\北向";
  for (const std::string& line : Split(out, "\n")) {
    const std::vector<std::string> f = Split(line, " | ");
    if (f.size() != 4 || f[0].rfind(head, 0) != 0 || f[3] != "不满足")
      continue;
    if (f[0].size() > head.size()) {
      places.insert(f[0].substr(head.size() + 1));
      continue;
    }
    const std::smatch m = [&] {
      std::smatch found;
      std::regex_search(f[2], found, std::regex("最不利开间: ([^)]*)\\)"));
      return found;
    }();
    if (!m.empty())
      places.insert(m[1].str());
  }
  return places;
}

struct SCase {
  const char* name;
  const char* standard;
  const char* limits;     // the source file of the standard's limits
  const char* zone;       // the sample city's zone (北京: the cold zone) as the source rows name it
  const char* condition;  // the column naming the orientation in the source rows
  bool baySide;           // the bay window's north side counts in its room's north bay (no opening rule)
};

const SCase kCases[] = {
    // 4.2.5: a bay window by its opening.
    {"JGJ 26-2018", "严寒和寒冷区居建2018.std", "JGJ26-2018-Limits.csv", "寒冷地区(2区)", "condition", false},
    {"GB 55015-2021", "居住建筑2021.std", "GB55015-2021-ResidentialLimits.csv", "寒冷地区", "row_condition", true},
};

// The window-to-wall ratio limit of an orientation ("北", "东、西", "南") in the source rows.
std::string SourceLimit(const SCase& c, const std::string& orient) {
  for (const SourceCsvRow& r : ReadSourceRows(c.limits))
    if (r.count("table") && r.at("table") == (std::string(c.name) == "JGJ 26-2018" ? "4.1.4" : "3.1.4") &&
        r.at("zone") == c.zone && r.count(c.condition) && r.at(c.condition) == "朝向: " + orient)
      return StrFormat("%.2f", SourceNum(r.at("value")));
  ADD_FAILURE() << "no row of " << c.limits << " for " << orient;
  return {};
}

TEST(WinRatioHostRun, the_bay_page_shows_the_shipped_limits_of_the_zone_and_marks_the_bays_above_them) {
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  // The hazard: the north bay lies above its limit and reads as it at two decimals.
  const double bay = (kNorthWidth * kWindowHeight) / (kRoomWidth * kStoreyHeight);
  const std::string bayText = StrFormat("%.3f", bay);
  ASSERT_EQ(bayText, "0.304");

  // The bays the check fails under JGJ 26-2018: the four north rooms.
  const SRun& jgj = RunWidenedSample(kCases[0].standard);
  ASSERT_EQ(jgj.status, 0) << jgj.out;
  const std::set<std::string> failing = CheckFailedNorthBays(jgj.out);
  ASSERT_EQ(failing.size(), 4u) << jgj.out;

  // Under GB 55015-2021 the room holding the bay window counts its glazed sides (m², each in a wall
  // piece of its size): its north bay with the north side, and a south bay of the south side alone.
  const double side = ResidentialSampleFigures().baySideWindow;
  const double window = kNorthWidth * kWindowHeight * 1e-6, wall = kRoomWidth * kStoreyHeight * 1e-6;
  ASSERT_GT(side, 0.0);
  const std::string sideText = StrFormat("%.2f", side), northSideText = StrFormat("%.2f", window + side);
  for (const SCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::map<std::string, std::string> limits = {
        {"北", SourceLimit(c, "北")}, {"东", SourceLimit(c, "东、西")}, {"西", SourceLimit(c, "东、西")}, {"南", SourceLimit(c, "南")}};
    ASSERT_GT(bay, SourceNum(limits.at("北")));
    ASSERT_EQ(StrFormat("%.2f", bay), limits.at("北"));
    ASSERT_GT(1.0, SourceNum(limits.at("南"))) << "the south side's bay, all glass, above its limit";
    const SRun& run = RunWidenedSample(c.standard);
    ASSERT_EQ(run.status, 0) << run.out;
    // The bays above their limit ("北 第1层 第3个房间"): the check's four failing north bays, and under
    // GB 55015-2021 the south bay of the room with the bay window.
    std::string sideRoom;
    for (const SBayRow& r : run.exports.word)
      if (c.baySide && r.orient == "北" && r.window == northSideText)
        sideRoom = r.place;
    std::set<std::string> over;
    for (const std::string& place : failing)
      over.insert("北 " + place);
    if (c.baySide) {
      ASSERT_FALSE(sideRoom.empty());
      over.insert("南 " + sideRoom);
    }

    const std::pair<const char*, const std::vector<SBayRow>*> exports[] = {
        {"Word", &run.exports.word},
        {"Excel", &run.exports.excel},
        {"Word 显示超标", &run.exports.wordOver},
        {"Excel 显示超标", &run.exports.excelOver}};
    for (const auto& [what, rows] : exports) {
      SCOPED_TRACE(what);
      const bool onlyOver = std::string(what).find("显示超标") != std::string::npos;
      ASSERT_FALSE(rows->empty()) << run.out;
      std::set<std::string> listed, red, north;
      for (const SBayRow& r : *rows) {
        const std::string bayName = r.orient + " " + r.place;
        listed.insert(bayName);
        if (r.red)
          red.insert(bayName);
        // Every bay with the limit of its orientation in the project's zone, its ratio never printed
        // as the limit.
        ASSERT_TRUE(limits.count(r.orient)) << r.orient;
        EXPECT_EQ(r.limit, limits.at(r.orient)) << bayName;
        EXPECT_NE(r.ratio, r.limit) << bayName;
        if (r.orient == "南" && r.place == sideRoom) {
          EXPECT_EQ(r.window, sideText);
          EXPECT_EQ(r.wall, sideText);
          EXPECT_EQ(r.ratio, "1.00");
        }
        if (r.orient != "北" || !failing.count(r.place))
          continue;
        north.insert(r.place);
        if (r.place == sideRoom) {
          EXPECT_EQ(r.window, northSideText);
          EXPECT_EQ(r.wall, StrFormat("%.2f", wall + side));
          EXPECT_EQ(r.ratio, StrFormat("%.2f", (window + side) / (wall + side)));
          continue;
        }
        EXPECT_EQ(r.ratio, bayText) << bayName;
        EXPECT_EQ(r.window, StrFormat("%.2f", window)) << bayName;
        EXPECT_EQ(r.wall, StrFormat("%.2f", wall)) << bayName;
      }
      EXPECT_EQ(north, failing);
      // Red: the bays above their limit and no other; "显示超标" lists just those.
      EXPECT_EQ(red, over);
      if (onlyOver) {
        EXPECT_EQ(listed, over);
      }
    }
  }
}

} // namespace
