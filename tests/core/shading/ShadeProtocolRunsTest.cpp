// ShadeProtocolRunsTest.cpp - the weather-weighted shading runs: the sky patch table and its
// weights against the closed form pi (1 + cos S) / 2 of the cosine-weighted sky a tilted plane
// sees, day and group counts, the season bounds, and whole runs on a south window (free, walled
// in, no radiation, no station data, a period that ends before it starts).
#include "core/CoreTestContext.h"
#include "core/app/AppTestUtil.h"
#include "core/model/ElementTestUtil.h"
#include "support/ScopedGlobals.h"

#include "shading/RunLog.h"
#include "shading/SEDate.h"
#include "shading/SERadOnPlane.h"
#include "shading/SEShadeCache.h"
#include "shading/SESunCalc.h"
#include "shading/SolarData.h"

#include "model/SEBuilding.h"
#include "model/SEComplexObject3d.h"
#include "model/SEPoly3dWithGrids.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "model/SEWinRadCalcPara.h"
#include "model/SEWindow.h"

#include "settings/SEExtShadeSetting.h"
#include "settings/TWorkSet.h"

#include "foundation/CivilTime.h"

#include "base/AdsOut.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbEntity.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/X3DFace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <utime.h>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

size_t CountOf(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
    ++n;
  return n;
}

// Sets a file's time of last change to a local civil time.
void SetLocalMtime(const std::string& path, int y, int mo, int d, int h, int mi, int s) {
  std::tm t{};
  t.tm_year = y - 1900;
  t.tm_mon = mo - 1;
  t.tm_mday = d;
  t.tm_hour = h;
  t.tm_min = mi;
  t.tm_sec = s;
  t.tm_isdst = -1;
  const std::time_t when = std::mktime(&t);
  utimbuf times{when, when};
  ASSERT_EQ(utime(path.c_str(), &times), 0);
}

// The model-space lines of a traced run by colour (1 blocked, 2 free).
void CountTraceLines(AcDbDatabase& db, int& blocked, int& free) {
  blocked = free = 0;
  std::vector<AcDbObjectId> ids;
  GetEntByDxf("LINE", ids, 0, &db);
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
    (e->colorIndex() == 1 ? blocked : free) += e->colorIndex() == 1 || e->colorIndex() == 2 ? 1 : 0;
    e->close();
  }
}

TEST(RunLog, text_files_are_emptied_or_appended_and_old_logs_move_aside_under_their_time) {
  CScratchFolder folder;
  const std::string file = folder.Path() + "a.txt";
  ASSERT_TRUE(WriteTextFile(file, "abc", false));
  ASSERT_TRUE(WriteTextFile(file, "de", true));
  EXPECT_EQ(ReadAll(file), "abcde");
  ASSERT_TRUE(WriteTextFile(file, "x", false));
  EXPECT_EQ(ReadAll(file), "x");
  EXPECT_FALSE(WriteTextFile(folder.Path() + "no/such/dir.txt", "x", false));

  // Without a drawing, or with a drawing never saved, there is no log.
  {
    CWorkingDatabaseScope none(nullptr);
    EXPECT_EQ(RunLogPath("FSZY"), "");
    EXPECT_FALSE(AppendRunLog("x", true, "FSZY"));
    EXPECT_TRUE(RotateRunLog("FSZY"));
  }
  AcDbDatabase db;
  CWorkingDatabaseScope working(&db);
  EXPECT_EQ(RunLogPath("FSZY"), "");
  db.setFileName(folder.Path() + "plan.dwx");
  const std::string log = folder.Path() + "FSZY.log";
  EXPECT_EQ(RunLogPath("FSZY"), log);
  EXPECT_TRUE(RotateRunLog("FSZY"));  // nothing yet
  ASSERT_TRUE(AppendRunLog("\n纬度", true, "FSZY"));
  ASSERT_TRUE(AppendRunLog("(北纬)", true, "FSZY"));
  EXPECT_EQ(ReadAll(log), Cp936FromUtf8Lossy("\n纬度(北纬)"));
  SetLocalMtime(log, 2020, 3, 4, 5, 6, 7);
  ASSERT_TRUE(RotateRunLog("FSZY"));
  EXPECT_FALSE(std::filesystem::exists(log));
  const std::string first = folder.Path() + "FSZY2020年03月04日05_06_07.log";
  EXPECT_EQ(ReadAll(first), Cp936FromUtf8Lossy("\n纬度(北纬)"));
  // A second log of the same second does not replace the first.
  ASSERT_TRUE(AppendRunLog("second", false, "FSZY"));
  SetLocalMtime(log, 2020, 3, 4, 5, 6, 7);
  ASSERT_TRUE(RotateRunLog("FSZY"));
  EXPECT_EQ(ReadAll(first), Cp936FromUtf8Lossy("\n纬度(北纬)"));
  EXPECT_EQ(ReadAll(folder.Path() + "FSZY2020年03月04日05_06_07_2.log"), "second");
}

