// TEdJigExTest.cpp - the point jig's answers in host result codes and the keyword that ended it.
#include "draftkernel/TEdJigEx.h"

#include "cad/AdsCodes.h"
#include "platform/cad/EdTestScript.h"

#include <gtest/gtest.h>

namespace {

class PointJig : public TEdJigEx {
public:
  bool update() override { return true; }
};

} // namespace

TEST(TEdJigEx, reports_which_keyword_ended_the_drag) {
  struct Case {
    const char* answer;
    int rc;
    int keyword;
  } cases[] = {
      {"A", RTKWORD, 1}, {"u", RTKWORD, 2}, {"Close", RTKWORD, 3}, {"12,34", RTNORM, 0}, {"", RTNONE, 0}, {"^C", RTCAN, 0},
  };
  for (const Case& c : cases) {
    // A keyword first: what it left must not survive the next drag.
    EdTestScript script("A\n" + std::string(c.answer) + "\n");
    PointJig jig;
    jig.setKeywordList("A U Close");
    ASSERT_EQ(jig.DoIt("\n点:"), RTKWORD);
    EXPECT_EQ(jig.DoIt("\n点:"), c.rc) << c.answer;
    EXPECT_EQ(jig.GetKeywordIndex(), c.keyword) << c.answer;
  }
}
