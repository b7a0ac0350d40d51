// StdPredicatesTest.cpp - the standard predicates by city and standard name, the breaking of long
// labels (the worked examples and the far-separator case), the standard sub-path name, the picture
// and temporary folders, the top-storey wall test, the lintel face and the working set's
// solar-radiation city provider.
#include "model/StdPredicates.h"

#include "MeanFixture.h"
#include "ElementTestUtil.h"

#include "model/CWorkSetSunRadCity.h"
#include "model/SEGirderData.h"

#include "core/CoreTestContext.h"
#include "core/records/RecordTestUtil.h"
#include "core/settings/ProjectTestUtil.h"
#include "core/GlobalSettingsGuard.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "records/CPrEnclose.h"
#include "support/ScopedGlobals.h"

#include "base/FileIO.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcGePoint3d.h"
#include "draftkernel/SGlobalSetting.h"
#include "draftkernel/TDbWall.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using StdPredicatesE = SEEnclosure;

struct PredicateSwitches {
  ScopedValue<CVesStdSetting> std{CVesStdSetting::g_stdSet, CVesStdSetting()};
  ScopedValue<SGlobalSetting> arch{archSet};
  ScopedValue<std::string> subPath{g_sStdNameForSubPath, std::string()};
  GlobalSettingsGuard global;
};

TEST(StdPredicates, ShenzhenNeedsTheCityAndTheStandard) {
  PredicateSwitches sw;
  archSet.m_nProductKind = 5; // the working set's own standard name is in force
  TWorkSet ws;
  ws.SetStdName("深圳公建2007");
  CCurEnvSetting env;
  TestSettings().workSet = &ws;
  TestSettings().env = &env;
  struct Case {
    const char* city;
    const char* standard;
    int shenzhen;
  };
  const Case cases[] = {
      {"广东-深圳", "深圳公建2007", 1},
      {"广东-深圳", "深圳居建2005", 1},
      {"广东-深圳", "深圳公建细则（SZJG 29—2009）", 1},
      {"广东-广州", "深圳公建2007", 0},
      {"广东-深圳", "公共建筑节能设计标准", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.city) + " " + c.standard);
    env.SetCityText(c.city);
    ws.SetStdName(c.standard);
    EXPECT_EQ(IsShenZhenStd(), c.shenzhen);
  }
  // Under another product kind the working set's own name is in force only while the installation
  // puts the project's standard in force (or in label mode, where the label options name it).
  env.SetCityText("广东-深圳");
  ws.SetStdName("深圳公建2007");
  archSet.m_nProductKind = 1;
  struct Source {
    bool projectStd;
    const char* name;
    int shenzhen;
  };
  for (const Source& c : {Source{true, "深圳公建2007", 1}, Source{false, "", 0}}) {
    SCOPED_TRACE(c.projectStd);
    veskSet.SetProjectStdInForce(c.projectStd);
    EXPECT_EQ(EnergyStdName(), c.name);
    EXPECT_EQ(IsShenZhenStd(), c.shenzhen);
  }

  env.SetCityText("上海-上海");
  EXPECT_EQ(IsShangHaiStd(), 1);
  EXPECT_EQ(IsAnHuiStd(), 0);
  TestSettings().env = nullptr;
  EXPECT_EQ(IsShangHaiStd(), 0);
}

