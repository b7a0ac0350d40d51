// EdHighlightTest.cpp - highlights go with their drawing.
#include "DbTestUtil.h"
#include "cad/AcDbLine.h"
#include "cad/EdHighlight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

bool Listed(AcDbObjectId id) {
  const std::vector<AcDbObjectId> ids = EdHighlighted();
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

// A drawing's stubs are reused by the next drawing made: a highlight left behind by a closed
// drawing would stand for an entity of the new one, and highlighting that entity would then add
// nothing to the list.
TEST(EdHighlights, a_closed_drawing_takes_its_highlights_along) {
  for (int round = 0; round < 3; ++round) {
    auto db = std::make_unique<AcDbDatabase>();
    const AcDbObjectId line = AddToModelSpace(*db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    ASSERT_FALSE(line.isNull());
    EXPECT_FALSE(EdIsHighlighted(line)) << "round " << round << ": a new drawing starts without highlights";
    const size_t before = EdHighlighted().size();
    ASSERT_TRUE(EdHighlight(line, true));
    EXPECT_EQ(EdHighlighted().size(), before + 1);
    EXPECT_TRUE(Listed(line));
    db.reset();
    EXPECT_EQ(EdHighlighted().size(), before) << "round " << round;
  }
}

// Another drawing's highlights stay when one drawing goes.
TEST(EdHighlights, clearing_one_drawing_keeps_the_others) {
  auto kept = std::make_unique<AcDbDatabase>();
  auto gone = std::make_unique<AcDbDatabase>();
  const AcDbObjectId a = AddToModelSpace(*kept, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  const AcDbObjectId b = AddToModelSpace(*gone, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1, 0)));
  EdHighlight(a, true);
  EdHighlight(b, true);
  gone.reset();
  EXPECT_TRUE(EdIsHighlighted(a));
  EdHighlight(a, false);
  EXPECT_FALSE(EdIsHighlighted(a));
}
