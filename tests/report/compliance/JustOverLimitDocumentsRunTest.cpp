// JustOverLimitDocumentsRunTest.cpp - buildings whose judged figures lie just above their limits, by
// less than the last decimal a page prints, run through cadhost as a user runs them; every document
// the suite writes for them is read back by LibreOffice and held, table by table, against rules that
// know nothing of the writers:
//   - no failing row prints the digits of a limit it states ("南向 | 2.50 | K≤2.50 | 不满足"), and no
//     failing table prints the digits of the limit its requirement row states ("…(K≤0.30)") in its
//     figure columns (not a column headed 限值 or 要求): a failing figure is never printed as its limit;
//   - a table that fails against the limit of a just-over figure prints that figure as the check
//     judged it (0.302, 2.504 ...): no page prints, beside the failure, a figure the check did not
//     judge;
//   - a product printed with its factors ("Km=φ·K=1.4×0.251", "0.25 * 1.10 = 0.28") reads as the
//     product of the factors printed;
//   - the compliance report's facade tables print the north facade's ratio as the figure that chose
//     its windows' K band (0.304, in the band 0.30 < R ≤ 0.50, never 0.30) and as its own check
//     judged it, beside the north windows' K as judged.
// The check rows ("TestRep") and the mean-K dialog ("PJKZ") are read the same way.
//
// The buildings:
//   - the residential sample under JGJ 26-2018 in 北京 (2B): its north windows widened to 2189 mm (the
//     north facade and each north bay at 0.304 against 0.30), the roof's constructions entered at K
//     0.302 (against 0.30), the walls' K entered so that Km = φ·K is 0.351 (against 0.35), the window
//     product at 1.504 (against the north band's 1.50), the bay window's bottom plate (an
//     overhanging floor) at 0.352 (against 0.35), a stored shape coefficient of 0.5739 (against 0.57);
//   - the public sample under GB 55015-2021 (乙类) in 北京: the skylight product at K 2.504 and SHGC
//     0.404 (against 2.50 and 0.40), the walls and their columns at 0.603 (against 0.60), the window
//     product at 2.504 (against 2.50), the roof at 0.552 (against 0.55);
//   - the residential sample whose walls' Km is 0.603, against the trade-off bound 0.60 of the
//     performance report;
//   - the residential sample under GB 55015-2021 (居住建筑2021), its north facade at 0.304 against 0.30.
//
// The oracle: the limits from the standards' rows (JGJ26-2018-Limits.csv, JGJ26-2018-WallKCorrection.csv,
// GB55015-2021-PublicLimits.csv, GB55015-2021-ResidentialLimits.csv) read here on their own, the
// ratios from the sample's dimensions (tests/core/model/SampleFigures.h); each figure's text is its value at the one
// decimal more its limit needs ("%.3f"); the documents read by LibreOffice (its HTML of each .docx and
// .xlsx, cell by cell).
#include "core/SourceCsvTestUtil.h"
#include "core/model/SampleFigures.h"
#include "support/ScopedGlobals.h"

#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "settings/TWorkSet.h"

#include "platform/office/OfficeOracle.h"
#include "platform/office/OfficeTestSupport.h"
#include "report/writer/WriterTestSupport.h"

#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using writertest::TempFolder;

namespace justover {

// ---- reading the documents ----------------------------------------------------------------------

// A table as LibreOffice lays it out: rows of cell texts (blanks folded, merged cells once).
using STable = std::vector<std::vector<std::string>>;

std::string DecodeEntities(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out += text[i];
      continue;
    }
    const size_t semi = text.find(';', i);
    if (semi == std::string::npos || semi - i > 10) {
      out += text[i];
      continue;
    }
    const std::string name = text.substr(i + 1, semi - i - 1);
    static const std::map<std::string, std::string> kNamed = {
        {"lt", "<"}, {"gt", ">"}, {"amp", "&"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}};
    if (const auto n = kNamed.find(name); n != kNamed.end()) {
      out += n->second;
    } else if (name.size() > 1 && name[0] == '#') {
      const unsigned long code = name[1] == 'x' || name[1] == 'X' ? std::stoul(name.substr(2), nullptr, 16)
                                                                    : std::stoul(name.substr(1));
      // UTF-8 of the code point.
      if (code < 0x80) {
        out += static_cast<char>(code);
      } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
      } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
      } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
      }
    } else {
      out += text.substr(i, semi - i + 1);
    }
    i = semi;
  }
  return out;
}

std::string FoldBlanks(const std::string& text) {
  std::string out;
  bool blank = false;
  for (const char c : text) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
      blank = !out.empty();
      continue;
    }
    if (blank)
      out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

