// CSRColumn_WeaData.cpp - one orientation column of a summer solar irradiance table.
#include "CSRColumn_WeaData.h"

#include "draftkernel/XIniAccess.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <cmath>
#include <optional>
#include <vector>

int CSRColumn_WeaData::Time2Index(int hour, bool mirror) {
  const int t = mirror ? 24 - hour : hour;
  return Is6To18(t) ? t - 6 : 0;
}

void CSRColumn_WeaData::SetValue(int index, CSRValue_WeaData value) {
  if (IsValidIdx(index))
    m_dHour[index] = value.GetValue();
}

double CSRColumn_WeaData::GetData(int hour, bool mirror) const {
  if (!Is6To18(hour))
    return 0.0;
  return GetValue(Time2Index(hour, mirror));
}

double CSRColumn_WeaData::CalTol() const {
  double sum = 0.0;
  for (double v : m_dHour)
    sum += v;
  return sum;
}

double CSRColumn_WeaData::CalAverage() const {
  const double tol = CalTol();
  return tol > 0.0001 ? tol / 24.0 : tol;
}

void CSRColumn_WeaData::FixTolAverage() {
  if (m_dTol < 0.01)
    m_dTol = CalTol();
  if (m_dAverage < 0.01)
    m_dAverage = CalAverage();
}

bool CSRColumn_WeaData::Save(std::string& out, std::string_view key) const {
  out += key;
  out += '=';
  for (int i = 0; i < kHours; ++i) {
    if (i)
      out += ',';
    out += StrFormat("%g", m_dHour[i]);
  }
  out += StrFormat(",%g,%g", m_dTol, m_dAverage);
  out += '\n';
  return true;
}

bool CSRColumn_WeaData::Open(XIniAccess& ini, std::string_view key, std::string* error) {
  const XIniDesc* desc = ini.SetCurrent(key);
  if (!desc) {
    if (error)
      *error = "缺少键 " + std::string(key);
    return false;
  }
  // An empty value holds no items (a split would give one empty item, read as 0).
  const std::vector<std::string> items =
      desc->GetValue().empty() ? std::vector<std::string>() : Split(desc->GetValue(), ",");
  // Every item is read whole before any is taken: an item that is no number ("12a", "", "nan") is
  // no figure of the hour, never its leading digits or 0, and the line changes nothing.
  std::vector<double> values;
  for (size_t i = 0; i < items.size(); ++i) {
    const std::string field = StrFormat("%s 第%d项", std::string(key), static_cast<int>(i + 1));
    const std::optional<double> v = ReadFieldNumber(field, items[i], error);
    if (!v)
      return false;
    if (std::fabs(*v) > kMaxValue) {
      if (error)
        *error = FieldRefusal(field, items[i], "超出任何辐射值");
      return false;
    }
    values.push_back(*v);
  }
  const size_t n = values.size();
  for (size_t i = 0; i < n && i < static_cast<size_t>(kHours); ++i)
    m_dHour[i] = values[i];
  if (n > static_cast<size_t>(kHours))
    m_dTol = values[kHours];
  if (n > static_cast<size_t>(kHours) + 1)
    m_dAverage = values[kHours + 1];
  FixTolAverage();
  return true;
}
