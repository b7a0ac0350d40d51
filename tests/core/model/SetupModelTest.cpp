// SetupModelTest.cpp - the set-up road: its settings file, the floor-table failure, the storeys'
// elevations from frames and from storey files, the north turn and the set-up commands.
#include "model/SEBuilding.h"

#include "model/ModelSetupCommands.h"
#include "model/ModelSetupSettings.h"
#include "model/SEFloorSetting2.h"

#include "buildings/BuildingBuilder.h"

#include "base/AdsOut.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "cad/AcApDocManager.h"
#include "cad/AcDbDatabase.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/FloorTable.h"
#include "draftkernel/StdLayers.h"
#include "settings/TWorkSet.h"
#include "cad/AcDbEntity.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Every value the settings file sets, restored after each test.
struct SSettingsGuard {
  ScopedValue<int> a{g_iNoDbRegion, g_iNoDbRegion}, b{g_iFloorCheck, g_iFloorCheck},
      c{g_iCountLowStorey, g_iCountLowStorey}, e{g_iAutoExpandStorey, g_iAutoExpandStorey},
      f{g_iExFloorMinArea, g_iExFloorMinArea}, g{g_iRoofMinArea, g_iRoofMinArea}, h{g_iAnsInOutFloor, g_iAnsInOutFloor},
      i{g_iBalcSpaceCounter, g_iBalcSpaceCounter}, j{g_bMergeFaces, g_bMergeFaces};
  ScopedValue<double> d{g_dLowStoreyMaxH, g_dLowStoreyMaxH};
};

class SetupModelRoad : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterArchEntities();
    m_dir = fs::path(GetTempFolder()) /
            ("setup-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(m_dir / "sys");
    m_previous = acDocManager->curDocument();
    m_doc = acDocManager->newDocument();
    ASSERT_NE(m_doc, nullptr);
  }
  void TearDown() override {
    acDocManager->closeDocument(m_doc);
    if (m_previous)
      acDocManager->setCurDocument(m_previous);
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }
  AcDbDatabase& Db() { return *m_doc->database(); }
  void WriteIni(const std::string& gbkText) {
    std::ofstream(m_dir / "sys" / "vesk.ini", std::ios::binary) << gbkText;
  }
  std::vector<double> Elevations(const SEBuilding& b) {
    std::vector<double> out;
    for (int i = 0; i < b.GetStoreys().Length(); ++i)
      out.push_back(b.GetStoreys()[i].GetElevation());
    return out;
  }

  SSettingsGuard m_settings;
  fs::path m_dir;
  AcApDocument* m_previous = nullptr;
  AcApDocument* m_doc = nullptr;
};

// The keys in code page 936, as the installation's file holds them.
std::string Gbk(const std::string& utf8) { return Cp936FromUtf8Lossy(utf8); }

TEST_F(SetupModelRoad, the_settings_file_reaches_its_readers_and_without_it_only_the_low_storey_limit_restarts) {
  const ScopedAppRoot root(m_dir.string());
  WriteIni(Gbk("[基本设置]\r\nNoDbRegion=0\r\nFloorCheck=1\r\nCountLowStorey=1\r\nLowStoreyMaxH=2200\r\n"
               "AnsInOutFloor=7abc\r\n[DOE2]\r\n标准层自动全部展开=1\r\n标准层展开最小挑空楼板面积=5000\r\n"
               "标准层展开最小屋顶面积=6000\r\n"));
  SEBuilding building;
  AdsOutCapture out;
  EXPECT_FALSE(building.SetupModel(1, false)) << "no floor table";
  EXPECT_NE(out.Text().find("\n楼层表不正确!"), std::string::npos) << out.Text();
  EXPECT_NE(out.Text().find("AnsInOutFloor“7abc”数值后有多余字符，按默认值读取。"), std::string::npos) << out.Text();
  EXPECT_EQ(g_iNoDbRegion, 0);
  EXPECT_EQ(g_iFloorCheck, 1);
  EXPECT_EQ(g_iCountLowStorey, 1);
  EXPECT_EQ(g_dLowStoreyMaxH, 2200.0);
  EXPECT_EQ(g_iAnsInOutFloor, 1) << "a damaged value is never its leading integer: the default";
  EXPECT_EQ(g_iAutoExpandStorey, 1);
  EXPECT_EQ(g_iExFloorMinArea, 5000);
  EXPECT_EQ(g_iRoofMinArea, 6000);

  // Keys missing: their defaults.
  WriteIni(Gbk("[基本设置]\r\n"));
  building.SetupModel(1, false);
  EXPECT_EQ(g_iNoDbRegion, 1);
  EXPECT_EQ(g_iFloorCheck, 0);
  EXPECT_EQ(g_iCountLowStorey, 0);
  EXPECT_EQ(g_dLowStoreyMaxH, 1000.0);
  EXPECT_EQ(g_iAnsInOutFloor, 1);
  EXPECT_EQ(g_iAutoExpandStorey, 0);
  EXPECT_EQ(g_iExFloorMinArea, 10000);
  EXPECT_EQ(g_iRoofMinArea, 10000);

  // No file: the values stay, but for the low-storey limit, which the conversion of the last model to
  // metres scaled: every set-up starts it again at 1000 mm, so the second model of a run converted to
  // metres reads 1 m as the first does (not 0.001 m).
  fs::remove(m_dir / "sys" / "vesk.ini");
  g_iFloorCheck = 5;
  for (int build = 1; build <= 2; ++build) {
    building.SetupModel(1, false);
    EXPECT_EQ(g_iFloorCheck, 5) << build;
    EXPECT_EQ(g_dLowStoreyMaxH, 1000.0) << build;
    building.UnitConvert(0.001);
    EXPECT_DOUBLE_EQ(g_dLowStoreyMaxH, 1.0) << build;
  }
}

