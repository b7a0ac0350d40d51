// WinPerformanceSampleRunTest.cpp - the prescriptive report of the residential sample written through
// cadhost ("JNBG" answered "0" on a copy of the sample, the shipped rules and template) and read back
// by LibreOffice: its window section holds the whole-window table with the window area of each
// orientation worked out from the sample's dimensions (tests/core/model/SampleFigures.h), and the K and
// solar heat-gain coefficient of the window product the sample's project enters (its input) in every
// row: JGJ 26-2018 limits the SHGC, which the model takes as 0.87 x SC (the shading coefficient being
// relative to 3 mm clear glass, whose total solar transmittance is 0.87).
#include "core/model/SampleFigures.h"
#include "platform/office/OfficeOracle.h"
#include "report/writer/WriterTestSupport.h"

#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "settings/TWorkSet.h"
#include "support/ScopedGlobals.h"

#include "base/StrFormat.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;
using writertest::TempFolder;

namespace {

// The line after `at` (the next cell of a table read as text), `at` moved onto it.
std::string WinPerformanceSampleRunNextLine(const std::string& text, size_t& at) {
  const size_t start = text.find('\n', at);
  if (start == std::string::npos)
    return {};
  const size_t end = text.find('\n', start + 1);
  at = start + 1;
  return text.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
}

} // namespace

TEST(WinPerformanceSampleRun, the_sample_report_holds_the_window_areas_and_no_false_figures) {
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  TempFolder dir, conv;
  fs::copy((std::string(VESK_SOURCE_DIR) + "/samples/residential"), dir.Path(), fs::copy_options::recursive);
  // The window product of the project (the window group's first construction): its K and SHGC.
  std::string productK, productSc;
  {
    ScopedAppRoot root(std::string(VESK_SOURCE_DIR) + "/data/");
    TWorkSet ws;
    ASSERT_TRUE(ws.Open((dir.Path() + "/").c_str(), 0));
    TMatStruct* window = ws.m_structLib.IndexStruct(0, "外窗");
    ASSERT_NE(window, nullptr);
    productK = StrFormat("%.2f", window->OnlyGetUValue());
    productSc = StrFormat("%.2f", window->GetSC() * 0.87);
  }
  const std::string cmd = "cd '" + dir.Path() + (std::string("' && ") + CADHOST_PATH + " --data '" + VESK_SOURCE_DIR + "/data' --load EnergyModel,ComplianceBook '") + dir.File("residential-2storey.dwx") +
                          "' -c 'JNBG;0' </dev/null 2>&1";
  std::string log;
  ASSERT_EQ(officetest::RunCommand(cmd, &log), 0) << log;
  EXPECT_EQ(log.find("外窗热工性能（WinOverall）的输出程序尚未提供"), std::string::npos) << log;
  std::string doc;
  for (const auto& e : fs::directory_iterator(dir.Path()))
    if (e.path().extension() == ".docx")
      doc = e.path().string();
  ASSERT_FALSE(doc.empty()) << log;
  const std::string txt = officeoracle::SofficeConvert(doc, "txt:Text", conv.Path(), "txt");
  ASSERT_FALSE(txt.empty());
  const std::string text = officetest::ReadText(txt);
  EXPECT_EQ(text.find("【外窗的输出程序尚未提供"), std::string::npos);

  const size_t table = text.find("朝向\n面积\n传热系数\n综合太阳得热系数\n窗墙比");
  ASSERT_NE(table, std::string::npos) << text;
  const SSampleFigures want = ResidentialSampleFigures();
  const struct {
    const char* label;
    int row; // of the figures: south, north, east, west
  } rows[] = {{"南向", 0}, {"北向", 1}, {"东向", 2}, {"西向", 3}};
  size_t at = table;
  double total = 0.0;
  for (const auto& r : rows) {
    at = text.find(std::string("\n") + r.label + "\n", at);
    ASSERT_NE(at, std::string::npos) << r.label << text.substr(table);
    ++at;
    const double area = std::atof(WinPerformanceSampleRunNextLine(text, at).c_str());
    // The figures of the calculation model: the bay window's glazed sides count on the south and
    // north.
    const double fWin = want.rows[r.row].window;
    total += fWin;
    EXPECT_PRED2(SampleFigureNear, area, fWin) << r.label;
    const std::string k = WinPerformanceSampleRunNextLine(text, at), sc = WinPerformanceSampleRunNextLine(text, at);
    EXPECT_EQ(k, productK) << r.label;
    EXPECT_EQ(sc, productSc) << r.label;
  }
  at = text.find("\n综合平均\n", at);
  ASSERT_NE(at, std::string::npos);
  ++at;
  EXPECT_PRED2(SampleFigureNear, std::atof(WinPerformanceSampleRunNextLine(text, at).c_str()), total);
  EXPECT_EQ(WinPerformanceSampleRunNextLine(text, at), productK);
  EXPECT_EQ(WinPerformanceSampleRunNextLine(text, at), productSc);
  // The dormer's window (the roof row's window of the figures: no facade's), which looks south,
  // follows in a row of its own with its product's K and SHGC and no ratio of its own.
  at = text.find("\n老虎窗LHC1(南向)\n", at);
  ASSERT_NE(at, std::string::npos) << text.substr(table);
  ++at;
  EXPECT_PRED2(SampleFigureNear, std::atof(WinPerformanceSampleRunNextLine(text, at).c_str()), want.rows[5].window);
  EXPECT_EQ(WinPerformanceSampleRunNextLine(text, at), productK);
  EXPECT_EQ(WinPerformanceSampleRunNextLine(text, at), productSc);
  EXPECT_EQ(WinPerformanceSampleRunNextLine(text, at), "－");
}
