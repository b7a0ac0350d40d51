// SetupBuildingForCalcTest.cpp - the envelope tools' model preparation on the residential sample:
// lengths in metres, the plan turned by the project's north angle, the drawing's tolerances back in
// force afterwards; an empty drawing gives 0 and the model message.
#include "tools/SetupBuildingForCalc.h"

#include "app/CurWorkSet.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "settings/TWorkSet.h"

#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"

#include "draftkernel/ArchEntities.h"
#include "draftkernel/XPushPrec.h"

#include "base/AdsOut.h"

#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// A drawing made current with a working set of the given north angle; both put back afterwards.
class PreparedModel : public ::testing::Test {
protected:
  void Open(const std::string& path) {
    RegisterArchEntities();
    m_previous = acDocManager->curDocument();
    std::string error;
    m_doc = path.empty() ? acDocManager->newDocument() : acDocManager->openDocument(path, error);
    ASSERT_NE(m_doc, nullptr) << error;
    acDocManager->setCurDocument(m_doc);
    m_prevWs = GetCurWorkSet();
    m_ws.m_curEnvSetting.SetProjectType(1);
    m_ws.m_curEnvSetting.SetAutoCompassAng(0);
    SetCurWorkSet(&m_ws);
  }
  void TearDown() override {
    SetCurWorkSet(m_prevWs);
    if (m_doc)
      acDocManager->closeDocument(m_doc); // never saved
    if (m_previous)
      acDocManager->setCurDocument(m_previous);
  }
  // The first corner of the first room of the first storey, and that room's floor area.
  static XPoint FirstCorner(const SEBuilding& b) { return b.GetStoreys()[0].GetSpaces()[0].GetOutline()[0]; }

  AcApDocument* m_previous = nullptr;
  AcApDocument* m_doc = nullptr;
  TWorkSet* m_prevWs = nullptr;
  TWorkSet m_ws;
};

const std::string kSample = std::string(VESK_SOURCE_DIR) + "/samples/residential/residential-2storey.dwx";

} // namespace

// The sample is drawn in millimetres: 3 m storeys and rooms of 3.6 x 4.8 m. With north straight up
// nothing turns; with north 30° left of up the plan turns by the difference, about the origin.
TEST_F(PreparedModel, lengths_come_in_metres_and_the_plan_turns_to_north_with_tolerances_kept) {
  Open(kSample);
  const XPushPrec drawing(5.0, 0.002); // the drawing's own tolerances, in millimetres
  m_ws.m_curEnvSetting.SetAngle(std::numbers::pi / 2);
  SEBuilding upright;
  ASSERT_EQ(SetupBuildingForCalc(upright), 1);
  EXPECT_EQ(_distSnap, 5.0);
  EXPECT_EQ(_angSnap, 0.002);
  ASSERT_GT(upright.GetStoreys().Length(), 0);
  EXPECT_NEAR(upright.GetStoreys()[0].GetHeight(), 3.0, 1e-9);
  EXPECT_NEAR(upright.GetStoreys()[0].GetSpaces()[0].GetOutline().Area(), 3.6 * 4.8, 0.2)
      << "the room's outline in square metres (its walls' halves around it)";

  const double turn = std::numbers::pi / 6; // north at 120°: the plan turns 30° clockwise
  m_ws.m_curEnvSetting.SetAngle(std::numbers::pi / 2 + turn);
  SEBuilding turned;
  ASSERT_EQ(SetupBuildingForCalc(turned), 1);
  EXPECT_EQ(_distSnap, 5.0);
  EXPECT_EQ(_angSnap, 0.002);
  EXPECT_NEAR(turned.GetNorthAngle(), std::numbers::pi / 2, 1e-12);
  const XPoint a = FirstCorner(upright), b = FirstCorner(turned);
  // Rotation by -turn about the origin.
  EXPECT_NEAR(b.x, a.x * std::cos(turn) + a.y * std::sin(turn), 1e-6);
  EXPECT_NEAR(b.y, -a.x * std::sin(turn) + a.y * std::cos(turn), 1e-6);
  EXPECT_NEAR(std::hypot(b.x, b.y), std::hypot(a.x, a.y), 1e-6);
}

TEST_F(PreparedModel, an_empty_drawing_gives_0_and_the_model_message) {
  Open("");
  const XPushPrec drawing(2.0, 0.001);
  AdsOutCapture out;
  SEBuilding building;
  EXPECT_EQ(SetupBuildingForCalc(building), 0);
  EXPECT_NE(out.Text().find("\n模型错误!"), std::string::npos) << out.Text();
  EXPECT_EQ(_distSnap, 2.0);
  EXPECT_EQ(_angSnap, 0.001);
}
