// EnvShadeCoefToEntTest.cpp - the environment shading coefficients written into the window records
// of the drawing: one value, facades of a corner window, storeys, a zero area, interior windows,
// the handle filter and the command-line line, all read back from the records.
#include "core/model/ElementTestUtil.h"
#include "core/records/RecordTestUtil.h"

#include "shading/SEEnvShadeCoefToEnt.h"

#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"

#include "records/CPrWindow.h"

#include "base/AdsOut.h"
#include "cad/AcDbObjectId.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <numbers>
#include <string>

namespace {

constexpr double kPi = std::numbers::pi;
// Turns of a south face (counter-clockwise seen from above) to face each way.
constexpr double kSouth = 0.0, kEast = kPi / 2, kNorth = kPi;

class EnvShadeToEnt : public RecordDrawing {
protected:
  void SetUp() override {
    RecordDrawing::SetUp();
    m_roomHold.reset(m_room = NewSpace(&m_b));
    m_room2Hold.reset(m_room2 = NewSpace(&m_b));
  }
  SEStorey* Storey(int n) {
    if (!m_storeys[n]) {
      m_storeys[n] = AddStorey(m_b, n);
      m_room->SetStorey(m_storeys[n]);
    }
    return m_storeys[n];
  }
  // A line entity standing for a window entity of the drawing; its handle text.
  std::string Entity() {
    const AcDbObjectId id = AddLine();
    char buf[32] = {};
    id.handle().getIntoAsciiBuffer(buf, sizeof buf);
    m_ids[buf] = id;
    return buf;
  }
  // A model window of the entity: w x h facing `turn`, on storey n, with its coefficient; its wall
  // has the room on one side (exterior) or on both.
  SEWindow* Window(const std::string& handle, int storey, double turn, double w, double h, double coef,
                   bool exterior = true) {
    SEStorey* s = Storey(storey);
    SEWall* wall = NewWall(&m_b);
    wall->SetStorey(s);
    wall->SetLeftSpace(m_room);
    wall->SetRightSpace(exterior ? nullptr : m_room2);
    EXPECT_TRUE(SetFace(*wall, Upright(PlanRect(-5, -1, 20, 5), turn)));
    s->AddWall(wall);
    SEWindow* win = NewWindow(&m_b);
    win->SetHandle(handle);
    win->SetStorey(s);
    win->SetHost(wall);
    EXPECT_TRUE(SetFace(*win, Upright(PlanRect(0, 0, w, h), turn)));
    wall->AddOpening(win);
    win->SetEnvShadeCoef(coef);
    return win;
  }
  std::string Text(const std::string& handle) {
    std::string t;
    WithRead(m_ids.at(handle), [&](AcDbEntity* e) { t = CPrWindow::GetEnvShadeCo(e); });
    return t;
  }

