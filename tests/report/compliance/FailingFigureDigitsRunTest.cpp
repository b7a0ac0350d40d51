// FailingFigureDigitsRunTest.cpp - a figure that fails its limit by less than its last printed
// decimal, run through cadhost as a user would: the residential sample with its north windows widened
// (to 2189 mm under JGJ 26-2018: north facade and every north bay at 0.304 against the limit 0.30; to
// 2085 mm under GB 55015-2021, whose facade also counts the bay window's north side) and a stored
// shape coefficient of 0.5739 (against 0.57). Every check row of "TestRep", the compliance report "JNBG"
// and the review forms ("BSB", "BSBB"; under GB 55015-2021 its form) print 0.304 and 0.574 beside
// "不满足", never a figure that reads as its limit.
//
// The oracle: the ratios worked out here from the sample's dimensions (tests/core/model/SampleFigures.h
// and the widened windows), the limits from the standards' rows (JGJ26-2018-Limits.csv,
// GB55015-2021-ResidentialLimits.csv) read here on their own; a figure's text is its value at the one
// decimal more the limit needs ("%.3f"); the documents are read by LibreOffice.
#include "core/SourceCsvTestUtil.h"
#include "core/model/SampleFigures.h"
#include "support/ScopedGlobals.h"
#include "support/WidenedSample.h"

#include "settings/TWorkSet.h"

#include "platform/office/OfficeOracle.h"
#include "platform/office/OfficeTestSupport.h"
#include "report/writer/WriterTestSupport.h"

#include "base/FileIO.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using writertest::TempFolder;

