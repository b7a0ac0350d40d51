// ExcludedSpaceShadingTest.cpp - outer walls of spaces left out of the calculation turn into
// shading obstacles of their storey.
#include "WallFixture.h"
#include "model/SEBuilding.h"
#include "model/SEComplexObject3d.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"

#include <gtest/gtest.h>

namespace {

SESpace* AddSpace(WallBench& bench, bool excluded) {
  SESpace* s = NewSpace(&bench.Building());
  s->SetStorey(bench.Storey());
  s->SetFeature(SESpace::kExcluded, excluded);
  bench.Storey()->GetSpaces().Append(s);
  return s;
}

} // namespace

TEST(ExcludedSpaceShading, OuterWallsOfExcludedSpacesBecomeObstacles) {
  WallBench bench;
  SESpace* counted = AddSpace(bench, false);
  SESpace* excluded = AddSpace(bench, true);
  struct Case {
    const char* what;
    SESpace* left;
    SESpace* right;
    int catalog;
    bool converted, emptied;
  };
  const Case cases[] = {
      {"outer wall of an excluded space", excluded, nullptr, SEWall::kCatalogExterior, true, true},
      {"outer wall of a counted space", counted, nullptr, SEWall::kCatalogExterior, false, false},
      {"wall between two spaces", excluded, counted, SEWall::kCatalogExterior, false, false},
      {"wall of no space", nullptr, nullptr, SEWall::kCatalogExterior, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SEWall* w = bench.AddWall(0, 6, 3, c.catalog);
    w->SetLeftSpace(c.left);
    w->SetRightSpace(c.right);
    const int shadesBefore = bench.Storey()->GetShades().Length();
    EXPECT_EQ(w->ConvertExEncOfExcludeSpaceToEnvShading(), c.converted);
    EXPECT_EQ(w->IsEmpty(), c.emptied);
    EXPECT_EQ(bench.Storey()->GetShades().Length(), shadesBefore + (c.converted ? 1 : 0));
    // A second call finds the element empty and changes nothing.
    EXPECT_FALSE(w->ConvertExEncOfExcludeSpaceToEnvShading());
    EXPECT_EQ(bench.Storey()->GetShades().Length(), shadesBefore + (c.converted ? 1 : 0));
  }
}

TEST(ExcludedSpaceShading, UndergroundWallIsEmptiedButShadesNothing) {
  WallBench bench(-1);
  SESpace* excluded = AddSpace(bench, true);
  SEWall* w = bench.AddWall(0, 6, 3);
  w->SetBorder(SEWall::kBorderUnderground);
  w->SetLeftSpace(excluded);
  ASSERT_TRUE(w->IsUnderGround());
  EXPECT_FALSE(w->ConvertExEncOfExcludeSpaceToEnvShading());
  EXPECT_TRUE(w->IsEmpty());
  EXPECT_EQ(bench.Storey()->GetShades().Length(), 0);
}

TEST(ExcludedSpaceShading, BuildingWalksEveryStoreyAndDropsTheCache) {
  WallBench bench;
  SESpace* excluded = AddSpace(bench, true);
  bench.AddWall(0, 6, 3)->SetLeftSpace(excluded);
  bench.AddWall(6, 9, 3)->SetLeftSpace(excluded);
  bench.Building().Add2CachedList("窗墙比", 0.3, false);
  bench.Building().ConvertExEncOfExcludeSpaceToEnvShading();
  EXPECT_EQ(bench.Storey()->GetShades().Length(), 2);
  EXPECT_EQ(bench.Building().GetCachedList(), nullptr);
}
