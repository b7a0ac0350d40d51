// DewCheckHostRunTest.cpp - "LDWD", "JLJC" and "FCYS" through cadhost on a copy of the sample house,
// driven by dialog scripts, against the values worked out here for the sample's constructions: the
// dew point by the Magnus formula, the corner temperature by the GB 50176-93 formula, and the inner
// surface of the first wall by its layers' resistance shares.
#include "platform/office/OfficeTestSupport.h"

#include "support/ScopedGlobals.h"

#include "app/SettingsLink.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "CQxcsItem.h"

#include "base/AdsOut.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>

namespace fs = std::filesystem;
using officetest::TempFolder;

namespace {

double MagnusDewPoint(double t, double phi) {
  const double pv = phi * 6.112 * std::exp(17.62 * t / (243.12 + t)); // hPa
  const double x = std::log(pv / 6.112);
  return pv >= 6.112 ? 243.12 * x / (17.62 - x) : 272.62 * x / (22.46 - x);
}

// The text of control `id` in the last "show" of the output (kind "edit"), or empty.
std::string Shown(const std::string& out, int id) {
  const std::regex re("edit " + std::to_string(id) + " \"([^\"]*)\"");
  std::string last;
  for (auto it = std::sregex_iterator(out.begin(), out.end(), re); it != std::sregex_iterator(); ++it)
    last = (*it)[1];
  return last;
}

class DewHostRun : public ::testing::Test {
protected:
  void SetUp() override {
    fs::copy((std::string(VESK_SOURCE_DIR) + "/samples/residential"), m_dir.Path(), fs::copy_options::recursive);
    ScopedProvider<ISettingsContext> link{g_SettingsContext, &CoreSettingsLink()};
    AdsOutCapture quiet;
    ASSERT_TRUE(m_ws.OpenWsFile(m_dir.File("qel_workset.ws"), 0));
  }
  // cadhost with a settings store of its own (the dialogs remember their values there).
  std::string Run(const std::string& commands, int& status, bool save = false) {
    const std::string cmd = "cd '" + m_dir.Path() + "' && XDG_CONFIG_HOME='" + m_dir.File("config") +
                            (std::string("' ") + CADHOST_PATH + " --data '" + VESK_SOURCE_DIR + "/data' --load EnergyModel,CheckTools " "residential-2storey.dwx -c '") + commands + "'" + (save ? " --save" : "") + " </dev/null 2>&1";
    std::string out;
    status = officetest::RunCommand(cmd, &out);
    return out;
  }
  TempFolder m_dir;
  TWorkSet m_ws;
};

TEST_F(DewHostRun, ldwd_and_the_corner_of_jljc_show_the_values_worked_out_for_the_sample) {
  int status = 0;
  const std::string out = Run("LDWD;;;JLJC;page 5;show;OK", status);
  EXPECT_EQ(status, 0) << out;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(out, m, std::regex("露点温度为([-0-9.]+)℃"))) << out;
  EXPECT_NEAR(AtofC(m[1].str()), MagnusDewPoint(18, 0.6), 0.1);

  // The first construction of the sorted list; R0 = 1/K with the surface resistances.
  ASSERT_TRUE(std::regex_search(out, m, std::regex("combo 1133 \\[0\\] 0:([^ |]+)"))) << out;
  TMatStruct* st = m_ws.m_structLib.GetStruct(m[1].str(), nullptr);
  ASSERT_NE(st, nullptr) << m[1].str();
  const double r0 = AtofC(Shown(out, 1125));
  EXPECT_NEAR(r0, 1.0 / st->OnlyGetUValue(), 1e-4);
  // te: the heating design temperature of the project's city, as the dialog took it from the
  // installation's weather table.
  const double te = AtofC(Shown(out, 1109));
  EXPECT_LT(te, 0.0);
  const double xi = r0 <= 0.4 ? 1.42 : r0 < 0.5 ? 1.72 : 1.73;
  EXPECT_EQ(Shown(out, 1130), StrFormat("%.2f", xi));
  const double theta = 18 - (18 - te) / r0 * 0.11 * xi;
  EXPECT_EQ(Shown(out, 1115), StrFormat("%.2f", theta));
  const double td = AtofC(Shown(out, 1114));
  EXPECT_NEAR(td, MagnusDewPoint(18, 0.6), 0.1);
  EXPECT_EQ(Shown(out, 1116), td > theta ? "结露!" : "不结露!");
}

TEST_F(DewHostRun, fcys_shows_the_layer_table_of_the_first_wall) {
  int status = 0;
  const std::string out = Run("FCYS;show;close", status);
  EXPECT_EQ(status, 0) << out;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(out, m, std::regex("combo 1133 \\[0\\] 0:([^ |]+)"))) << out;
  TMatStruct* st = m_ws.m_structLib.GetStruct(m[1].str(), nullptr);
  ASSERT_NE(st, nullptr);
  const long n = st->GetLayers().GetLength();
  // 2n + 5 rows: the last is "室内", the inner surface two above it.
  const std::regex row("\n    ([0-9]+) [0-9]+ \\|\\s+内表面 \\|  \\|  \\| ([-0-9.]+) \\|");
  ASSERT_TRUE(std::regex_search(out, m, row)) << out;
  EXPECT_EQ(AtoiC(m[1].str()), 2 * n + 2);
  double ri = 0, re = 0;
  st->CalcAirR(ri, re);
  const double te = AtofC(Shown(out, 1109));
  const double r0 = 1.0 / st->OnlyGetUValue();
  EXPECT_EQ(m[2].str(), StrFormat("%.2f", 18 - (18 - te) * ri / r0));
  EXPECT_NE(out.find(StrFormat("\n    %d %d |              室内", static_cast<int>(2 * n + 4), static_cast<int>(2 * n + 5))),
            std::string::npos)
      << out;
}

TEST_F(DewHostRun, fcys_places_the_layer_table_into_the_drawing) {
  int status = 0;
  const std::string out = Run("FCYS;press 16040;100,200;close", status, true);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("指定数据表插入点"), std::string::npos) << out;
  const std::string saved = officetest::ReadText(m_dir.File("residential-2storey.dwx"));
  const size_t at = saved.find("<object class=\"TDbSheet\"");
  ASSERT_NE(at, std::string::npos) << "the table entity is in the saved drawing";
  const std::string sheet = saved.substr(at, saved.find("</object>", at) - at);
  TMatStruct* st = m_ws.m_structLib.IndexStruct(0, "外墙");
  ASSERT_NE(st, nullptr);
  const long n = st->GetLayers().GetLength();
  EXPECT_NE(sheet.find("<i c=\"2\" v=\"" + st->GetName() + "\" />"), std::string::npos) << "titled by the construction";
  EXPECT_NE(sheet.find("<i c=\"10\" v=\"100 200 0\" />"), std::string::npos);
  EXPECT_NE(sheet.find(StrFormat("<i c=\"90\" v=\"%d\" />", static_cast<int>(2 * n + 6))), std::string::npos)
      << "the head row and the 2n + 5 rows of the table";
  EXPECT_NE(sheet.find("<i c=\"91\" v=\"12\" />"), std::string::npos);
  EXPECT_NE(sheet.find("v=\"             内表面\""), std::string::npos);
  EXPECT_NE(sheet.find("v=\"序号\""), std::string::npos);
}

} // namespace