// The text of an HTML page, its tags dropped (a block's tag parts its text by a blank, a run's tag
// does not) and its blanks folded.
std::string HtmlText(const std::string& html) {
  static const std::set<std::string> kRuns = {"font", "span", "b", "i", "u", "a", "sup", "sub", "strong", "em"};
  std::string text;
  for (size_t i = 0; i < html.size();) {
    if (html[i] == '<') {
      const size_t close = html.find('>', i);
      if (close == std::string::npos)
        break;
      const std::string tag = AsciiLower(html.substr(i + 1, close - i - 1));
      const size_t from = tag.empty() || tag[0] != '/' ? 0 : 1;
      const std::string name = tag.substr(from, tag.find_first_of(" /", from) - from);
      i = close + 1;
      if (from == 0 && (name == "style" || name == "title")) {
        // The page's style sheet and title are no text of the document.
        const size_t end = AsciiLower(html).find("</" + name, i);
        i = end == std::string::npos ? html.size() : end;
        continue;
      }
      if (!kRuns.count(name))
        text += ' ';
      continue;
    }
    const size_t next = std::min(html.find('<', i), html.size());
    text += html.substr(i, next - i);
    i = next;
  }
  return FoldBlanks(DecodeEntities(text));
}

// The tables of an HTML page as LibreOffice writes it: <table>, <tr>, <td>/<th>; a line break inside a
// cell reads as a blank.
std::vector<STable> HtmlTables(const std::string& html) {
  std::vector<STable> done, open;
  std::string cell;
  bool inCell = false, inRow = false;
  for (size_t i = 0; i < html.size();) {
    if (html[i] != '<') {
      const size_t next = std::min(html.find('<', i), html.size());
      if (inCell)
        cell += html.substr(i, next - i);
      i = next;
      continue;
    }
    const size_t close = html.find('>', i);
    if (close == std::string::npos)
      break;
    std::string tag = AsciiLower(html.substr(i + 1, close - i - 1));
    i = close + 1;
    const bool end = !tag.empty() && tag[0] == '/';
    const std::string name = tag.substr(end ? 1 : 0, tag.find_first_of(" /", end ? 1 : 0) - (end ? 1 : 0));
    if (name == "table" && !end) {
      open.emplace_back();
    } else if (name == "table" && end && !open.empty()) {
      done.push_back(open.back());
      open.pop_back();
    } else if (name == "tr" && !open.empty()) {
      if (!end)
        open.back().emplace_back();
      inRow = !end;
    } else if ((name == "td" || name == "th") && inRow && !open.empty()) {
      if (!end) {
        cell.clear();
        inCell = true;
      } else if (inCell) {
        open.back().back().push_back(FoldBlanks(DecodeEntities(cell)));
        inCell = false;
      }
    } else if ((name == "br" || name == "p") && inCell) {
      cell += ' ';
    }
  }
  return done;
}

// ---- the buildings ------------------------------------------------------------------------------

// A command of a run: its name and script, and the plug-ins it needs (the check and report plug-ins
// by default).
struct SCommand {
  std::string name, script, load;
};

// A figure set just above its limit: what it is, its value and its limit (both as the standard's row
// and the fixture give them), and whether the limit is an upper one.
struct SJustOver {
  std::string what;
  double value = 0.0, limit = 0.0;
  // The figure as every page prints it beside its limit: one decimal more than the limit's two.
  std::string Text() const { return StrFormat("%.3f", value); }
  std::string LimitText() const { return StrFormat("%.2f", limit); }
};

struct SBuilding {
  std::string name, folder, drawing;
  std::string standard;                  // the project's standard file when not the sample's own
  double northWidth = 0.0;               // mm of the widened north windows; 0 leaves them
  std::map<std::string, double> entered; // construction group -> the K entered for its first construction
  double skylightSc = 0.0;               // the skylight product's shading coefficient entered (0: as shipped)
  double shape = 0.0;                    // a stored shape coefficient (0: none stored)
  std::vector<SCommand> commands;
  std::vector<SJustOver> figures;
  std::vector<std::string> documents;    // "<command>-<file>" every run must leave
};

// mm: the sample's north windows (C3N, C4N: 1260 wide, 1500 high); the width that makes the north
// facade and each north bay 0.304 (FailingFigureDigitsRunTest works it out from the sample's figures).
constexpr double kSampleNorthWidth = 1260.0, kNorthWidth = 2189.0;
// The sample's north facade and bays with the widened windows: 13.13 m² of window in 43.20 m² of
// facade, 3.28 m² in each 10.80 m² bay (the report's ratio tables print these areas).
constexpr double kNorthRatio = 2.189 * 1.5 * 4 / 43.2;
// A stored shape coefficient above 0.57 that reads 0.57 at two decimals, stored as the building data
// command stores its figures for a building of the sample's area and storeys.
constexpr double kShape = 0.5739, kVolume = 500.0, kArea = 138.24;
constexpr int kStoreys = 2;