TEST(SkyPatches, south_window_table_of_six_rings_and_twenty_four_steps) {
  std::vector<SEShadeCache::SkyPatch> patches;
  for (const auto& p : SEShadeCache::SkyPatches(6, 12, XPoint(0, -1, 0))) {
    if (p.weight > 1e-9) {
      patches.push_back(p);
    } else {  // in the window's plane: psi 90 or 270 degrees, adding nothing
      EXPECT_NEAR(std::fabs(p.psi / kDeg - 180.0), 90.0, 1e-9);
      EXPECT_LT(p.weight, 1e-9);
    }
  }
  ASSERT_EQ(patches.size(), 6u * 11u);  // psi 0..75 and 285..345 degrees in every ring
  for (size_t i = 0; i < patches.size(); ++i) {
    const auto& p = patches[i];
    const int ring = static_cast<int>(i / 11);
    EXPECT_NEAR(p.alpha, (7.5 + 15.0 * ring) * kDeg, 1e-12);
    const double psi = p.psi / kDeg;
    const double step = std::round(psi / 15.0);
    EXPECT_NEAR(psi, step * 15.0, 1e-9);
    EXPECT_TRUE(psi < 89.0 || psi > 271.0) << psi;
    EXPECT_GT(p.weight, 0.0);
    // Closed form: the patch's direction and its weight cos(theta) cos(alpha) for n = -y.
    EXPECT_NEAR(p.dir.x, std::cos(p.alpha) * std::sin(p.psi), 1e-12);
    EXPECT_NEAR(p.dir.y, -std::cos(p.alpha) * std::cos(p.psi), 1e-12);
    EXPECT_NEAR(p.weight, std::cos(p.alpha) * std::cos(p.psi) * std::cos(p.alpha), 1e-12);
  }
  EXPECT_TRUE(SEShadeCache::SkyPatches(0, 12, XPoint(0, -1, 0)).empty());
}

TEST(SkyPatches, weights_times_patch_size_tend_to_the_cosine_weighted_sky) {
  for (double tilt : {0.0, 30 * kDeg, std::numbers::pi / 2, 2 * std::numbers::pi / 3}) {
    const XPoint n(0, -std::sin(tilt), std::cos(tilt));
    const double closed = std::numbers::pi * (1 + std::cos(tilt)) / 2;
    double previousError = 1e9;
    for (int div : {6, 24, 96}) {
      double sum = 0.0;
      for (const auto& p : SEShadeCache::SkyPatches(div, div, n))
        sum += p.weight * (std::numbers::pi / 2 / div) * (std::numbers::pi / div);
      const double error = std::fabs(sum - closed);
      EXPECT_LE(error, previousError + 1e-12) << tilt << " " << div;
      previousError = error;
    }
    EXPECT_NEAR(previousError, 0.0, 0.01 * closed) << tilt;
  }
}

TEST(RunPeriod, days_and_groups_of_a_period) {
  SEShadeCache::RunPeriod p;
  std::string error;
  ASSERT_TRUE(SEShadeCache::MakeRunPeriod(2013, 1, 1, 2013, 12, 31, 10, p, error));
  EXPECT_EQ(p.days, 365);
  EXPECT_EQ(p.groups, 37);
  EXPECT_EQ(364 / p.daysPerGroup, 36);
  ASSERT_TRUE(SEShadeCache::MakeRunPeriod(2014, 6, 1, 2015, 6, 1, 10, p, error));
  EXPECT_EQ(p.days, 366);
  ASSERT_TRUE(SEShadeCache::MakeRunPeriod(2012, 1, 1, 2012, 12, 31, 0, p, error));
  EXPECT_EQ(p.days, 366);
  EXPECT_EQ(p.daysPerGroup, 1);  // 0 days per beam computation: every day
  EXPECT_EQ(p.groups, 367);
  ASSERT_TRUE(SEShadeCache::MakeRunPeriod(2013, 5, 5, 2013, 5, 5, 10, p, error));
  EXPECT_EQ(p.days, 1);
  EXPECT_EQ(p.groups, 1);
  EXPECT_FALSE(SEShadeCache::MakeRunPeriod(2013, 12, 31, 2013, 1, 1, 10, p, error));
  EXPECT_NE(error.find("2013年1月1日"), std::string::npos) << error;
  EXPECT_NE(error.find("2013年12月31日"), std::string::npos) << error;
}

