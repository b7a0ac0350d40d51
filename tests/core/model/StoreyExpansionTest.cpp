// StoreyExpansionTest.cpp - whether a block of identical storeys is expanded: exterior floors and
// ceilings, heated over unheated ends, the storey numbers a storey stands for.
#include "model/SEStorey.h"

#include "StoreyTestUtil.h"

#include "model/SEBuilding.h"
#include "model/SEFloor.h"
#include "model/SESpace.h"

#include <gtest/gtest.h>

#include <vector>

// The tests of this file and the names they take from their suite's namespace.
namespace StoreyExpansionCases {

namespace {

using namespace StoreyTest;

constexpr int kHeat = SESpace::kHeated | SESpace::kCooled;

// Three storeys cut into floors: a ground storey, a block of `count` storeys of one room over it,
// and a storey of one room above; heated as given.
struct Block {
  SEBuilding b;
  SEStorey* low = nullptr;
  SEStorey* block = nullptr;
  SEStorey* high = nullptr;
  SESpace* rooms[3] = {};

  Block(int count, bool lowHeated, bool blockHeated, bool highHeated, bool withLow = true, bool withHigh = true) {
    const Rect plan{0, 0, 8000, 6000};
    const bool heated[3] = {lowHeated, blockHeated, highHeated};
    const bool present[3] = {withLow, true, withHigh};
    SEStorey** storeys[3] = {&low, &block, &high};
    // Without the storey below the block still starts at 2: its floors hang over outdoor air.
    int number = 1;
    for (int k = 0; k < 3; ++k) {
      if (!present[k]) {
        ++number;
        continue;
      }
      SEStorey* s = *storeys[k] = AddStorey(b, number);
      s->SetStoreyCount(k == 1 ? count : 1);
      number += s->GetStoreyCount();
      rooms[k] = AddRoom(*s, plan, "R" + std::to_string(k));
      rooms[k]->SetFeature(kHeat, heated[k]);
      AddWalls(*s, plan);
    }
    b.CalStoreyFloors();
  }
};

TEST(StoreyExpansion, heated_and_unheated_ends_of_a_block_name_its_first_and_last_storeys) {
  const struct {
    int count;
    bool low, block, high;
    std::vector<int> numbers;
  } cases[] = {
      {1, false, true, false, {}},     // a single storey never
      {2, false, true, false, {2}},    // first storey only: one storey left after it
      {3, false, true, false, {2, 4}}, // first and last, in that order
      {3, true, true, false, {4}},     // the top only
      {3, false, true, true, {2}},     // the bottom only
      {3, true, true, true, {}},       // all heated
      {3, false, false, false, {}},    // all unheated
  };
  for (const auto& c : cases) {
    Block t(c.count, c.low, c.block, c.high);
    XList<int> numbers(1);
    EXPECT_EQ(t.block->ChkHeatUnHeatExpStorey(numbers), !c.numbers.empty()) << c.count << c.low << c.high;
    std::vector<int> got;
    for (int i = 0; i < numbers.Length(); ++i)
      got.push_back(numbers[i]);
    EXPECT_EQ(got, c.numbers) << c.count << c.low << c.high;
    XList<int> all(1);
    EXPECT_EQ(t.b.ChkHeatUnHeatExpStorey(all), !c.numbers.empty());
    EXPECT_EQ(all.Length(), static_cast<int>(c.numbers.size()));
  }
}

TEST(StoreyExpansion, a_block_with_an_exterior_floor_or_ceiling_needs_expansion) {
  const struct {
    int count;
    bool withLow, withHigh;
    bool any, down, up;
  } cases[] = {
      {1, false, false, false, false, false}, // a single storey never
      {2, true, true, false, false, false},   // rooms above and below
      {2, false, true, true, true, false},    // the ground floor below
      {2, true, false, true, false, true},    // the roof above
      {3, false, false, true, true, true},
  };
  for (const auto& c : cases) {
    Block t(c.count, true, true, true, c.withLow, c.withHigh);
    EXPECT_EQ(t.block->NeedExpandStoreys(), c.any) << c.count << c.withLow << c.withHigh;
    EXPECT_EQ(t.block->NeedExpandStoreysSplitDown(), c.down) << c.count << c.withLow << c.withHigh;
    EXPECT_EQ(t.block->NeedExpandStoreysSplitUp(), c.up) << c.count << c.withLow << c.withHigh;
    EXPECT_EQ(t.b.NeedExpandStoreys(), c.any);
  }
}

TEST(StoreyExpansion, an_empty_or_bay_part_exterior_floor_does_not_count) {
  for (unsigned bit : {unsigned(SEEnclosure::kEmpty), unsigned(SEEnclosure::kNoBody),
                       unsigned(SEEnclosure::kBayWindowPart), 0u}) {
    Block t(2, true, true, true, false, true);
    ASSERT_EQ(t.rooms[1]->GetFloors().Length(), 1);
    t.rooms[1]->GetFloors()[0]->SetFeature(bit, true);
    EXPECT_EQ(t.block->NeedExpandStoreys(), bit == 0) << bit;
  }
}

TEST(StoreyExpansion, a_storey_stands_for_its_number_or_the_numbers_of_its_row) {
  SEStorey s;
  s.SetStoreyIndex(4);
  EXPECT_TRUE(s.HasStoreyBetween(3, 5));
  EXPECT_TRUE(s.HasStoreyBetween(4, 4));
  EXPECT_FALSE(s.HasStoreyBetween(5, 9));
  XList<int> six(1), four(1), none(1);
  for (int n = 6; n <= 8; ++n)
    six.Append(new int(n));
  for (int n = 4; n <= 9; ++n)
    four.Append(new int(n));
  s.SetFloorIndexLst(&six);
  EXPECT_FALSE(s.HasStoreyBetween(3, 5));
  EXPECT_TRUE(s.HasStoreyBetween(8, 12));
  s.SetFloorIndexLst(&four);
  EXPECT_TRUE(s.HasStoreyBetween(3, 5));
  s.SetFloorIndexLst(&none);
  EXPECT_FALSE(s.HasStoreyBetween(-100, 100));
  s.SetFloorIndexLst(nullptr);
}

} // namespace

} // namespace StoreyExpansionCases
