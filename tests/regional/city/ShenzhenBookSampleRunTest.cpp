// ShenzhenBookSampleRunTest.cpp - "SZBG" through cadhost on copies of the residential and the public
// sample: LibreOffice's text of the book holds the window-wall ratio rows, the openable-area rows of
// every room and the overall conclusions, each equal to what is worked out here from the samples'
// dimensions (tests/core/model/SampleFigures.h) and the book's limits.
#include "../../core/model/SampleFigures.h"
#include "../../platform/office/OfficeOracle.h"
#include "../../platform/office/OfficeTestSupport.h"

#include "city/SZLimits.h"

#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "settings/COpeningType.h"
#include "settings/TWorkSet.h"
#include "support/ScopedGlobals.h"

#include "base/StrFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* Verdict(bool pass) { return pass ? "满足" : "不满足"; }

// The text after `label` up to the end of its line.
std::string LineAfter(const std::string& text, const std::string& label, size_t from = 0) {
  const size_t at = text.find(label, from);
  if (at == std::string::npos)
    return "(no " + label + ")";
  const size_t start = at + label.size();
  return text.substr(start, text.find('\n', start) - start);
}

// The cells after `at`, one a line, `at` moved past them.
std::vector<std::string> Cells(const std::string& text, size_t& at, int n) {
  std::vector<std::string> cells;
  for (int i = 0; i < n && at != std::string::npos; ++i) {
    const size_t start = text.find('\n', at);
    if (start == std::string::npos)
      break;
    const size_t end = text.find('\n', start + 1);
    cells.push_back(text.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1));
    at = start + 1;
  }
  return cells;
}

double Num(const std::string& cell) {
  char* stop = nullptr;
  const double v = std::strtod(cell.c_str(), &stop);
  return stop == cell.c_str() ? std::nan("") : v;
}

// A copy of the sample `folder` with "SZBG" run on it; the book's text as LibreOffice reads it.
struct SBookRun {
  std::string log, text;
};

SBookRun RunBook(const officetest::TempFolder& dir, const char* folder, const char* drawing, const char* book) {
  fs::copy(std::string((std::string(VESK_SOURCE_DIR) + "/samples/")) + folder, dir.Path(), fs::copy_options::recursive);
  SBookRun run;
  const std::string cmd = "cd '" + dir.Path() + (std::string("' && ") + CADHOST_PATH + " --data '" + VESK_SOURCE_DIR + "/data' --load EnergyModel,CityLedger ") + drawing + " -c SZBG </dev/null 2>&1";
  EXPECT_EQ(officetest::RunCommand(cmd, &run.log), 0) << run.log;
  const std::string file = dir.File(book);
  EXPECT_TRUE(fs::exists(file)) << run.log;
  if (!fs::exists(file) || !officetest::HaveProgram("soffice"))
    return run;
  officetest::TempFolder conv;
  const std::string txt = officeoracle::SofficeConvert(file, "txt:Text", conv.Path(), "txt");
  EXPECT_FALSE(txt.empty());
  if (!txt.empty())
    run.text = officetest::ReadText(txt);
  return run;
}

// The window product a sample's project gives its windows (the window group's first construction):
// its name and K as the user entered them.
struct SWindowProduct {
  std::string name;
  double k = 0.0;
};

SWindowProduct WindowProductOf(const char* folder) {
  ScopedAppRoot root(std::string(VESK_SOURCE_DIR) + "/data/");
  TWorkSet ws;
  SWindowProduct product;
  if (!ws.Open((std::string(VESK_SOURCE_DIR) + "/samples/" + folder + "/").c_str(), 0))
    return product;
  if (const TMatStruct* window = ws.m_structLib.IndexStruct(0, "外窗")) {
    product.name = window->GetName();
    product.k = window->OnlyGetUValue();
  }
  return product;
}

// One orientation's window and envelope areas (m²), east to north as the book orders them.
struct SOrientArea {
  const char* name;
  double window, envelope;
};

