// BalcWinShadeTest.cpp - windows of closed balconies shaded by the balcony: the overhang measured
// on the drawing's window and wall, and the visitor of the model set-up.
#include "model/CBalcWinShadeScanner.h"
#include "model/OpeningShadeAh.h"

#include "ElementTestUtil.h"

#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"

#include "core/CoreTestContext.h"
#include "core/records/RecordTestUtil.h"
#include "records/CPrExtShadeData.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "support/ScopedGlobals.h"

#include "base/AdsOut.h"
#include "draftkernel/SWallBase.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbWall.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The storey frame's base point in the drawing and the storey's elevation: model (x, y) is drawing
// (x + 100000, y + 50000).
const XPoint kBase(100000, 50000, 0);
constexpr double kElevation = 3000;

XPoly2D Poly(std::initializer_list<std::pair<double, double>> pts, double dx = 0, double dy = 0) {
  XPoly2D p;
  for (const auto& q : pts)
    p.AppendNode(XPoint(q.first + dx, q.second + dy));
  return p;
}

// L-shaped balcony in front of the wall y = 0 (model): 4000 along it, 1000 deep, 2000 deep for x < 2000.
// At x = 1000 it is 2000 deep straight out; its slab makes an overhang of 1500 (area 6e6 over 4000).
XPoly2D BalconyL(double dx = 0, double dy = 0) {
  return Poly({{0, 0}, {4000, 0}, {4000, 1000}, {2000, 1000}, {2000, 2000}, {0, 2000}}, dx, dy);
}

// A drawing holding a wall along y = 50000 from x = 100000 to 104000 whose exterior side is its left
// (+y), and a window in it at x = 101000; also a window whose wall is gone.
class BalcWinDrawing : public RecordDrawing {
protected:
  void SetUp() override {
    RecordDrawing::SetUp();
    auto* wall = new TDbWall;
    wall->SetCatalog(TDbWall::kExterior);
    wall->SetBaseCurve(SWallBase(XPoint(100000, 50000, 0), XPoint(104000, 50000, 0), 0.0, 0));
    const AcDbObjectId wallId = AddToModelSpace(wall, 1, db);
    m_window = AddWindow(wallId, &m_handle);
    m_orphan = AddWindow(AcDbObjectId(), &m_orphanHandle);
    m_env.SetProjectType(CCurEnvSetting::PT_RESIDENTIAL);
    TestSettings().env = &m_env;
  }
  void TearDown() override {
    TestSettings().env = nullptr;
    RecordDrawing::TearDown();
  }
  AcDbObjectId AddWindow(AcDbObjectId wallId, std::string* handle) {
    auto* o = new TDbOpening;
    o->SetKind(TDbOpening::kWindow);
    o->SetWallId(wallId);
    o->SetInsertPoint(XPoint(101000, 50000, 0));
    const AcDbObjectId id = AddToModelSpace(o, 1, db);
    WithRead(id, [&](AcDbEntity* e) { *handle = e->getAcDbHandle().ascii(); });
    return id;
  }

  AcDbObjectId m_window, m_orphan;
  std::string m_handle, m_orphanHandle;
  CCurEnvSetting m_env;
};

using OpeningShadeAhDrawing = BalcWinDrawing;

TEST_F(OpeningShadeAhDrawing, overhang_above_the_drawn_window_and_the_message) {
  CPrExtShadeData record;
  AdsOutCapture out;
  GetOpeningShadeAh(BalconyL(kBase.x, kBase.y), m_window, record, true);
  EXPECT_EQ(record.Type, SEExtShading::kSlab);
  EXPECT_EQ(record.Name, "封闭阳台近似");
  EXPECT_DOUBLE_EQ(record.GetSlabShading().Ah, 1500.0);
  EXPECT_EQ(out.Text(), "遮阳挑出距离Ah: 1500");

  // The same without display: no message.
  out.Clear();
  CPrExtShadeData quiet;
  GetOpeningShadeAh(BalconyL(kBase.x, kBase.y), m_window, quiet, false);
  EXPECT_DOUBLE_EQ(quiet.GetSlabShading().Ah, 1500.0);
  EXPECT_EQ(out.Text(), "");
}

TEST_F(OpeningShadeAhDrawing, window_without_host_wall_gives_overhang_zero_in_a_filled_record) {
  CPrExtShadeData record;
  GetOpeningShadeAh(BalconyL(kBase.x, kBase.y), m_orphan, record, false);
  EXPECT_EQ(record.Type, SEExtShading::kSlab);
  EXPECT_EQ(record.Name, "封闭阳台近似");
  EXPECT_EQ(record.GetSlabShading().Ah, 0.0);
  EXPECT_EQ(record.GetSlabShading().BalcShad, 1);
  // An empty balcony outline likewise.
  CPrExtShadeData empty;
  GetOpeningShadeAh(XPoly2D(), m_window, empty, false);
  EXPECT_EQ(empty.Name, "封闭阳台近似");
  EXPECT_EQ(empty.GetSlabShading().Ah, 0.0);
}