bool WidenNorthWindows(const std::string& path, double width) {
  std::string text;
  if (!ReadFileBytes(path, text))
    return false;
  const std::string sampleWidth = StrFormat("<i c=\"41\" v=\"%.0f\" />", kSampleNorthWidth);
  int widened = 0;
  for (size_t at = text.find("<object class=\"TDbOpening\""); at != std::string::npos;
       at = text.find("<object class=\"TDbOpening\"", at + 1)) {
    const size_t end = text.find("</object>", at);
    const std::string block = text.substr(at, end - at);
    const bool north = block.find("<i c=\"50\" v=\"3.141592653589793\" />") != std::string::npos &&
                       (block.find("v=\"C3N\"") != std::string::npos || block.find("v=\"C4N\"") != std::string::npos);
    const size_t w = block.find(sampleWidth);
    if (!north || w == std::string::npos)
      continue;
    text.replace(at + w, sampleWidth.size(), StrFormat("<i c=\"41\" v=\"%.0f\" />", width));
    ++widened;
  }
  return widened == 4 && WriteFileAtomic(path, text);
}

// The column `column` of the first row of a standard's source whose cells hold the given texts.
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

const char* const kJgj = "JGJ26-2018-Limits.csv";
const char* const kGb = "GB55015-2021-PublicLimits.csv";
const char* const kZone2B = "寒冷B区(2B区)";

double JgjTable421(const char* element, const char* condition = "") {
  return Limit(kJgj, {{"clause", "4.2.1"}, {"zone", kZone2B}, {"element", element}, {"condition", condition}},
               "value_le3_storeys"); // the sample has two storeys
}

double GbPublic(const char* element, const char* quantity) {
  return Limit(kGb, {{"building_type", "乙类公共建筑"}, {"zone", "寒冷地区"}, {"element", element}, {"quantity", quantity}},
               "value");
}

// φ of Table B.0.1 for an externally insulated wall with bay windows (the sample has one) at the
// wall limit `limitK`.
double Phi(double limitK) {
  for (const SourceCsvRow& r : ReadSourceRows("JGJ26-2018-WallKCorrection.csv"))
    if (r.at("insulation") == "外保温" && r.at("window") == "凸窗" && std::fabs(SourceNum(r.at("Km_limit_W_m2K")) - limitK) < 1e-9)
      return SourceNum(r.at("phi"));
  ADD_FAILURE() << "no φ at " << limitK;
  return 1.0;
}

const std::vector<SCommand>& ResidentialCommands() {
  static const std::vector<SCommand> commands = {{"TestRep", "TestRep\n", ""},
                                                 {"JNBG", "JNBG\n0\n", ""},
                                                 {"XNBG", "XNBG\n", ""},
                                                 {"BSB", "BSB\nselect 1014 0\nOK\n", ""},
                                                 {"BSBB", "BSBB\nOK\n", ""},
                                                 {"PJKZ", "PJKZ\nA\nshow\nCancel\n", ""},
                                                 {"CQB", "CQB\npress 1203\nCancel\n", ""},
                                                 {"SZBG", "SZBG\n", "EnergyModel,CityLedger"}};
  return commands;
}

SBuilding ResidentialJustOver() {
  SBuilding b;
  b.name = "residential";
  b.folder = "residential";
  b.drawing = "residential-2storey.dwx";
  const double roof = JgjTable421("屋面"), wall = JgjTable421("外墙"), floor = JgjTable421("架空或外挑楼板");
  const double window = JgjTable421("外窗", "0.30<窗墙面积比≤0.50");
  const double ratio = Limit(kJgj, {{"clause", "4.1.4"}, {"zone", "寒冷地区(2区)"}, {"condition", "朝向: 北"}}, "value");
  const double shape = Limit(kJgj, {{"clause", "4.1.3"}, {"zone", "寒冷地区(2区)"}}, "value_le3_storeys");
  const double km = 0.351;
  b.northWidth = kNorthWidth;
  b.entered = {{"屋顶", 0.302}, {"凸窗顶板", 0.302}, {"外墙", km / Phi(wall)}, {"外窗", 1.504}, {"凸窗底板", 0.352}};
  b.shape = kShape;
  b.commands = ResidentialCommands();
  b.figures = {{"屋顶K", 0.302, roof},       {"外墙Km", km, wall},           {"架空或外挑楼板K", 0.352, floor},
               {"北向外窗K", 1.504, window}, {"北向窗墙比", kNorthRatio, ratio}, {"体形系数", kShape, shape}};
  b.documents = {"JNBG-建筑节能计算报告.docx", "XNBG-建筑节能计算报告.docx", "BSB-严寒和寒冷区居建2018审查表.docx",
                 "BSBB-严寒和寒冷区居建2018审查表.docx", "SZBG-深圳市-居住建筑节能计算书.docx", "CQB-Book1.xlsx"};
  return b;
}

