// CDateTimeCtrl.cpp - validation, range, display format, keys and user changes of a date-time picker.
#include "ui/CDateTimeCtrl.h"

#include "base/StrFormat.h"
#include "ui/UiActionArgs.h"

#include <cstdio>
#include <tuple>
#include <vector>

namespace {

auto Key(const SYSTEMTIME& t) { return std::tie(t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond); }

int DaysIn(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return days[month - 1] + (month == 2 && leap ? 1 : 0);
}

// The fields of a format in order, by their letter: y, M, d, H, m, s.
std::vector<char> Fields(const std::string& format) {
  std::vector<char> fields;
  bool quoted = false;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '\'') {
      quoted = !quoted;
      continue;
    }
    if (quoted || std::string_view("yMdHhms").find(c) == std::string_view::npos)
      continue;
    const char f = c == 'h' ? 'H' : c;
    if (fields.empty() || fields.back() != f)
      fields.push_back(f);
    while (i + 1 < format.size() && format[i + 1] == c)
      ++i;
  }
  if (fields.empty())
    fields = {'y', 'M', 'd'};
  return fields;
}

} // namespace

bool CDateTimeCtrl::IsValid(const SYSTEMTIME& t) {
  if (t.wYear < 1601 || t.wYear > 9999 || t.wMonth < 1 || t.wMonth > 12)
    return false;
  return t.wDay >= 1 && t.wDay <= DaysIn(t.wYear, t.wMonth) && t.wHour >= 0 && t.wHour < 24 && t.wMinute >= 0 &&
         t.wMinute < 60 && t.wSecond >= 0 && t.wSecond < 60;
}

bool CDateTimeCtrl::InRange(const SYSTEMTIME& t) const {
  return (!m_hasMin || Key(m_min) <= Key(t)) && (!m_hasMax || Key(t) <= Key(m_max));
}

bool CDateTimeCtrl::SetTime(const SYSTEMTIME& time) {
  if (!IsValid(time) || !InRange(time))
    return false;
  m_time = time;
  m_none = false;
  return true;
}

bool CDateTimeCtrl::GetTime(SYSTEMTIME& time) const {
  time = m_time;
  return !m_none;
}

bool CDateTimeCtrl::SetNone() {
  if (!(GetStyle() & DTS_SHOWNONE))
    return false;
  m_none = true;
  return true;
}

bool CDateTimeCtrl::SetRange(const SYSTEMTIME* earliest, const SYSTEMTIME* latest) {
  if ((earliest && !IsValid(*earliest)) || (latest && !IsValid(*latest)) ||
      (earliest && latest && Key(*latest) < Key(*earliest)))
    return false;
  m_hasMin = earliest != nullptr;
  m_hasMax = latest != nullptr;
  if (earliest)
    m_min = *earliest;
  if (latest)
    m_max = *latest;
  if (m_hasMin && Key(m_time) < Key(m_min))
    m_time = m_min;
  if (m_hasMax && Key(m_max) < Key(m_time))
    m_time = m_max;
  return true;
}

void CDateTimeCtrl::GetRange(SYSTEMTIME* earliest, SYSTEMTIME* latest) const {
  if (earliest)
    *earliest = m_hasMin ? m_min : SYSTEMTIME{1601, 1, 1, 0, 0, 0};
  if (latest)
    *latest = m_hasMax ? m_max : SYSTEMTIME{9999, 12, 31, 23, 59, 59};
}

std::string CDateTimeCtrl::GetText() const {
  if (m_none)
    return {};
  if (m_format.empty())
    return CWnd::GetText();
  std::string out;
  const std::string& f = m_format;
  for (std::size_t i = 0; i < f.size();) {
    const char c = f[i];
    if (c == '\'') {
      const std::size_t end = f.find('\'', i + 1);
      out += f.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
      i = end == std::string::npos ? f.size() : end + 1;
      continue;
    }
    std::size_t n = 1;
    while (i + n < f.size() && f[i + n] == c)
      ++n;
    int value = -1;
    switch (c) {
    case 'y':
      value = n <= 2 ? m_time.wYear % 100 : m_time.wYear;
      break;
    case 'M':
      value = m_time.wMonth;
      break;
    case 'd':
      value = m_time.wDay;
      break;
    case 'H':
      value = m_time.wHour;
      break;
    case 'h':
      value = m_time.wHour % 12 == 0 ? 12 : m_time.wHour % 12;
      break;
    case 'm':
      value = m_time.wMinute;
      break;
    case 's':
      value = m_time.wSecond;
      break;
    default:
      break;
    }
    if (value < 0)
      out.append(n, c);
    else
      out += StrFormat(c == 'y' && n > 2 ? "%04d" : n >= 2 ? "%02d" : "%d", value);
    i += n;
  }
  return out;
}

void CDateTimeCtrl::OnKeyDown(UINT nChar, UINT, UINT) {
  const std::vector<char> fields = Fields(m_format);
  const int count = static_cast<int>(fields.size());
  if (nChar == VK_LEFT || nChar == VK_RIGHT) {
    m_field = (m_field + (nChar == VK_RIGHT ? 1 : count - 1)) % count;
    return;
  }
  if (nChar != VK_UP && nChar != VK_DOWN)
    return;
  const int step = nChar == VK_UP ? 1 : -1;
  auto wrap = [](int v, int lo, int hi) { return v < lo ? hi : v > hi ? lo : v; };
  SYSTEMTIME t = m_time;
  switch (fields[static_cast<std::size_t>(std::min(m_field, count - 1))]) {
  case 'y':
    t.wYear = wrap(t.wYear + step, 1601, 9999);
    break;
  case 'M':
    t.wMonth = wrap(t.wMonth + step, 1, 12);
    break;
  case 'd':
    t.wDay = wrap(t.wDay + step, 1, DaysIn(t.wYear, t.wMonth));
    break;
  case 'H':
    t.wHour = wrap(t.wHour + step, 0, 23);
    break;
  case 'm':
    t.wMinute = wrap(t.wMinute + step, 0, 59);
    break;
  case 's':
    t.wSecond = wrap(t.wSecond + step, 0, 59);
    break;
  default:
    break;
  }
  if (IsValid(t))
    UserSetTime(t);
}

bool CDateTimeCtrl::UserSetTime(const SYSTEMTIME& time) {
  if (!IsWindowEnabled() || !SetTime(time))
    return false;
  NMHDR hdr;
  hdr.code = DTN_DATETIMECHANGE;
  NotifyParent(hdr);
  return true;
}

LRESULT CDateTimeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN) {
    OnKeyDown(static_cast<UINT>(wParam), static_cast<UINT>(lParam & 0xFFFF), static_cast<UINT>((lParam >> 16) & 0xFFFF));
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

bool CDateTimeCtrl::DoUserAction(const CUiAction& action, std::string& error) {
  if (action.verb == "set" && action.args.size() == 1 && action.args[0] == "none") {
    if (!IsWindowEnabled() || !SetNone()) {
      error = "date " + std::to_string(GetDlgCtrlID()) + " has no check box";
      return false;
    }
    NMHDR hdr;
    hdr.code = DTN_DATETIMECHANGE;
    NotifyParent(hdr);
    return true;
  }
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
      if (dateOk && IsValid(t) && !InRange(t))
        error += " within the picker's range";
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