TEST(RunPeriod, seasons_are_strict_and_winter_wraps_over_the_new_year) {
  const SEWinRadCalcPara para;
  struct Case {
    int y, m, d, h, season;
  };
  const Case cases[] = {
      {2014, 6, 1, 0, 2},   {2014, 6, 1, 1, 0},   {2014, 8, 31, 23, 0}, {2014, 9, 1, 0, 2},
      {2014, 11, 1, 0, 2},  {2014, 11, 1, 1, 1},  {2014, 12, 25, 12, 1}, {2015, 1, 10, 12, 1},
      {2015, 3, 31, 23, 1}, {2015, 4, 1, 0, 2},   {2014, 5, 31, 23, 2}, {2015, 6, 1, 12, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SEShadeCache::SeasonOf(CivilSeconds(c.y, c.m, c.d, c.h, 0, 0), para), c.season)
        << c.y << "-" << c.m << "-" << c.d << " " << c.h;
}

// One storey, one room, a south wall (plane y = 0) with the window W1 of 1.0 x 1.5 at the origin;
// Beijing as the project city; the clear-sky model over 1 to 3 June 2013.
class ProtocolRuns : public ::testing::Test {
protected:
  void SetUp() override {
    TestModel().newShadeCache = [] { return static_cast<IShadeCache*>(new SEShadeCache); };
    m_ws.GetQXCS().m_dValue[CQxcsItem::V3] = 39.8;
    m_ws.GetQXCS().m_dValue[CQxcsItem::V4] = 116.47;
    SERadCalcSetting& s = g_ExtShadeSet.m_radCalc;
    s = SERadCalcSetting();
    s.m_iRadDataSource = 0;
    s.m_iStartYear = s.m_iEndYear = 2013;
    s.m_iStartMonth = s.m_iEndMonth = 6;
    s.m_iStartDay = 1;
    s.m_iEndDay = 3;
    m_storey = AddStorey(m_b, 1);
    m_room = NewSpace(&m_b);
    m_room->SetStorey(m_storey);
    m_storey->AddSpace(m_room);
    m_wall = NewWall(&m_b);
    m_wall->SetHandle("south");
    m_wall->SetStorey(m_storey);
    m_wall->SetLeftSpace(m_room);
    EXPECT_TRUE(SetFace(*m_wall, Upright(PlanRect(-2.0, -1.0, 5.0, 3.0))));
    m_storey->AddWall(m_wall);
    m_win = NewWindow(&m_b);
    m_win->SetHandle("W1");
    m_win->SetStorey(m_storey);
    m_win->SetHost(m_wall);
    EXPECT_TRUE(SetFace(*m_win, Upright(PlanRect(0.0, 0.0, 1.0, 1.5))));
    m_wall->AddOpening(m_win);
  }
  void SetUpCache() {
    m_b.RefreshGeoCache();
    m_b.SetupShadeCache();
    ASSERT_NE(m_b.GetShadeCache(), nullptr);
    ASSERT_EQ(m_b.SetupGrids(nullptr), 1);
    ASSERT_NE(m_win->GetGrids(), nullptr);
  }
  void TearDown() override {
    m_b.ClearGrids();
    m_b.ClearShadeCache();
    m_b.ClearGeoCache();
  }
  // The clear-sky sums of the window (n = -y, vertical) over the test period, the sun above the
  // angle tolerance: ground share, and beam + diffuse.
  static void ClearSkySums(double& ground, double& beamDiffuse) {
    ground = beamDiffuse = 0.0;
    SESunCalc sun;
    sun.m_dLongitude = 116.47;
    sun.m_dLatitude = 39.8;
    for (int day = 1; day <= 3; ++day) {
      const SEDate date{2013, 6, day};
      sun.SetDate(date);
      for (int k = 0; k < 24; ++k) {
        double beta = 0, az = 0;
        if (!sun.GetSunAngles(true, 60 * k, beta, az))
          continue;
        const XPoint toSun(std::cos(beta) * std::cos(az), std::cos(beta) * std::sin(az), std::sin(beta));
        const double cosTheta = -toSun.y;
        const SEClearSkyConstants c = ClearSkyConstants(6);
        const double dni = c.A * std::exp(-c.B / std::sin(beta));
        beamDiffuse += (cosTheta > 0 ? dni * cosTheta : 0.0) + c.C * dni / 2;
        ground += 0.22 * dni * (c.C + std::sin(beta)) / 2;
      }
    }
  }

  ScopedValue<SEExtShadeSetting> m_keepSettings{g_ExtShadeSet};
  TWorkSet m_ws;
  ScopedValue<TWorkSet*> m_keepWorkSet{TestSettings().workSet, &m_ws};
  SEBuilding m_b;
  SEStorey* m_storey = nullptr;
  SESpace* m_room = nullptr;
  SEWall* m_wall = nullptr;
  SEWindow* m_win = nullptr;
};

TEST_F(ProtocolRuns, unobstructed_window_gets_coefficient_one) {
  SetUpCache();
  for (int groundSwitch : {0, 1}) {
    g_ExtShadeSet.m_radCalc.m_iGroundReflect = groundSwitch;
    m_win->SetEnvShadeCoef(0.3);
    m_b.CalEnvShadeCoef3(nullptr);
    EXPECT_NEAR(m_win->GetEnvShadeCoef(), 1.0, 1e-6) << groundSwitch;
  }
  // Another window's name leaves this one alone.
  m_win->SetEnvShadeCoef(0.3);
  m_b.CalEnvShadeCoef3("W2");
  EXPECT_NEAR(m_win->GetEnvShadeCoef(), 0.3, 1e-6);
}

TEST_F(ProtocolRuns, walled_in_window_keeps_only_the_ground_share) {
  // A closed box around the window's cells (they lie 12 mm in front of the glass): no ray is free.
  auto* box = new SEComplexObject3d;
  const double x0 = -3, x1 = 4, y0 = -3, y1 = -0.006, z0 = -2, z1 = 4;
  auto quad = [box](XPoint a, XPoint b, XPoint c, XPoint d) { box->AddFace(new X3DFace(a, b, c, d)); };
  quad({x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0});
  quad({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1});
  quad({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1});
  quad({x1, y1, z0}, {x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1});
  quad({x0, y1, z0}, {x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1});
  quad({x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1});
  m_b.GetOtherShades().Append(box);
  SetUpCache();
  double ground = 0, beamDiffuse = 0;
  ClearSkySums(ground, beamDiffuse);
  g_ExtShadeSet.m_radCalc.m_iGroundReflect = 1;
  m_b.CalEnvShadeCoef3(nullptr);
  EXPECT_NEAR(m_win->GetEnvShadeCoef(), ground / (ground + beamDiffuse), 1e-4);
  g_ExtShadeSet.m_radCalc.m_iGroundReflect = 0;
  m_b.CalEnvShadeCoef3(nullptr);
  EXPECT_NEAR(m_win->GetEnvShadeCoef(), 0.0, 1e-6);

  // Traced in a drawing never saved: every sky ray is drawn blocked, the run gives the same result
  // and no log is written anywhere.
  AcDbDatabase db;
  CWorkingDatabaseScope working(&db);
  g_ExtShadeSet.m_radCalc.m_sTraceWindow = "W1";
  m_win->SetEnvShadeCoef(0.3);
  m_b.CalEnvShadeCoef3(nullptr);
  EXPECT_NEAR(m_win->GetEnvShadeCoef(), 0.0, 1e-6);
  int blocked = 0, free = 0;
  CountTraceLines(db, blocked, free);
  EXPECT_EQ(free, 0);
  EXPECT_GT(blocked, 0);
}

TEST_F(ProtocolRuns, irradiation_records_split_a_year_by_season_and_add_up_over_runs) {
  SetUpCache();
  const SEWinRadCalcPara para;
  m_b.CalEnvShadeCoef3_3(para);
  const SEPoly3dWithGrids& g = *m_win->GetGrids();
  double total = 0.0;
  for (int i = 0; i < 3; ++i) {
    EXPECT_GT(g.GetRadRes(i).m_dUnshaded, 0.0) << i;
    // Nothing shades the window; only the beam ratios held for ten days miss the few hours in which
    // the sun crosses the window's plane within a group (early and late summer hours).
    EXPECT_LE(g.GetRadRes(i).m_dShaded, g.GetRadRes(i).m_dUnshaded);
    EXPECT_NEAR(g.GetRadRes(i).m_dShaded, g.GetRadRes(i).m_dUnshaded, 1e-4 * g.GetRadRes(i).m_dUnshaded);
    total += g.GetRadRes(i).m_dUnshaded;
  }
  // A south window of Beijing gets more in the five winter months than in the three summer ones.
  EXPECT_GT(g.GetRadRes(1).m_dUnshaded, g.GetRadRes(0).m_dUnshaded);
  EXPECT_NEAR(m_win->GetEnvShadeCoef(), 1.0, 1e-4);
  const SERadRes first[3] = {g.GetRadRes(0), g.GetRadRes(1), g.GetRadRes(2)};
  m_b.CalEnvShadeCoef3_3(para);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(g.GetRadRes(i).m_dUnshaded, 2 * first[i].m_dUnshaded, 1e-9 * total) << i;
    EXPECT_NEAR(g.GetRadRes(i).m_dShaded, 2 * first[i].m_dShaded, 1e-9 * total) << i;
  }
}

