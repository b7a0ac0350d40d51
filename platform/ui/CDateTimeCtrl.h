// CDateTimeCtrl.h - a date-time picker holding one civil date and time.
//
// A script sets it with "set ID 2024-05-01" or "set ID 2024-05-01 08:30[:00]"; a day that does
// not exist in its month (2023-02-29) is refused.
#pragma once

#include "ui/CWnd.h"

class CDateTimeCtrl : public CWnd {
public:
  bool SetTime(const SYSTEMTIME& time);
  bool GetTime(SYSTEMTIME& time) const;
  void SetFormat(std::string_view format) { m_format = std::string(format); }
  const std::string& GetFormat() const { return m_format; }

  // What the user does: picks a date and time, then DTN_DATETIMECHANGE.
  bool UserSetTime(const SYSTEMTIME& time);
  static bool IsValid(const SYSTEMTIME& time);

  bool DoUserAction(const CUiAction& action, std::string& error) override;
  std::string Describe() const override;

private:
  SYSTEMTIME m_time;
  std::string m_format;
};
