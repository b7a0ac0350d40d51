// CSRCategory_Prov.cpp - one category of a provincial solar radiation table, at every latitude.
#include "CSRCategory_Prov.h"

#include "SunRadSectionName.h"

#include "draftkernel/XIniAccess.h"
#include "draftkernel/XIniSections.h"

#include <cmath>

void CSRCategory_Prov::ReadLatitudes(const XIniAccess& ini) {
  m_Latitudes.clear();
  std::vector<std::string> names;
  XIniSections(ini).GetAllSection(names);
  for (const std::string& name : names) {
    double latitude = 0.0;
    if (!SectionLatitude(name, latitude))
      continue;
    bool known = false;
    for (const CSRLatitude_Prov& l : m_Latitudes)
      known = known || SameLatitude(l.m_dLatitude, latitude);
    if (!known)
      m_Latitudes.emplace_back(latitude);
  }
}

bool CSRCategory_Prov::Open(XIniAccess& ini, std::string_view category, std::string* error) {
  ReadLatitudes(ini);
  bool ok = true;
  for (CSRLatitude_Prov& l : m_Latitudes)
    ok = l.Open(ini, category, error) && ok;
  return ok;
}

bool CSRCategory_Prov::Save(std::string& text, std::string_view category) const {
  bool ok = true;
  for (const CSRLatitude_Prov& l : m_Latitudes)
    ok = l.Save(text, category) && ok;
  return ok;
}

int CSRCategory_Prov::FindNearest(double latitude, int excluded) const {
  int best = -1;
  double bestDistance = 0.0;
  for (int i = 0; i < static_cast<int>(m_Latitudes.size()); ++i) {
    if (i == excluded)
      continue;
    const double d = std::fabs(m_Latitudes[static_cast<size_t>(i)].m_dLatitude - latitude);
    if (best < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

template <class Read> double CSRCategory_Prov::Interpolate(double latitude, int grade, Read read) const {
  const int i1 = FindNearest(latitude, -1);
  const int i2 = FindNearest(latitude, i1);
  if (i1 < 0 || i2 < 0)
    return 0.0;
  const CSRLatitude_Prov& e1 = m_Latitudes[static_cast<size_t>(i1)];
  const CSRLatitude_Prov& e2 = m_Latitudes[static_cast<size_t>(i2)];
  const double l1 = e1.m_dLatitude;
  const double l2 = e2.m_dLatitude;
  if (std::fabs(l2 - l1) < 1e-6)
    return 0.0;
  const CSRSubTable_Prov* t1 = e1.FindGrade(grade);
  const CSRSubTable_Prov* t2 = e2.FindGrade(grade);
  const double a1 = t1 ? read(*t1) : 0.0;
  const double a2 = t2 ? read(*t2) : 0.0;
  return a1 + (a2 - a1) * (latitude - l1) / (l2 - l1);
}

double CSRCategory_Prov::GetData(double latitude, int grade, int orient, int hour) const {
  return Interpolate(latitude, grade, [&](const CSRSubTable_Prov& t) { return t.GetData(orient, hour); });
}

double CSRCategory_Prov::GetTolData(double latitude, int grade, int orient) const {
  return Interpolate(latitude, grade, [&](const CSRSubTable_Prov& t) { return t.GetTolData(orient); });
}

double CSRCategory_Prov::GetAvgData(double latitude, int grade, int orient) const {
  return Interpolate(latitude, grade, [&](const CSRSubTable_Prov& t) { return t.GetAvgData(orient); });
}

void CSRCategory_Prov::FillSubTable(CSRSubTable_Prov& target, double latitude, int grade) const {
  for (int orient : CSRSubTable_Prov::kOwnOrients) {
    for (int hour = CSRColumn_Prov::kFirstHour; hour <= CSRColumn_Prov::kLastHour; ++hour)
      target.SetData(orient, hour, GetData(latitude, grade, orient, hour));
    target.SetTolData(orient, GetTolData(latitude, grade, orient));
    target.SetAvgData(orient, GetAvgData(latitude, grade, orient));
  }
}
