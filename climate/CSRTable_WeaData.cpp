// CSRTable_WeaData.cpp - the summer solar irradiance of one latitude, by transparency grade.
#include "CSRTable_WeaData.h"

const CSRSubTable_WeaData& CSRTable_WeaData::GetSubTable(int grade) const {
  return grade >= 1 && grade <= kGrades ? m_sub[grade - 1] : m_sub[0];
}

CSRSubTable_WeaData& CSRTable_WeaData::GetSubTable(int grade) {
  return grade >= 1 && grade <= kGrades ? m_sub[grade - 1] : m_sub[0];
}

bool CSRTable_WeaData::Save(std::string& out, int dataSet, int latitude) const {
  bool ok = true;
  for (int g = 1; g <= kGrades; ++g)
    ok = m_sub[g - 1].Save(out, dataSet, latitude, g) && ok;
  return ok;
}

bool CSRTable_WeaData::Open(XIniAccess& ini, int dataSet, int latitude, std::string* error) {
  bool ok = true;
  for (int g = 1; g <= kGrades; ++g)
    ok = m_sub[g - 1].Open(ini, dataSet, latitude, g, error) && ok;
  return ok;
}