TEST_F(ProtocolRuns, traced_window_writes_its_log_and_draws_its_sky_rays) {
  SetUpCache();
  CScratchFolder folder;
  AcDbDatabase db;
  db.setFileName(folder.Path() + "plan.dwx");
  CWorkingDatabaseScope working(&db);
  const std::string log = folder.Path() + "FSZY.log";
  ASSERT_TRUE(WriteFileAtomic(log, "old run"));
  SetLocalMtime(log, 2021, 11, 12, 13, 14, 15);

  SERadCalcSetting& s = g_ExtShadeSet.m_radCalc;
  s.m_iGroundReflect = 1;
  s.m_sTraceWindow = "w1";  // handles compare ignoring case
  // A clock that moves 1 h 2 min 5 s between readings: each of the three totals is one step.
  double now = 0.0;
  dynamic_cast<SEShadeCache*>(m_b.GetShadeCache())->SetElapsedClock([&now] { return now += 3725.0; });
  m_win->SetEnvShadeCoef(0.3);
  m_b.CalEnvShadeCoef3(nullptr);
  EXPECT_NEAR(m_win->GetEnvShadeCoef(), 1.0, 1e-6);

  EXPECT_EQ(ReadAll(folder.Path() + "FSZY2021年11月12日13_14_15.log"), "old run");
  const std::string raw = ReadAll(log);
  std::string text;
  ASSERT_TRUE(Utf8FromCp936Strict(raw, text)) << "the log is code page 936";
  EXPECT_EQ(text.rfind("\n纬度(北纬)，度:39.8\n经度(东经)，度:116.47\n气象数据来源:理论数据\n窗朝向:(", 0), 0u) << text.substr(0, 200);
  EXPECT_NE(text.find("\t窗仰角:90\n窗面积:1.5\n\n1. 散射遮阳系数计算:\n仰角:7.5\t方位角:0\t与法向的夹角:7.5\t系数:"),
            std::string::npos)
      << text.substr(0, 400);
  // The sky patches in front of the window: 66 with weight, and those lying in the window's plane on
  // whichever side rounding puts them (6 rings of 13 directions at most).
  const size_t patches = CountOf(text.substr(0, text.find("\n\n2. ")), "\n仰角:");
  EXPECT_GE(patches, 66u);
  EXPECT_LE(patches, 78u);
  const size_t sec2 = text.find("\n\n2. 直射遮阳系数计算:"), sec3 = text.find("\n\n3. 遮阳系数计算:");
  ASSERT_NE(sec2, std::string::npos);
  ASSERT_NE(sec3, std::string::npos);
  EXPECT_NE(text.find("\t散射遮阳系数:1\n"), std::string::npos);
  // Beam: one group (3 days, 10 per group) dated 1 June, every computed hour fully lit.
  const std::string beam = text.substr(sec2, sec3 - sec2);
  EXPECT_EQ(CountOf(beam, "\n\n日期:"), 1u);
  EXPECT_NE(beam.find("\n\n日期:2013年06月01日\n时间:"), std::string::npos) << beam.substr(0, 200);
  EXPECT_GT(CountOf(beam, "\n时间:"), 0u);
  EXPECT_EQ(CountOf(beam, "\n时间:"), CountOf(beam, "\t透过率:1"));
  // Combination: three days; in every hour line shaded = beam part + diffuse part + ground part,
  // and unshaded likewise.
  const std::string hours = text.substr(sec3);
  EXPECT_EQ(CountOf(hours, "\n\n日期:"), 3u);
  EXPECT_NE(hours.find("日期:2013年06月03日"), std::string::npos);
  size_t lines = 0;
  for (size_t at = hours.find("\t遮挡后辐射:"); at != std::string::npos; at = hours.find("\t遮挡后辐射:", at + 1)) {
    double x = 0, a = 0, b = 0, c = 0, u = 0, ib = 0, id = 0, g = 0;
    const std::string line = hours.substr(at, hours.find('\n', at) - at);
    ASSERT_EQ(std::sscanf(line.c_str(), "\t遮挡后辐射:%lf=%lf+%lf+%lf\t遮挡前辐射:%lf=%lf+%lf+%lf", &x, &a, &b, &c, &u, &ib,
                          &id, &g),
              8)
        << line;
    EXPECT_NEAR(x, a + b + c, 1e-4 * std::max(1.0, x)) << line;
    EXPECT_NEAR(u, ib + id + g, 1e-4 * std::max(1.0, u)) << line;
    ++lines;
  }
  EXPECT_GT(lines, 30u);
  EXPECT_NE(text.find("\t遮阳系数:1\n"), std::string::npos);
  const std::string tail = "\n 散射遮阳系数计算耗时:01小时02分钟05秒\n 直射遮阳系数计算耗时:01小时02分钟05秒"
                           "\n 遮阳系数计算耗时:01小时02分钟05秒\n";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);

  // One line per cell and sky patch, all free.
  int blocked = 0, free = 0;
  CountTraceLines(db, blocked, free);
  EXPECT_EQ(blocked, 0);
  EXPECT_EQ(static_cast<size_t>(free), patches * m_win->GetGrids()->GetCells().size());

  // Tracing another window passes this one over: its coefficient stays, and the log gets only the
  // run's totals.
  std::filesystem::remove(log);
  s.m_sTraceWindow = "W2";
  m_win->SetEnvShadeCoef(0.3);
  now = 0.0;
  m_b.CalEnvShadeCoef3(nullptr);
  EXPECT_NEAR(m_win->GetEnvShadeCoef(), 0.3, 1e-6);
  EXPECT_EQ(Utf8FromCp936(ReadAll(log)), "\n 散射遮阳系数计算耗时:00小时00分钟00秒\n 直射遮阳系数计算耗时:00小时00分钟00秒"
                                         "\n 遮阳系数计算耗时:00小时00分钟00秒\n");
}

