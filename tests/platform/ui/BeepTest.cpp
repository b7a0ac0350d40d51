// BeepTest.cpp - tones reach every live recorder in order; frequencies the desktop call refuses are
// refused and recorded nowhere.
#include "ui/Beep.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Beep, tones_are_recorded_in_order_by_every_live_recorder) {
  EXPECT_TRUE(Beep(440, 10)) << "no recorder: the tone goes nowhere, the call still succeeds";
  BeepRecorder outer;
  EXPECT_TRUE(Beep(100, 100));
  {
    BeepRecorder inner;
    EXPECT_TRUE(Beep(37, 0));     // lowest frequency allowed
    EXPECT_TRUE(Beep(32767, 5)); // highest
    EXPECT_EQ(inner.Tones(), (std::vector<SBeepTone>{{37, 0}, {32767, 5}}));
  }
  EXPECT_TRUE(Beep(200, 1));
  EXPECT_EQ(outer.Tones(), (std::vector<SBeepTone>{{100, 100}, {37, 0}, {32767, 5}, {200, 1}}));
}

TEST(Beep, frequencies_outside_the_speaker_range_are_refused) {
  BeepRecorder recorder;
  for (unsigned hz : {0u, 36u, 32768u, 100000u})
    EXPECT_FALSE(Beep(hz, 100)) << hz;
  EXPECT_TRUE(recorder.Tones().empty());
}

} // namespace
