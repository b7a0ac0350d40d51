// ResbufTest.cpp - building, copying and converting result-buffer chains.
#include "cad/AcDbResValue.h"
#include "cad/AcutResbuf.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

int ResbufLength(const resbuf* rb) {
  int n = 0;
  for (; rb; rb = rb->rbnext)
    ++n;
  return n;
}

TEST(Resbuf, BuildListTakesEachValueByItsCodesType) {
  ads_point pt = {1.0, 2.0, 3.0};
  resbuf* rb = acutBuildList(RTSTR, "函数", RTLONG, 70000L, RTSHORT, 5, RTREAL, 2.5, RT3DPOINT, pt, 1000, "值",
                             1070, 12, 1071, 100000, 1040, 3, RTLB, RTLE, 0);
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(ResbufLength(rb), 11);
  const resbuf* p = rb;
  EXPECT_STREQ(p->resval.rstring, "函数");
  p = p->rbnext;
  EXPECT_EQ(p->resval.rlong, 70000);
  p = p->rbnext;
  EXPECT_EQ(p->resval.rint, 5);
  p = p->rbnext;
  EXPECT_EQ(p->resval.rreal, 2.5);
  p = p->rbnext;
  EXPECT_EQ(p->resval.rpoint[2], 3.0);
  p = p->rbnext;
  EXPECT_STREQ(p->resval.rstring, "值");
  p = p->rbnext;
  EXPECT_EQ(p->resval.rint, 12);
  p = p->rbnext;
  EXPECT_EQ(p->resval.rlong, 100000);
  p = p->rbnext;
  EXPECT_EQ(p->resval.rreal, 3.0) << "an integer for a real code is converted";
  EXPECT_EQ(acutRelRb(rb), RTNORM);
}

TEST(Resbuf, BuildListTakesTheEntityTypeOfAFilterAsRtdxf0) {
  // Group 0 cannot be passed (a 0 ends the arguments), so filters name the entity type by RTDXF0.
  resbuf* rb = acutBuildList(RTDXF0, "LINE", 8, "建筑-墙", 0);
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->restype, RTDXF0);
  EXPECT_STREQ(rb->resval.rstring, "LINE");
  EXPECT_STREQ(rb->rbnext->resval.rstring, "建筑-墙");
  EXPECT_EQ(acutRelRb(rb), RTNORM);
}

TEST(Resbuf, BuildListRefusesArgumentsThatDoNotFitTheirCodes) {
  EXPECT_EQ(acutBuildList(1000, 5, 0), nullptr) << "a number where a text belongs";
  EXPECT_EQ(acutBuildList(1040, "x", 0), nullptr) << "a text where a real belongs";
  EXPECT_EQ(acutBuildList(RTSTR, static_cast<const char*>(nullptr), 0), nullptr);
  EXPECT_EQ(acutBuildList(RTSTR), nullptr) << "a code without its value";
  EXPECT_EQ(acutBuildList(12345, 1, 0), nullptr) << "an unknown code";
}

TEST(Resbuf, DuplicateIsDeepAndReleasable) {
  resbuf* rb = acutBuildList(1001, "APP", 1000, "text", 0);
  resbuf* copy = acutDupRb(rb);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->resval.rstring, rb->resval.rstring);
  rb->resval.rstring[0] = 'X';
  EXPECT_STREQ(copy->resval.rstring, "APP");
  acutRelRb(rb);
  acutRelRb(copy);
  EXPECT_EQ(acutRelRb(nullptr), RTNORM);
}

TEST(Resbuf, ValuesRoundTripThroughChains) {
  std::vector<AcDbResValue> items = {
      AcDbResValue::integer(280, 1),  AcDbResValue::text(301, "是"), AcDbResValue::real(40, 0.1),
      AcDbResValue::integer(90, -2147483647 - 1), AcDbResValue::point(10, 1, 2, 3),
      AcDbResValue::integer(290, 1),  AcDbResValue::integer(160, 1LL << 40),
      AcDbResValue::binary(310, {0, 255, 7})};
  resbuf* rb = AcDbResValue::toChain(items);
  std::vector<AcDbResValue> back;
  ASSERT_TRUE(AcDbResValue::fromChain(rb, back));
  acutRelRb(rb);
  EXPECT_EQ(back, items);
}

TEST(Resbuf, IntegersOfSixteenBitsReadThroughEitherMember) {
  // Items read from a filer carry integers in rlong; readers that expect 16 bits look at rint.
  resbuf* rb = AcDbResValue::integer(70, -5).toResbuf();
  EXPECT_EQ(rb->resval.rint, -5);
  EXPECT_EQ(rb->resval.rlong, -5);
  acutRelRb(rb);
}

} // namespace
