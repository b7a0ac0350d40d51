// CSRColumn_WeaData.cpp - one orientation column of a summer solar irradiance table.
#include "CSRColumn_WeaData.h"

#include "draftkernel/XIniAccess.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"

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

bool CSRColumn_WeaData::Open(XIniAccess& ini, std::string_view key) {
  const XIniDesc* desc = ini.SetCurrent(key);
  if (!desc)
    return false;
  // An empty value holds no items (a split would give one empty item, read as 0).
  const std::vector<std::string> items =
      desc->GetValue().empty() ? std::vector<std::string>() : Split(desc->GetValue(), ",");
  const int n = static_cast<int>(items.size());
  for (int i = 0; i < n && i < kHours; ++i)
    m_dHour[i] = AtofC(items[static_cast<size_t>(i)]);
  if (n > kHours)
    m_dTol = AtofC(items[kHours]);
  if (n > kHours + 1)
    m_dAverage = AtofC(items[kHours + 1]);
  FixTolAverage();
  return true;
}