SBuilding PublicJustOver() {
  SBuilding b;
  b.name = "public";
  b.folder = "public";
  b.drawing = "public-small.dwx";
  const char* transparentRoof = "屋顶透光部分(屋顶透光部分面积≤20%)";
  const double skyK = GbPublic(transparentRoof, "传热系数K"), skyShgc = GbPublic(transparentRoof, "太阳得热系数SHGC");
  const double wall = GbPublic("外墙(包括非透光幕墙)", "传热系数K"), roof = GbPublic("屋面", "传热系数K");
  const double window = GbPublic("单一立面外窗(包括透光幕墙)", "传热系数K");
  // SHGC = 0.87 SC, as the suite takes it from a product's shading coefficient.
  constexpr double kShgc = 0.404, kShgcPerSc = 0.87;
  b.entered = {{"天窗", 2.504}, {"外墙", 0.603}, {"梁柱", 0.603}, {"外窗", 2.504}, {"屋顶", 0.552}};
  b.skylightSc = kShgc / kShgcPerSc;
  b.commands = ResidentialCommands();
  b.figures = {{"天窗K", 2.504, skyK}, {"天窗SHGC", kShgc, skyShgc}, {"外墙K", 0.603, wall},
               {"外窗K", 2.504, window}, {"屋顶K", 0.552, roof}};
  b.documents = {"JNBG-建筑节能计算报告.docx", "XNBG-建筑节能计算报告.docx", "BSB-建筑节能审查表2021.docx",
                 "BSBB-建筑节能审查表2021.docx", "SZBG-深圳市-公共建筑节能计算书.docx", "CQB-Book1.xlsx"};
  return b;
}

SBuilding TradeOffWallJustOver() {
  SBuilding b;
  b.name = "trade-off wall";
  b.folder = "residential";
  b.drawing = "residential-2storey.dwx";
  const double bound = Limit(kJgj, {{"clause", "4.3.2"}, {"zone", kZone2B}, {"element", "外墙"}}, "value");
  const double km = 0.603;
  b.entered = {{"外墙", km / Phi(JgjTable421("外墙"))}};
  b.commands = {{"TestRep", "TestRep\n", ""}, {"JNBG", "JNBG\n0\n", ""}, {"XNBG", "XNBG\n", ""}, {"BSBB", "BSBB\nOK\n", ""}};
  b.figures = {{"外墙Km(权衡判断)", km, bound}};
  b.documents = {"JNBG-建筑节能计算报告.docx", "XNBG-建筑节能计算报告.docx", "BSBB-严寒和寒冷区居建2018审查表.docx"};
  return b;
}

// The residential sample under GB 55015-2021 (居住建筑2021) in 北京, its north windows widened so that
// the north facade, which under this standard also counts the bay window's glazed north side, is
// 0.304 against 0.30 (FailingFigureDigitsRunTest works the width out from the sample's figures).
SBuilding Gb55015ResidentialJustOver() {
  SBuilding b;
  b.name = "GB 55015-2021 residential";
  b.folder = "residential";
  b.drawing = "residential-2storey.dwx";
  b.standard = "居住建筑2021.std";
  constexpr double kWidth = 2085.0;
  const SSampleFigures sample = ResidentialSampleFigures();
  const double window = sample.rows[1].window * kWidth / kSampleNorthWidth + sample.baySideWindow;
  const double facade = sample.rows[1].envelope + sample.baySideWindow;
  const double limit = Limit("GB55015-2021-ResidentialLimits.csv",
                             {{"table", "3.1.4"}, {"zone", "寒冷地区"}, {"row_condition", "朝向: 北"}}, "value");
  b.northWidth = kWidth;
  b.commands = {{"TestRep", "TestRep\n", ""}, {"JNBG", "JNBG\n0\n", ""}, {"BSB", "BSB\nselect 1014 0\nOK\n", ""}};
  b.figures = {{"北向窗墙比", window / facade, limit}};
  b.documents = {"JNBG-建筑节能计算报告.docx", "BSB-建筑节能审查表2021.docx"};
  return b;
}

// ---- one run per building -----------------------------------------------------------------------

struct SRun {
  std::unique_ptr<TempFolder> keep;
  std::string log;                         // every command's output, each after "== <command>"
  std::map<std::string, std::string> docs; // "<command>-<file>" -> its path
  std::map<std::string, std::vector<STable>> tables; // the same -> its tables as LibreOffice reads them
  std::map<std::string, std::string> texts;          // the same -> its whole text
};

// Converts every file of `files` with the office program's filter `target` to HTML in one start.
void ConvertAll(const std::vector<std::string>& files, const std::string& target, const std::string& dir) {
  if (files.empty())
    return;
  std::string list;
  for (const std::string& f : files)
    list += " '" + f + "'";
  std::string out;
  officetest::RunCommand("HOME='" + dir + "' timeout -k 10 300 soffice -env:UserInstallation=file://" + dir +
                             "/profile --headless --norestore --nologo --convert-to '" + target + "' --outdir '" + dir +
                             "'" + list + " 2>&1",
                         &out);
}

