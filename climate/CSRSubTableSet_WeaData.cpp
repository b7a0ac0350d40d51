// CSRSubTableSet_WeaData.cpp - the summer solar irradiance of one latitude and grade, cached.
#include "CSRSubTableSet_WeaData.h"

#include "CSunRadDataSet_WeaData.h"

#include <cmath>
#include <memory>

CSRSubTableSet_WeaData g_SunRad_WeaData;

namespace {
// Latitudes closer than this are one latitude for the cache (degrees).
constexpr double kLatitudeTolerance = 0.001;
} // namespace

bool CSRSubTableSet_WeaData::IsNeedReload(double latitude, int grade) const {
  return grade != m_iGrade || std::fabs(latitude - m_dLatitude) > kLatitudeTolerance;
}

bool CSRSubTableSet_WeaData::Load(double latitude, int grade) {
  if (!IsNeedReload(latitude, grade))
    return true;
  // About 90 kB: on the heap, and only for the time of one reload.
  auto all = std::make_unique<CSunRadDataSet_WeaData>();
  if (!all->Open())
    return false;
  all->ReadSubTable(*this, latitude, grade);
  m_dLatitude = latitude;
  m_iGrade = grade;
  return true;
}

void CSRSubTableSet_WeaData::CalWinSum(int orient, int hour) {
  m_sub[kWinSum].SetData(orient, hour, _GetWinSum(orient, hour));
}

void CSRSubTableSet_WeaData::CalWinSum(int orient) {
  for (int h = 0; h < 24; ++h)
    CalWinSum(orient, h);
}

void CSRSubTableSet_WeaData::CalWinSum() {
  for (int orient : CSRSubTable_WeaData::kOwnOrients)
    CalWinSum(orient);
}

double CSRSubTableSet_WeaData::_GetWinSum(int orient, int hour) const {
  return m_sub[1].GetData(orient, hour) + m_sub[2].GetData(orient, hour);
}

double CSRSubTableSet_WeaData::GetWinSumMax(int orient) const {
  double best = -1.0;
  for (int h = 0; h < 24; ++h)
    if (GetWinSum(orient, h) > best)
      best = GetWinSum(orient, h);
  return best;
}
