// SZVerdictsTest.cpp - the checks of the opaque envelope of the Shenzhen book, the three-valued
// verdicts and the result record they are ANDed into.
#include "city/SSZReportResult.h"
#include "city/SZEnvelopeVerdicts.h"
#include "city/SZLimits.h"
#include "city/SZVerdict.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr SZVerdict P = SZVerdict::kPass;
constexpr SZVerdict SZVerdictsF = SZVerdict::kFail;
constexpr SZVerdict U = SZVerdict::kUnknown;
constexpr auto kRes = SZVariant::kResidential;
constexpr auto kPub = SZVariant::kPublic;
constexpr auto kPub09 = SZVariant::kPublic2009;
const std::optional<double> kNone;

struct SOpaqueCase {
  const char* what;
  bool roof;
  SZVariant variant;
  std::optional<double> k, d;
  SZVerdict kVerdict, dVerdict, performance;
  bool hasD, hasPerformance;
};

} // namespace

TEST(SZVerdicts, walls_and_roofs_against_the_limits_of_their_variant) {
  const SOpaqueCase cases[] = {
      // K passes 1.5; D fails: K above 0.7 and 1.0 is no help below D 2.5, D below 3.0.
      {"residential wall K 0.9 D 2.4", false, kRes, 0.9, 2.4, P, SZVerdictsF, SZVerdictsF, true, true},
      {"residential wall K 1.6 D 3.2", false, kRes, 1.6, 3.2, SZVerdictsF, P, P, true, true},
      {"residential wall K 1.0 D 2.5: both bounds held", false, kRes, 1.0, 2.5, P, P, P, true, true},
      // By full value: 1.5004 exceeds 1.5 though it reads 1.500 at 3 decimals.
      {"residential wall K 1.5004 D 3.0", false, kRes, 1.5004, 3.0, SZVerdictsF, P, P, true, true},
      {"residential wall K 1.5 D 3.0", false, kRes, 1.5, 3.0, P, P, P, true, true},
      {"residential wall K 1.5006 D 3.0", false, kRes, 1.5006, 3.0, SZVerdictsF, P, P, true, true},
      {"public roof D 2.4 K 0.45", true, kPub, 0.45, 2.4, SZVerdictsF, U, U, false, false},
      {"public roof D 2.6 K 0.85", true, kPub, 0.85, 2.6, P, U, U, false, false},
      {"public 2009 roof D 2.4 K 0.45", true, kPub09, 0.45, 2.4, SZVerdictsF, U, SZVerdictsF, false, true},
      {"public wall D 2.4 K 0.7", false, kPub, 0.7, 2.4, P, U, U, false, false},
      {"public wall D 2.5 K 1.5", false, kPub, 1.5, 2.5, P, U, U, false, false},
      {"public wall D 2.5 K 1.6", false, kPub, 1.6, 2.5, SZVerdictsF, U, U, false, false},
      {"public 2009 wall D 2.6 K 1.2", false, kPub09, 1.2, 2.6, P, U, P, false, true},
      {"residential roof K 0.5 D 2.0", true, kRes, 0.5, 2.0, P, P, P, true, true},
      {"residential roof K 0.9 D 2.0", true, kRes, 0.9, 2.0, P, SZVerdictsF, P, true, true},
      {"residential roof K 1.1 D 3.0", true, kRes, 1.1, 3.0, SZVerdictsF, P, SZVerdictsF, true, true},
      // Missing design values: nothing passes on a guess; an "or" with a passing term passes.
      {"residential wall without K", false, kRes, kNone, 3.2, U, P, P, true, true},
      {"residential wall without D, K 1.2", false, kRes, 1.2, kNone, P, U, U, true, true},
      {"residential wall without values", false, kRes, kNone, kNone, U, U, U, true, true},
      {"public roof without D", true, kPub, 0.3, kNone, U, U, U, false, false},
  };
  for (const SOpaqueCase& c : cases) {
    const SZOpaqueVerdicts v = c.roof ? JudgeRoofSZ(c.k, c.d, c.variant) : JudgeWallSZ(c.k, c.d, c.variant);
    EXPECT_EQ(v.k, c.kVerdict) << c.what;
    EXPECT_EQ(v.hasD, c.hasD) << c.what;
    if (c.hasD) {
      EXPECT_EQ(v.d, c.dVerdict) << c.what;
    }
    // A public book without the 2009 flag has no performance conclusion for walls or roofs.
    EXPECT_EQ(v.hasPerformance, c.hasPerformance) << c.what;
    if (c.hasPerformance) {
      EXPECT_EQ(v.performance, c.performance) << c.what;
    }
  }
}

