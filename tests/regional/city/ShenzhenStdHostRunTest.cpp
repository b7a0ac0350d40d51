// ShenzhenStdHostRunTest.cpp - a project under a Shenzhen standard through cadhost: "JNBG" and the
// report button of "JNJC" hand the work to the city book, which is left in the project folder; its
// wall table (read by LibreOffice) holds the layers, resistances and K computed here from the
// sample's constructions.
#include "../../platform/office/OfficeOracle.h"
#include "../../platform/office/OfficeTestSupport.h"

#include "city/SZLimits.h"

#include "support/DataFolderCopy.h"
#include "support/ScopedGlobals.h"

#include "app/SettingsLink.h"
#include "settings/CEGlobalSetting.h"
#include "library/TMatLayer.h"
#include "library/TMatStruct.h"
#include "library/TMultiMat.h"
#include "library/TMaterial.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The name of the fixture standard: the shipped residential standard's settings under a name that
// makes it a Shenzhen standard. The Shenzhen limits are the book's own, not the standard file's.
constexpr const char* kFixtureStd = "深圳居建2005-测试用.std";

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Gbk(const std::string& utf8) {
  std::string out;
  EXPECT_TRUE(Cp936FromUtf8(utf8, out));
  return out;
}

// A copy of the shipped data with the fixture standard beside the shipped ones, and the label mode
// switched on so that the working set's own standard name is the one in force.
std::string MakeShenzhenData(const officetest::TempFolder& dir) {
  const std::string data = dir.File("data");
  testsupport::CopyDataFolder((std::string(VESK_SOURCE_DIR) + "/data"), data);
  fs::copy_file(data + "/sys/STD/严寒和寒冷区居建2010.std", data + "/sys/STD/" + kFixtureStd);
  const std::string ini = data + "/sys/vesk.ini";
  std::string text = Slurp(ini);
  const std::string off = Gbk("能效标识=0"), on = Gbk("能效标识=1");
  const size_t at = text.find(off);
  EXPECT_NE(at, std::string::npos);
  if (at != std::string::npos)
    text.replace(at, off.size(), on);
  EXPECT_TRUE(WriteFileAtomic(ini, text));
  return data;
}

// A copy of the residential sample placed in Shenzhen under a standard (the fixture standard unless
// named).
std::string CopySampleToShenzhen(const officetest::TempFolder& dir, const std::string& data,
                                 const std::string& standard = kFixtureStd) {
  fs::copy((std::string(VESK_SOURCE_DIR) + "/samples/residential"), dir.Path(), fs::copy_options::recursive);
  ScopedProvider<ISettingsContext> link{g_SettingsContext, &CoreSettingsLink()};
  ScopedAppRoot root(data);
  AdsOutCapture quiet;
  TWorkSet ws;
  EXPECT_TRUE(ws.OpenWsFile(dir.File("qel_workset.ws"), 0));
  // The name both where the label mode reads it and where the plain mode does.
  const int tarn = veskSet.IsTARN();
  OnScopeExit restore([tarn] { veskSet.SetTARN(tarn); });
  for (int mode : {0, 1}) {
    veskSet.SetTARN(mode);
    ws.SetStdName(standard.c_str());
  }
  ws.m_curEnvSetting.SetCity("广东-深圳");
  EXPECT_TRUE(ws.SaveWsFile(dir.File("qel_workset.ws"), 0));
  return dir.File("residential-2storey.dwx");
}

std::string RunHost(const std::string& cwd, const std::string& data, const std::string& drawing,
                    const std::string& commands) {
  const std::string cmd = "cd '" + cwd + (std::string("' && ") + CADHOST_PATH + " --data '") + data +
                          "' --load EnergyModel,ComplianceBook,CityLedger '" + drawing + "' -c '" + commands +
                          "' </dev/null 2>&1";
  std::string out;
  EXPECT_EQ(officetest::RunCommand(cmd, &out), 0) << out;
  return out;
}

std::string BookText(const std::string& book) {
  officetest::TempFolder conv;
  const std::string txt = officeoracle::SofficeConvert(book, "txt:Text", conv.Path(), "txt");
  EXPECT_FALSE(txt.empty());
  return txt.empty() ? std::string() : officetest::ReadText(txt);
}

} // namespace