TEST_F(SetupModelRoad, frame_storeys_start_below_ground_by_the_basement_rows) {
  BuildingBuilder b(Db());
  b.AddFrame(XPoint(0, 0), XPoint(25000, 15000), "-2~-1", 3000.0);
  b.AddFrame(XPoint(30000, 0), XPoint(55000, 15000), "1~3", 3000.0);
  ASSERT_TRUE(b.WriteFloorTable());
  const ScopedValue<int> ext(g_bExtTopAndBot, 1);
  {
    const ScopedValue<int> mirror(g_bAutoMirrorSys, 0);
    SEBuilding building;
    building.SetBotInsulate(0);
    building.SetTopInsulate(0);
    ASSERT_TRUE(building.SetupModel(1, false));
    // The first and last rows give up their end storeys: -2 | -1 | 1~2 | 3.
    EXPECT_EQ(Elevations(building), (std::vector<double>{-6000, -3000, 0, 6000}));
    EXPECT_EQ(building.GetStoreys()[2].GetStoreyCount(), 2);
  }
  {
    const ScopedValue<int> mirror(g_bAutoMirrorSys, 0);
    SEBuilding building;
    building.SetBotInsulate(1); // adiabatic ends keep their rows whole
    building.SetTopInsulate(1);
    ASSERT_TRUE(building.SetupModel(1, false));
    EXPECT_EQ(Elevations(building), (std::vector<double>{-6000, 0}));
  }
  {
    const ScopedValue<int> mirror(g_bAutoMirrorSys, 0);
    SEBuilding building;
    ASSERT_TRUE(building.SetupModel(2, false)) << "one storey per natural storey";
    EXPECT_EQ(Elevations(building), (std::vector<double>{-6000, -3000, 0, 3000, 6000}));
  }
}

TEST_F(SetupModelRoad, file_storeys_rise_one_storey_height_per_row) {
  const ScopedAppRoot root(m_dir.string());
  for (const char* name : {"一层.dwx", "标准层.dwx", "顶层.dwx"}) {
    AcDbDatabase storey;
    ASSERT_EQ(storey.saveAs((m_dir / name).string().c_str()), Acad::eOk);
  }
  const std::vector<SFloorTableLine> lines = {{"1", 3000.0, AcDbObjectId(), "一层.dwx"},
                                              {"2~3", 3000.0, AcDbObjectId(), "标准层.dwx"},
                                              {"4", 3000.0, AcDbObjectId(), "顶层.dwx"}};
  ASSERT_EQ(SetFloorTable(lines, 1, &Db()), Acad::eOk);
  {
    SEBuilding building;
    EXPECT_FALSE(building.SetupModel(1, false)) << "an unsaved drawing";
  }
  ASSERT_EQ(Db().saveAs((m_dir / "总图.dwx").string().c_str()), Acad::eOk);
  {
    SEBuilding building;
    ASSERT_TRUE(building.SetupModel(1, false));
    EXPECT_EQ(Elevations(building), (std::vector<double>{0, 3000, 6000}));
    EXPECT_EQ(building.GetStoreys()[1].GetStoreyCount(), 2);
  }
  fs::remove(m_dir / "标准层.dwx");
  SEBuilding building;
  AdsOutCapture out;
  EXPECT_FALSE(building.SetupModel(1, false));
  EXPECT_EQ(out.Text(), "\n楼层表指定的文件\"标准层.dwx\"不存在!");
}