TEST(StdPredicates, StandardNameTests) {
  struct Case {
    const char* name;
    bool jiangsu;
    bool tibet;
  };
  const Case cases[] = {
      {"江苏居住建筑热环境和节能设计标准2014 居建", true, false},
      {"江苏2013居住建筑", true, false},
      {"江苏2012居建", false, false},
      {"江苏2014公建", false, false},
      {"西藏2007居住建筑", false, true},
      {"西藏2012居建", false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVesStdSetting s;
    s.SetStdName(c.name);
    EXPECT_EQ(IfShowActiveBldEnclSeriesPro(s), c.jiangsu);
    EXPECT_EQ(IfShowXZSunEgModePro(s), c.tibet);
  }
  PredicateSwitches sw;
  EXPECT_EQ(IsGuangDongStd(), 0); // report template mode 0
}

TEST(StdPredicates, DivideLongStrCutsNearTheLimit) {
  struct Case {
    std::string text;
    int maxLen;
    std::string sep;
    std::string want;
  };
  const Case cases[] = {
      {"abcdefghijklmnopqrst", 15, ",", "abcdefghijklmnopqrst"},               // no separator
      {"aaaa,bbbb,cccc,dddd,eeee", 15, ",", "aaaa,bbbb,cccc,\ndddd,eeee"},     // cut 15
      {"aaaa,bbbb,cccc,dddd", 12, ",", "aaaa,bbbb,\ncccc,dddd"},               // |14-12| > |11-12|
      {"aaaa,bbbb", 15, ",", "aaaa,bbbb"},                                     // short enough
      {"aaaa,bbbb,cccc,dddd", 2, ",", "aaaa,bbbb,cccc,dddd"},                  // limit below 3
      {"aaaa,bbbb,cccc,dddd", 12, "", "aaaa,bbbb,cccc,dddd"},                  // empty separator
      {"aaaaaaaaaaaaaaaaaaaa,bb,cc", 5, ",", "aaaaaaaaaaaaaaaaaaaa,\nbb,cc"},  // far first separator
      {"aaaa;;bbbb;;cccc;;dddd", 10, ";;", "aaaa;;bbbb;;\ncccc;;dddd"},        // |10-10| <= |8-10|
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DivideLongStr(c.text, c.maxLen, c.sep), c.want);
  }
  // Every line of a long list breaks at a separator, and nothing is lost.
  std::string list;
  for (int i = 0; i < 40; ++i)
    list += (i ? "," : "") + std::string("C") + std::to_string(1000 + i);
  const std::string divided = DivideLongStr(list, 15, ",");
  std::string joined;
  for (char ch : divided)
    if (ch != '\n')
      joined += ch;
  EXPECT_EQ(joined, list);
  size_t start = 0;
  for (size_t nl = divided.find('\n'); nl != std::string::npos; nl = divided.find('\n', start)) {
    EXPECT_EQ(divided[nl - 1], ',');
    EXPECT_LE(nl - start, 18u); // a line may run past the limit up to the nearer separator
    start = nl + 1;
  }
}

TEST(StdPredicates, SubPathNameIsForcedOrTheStandardInForce) {
  PredicateSwitches sw;
  archSet.m_nProductKind = 5;
  TWorkSet ws;
  ws.SetStdName("JGJ 26-2010");
  TestSettings().workSet = &ws;
  EXPECT_EQ(GetCurStdNameForSubPath(), "JGJ 26-2010");
  g_sStdNameForSubPath = "forced";
  EXPECT_EQ(GetCurStdNameForSubPath(), "forced");
  // A standard without a sub-folder leaves the path as it was.
  std::string path = "keep/me.txt";
  CareOtherFileStdSubPath(path, "me.txt", 0);
  EXPECT_EQ(path, "keep/me.txt");
}

TEST(StdPredicates, PictureFolderOfSavedAndUnsavedProjects) {
  PredicateSwitches sw;
  TWorkSet ws;
  TestSettings().workSet = &ws;
  const bool hadPic = std::filesystem::exists(GetTempFolder() + "pic");
  bool usedTemp = false;
  const std::string unsaved = qelGetBmpPath(usedTemp);
  EXPECT_TRUE(usedTemp);
  EXPECT_EQ(unsaved, GetTempFolder() + "pic/");
  EXPECT_TRUE(std::filesystem::is_directory(unsaved));

  const std::string project = GetTempFolder() + "bmp-project-" + std::to_string(::getpid()) + "/";
  std::filesystem::create_directories(project);
  ws.SetPath(project.c_str());
  usedTemp = false;
  const std::string saved = qelGetBmpPath(usedTemp);
  EXPECT_FALSE(usedTemp);
  EXPECT_EQ(saved, project + "pic/");
  EXPECT_TRUE(std::filesystem::is_directory(saved));
  std::filesystem::remove_all(project);
  if (!hadPic)
    std::filesystem::remove_all(GetTempFolder() + "pic");
}

