// Beep.h - the speaker's tone, recorded instead of sounded.
//
// The headless host has no speaker. Beep checks its arguments as the desktop call does and hands
// each tone to the recorders alive at the time (BeepRecorder), so that tests and scripts can tell
// that a refusal was signalled; with no recorder the tone goes nowhere. Beep does not wait for the
// tone's duration and moves no clock.
#pragma once

#include <vector>

// One tone: frequency (Hz) and duration (ms).
struct SBeepTone {
  unsigned frequency = 0;
  unsigned duration = 0;
  bool operator==(const SBeepTone&) const = default;
};

// Sounds a tone of `frequency` Hz for `duration` ms; false, recording nothing, for a frequency
// outside 37 to 32767 Hz (the range of the desktop call).
bool Beep(unsigned frequency, unsigned duration);

// Collects the tones of Beep while it lives (every live recorder gets each tone), in order.
class BeepRecorder {
public:
  BeepRecorder();
  ~BeepRecorder();
  BeepRecorder(const BeepRecorder&) = delete;
  BeepRecorder& operator=(const BeepRecorder&) = delete;

  const std::vector<SBeepTone>& Tones() const { return m_tones; }

private:
  friend bool Beep(unsigned frequency, unsigned duration);
  std::vector<SBeepTone> m_tones;
};