TEST_F(SetupModelRoad, the_site_frame_is_read_only_when_the_working_set_shades_and_the_caller_asks) {
  BuildingBuilder b(Db());
  b.AddFrame(XPoint(-5000, -5000), XPoint(20000, 20000), "0", 3000.0);
  b.AddFrame(XPoint(30000, 0), XPoint(55000, 15000), "1", 3000.0);
  ASSERT_TRUE(b.WriteFloorTable());
  const AcDbObjectId slab = b.AddSlab(MakeRectPoly(1000, 1000, 2000, 3000), 0.0, 9000.0);
  {
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenObject(ent, slab, AcDb::kForWrite), Acad::eOk);
    ent->setLayer(InitStdLayer("日照-建筑", 1, &Db()));
    ent->close();
  }
  TWorkSet ws;
  struct Case {
    bool wsShades, asked;
    int outlines;
  } cases[] = {{true, true, 1}, {false, true, 0}, {true, false, 0}};
  for (const Case& c : cases) {
    ws.SetUseEnvShading(c.wsShades);
    SEBuilding building;
    building.SetWorkSet(&ws);
    ASSERT_TRUE(building.SetupModel(1, c.asked));
    EXPECT_EQ(building.GetOtherBuildings().Length(), c.outlines) << c.wsShades << c.asked;
    EXPECT_EQ(building.GetStoreys().Length(), 1);
  }
}

TEST(NorthTransform, turns_the_model_until_north_is_up) {
  struct Case {
    double north, degrees;
    bool turns;
  } cases[] = {
      {std::numbers::pi / 2, 0.0, false},
      {std::numbers::pi / 2 + 2 * std::numbers::pi, 0.0, false},
      {0.0, 90.0, true},
      {std::numbers::pi, 270.0, true},
  };
  for (const Case& c : cases) {
    SEBuilding building;
    building.SetNorthAngle(c.north);
    building.SetMainAngle(1.0);
    EXPECT_NEAR(building.GetNorthAngleDegreeCW(), c.degrees, 1e-9) << c.north;
    SEStorey* storey = NewStorey(&building);
    building.GetStoreys().Append(storey);
    XPoly2D outline;
    outline.AppendNode(XPoint(0, 0));
    outline.AppendNode(XPoint(1000, 0)); // drawn along x
    storey->AddOutline(outline);
    building.NorthTransform();
    EXPECT_NEAR(building.GetNorthAngle(), c.turns ? std::numbers::pi / 2 : c.north, 1e-12);
    EXPECT_NEAR(building.GetNorthAngleDegreeCW(), 0.0, 1e-9);
    // The turn is kept (counter-clockwise), for what is taken from the drawing afterwards.
    EXPECT_NEAR(building.GetNorthTurn(), c.degrees * std::numbers::pi / 180, 1e-12) << c.north;
    building.NorthTransform();
    EXPECT_NEAR(building.GetNorthTurn(), c.degrees * std::numbers::pi / 180, 1e-12) << "a second call turns nothing";
    const XPoint end = storey->GetOutlines()[0][1];
    if (c.north == 0.0) {
      EXPECT_NEAR(end.x, 0.0, 1e-9) << "a wall drawn along x (north) points north (+y) after the turn";
      EXPECT_NEAR(end.y, 1000.0, 1e-9);
      EXPECT_NEAR(building.GetMainAngle(), 1.0 - std::numbers::pi / 2, 1e-12);
    }
    if (!c.turns) {
      EXPECT_NEAR(end.x, 1000.0, 1e-12);
      EXPECT_EQ(building.GetMainAngle(), 1.0);
    }
    building.Reset();
    EXPECT_EQ(building.GetNorthTurn(), 0.0) << "the turned model is gone";
  }
}

TEST(SetupCommands, merge_faces_flips_and_says_so) {
  const ScopedValue<int> merge(g_bMergeFaces, 0);
  AdsOutCapture out;
  MergeFacesSwitchCmd();
  EXPECT_EQ(g_bMergeFaces, 1);
  MergeFacesSwitchCmd();
  EXPECT_EQ(g_bMergeFaces, 0);
  EXPECT_EQ(out.Text(), "\n 当前模式：合并面片\n 当前模式：不合并面片");
}

} // namespace
