// CSunRadData.cpp - measured summer solar radiation of one city.
#include "CSunRadData.h"

bool CSunRadData::Locate(int code, int hour, int& row, int& index) {
  if (code < 0)
    return false;
  int h = hour;
  if (code == 0) { // east: the west row mirrored about noon
    row = 1;
    h = 24 - hour;
  } else {
    row = code >= 4 ? 3 : code - 1; // 1 south, 2 west, 3 north, 4.. horizontal
  }
  if (h < 6 || h > 18)
    return false;
  index = h - 6;
  return true;
}

double CSunRadData::GetValue(int code, int hour) const {
  int row = 0, index = 0;
  return Locate(code, hour, row, index) ? m_dValue[row][index] : 0.0;
}

void CSunRadData::SetValue(int code, int hour, double value) {
  int row = 0, index = 0;
  if (Locate(code, hour, row, index))
    m_dValue[row][index] = value;
}

int CSunRadData::GetMaxHour(int code) const {
  double best = 0.0;
  int hour = 6;
  for (int h = 6; h <= 18; ++h)
    if (GetValue(code, h) > best) {
      best = GetValue(code, h);
      hour = h;
    }
  return hour;
}

double CSunRadData::GetMaxValue(int code) const {
  double best = 0.0;
  for (int h = 6; h <= 18; ++h)
    if (GetValue(code, h) > best)
      best = GetValue(code, h);
  return best;
}

double CSunRadData::GetDayAverage(int code) const {
  double sum = 0.0;
  for (int h = 6; h <= 18; ++h)
    sum += GetValue(code, h);
  return sum / 24.0;
}
