// EdProgressMeterTest.cpp - when the progress meter writes its lines, on a clock of the test's own:
// a meter only once it has lasted a second, then at every tenth; a long step's scope, whatever
// short meters its parts show, a line at least every two seconds while anything moves; the meters
// standing over a scope's and the scope's coming back.
#include "cad/EdProgressMeter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point g_now;
Clock::time_point TestNow() { return g_now; }

void Advance(std::chrono::milliseconds ms) { g_now += ms; }

class EdProgressMeterClock : public ::testing::Test {
protected:
  void SetUp() override {
    m_previous = EdSetProgressClock(TestNow);
    const char* env = std::getenv("VESK_PROGRESS_AFTER_MS");
    m_hadEnv = env != nullptr;
    if (env)
      m_env = env;
    ::unsetenv("VESK_PROGRESS_AFTER_MS");
    acedSetStatusBarProgressMeter("", 0, 0);
    acedRestoreStatusBar();
  }
  void TearDown() override {
    EdSetProgressClock(m_previous);
    if (m_hadEnv)
      ::setenv("VESK_PROGRESS_AFTER_MS", m_env.c_str(), 1);
    else
      ::unsetenv("VESK_PROGRESS_AFTER_MS");
  }
  EdProgressClock m_previous = nullptr;
  bool m_hadEnv = false;
  std::string m_env;
};

using std::chrono::milliseconds;

// One meter of 100 steps, a step every 50 ms (5 s in all): silent for its first second, then a line
// at each tenth it reaches - 9 lines, 10% (at the second) to 90% (it ends at 99).
TEST_F(EdProgressMeterClock, a_meter_writes_a_line_at_every_tenth_once_it_has_lasted_a_second) {
  const int before = EdProgressLines();
  acedSetStatusBarProgressMeter("读入", 0, 100);
  int atOneSecond = -1;
  for (int i = 0; i < 100; ++i) {
    Advance(milliseconds(50));
    acedSetStatusBarProgressMeterPos(i);
    if (i == 18)
      atOneSecond = EdProgressLines() - before;
  }
  acedRestoreStatusBar();
  EXPECT_EQ(atOneSecond, 0) << "nothing in the first second";
  EXPECT_EQ(EdProgressLines() - before, 9);
}

// A scope whose parts each show a short meter (a fifth of a second, 10 steps) for 10 s: no part lasts
// a second, yet after the scope's first second a line comes every two seconds - not more often.
TEST_F(EdProgressMeterClock, a_scope_of_short_meters_writes_a_line_every_two_seconds) {
  const int before = EdProgressLines();
  {
    EdProgressScope scope("正在建立建筑模型", 1);
    for (int part = 0; part < 50; ++part) {
      acedSetStatusBarProgressMeter("划分楼板", 0, 10);
      for (int i = 1; i <= 10; ++i) {
        Advance(milliseconds(20));
        acedSetStatusBarProgressMeterPos(i);
      }
      acedRestoreStatusBar();
      EXPECT_EQ(EdProgress().label, "正在建立建筑模型") << "the scope's meter comes back";
      EXPECT_TRUE(EdProgress().running);
    }
  }
  EXPECT_FALSE(EdProgress().running);
  // 10 s: lines at 2, 4, 6, 8 and 10 s (the first second is quiet).
  EXPECT_EQ(EdProgressLines() - before, 5);
}

// Meters stand over a scope's and give it back; a restore of the scope's own meter is left to its
// scope; a scope inside a plain meter gives that meter back with its state; the scope's moves while
// a part's meter stands over it are there when it comes back.
TEST_F(EdProgressMeterClock, meters_stand_over_a_scopes_meter_and_give_it_back) {
  acedSetStatusBarProgressMeter("报告", 0, 40);
  acedSetStatusBarProgressMeterPos(7);
  {
    EdProgressScope save("正在保存图形", 3);
    EXPECT_EQ(EdProgress().label, "正在保存图形");
    acedRestoreStatusBar(); // not the scope's to end
    EXPECT_TRUE(EdProgress().running);
    EXPECT_EQ(EdProgress().label, "正在保存图形");
    {
      EdProgressScope write("正在写出图形", 100);
      write.Move(50);
      acedSetStatusBarProgressMeter("同步", 0, 5);
      write.Move(60); // under the part's meter
      EXPECT_EQ(EdProgress().label, "同步");
      acedRestoreStatusBar();
      EXPECT_EQ(EdProgress().label, "正在写出图形");
      EXPECT_EQ(EdProgress().pos, 60);
      acedSetStatusBarProgressMeter("未结束", 0, 5); // a part that never restores its meter
    }
    EXPECT_EQ(EdProgress().label, "正在保存图形");
    save.Move(2);
    EXPECT_EQ(EdProgress().pos, 2);
  }
  EXPECT_TRUE(EdProgress().running);
  EXPECT_EQ(EdProgress().label, "报告");
  EXPECT_EQ(EdProgress().maxPos, 40);
  EXPECT_EQ(EdProgress().pos, 7);
  acedRestoreStatusBar();
  EXPECT_FALSE(EdProgress().running);
  EXPECT_EQ(EdProgress().label, "报告") << "the state stays readable after the end";
}

// VESK_PROGRESS_AFTER_MS=0: the lines start at once (a script counts them); another value sets the
// quiet time; a text that is no count of milliseconds leaves the second.
TEST_F(EdProgressMeterClock, the_quiet_time_is_set_by_the_environment) {
  struct Case {
    const char* value;
    int lines; // of a meter of 10 steps, 100 ms apart
  };
  const Case cases[] = {{"0", 10}, {"500", 6}, {"abc", 1}, {"-5", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    ::setenv("VESK_PROGRESS_AFTER_MS", c.value, 1);
    const int before = EdProgressLines();
    acedSetStatusBarProgressMeter("读入", 0, 10);
    for (int i = 1; i <= 10; ++i) {
      Advance(milliseconds(100));
      acedSetStatusBarProgressMeterPos(i);
    }
    acedRestoreStatusBar();
    EXPECT_EQ(EdProgressLines() - before, c.lines);
  }
}

} // namespace
