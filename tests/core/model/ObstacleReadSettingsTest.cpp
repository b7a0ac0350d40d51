// ObstacleReadSettingsTest.cpp - while an obstacle reads its entity's primitives the drawing's
// circle deviation is 50 mm, the slab switch 1 and the configuration word 2; afterwards each is
// what it was, and a drawing without a configuration record gets none.
#include "model/ObstacleReadSettings.h"

#include "model/SEComplexObject3d.h"

#include "core/records/RecordTestUtil.h"
#include "support/ScopedGlobals.h"

#include "cad/AcApDocManager.h"
#include "cad/AcDbFace.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/TDbConfig.h"
#include "draftkernel/TDbSlab.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// What the drawing's settings were at one moment.
struct Seen {
  int slabSwitch = -1;
  std::optional<int> mode;         // none: no configuration record
  std::optional<double> deviation; // none: no deviation kept
};

Seen Look(AcDbDatabase* db) {
  Seen s;
  s.slabSwitch = g_bSlabThickPolyline;
  if (std::unique_ptr<TDbConfig> cfg = GetDwgGlobal(db, 0))
    s.mode = cfg->GetMode();
  double dev = 0.0;
  if (dbGetCirDeviation(dev, db))
    s.deviation = dev;
  return s;
}

// A 3D face that notes the drawing's settings when it is broken into primitives, and gives itself.
class ProbeFace : public AcDbFace {
public:
  ProbeFace() : AcDbFace(AcGePoint3d(0, 0, 3000), AcGePoint3d(1000, 0, 3000), AcGePoint3d(0, 1000, 3000)) {}
  Acad::ErrorStatus explode(AcDbVoidPtrArray& pieces) const override {
    seen = Look(database());
    ++calls;
    pieces.append(new AcDbFace(AcGePoint3d(0, 0, 3000), AcGePoint3d(1000, 0, 3000), AcGePoint3d(0, 1000, 3000)));
    return Acad::eOk;
  }
  mutable Seen seen;
  mutable int calls = 0;
};

class ObstacleReadSettings : public RecordDrawing {
protected:
  // The probe in model space of the test's drawing.
  ProbeFace* AddProbe(AcDbObjectId& id) {
    auto* probe = new ProbeFace;
    id = AddToModelSpace(probe, 1, db);
    return probe;
  }
  void SetRecord(int mode, std::optional<double> deviation) {
    ASSERT_TRUE(AddDwgGlobal(db));
    std::unique_ptr<TDbConfig> cfg = GetDwgGlobal(db, 1);
    ASSERT_NE(cfg, nullptr);
    cfg->SetMode(static_cast<std::int16_t>(mode));
    if (deviation)
      cfg->SetCirDeviation(*deviation);
    else
      cfg->ClearCirDeviation();
  }
};

TEST_F(ObstacleReadSettings, set_while_reading_and_put_back_after) {
  struct Case {
    const char* what;
    bool record;
    int mode;
    std::optional<double> deviation;
    int slabSwitch;
  };
  const Case cases[] = {
      {"a record with a deviation", true, 3, 5.0, 0},
      {"a record without a deviation", true, 1, std::nullopt, 0},
      {"the switch already on", true, 2, 80.0, 1},
      {"no configuration record", false, 0, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp(); // a fresh drawing
    if (c.record)
      SetRecord(c.mode, c.deviation);
    ScopedValue<int> slab(g_bSlabThickPolyline, c.slabSwitch);
    const Seen before = Look(db);
    AcDbObjectId id;
    ProbeFace* probe = AddProbe(id);
    AcApDocument* doc = acDocManager->curDocument();
    ASSERT_NE(doc, nullptr);
    const int locks = doc->lockCount();

    SEComplexObject3d o;
    ASSERT_EQ(o.InitFrom(id), 1);
    EXPECT_EQ(o.GetFaces().Length(), 1);
    ASSERT_EQ(probe->calls, 1);
    EXPECT_EQ(probe->seen.slabSwitch, 1);
    if (c.record) {
      EXPECT_EQ(probe->seen.mode, kObstacleDwgMode);
      EXPECT_EQ(probe->seen.deviation, kObstacleCirDeviationMM); // drawings are in millimetres
    } else {
      EXPECT_EQ(probe->seen.mode, std::nullopt);
      EXPECT_EQ(probe->seen.deviation, std::nullopt);
    }

    const Seen after = Look(db);
    EXPECT_EQ(after.slabSwitch, c.slabSwitch);
    EXPECT_EQ(after.mode, before.mode);
    EXPECT_EQ(after.deviation, before.deviation);
    EXPECT_EQ(doc->lockCount(), locks) << "every lock released";
    TearDown();
  }
}

TEST_F(ObstacleReadSettings, the_entity_array_form_changes_nothing) {
  SetRecord(3, 5.0);
  ProbeFace probe; // outside any drawing: the working drawing would be asked
  SEComplexObject3d o;
  ASSERT_EQ(o.InitFrom({&probe}, false), 1);
  ASSERT_EQ(probe.calls, 1);
  EXPECT_EQ(probe.seen.slabSwitch, 0);
  EXPECT_EQ(probe.seen.mode, 3);
  EXPECT_EQ(probe.seen.deviation, 5.0);
}

TEST_F(ObstacleReadSettings, scopes_restore_on_their_own) {
  SetRecord(3, 5.0);
  {
    CObstacleDeviationScope deviation(db);
    {
      CObstacleModeScope mode(db);
      const Seen inside = Look(db);
      EXPECT_EQ(inside.slabSwitch, 1);
      EXPECT_EQ(inside.mode, 2);
      EXPECT_EQ(inside.deviation, 50.0);
    }
    const Seen between = Look(db);
    EXPECT_EQ(between.slabSwitch, 0);
    EXPECT_EQ(between.mode, 3);
    EXPECT_EQ(between.deviation, 50.0) << "the deviation goes back last";
  }
  EXPECT_EQ(Look(db).deviation, 5.0);
}

} // namespace