const SRun& RunBuilding(const SBuilding& b) {
  static std::map<std::string, SRun> runs;
  SRun& run = runs[b.name];
  if (run.keep)
    return run;
  run.keep = std::make_unique<TempFolder>();
  TempFolder work;
  fs::copy(std::string(VESK_SOURCE_DIR) + "/samples/" + b.folder, work.Path(), fs::copy_options::recursive);
  if (b.northWidth > 0.0 && !WidenNorthWindows(work.File(b.drawing), b.northWidth)) {
    ADD_FAILURE() << "the sample's north windows were not widened";
    return run;
  }
  {
    ScopedAppRoot root(std::string(VESK_SOURCE_DIR) + "/data");
    TWorkSet ws;
    if (!ws.Open((work.Path() + "/").c_str(), 0)) {
      ADD_FAILURE() << "the sample's project settings";
      return run;
    }
    if (!b.standard.empty())
      ws.SetStdName(b.standard.c_str());
    // A figure entered for a construction, as a user types a product's or a construction's K.
    for (const auto& [group, k] : b.entered) {
      TMatStruct* st = ws.m_structLib.IndexStruct(0, group.c_str());
      if (!st) {
        ADD_FAILURE() << "no construction in the group " << group;
        return run;
      }
      st->SetUValue(k);
      if (group == "天窗" && b.skylightSc > 0.0)
        st->SetSC(b.skylightSc);
    }
    if (b.shape > 0.0) {
      CCurEnvSetting::BuildingStatData stored;
      stored.shapeCoe = b.shape;
      stored.volume = kVolume;
      stored.extSurfArea = b.shape * kVolume;
      stored.buildingArea = stored.areaAboveGround = kArea;
      stored.storeysAboveGround = kStoreys;
      ws.m_curEnvSetting.SetBuildingStatData(stored);
    }
    if (!ws.Save(0)) {
      ADD_FAILURE() << "the project settings were not saved";
      return run;
    }
  }
  for (const SCommand& c : b.commands) {
    const std::string scr = run.keep->File(c.name + ".scr");
    EXPECT_TRUE(WriteFileAtomic(scr, c.script));
    const std::string load = c.load.empty() ? "ClimateTables,EnergyModel,ProjectOptions,ComplianceBook" : c.load;
    const std::string cmd = "cd '" + work.Path() + "' && " + CADHOST_PATH + " --data '" + VESK_SOURCE_DIR +
                            "/data' --load " + load + " '" + work.File(b.drawing) + "' --script '" + scr +
                            "' </dev/null 2>&1";
    std::string out;
    EXPECT_EQ(officetest::RunCommand(cmd, &out), 0) << c.name << "\n" << out;
    run.log += "== " + c.name + "\n" + out;
    for (const auto& e : fs::directory_iterator(work.Path()))
      if (e.path().extension() == ".docx" || e.path().extension() == ".xlsx") {
        const std::string label = c.name + "-" + e.path().filename().string();
        const std::string to = run.keep->File(label);
        fs::rename(e.path(), to);
        run.docs[label] = to;
      }
  }
  if (!officeoracle::HaveSoffice())
    return run;
  TempFolder conv;
  std::vector<std::string> words, books;
  for (const auto& [label, path] : run.docs)
    (fs::path(path).extension() == ".docx" ? words : books).push_back(path);
  ConvertAll(words, "html:HTML (StarWriter)", conv.Path());
  ConvertAll(books, "html:HTML (StarCalc)", conv.Path());
  for (const auto& [label, path] : run.docs) {
    const std::string html = conv.Path() + "/" + fs::path(path).stem().string() + ".html";
    if (!fs::exists(html))
      continue;
    const std::string page = officetest::ReadText(html);
    run.tables[label] = HtmlTables(page);
    run.texts[label] = HtmlText(page);
  }
  return run;
}

// The lines of one command's output in the run's log.
std::vector<std::string> CommandLines(const SRun& run, const std::string& command) {
  const std::string head = "== " + command + "\n";
  const size_t at = run.log.find(head);
  if (at == std::string::npos)
    return {};
  const size_t end = run.log.find("\n== ", at + head.size());
  return Split(run.log.substr(at + head.size(), end == std::string::npos ? std::string::npos : end - at - head.size()), "\n");
}

// The check rows of "TestRep" as one table: item | design value | requirement | conclusion.
STable CheckRows(const SRun& run) {
  STable rows;
  for (const std::string& line : CommandLines(run, "TestRep")) {
    const std::vector<std::string> f = Split(line, " | ");
    if (f.size() == 4)
      rows.push_back(f);
  }
  return rows;
}

// ---- the rules ----------------------------------------------------------------------------------

// A limit stated in a cell: "≤0.30", "K≤2.50", "S≤0.57", "R≥1.50", "不应大于0.40": its sign and its
// digits.
struct SLimitText {
  bool upper = true;
  std::string digits;
};

