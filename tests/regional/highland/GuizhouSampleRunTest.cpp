// GuizhouSampleRunTest.cpp - the Guizhou consumption engine through cadhost on a copy of the
// residential sample placed in 贵州-贵阳: a test installation with a Guizhou standard whose
// performance rule holds a "TradeOff" item, the engine chosen by the project's calculation tool,
// constant radiation tables; "NHFX" prints qH and qR equal to the closed forms worked out here from
// the sample's element areas (tests/core/model/SampleFigures.h), its constructions and the city's
// weather record, and, answered yes, leaves the calculation book as a file LibreOffice reads.
#include "ProvincialSampleRun.h"

#include "../../platform/office/OfficeOracle.h"

#include "base/StrFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

namespace fs = std::filesystem;
// The tests of this file and the names they take from their suite's namespace.
namespace GuizhouSampleRunCases {

using namespace qhqrtest;
using namespace provsample;

namespace {

// The performance rule: its trade-off item holds the two limits of the report.
const char* const kRuleText = "RK-VESK-STD VERSION 1\n"
                              "TEMPLATE = \"贵州居建2005计算书.dot\";\n"
                              "ITEM TradeOff \"权衡判断\" {\n"
                              "    DECLARE \"限值-采暖耗热量指标\" LH PREC 2;\n"
                              "    DECLARE \"限值-空调耗冷量指标\" LC PREC 2;\n"
                              "    LH = 20.5;\n"
                              "    LC = 15;\n"
                              "    VALIDATE { REQ = 2; REF = \"权衡判断\"; DESC = \"设计建筑能耗不大于限值\"; }\n"
                              "}\n";

const provsample::SProvince kGuizhou = {"贵州居建2005-测试用.std", "贵州居建2005-测试用性能指标.rul", kRuleText,
                                        "SunRadGZ.ini", 4, "贵州", "贵阳", "QhQr贵州"};

} // namespace

// qH: the transmission through roof, walls, doors and the facade windows (the dormer's window looks
// up and is no facade window; the bay window's glazed sides face south and north) plus the
// infiltration of 0.6 of the volume, less the internal gain of 3.8 W/m². qR: the peak hour of the
// opaque gains (equivalent temperatures from each construction's lag and decrement), the door and
// window conduction and the window solar gains (diffuse on all windows, direct on those the sun is
// in front of), per m², with the cooling infiltration and the internal gain.
TEST(GuizhouSampleRun, nhfx_prints_the_indices_of_the_sample_and_leaves_the_book) {
  officetest::TempFolder dir;
  const std::string data = MakeInstall(dir, kGuizhou);
  const std::string prj = dir.File("prj");
  SProject p;
  MakeProject(data, prj, kGuizhou, p);
  ASSERT_FALSE(HasFatalFailure());
  std::string log;
  ASSERT_EQ(RunSampleAnalysis(data, prj, "HighlandRules", log), 0) << log;

  const SSampleFigures f = ResidentialSampleFigures();
  // Window areas per orientation, east, south, west, north.
  // The ratios' rows leave the bay's glazed sides out (JGJ 26-2018 counts the bay by its opening); this
  // standard's model keeps them as glass of the south and north facades.
  const double win[4] = {f.rows[2].window, f.rows[0].window + f.baySideWindow, f.rows[3].window,
                         f.rows[1].window + f.baySideWindow};
  const double winAll = win[0] + win[1] + win[2] + win[3];
  const double roofA = f.constructions.at("屋顶"), wallA = f.enclosure[0], doorA = f.enclosure[4];
  // The bay window's top slab counts as roof, its bottom slab as a floor over outside air.
  const double bayA = f.constructions.at("凸窗顶板");
  ASSERT_DOUBLE_EQ(bayA, f.constructions.at("凸窗底板"));
  ASSERT_NE(p.door, nullptr);
  const double kRoof = p.roof->OnlyGetUValue(), kWall = p.wall->OnlyGetUValue(), kDoor = p.door->OnlyGetUValue();
  // The starter library holds no door construction: the doors carry no K.
  const double kWin = QhQrBox::kWinK, sc = p.window->GetSC();
  const double a0 = f.buildingArea, v = f.volume * 0.60;
  auto rho = [&p](double t) { return p.pressure / 1013.25 * 1.2 / (1.0 + 0.0036609921288669233 * t); };

  const double kBay = p.bayTop->OnlyGetUValue() + p.bayBottom->OnlyGetUValue();
  const double sumKA = kRoof * roofA + kWall * wallA + kDoor * doorA + kWin * winAll + kBay * bayA;
  const double qH = sumKA * (18.0 - p.te) / a0 + (18.0 - p.te) * 0.28 * rho(p.te) * v / a0 - 3.8;

  auto te = [&p](int h) { return p.twp + kBeta[h] * (p.twg - p.twp) / 0.52; };
  double peak = std::numeric_limits<double>::lowest();
  for (int h = 0; h < 24; ++h) {
    // The slabs are no roof construction: they take the walls' absorptance.
    const double a = OpaqueGainRho(*p.roof, p.roofRho, roofA, h, te, true) +
                     OpaqueGainRho(*p.wall, p.wallRho, wallA, h, te, true) +
                     OpaqueGainRho(*p.bayTop, p.wallRho, bayA, h, te, true) +
                     OpaqueGainRho(*p.bayBottom, p.wallRho, bayA, h, te, true);
    const double b = (kDoor * doorA + kWin * winAll) * (te(h) - 26.0);
    double c = 0.0;
    if (h >= 6 && h <= 18) {
      c = winAll * kWinS * sc;
      for (int o = 0; o < 4; ++o)
        if (SunInFront(o, h, p.latitude))
          c += win[o] * kWinZ * sc;
    }
    peak = std::max(peak, a + b + c);
  }
  const double qR = peak / a0 + (p.twg - 26.0) * 0.28 * rho(p.twg) * v / a0 + 3.8;

  // Printed with 2 decimals; the model's areas are those of the figures within their tolerance.
  EXPECT_NEAR(Printed(log, "建筑面积(㎡):"), a0, 0.005) << log;
  EXPECT_NEAR(Printed(log, "耗热量指标qH(W/㎡):"), qH, 0.005 + kSampleFigureTol * qH) << log;
  EXPECT_NEAR(Printed(log, "耗冷量指标qR(W/㎡):"), qR, 0.005 + kSampleFigureTol * qR) << log;

  // Answered yes: the book is left in the project folder, and its heating index is the printed one.
  const std::string book = prj + "/贵州居建2005计算书.docx";
  ASSERT_TRUE(fs::exists(book)) << log;
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  officetest::TempFolder conv;
  const std::string txt = officeoracle::SofficeConvert(book, "txt:Text", conv.Path(), "txt");
  ASSERT_FALSE(txt.empty());
  const std::string text = officetest::ReadText(txt);
  EXPECT_NE(text.find(StrFormatC("%.2f", Printed(log, "耗热量指标qH(W/㎡):"))), std::string::npos) << text;
}

} // namespace GuizhouSampleRunCases
