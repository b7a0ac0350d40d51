#include "draftkernel/CTimeEdit.h"

#include <algorithm>
#include <cstdio>
#include <string>

bool CTimeEdit::ParseTime(std::string_view text, int& hour, int& minute) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon > 2 || text.size() - colon - 1 != 2)
    return false;
  int h = 0, m = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == colon)
      continue;
    if (text[i] < '0' || text[i] > '9')
      return false;
    (i < colon ? h : m) = (i < colon ? h : m) * 10 + (text[i] - '0');
  }
  if (h > 23 || m > 59)
    return false;
  hour = h;
  minute = m;
  return true;
}

void CTimeEdit::SetRange(int firstMinute, int lastMinute) {
  firstMinute = std::clamp(firstMinute, 0, 1439);
  lastMinute = std::clamp(lastMinute, 0, 1439);
  m_first = std::min(firstMinute, lastMinute);
  m_last = std::max(firstMinute, lastMinute);
}

void CTimeEdit::GetRange(int& firstMinute, int& lastMinute) const {
  firstMinute = m_first;
  lastMinute = m_last;
}

void CTimeEdit::SetTime(int hour, int minute) {
  m_minutes = std::clamp(hour * 60 + minute, m_first, m_last);
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", m_minutes / 60, m_minutes % 60);
  SetWindowText(text);
}

int CTimeEdit::GetMinutes() const {
  int h = 0, m = 0;
  if (ParseTime(GetText(), h, m))
    m_minutes = std::clamp(h * 60 + m, m_first, m_last);
  return m_minutes;
}

void CTimeEdit::GetTime(int& hour, int& minute) const {
  const int t = GetMinutes();
  hour = t / 60;
  minute = t % 60;
}

void CTimeEdit::MoveTime(int minutes) {
  const int t = GetMinutes() + minutes;
  SetTime(t / 60, t % 60);
}
