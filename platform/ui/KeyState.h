// KeyState.h - whether the Shift and Ctrl keys are held, as code asks while handling input.
//
// Headless input has no keyboard: a script or a test says which keys are held (SetKeyHeld, or a
// CHeldKeys scope) and GetKeyState answers from that, as the system answers from the keyboard: the
// high bit (a negative value) while the key is down.
#pragma once

#include "ui/UiDefs.h"

constexpr UINT VK_SHIFT = 0x10;

// Negative while `virtKey` is held, else 0.
short GetKeyState(int virtKey);
// Holds or lets go of a key (VK_SHIFT, VK_CONTROL; other keys are kept the same way).
void SetKeyHeld(UINT virtKey, bool held);

// Holds Shift and/or Ctrl for its lifetime and lets them go afterwards.
class CHeldKeys {
public:
  CHeldKeys(bool shift, bool control);
  ~CHeldKeys();
  CHeldKeys(const CHeldKeys&) = delete;
  CHeldKeys& operator=(const CHeldKeys&) = delete;

private:
  bool m_shift;
  bool m_control;
};