TEST_F(ProtocolRuns, bad_period_or_missing_station_data_changes_nothing) {
  SetUpCache();
  m_win->SetEnvShadeCoef(0.37);
  {
    SERadCalcSetting& s = g_ExtShadeSet.m_radCalc;
    s.m_iEndMonth = 5;  // 31 May before 1 June
    AdsOutCapture out;
    m_b.CalEnvShadeCoef3(nullptr);
    EXPECT_NE(out.Text().find("2013年5月3日"), std::string::npos) << out.Text();
    EXPECT_NEAR(m_win->GetEnvShadeCoef(), 0.37, 1e-6);
    s.m_iEndMonth = 6;
  }
  CScratchFolder root;
  ScopedAppRoot appRoot(root.Path());
  g_ExtShadeSet.m_radCalc.m_iRadDataSource = 1;
  {
    AdsOutCapture out;
    m_b.CalEnvShadeCoef3(nullptr);
    EXPECT_EQ(out.Text(), "\n 没有对应的气象文件!");
    EXPECT_NEAR(m_win->GetEnvShadeCoef(), 0.37, 1e-6);
  }
  // A station file of zeros: no radiation, the window keeps its coefficient and is named.
  std::filesystem::create_directories(root.Path() + "sys/SolarDatas");
  ASSERT_TRUE(WriteFileAtomic(root.Path() + "sys/SolarDatas/index.table", "1,x,a,b,t,39.8,116.47,0,100000\n"));
  std::string zeros;
  for (int i = 0; i < SolarHourlyData::kHours; ++i)
    zeros += "0,0\n";
  ASSERT_TRUE(WriteFileAtomic(root.Path() + "sys/SolarDatas/1.SolarData", zeros));
  {
    AdsOutCapture out;
    m_b.CalEnvShadeCoef3(nullptr);
    EXPECT_NE(out.Text().find("W1"), std::string::npos) << out.Text();
    EXPECT_NEAR(m_win->GetEnvShadeCoef(), 0.37, 1e-6);
  }
}

}  // namespace
