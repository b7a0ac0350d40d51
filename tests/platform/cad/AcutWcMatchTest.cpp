// AcutWcMatchTest.cpp - wildcard patterns of names and types, and the point helpers.
#include "cad/AcutPointMath.h"
#include "cad/AcutWcMatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace {

struct WcCase {
  const char* text;
  const char* pattern;
  bool match;
};

TEST(AcutWcMatch, patterns_match_whole_names) {
  const WcCase cases[] = {
      {"QEL_WALL", "QEL_*", true},
      {"LWPOLYLINE", "QEL_*,CIRCLE,LWPOLYLINE,3DSOLID,POLYLINE", true},
      {"POLYLINE", "LWPOLYLINE", false}, // whole name, not a part
      {"QEL_WALL", "QEL_W?LL", true},
      {"WALL2", "WALL#", true},
      {"WALLX", "WALL#", false},
      {"A1", "@#", true},
      {"A-B", "A.B", true},
      {"A1B", "A.B", false},
      {"建筑-墙", "建筑-*", true},
      {"建筑-墙", "建筑-?", true}, // '?' is one whole character, not one byte
      {"PX_SUNBUILD", "~PX_*", false},
      {"ROOF", "~PX_*", true},
      {"B", "[ABC]", true},
      {"D", "[A-C]", false},
      {"D", "[~A-C]", true},
      {"A,B", "A`,B", true},
      {"", "*", true},
      {"X", "", false},
      {"X", "[AB", false}, // an unclosed set matches nothing
  };
  for (const WcCase& c : cases)
    EXPECT_EQ(WcMatch(c.text, c.pattern, false), c.match) << c.text << " ~ " << c.pattern;
}

TEST(AcutWcMatch, case_is_kept_unless_ignored) {
  EXPECT_EQ(acutWcMatch("qel_wall", "QEL_*"), RTERROR);
  EXPECT_TRUE(WcMatch("qel_wall", "QEL_*", true));
  EXPECT_EQ(acutWcMatch("QEL_WALL", "QEL_*"), RTNORM);
  EXPECT_EQ(acutWcMatch(nullptr, "*"), RTERROR);
}

// Patterns of plain names (the selection filters' entity types and layers) are compared where they
// stand; they decide as the general matcher does, which an alternative that matches nothing (an
// unclosed set) sends them through: case folding, whole characters and empty alternatives. A byte
// that starts a character the text has no room for is a character of its own in both.
TEST(AcutWcMatch, plain_names_decide_as_the_general_matcher) {
  const char* texts[] = {"", "TCH_WALL", "tch_wall", "TCH_WAL", "TCH_WALLS", "建筑-墙", "建筑-墙体", "A", "\xC3\xA5", "\xE5"};
  const char* patterns[] = {"",        "TCH_WALL",        "tch_wall", "TCH_OPENING,TCH_WALL", "TCH_WALL,", ",",
                            "建筑-墙", "建筑-墙,建筑-门", "A,B,C",    "\xC3\xA5",             "\xE5,A"};
  for (const char* t : texts)
    for (const char* p : patterns)
      for (bool fold : {false, true})
        EXPECT_EQ(WcMatch(t, p, fold), WcMatch(t, std::string(p) + ",[AB", fold))
            << "\"" << t << "\" ~ \"" << p << "\" fold " << fold;
  EXPECT_TRUE(WcMatch("tch_wall", "TCH_OPENING,TCH_WALL", true));
  EXPECT_FALSE(WcMatch("tch_wall", "TCH_OPENING,TCH_WALL", false));
  EXPECT_TRUE(WcMatch("", "TCH_WALL,", false)); // the empty alternative after the comma
  EXPECT_FALSE(WcMatch("建筑-墙体", "建筑-墙,建筑-门", false));
  // A lead byte at the end of the pattern reads as the code point of its value, as in "*\xE5".
  EXPECT_TRUE(WcMatch("\xC3\xA5", "\xE5", false));
  EXPECT_TRUE(WcMatch("\xC3\xA5", "*\xE5", false));
  EXPECT_TRUE(WcMatch("\xE5", "\xE5", false));
  EXPECT_TRUE(WcMatch("\xE5", "\xC3\xA5", false));
}

TEST(AcutPointMath, polar_angle_and_distance_agree) {
  const ads_point o = {1, 1, 5};
  ads_point p;
  acutPolar(o, std::numbers::pi * 1.5, 2.0, p);
  EXPECT_NEAR(p[0], 1.0, 1e-12);
  EXPECT_NEAR(p[1], -1.0, 1e-12);
  EXPECT_EQ(p[2], 5.0);
  EXPECT_NEAR(acutAngle(o, p), std::numbers::pi * 1.5, 1e-12) << "angles run 0..2pi, never negative";
  EXPECT_NEAR(acutDistance(o, p), 2.0, 1e-12);
}

} // namespace
