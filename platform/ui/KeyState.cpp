// KeyState.cpp - the held keys of scripted input.
#include "ui/KeyState.h"

#include <set>

namespace {

std::set<UINT>& HeldKeys() {
  static std::set<UINT> held;
  return held;
}

} // namespace

short GetKeyState(int virtKey) {
  return HeldKeys().count(static_cast<UINT>(virtKey)) ? static_cast<short>(-0x8000) : static_cast<short>(0);
}

void SetKeyHeld(UINT virtKey, bool held) {
  if (held)
    HeldKeys().insert(virtKey);
  else
    HeldKeys().erase(virtKey);
}

CHeldKeys::CHeldKeys(bool shift, bool control) : m_shift(shift), m_control(control) {
  if (m_shift)
    SetKeyHeld(VK_SHIFT, true);
  if (m_control)
    SetKeyHeld(VK_CONTROL, true);
}

CHeldKeys::~CHeldKeys() {
  if (m_shift)
    SetKeyHeld(VK_SHIFT, false);
  if (m_control)
    SetKeyHeld(VK_CONTROL, false);
}
