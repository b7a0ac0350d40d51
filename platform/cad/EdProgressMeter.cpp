// EdProgressMeter.cpp - the progress meter and its progress lines.
#include "cad/EdProgressMeter.h"

#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

EdProgressState g_state;
Clock::time_point g_started;
int g_lastTenth = -1;

constexpr auto kQuietTime = std::chrono::seconds(1);

} // namespace

int acedSetStatusBarProgressMeter(const char* label, int minPos, int maxPos) {
  g_state = EdProgressState();
  g_state.running = true;
  g_state.label = label ? label : "";
  g_state.minPos = minPos;
  g_state.maxPos = maxPos;
  g_state.pos = minPos;
  g_started = Clock::now();
  g_lastTenth = -1;
  return 0;
}

int acedSetStatusBarProgressMeterPos(int pos) {
  if (!g_state.running)
    return -1;
  g_state.pos = pos;
  ++g_state.updates;
  const long range = static_cast<long>(g_state.maxPos) - g_state.minPos;
  if (range <= 0 || Clock::now() - g_started < kQuietTime)
    return 0;
  long tenth = (static_cast<long>(pos) - g_state.minPos) * 10 / range;
  tenth = tenth < 0 ? 0 : (tenth > 10 ? 10 : tenth);
  if (tenth != g_lastTenth) {
    g_lastTenth = static_cast<int>(tenth);
    std::fprintf(stderr, "%s %ld%%\n", g_state.label.c_str(), tenth * 10);
  }
  return 0;
}

void acedRestoreStatusBar() { g_state.running = false; }

const EdProgressState& EdProgress() { return g_state; }
