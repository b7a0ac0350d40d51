// KeyPress.cpp - posted key presses, seen once each.
#include "draftkernel/KeyPress.h"

#include "cad/EdResponder.h"

#include <set>

namespace {
// Keys pressed and not yet asked about (the host's user-interface thread only).
std::multiset<int>& Pressed() {
  static std::multiset<int> keys;
  return keys;
}
} // namespace

int IsKeyPressed(int key) {
  std::multiset<int>& keys = Pressed();
  if (auto it = keys.find(key); it != keys.end()) {
    keys.erase(it);
    return 1;
  }
  if (key == kVkEscape)
    if (EdResponder* r = EdCurrentResponder(); r && r->TakeBreak())
      return 1;
  return 0;
}

void PressKey(int key) { Pressed().insert(key); }