// The ratio table: per orientation the window area, the wall without windows, the whole facade
// and the ratio, each at 3 decimals; the conclusions by the book's limits; in the comparison
// table the design ratio and the reference ratio (the design one, capped at the limit). Returns
// whether every ratio passes.
bool ExpectRatioRows(const std::string& text, SZVariant variant, const SOrientArea (&areas)[4]) {
  size_t at = text.find("窗墙面积比\n东\n");
  EXPECT_NE(at, std::string::npos) << text;
  if (at == std::string::npos)
    return false;
  at = text.find("\n东\n", at);
  bool all = true;
  for (const SOrientArea& o : areas) {
    SCOPED_TRACE(o.name);
    const std::vector<std::string> row = Cells(text, at, 5);
    EXPECT_EQ(row.size(), 5u);
    if (row.size() < 5)
      return false;
    const double ratio = o.window / o.envelope;
    EXPECT_EQ(row[0], o.name);
    EXPECT_PRED2(SampleFigureNear, Num(row[1]), o.window);
    EXPECT_PRED2(SampleFigureNear, Num(row[2]), o.envelope - o.window);
    EXPECT_PRED2(SampleFigureNear, Num(row[3]), o.envelope);
    EXPECT_NEAR(Num(row[4]), ratio, 0.0005 + kSampleFigureTol * ratio);
    const double limit = *SZLimit(variant, SZSection::kWinRatio, o.name);
    const bool pass = ratio <= limit;
    all = all && pass;
    EXPECT_EQ(LineAfter(text, std::string(o.name) + "向窗墙面积比结论："), Verdict(pass));
    // The comparison table: reference then design.
    if (o.window > 0.0) {
      size_t cmp = text.find(std::string("\n") + o.name + "向窗墙比\n");
      EXPECT_NE(cmp, std::string::npos) << o.name;
      if (cmp == std::string::npos)
        continue;
      ++cmp;
      const std::vector<std::string> values = Cells(text, cmp, 2);
      EXPECT_EQ(values.size(), 2u);
      if (values.size() < 2)
        continue;
      EXPECT_NEAR(Num(values[0]), std::min(ratio, limit), 0.0005 + kSampleFigureTol * ratio);
      EXPECT_NEAR(Num(values[1]), ratio, 0.0005 + kSampleFigureTol * ratio);
    }
  }
  return all;
}

// One room of the openable-area table: its openable area (m²) and floor area (m²).
struct SRoomOpen {
  double open, floor;
};

// Every room's row of the openable-area table: its openable area, floor area and share in per
// cent, found as many times as worked out; the conclusion by the book's room limit. Returns
// whether every room passes.
bool ExpectOpenAreaRows(const std::string& text, SZVariant variant, const std::vector<SRoomOpen>& rooms) {
  const size_t table = text.find("可开启面积比例（%）");
  const size_t end = text.find("外窗可开启面积比结论：");
  EXPECT_NE(table, std::string::npos) << text;
  EXPECT_NE(end, std::string::npos) << text;
  if (table == std::string::npos || end == std::string::npos)
    return false;
  const std::string rows = text.substr(table, end - table);
  const double limit = *SZLimit(variant, SZSection::kOpenArea, "房间");
  std::map<std::string, int> want;
  bool all = true;
  for (const SRoomOpen& r : rooms) {
    want[StrFormatC("\n%.3f\n%.3f\n%.0f\n", r.open, r.floor, 100.0 * r.open / r.floor)]++;
    all = all && r.open / r.floor >= limit;
  }
  for (const auto& [cells, n] : want) {
    int found = 0;
    for (size_t at = rows.find(cells); at != std::string::npos; at = rows.find(cells, at + 1))
      ++found;
    EXPECT_EQ(found, n) << cells << "---\n" << rows;
  }
  EXPECT_EQ(LineAfter(text, "外窗可开启面积比结论："), Verdict(all));
  return all;
}

} // namespace

