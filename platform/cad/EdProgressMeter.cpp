// EdProgressMeter.cpp - the progress meter, the meters standing over a scope's, and their lines.
#include "cad/EdProgressMeter.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A meter: its state, when it started and the tenth it last wrote a line for; `scope`: a scope's.
struct SMeter {
  EdProgressState state;
  Clock::time_point started;
  int lastTenth = -1;
  bool scope = false;
};

SMeter g_meter;               // the meter shown
std::vector<SMeter> g_under;  // the meters it stands over, outermost first (scopes and theirs)
Clock::time_point g_lastLine; // when the last line was written
int g_lines = 0;
EdProgressClock g_clock = nullptr;

constexpr auto kQuietTime = std::chrono::seconds(1);
// Within a scope, a line at least this often while anything moves.
constexpr auto kLineEvery = std::chrono::seconds(2);

Clock::time_point Now() { return g_clock ? g_clock() : Clock::now(); }

// How long a meter runs before its lines start: VESK_PROGRESS_AFTER_MS when it holds a count of
// milliseconds, else a second.
Clock::duration QuietTime() {
  const char* env = std::getenv("VESK_PROGRESS_AFTER_MS");
  long ms = 0;
  if (env && *env) {
    const char* end = env + std::strlen(env);
    const auto r = std::from_chars(env, end, ms);
    if (r.ec == std::errc() && r.ptr == end && ms >= 0)
      return std::chrono::milliseconds(ms);
  }
  return kQuietTime;
}

SMeter NewMeter(const char* label, int minPos, int maxPos, bool scope) {
  SMeter m;
  m.state.running = true;
  m.state.label = label ? label : "";
  m.state.minPos = minPos;
  m.state.maxPos = maxPos;
  m.state.pos = minPos;
  m.started = Now();
  m.scope = scope;
  return m;
}

void WriteLine(const SMeter& m, long range, Clock::time_point now) {
  g_lastLine = now;
  ++g_lines;
  const long percent = (static_cast<long>(m.state.pos) - m.state.minPos) * 100 / range;
  std::fprintf(stderr, "%s %ld%%\n", m.state.label.c_str(), percent < 0 ? 0 : (percent > 100 ? 100 : percent));
}

} // namespace

int acedSetStatusBarProgressMeter(const char* label, int minPos, int maxPos) {
  // A part's meter stands over the scope's; a plain meter started again is replaced.
  if (g_meter.state.running && g_meter.scope)
    g_under.push_back(g_meter);
  else if (!g_meter.state.running)
    g_under.clear();
  g_meter = NewMeter(label, minPos, maxPos, false);
  return 0;
}

int acedSetStatusBarProgressMeterPos(int pos) {
  if (!g_meter.state.running)
    return -1;
  SMeter& m = g_meter;
  const bool moved = pos != m.state.pos;
  m.state.pos = pos;
  ++m.state.updates;
  const long range = static_cast<long>(m.state.maxPos) - m.state.minPos;
  if (range <= 0)
    return 0;
  const Clock::time_point now = Now();
  const Clock::duration quiet = QuietTime();
  long tenth = (static_cast<long>(pos) - m.state.minPos) * 10 / range;
  tenth = tenth < 0 ? 0 : (tenth > 10 ? 10 : tenth);
  // Every tenth of a meter that has lasted; within a scope that has lasted, a line when the last is
  // old, however short the meter moving now.
  const bool tenthLine = now - m.started >= quiet && tenth != m.lastTenth;
  const SMeter& outermost = g_under.empty() ? m : g_under.front();
  const bool inScope = m.scope || !g_under.empty();
  const bool silenceLine = inScope && moved && now - outermost.started >= quiet &&
                           now - std::max(g_lastLine, outermost.started) >= kLineEvery;
  if (tenthLine || silenceLine) {
    m.lastTenth = static_cast<int>(tenth);
    WriteLine(m, range, now);
  }
  return 0;
}

void acedRestoreStatusBar() {
  if (g_meter.scope)
    return; // its scope ends it
  if (!g_under.empty()) {
    g_meter = g_under.back();
    g_under.pop_back();
    return;
  }
  g_meter.state.running = false;
}

const EdProgressState& EdProgress() { return g_meter.state; }

int EdProgressLines() { return g_lines; }

EdProgressScope::EdProgressScope(const char* label, int maxPos) {
  if (g_meter.state.running)
    g_under.push_back(g_meter);
  else
    g_under.clear();
  m_level = g_under.size();
  g_meter = NewMeter(label, 0, maxPos, true);
}

EdProgressScope::~EdProgressScope() {
  // Parts' meters left running end with the scope; the meter under it comes back.
  while (g_under.size() > m_level + 1)
    g_under.pop_back();
  if (g_under.size() == m_level + 1)
    g_under.pop_back(); // this scope's own, under a part's meter
  if (g_under.size() == m_level && m_level > 0) {
    g_meter = g_under.back();
    g_under.pop_back();
  } else {
    g_meter.state.running = false;
    g_meter.scope = false;
  }
}

void EdProgressScope::Move(int pos) {
  if (g_under.size() == m_level) {
    acedSetStatusBarProgressMeterPos(pos);
    return;
  }
  if (g_under.size() > m_level)
    g_under[m_level].state.pos = pos; // a part's meter stands over it
}

EdProgressClock EdSetProgressClock(EdProgressClock clock) {
  EdProgressClock previous = g_clock;
  g_clock = clock;
  return previous;
}