TEST(SZVerdicts, every_construction_and_overhead_floors) {
  EXPECT_EQ(JudgeOverheadFloorSZ(1.5, kPub), P);
  EXPECT_EQ(JudgeOverheadFloorSZ(1.51, kRes), SZVerdictsF);
  EXPECT_EQ(JudgeOverheadFloorSZ(kNone, kRes), U);
  EXPECT_EQ(JudgeEachAtMostSZ({1.8, 2.0}, kRes, SZSection::kPartyWall, "K"), P);
  EXPECT_EQ(JudgeEachAtMostSZ({1.8, 2.1}, kRes, SZSection::kPartyWall, "K"), SZVerdictsF);
  // A door without construction: unknown, unless another door fails.
  EXPECT_EQ(JudgeEachAtMostSZ({2.5, kNone}, kRes, SZSection::kEntranceDoor, "K"), U);
  EXPECT_EQ(JudgeEachAtMostSZ({kNone, 3.2}, kRes, SZSection::kEntranceDoor, "K"), SZVerdictsF);
  // No door at all: nothing judged, which is no pass.
  EXPECT_EQ(JudgeEachAtMostSZ({}, kRes, SZSection::kEntranceDoor, "K"), SZVerdict::kNone);
  // Skylights: SC 0.31 for a public building, 0.5 for a residential one.
  EXPECT_EQ(JudgeEachAtMostSZ({0.4}, kPub, SZSection::kSkylight, "SC"), SZVerdictsF);
  EXPECT_EQ(JudgeEachAtMostSZ({0.4}, kRes, SZSection::kSkylight, "SC"), P);
  // Skylight area over roof area: at most 0.2 for a public building, 0.04 for a residential one, by
  // full value (0.0404 exceeds 0.04).
  const struct {
    SZVariant variant;
    double ratio;
    SZVerdict verdict;
  } skyRatio[] = {{kPub, 0.2, P},     {kPub, 0.201, SZVerdictsF},  {kPub09, 0.2, P}, {kPub09, 0.201, SZVerdictsF},
                  {kRes, 0.04, P},    {kRes, 0.0404, SZVerdictsF}, {kRes, 0.041, SZVerdictsF}};
  for (const auto& c : skyRatio)
    EXPECT_EQ(SZAtMost(c.ratio, SZLimit(c.variant, SZSection::kSkylight, "面积比")), c.verdict)
        << static_cast<int>(c.variant) << " " << c.ratio;
  // A limit the table does not hold (party walls of a public book) judges nothing as a pass.
  EXPECT_FALSE(SZLimit(kPub, SZSection::kPartyWall, "K").has_value());
  EXPECT_EQ(JudgeEachAtMostSZ({1.0}, kPub, SZSection::kPartyWall, "K"), U);
}

TEST(SZVerdicts, and_or_and_conclusion_texts) {
  const SZVerdict all[] = {P, SZVerdictsF, U};
  for (SZVerdict a : all)
    for (SZVerdict b : all) {
      const SZVerdict andExpected = (a == SZVerdictsF || b == SZVerdictsF) ? SZVerdictsF : (a == U || b == U) ? U : P;
      const SZVerdict orExpected = (a == P || b == P) ? P : (a == U || b == U) ? U : SZVerdictsF;
      EXPECT_EQ(SZAnd(a, b), andExpected);
      EXPECT_EQ(SZOr(a, b), orExpected);
    }
  EXPECT_EQ(SZConclusionText(P), "满足");
  EXPECT_EQ(SZConclusionText(SZVerdictsF), "不满足");
  EXPECT_EQ(SZConclusionText(U), "未知结论");
  EXPECT_FALSE(SZConclusionRed(P));
  EXPECT_TRUE(SZConclusionRed(SZVerdictsF));
  EXPECT_TRUE(SZConclusionRed(U));
}