// The residential sample (SampleFigures.h): two storeys of four rooms of 3.6 x 4.8 m on the wall
// axes, one window per room on the south or north wall, the entrance door in the south wall of the
// first room of each storey, on storey 1 a corner window at the south-east corner and a bay window
// on the west wall with both sides glazed. The bay's sides count on the south and north facades,
// as window and as wall (the figures of the calculation model, SampleFigures.h). The windows'
// opening types keep the openable share a new type is offered with; the entrance doors' type opens
// whole.
TEST(ShenzhenBookSampleRun, residential_book_holds_the_ratios_openable_areas_and_conclusions_of_the_sample) {
  officetest::TempFolder dir;
  const SBookRun run = RunBook(dir, "residential", "residential-2storey.dwx", "深圳市-居住建筑节能计算书.docx");
  EXPECT_NE(run.log.find("\n 输出完成."), std::string::npos) << run.log;
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  ASSERT_FALSE(run.text.empty());
  const std::string& text = run.text;

  const SSampleFigures f = ResidentialSampleFigures();
  const double side = 0.6 * 1.5;
  const SOrientArea areas[4] = {{"东", f.rows[2].window, f.rows[2].envelope},
                                {"南", f.rows[0].window, f.rows[0].envelope},
                                {"西", f.rows[3].window, f.rows[3].envelope},
                                {"北", f.rows[1].window, f.rows[1].envelope}};
  const bool ratios = ExpectRatioRows(text, SZVariant::kResidential, areas);
  // The mean ratio of the four facades, after the total row.
  double win = 0.0, env = 0.0;
  for (const SOrientArea& o : areas) {
    win += o.window;
    env += o.envelope;
  }
  EXPECT_NEAR(Num(LineAfter(text, "平均窗墙面积比：")), win / env, 0.0005 + kSampleFigureTol * win / env);

  using namespace SampleDims;
  const double W = 3.6, D = 4.8, floor = W * D;
  const double share = COpeningType().GetOpenRatio();
  const double w = Window(W) * share, door = Door(W), leg = 0.9 * 1.5 * share;
  const double bay = (1.8 * 1.5 + 2 * side) * share;
  const std::vector<SRoomOpen> rooms = {
      {w + door, floor}, {w + 2 * leg, floor}, {w + bay, floor}, {w, floor}, // storey 1
      {w + door, floor}, {w, floor},           {w, floor},       {w, floor}, // storey 2
  };
  const bool open = ExpectOpenAreaRows(text, SZVariant::kResidential, rooms);

  // The sample's only roof window is its dormer's, which is no skylight (the check rows say "屋面天窗
  // 无"): the skylight section has no figures and judges nothing, so its verdicts read "无".
  EXPECT_EQ(LineAfter(text, "天窗总面积（m²）："), "－");
  for (const char* verdict : {"天窗面积占屋顶面积比结论：", "天窗平均传热系数结论：", "天窗平均遮阳系数结论："})
    EXPECT_EQ(LineAfter(text, verdict), "无") << verdict;
  // The project lies in 北京: the book says it is judged against Shenzhen's limits all the same.
  EXPECT_NE(text.find("北京-北京（工程地点北京-北京不在本标准的适用地区（广东-深圳）内，按本标准的限值判定）"),
            std::string::npos)
      << text;
  EXPECT_NE(run.log.find("\n 注意：工程地点北京-北京不在本标准的适用地区（广东-深圳）内"), std::string::npos) << run.log;

  // No energy run on the copy: the comparison is not computed.
  EXPECT_EQ(LineAfter(text, "对比评定法节能率："), "未计算");
  EXPECT_EQ(LineAfter(text, "综合评定指标计算结果："), "未知结论");
  // The openable areas join both overall conclusions: a failing room fails both.
  ASSERT_FALSE(ratios && open) << "every check worked out here passes: the overall conclusions need the others";
  EXPECT_EQ(LineAfter(text, "规定性指标结论："), "不满足");
  EXPECT_EQ(LineAfter(text, "性能性指标结论："), "不满足");
}

