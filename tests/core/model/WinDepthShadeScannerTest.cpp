// WinDepthShadeScannerTest.cpp - the set-back of a bay's side glass taken off its slab shading.
//
// The opening type "C1" sets its glass 0.1 m behind the wall face, so 100 mm (0.1 in a model in
// metres) comes off the overhang (Ah) and fin (Av) projections of a side glass's slab device.
#include "model/CWinDepthShadeScanner.h"

#include "ElementTestUtil.h"

#include "model/SEWall.h"
#include "model/SEWindow.h"

#include "core/CoreTestContext.h"
#include "core/records/RecordTestUtil.h"
#include "records/SEExtShading.h"
#include "settings/COpeningType.h"
#include "settings/TWorkSet.h"

#include "draftkernel/SWallBase.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbWall.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Ties a model window to a drawing entity: the drawing holds one exterior wall with one window
// opening, and the tests build their SEWindow by hand and give it that opening's handle. The label
// is then looked up among the opening types of m_ws.
class WinDepthShadeScannerTest : public RecordDrawing {
protected:
  void SetUp() override {
    RecordDrawing::SetUp();
    auto* wall = new TDbWall;
    wall->SetCatalog(TDbWall::kExterior);
    wall->SetBaseCurve(SWallBase(XPoint(0, 0, 0), XPoint(6000, 0, 0)));
    const AcDbObjectId wallId = AddToModelSpace(wall, 1, db);
    auto* o = new TDbOpening;
    o->SetKind(TDbOpening::kWindow);
    o->SetWallId(wallId);
    const AcDbObjectId id = AddToModelSpace(o, 1, db);
    // The handle is kept as text because the pointer e is only at hand inside this callback.
    WithRead(id, [&](AcDbEntity* e) { m_handle = e->getAcDbHandle().ascii(); });
    auto* t = new COpeningType;
    t->SetLabel("C1");
    t->SetGlazType(0);
    t->SetGlsDistExt(0.1);
    m_ws.m_openingTypes.Append(t);
    // The settings hold a plain pointer to a member of the fixture, so it must be taken back
    // before the fixture is destroyed.
    TestSettings().workSet = &m_ws;
  }
  void TearDown() override {
    TestSettings().workSet = nullptr;
    RecordDrawing::TearDown();
  }

  std::string m_handle;
  TWorkSet m_ws;
};

TEST_F(WinDepthShadeScannerTest, side_glass_loses_its_set_back_from_the_slab_device) {
  // The first four numbers go in and the want values are expected after the scan; those are
  // compared only when kept is true. In the first row 500 - 100 = 400 and 300 - 100 = 200; in
  // metres 0.5 - 0.1 = 0.4.
  const struct {
    const char* what;
    const char* label;
    unsigned hostFeatures;
    // A projection smaller than the set-back stops at 0: 80 and 50 less 100 both give 0. The
    // device then goes if dh is 0 and stays if dh is 200. A glassDist of 30 is itself set to 0 and
    // leaves ah and av whole.
    double ah, av, dh, glassDist;
    bool kept;
    double wantAh, wantAv, wantGlassDist;
  } cases[] = {
      {"side glass, millimetres", "C1", SEEnclosure::kBayWindowPart, 500, 300, 0, 0, true, 400, 200, 0},
      {"label cut before [", "C1[0615]", SEEnclosure::kBayWindowPart, 500, 300, 0, 0, true, 400, 200, 0},
      {"metres, told by a projection below 10", "C1", SEEnclosure::kBayWindowPart, 0.5, 0.3, 0, 0, true, 0.4, 0.2,
       0},
      {"the fin decides when there is no overhang", "C1", SEEnclosure::kBayWindowPart, 0, 0.3, 0, 0, true, 0, 0.2,
       0},
      {"nothing left: the device goes", "C1", SEEnclosure::kBayWindowPart, 80, 50, 0, 0, false, 0, 0, 0},
      {"a baffle keeps the device", "C1", SEEnclosure::kBayWindowPart, 80, 50, 200, 0, true, 0, 0, 0},
      {"a device with its own glass distance only loses that", "C1", SEEnclosure::kBayWindowPart, 500, 300, 0, 30,
       true, 500, 300, 0},
      {"the bay's front is left", "C1", SEEnclosure::kBayWindowPart | SEEnclosure::kBayMainWindow, 500, 300, 0, 0,
       true, 500, 300, 0},
      {"a wall that is no bay part is left", "C1", 0, 500, 300, 0, 0, true, 500, 300, 0},
      {"no type of the label", "C9", SEEnclosure::kBayWindowPart, 500, 300, 0, 0, true, 500, 300, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each row so no result carries over, and declared before the window that
    // points to it, so it outlives that window.
    SEWall host;
    host.SetFeature(c.hostFeatures, true);
    SEWindow w;
    w.SetHandle(m_handle);
    w.SetLabel(c.label);
    w.SetHost(&host);
    SEExtShading s(SEExtShading::kSlab);
    s.Slab.Ah = c.ah;
    s.Slab.Av = c.av;
    s.Slab.Dh = c.dh;
    s.m_dGlsDistExt = c.glassDist;
    w.SetShading(s);
    CWinDepthShadeScanner scanner;
    EXPECT_EQ(scanner.OnWindowBegin(w), CScanner::kContinue);
    // The device is fetched again after the scan because it may have been removed; a mismatch ends
    // the test here, before the null pointer could be followed below.
    ASSERT_EQ(w.GetShading() != nullptr, c.kept);
    if (!c.kept)
      continue;
    EXPECT_NEAR(w.GetShading()->Slab.Ah, c.wantAh, 1e-9);
    EXPECT_NEAR(w.GetShading()->Slab.Av, c.wantAv, 1e-9);
    EXPECT_NEAR(w.GetShading()->m_dGlsDistExt, c.wantGlassDist, 1e-9);
  }
}

TEST_F(WinDepthShadeScannerTest, without_a_current_working_set_nothing_changes) {
  // Undoes the fixture's setting; with it in place these inputs would bring Ah down to 400.
  TestSettings().workSet = nullptr;
  SEWall host;
  host.SetFeature(SEEnclosure::kBayWindowPart, true);
  SEWindow w;
  w.SetHandle(m_handle);
  w.SetLabel("C1");
  w.SetHost(&host);
  SEExtShading s(SEExtShading::kSlab);
  s.Slab.Ah = 500;
  w.SetShading(s);
  CWinDepthShadeScanner scanner;
  scanner.OnWindowBegin(w);
  ASSERT_NE(w.GetShading(), nullptr);
  // Exact comparison holds because no arithmetic may touch the value.
  EXPECT_EQ(w.GetShading()->Slab.Ah, 500);
}

} // namespace
