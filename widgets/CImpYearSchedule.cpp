// CImpYearSchedule.cpp - the spans of a year schedule.
#include "CImpYearSchedule.h"

#include <algorithm>

namespace {
using Span = std::pair<CDate, std::string>;
bool EndsBefore(const Span& span, const CDate& date) { return span.first < date; }
} // namespace

bool CImpYearSchedule::insert(const CDate& end, const std::string& weekName) {
  auto it = std::lower_bound(m_spans.begin(), m_spans.end(), end, EndsBefore);
  if (it != m_spans.end() && it->first == end)
    return false;
  m_spans.insert(it, Span(end, weekName));
  return true;
}

bool CImpYearSchedule::erase(const CDate& end) {
  auto it = std::lower_bound(m_spans.begin(), m_spans.end(), end, EndsBefore);
  if (it == m_spans.end() || !(it->first == end))
    return false;
  m_spans.erase(it);
  return true;
}
