// CDateTimeCtrl.cpp - validation and user changes of a date-time picker.
#include "ui/CDateTimeCtrl.h"

#include "ui/UiActionArgs.h"

#include <cstdio>

bool CDateTimeCtrl::IsValid(const SYSTEMTIME& t) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (t.wYear < 1601 || t.wYear > 9999 || t.wMonth < 1 || t.wMonth > 12)
    return false;
  const bool leap = (t.wYear % 4 == 0 && t.wYear % 100 != 0) || t.wYear % 400 == 0;
  const int n = days[t.wMonth - 1] + (t.wMonth == 2 && leap ? 1 : 0);
  return t.wDay >= 1 && t.wDay <= n && t.wHour >= 0 && t.wHour < 24 && t.wMinute >= 0 && t.wMinute < 60 &&
         t.wSecond >= 0 && t.wSecond < 60;
}

bool CDateTimeCtrl::SetTime(const SYSTEMTIME& time) {
  if (!IsValid(time))
    return false;
  m_time = time;
  return true;
}

bool CDateTimeCtrl::GetTime(SYSTEMTIME& time) const {
  time = m_time;
  return true;
}

bool CDateTimeCtrl::UserSetTime(const SYSTEMTIME& time) {
  if (!IsWindowEnabled() || !SetTime(time))
    return false;
  NMHDR hdr;
  hdr.code = DTN_DATETIMECHANGE;
  NotifyParent(hdr);
  return true;
}

bool CDateTimeCtrl::DoUserAction(const CUiAction& action, std::string& error) {
  if (action.verb == "set") {
    SYSTEMTIME t;
    char tail = 0;
    const std::string date = action.args.empty() ? std::string() : action.args[0];
    const std::string time = action.args.size() > 1 ? action.args[1] : std::string("00:00:00");
    const bool dateOk = std::sscanf(date.c_str(), "%d-%d-%d%c", &t.wYear, &t.wMonth, &t.wDay, &tail) == 3;
    int n = std::sscanf(time.c_str(), "%d:%d:%d%c", &t.wHour, &t.wMinute, &t.wSecond, &tail);
    if (n == 2)
      t.wSecond = 0;
    if (!dateOk || (n != 2 && n != 3) || !UserSetTime(t)) {
      error = "date " + std::to_string(GetDlgCtrlID()) + ": \"" + action.text + "\" is no valid date (YYYY-MM-DD [HH:MM[:SS]])";
      return false;
    }
    return true;
  }
  return CWnd::DoUserAction(action, error);
}

std::string CDateTimeCtrl::Describe() const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", m_time.wYear, m_time.wMonth, m_time.wDay, m_time.wHour,
                m_time.wMinute, m_time.wSecond);
  return "date " + std::to_string(GetDlgCtrlID()) + " " + buf;
}
