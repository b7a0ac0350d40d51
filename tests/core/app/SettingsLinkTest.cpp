// SettingsLinkTest.cpp - the application shell's answers to the settings' questions while neither
// the registry of working sets nor the building model is there: "none" for the working set, error
// values with a line on the command line for the model and the property records, never a number
// that could pass for a result.
#include "app/SettingsLink.h"

#include "settings/CCurEnvSetting.h"
#include "model/SEBuilding.h"
#include "settings/SettingsContext.h"

#include "base/AdsOut.h"
#include "support/ScopedGlobals.h"
#include "core/records/RecordTestUtil.h"
#include "draftkernel/TDbOpening.h"
#include "records/COpeningXrecData.h"
#include "records/CPrThermoObject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Puts the shell's provider in force for one test (the test program's own comes back after it).
class SettingsLink : public ::testing::Test {
protected:
  void SetUp() override { m_previous = g_SettingsContext.Install(&CoreSettingsLink()); }
  void TearDown() override { g_SettingsContext.Install(m_previous); }
  ISettingsContext* m_previous = nullptr;
};

TEST_F(SettingsLink, no_working_set_is_current_before_the_registry_exists) {
  SCurWorkSetInfo info;
  info.iThermalMethod = 5;
  EXPECT_FALSE(GetCurWorkSetInfo(info));
  EXPECT_EQ(info.iThermalMethod, 0) << "the answer is cleared, not left as the caller filled it";
  EXPECT_EQ(GetCurEnvSettingPtr(), nullptr);
  EXPECT_EQ(CoreSettingsLink().WinStructTrans(7), nullptr);
}

TEST_F(SettingsLink, building_area_and_storeys_are_read_from_the_model) {
  // One storey numbered 1 of count 2, a 10 m × 8 m clockwise outline (drawing millimetres) and one
  // heated space: 2 × 80 m² of building area and 2 storeys above ground.
  ScopedValue lowStorey(g_dLowStoreyMaxH); // the conversions scale the module-wide limit
  SEBuilding building;
  EXPECT_EQ(CoreSettingsLink().BuildingArea(building), 0.0) << "a building without storeys";
  EXPECT_EQ(CoreSettingsLink().StoreysAboveGround(building), 0);
  SEStorey* s = NewStorey(&building);
  s->SetStoreyIndex(1);
  s->SetStoreyCount(2);
  s->SetHeight(3000);
  building.GetStoreys().Append(s);
  XPoly2D outline;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {0.0, 8000.0}, {10000.0, 8000.0}, {10000.0, 0.0}})
    outline.AppendNode(XPoint(x, y));
  outline.SetClosed(true);
  s->AddOutline(outline);
  SESpace* room = NewSpace(&building);
  room->SetStorey(s);
  room->SetFeature(SESpace::kHeated, true);
  s->AddSpace(room);
  EXPECT_NEAR(CoreSettingsLink().BuildingArea(building), 160.0, 1e-9) << "a model in drawing millimetres";
  EXPECT_EQ(CoreSettingsLink().StoreysAboveGround(building), 2);
  building.UnitConvert(0.001);
  EXPECT_NEAR(CoreSettingsLink().BuildingArea(building), 160.0, 1e-9) << "the model in metres";
  building.UnitConvert(2.0);
  AdsOutCapture out;
  EXPECT_TRUE(std::isnan(CoreSettingsLink().BuildingArea(building))) << "a model of unknown unit";
  EXPECT_EQ(out.Text(), "\n 建筑模型的长度单位未知：无法计算建筑面积。");
}

TEST_F(SettingsLink, height_above_ground_is_read_from_the_model_in_metres) {
  // Storeys -1 (3 m), 1 (3 m, 2 alike), 3 (2.8 m), each with a room, and the roof frame over them
  // (4, 3 m, no room): above ground 3 × 2 + 2.8 = 8.8 m.
  ScopedValue lowStorey(g_dLowStoreyMaxH); // the conversions scale the module-wide limit
  SEBuilding building;
  const struct { int index, count; double height; bool room; } rows[] = {
      {-1, 1, 3000, true}, {1, 2, 3000, true}, {3, 1, 2800, true}, {4, 1, 3000, false}};
  for (const auto& r : rows) {
    SEStorey* s = NewStorey(&building);
    s->SetStoreyIndex(r.index);
    s->SetStoreyCount(r.count);
    s->SetHeight(r.height);
    building.GetStoreys().Append(s);
    if (r.room) {
      SESpace* room = NewSpace(&building);
      room->SetStorey(s);
      s->AddSpace(room);
    }
  }
  EXPECT_DOUBLE_EQ(CoreSettingsLink().HeightAboveGround(building), 8.8) << "a model in drawing millimetres";
  building.UnitConvert(0.001);
  EXPECT_DOUBLE_EQ(CoreSettingsLink().HeightAboveGround(building), 8.8) << "the model in metres";
  building.UnitConvert(2.0);
  AdsOutCapture out;
  EXPECT_TRUE(std::isnan(CoreSettingsLink().HeightAboveGround(building))) << "a model of unknown unit";
  EXPECT_EQ(out.Text(), "\n 建筑模型的长度单位未知：无法计算地上建筑高度。");
}

class OpeningRecord : public RecordDrawing {};

TEST_F(OpeningRecord, writes_the_id_and_gap_values_of_doors_and_windows_only) {
  AdsOutCapture out;
  EXPECT_FALSE(CoreSettingsLink().SetOpeningRecord(nullptr, 3, "1.2", 0.5));
  auto* window = new TDbOpening;
  ASSERT_EQ(window->SetKind(TDbOpening::kWindow), Acad::eOk);
  const AcDbObjectId win = AddToModelSpace(window, 1, db);
  const AcDbObjectId line = AddLine();
  PlantXrecord(win, "OSTREVA_OPENING_XREC", RBList(301, "0.5", 301, "0.0", 301, "0.6", 301, "2", 301, "9"));
  WithWrite(win, [](AcDbEntity* e) { EXPECT_TRUE(CoreSettingsLink().SetOpeningRecord(e, 3, "1.2", 0.25)); });
  WithWrite(line, [](AcDbEntity* e) { EXPECT_FALSE(CoreSettingsLink().SetOpeningRecord(e, 3, "1.2", 0.25)); });
  WithRead(win, [](AcDbEntity* e) {
    EXPECT_EQ(tagPrThermoObject::GetStructIDFrom(e), 3);
    COpeningXrecData x;
    EXPECT_TRUE(x.GetFrom(e));
    EXPECT_EQ(x.m_sGapCo, "0.250000");
    EXPECT_EQ(x.m_sGapLen, "1.2");
    EXPECT_EQ(x.m_sHeatPressCo, "0.6");
    EXPECT_EQ(x.m_iShadingType, 2); // the window record's items stay
    EXPECT_EQ(x.m_sLintelID, "9");
  });
  EXPECT_EQ(XdictEntries(line), -1);
  EXPECT_EQ(out.Text(), "");
}

} // namespace
