// CImpScheduleMgr.h - the collections of a schedule manager: holidays by date, schedules by name.
//
// Each collection is kept sorted and unique, so that index i is the i-th element in order (names
// compare by character code: DaySch10 sorts before DaySch2).
#pragma once

#include "CDate.h"
#include "CDaySchedule.h"
#include "CWeekSchedule.h"
#include "CYearSchedule.h"

#include <algorithm>
#include <string>
#include <vector>

class CImpScheduleMgr {
public:
  // A sorted collection of schedules, one per name.
  template <class T> class Named {
  public:
    unsigned size() const { return static_cast<unsigned>(m_items.size()); }
    const T& at(unsigned i) const { return m_items[i]; }
    T& at(unsigned i) { return m_items[i]; }

    // Index of the element of that name, or -1.
    int find(const std::string& name) const {
      auto it = lowerBound(name);
      return it != m_items.end() && it->getName() == name ? static_cast<int>(it - m_items.begin()) : -1;
    }
    // Index of the first element in order that is Equal to `schedule`, or -1.
    int findEqual(const T& schedule) const {
      for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].Equal(schedule))
          return static_cast<int>(i);
      }
      return -1;
    }
    // Inserts a copy; false when the name is taken.
    bool insert(const T& schedule) {
      auto it = lowerBound(schedule.getName());
      if (it != m_items.end() && it->getName() == schedule.getName())
        return false;
      m_items.insert(it, schedule);
      return true;
    }

  private:
    typename std::vector<T>::const_iterator lowerBound(const std::string& name) const {
      return std::lower_bound(m_items.begin(), m_items.end(), name,
                              [](const T& item, const std::string& n) { return item.getName() < n; });
    }

    std::vector<T> m_items;
  };

  // False when the date is already a holiday.
  bool insertHoliday(const CDate& date) {
    auto it = std::lower_bound(m_holidays.begin(), m_holidays.end(), date);
    if (it != m_holidays.end() && *it == date)
      return false;
    m_holidays.insert(it, date);
    return true;
  }
  const std::vector<CDate>& holidays() const { return m_holidays; }

  Named<CDaySchedule> days;
  Named<CWeekSchedule> weeks;
  Named<CYearSchedule> years;

private:
  std::vector<CDate> m_holidays;
};
