// CSunRadData_Latitudes.cpp - one data set of the summer solar irradiance tables by latitude.
#include "CSunRadData_Latitudes.h"

int CSunRadData_Latitudes::LowerIndex(double latitude) {
  if (latitude <= 25)
    return 0;
  if (latitude <= 30)
    return 1;
  if (latitude <= 35)
    return 2;
  if (latitude <= 40)
    return 3;
  if (latitude <= 45)
    return 4;
  return 5;
}

void CSunRadData_Latitudes::GetLat12(double latitude, double& lat1, double& lat2) {
  const int i = LowerIndex(latitude);
  lat1 = LatitudeOf(i);
  lat2 = LatitudeOf(i + 1);
}

void CSunRadData_Latitudes::GetTbl12(double latitude, CSRTable_WeaData& t1, CSRTable_WeaData& t2, double& lat1,
                                     double& lat2) const {
  const int i = LowerIndex(latitude);
  t1 = m_tbl[i];
  t2 = m_tbl[i + 1];
  lat1 = LatitudeOf(i);
  lat2 = LatitudeOf(i + 1);
}

template <class F> double CSunRadData_Latitudes::Interpolate(double latitude, F value) const {
  const int i = LowerIndex(latitude);
  const double a = value(m_tbl[i]);
  const double b = value(m_tbl[i + 1]);
  const double la = LatitudeOf(i);
  const double lb = LatitudeOf(i + 1);
  return a + (b - a) * (latitude - la) / (lb - la);
}

double CSunRadData_Latitudes::GetData(double latitude, int grade, int orient, int hour) const {
  return Interpolate(latitude, [&](const CSRTable_WeaData& t) { return t.GetData(grade, orient, hour); });
}

double CSunRadData_Latitudes::GetTolData(double latitude, int grade, int orient) const {
  return Interpolate(latitude, [&](const CSRTable_WeaData& t) { return t.GetTolData(grade, orient); });
}

double CSunRadData_Latitudes::GetAvgData(double latitude, int grade, int orient) const {
  return Interpolate(latitude, [&](const CSRTable_WeaData& t) { return t.GetAvgData(grade, orient); });
}

void CSunRadData_Latitudes::ReadSubTable(CSRSubTable_WeaData& sub, double latitude, int grade, int orient) const {
  for (int h = 0; h < 24; ++h)
    sub.SetData(orient, h, GetData(latitude, grade, orient, h)); // hours outside 6 to 18 are ignored
  sub.SetTolData(orient, GetTolData(latitude, grade, orient));
  sub.SetAvgData(orient, GetAvgData(latitude, grade, orient));
}

void CSunRadData_Latitudes::ReadSubTable(CSRSubTable_WeaData& sub, double latitude, int grade) const {
  for (int orient : CSRSubTable_WeaData::kOwnOrients)
    ReadSubTable(sub, latitude, grade, orient);
}

bool CSunRadData_Latitudes::Save(std::string& out, int dataSet) const {
  bool ok = true;
  for (int i = 0; i < kLatitudes; ++i)
    ok = m_tbl[i].Save(out, dataSet, LatitudeOf(i)) && ok;
  return ok;
}

bool CSunRadData_Latitudes::Open(XIniAccess& ini, int dataSet, std::string* error) {
  bool ok = true;
  for (int i = 0; i < kLatitudes; ++i)
    ok = m_tbl[i].Open(ini, dataSet, LatitudeOf(i), error) && ok;
  return ok;
}
