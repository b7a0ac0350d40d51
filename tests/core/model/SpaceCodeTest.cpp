// SpaceCodeTest.cpp - repeated space codes made distinct with running numbers.
#include "ElementTestUtil.h"

#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A building of two storeys whose spaces carry the codes given, storey by storey; the codes after
// renaming in walk order.
std::vector<std::string> Recode(const std::vector<std::vector<std::string>>& storeys, int runs = 1) {
  SEBuilding b;
  int n = 1;
  for (const auto& codes : storeys) {
    SEStorey* st = AddStorey(b, n++);
    for (const std::string& code : codes) {
      SESpace* s = NewSpace(&b);
      s->SetStorey(st);
      s->SetCode(code);
      st->AddSpace(s);
    }
  }
  for (int i = 0; i < runs; ++i)
    b.ReCodeSpaceCode();
  std::vector<std::string> out;
  for (int i = 0; i < b.GetStoreys().Length(); ++i)
    for (int k = 0; k < b.GetStoreys()[i].GetSpaces().Length(); ++k)
      out.push_back(b.GetStoreys()[i].GetSpaces()[k].GetCode());
  return out;
}

using SpaceCodeCodes = std::vector<std::string>;

TEST(ReCodeSpaceCode, repeats_get_running_numbers_per_code_in_walk_order) {
  struct Case {
    const char* name;
    std::vector<SpaceCodeCodes> storeys;
    SpaceCodeCodes expected;
  };
  const Case cases[] = {
      {"all distinct: unchanged", {{"101", "102"}, {"201"}}, {"101", "102", "201"}},
      {"A B A A", {{"A", "B", "A", "A"}}, {"A", "B", "A|1", "A|2"}},
      {"numbered across storeys in one sequence", {{"A", "B"}, {"A", "B", "A"}}, {"A", "B", "A|1", "B|1", "A|2"}},
      {"empty codes are codes too", {{"", "X", ""}, {""}}, {"", "X", "|1", "|2"}},
      {"letter case tells codes apart", {{"a", "A", "a"}}, {"a", "A", "a|1"}},
      // A drawn code that looks like a renamed one is not checked against the new codes.
      {"a drawn A|1 and a renamed A collide", {{"A|1", "A", "A"}}, {"A|1", "A", "A|1"}},
      {"no spaces", {{}, {}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Recode(c.storeys), c.expected);
  }
}

TEST(ReCodeSpaceCode, a_second_run_starts_from_the_codes_it_finds) {
  EXPECT_EQ(Recode({{"A", "B", "A", "A"}}, 2), (SpaceCodeCodes{"A", "B", "A|1", "A|2"}));
  // The collision of the first run is numbered on the second.
  EXPECT_EQ(Recode({{"A|1", "A", "A"}}, 2), (SpaceCodeCodes{"A|1", "A", "A|1|1"}));
}

} // namespace

// The attribute "房间编号" is the room code read whole as a number: a code that is not one number
// ("1-101", "12abc", "1,5", "", "1e400") has no figure (NaN, answer 0), never its leading digits.
TEST(SpaceCodeAttrib, a_code_that_is_not_one_number_has_no_figure) {
  SEBuilding b;
  SEStorey* st = AddStorey(b, 1);
  SESpace* s = NewSpace(&b);
  s->SetStorey(st);
  st->AddSpace(s);
  for (const char* code : {"1-101", "12abc", "1,5", "", "1e400", "nan"}) {
    SCOPED_TRACE(code);
    s->SetCode(code);
    double v = 7.0;
    EXPECT_EQ(s->CalAttrib("房间编号", v), 0);
    EXPECT_TRUE(std::isnan(v));
  }
  s->SetCode(" 101 ");
  double v = 0.0;
  EXPECT_EQ(s->CalAttrib("房间编号", v), 1);
  EXPECT_EQ(v, 101.0);
}
