// CUiLineSource.h - where a scripted responder reads its lines: one answer a line, in order.
//
// The host hands its own script reader in (so dialog actions, prompts and commands share one
// script); tests use CUiTextLines. Peek shows the next line without taking it, so that a line a
// dialog cannot use (a command name after the last dialog action) stays for the next reader.
#pragma once

#include <string>

class CUiLineSource {
public:
  virtual ~CUiLineSource() = default;
  // The next line, not taken; false when none is left.
  virtual bool Peek(std::string& line) = 0;
  // Takes the line that Peek showed.
  virtual void Take() = 0;
};