// The verdicts that judge nothing: a part the building lacks ("无") and one that needs no check
// ("不需要") leave the other side's verdict in AND and OR, "不需要" before "无"; neither is red, and
// an overall verdict that judged nothing is unknown, never a pass.
TEST(SZVerdicts, verdicts_that_judge_nothing_are_neutral_and_no_overall_pass) {
  const SZVerdict none = SZVerdict::kNone, notNeeded = SZVerdict::kNotNeeded;
  for (SZVerdict judged : {P, SZVerdictsF, U})
    for (SZVerdict neutral : {none, notNeeded}) {
      EXPECT_EQ(SZAnd(judged, neutral), judged);
      EXPECT_EQ(SZAnd(neutral, judged), judged);
      EXPECT_EQ(SZOr(judged, neutral), judged);
      EXPECT_EQ(SZOr(neutral, judged), judged);
      EXPECT_EQ(SZOverall(SZAnd(neutral, judged)), judged);
    }
  EXPECT_EQ(SZAnd(none, notNeeded), notNeeded);
  EXPECT_EQ(SZOr(notNeeded, none), notNeeded);
  EXPECT_EQ(SZAnd(none, none), none);
  EXPECT_EQ(SZConclusionText(none), "无");
  EXPECT_EQ(SZConclusionText(notNeeded), "不需要");
  EXPECT_FALSE(SZConclusionRed(none));
  EXPECT_FALSE(SZConclusionRed(notNeeded));
  EXPECT_EQ(SZOverall(none), U);
  EXPECT_EQ(SZOverall(notNeeded), U);
}

TEST(SSZReportResult, verdicts_start_judging_nothing_and_an_unknown_check_never_concludes_a_pass) {
  SSZReportResult r;
  // A run in which no section judged anything concludes unknown, never "满足".
  EXPECT_EQ(r.m_prescriptive, SZVerdict::kNone);
  EXPECT_EQ(r.m_performance, SZVerdict::kNone);
  EXPECT_EQ(SZOverall(r.m_prescriptive), U);
  r.AndPrescriptive(U);
  r.AndPerformance(true);
  EXPECT_EQ(r.m_prescriptive, U) << "overall \"未知结论\" while no check fails";
  EXPECT_EQ(r.m_performance, P);
  r.AndPrescriptive(false);
  r.AndPrescriptive(U);
  r.AndPrescriptive(true);
  EXPECT_EQ(r.m_prescriptive, SZVerdictsF) << "a failing check decides";
}

TEST(SSZReportResult, orientation_setters_ignore_indices_outside_east_to_north) {
  SSZReportResult r;
  for (int o = -1; o <= 4; ++o) {
    r.SetDesignWinRatio(o, 0.3 + o);
    r.SetRefWinRatio(o, 0.2 + o);
    r.SetDesignWinK(o, 2.0 + o);
    r.SetRefWinK(o, 3.0 + o);
    r.SetDesignWinSC(o, 0.4 + o);
    r.SetRefWinSC(o, 0.5 + o);
  }
  for (int o = 0; o < 4; ++o) {
    EXPECT_DOUBLE_EQ(r.m_designWinRatio[o], 0.3 + o);
    EXPECT_DOUBLE_EQ(r.m_refWinRatio[o], 0.2 + o);
    EXPECT_DOUBLE_EQ(r.m_designWinK[o], 2.0 + o);
    EXPECT_DOUBLE_EQ(r.m_refWinK[o], 3.0 + o);
    EXPECT_DOUBLE_EQ(r.m_designWinSC[o], 0.4 + o);
    EXPECT_DOUBLE_EQ(r.m_refWinSC4[o], 0.5 + o);
  }
  EXPECT_DOUBLE_EQ(r.m_designWinMeanSC, 1.0);
  EXPECT_DOUBLE_EQ(r.m_refWinSC, 1.0);
}