namespace failingdigits {

const char* const kDrawing = "residential-2storey.dwx";
// The stored shape coefficient: above 0.57, and reading 0.57 at two decimals. Stored as the building
// data command stores its figures (external surface over volume), for a building of the sample's
// area and storeys.
constexpr double kShape = 0.5739, kVolume = 500.0, kArea = 138.24;
constexpr int kStoreys = 2;

struct SRun {
  std::unique_ptr<TempFolder> dir;
  std::string out;
  int status = -1;
  std::map<std::string, std::string> texts; // document name -> its text as LibreOffice reads it
};

// The widened sample under `standard` with the stored figures, then the script; each document it
// leaves read by LibreOffice.
const SRun& RunWidenedSample(const std::string& standard, double northWidth, const std::string& script) {
  static std::map<std::string, SRun> runs;
  SRun& run = runs[standard];
  if (run.dir)
    return run;
  run.dir = std::make_unique<TempFolder>();
  fs::copy(std::string(VESK_SOURCE_DIR) + "/samples/residential/", run.dir->Path(), fs::copy_options::recursive);
  if (!testsupport::WidenNorthWindows(run.dir->File(kDrawing), northWidth))
    return run;
  {
    ScopedAppRoot root(std::string(VESK_SOURCE_DIR) + "/data");
    TWorkSet ws;
    if (!ws.Open((run.dir->Path() + "/").c_str(), 0))
      return run;
    ws.SetStdName(standard.c_str());
    CCurEnvSetting::BuildingStatData stored;
    stored.shapeCoe = kShape;
    stored.volume = kVolume;
    stored.extSurfArea = kShape * kVolume;
    stored.buildingArea = stored.areaAboveGround = kArea;
    stored.storeysAboveGround = kStoreys;
    ws.m_curEnvSetting.SetBuildingStatData(stored);
    if (!ws.Save(0))
      return run;
  }
  const std::string scr = run.dir->File("run.scr");
  if (!WriteFileAtomic(scr, script))
    return run;
  const std::string cmd = "cd '" + run.dir->Path() + "' && " + CADHOST_PATH + " --data '" + VESK_SOURCE_DIR +
                          "/data' --load ClimateTables,EnergyModel,ProjectOptions,ComplianceBook '" +
                          run.dir->File(kDrawing) + "' --script '" + scr + "' </dev/null 2>&1";
  run.status = officetest::RunCommand(cmd, &run.out);
  TempFolder conv;
  for (const auto& e : fs::directory_iterator(run.dir->Path()))
    if (e.path().extension() == ".docx") {
      const std::string txt = officeoracle::SofficeConvert(e.path().string(), "txt:Text", conv.Path(), "txt");
      run.texts[e.path().filename().string()] = txt.empty() ? std::string() : officetest::ReadText(txt);
    }
  return run;
}

// The "TestRep" rows: item | design value | requirement | conclusion.
struct SRow {
  std::string title, value, require, result;
};
std::vector<SRow> CheckRows(const std::string& out) {
  std::vector<SRow> rows;
  const size_t at = out.find("命令: TestRep\n");
  const size_t end = out.find("命令: ", at + 1);
  if (at == std::string::npos)
    return rows;
  for (const std::string& line : Split(out.substr(at, end == std::string::npos ? std::string::npos : end - at), "\n")) {
    const std::vector<std::string> f = Split(line, " | ");
    if (f.size() == 4)
      rows.push_back({f[0], f[1], f[2], f[3]});
  }
  return rows;
}
const SRow* FindRow(const std::vector<SRow>& rows, const std::string& title) {
  for (const SRow& r : rows)
    if (r.title == title)
      return &r;
  return nullptr;
}

// A limit of a standard's rows: the column `column` of the first row whose cells hold the given texts.
double Limit(const char* file, const std::map<std::string, std::string>& cells, const char* column) {
  for (const SourceCsvRow& r : ReadSourceRows(file)) {
    bool match = true;
    for (const auto& [name, text] : cells)
      match = match && r.count(name) && r.at(name) == text;
    if (match)
      return SourceNum(r.at(column));
  }
  ADD_FAILURE() << "no row of " << file;
  return 0.0;
}

// The figures of the widened sample, worked out from its dimensions.
struct SFigures {
  double northWin = 0.0, northWall = 0.0, bayWin = 0.0, bayWall = 0.0;
};
SFigures Figures(double northWidth, bool baySide) {
  const SSampleFigures sample = ResidentialSampleFigures();
  SFigures f;
  f.northWin = sample.rows[1].window * northWidth / testsupport::kSampleNorthWindowWidth; // every north window is widened
  f.northWall = sample.rows[1].envelope;
  // A bay window not counted by its opening: its glazed north side, in a wall piece of its size.
  if (baySide) {
    f.northWin += sample.baySideWindow;
    f.northWall += sample.baySideWindow;
  }
  // A north room (3.6 m wide, 3 m high) with one window 1.5 m high.
  f.bayWin = northWidth / 1000.0 * 1.5;
  f.bayWall = 3.6 * 3.0;
  return f;
}

// The first number of a text ("K=0.45; D=4.38" -> "0.45"), or of the text after `after`.
std::string FirstNumber(const std::string& text, const std::string& after = "") {
  size_t from = 0;
  if (!after.empty()) {
    from = text.find(after);
    if (from == std::string::npos)
      return {};
    from += after.size();
  }
  std::smatch m;
  const std::string rest = text.substr(from);
  return std::regex_search(rest, m, std::regex("[0-9]+\\.[0-9]+")) ? m.str() : std::string();
}

struct SCase {
  const char* name;
  const char* standard;
  const char* limits;       // the source file of the standard's limits
  std::map<std::string, std::string> ratioRow, shapeRow; // the cells of the north limit and the shape limit
  const char* shapeColumn;  // the shape limit's column (the sample has two storeys)
  double northWidth;        // mm
  bool baySide;             // the bay window's north side counts on the north facade (no opening rule)
  const char* script;
  std::vector<std::pair<std::string, std::vector<std::string>>> forms; // document, its fields "label\nvalue"
  bool bays;                // the standard judges the ratio per bay (JGJ 26-2018 4.2.3)
};

const SCase kCases[] = {
    {"JGJ 26-2018",
     "严寒和寒冷区居建2018.std",
     "JGJ26-2018-Limits.csv",
     {{"table", "4.1.4"}, {"zone", "寒冷地区(2区)"}, {"quantity", "窗墙面积比"}, {"condition", "朝向: 北"}},
     {{"table", "4.1.3"}, {"zone", "寒冷地区(2区)"}, {"quantity", "体形系数"}},
     "value_le3_storeys",
     2189.0,
     false, // 4.2.5: the bay window by its opening
     "TestRep\nBSB\nselect 1014 0\nOK\nBSBB\nOK\nJNBG\n0\n",
     // BSB's form names the worst bay; BSBB's the shape coefficient.
     {{"严寒和寒冷区居建2018审查表.docx", {"北向窗墙比\n{R}\n", "最不利开间窗墙比\n{B}(北向 "}},
      {"严寒和寒冷区居建2018审查表(2).docx", {"北向窗墙比\n{R}\n", "体形系数\n{S}\n"}}},
     true},
    {"GB 55015-2021",
     "居住建筑2021.std",
     "GB55015-2021-ResidentialLimits.csv",
     {{"table", "3.1.4"}, {"zone", "寒冷地区"}, {"row_condition", "朝向: 北"}},
     {{"table", "3.1.2"}, {"zone", "寒冷地区"}, {"column_condition", "≤3层"}},
     "value",
     2085.0,
     true,
     "TestRep\nBSB\nselect 1014 0\nOK\nJNBG\n0\n",
     // The form prints the check rows too: the shape coefficient's (the standard's requirement with
     // its limit after it), the window-ratio item's line.
     {{"建筑节能审查表2021.docx", {"北向窗墙比\n{R}\n", "体形系数\n{S}\n", "({SL})\n", "北向={R}\n"}}},
     false},
};

std::string Filled(std::string text, const std::map<std::string, std::string>& values) {
  for (const auto& [key, value] : values)
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
      text.replace(at, key.size(), value);
  return text;
}

TEST(FailingFigureDigitsRun, a_figure_just_above_its_limit_reads_apart_from_it_on_every_page) {
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  for (const SCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const SFigures f = Figures(c.northWidth, c.baySide);
    const double ratioLimit = Limit(c.limits, c.ratioRow, "value");
    const double shapeLimit = Limit(c.limits, c.shapeRow, c.shapeColumn);
    const double ratio = f.northWin / f.northWall, bay = f.bayWin / f.bayWall;
    // The hazard: each figure lies above its limit and reads as it at two decimals.
    ASSERT_GT(ratio, ratioLimit);
    ASSERT_TRUE(!c.bays || bay > ratioLimit);
    ASSERT_GT(kShape, shapeLimit);
    ASSERT_EQ(StrFormat("%.2f", ratio), StrFormat("%.2f", ratioLimit));
    ASSERT_TRUE(!c.bays || StrFormat("%.2f", bay) == StrFormat("%.2f", ratioLimit));
    ASSERT_EQ(StrFormat("%.2f", kShape), StrFormat("%.2f", shapeLimit));
    const std::map<std::string, std::string> texts = {
        {"{R}", StrFormat("%.3f", ratio)},  {"{B}", StrFormat("%.3f", bay)}, {"{S}", StrFormat("%.3f", kShape)},
        {"{RL}", StrFormat("%.2f", ratioLimit)}, {"{SL}", StrFormat("S≤%.2f", shapeLimit)}};

    const SRun& run = RunWidenedSample(c.standard, c.northWidth, c.script);
    ASSERT_EQ(run.status, 0) << run.out;
    const std::vector<SRow> rows = CheckRows(run.out);
    ASSERT_FALSE(rows.empty()) << run.out;

    // The check rows: the orientation, the item line, every north bay, the shape coefficient.
    const SRow* north = FindRow(rows, "窗墙面积比\\北向");
    ASSERT_NE(north, nullptr) << run.out;
    EXPECT_EQ(north->value, texts.at("{R}"));
    EXPECT_EQ(north->require, "≤" + texts.at("{RL}"));
    EXPECT_EQ(north->result, "不满足");
    const SRow* head = FindRow(rows, "窗墙面积比");
    ASSERT_NE(head, nullptr);
    EXPECT_NE(head->value.find("北向=" + texts.at("{R}")), std::string::npos) << head->value;
    const SRow* shape = FindRow(rows, "体形系数");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->value, texts.at("{S}"));
    EXPECT_NE(shape->require.find(texts.at("{SL}")), std::string::npos) << "the limit it judges: " << shape->require;
    EXPECT_EQ(shape->result, "不满足");
    int northBays = 0;
    for (const SRow& r : rows) {
      if (r.title.rfind("窗墙面积比\\开间\\北向", 0) == 0) {
        ++northBays;
        EXPECT_EQ(r.value, texts.at("{B}")) << r.title;
        EXPECT_EQ(r.result, "不满足") << r.title;
      }
      // A bay's ratio where it chose its K band reads as it does in its own row.
      if (r.title.find("北向开间外窗\\") != std::string::npos) {
        EXPECT_NE(r.require.find("(窗墙比=" + texts.at("{B}") + ")"), std::string::npos) << r.title << ": " << r.require;
      }
      // No row says "不满足" beside a figure that reads as the limit in its requirement.
      if (r.result == "不满足") {
        const std::string value = FirstNumber(r.value), limit = FirstNumber(r.require, r.require.find("≥") != std::string::npos ? "≥" : "≤");
        EXPECT_TRUE(value.empty() || value != limit) << r.title << " | " << r.value << " | " << r.require;
      }
    }
    EXPECT_EQ(northBays > 0, c.bays) << run.out;

    // The report: the ratio table's north row, the worst bay's row, the shape table.
    const auto report = run.texts.find("建筑节能计算报告.docx");
    ASSERT_NE(report, run.texts.end()) << run.out;
    const std::string& doc = report->second;
    const std::string northRow = StrFormat("\n北向\n%.2f\n%.2f\n", f.northWin, f.northWall) + texts.at("{R}") + "\n" +
                                 texts.at("{RL}") + "\n不满足\n";
    EXPECT_NE(doc.find(northRow), std::string::npos) << northRow << doc.substr(0, 4000);
    if (c.bays) {
      const std::string bayRow = StrFormat("\n%.2f\n%.2f\n", f.bayWin, f.bayWall) + texts.at("{B}") + "\n" +
                                 texts.at("{RL}") + "\n不满足\n";
      EXPECT_NE(doc.find("\n北向\n第1层 "), std::string::npos);
      EXPECT_NE(doc.find(bayRow, doc.find("\n北向\n第1层 ")), std::string::npos) << bayRow;
    }
    EXPECT_NE(doc.find("\n体形系数\n" + texts.at("{S}") + "\n"), std::string::npos) << doc.substr(0, 3000);
    EXPECT_NE(doc.find("(" + texts.at("{SL}") + ")"), std::string::npos) << "the shape row's limit";
    const std::string equal = "\n" + texts.at("{RL}") + "\n" + texts.at("{RL}") + "\n不满足\n";
    EXPECT_EQ(doc.find(equal), std::string::npos) << "a failing ratio printed as its limit";

    // The review forms.
    for (const auto& [name, fields] : c.forms) {
      const auto form = run.texts.find(name);
      ASSERT_NE(form, run.texts.end()) << name << "\n" << run.out;
      for (const std::string& field : fields)
        EXPECT_NE(form->second.find(Filled(field, texts)), std::string::npos)
            << name << ": " << Filled(field, texts) << "\n" << form->second;
    }
  }
}

