// WinRatioSampleRunTest.cpp - the prescriptive report of the residential sample written through
// cadhost ("JNBG" answered "0" on a copy of the sample, the shipped rules and template) and read back
// by LibreOffice: its window-to-wall ratio table holds the window and wall areas per orientation
// worked out from the sample's dimensions (tests/core/model/SampleFigures.h, the figures "TWinRatio"
// is held against), and each row the limit of the sample's standard (JGJ 26-2018 Table 4.1.4, cold
// zone, read from its source) with the verdict it gives for that ratio.
//
// The report's model is the calculation model "TWinRatio" reads too: bay windows converted as the
// standard treats them (JGJ 26-2018 4.2.5: by the opening), so the bay's front, as large as its
// opening, counts on the west facade and its two glazed sides on none. The table of each
// orientation's worst bay (clause 4.2.3: the ratio per bay) follows, with its room's window and wall
// areas worked out from the same dimensions. With the shipped row limit the window table follows.
#include "core/SourceCsvTestUtil.h"
#include "core/model/SampleFigures.h"
#include "platform/office/OfficeOracle.h"
#include "report/writer/WriterTestSupport.h"

#include "base/StrFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace fs = std::filesystem;
using writertest::TempFolder;

namespace {

// The number on the line after `at` (the next cell of a table read as text); NaN when none.
double NextCell(const std::string& text, size_t& at) {
  const size_t start = text.find('\n', at);
  if (start == std::string::npos)
    return std::nan("");
  const size_t end = text.find('\n', start + 1);
  at = start + 1;
  const std::string cell = text.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
  char* stop = nullptr;
  const double v = std::strtod(cell.c_str(), &stop);
  return stop == cell.c_str() ? std::nan("") : v;
}

} // namespace

TEST(WinRatioSampleRun, the_sample_report_holds_the_ratios_of_its_dimensions) {
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  TempFolder dir, conv;
  fs::copy((std::string(VESK_SOURCE_DIR) + "/samples/residential"), dir.Path(), fs::copy_options::recursive);
  const std::string cmd = "cd '" + dir.Path() + (std::string("' && ") + CADHOST_PATH + " --data '" + VESK_SOURCE_DIR + "/data' --load EnergyModel,ComplianceBook '") + dir.File("residential-2storey.dwx") +
                          "' -c 'JNBG;0' </dev/null 2>&1";
  std::string log;
  ASSERT_EQ(officetest::RunCommand(cmd, &log), 0) << log;
  std::string doc;
  for (const auto& e : fs::directory_iterator(dir.Path()))
    if (e.path().extension() == ".docx")
      doc = e.path().string();
  ASSERT_FALSE(doc.empty()) << log;
  const std::string txt = officeoracle::SofficeConvert(doc, "txt:Text", conv.Path(), "txt");
  ASSERT_FALSE(txt.empty());
  const std::string text = officetest::ReadText(txt);

  const size_t table = text.find("朝向\n窗面积(㎡)\n墙面积(㎡)\n窗墙比\n限值\n结论");
  ASSERT_NE(table, std::string::npos) << text;
  // The cold zone's (2, the sample's 2B) limits of Table 4.1.4 by orientation, from the source.
  std::map<std::string, double> limits;
  for (const SourceCsvRow& r : ReadSourceRows("JGJ26-2018-Limits.csv"))
    if (r.at("table") == "4.1.4" && r.at("zone") == "寒冷地区(2区)" && r.at("quantity") == "窗墙面积比")
      limits[r.at("condition")] = SourceNum(r.at("value"));
  ASSERT_EQ(limits.size(), 3u);
  const SSampleFigures want = ResidentialSampleFigures();
  const struct {
    const char* label;
    int row;             // of the figures: south, north, east, west
    const char* sector;  // of the table
  } rows[] = {{"南向", 0, "朝向: 南"}, {"北向", 1, "朝向: 北"}, {"东向", 2, "朝向: 东、西"}, {"西向", 3, "朝向: 东、西"}};
  bool anyFails = false;
  size_t at = table;
  for (const auto& r : rows) {
    at = text.find(std::string("\n") + r.label + "\n", at);
    ASSERT_NE(at, std::string::npos) << r.label << text.substr(table);
    ++at;
    const double win = NextCell(text, at), wall = NextCell(text, at), ratio = NextCell(text, at);
    const double fWin = want.rows[r.row].window, fWall = want.rows[r.row].envelope;
    EXPECT_PRED2(SampleFigureNear, win, fWin) << r.label;
    EXPECT_PRED2(SampleFigureNear, wall, fWall) << r.label;
    EXPECT_NEAR(ratio, fWin / fWall, 0.005 + 1e-9) << r.label;
    // The row's limit and the verdict it gives for the ratio of the dimensions, whole (GB/T
    // 8170-2008 4.3.1: never the ratio rounded to its printed decimals).
    const double limit = limits.at(r.sector);
    const bool fails = fWin / fWall > limit + 1e-9;
    anyFails = anyFails || fails;
    const std::string cells = StrFormat("\n%.2f\n%s\n", limit, fails ? "不满足" : "满足");
    EXPECT_EQ(text.substr(text.find('\n', at), cells.size()), cells) << r.label;
  }
  EXPECT_NE(text.find(std::string("结论\n") + (anyFails ? "不满足" : "满足"), at), std::string::npos)
      << text.substr(table);

  // The worst bay of each orientation, a room of 3.6 x 4.8 m, 3 m high, on storey 1 (storey 2 has
  // the same rooms without the bay and the corner windows): south the south-east room (its window
  // and the corner window's leg), north a room with its window, east the corner window's other leg,
  // west the bay window's opening (1.8 x 1.5 m) in the north-west room's wall.
  const size_t bays = text.find("朝向\n最不利开间\n窗面积(㎡)\n墙面积(㎡)\n窗墙比\n限值\n结论", table);
  ASSERT_NE(bays, std::string::npos) << text.substr(table);
  const double W = 3.6, D = 4.8, H = 3.0, window = std::min(1.5, 0.35 * W) * 1.5, leg = 0.9 * 1.5, bay = 1.8 * 1.5;
  const struct {
    const char* label;
    double win, wall;
    const char* sector;
  } worst[] = {{"南向", window + leg, W * H, "朝向: 南"},
               {"北向", window, W * H, "朝向: 北"},
               {"东向", leg, D * H, "朝向: 东、西"},
               {"西向", bay, D * H, "朝向: 东、西"}};
  at = bays;
  for (const auto& w : worst) {
    at = text.find(std::string("\n") + w.label + "\n第", at);
    ASSERT_NE(at, std::string::npos) << w.label << text.substr(bays);
    ++at;
    NextCell(text, at); // the bay's place, "第1层 ..."
    const double win = NextCell(text, at), wall = NextCell(text, at), ratio = NextCell(text, at);
    EXPECT_NEAR(win, w.win, 0.005 + 1e-9) << w.label;
    EXPECT_NEAR(wall, w.wall, 0.005 + 1e-9) << w.label;
    EXPECT_NEAR(ratio, w.win / w.wall, 0.005 + 1e-9) << w.label;
    EXPECT_NEAR(NextCell(text, at), limits.at(w.sector), 1e-9) << w.label;
  }
  // The window table, under its heading before the next section: no message in its place.
  const size_t windows = text.find("\n外窗表\n", at);
  ASSERT_NE(windows, std::string::npos) << text.substr(table);
  EXPECT_LT(windows, text.find("\n屋面天窗\n", at));
  EXPECT_EQ(text.find("如要输出，请修改文件vesk.ini。"), std::string::npos) << text.substr(table);
}
