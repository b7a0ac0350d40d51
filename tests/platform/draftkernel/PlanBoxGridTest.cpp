// PlanBoxGridTest.cpp - the grid over plan boxes gives, for a point or a box, exactly the items whose
// widened boxes meet it, ascending, each once: checked against trying every box, over random plans
// built at once and item by item, and over boxes the cells cannot hold (no box, a coordinate that is
// no number, a box over the whole plan).
#include "draftkernel/PlanBoxGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

using Box = PlanBoxGrid::Box;

bool HasBox(const Box& b) {
  return std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) && std::isfinite(b.y1) && b.x0 <= b.x1 &&
         b.y0 <= b.y1;
}

// Every item whose box, widened, meets the query; an item without a box meets every query.
std::vector<int> Oracle(const std::vector<Box>& boxes, double margin, const Box& q) {
  std::vector<int> out;
  for (size_t i = 0; i < boxes.size(); ++i) {
    const Box& b = boxes[i];
    if (!HasBox(b) || (HasBox(q) && b.x0 - margin <= q.x1 && q.x0 <= b.x1 + margin && b.y0 - margin <= q.y1 &&
                       q.y0 <= b.y1 + margin))
      out.push_back(static_cast<int>(i));
  }
  return out;
}

} // namespace

TEST(PlanBoxGrid, candidates_are_the_items_whose_widened_boxes_meet_the_query_in_order) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> at(-50.0, 150.0), size(0.0, 12.0);
  std::vector<Box> boxes;
  for (int i = 0; i < 600; ++i) {
    const double x = at(rng), y = at(rng);
    boxes.push_back({x, y, x + size(rng), y + size(rng)});
  }
  // Boxes the cells cannot hold: none, a coordinate that is no number, the whole plan and more, a
  // point, a line.
  boxes.push_back({1, 1, -1, -1});
  boxes.push_back({nan, 0, 1, 1});
  boxes.push_back({-1e6, -1e6, 1e6, 1e6});
  boxes.push_back({20, 20, 20, 20});
  boxes.push_back({0, 30, 100, 30});
  for (double margin : {0.0, 0.5}) {
    SCOPED_TRACE(margin);
    const PlanBoxGrid all(boxes, margin);
    PlanBoxGrid added(3.0, margin);
    for (const Box& b : boxes)
      added.Add(b);
    ASSERT_EQ(all.Size(), boxes.size());
    std::vector<Box> queries = {{20, 20, 20, 20},   {0, 30, 0, 30},       {nan, 5, 5, 5}, {-1e7, -1e7, 1e7, 1e7},
                                {160, 160, 170, 170}, {-60, -60, -55, -55}, {0, 0, 300, 0}};
    for (int i = 0; i < 300; ++i) {
      const double x = at(rng), y = at(rng);
      queries.push_back({x, y, x, y});
      queries.push_back({x, y, x + 2 * size(rng), y + size(rng) / 4});
    }
    for (const Box& q : queries) {
      const std::vector<int> want = Oracle(boxes, margin, q);
      std::vector<int> got;
      all.Candidates(q, got);
      EXPECT_EQ(got, want) << q.x0 << " " << q.y0 << " " << q.x1 << " " << q.y1;
      added.Candidates(q, got);
      EXPECT_EQ(got, want) << q.x0 << " " << q.y0 << " " << q.x1 << " " << q.y1;
      if (q.x0 == q.x1 && q.y0 == q.y1) {
        all.Candidates(q.x0, q.y0, got);
        EXPECT_EQ(got, want);
      }
    }
  }
}

TEST(PlanBoxGrid, an_empty_grid_or_boxes_on_one_line_still_answer) {
  std::vector<int> got;
  const PlanBoxGrid none(std::vector<Box>{}, 1.0);
  none.Candidates(0, 0, got);
  EXPECT_TRUE(got.empty());
  // Every box on the line y = 0 (no area): the cells follow the line.
  std::vector<Box> line;
  for (int i = 0; i < 100; ++i)
    line.push_back({i * 10.0, 0, i * 10.0 + 5, 0});
  const PlanBoxGrid grid(line, 0.0);
  grid.Candidates(12, 0, got);
  EXPECT_EQ(got, std::vector<int>{1});
  grid.Candidates(12, 1e-9, got);
  EXPECT_TRUE(got.empty());
}
