// CSunRadDataSet_WeaData.cpp - the three data sets of the summer solar irradiance tables.
#include "CSunRadDataSet_WeaData.h"

#include "CSRSubTableSet_WeaData.h"

#include "draftkernel/XIniAccess.h"

#include "base/AppPaths.h"
#include "base/FileIO.h"

const CSunRadData_Latitudes& CSunRadDataSet_WeaData::GetData(int dataSet) const {
  return dataSet == 0 ? m_set[0] : dataSet == 1 ? m_set[1] : m_set[2];
}

CSunRadData_Latitudes& CSunRadDataSet_WeaData::GetData(int dataSet) {
  return dataSet == 0 ? m_set[0] : dataSet == 1 ? m_set[1] : m_set[2];
}

void CSunRadDataSet_WeaData::ReadSubTable(CSRSubTableSet_WeaData& set, double latitude, int grade) const {
  for (int d = 0; d < kSets; ++d)
    m_set[d].ReadSubTable(set.GetSubTable(d), latitude, grade);
  set.CalWinSum();
}

std::string CSunRadDataSet_WeaData::DefaultPath() { return g_sAppRoot + "sys\\" + "SunRad.ini"; }

bool CSunRadDataSet_WeaData::Save(const std::string& path) const {
  std::string text;
  bool ok = true;
  for (int d = 0; d < kSets; ++d)
    ok = m_set[d].Save(text, d) && ok;
  // Every text of the file is ASCII, so it is the same in code page 936.
  return ok && WriteFileAtomic(ResolvePath(path), text);
}

bool CSunRadDataSet_WeaData::Open(const std::string& path, std::string* error) {
  XIniAccess ini(path);
  if (!ini.IsFileValid()) {
    if (error)
      *error = path + "：不是可读的配置文件";
    return false;
  }
  std::string why;
  bool ok = true;
  for (int d = 0; d < kSets; ++d)
    ok = m_set[d].Open(ini, d, &why) && ok;
  if (!ok && error)
    *error = path + "：" + why;
  return ok;
}