const std::regex& LimitPattern() {
  static const std::regex pattern("(≤|≥|<=|>=|不应大于|不应小于|不大于|不小于)\\s*([0-9]+\\.[0-9]+)");
  return pattern;
}

std::vector<SLimitText> LimitsIn(const std::string& cell) {
  std::vector<SLimitText> limits;
  for (std::sregex_iterator m(cell.begin(), cell.end(), LimitPattern()), end; m != end; ++m)
    limits.push_back({(*m)[1] == "≤" || (*m)[1] == "<=" || (*m)[1] == "不应大于" || (*m)[1] == "不大于", (*m)[2]});
  return limits;
}

// The figures of a cell outside its limit texts ("K=0.302; 热桥：…" -> 0.302 ...).
std::vector<std::string> FiguresIn(const std::string& cell) {
  const std::string rest = std::regex_replace(cell, LimitPattern(), " ");
  static const std::regex figure("(^|[^0-9.])([0-9]+\\.[0-9]+)(?![0-9.])");
  std::vector<std::string> figures;
  for (std::sregex_iterator m(rest.begin(), rest.end(), figure), end; m != end; ++m)
    figures.push_back((*m)[2]);
  return figures;
}

// A verdict cell: the whole cell is the word.
bool Fails(const std::string& cell) { return cell == "不满足" || cell == "不适宜"; }

std::string RowText(const std::vector<std::string>& row) { return Join(row, " | "); }

// The columns whose header (first row) names limits: their cells are limits, not figures.
std::set<size_t> LimitColumns(const STable& table) {
  std::set<size_t> columns;
  if (!table.empty())
    for (size_t c = 0; c < table[0].size(); ++c)
      if (table[0][c].find("限值") != std::string::npos || table[0][c].find("要求") != std::string::npos)
        columns.insert(c);
  return columns;
}

bool HasVerdict(const std::vector<std::string>& row) {
  for (const std::string& cell : row)
    if (cell == "满足" || cell == "适宜" || Fails(cell))
      return true;
  return false;
}

// The figures of a row outside its limit texts and its limit columns.
std::vector<std::string> RowFigures(const std::vector<std::string>& row, const std::set<size_t>& limitColumns) {
  std::vector<std::string> figures;
  for (size_t c = 0; c < row.size(); ++c)
    if (!limitColumns.count(c))
      for (const std::string& f : FiguresIn(row[c]))
        figures.push_back(f);
  return figures;
}

// A failing figure never reads as its limit:
//   - a row with its own verdict and limit texts ("南向 | 2.504 | K≤2.50 | 不满足") that fails prints no
//     figure with its limits' digits;
//   - a table that fails and states its limits in rows of no verdict of their own (its "标准要求"
//     trailer: "…(K≤0.30)") prints no figure with those digits in its other rows.
void CheckTable(const std::string& where, const STable& table) {
  bool failure = false;
  std::set<std::string> tableLimits;
  for (const auto& row : table) {
    for (const std::string& cell : row)
      failure = failure || Fails(cell);
    if (!HasVerdict(row))
      for (const std::string& cell : row)
        for (const SLimitText& l : LimitsIn(cell))
          tableLimits.insert(l.digits);
  }
  if (!failure)
    return;
  const std::set<size_t> limitColumns = LimitColumns(table);
  for (size_t r = 0; r < table.size(); ++r) {
    const auto& row = table[r];
    const std::vector<std::string> figures = RowFigures(row, r > 0 ? limitColumns : std::set<size_t>());
    std::vector<SLimitText> own;
    for (const std::string& cell : row)
      for (const SLimitText& l : LimitsIn(cell))
        own.push_back(l);
    if (own.empty() || HasVerdict(row)) {
      for (const std::string& f : figures)
        EXPECT_EQ(tableLimits.count(f), 0u) << where << ": the figure " << f
                                            << " reads as the table's limit beside 不满足 in\n  " << RowText(row);
    }
    bool rowFails = false;
    for (const std::string& cell : row)
      rowFails = rowFails || Fails(cell);
    if (!rowFails)
      continue;
    for (const SLimitText& l : own)
      for (const std::string& f : figures)
        EXPECT_NE(f, l.digits) << where << ": the figure " << f << " reads as its limit beside 不满足 in\n  "
                               << RowText(row);
  }
}

