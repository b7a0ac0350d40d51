// CImpYearSchedule.h - the spans of a year schedule: end date -> week schedule name, in date order.
#pragma once

#include "CDate.h"

#include <string>
#include <utility>
#include <vector>

class CImpYearSchedule {
public:
  // False (nothing changed) when a span already ends on that date.
  bool insert(const CDate& end, const std::string& weekName);
  // False when no span ends on that date.
  bool erase(const CDate& end);

  unsigned size() const { return static_cast<unsigned>(m_spans.size()); }
  // The i-th span in date order; i must be below size().
  const CDate& date(unsigned i) const { return m_spans[i].first; }
  const std::string& weekName(unsigned i) const { return m_spans[i].second; }

private:
  // Sorted by end date, one span per date. Spans are few (a handful per year), so a sorted vector
  // gives indexed access at no cost.
  std::vector<std::pair<CDate, std::string>> m_spans;
};
