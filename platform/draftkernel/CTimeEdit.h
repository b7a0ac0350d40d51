// CTimeEdit.h - an edit of a time of day as "HH:MM" (24 hours), kept within a range of minutes of
// the day. Typed text that is no time leaves the last good time in force.
#pragma once

#include "ui/CEdit.h"

class CTimeEdit : public CEdit {
public:
  CTimeEdit() = default;
  ~CTimeEdit() override = default;

  // The range as minutes of the day (0 .. 1439); a reversed pair is taken in order.
  void SetRange(int firstMinute, int lastMinute);
  void GetRange(int& firstMinute, int& lastMinute) const;
  // Shows the time, brought into the range.
  void SetTime(int hour, int minute);
  // The time shown; the last good one while the text is no time.
  void GetTime(int& hour, int& minute) const;
  int GetMinutes() const;
  // Moves the time by `minutes` within the range.
  void MoveTime(int minutes);

  // Reads "H:MM" or "HH:MM" (hour 0..23, minute 0..59); false for anything else.
  static bool ParseTime(std::string_view text, int& hour, int& minute);

private:
  int m_first = 0;
  int m_last = 23 * 60 + 59;
  mutable int m_minutes = 0;
};