// The program's temporary folder lies in the user's cache, never in the installation, even when
// the installation can be written.
TEST(StdPredicates, AppTempFolderIsInTheUserCacheNeverInTheInstallation) {
  const std::string root = GetTempFolder() + "approot-" + std::to_string(::getpid()) + "/";
  std::filesystem::create_directories(root);
  {
    ScopedAppRoot app(root);
    const std::string cache = GetUserCacheFolder();
    ASSERT_FALSE(cache.empty());
    EXPECT_EQ(qelGetAppTmpPath(false), cache + "tmp/");
    EXPECT_EQ(qelGetAppTmpPath(true), cache + "tmp/");
    EXPECT_TRUE(std::filesystem::is_directory(cache + "tmp"));
    EXPECT_FALSE(std::filesystem::exists(root + "tmp")) << "the installation is left as it is";
  }
  std::filesystem::remove_all(root);
}

TEST(StdPredicates, TopStoreyWallIsUnderAnExteriorRoof) {
  PredicateSwitches sw;
  MeanBuilding b({1});
  SEWall* wall = b.AddWall(0, Vesk::kSouth, 1);
  EXPECT_FALSE(IfTopStoreyExtWall(*wall)); // nothing above the space
  SEFloor* roof = b.AddRoof(0, 3);         // down: the wall's space, up: none
  b.Space(0)->AddCeiling(roof);
  EXPECT_TRUE(IfTopStoreyExtWall(*wall));
  SESpace* above = NewSpace(&b.Building());
  above->SetStorey(b.Storey(0));
  b.Storey(0)->AddSpace(above);
  roof->SetUpSpace(above); // a slab between two spaces
  EXPECT_FALSE(IfTopStoreyExtWall(*wall));
  SEWall* lone = b.AddWall(0, Vesk::kSouth, 1);
  lone->SetLeftSpace(nullptr);
  EXPECT_FALSE(IfTopStoreyExtWall(*lone));
}

TEST(StdPredicates, LintelFaceAboveTheOpening) {
  PredicateSwitches sw;
  MeanBuilding b({1});
  b.WorkSet().SetThermalMethod(0);
  SEWall* wall = b.AddWall(0, Vesk::kSouth, 1);
  SEWindow* win = b.AddWindow(wall, StdPredicatesE::kExtWindow, 5);
  // 2 m × 1.5 m from x 1 to 3, sill at 0.9, insertion point on the axis at its foot.
  ASSERT_TRUE(SetFace(*win, Upright(PlanRect(1, 0.9, 2, 1.5))));
  win->SetWidth(2);
  win->SetLocation(XPoint(2, 0, 0.9));
  AcDbPolyline face;
  EXPECT_FALSE(win->GetLintelPolygon(face)); // no lintel
  auto* lintel = new SEGirderData;
  lintel->SetKind(SEGirderData::kLintel);
  lintel->SetLength(2.4);
  lintel->SetHeight(0.2);
  win->SetLintel(lintel);
  ASSERT_TRUE(win->GetLintelPolygon(face));
  ASSERT_EQ(face.numVerts(), 4u);
  double minX = 1e9, maxX = -1e9, minZ = 1e9, maxZ = -1e9;
  for (unsigned i = 0; i < 4; ++i) {
    AcGePoint3d p;
    face.getPointAt(i, p);
    EXPECT_NEAR(p.y, 0.0, 1e-9); // in the opening's plane
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minZ = std::min(minZ, p.z);
    maxZ = std::max(maxZ, p.z);
  }
  // The lintel keeps its length and height in single precision.
  constexpr double kFloatTol = 1e-6;
  EXPECT_NEAR(minX, 0.8, kFloatTol); // centred on the insertion point, 2.4 long
  EXPECT_NEAR(maxX, 3.2, kFloatTol);
  EXPECT_NEAR(minZ, 2.4, kFloatTol); // from the head (0.9 + 3.0 / 2.0) up by 0.2
  EXPECT_NEAR(maxZ, 2.6, kFloatTol);

  b.WorkSet().SetThermalMethod(1);
  EXPECT_FALSE(win->GetLintelPolygon(face));
  b.WorkSet().SetThermalMethod(0);
  {
    CCurEnvSetting env; // bridges taken by correcting the constructions: no lintel face
    env.SetConsiderRQ(1);
    CurrentProject project(env);
    EXPECT_FALSE(win->GetLintelPolygon(face));
    env.SetConsiderRQ(0);
    EXPECT_TRUE(win->GetLintelPolygon(face));
  }
  SEWindow* sky = b.AddWindow(wall, StdPredicatesE::kExtWindow, 5); // a flat opening has no head
  ASSERT_TRUE(SetFace(*sky, PlanRect(0, 0, 1, 1)));
  sky->SetWidth(1);
  sky->SetLintel(new SEGirderData(*lintel));
  EXPECT_FALSE(sky->GetLintelPolygon(face));
}