namespace {

// The rows the wall table holds for a construction of the sample, worked out here from its layers,
// each row as its cells one a line: the outer surface, per layer the name, thickness, λ, S,
// correction, R = δ / (λ·α) and D = R·S·α, the inner surface, the sums with the surface
// resistances, K = 1 / ΣR. Also the construction's K and D.
struct WallRowsWorked {
  std::vector<std::string> rows;
  double k = 0.0, d = 0.0;
};

WallRowsWorked WorkWallRows(const TMatStruct& st) {
  WallRowsWorked w;
  double ri = 0.0, re = 0.0;
  st.CalcAirR(ri, re);
  w.rows.push_back(st.GetName() + "\n外表面换热阻Re\n--\n--\n--\n--\n" + StrFormatC("%.2f", re) + "\n--\n");
  double r = ri + re;
  const TMultiMat& layers = st.GetLayers();
  for (int i = 0; i < static_cast<int>(layers.GetLength()); ++i) {
    const TMatLayer& layer = layers.GetAt(i);
    const TMaterial* m = layer.GetMaterial();
    if (!m)
      continue;
    const double lambda = m->GetConductivity(), heat = m->GetHeatStoreCoef(), a = layer.GetAdjust();
    const double lr = layer.GetThick() * 0.001 / (lambda * a);
    const double ld = lr * heat * a;
    r += lr;
    w.d += ld;
    w.rows.push_back("\n" + m->GetName() + StrFormatC("\n%d\n%.3f\n%.3f\n%.2f\n%.4f\n%.3f\n", static_cast<int>(layer.GetThick()),
                                                     lambda, heat, a, lr, ld));
  }
  w.k = 1.0 / r;
  w.rows.push_back(StrFormatC("\n内表面换热阻Ri\n--\n--\n--\n--\n%.2f\n--\n", ri));
  w.rows.push_back(StrFormatC("\n各层之和\n--\n--\n--\n--\n%.4f\n%.3f\n", r, w.d));
  w.rows.push_back(StrFormatC("\n传热系数k（W/(㎡.K)）\n%.3f\n", w.k));
  return w;
}

// The text after `label` up to the end of its line.
std::string ShenzhenStdHostRunLineAfter(const std::string& text, const std::string& label) {
  const size_t at = text.find(label);
  if (at == std::string::npos)
    return "(no " + label + ")";
  const size_t from = at + label.size();
  return text.substr(from, text.find('\n', from) - from);
}

const char* ShenzhenStdHostRunVerdict(bool pass) { return pass ? "满足" : "不满足"; }

} // namespace

// The shipped Shenzhen residential standard, unchanged, on the residential sample placed in 深圳:
// "SZBG" reads the standard's rule file and writes the residential calculation book.
TEST(ShenzhenStdHostRun, szbg_writes_the_book_under_the_shipped_shenzhen_standard) {
  officetest::TempFolder dataDir, work;
  const std::string data = dataDir.File("data");
  testsupport::CopyDataFolder(std::string(VESK_SOURCE_DIR) + "/data", data);
  const std::string dwx = CopySampleToShenzhen(work, data, "深圳居建2005.std");
  const std::string log = RunHost(work.Path(), data, dwx, "SZBG");
  EXPECT_NE(log.find("初始化节能标准"), std::string::npos) << log;
  EXPECT_NE(log.find("\n 输出完成."), std::string::npos) << log;
  EXPECT_TRUE(fs::exists(work.File("深圳市-居住建筑节能计算书.docx"))) << log;
}

// The shipped installation as it stands (no label mode): "JNBG" on the residential sample under the
// shipped Shenzhen residential standard hands the project to the city book, which writes it.
TEST(ShenzhenStdHostRun, jnbg_under_the_shipped_shenzhen_standard_posts_the_city_book) {
  officetest::TempFolder dataDir, work;
  const std::string data = dataDir.File("data");
  testsupport::CopyDataFolder(std::string(VESK_SOURCE_DIR) + "/data", data);
  const std::string dwx = CopySampleToShenzhen(work, data, "深圳居建2005.std");
  const std::string log = RunHost(work.Path(), data, dwx, "JNBG");
  const size_t posted = log.find("命令: SZBG");
  ASSERT_NE(posted, std::string::npos) << log;
  EXPECT_LT(log.find("命令: JNBG"), posted) << log;
  EXPECT_NE(log.find("\n 输出完成.", posted), std::string::npos) << log;
  EXPECT_TRUE(fs::exists(work.File("深圳市-居住建筑节能计算书.docx"))) << log;
}

