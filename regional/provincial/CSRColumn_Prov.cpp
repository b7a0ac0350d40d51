// CSRColumn_Prov.cpp - one orientation of a provincial solar radiation table.
#include "CSRColumn_Prov.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "draftkernel/XIniAccess.h"

#include <cmath>
#include <vector>

double CSRColumn_Prov::GetValue(int hour, bool mirrored) const {
  if (hour < kFirstHour || hour > kLastHour)
    return 0.0;
  if (mirrored)
    hour = 24 - hour;
  return m_dValue[hour - kFirstHour];
}

double CSRColumn_Prov::CalTotal() const {
  double sum = 0.0;
  for (double v : m_dValue)
    sum += v;
  return sum;
}

namespace {
std::vector<std::string_view> SplitAtCommas(std::string_view text) {
  std::vector<std::string_view> items;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    items.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos)
      break;
    start = comma + 1;
  }
  return items;
}
} // namespace

bool CSRColumn_Prov::Open(XIniAccess& ini, std::string_view key, std::string* error) {
  const XIniDesc* desc = ini.SetCurrent(key);
  if (desc == nullptr) {
    if (error)
      *error = StrFormat("key %s is missing", std::string(key));
    return false;
  }
  const std::vector<std::string_view> items = SplitAtCommas(desc->GetValue());
  // Every item is read before any is taken, so a damaged line changes nothing.
  std::vector<double> values;
  for (size_t i = 0; i < items.size(); ++i) {
    double v = 0.0;
    if (!ParseDouble(items[i], v) || !std::isfinite(v)) {
      if (error)
        *error = StrFormat("key %s: item %d is not a number", std::string(key), static_cast<int>(i + 1));
      return false;
    }
    if (std::fabs(v) > kMaxValue) {
      if (error)
        *error = StrFormat("key %s: item %d (%s) is beyond any radiation", std::string(key), static_cast<int>(i + 1),
                           std::string(items[i]));
      return false;
    }
    values.push_back(v);
  }
  const size_t hours = values.size() < static_cast<size_t>(kHours) ? values.size() : kHours;
  for (size_t i = 0; i < hours; ++i)
    m_dValue[i] = values[i];
  const double sum = CalTotal();
  m_dTotal = values.size() > static_cast<size_t>(kHours) ? values[kHours] : 0.0;
  if (m_dTotal < 0.01)
    m_dTotal = sum;
  m_dAvg = values.size() > static_cast<size_t>(kHours + 1) ? values[kHours + 1] : 0.0;
  if (m_dAvg < 0.01)
    m_dAvg = sum > 0.0001 ? sum / 24.0 : sum;
  return true;
}

bool CSRColumn_Prov::Save(std::string& text, std::string_view key) const {
  text += key;
  text += '=';
  for (int i = 0; i < kHours; ++i) {
    if (i > 0)
      text += ',';
    text += StrFormatC("%g", m_dValue[i]);
  }
  text += StrFormatC(",%g,%g\n", m_dTotal, m_dAvg);
  return true;
}
