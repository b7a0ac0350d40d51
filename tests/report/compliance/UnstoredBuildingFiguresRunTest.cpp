// UnstoredBuildingFiguresRunTest.cpp - no document prints a figure of the building data the project
// never stored: the shape coefficient, the volume and the external surface are the building-data
// command's ("SJTQ"), stored with the project when the user confirms them. Through cadhost on copies
// of the samples, as a user runs the commands: before "SJTQ" the review form ("BSBB") and the
// compliance report ("JNBG") print "－" and why where these figures stand, never the 0 kept in their
// place; after it, the figures. The public-building standard's shape check, whose limit table bands
// by the building's area, names no band of figures while the coefficient was never stored.
//
// The oracle: the documents read by LibreOffice; the sample's figures worked out from its dimensions
// (tests/core/model/SampleFigures.h).
#include "core/model/SampleFigures.h"

#include "platform/office/OfficeOracle.h"
#include "platform/office/OfficeTestSupport.h"
#include "report/writer/WriterTestSupport.h"

#include "base/FileIO.h"
#include "base/Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using writertest::TempFolder;

namespace {

// Why each figure is missing while the building data were never stored; the documents print "－" and
// the reason in brackets.
const std::string kNever = "尚未提取保存，请先用[数据提取]命令计算并确定保存";
const std::map<std::string, std::string> kWhy = {
    {"体形系数", "体形系数未计算: 工程的建筑数据(建筑面积、外表面积、建筑体积)" + kNever},
    {"建筑体积", "建筑体积未计算: 工程的建筑数据" + kNever},
    {"外表面积", "外表面积未计算: 工程的建筑数据" + kNever},
};
std::string Missing(const std::string& figure) { return "－（" + kWhy.at(figure) + "）"; }

// The sample in a folder of its own, the script run through cadhost; the run's output.
std::string RunSample(const TempFolder& dir, const char* sample, const char* drawing, const std::string& script,
                      int& status) {
  fs::copy(std::string(VESK_SOURCE_DIR) + "/samples/" + sample, dir.Path(), fs::copy_options::recursive);
  EXPECT_TRUE(WriteFileAtomic(dir.File("run.scr"), script));
  const std::string cmd = "cd '" + dir.Path() + "' && " + CADHOST_PATH + " --data '" + VESK_SOURCE_DIR +
                          "/data' --load ClimateTables,EnergyModel,ProjectOptions,ComplianceBook '" +
                          dir.File(drawing) + "' --script '" + dir.File("run.scr") + "' </dev/null 2>&1";
  std::string out;
  status = officetest::RunCommand(cmd, &out);
  return out;
}

// A document of the run as LibreOffice reads it.
std::string DocumentText(const TempFolder& dir, const std::string& name, const TempFolder& conv) {
  const std::string txt = officeoracle::SofficeConvert(dir.File(name), "txt:Text", conv.Path(), "txt");
  return txt.empty() ? std::string() : officetest::ReadText(txt);
}

// The line after the line `label` from `from` on (a table's label cell and the figure beside it);
// "(none)" without one.
std::string After(const std::string& text, const std::string& label, size_t from = 0) {
  const size_t at = text.find("\n" + label + "\n", from);
  if (at == std::string::npos)
    return "(none)";
  const size_t start = at + label.size() + 2;
  return text.substr(start, text.find('\n', start) - start);
}

// The requirement of the "体形系数" row of each "TestRep" of the run, in order.
std::vector<std::string> ShapeRequirements(const std::string& out) {
  std::vector<std::string> found;
  for (const std::string& line : Split(out, "\n")) {
    const std::vector<std::string> f = Split(line, " | ");
    if (f.size() == 4 && f[0] == "体形系数")
      found.push_back(f[2]);
  }
  return found;
}

bool NearPrinted(const std::string& printed, double want) {
  return std::fabs(std::atof(printed.c_str()) - want) <= 0.005 + kSampleFigureTol * want;
}

TEST(UnstoredBuildingFiguresRun, documents_print_no_building_figure_the_project_never_stored) {
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  TempFolder dir;
  int status = -1;
  const std::string out =
      RunSample(dir, "residential", "residential-2storey.dwx",
                "BSBB\nOK\nJNBG\n0\nSJTQ\npress 1089\nOK\nBSBB\nOK\nJNBG\n0\n", status);
  ASSERT_EQ(status, 0) << out;
  TempFolder conv;
  const SSampleFigures f = ResidentialSampleFigures();
  const std::map<std::string, double> stored = {
      {"体形系数", f.ShapeCoef()},
      {"建筑体积", f.volume + f.addVolume},
      {"外表面积", f.addSurfArea + f.roofArea + f.extFloorArea + f.sideArea}};
  // Before "SJTQ" the first form and report, after it the second ones.
  const struct {
    const char* when;
    const char* form;
    const char* report;
    bool storedYet;
  } runs[] = {
      {"never stored", "严寒和寒冷区居建2018审查表.docx", "建筑节能计算报告.docx", false},
      {"stored", "严寒和寒冷区居建2018审查表(2).docx", "建筑节能计算报告(2).docx", true},
  };
  for (const auto& r : runs) {
    SCOPED_TRACE(r.when);
    const std::string form = DocumentText(dir, r.form, conv);
    const std::string report = DocumentText(dir, r.report, conv);
    ASSERT_FALSE(form.empty() || report.empty()) << out;
    // Where each figure stands: the form's field, the report's building table and its shape section.
    const size_t section = report.find("\n外表面积\n");
    ASSERT_NE(section, std::string::npos) << report.substr(0, 3000);
    const std::vector<std::pair<std::string, std::string>> places = {
        {"体形系数", After(form, "体形系数")},
        {"建筑体积", After(report, "建筑体积（m³）")},
        {"外表面积", After(report, "外表面积（m²）")},
        {"外表面积", After(report, "外表面积", section - 1)},
        {"建筑体积", After(report, "建筑体积", section)},
        {"体形系数", After(report, "体形系数", section)},
    };
    for (const auto& [figure, printed] : places) {
      SCOPED_TRACE(figure);
      if (r.storedYet) {
        EXPECT_TRUE(NearPrinted(printed, stored.at(figure))) << printed << " against " << stored.at(figure);
      } else {
        EXPECT_EQ(printed, Missing(figure));
      }
    }
    EXPECT_EQ(form.find("\n0.00\n"), std::string::npos) << form;
  }
}

TEST(UnstoredBuildingFiguresRun, the_public_shape_check_names_no_band_while_the_coefficient_was_never_stored) {
  TempFolder dir;
  int status = -1;
  const std::string out = RunSample(dir, "public", "public-small.dwx", "TestRep\nSJTQ\npress 1089\nOK\nTestRep\n", status);
  ASSERT_EQ(status, 0) << out;
  const std::vector<std::string> rows = ShapeRequirements(out);
  ASSERT_EQ(rows.size(), 2u) << out;
  // Never stored: why, and no figure of a band (the area the table bands by, the zone, the 0 kept
  // for the coefficient).
  EXPECT_EQ(rows[0].rfind(kWhy.at("体形系数"), 0), 0u) << rows[0];
  EXPECT_EQ(rows[0].find("不在限值表"), std::string::npos) << rows[0];
  EXPECT_EQ(rows[0].find("建筑面积="), std::string::npos) << rows[0];
  // Stored: the coefficient chose no band of the table (the public sample lies below its area band),
  // and the row names the figures, the stored coefficient among them.
  EXPECT_NE(rows[1].find("不在限值表的任何一档内"), std::string::npos) << rows[1];
  EXPECT_EQ(rows[1].find("体形系数=－"), std::string::npos) << rows[1];
  EXPECT_NE(rows[1].find("体形系数=0."), std::string::npos) << rows[1];
}

} // namespace