// "JNBG" under the Shenzhen standard runs the city book, and so does the report button of the
// check dialog. The book's wall table and wall conclusions are those worked out here from the
// sample's one wall construction with the residential limits of the book.
TEST(ShenzhenStdHostRun, jnbg_and_the_check_dialog_hand_the_project_to_the_city_book) {
  officetest::TempFolder dataDir, work;
  const std::string data = MakeShenzhenData(dataDir);
  const std::string dwx = CopySampleToShenzhen(work, data);
  const std::string book = work.File("深圳市-居住建筑节能计算书.docx");

  std::string log = RunHost(work.Path(), data, dwx, "JNBG");
  ASSERT_TRUE(fs::exists(book)) << log;
  const size_t posted = log.find("命令: SZBG");
  ASSERT_NE(posted, std::string::npos) << log;
  EXPECT_LT(log.find("命令: JNBG"), posted) << log;
  EXPECT_NE(log.find(" 输出：外墙热工参数计算表...", posted), std::string::npos) << log;
  EXPECT_NE(log.find("\n 输出完成.", posted), std::string::npos) << log;

  TMatStruct* wall = nullptr;
  TWorkSet ws;
  {
    ScopedProvider<ISettingsContext> link{g_SettingsContext, &CoreSettingsLink()};
    ScopedAppRoot root(data);
    AdsOutCapture quiet;
    ASSERT_TRUE(ws.Open((work.Path() + "/").c_str(), 0));
    wall = ws.m_structLib.GetStruct(std::string("钢筋混凝土墙岩棉板外保温"), nullptr);
  }
  ASSERT_NE(wall, nullptr);
  const WallRowsWorked worked = WorkWallRows(*wall);

  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  std::string text = BookText(book);
  // The table: the construction's rows in order (a layer's empty merged cells between them).
  const size_t table = text.find("3 外墙\n");
  ASSERT_NE(table, std::string::npos) << text;
  const size_t tableEnd = text.find("外墙平均传热系数", table);
  const std::string rows = text.substr(table, tableEnd - table);
  ASSERT_EQ(worked.rows.size(), wall->GetLayers().GetLength() + 4u);
  size_t cursor = 0;
  for (const std::string& row : worked.rows) {
    const size_t at = rows.find(row, cursor);
    EXPECT_NE(at, std::string::npos) << row << "---\n" << rows.substr(cursor);
    if (at != std::string::npos)
      cursor = at + row.size();
  }

  // The conclusions by the residential wall rules of the book, with its limits, on the one
  // construction's K and D (its share is the whole wall area).
  using SZSection::kWall;
  const auto lim = [](const char* name) { return *SZLimit(SZVariant::kResidential, kWall, name); };
  const double k = worked.k, d = worked.d;
  EXPECT_EQ(ShenzhenStdHostRunLineAfter(text, "外墙平均传热系数（W/(m²·K)）："), StrFormatC("%.3f", k));
  EXPECT_EQ(ShenzhenStdHostRunLineAfter(text, "外墙平均热惰性指标："), StrFormatC("%.3f", d));
  EXPECT_EQ(ShenzhenStdHostRunLineAfter(text, "外墙平均传热系数结论："), ShenzhenStdHostRunVerdict(k <= lim("K")));
  EXPECT_EQ(ShenzhenStdHostRunLineAfter(text, "外墙平均热惰性指标结论："),
            ShenzhenStdHostRunVerdict(k <= lim("D判定K") || (k <= lim("D判定K(D≥界)") && d >= lim("D界")) || d >= lim("D判定D")));
  EXPECT_EQ(ShenzhenStdHostRunLineAfter(text, "外墙性能指标结论："), ShenzhenStdHostRunVerdict(d >= lim("性能D") || k <= lim("性能K")));
  // D of 3.0 and more needs no summer check in a residential book: the anti-heat table has no rows
  // and its conclusions say that no check was needed, never that one was met.
  ASSERT_GE(d, 3.0);
  const size_t antiHot = text.find("3.1 外墙隔热验算\n");
  ASSERT_NE(antiHot, std::string::npos) << text;
  EXPECT_EQ(text.find("内表面最高温度（℃）\n东面外墙隔热验算结论：不需要\n", antiHot),
            text.find("内表面最高温度（℃）\n", antiHot))
      << text.substr(antiHot, 400);

  // The report button of the check dialog writes the book again.
  fs::remove(book);
  log = RunHost(work.Path(), data, dwx, "JNJC;OK;Cancel");
  ASSERT_TRUE(fs::exists(book)) << log;
  EXPECT_NE(log.find("\n 输出完成."), std::string::npos) << log;
  EXPECT_EQ(log.find("命令: SZBG"), std::string::npos) << "called directly, not posted\n" << log;
  text = BookText(book);
  EXPECT_EQ(ShenzhenStdHostRunLineAfter(text, "外墙平均传热系数（W/(m²·K)）："), StrFormatC("%.3f", k));
}