TEST(StdPredicates, SunRadCityProviderKeepsTheCityInTheWorkingSet) {
  PredicateSwitches sw;
  ScopedValue<CSunRadDataCityName*> slot(g_pSunRadCity, nullptr);
  CWorkSetSunRadCity::Install(true);
  ASSERT_NE(g_pSunRadCity, nullptr);
  // No working set: no city, nothing kept, and making sure does nothing.
  EXPECT_EQ(g_pSunRadCity->CityName(), "");
  EXPECT_FALSE(g_pSunRadCity->IsCityNameValid());
  g_pSunRadCity->SetCityName("北京");
  EnsureSunRadDataCity();
  EXPECT_EQ(g_pSunRadCity->CityName(), "");

  TWorkSet ws;
  TestSettings().workSet = &ws;
  g_pSunRadCity->SetCityName("南京");
  g_pSunRadCity->SetCityNameValid(true);
  EXPECT_EQ(ws.GetSunRadCity(), "南京");
  EXPECT_TRUE(ws.IsSunRadCityValid());
  EnsureSunRadDataCity(); // valid and named: left alone
  EXPECT_EQ(g_pSunRadCity->CityName(), "南京");

  // A provider installed by someone else is neither replaced nor deleted.
  CWorkSetSunRadCity::Install(false);
  EXPECT_EQ(g_pSunRadCity, nullptr);
  CSunRadDataCityName other;
  g_pSunRadCity = &other;
  CWorkSetSunRadCity::Install(true);
  EXPECT_EQ(g_pSunRadCity, &other);
  CWorkSetSunRadCity::Install(false);
  EXPECT_EQ(g_pSunRadCity, &other);
}

using DrawingWallOri = RecordDrawing;

TEST_F(DrawingWallOri, RecordFirstElseTheExteriorSideAgainstTheNorth) {
  PredicateSwitches sw;
  auto wallOn = [&](int extSide) {
    auto* wall = new TDbWall;
    wall->SetCatalog(TDbWall::kExterior);
    wall->SetBaseCurve(SWallBase(XPoint(0, 0, 0), XPoint(6000, 0, 0), 0.0, extSide));
    return AddToModelSpace(wall, 1, db);
  };
  const AcDbObjectId right = wallOn(1); // walking +X, the right face looks down the drawing
  const AcDbObjectId left = wallOn(0);
  struct Case {
    double north; // radians, drawing angle of the project's north
    Vesk::OrientType rightFace, leftFace;
  };
  const Case cases[] = {
      {std::numbers::pi / 2, Vesk::kSouth, Vesk::kNorth}, // north up the drawing
      {0.0, Vesk::kEast, Vesk::kWest},                    // north along +X: -Y is east
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.north);
    CCurEnvSetting env;
    env.SetAngle(c.north);
    CurrentProject project(env);
    WithRead(right, [&](AcDbEntity* e) { EXPECT_EQ(GetQelWallOri(*TDbWall::cast(e)), c.rightFace); });
    WithRead(left, [&](AcDbEntity* e) { EXPECT_EQ(GetQelWallOri(*TDbWall::cast(e)), c.leftFace); });
  }
  // An orientation in the wall's record wins.
  WithWrite(right, [](AcDbEntity* e) { CPrEnclose::SetOrient(e, Vesk::kWest); });
  CCurEnvSetting env;
  CurrentProject project(env);
  WithRead(right, [&](AcDbEntity* e) { EXPECT_EQ(GetQelWallOri(*TDbWall::cast(e)), Vesk::kWest); });
}

} // namespace
