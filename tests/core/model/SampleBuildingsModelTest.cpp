// SampleBuildingsModelTest.cpp - the shipped sample drawings as the model reads them: outer storey
// outlines clockwise, the public sample's skylight a louver outline with its label, the residential
// dormer rising with its roof with a shape of finite, positive areas.
#include "model/PlanOrientation.h"
#include "model/SEDormer.h"

#include "cad/AcDbDatabase.h"
#include "cad/AcutResbuf.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/TDbDormer.h"
#include "draftkernel/TDbSpace.h"

#include "foundation/SVeskUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Calls f on every model-space entity of the sample, open for reading.
template <class F> void ForEachEntity(const char* sample, F f) {
  RegisterArchEntities();
  AcDbDatabase db(false);
  const std::string path = std::string(VESK_SOURCE_DIR) + "/samples/" + sample;
  ASSERT_EQ(db.readDwgFile(path.c_str()), Acad::eOk) << path << ": " << db.lastError();
  std::vector<AcDbObjectId> ids;
  ASSERT_TRUE(GetEntityFromDatabase(ids, &db));
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenObject(ent, id, AcDb::kForRead), Acad::eOk);
    f(ent);
    ent->close();
  }
}

TEST(SampleBuildingsModel, storey_outlines_run_clockwise_in_both_samples) {
  for (const char* sample : {"residential/residential-2storey.dwx", "public/public-small.dwx"}) {
    int outlines = 0;
    ForEachEntity(sample, [&](const AcDbEntity* ent) {
      if (const TDbSpace* s = TDbSpace::cast(ent); s && s->GetKind() == 1) {
        ++outlines;
        EXPECT_TRUE(IsClockwiseInPlan(s->GetOutline())) << sample;
      }
    });
    EXPECT_EQ(outlines, std::string(sample) == "public/public-small.dwx" ? 1 : 2) << sample;
  }
}

TEST(SampleBuildingsModel, the_public_skylight_is_a_louver_outline_with_its_label) {
  int louvers = 0;
  ForEachEntity("public/public-small.dwx", [&](const AcDbEntity* ent) {
    if (!SVeskUtil::IsLouver(ent))
      return;
    ++louvers;
    resbuf* xdata = ent->xData("_LOUVER_LBL_");
    ASSERT_NE(xdata, nullptr);
    ASSERT_NE(xdata->rbnext, nullptr);
    EXPECT_STREQ(xdata->rbnext->resval.rstring, "TC1");
    acutRelRb(xdata);
  });
  EXPECT_EQ(louvers, 1);
}

TEST(SampleBuildingsModel, the_residential_dormer_rises_with_its_roof_and_has_a_finite_shape) {
  int dormers = 0;
  ForEachEntity("residential/residential-2storey.dwx", [&](const AcDbEntity* ent) {
    const TDbDormer* dormer = TDbDormer::cast(ent);
    if (dormer == nullptr)
      return;
    ++dormers;
    const XPoint dir = dormer->GetDormerDir();
    EXPECT_NEAR(std::atan2(dir.z, std::hypot(dir.x, dir.y)), std::numbers::pi / 6.0, 1e-9) << "the roof's 30 degrees";
    SDormerData data;
    dormer->GetDormerPar(data);
    EXPECT_NEAR(data.s, std::tan(std::numbers::pi / 6.0), 1e-12) << "pitch as rise per run";
    const SEDormer d(dormer, nullptr);
    for (double area : {d.TopRoofArea(), d.WinArea(), d.SideWallArea(), d.FWallArea1(), d.Volume()}) {
      EXPECT_TRUE(std::isfinite(area));
      EXPECT_GT(area, 0.0);
    }
  });
  EXPECT_EQ(dormers, 1);
}

} // namespace
