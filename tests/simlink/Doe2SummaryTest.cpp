// Doe2SummaryTest.cpp - the calculation summary of a run on copies of the synthetic report fixtures
// (reports/README.md): every number worked out here from the values placed in the fixture, the
// summary appended to the report without creating it, the annual results saved beside the project.
#include "Doe2TestSupport.h"

#include "model/CBEPUData.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"

#include <algorithm>

namespace {

namespace fs = std::filesystem;

std::string TrimBlanksForTest(const std::string& s) {
  const size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

const std::string kDoe2SummaryReports = std::string(VESK_SOURCE_DIR) + "/tests/simlink/reports/";

// Values placed in full.out and coal.out.
constexpr double kDoe2SummaryFileArea = 1234.5;                   // BUILDING TOTALS, m²
constexpr double kDoe2SummarySsdCool = 61.25, kDoe2SummarySsdHeat = -47.5;   // SS-D TOTAL, MWh (table B1 of a residential project)
constexpr double kDoe2SummarySsdThird = 12.5;
constexpr double kLights = 21000, kEquip = 15000, kDoe2SummaryHeat = 9000, kCool = 18000, kPumps = 3000, kFans = 4000; // kWh
constexpr double kHeat2 = 250;                          // second meter: therms (full) or tonnes (coal)

class Doe2Summary : public Doe2Fixture {
protected:
  Doe2Summary() { doe2.m_strWeaFile.clear(); }
  // A copy of a fixture in the project folder as the run's report; with `dropArea` the
  // BUILDING TOTALS line is taken out.
  std::string UseReport(const char* name, bool dropArea = false) {
    std::string text;
    EXPECT_TRUE(ReadFileBytes(kDoe2SummaryReports + name, text));
    if (dropArea) {
      const size_t at = text.find("BUILDING TOTALS");
      const size_t start = text.rfind('\n', at) + 1, end = text.find('\n', at) + 1;
      text.erase(start, end - start);
    }
    const std::string path = m_root.Path() + "/run.out";
    EXPECT_TRUE(WriteFileAtomic(path, text));
    doe2.m_strReportFile = path;
    return text;
  }
  void Standard(const std::string& doe2Lines) {
    m_root.Write("sys/STD/s.std", "[DOE2]\n" + doe2Lines);
    ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(m_root.Path() + "/sys/STD/s.std"));
  }
  std::string AnnualFile() const { return m_root.Path() + "/" + ws.m_curEnvSetting.GetPrjName(0) + ".dornres"; }

  // The summary expected for an area (0: none written, values per 1 m²), the standard's switches
  // and the heating meter.
  static std::string Expected(double area, bool equip, bool fans, bool coal) {
    std::string s = "\n\n计算城市:北京\n";
    double perArea = 1.0;
    if (area > 0) {
      s += StrFormat("建筑面积:%.1fm2\n", area);
      perArea = area;
    }
    s += "表B1 建筑负荷结果：\n";
    s += StrFormat("  单位建筑面积制冷负荷(MWH):\t%.6f\n", kDoe2SummarySsdCool / perArea);
    s += StrFormat("  单位建筑面积制热负荷(MWH):\t%.6f\n", -kDoe2SummarySsdHeat / perArea);
    s += StrFormat("  单位建筑面积照明&设备用电量(MWH):\t%.6f\n", kDoe2SummarySsdThird * 0.001 / perArea);
    s += "表B2 建筑系统运行能耗结果：\n";
    s += "  耗电量：照明(kWH):\t21000\n";
    if (equip)
      s += "  耗电量：电器设备(kWH):\t15000\n";
    s += "  耗电量：采暖设备(kWH):\t9000\n";
    s += "  耗电量：制冷设备(kWH):\t18000\n";
    s += "  耗电量：水泵(kWH):\t3000\n";
    if (fans)
      s += "  耗电量：风机(kWH):\t4000\n";
    const double total = kLights + kDoe2SummaryHeat + kCool + kPumps + (equip ? kEquip : 0) + (fans ? kFans : 0);
    s += StrFormat("  耗电量：合计(kWH):\t%.0f\n", total);
    if (coal)
      s += StrFormat("  煤：采暖设备(吨):\t250    %.0f(Therm)\n", kHeat2 * 1000 / 1.329 * 10.814 / 29.3);
    else
      s += "  天然气：采暖设备(THERM):\t250\n";
    s += StrFormat("  总能耗折算成电(kWH):\t%.3f\n", total + kHeat2);
    return s;
  }

  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet};
  AdsOutCapture out;
};