// The words of the same run under GB 55015-2021: windows that are there but whose summer SHGC the
// table does not limit (寒冷B区, south at a ratio of 0.22: "—" in Table 3.1.9-2) read "不需要" in the
// check rows and the report, "无" only where the building lacks the part (no skylight); no requirement
// leaks the rule file's marker or its stand-in 10 for "no limit"; the conclusion table lists items,
// never a row under one ("可见光透射比\东向").
TEST(FailingFigureDigitsRun, no_requirement_reads_one_word_and_the_conclusion_table_lists_items) {
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  const SCase& c = kCases[1];
  bool southUnlimited = false;
  for (const SourceCsvRow& r : ReadSourceRows(c.limits))
    if (r.at("table") == "3.1.9-2" && r.at("zone") == "寒冷B区" && r.at("element") == "外窗" &&
        r.at("row_condition") == "窗墙面积比≤0.30" && r.at("quantity") == "太阳得热系数SHGC")
      southUnlimited = r.at("value_as_printed") == "—";
  ASSERT_TRUE(southUnlimited) << "the source's cell the case stands on";
  const SRun& run = RunWidenedSample(c.standard, c.northWidth, c.script);
  ASSERT_EQ(run.status, 0) << run.out;
  const std::vector<SRow> rows = CheckRows(run.out);
  const SRow* south = FindRow(rows, "外窗\\外窗太阳得热系数\\南向");
  ASSERT_NE(south, nullptr) << run.out;
  EXPECT_EQ(south->require, "SHGC(不限制)");
  EXPECT_EQ(south->value.rfind("SHGC=", 0), 0u) << "the windows are there: " << south->value;
  for (const SRow& r : rows) {
    if (r.require == "SHGC(不限制)" || r.title == "外窗\\外窗太阳得热系数") {
      EXPECT_EQ(r.result, "不需要") << r.title;
    }
    EXPECT_EQ(r.require.find('@'), std::string::npos) << r.title << ": " << r.require;
    EXPECT_EQ(r.require.find("10.00"), std::string::npos) << r.title << ": " << r.require;
  }
  const SRow* sky = FindRow(rows, "屋面天窗热工性能");
  ASSERT_NE(sky, nullptr);
  EXPECT_EQ(sky->value, "无");
  EXPECT_EQ(sky->result, "无") << "a part the building lacks";

  const auto report = run.texts.find("建筑节能计算报告.docx");
  ASSERT_NE(report, run.texts.end());
  const std::string& doc = report->second;
  EXPECT_NE(doc.find("\nSHGC(不限制)\n不需要\n"), std::string::npos) << "the report's SHGC table";
  EXPECT_EQ(doc.find("\nSHGC(不限制)\n无\n"), std::string::npos);
  const size_t table = doc.rfind("\n序号\n检查项\n结论\n");
  ASSERT_NE(table, std::string::npos) << doc.substr(doc.size() > 2000 ? doc.size() - 2000 : 0);
  bool vis = false;
  for (const std::string& line : Split(doc.substr(table), "\n")) {
    EXPECT_EQ(line.find('\\'), std::string::npos) << "an item of the conclusion table: " << line;
    vis = vis || line == "可见光透射比";
  }
  EXPECT_TRUE(vis) << doc.substr(table);
}

} // namespace failingdigits