// The public sample (SampleFigures.h): one storey of 3 x 2 rooms of 7.2 x 6 m on the wall axes, one
// window per room on the south or north wall, the entrance door in the south wall of the first room.
TEST(ShenzhenBookSampleRun, public_book_holds_the_ratios_openable_areas_and_conclusions_of_the_sample) {
  officetest::TempFolder dir;
  const SBookRun run = RunBook(dir, "public", "public-small.dwx", "深圳市-公共建筑节能计算书.docx");
  EXPECT_NE(run.log.find("\n 输出完成."), std::string::npos) << run.log;
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  ASSERT_FALSE(run.text.empty());
  const std::string& text = run.text;

  const SSampleFigures f = PublicSampleFigures();
  const SOrientArea areas[4] = {{"东", f.rows[2].window, f.rows[2].envelope},
                                {"南", f.rows[0].window, f.rows[0].envelope},
                                {"西", f.rows[3].window, f.rows[3].envelope},
                                {"北", f.rows[1].window, f.rows[1].envelope}};
  const bool ratios = ExpectRatioRows(text, SZVariant::kPublic, areas);

  using namespace SampleDims;
  const double W = 7.2, D = 6.0, floor = W * D;
  const double w = Window(W) * COpeningType().GetOpenRatio(), door = Door(W);
  const std::vector<SRoomOpen> rooms = {{w + door, floor}, {w, floor}, {w, floor}, {w, floor}, {w, floor}, {w, floor}};
  const bool open = ExpectOpenAreaRows(text, SZVariant::kPublic, rooms);

  // The project's window product (the sample's input): the K checks of the orientations with
  // windows compare its K with the book's limit at the orientation's window-wall ratio, those
  // without windows judge nothing ("无"); the window tables name the product with its K.
  const SWindowProduct product = WindowProductOf("public");
  ASSERT_GT(product.k, 0.0);
  for (const SOrientArea& o : areas) {
    SCOPED_TRACE(o.name);
    const std::string verdict = LineAfter(text, std::string(o.name) + "向外窗传热系数结论：");
    if (o.window <= 0.0) {
      EXPECT_EQ(verdict, "无") << "no windows there: nothing to judge";
      continue;
    }
    std::optional<double> limit;
    for (const SZLimitStep& step : SZLimitSteps(SZVariant::kPublic, SZSection::kWindow, "K(窗墙比)"))
      if (!limit && (step.open || o.window / o.envelope <= step.upTo))
        limit = step.value;
    ASSERT_TRUE(limit.has_value());
    EXPECT_EQ(verdict, Verdict(product.k <= *limit));
  }
  const size_t windows = text.find("外窗编号\n构造名称");
  ASSERT_NE(windows, std::string::npos);
  EXPECT_NE(text.find(product.name + "\n" + StrFormatC("%.3f", product.k), windows), std::string::npos);

  // The skylight of the roof (2 x 2 m) is the book's only skylight, its share of the roof's envelope
  // (skylights included) as the checks take it.
  EXPECT_PRED2([](const std::string& cell, double want) { return std::fabs(Num(cell) - want) <= 0.05 + 1e-9; },
               LineAfter(text, "天窗总面积（m²）："), f.skylight);
  EXPECT_NEAR(Num(LineAfter(text, "天窗面积占屋顶面积比例（%）：")), 100.0 * f.skylight / f.rows[5].envelope,
              0.05 + 100.0 * kSampleFigureTol * f.skylight / f.rows[5].envelope);

  EXPECT_EQ(LineAfter(text, "节能率："), "未计算");
  EXPECT_EQ(LineAfter(text, "权衡判断计算结果："), "未知结论");
  ASSERT_FALSE(ratios && open) << "every check worked out here passes: the overall conclusions need the others";
  EXPECT_EQ(LineAfter(text, "规定性指标结论："), "不满足");
  EXPECT_EQ(LineAfter(text, "性能性指标结论："), "不满足");
}