TEST_F(Doe2Summary, appended_to_the_report_by_the_standards_switches_and_the_heating_meter) {
  struct Case {
    const char* report;
    bool dropArea;
    const char* switches;
    bool equip, fans, coal;
  };
  const Case cases[] = {
      {"full.out", false, "", false, false, false},
      {"full.out", false, "CalcVentFansEnergy=1\nCalcMiscEquipEnergy=1\n", true, true, false},
      {"full.out", false, "CalcMiscEquipEnergy=1\n", true, false, false},
      {"coal.out", false, "CalcVentFansEnergy=1\n", false, true, true},
      {"full.out", true, "", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.report) + (c.dropArea ? " without area " : " ") + c.switches);
    Standard(c.switches);
    const std::string before = UseReport(c.report, c.dropArea);
    fs::remove(AnnualFile());
    out.Clear();
    ASSERT_TRUE(doe2.WriteCalcSummary(false, true));
    const std::string s = Expected(c.dropArea ? 0.0 : kDoe2SummaryFileArea, c.equip, c.fans, c.coal);
    std::string after;
    ASSERT_TRUE(ReadFileBytes(doe2.m_strReportFile, after));
    EXPECT_EQ(after, before + Cp936FromUtf8Lossy("\n\n" + s));
    EXPECT_EQ(out.Text().find("计算城市"), std::string::npos) << "not printed";
    CBEPUData saved;
    ASSERT_TRUE(saved.LoadFromFile(AnnualFile().c_str())) << AnnualFile();
    EXPECT_DOUBLE_EQ(saved.AreaLights, kLights);
    EXPECT_DOUBLE_EQ(saved.SpaceHeat2, kHeat2);
    EXPECT_EQ(saved.b80, c.coal);
  }
}

TEST_F(Doe2Summary, printed_only_leaves_the_report_as_it_was) {
  Standard("");
  const std::string before = UseReport("full.out");
  ASSERT_TRUE(doe2.WriteCalcSummary(true, false));
  EXPECT_NE(out.Text().find(Expected(kDoe2SummaryFileArea, false, false, false)), std::string::npos) << out.Text();
  std::string after;
  ReadFileBytes(doe2.m_strReportFile, after);
  EXPECT_EQ(after, before);
  EXPECT_TRUE(fs::exists(AnnualFile()));
}

TEST_F(Doe2Summary, a_report_that_cannot_be_opened_is_named_and_nothing_is_saved) {
  Standard("");
  // A report that vanished after the readers: the summary has no file to append to and makes none.
  UseReport("full.out");
  const std::string gone = m_root.Path() + "/gone.out";
  doe2.m_strReportFile = gone;
  fs::remove(AnnualFile());
  EXPECT_FALSE(doe2.WriteCalcSummary(false, true));
  EXPECT_NE(out.Text().find("\n无法打开文件" + gone + "!"), std::string::npos) << out.Text();
  EXPECT_FALSE(fs::exists(gone)) << "never created";
  EXPECT_FALSE(fs::exists(AnnualFile()));
}

// A BEPU figure the report printed as stars, text or "nan" is missing: the summary shows "－" for it
// and for every sum made from it, names the line, and keeps no annual record (not even the one of
// an earlier run, which would pass for this one's).
TEST_F(Doe2Summary, a_field_that_is_no_number_is_shown_missing_and_no_record_is_kept) {
  Standard("");
  const struct {
    const char* label;
    const char* field; // 14 characters at column 47
    const char* shown; // the summary line of the figure
    const char* why;   // what the message says of it
  } table[] = {
      {"SPACE COOL", "         *****", "  耗电量：制冷设备(kWH):\t－\n", "不是数字"},
      {"AREA LIGHTS", "      #GARBAGE", "  耗电量：照明(kWH):\t－\n", "不是数字"},
      {"PUMPS & MISC", "           nan", "  耗电量：水泵(kWH):\t－\n", "不是数字"},
      // A number no 14-character field of the report prints (it was taken as 1e+102 kWh).
      {"SPACE COOL", "         1e+99", "  耗电量：制冷设备(kWH):\t－\n", "超出范围"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.label);
    // A record of an earlier, sound run.
    UseReport("full.out");
    ASSERT_TRUE(doe2.WriteCalcSummary(false, false));
    ASSERT_TRUE(fs::exists(AnnualFile()));
    // The damaged report.
    std::string text = UseReport("full.out");
    const size_t at = text.find("    " + std::string(row.label));
    ASSERT_NE(at, std::string::npos);
    text.replace(at + 47, 14, row.field);
    ASSERT_TRUE(WriteFileAtomic(doe2.m_strReportFile, text));
    const int line = static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n')) + 1;
    out.Clear();
    ASSERT_TRUE(doe2.WriteCalcSummary(true, false));
    EXPECT_NE(out.Text().find(StrFormat("run.out：第%d行：“%s”%s", line, TrimBlanksForTest(row.field).c_str(),
                                        row.why)),
              std::string::npos)
        << out.Text();
    EXPECT_NE(out.Text().find(row.shown), std::string::npos) << out.Text();
    EXPECT_NE(out.Text().find("  耗电量：合计(kWH):\t－\n"), std::string::npos) << out.Text();
    EXPECT_NE(out.Text().find("  总能耗折算成电(kWH):\t－\n"), std::string::npos) << out.Text();
    EXPECT_EQ(out.Text().find("\t0\n"), std::string::npos) << "no figure reads as 0";
    EXPECT_FALSE(fs::exists(AnnualFile()));
  }
}

} // namespace