  // The rooms belong to no storey: held here, declared before the building so that they outlive
  // the walls that name them.
  std::unique_ptr<SESpace> m_roomHold, m_room2Hold;
  SEBuilding m_b;
  SESpace* m_room = nullptr;
  SESpace* m_room2 = nullptr;
  std::map<int, SEStorey*> m_storeys;
  std::map<std::string, AcDbObjectId> m_ids;
};

TEST_F(EnvShadeToEnt, one_window_gives_its_value_and_the_command_line_shows_it) {
  const std::string h = Entity();
  Window(h, 1, kSouth, 1.0, 2.0, 0.8);
  AdsOutCapture out;
  SEEnvShadeCoefToEnt(m_b).DoIt();
  EXPECT_EQ(Text(h), "0.8");
  EXPECT_EQ(out.Text(), "\n 遮阳系数：0.8\n");
}

TEST_F(EnvShadeToEnt, facades_storeys_and_zero_areas_make_the_text) {
  const std::string corner = Entity(), storeys = Entity(), zero = Entity(), mixed = Entity();
  // A corner window: east 0.5 over 1 m², north 1.0 over 3 m².
  Window(corner, 1, kEast, 1.0, 1.0, 0.5);
  Window(corner, 1, kNorth, 1.0, 3.0, 1.0);
  // The same entity on storeys 1 and 2.
  Window(storeys, 1, kSouth, 1.0, 1.5, 0.6);
  Window(storeys, 2, kSouth, 1.0, 1.5, 0.7);
  // A window without area.
  Window(zero, 1, kSouth, 0.0, 1.5, 0.9);
  // Two south windows of one entity: the area-weighted mean (0.2 x 1 + 0.8 x 3) / 4 = 0.65.
  Window(mixed, 1, kSouth, 1.0, 1.0, 0.2);
  Window(mixed, 1, kSouth, 1.0, 3.0, 0.8);
  AdsOutCapture out;
  SEEnvShadeCoefToEnt(m_b, nullptr).DoIt();
  EXPECT_EQ(Text(corner), "(东:0.5;北:1)");
  EXPECT_EQ(Text(storeys), "1层:0.6|2层:0.7");
  EXPECT_EQ(Text(zero), "0");
  EXPECT_EQ(Text(mixed), "0.65");
  EXPECT_TRUE(out.Text().empty()) << "more than one entity: nothing printed";
}

TEST_F(EnvShadeToEnt, interior_windows_missing_entities_and_the_filter_leave_records_alone) {
  const std::string inner = Entity(), outer = Entity(), other = Entity();
  for (const std::string& h : {inner, outer, other})
    WithWrite(m_ids[h], [](AcDbEntity* e) { CPrWindow::SetEnvShadeCo(e, "old"); });
  Window(inner, 1, kSouth, 1.0, 1.0, 0.3, false);
  Window(outer, 1, kSouth, 1.0, 1.0, 0.4);
  Window(other, 1, kSouth, 1.0, 1.0, 0.5);
  Window("FFFFF", 1, kSouth, 1.0, 1.0, 0.6); // no such entity in the drawing
  SEEnvShadeCoefToEnt one(m_b, outer.c_str());
  SEEnvShadeCoefToEnt copy(one);
  AdsOutCapture out;
  copy.DoIt();
  EXPECT_EQ(Text(outer), "0.4");
  EXPECT_EQ(Text(other), "old");
  EXPECT_EQ(Text(inner), "old");
  EXPECT_EQ(out.Text(), "\n 遮阳系数：0.4\n");
  out.Clear();
  SEEnvShadeCoefToEnt(m_b, "").DoIt(); // an empty filter takes every window
  EXPECT_EQ(Text(other), "0.5");
  EXPECT_EQ(Text(inner), "old") << "both sides have a space: interior";
}

TEST(EnvShadeCoefText, formats_and_class_names) {
  using C = CEnvShadeCoefCollector;
  C::StoreyMap one{{3, {{4, {{1.0f, 0.25f}}}}}};
  EXPECT_EQ(C::FormatText(one), "0.25");
  // Three significant digits; classes 4 and 5 are up and down; another class is its number.
  C::StoreyMap classes{{1, {{0, {{1.0f, 0.12345f}}}, {4, {{1.0f, 1.0f}}}, {5, {{2.0f, 0.5f}}}, {7, {{1.0f, 0.25f}}}}}};
  EXPECT_EQ(C::FormatText(classes), "(东:0.123;上:1;下:0.5;7:0.25)");
  C::StoreyMap storeys{{-1, {{1, {{1.0f, 0.3f}}}}}, {2, {{1, {{1.0f, 0.4f}}}, {3, {{0.0f, 0.9f}}}}}};
  EXPECT_EQ(C::FormatText(storeys), "-1层:0.3|2层:(南:0.4;北:0)");
  // A class holding a window whose coefficient is unknown is written unknown, and reads back so:
  // never as unshaded (1) or as a number made of it.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  C::StoreyMap unknown{{1, {{0, {{1.0f, 0.5f}, {2.0f, nan}}}, {1, {{1.0f, inf}}}, {2, {{1.0f, 0.7f}}}}}};
  const std::string text = C::FormatText(unknown);
  EXPECT_EQ(text, "(东:－;南:－;西:0.7)");
  EXPECT_TRUE(std::isnan(SEWindow::EnvShadeCoefOfText(text, 1, Vesk::kEast)));
  EXPECT_TRUE(std::isnan(SEWindow::EnvShadeCoefOfText(text, 1, Vesk::kSouth)));
  EXPECT_NEAR(SEWindow::EnvShadeCoefOfText(text, 1, Vesk::kWest), 0.7, 1e-9);
}

} // namespace
