// CDateTimeCtrl.h - a date-time picker holding one civil date and time.
//
// A script sets it with "set ID 2024-05-01" or "set ID 2024-05-01 08:30[:00]"; a day that does
// not exist in its month (2023-02-29), or a time outside the picker's range, is refused. With a
// display format (SetFormat: "yyyy", "yy", "MM", "M", "dd", "d", "HH", "H", "mm", "ss" and
// 'quoted' literal text) the window text is the date as shown. The keyboard works on the field
// under the caret: left and right arrows move between the format's fields, up and down arrows step
// the field (wrapping within it) as far as the range allows. With the style DTS_SHOWNONE the picker
// has a check box: cleared (SetNone, or "set ID none" by script) it holds no date, its text is
// empty and GetTime answers false; setting a time ticks it again.
#pragma once

#include "ui/CWnd.h"

class CDateTimeCtrl : public CWnd {
public:
  bool SetTime(const SYSTEMTIME& time);
  // False, with the last date in `time`, while the picker holds no date.
  bool GetTime(SYSTEMTIME& time) const;
  // Clears the check box; false without DTS_SHOWNONE.
  bool SetNone();
  bool HasDate() const { return !m_none; }
  void SetFormat(std::string_view format) { m_format = std::string(format); }
  const std::string& GetFormat() const { return m_format; }
  // The earliest and latest time the picker takes; a null end is open. False when the range is
  // empty or an end is no valid time. A time outside the new range is moved into it.
  bool SetRange(const SYSTEMTIME* earliest, const SYSTEMTIME* latest);
  void GetRange(SYSTEMTIME* earliest, SYSTEMTIME* latest) const;

  // The date as the format shows it; the window text without a format.
  std::string GetText() const override;

  // What the user does: picks a date and time, then DTN_DATETIMECHANGE.
  bool UserSetTime(const SYSTEMTIME& time);
  static bool IsValid(const SYSTEMTIME& time);
  // The format's field under the caret (0 is the first).
  int GetCurrentField() const { return m_field; }

  // A key pressed in the picker (WM_KEYDOWN).
  virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

  bool DoUserAction(const CUiAction& action, std::string& error) override;
  std::string Describe() const override;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  bool InRange(const SYSTEMTIME& t) const;

  SYSTEMTIME m_time;
  std::string m_format;
  bool m_hasMin = false, m_hasMax = false;
  SYSTEMTIME m_min, m_max;
  int m_field = 0;
  bool m_none = false;
};
