// KeyPress.h - polling the keyboard during long work (the Esc key that stops a run).
//
// The host runs without a keyboard of its own: a key counts as pressed when a press of it was
// posted (PressKey, by the terminal front end or a test) and not yet asked for; the Esc key is
// also pressed while the command line's responder holds a waiting break (a "^C" line of a script).
// A press is seen once.
#pragma once

// Virtual-key code of the Esc key.
inline constexpr int kVkEscape = 27;

// Nonzero when the key of virtual-key code `key` was pressed since it was last asked about.
int IsKeyPressed(int key);
// Posts a press of the key.
void PressKey(int key);
