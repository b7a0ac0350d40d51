// AdsOutTest.cpp - the command-line stream keeps call order and one number rule.
#include "base/AdsOut.h"
#include "base/AdsOutWatch.h"

#include <gtest/gtest.h>

namespace {

TEST(AdsOut, capture_collects_text_in_call_order_and_restores_the_sink) {
  std::string outer;
  AdsOut::Sink previous = adsout.SetSink([&](std::string_view t) { outer.append(t); });
  EXPECT_FALSE(adsout.IsGathered()) << "a sink of its own shows the text";
  {
    AdsOutCapture capture;
    {
      const AdsOutCapture inner;
      EXPECT_TRUE(adsout.IsGathered());
    }
    EXPECT_TRUE(adsout.IsGathered()) << "the outer capture still gathers";
    adsout << "\n正在输出结论，请稍候..." << 3 << ' ' << 0.5 << " " << 1.0 / 3.0 << " " << -2L;
    EXPECT_EQ(capture.Text(), "\n正在输出结论，请稍候...3 0.5 0.333333 -2");
    capture.Clear();
    adsout << std::string("K=") << 1e-7;
    EXPECT_EQ(capture.Text(), "K=1e-07");
  }
  EXPECT_FALSE(adsout.IsGathered());
  adsout << "after";
  EXPECT_EQ(outer, "after");
  adsout.SetSink(std::move(previous));
}

TEST(AdsOut, null_text_writes_nothing) {
  AdsOutCapture capture;
  const char* none = nullptr;
  adsout << none << "x";
  EXPECT_EQ(capture.Text(), "x");
}

// A watch tells whether its callee said anything, passes every text on unchanged and gives the stream
// back as it was, nested or not.
TEST(AdsOut, a_watch_tells_whether_anything_was_said_and_passes_the_text_on) {
  AdsOutCapture capture;
  {
    const AdsOutWatch outer;
    {
      const AdsOutWatch quiet;
      adsout << "";
      EXPECT_FALSE(quiet.Said()) << "an empty text is nothing said";
    }
    EXPECT_FALSE(outer.Said());
    {
      const AdsOutWatch inner;
      adsout << "\n找不到DOE-2程序：";
      EXPECT_TRUE(inner.Said());
    }
    EXPECT_TRUE(outer.Said()) << "what the inner watch saw was said for the outer one too";
  }
  adsout << "\nafter";
  EXPECT_EQ(capture.Text(), "\n找不到DOE-2程序：\nafter");
}

} // namespace
