// Beep.cpp - tones handed to the live recorders.
#include "ui/Beep.h"

#include <algorithm>

namespace {

std::vector<BeepRecorder*>& Recorders() {
  static std::vector<BeepRecorder*> recorders;
  return recorders;
}

constexpr unsigned kMinFrequency = 0x25;   // Hz
constexpr unsigned kMaxFrequency = 0x7FFF; // Hz

} // namespace

BeepRecorder::BeepRecorder() { Recorders().push_back(this); }

BeepRecorder::~BeepRecorder() { std::erase(Recorders(), this); }

bool Beep(unsigned frequency, unsigned duration) {
  if (frequency < kMinFrequency || frequency > kMaxFrequency)
    return false;
  for (BeepRecorder* r : Recorders())
    r->m_tones.push_back({frequency, duration});
  return true;
}