// A document (or the check rows) with a table failing against the limit of just-over figures prints
// one of them as the check judged it, beside that table or in it.
void CheckJudgedFigures(const std::string& where, const std::vector<STable>& tables, const std::string& text,
                        const std::vector<SJustOver>& figures) {
  std::set<std::string> printed;
  for (const std::string& f : FiguresIn(text))
    printed.insert(f);
  for (const STable& table : tables) {
    bool failure = false;
    std::set<std::string> limits;
    for (const auto& row : table)
      for (const std::string& cell : row) {
        failure = failure || Fails(cell);
        for (const SLimitText& l : LimitsIn(cell))
          limits.insert(l.digits);
      }
    if (!failure)
      continue;
    for (const std::string& limit : limits) {
      std::vector<std::string> judged;
      for (const SJustOver& f : figures)
        if (f.LimitText() == limit)
          judged.push_back(f.Text());
      bool found = judged.empty();
      for (const std::string& j : judged)
        found = found || printed.count(j);
      EXPECT_TRUE(found) << where << ": a table failing against the limit " << limit << " and no figure "
                         << Join(judged, " or ") << " printed\n  " << RowText(table.front()) << " ...";
    }
  }
}

// Products printed with their factors read as the factors' product: "Km=φ·K=a×b" beside the figure
// it gives, "a * b = c".
void CheckProducts(const std::string& where, const std::string& text) {
  static const std::regex km("([0-9]+\\.[0-9]+)(?:; |（|\\()热桥：[^×]*?Km=φ·K=([0-9.]+)×([0-9.]+)");
  static const std::regex star("([0-9]+\\.[0-9]+) \\* ([0-9]+\\.[0-9]+) = ([0-9]+\\.[0-9]+)");
  const auto check = [&where](const std::string& product, const std::string& a, const std::string& b) {
    double x = 0.0, y = 0.0;
    ASSERT_TRUE(ParseDouble(a, x) && ParseDouble(b, y)) << a << " " << b;
    const size_t dot = product.find('.');
    const int decimals = dot == std::string::npos ? 0 : static_cast<int>(product.size() - dot - 1);
    EXPECT_EQ(StrFormat("%.*f", decimals, x * y + 1e-12), product) << where << ": " << a << "×" << b << " beside " << product;
  };
  for (std::sregex_iterator m(text.begin(), text.end(), km), end; m != end; ++m)
    check((*m)[1], (*m)[2], (*m)[3]);
  for (std::sregex_iterator m(text.begin(), text.end(), star), end; m != end; ++m)
    check((*m)[3], (*m)[1], (*m)[2]);
}

// Every rule on every table of every document and on the check rows.
void CheckDocuments(const SBuilding& b, const SRun& run) {
  const STable checks = CheckRows(run);
  ASSERT_FALSE(checks.empty()) << run.log;
  for (const auto& row : checks)
    CheckTable("TestRep", {row});
  std::string checkText;
  for (const auto& row : checks)
    checkText += RowText(row) + "\n";
  // Each check row is a check of its own: a row failing against a just-over figure's limit prints it.
  std::vector<STable> each;
  for (const auto& row : checks)
    each.push_back({row});
  CheckJudgedFigures("TestRep", each, checkText, b.figures);
  for (const SCommand& c : b.commands)
    for (const std::string& line : CommandLines(run, c.name))
      CheckProducts(c.name, line);
  for (const std::string& doc : b.documents) {
    EXPECT_TRUE(run.docs.count(doc)) << doc << " was not written\n" << run.log;
    EXPECT_TRUE(run.tables.count(doc)) << "LibreOffice did not read " << doc;
  }
  for (const auto& [doc, tables] : run.tables) {
    EXPECT_FALSE(tables.empty()) << doc;
    for (size_t t = 0; t < tables.size(); ++t)
      CheckTable(doc + " table " + std::to_string(t + 1), tables[t]);
    CheckJudgedFigures(doc, tables, run.texts.at(doc), b.figures);
    CheckProducts(doc, run.texts.at(doc));
  }
}

// The compliance report's tables of facades: each row "北向" prints, where they are given, the north
// ratio `ratio` in its column "窗墙比" and its windows' K `k` in its column "传热系数", as the checks
// judged them. The number of such rows. (The performance report judges the windows against one bound of
// Table 4.3.2-2 and the ratio against its own bound, which the ratio meets: it prints them as those
// checks do.)
int CheckNorthRows(const SRun& run, const std::string& ratio, const std::string& k) {
  int rows = 0;
  for (const auto& [doc, tables] : run.tables) {
    if (doc.rfind("JNBG-", 0) != 0)
      continue;
    for (const STable& t : tables) {
      if (t.empty())
        continue;
      size_t ratioCol = t[0].size(), kCol = t[0].size();
      for (size_t c = 0; c < t[0].size(); ++c) {
        if (t[0][c] == "窗墙比")
          ratioCol = c;
        if (t[0][c] == "传热系数")
          kCol = c;
      }
      if ((ratio.empty() || ratioCol == t[0].size()) && (k.empty() || kCol == t[0].size()))
        continue;
      for (const auto& row : t) {
        if (row.empty() || row[0] != "北向")
          continue;
        ++rows;
        if (!ratio.empty() && ratioCol < row.size()) {
          EXPECT_EQ(row[ratioCol], ratio) << doc << ": " << RowText(row);
        }
        if (!k.empty() && kCol < row.size()) {
          EXPECT_EQ(row[kCol], k) << doc << ": " << RowText(row);
        }
      }
    }
  }
  return rows;
}