// The model: one storey placed at kBase and kElevation, a closed balcony and a room, and a window
// in the wall between them.
class BalcWinShadeScannerTest : public BalcWinDrawing {
protected:
  void SetUp() override {
    BalcWinDrawing::SetUp();
    m_storey = AddStorey(m_b, 1);
    m_storey->SetBasePoint(kBase);
    m_storey->SetElevation(kElevation);
    m_balcony = AddSpace("封闭阳台", BalconyL());
    m_room = AddSpace("卧室", Poly({{0, -4000}, {4000, -4000}, {4000, 0}, {0, 0}}));
  }
  SESpace* AddSpace(const char* usage, const XPoly2D& boundary) {
    SESpace* s = NewSpace(&m_b);
    s->SetUsage(usage);
    s->SetBoundary(boundary);
    s->SetStorey(m_storey);
    m_storey->AddSpace(s);
    return s;
  }
  // A window of kind `kind` in a wall between the spaces, at model location `at`.
  SEWindow* AddWindow(SESpace* left, SESpace* right, SEEnclosure::EnclosureType kind, const XPoint& at,
                      const std::string& handle) {
    SEWall* wall = NewWall(&m_b);
    wall->SetStorey(m_storey);
    wall->SetLeftSpace(left);
    wall->SetRightSpace(right);
    m_storey->AddWall(wall);
    SEWindow* w = NewWindow(&m_b);
    w->SetStorey(m_storey);
    w->SetHost(wall);
    w->SetEnclosureType(kind);
    w->SetLocation(at);
    w->SetHandle(handle);
    wall->AddOpening(w);
    return w;
  }

  SEBuilding m_b;
  SEStorey* m_storey = nullptr;
  SESpace* m_balcony = nullptr;
  SESpace* m_room = nullptr;
};

TEST_F(BalcWinShadeScannerTest, closed_balcony_windows_take_the_balcony_as_overhang) {
  const auto kBalc = SEEnclosure::kClosedBalconyWindow;
  const XPoint onEdge(1000, 0, 0), offEdge(1000, -300, 0); // the depth can be measured only on an edge
  struct Case {
    const char* what;
    bool balconyLeft;
    SEEnclosure::EnclosureType kind;
    XPoint at;
    bool withEntity;
    bool shaded;
    double ah;
  };
  const Case cases[] = {
      {"depth measured in front of the window", true, kBalc, onEdge, true, true, 2000},
      {"balcony on the right side", false, kBalc, onEdge, true, true, 2000},
      {"no depth: the outline's overhang over the drawn window", true, kBalc, offEdge, true, true, 1500},
      {"no depth and no window entity: overhang 0", true, kBalc, offEdge, false, true, 0},
      {"not a closed-balcony window", true, SEEnclosure::kExtWindow, onEdge, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SEWindow* w = c.balconyLeft ? AddWindow(m_balcony, m_room, c.kind, c.at, c.withEntity ? m_handle : "")
                                : AddWindow(m_room, m_balcony, c.kind, c.at, c.withEntity ? m_handle : "");
    w->SetShading(SEExtShading(SEExtShading::kShutter)); // whatever the window had goes
    CBalcWinShadeScanner scanner;
    ASSERT_EQ(scanner.OnWindowBegin(*w), CScanner::kContinue);
    ASSERT_NE(w->GetShading(), nullptr);
    if (!c.shaded) {
      EXPECT_EQ(w->GetShading()->Type, SEExtShading::kShutter);
      continue;
    }
    EXPECT_EQ(w->GetShading()->Type, SEExtShading::kSlab);
    EXPECT_EQ(w->GetShading()->Name, "封闭阳台近似");
    EXPECT_DOUBLE_EQ(w->GetShading()->Slab.Ah, c.ah);
  }
}

TEST_F(BalcWinShadeScannerTest, windows_between_rooms_are_left_alone_in_a_whole_walk) {
  SESpace* other = AddSpace("卧室", Poly({{0, 0}, {4000, 0}, {4000, 2000}, {0, 2000}}));
  SEWindow* between = AddWindow(m_room, other, SEEnclosure::kClosedBalconyWindow, XPoint(1000, 0, 0), m_handle);
  SEWindow* balc = AddWindow(m_balcony, m_room, SEEnclosure::kClosedBalconyWindow, XPoint(1000, 0, 0), m_handle);
  CBalcWinShadeScanner scanner;
  EXPECT_EQ(m_b.Scan(scanner), CScanner::kContinue);
  EXPECT_EQ(between->GetShading(), nullptr);
  ASSERT_NE(balc->GetShading(), nullptr);
  EXPECT_DOUBLE_EQ(balc->GetShading()->Slab.Ah, 2000);
}

// A model read from a gbXML file gets the balcony shading only under the standard's flag.
TEST_F(BalcWinShadeScannerTest, gbxml_closing_steps_shade_balcony_windows_under_the_standards_flag) {
  for (const bool flag : {false, true}) {
    SCOPED_TRACE(flag ? "flag set" : "flag clear");
    ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
    CVesStdSetting::g_stdSet.SetOtherExtFlag(CBalcWinShadeScanner::kStdFlag, flag ? 1 : 0);
    SEWindow* w = AddWindow(m_balcony, m_room, SEEnclosure::kClosedBalconyWindow, XPoint(1000, 0, 0), m_handle);
    m_b.EndReadXml();
    if (!flag) {
      EXPECT_EQ(w->GetShading(), nullptr);
      continue;
    }
    ASSERT_NE(w->GetShading(), nullptr);
    EXPECT_DOUBLE_EQ(w->GetShading()->Slab.Ah, 2000);
  }
}

} // namespace
