// CPrObjectCheck.cpp - the checks of simulation input objects: complete groups of repeated
// keywords, and the day, week and year schedules the DOE-2 input accepts.
//
// A day schedule covers the hours 1 to 24 exactly once with its HOURS ranges, starting at hour 1 and
// ending at hour 24, each VALUES giving one value or one per hour of its range. A week schedule
// covers the seven days and the holidays exactly once with its DAYS. A schedule's THRU dates rise
// and end on December 31.
#include "simulation/CPrObject.h"

#include "simulation/CPr1Week.h"
#include "simulation/CPrDate.h"
#include "simulation/CPrHours.h"
#include "simulation/CPrObjectClass.h"
#include "simulation/CPrProperty.h"
#include "simulation/CPrPropertyClass.h"

#include "foundation/ListText.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <vector>

std::string CPrObject::Label(const CPrProperty& prop, int n) {
  return StrFormat("“%s  %d”", prop.GetClass().GetChsName(), n);
}

std::string CPrObject::ObjectLabel() const { return m_pClass->GetChsName() + "“" + m_sName + "”不合理，"; }

bool CPrObject::Check(std::string& msg) const {
  if (!IsAllRepeated()) {
    msg = "重复出现的每组属性必须全部非空!";
    return false;
  }
  return CheckDaySchedule(msg) && CheckWeekSchedule(msg) && CheckSchedule(msg);
}

bool CPrObject::CheckDaySchedule(std::string& msg) const {
  if (!EqualsNoCase(m_pClass->GetName(), "DAY-SCHEDULE"))
    return true;
  CPrHours hours;
  std::string lastHours;
  std::string refused;
  int n = 0;
  for (int i = 0; i < m_props.Length(); ++i) {
    const CPrProperty& prop = m_props[i];
    if (!EqualsNoCase(prop.GetClass().GetName(), "HOURS"))
      continue;
    ++n;
    const std::string& value = prop.GetValue();
    if (value.empty())
      break;
    lastHours = value;
    if (n == 1 && value[0] != '1') {
      msg = Label(prop, 1) + "必须以时刻1开始\n";
      return false;
    }
    if (!hours.SetHours(value)) {
      refused = Label(prop, n) + "不合理\n";
      break;
    }
  }
  if (!refused.empty() || !hours.Has1To24()) {
    msg += refused.empty() ? ObjectLabel() : refused;
    msg += "可能是以下原因:\n";
    msg += "  1. 出现重叠的时刻\n";
    msg += "  2. 出现非1到24的时刻\n";
    if (!hours.Has1To24())
      msg += "  3. 1到24时刻没有全部覆盖\n";
    return false;
  }
  // Each VALUES gives one value for its whole range or one per hour of the HOURS before it. The
  // pass ends with the groups given: at the first empty HOURS or VALUES.
  int hoursCounter = 0;
  std::string currentHours;
  for (int i = 0; i < m_props.Length(); ++i) {
    const CPrProperty& prop = m_props[i];
    const bool isHours = EqualsNoCase(prop.GetClass().GetName(), "HOURS");
    const bool isValues = EqualsNoCase(prop.GetClass().GetName(), "VALUES");
    if (!isHours && !isValues)
      continue;
    if (prop.GetValue().empty())
      break;
    if (isHours) {
      ++hoursCounter;
      currentHours = prop.GetValue();
      continue;
    }
    std::vector<std::string> pieces;
    SplitListText(prop.GetValue(), pieces, ',', false);
    if (pieces.size() > 1 && static_cast<int>(pieces.size()) != CPrHours::GetHoursCount(currentHours)) {
      msg = Label(prop, hoursCounter) + "值的个数必须为 1个 或 与时刻数一致！\n";
      return false;
    }
  }
  std::vector<std::string> last;
  SplitListText(lastHours, last, ',', false);
  int lastHour = 0;
  if (!last.empty() && (!ParseWholeInt(last.back(), lastHour) || lastHour != 24)) {
    msg = "必须以时刻24结束\n";
    return false;
  }
  return true;
}

bool CPrObject::CheckWeekSchedule(std::string& msg) const {
  if (!EqualsNoCase(m_pClass->GetName(), "WEEK-SCHEDULE"))
    return true;
  CPr1Week week;
  std::string refused;
  int n = 0;
  for (int i = 0; i < m_props.Length(); ++i) {
    const CPrProperty& prop = m_props[i];
    if (!EqualsNoCase(prop.GetClass().GetName(), "DAYS"))
      continue;
    ++n;
    if (prop.GetValue().empty())
      break;
    if (!week.SetWeeks(prop.GetValue())) {
      refused = Label(prop, n) + "不合理\n";
      break;
    }
  }
  if (refused.empty() && week.HasALL())
    return true;
  msg += refused.empty() ? ObjectLabel() : refused;
  msg += "可能是以下原因:\n";
  msg += "  1. 出现重叠的天\n";
  if (!week.HasALL())
    msg += "  2. 所有天没有全部覆盖\n";
  return false;
}

bool CPrObject::CheckSchedule(std::string& msg) const {
  if (!EqualsNoCase(m_pClass->GetName(), "SCHEDULE"))
    return true;
  CPrDate previous(1, 1);
  CPrDate current(12, 31);
  int n = 0;
  for (int i = 0; i < m_props.Length(); ++i) {
    const CPrProperty& prop = m_props[i];
    if (!EqualsNoCase(prop.GetClass().GetName(), "THRU"))
      continue;
    ++n;
    if (prop.GetValue().empty())
      break;
    current.SetStr(prop.GetValue()); // a text that is no date leaves the date before
    if (current.getDayNo() <= previous.getDayNo()) {
      msg = Label(prop, n) + "必须晚于前一天\n";
      return false;
    }
    previous = current;
  }
  if (previous.getDayNo() == CPrDate::getDayNo(12, 31))
    return true;
  msg = "必须以12月31日结束\n";
  return false;
}