// The hazard each figure stands for: above its limit, reading as it at the limit's two decimals.
void CheckHazard(const SBuilding& b) {
  for (const SJustOver& f : b.figures) {
    EXPECT_GT(f.value, f.limit) << f.what;
    EXPECT_EQ(StrFormat("%.2f", f.value), f.LimitText()) << f.what;
  }
}

} // namespace justover

using namespace justover;

// The skylight, the walls with their columns, the windows and the roof of the public sample, each just
// above its limit of GB 55015-2021: every document prints each figure as judged beside its failure.
TEST(JustOverLimitDocumentsRun, the_public_buildings_documents_print_every_failing_figure_apart_from_its_limit) {
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  const SBuilding b = PublicJustOver();
  CheckHazard(b);
  const SRun& run = RunBuilding(b);
  CheckDocuments(b, run);
  // The windows' K in every facade table of the report, also beside the SHGC the standard does not
  // limit: as the K check judged it.
  EXPECT_GE(CheckNorthRows(run, "", b.figures[3].Text()), 2) << "the K and SHGC tables";
  // The check itself: every figure fails against its limit, and reads as judged.
  const STable checks = CheckRows(run);
  for (const char* item : {"屋顶", "外墙", "屋顶透光部分热工性能", "外窗\\外窗传热系数\\南向"}) {
    bool seen = false;
    for (const auto& row : checks)
      if (row[0] == item) {
        seen = true;
        EXPECT_EQ(row[3], "不满足") << RowText(row);
      }
    EXPECT_TRUE(seen) << item << "\n" << run.log;
  }
}

// The residential sample with its roof, walls, windows, overhanging floor, north facade and bays and
// shape coefficient each just above its limit of JGJ 26-2018.
TEST(JustOverLimitDocumentsRun, the_residential_buildings_documents_print_every_failing_figure_apart_from_its_limit) {
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  const SBuilding b = ResidentialJustOver();
  CheckHazard(b);
  const SRun& run = RunBuilding(b);
  CheckDocuments(b, run);

  // The north facade's ratio chose its windows' K band (0.30 < R ≤ 0.50: K≤1.50), and its windows
  // fail that band's limit: the compliance report's tables of facades print the ratio that chose the
  // band, and the K as judged.
  EXPECT_GT(CheckNorthRows(run, b.figures[4].Text(), b.figures[3].Text()), 1) << "the ratio and the window tables";

  // The walls' Km reads 0.351 with its factors on every page that prints it: the check rows, the
  // reports, the label form and the mean-K dialog.
  const SJustOver& km = b.figures[1];
  static const std::regex treated("([0-9]+\\.[0-9]+)(?:; |（|\\()热桥：[^×]*?Km=φ·K=");
  int pages = 0;
  const auto countKm = [&](const std::string& where, const std::string& text) {
    for (std::sregex_iterator m(text.begin(), text.end(), treated), end; m != end; ++m) {
      ++pages;
      EXPECT_EQ((*m)[1], km.Text()) << where << ": " << m->str();
    }
  };
  for (const char* command : {"TestRep", "XNBG", "JNBG", "PJKZ"})
    for (const std::string& line : CommandLines(run, command))
      countKm(command, line);
  for (const auto& [doc, text] : run.texts)
    countKm(doc, text);
  EXPECT_GE(pages, 5) << "the check row, the mean-K dialog, both reports and the label form";
}

// The walls' Km just above the trade-off bound of the performance report: its rows and the factors
// beside it read 0.603 there, as judged.
TEST(JustOverLimitDocumentsRun, the_trade_off_reports_wall_prints_its_km_apart_from_the_bound) {
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  const SBuilding b = TradeOffWallJustOver();
  CheckHazard(b);
  const SRun& run = RunBuilding(b);
  CheckDocuments(b, run);
  const auto report = run.texts.find("XNBG-建筑节能计算报告.docx");
  ASSERT_NE(report, run.texts.end());
  EXPECT_NE(report->second.find("K=" + b.figures[0].Text() + "; 热桥："), std::string::npos)
      << "the performance report's walls";
}

// The north facade just above its limit under GB 55015-2021 (居住建筑2021): the check, the report and
// the standard's form print 0.304 beside the failure, and every window table of the report (K, SHGC,
// shading, visible transmittance) prints that ratio as the ratio check judged it.
TEST(JustOverLimitDocumentsRun, the_gb55015_residential_reports_window_tables_print_the_ratio_as_judged) {
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  const SBuilding b = Gb55015ResidentialJustOver();
  CheckHazard(b);
  const SRun& run = RunBuilding(b);
  CheckDocuments(b, run);
  EXPECT_GE(CheckNorthRows(run, b.figures[0].Text(), ""), 5) << "the ratio table and the four window tables";
}
