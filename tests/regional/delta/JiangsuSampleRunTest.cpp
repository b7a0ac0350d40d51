// JiangsuSampleRunTest.cpp - the Jiangsu consumption engine through cadhost on a copy of the
// residential sample placed in 江苏-南京: a test installation with a Jiangsu standard whose
// performance rule holds a "TradeOff" item asking for the report, the engine chosen by the
// project's calculation tool, constant radiation tables; "NHFX" prints qH and qR equal to the closed
// forms worked out here from the sample's element areas (tests/core/model/SampleFigures.h), its
// constructions, the city's record and the province's coefficients, and, answered yes, leaves the
// calculation book as a file LibreOffice reads.
#include "ProvincialSampleRun.h"

#include "provincial/JiangSuLookup.h"
#include "JiangSuPublishedTables.h"

#include "../../platform/office/OfficeOracle.h"

#include "base/StrFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>

namespace fs = std::filesystem;
// The tests of this file and the names they take from their suite's namespace.
namespace JiangsuSampleRunCases {

using namespace qhqrtest;
using namespace provsample;

namespace {

const char* const kRuleText = "RK-VESK-STD VERSION 1\n"
                              "TEMPLATE = \"江苏居建2008计算书.dot\";\n"
                              "ITEM TradeOff \"权衡判断\" {\n"
                              "    DECLARE \"输出计算报告\" OUT;\n"
                              "    OUT = 1;\n"
                              "}\n";

// The shipped row of 南京 has no heating-period mean temperature and no air-conditioning days, and
// its number is none of the province table's: the test gives the row values of its own.
const SProvince kJiangsu = {"江苏居建2008-测试用.std", "江苏居建2008-测试用性能指标.rul", kRuleText,
                            "SunRadJS.ini", 5, "江苏", "南京", "QhQr江苏", {{"hs_Avg_T", "4.5"}}, 40.0};

} // namespace

// qH: Σ εKA of roof (the bay window's top slab with it), the walls per orientation (the dormer's
// walls on theirs), the doors, the bay window's bottom slab (ε 1) and the facade windows (double
// glazing without shading), by the heating outdoor temperature, with the infiltration of 0.6 of the
// volume, less 3.8 W/m². qR: the mean of the 24 hourly indices: the opaque gains by the Jiangsu
// equivalent temperature, the door and window conduction, the window solar gains (direct on the
// facades the sun is in front of, diffuse on all, by the hourly cooling-load factors of a medium
// building), the infiltration by the hour, per m², plus 3.8 W/m². 南京 lies in the hot-summer
// cold-winter zone.
TEST(JiangsuSampleRun, nhfx_prints_the_indices_of_the_sample_and_leaves_the_book) {
  officetest::TempFolder dir;
  const std::string data = MakeInstall(dir, kJiangsu);
  const std::string prj = dir.File("prj");
  SProject p;
  MakeProject(data, prj, kJiangsu, p);
  ASSERT_FALSE(HasFatalFailure());
  std::string log;
  ASSERT_EQ(RunSampleAnalysis(data, prj, "DeltaRules", log), 0) << log;

  // The sample stands in the hot-summer-cold-winter zone.
  const auto& eps = jspub::kEpsilonHscw;
  const int weight = 1; // the project's building weight: medium

  const SSampleFigures f = ResidentialSampleFigures();
  using namespace SampleDims;
  const double slope = std::numbers::pi / 6.0;     // the sample's dormer, as SampleFigures.h draws it
  const SDormer dormer{1.2, 1.8, 0.9, 1.2, std::tan(slope), slope};
  const double doorA = f.enclosure[4];
  // Per orientation, east, south, west, north: windows, and the walls without windows and doors.
  // The ratios' rows leave the bay's glazed sides out (JGJ 26-2018 counts the bay by its opening); this
  // standard's model keeps them as glass of the south and north facades.
  const double win[4] = {f.rows[2].window, f.rows[0].window + f.baySideWindow, f.rows[3].window,
                         f.rows[1].window + f.baySideWindow};
  const double wall[4] = {f.rows[2].envelope - f.rows[2].window + dormer.Side(),
                          f.rows[0].envelope - f.rows[0].window - doorA + dormer.Front() - dormer.Window(),
                          f.rows[3].envelope - f.rows[3].window + dormer.Side(),
                          f.rows[1].envelope - f.rows[1].window};
  double winAll = 0.0, wallAll = 0.0;
  for (int o = 0; o < 4; ++o) {
    winAll += win[o];
    wallAll += wall[o];
  }
  ASSERT_PRED2(SampleFigureNear, wallAll, f.enclosure[0]);
  const double roofA = f.constructions.at("屋顶"), bayA = f.constructions.at("凸窗顶板");
  const double kRoof = p.roof->OnlyGetUValue(), kWall = p.wall->OnlyGetUValue();
  ASSERT_NE(p.door, nullptr);
  const double kDoor = p.door->OnlyGetUValue();
  ASSERT_DOUBLE_EQ(kDoor, kDoorK);
  const double kWin = QhQrBox::kWinK, sc = p.window->GetSC();
  const double kTop = p.bayTop->OnlyGetUValue(), kBottom = p.bayBottom->OnlyGetUValue();
  const double a0 = f.buildingArea, v = f.volume * 0.60;

  // The city is not in the province's own table: its record gives the temperatures.
  const int no = p.city->m_iNo;
  ASSERT_EQ(JiangSu::FindCity(*p.city), nullptr) << no;
  EXPECT_EQ(p.city->GetFullCityName(), "江苏-南京");
  EXPECT_NE(log.find(StrFormatC("城市'江苏-南京'(编号%d)不在江苏居建城市表中", no)), std::string::npos) << log;
  CQxcsItem record = *p.city;
  double te = 0.0;
  ASSERT_TRUE(record.GetHeatingPeriodAvgTemp(te));
  ASSERT_DOUBLE_EQ(te, 4.5);
  double sumEKA = eps[4] * (kRoof * roofA + kTop * bayA) + eps[1] * kDoor * doorA +
                  1.0 * kBottom * bayA;
  for (int o = 0; o < 4; ++o)
    sumEKA += eps[o] * kWall * wall[o] + jspub::kWinEpsilonDoubleUnshadedHscw * kWin * win[o];
  const double qH = sumEKA * (18.0 - te) / a0 + (18.0 - te) * 0.28 * 1.29 * v / a0 - 3.8;

  auto tout = [&p](int h) { return p.twp + 10.2 * kBeta[h]; };
  double sum = 0.0;
  for (int h = 0; h < 24; ++h) {
    // The slabs are no roof construction: they take the walls' absorptance.
    const double a = OpaqueGainRho(*p.roof, p.roofRho, roofA, h, tout, false) +
                     OpaqueGainRho(*p.wall, p.wallRho, wallAll, h, tout, false) +
                     OpaqueGainRho(*p.bayTop, p.wallRho, bayA, h, tout, false) +
                     OpaqueGainRho(*p.bayBottom, p.wallRho, bayA, h, tout, false);
    const double b = (kDoor * doorA + kWin * winAll) * (tout(h) - 26.0);
    double c = 0.0;
    for (int o = 0; o < 4; ++o) {
      const double clq = jspub::Clq(h, o, weight);
      const double sunlit = SunInFront(o, h, p.latitude) ? win[o] : 0.0;
      c += sunlit * clq * jspub::kD1Hscw[o] * sc + win[o] * clq * jspub::kD2Hscw[o] * sc;
    }
    const double inf = (tout(h) - 26.0) * 0.28 * 1.16 * 1.0 * v;
    sum += (a + b + c + inf) / a0 + 3.8;
  }
  const double qR = sum / 24.0;

  // Printed with 2 decimals; the model's areas are those of the figures within their tolerance.
  EXPECT_NEAR(Printed(log, "建筑面积(㎡):"), a0, 0.005) << log;
  EXPECT_NEAR(Printed(log, "耗热量指标qH(W/㎡):"), qH, 0.005 + kSampleFigureTol * qH) << log;
  EXPECT_NEAR(Printed(log, "耗冷量指标qR(W/㎡):"), qR, 0.005 + kSampleFigureTol * qR) << log;

  // Answered yes: the book is left in the project folder with the printed heating index.
  std::string book;
  for (const auto& e : fs::directory_iterator(prj))
    if (e.path().extension() == ".docx")
      book = e.path().string();
  ASSERT_FALSE(book.empty()) << log;
  EXPECT_NE(book.find("江苏居建"), std::string::npos) << book;
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  officetest::TempFolder conv;
  const std::string txt = officeoracle::SofficeConvert(book, "txt:Text", conv.Path(), "txt");
  ASSERT_FALSE(txt.empty());
  const std::string text = officetest::ReadText(txt);
  EXPECT_NE(text.find(StrFormatC("采暖期耗热量指标 qH\n%.2f\n", Printed(log, "耗热量指标qH(W/㎡):"))), std::string::npos)
      << text;
  // The row's air-conditioning days of the test, not a number of the province's table.
  EXPECT_NE(text.find("空调期天数：40 d"), std::string::npos) << text;
}

} // namespace JiangsuSampleRunCases
