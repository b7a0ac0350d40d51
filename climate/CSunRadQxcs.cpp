// CSunRadQxcs.cpp - fills the solar table of city climate records from the irradiance tables.
#include "CSunRadQxcs.h"

#include "CQxcs.h"
#include "CQxcsItem.h"
#include "CSunRadTable.h"

CSunRadQxcs::CSunRadQxcs() : m_data(std::make_unique<CSunRadDataSet_WeaData>()) {
  m_iLoaded = m_data->Open(CSunRadDataSet_WeaData::DefaultPath(), &m_loadError) ? 1 : 0;
}

CSunRadQxcs::CSunRadQxcs(const std::string& path) : m_data(std::make_unique<CSunRadDataSet_WeaData>()) {
  m_iLoaded = m_data->Open(path, &m_loadError) ? 1 : 0;
}

int CSunRadQxcs::SetSunRadFromIni(CSunRadTable& table, double latitude, int grade) const {
  if (!m_iLoaded)
    return 0;
  for (int h = 6; h <= 18; ++h)
    for (int d = 0; d < CSunRadTable::kSets; ++d)
      for (int o = 0; o < CSunRadTable::kOrientations; ++o)
        table.m_dValue[d][o][h - 6] =
            m_data->GetData(d, latitude, grade, CSRSubTable_WeaData::kOwnOrients[o], h);
  return 1;
}

int CSunRadQxcs::SetSunRadFromIni(CQxcsItem* item) const {
  if (!m_iLoaded || !item)
    return 0;
  CSunRadTable& table = item->m_SunRad;
  if (table.m_bFilled)
    return 1;
  const double latitude = item->m_dValue[CQxcsItem::V3];
  SetSunRadFromIni(table, latitude, item->m_iTransparent);
  CSunRadData_Latitudes::GetLat12(latitude, table.m_dLatLow, table.m_dLatHigh);
  table.m_bFilled = true;
  return 1;
}

int CSunRadQxcs::SetSunRadFromIni(CQxcs* library) const {
  if (!m_iLoaded || !library)
    return 0;
  for (int i = 0; i < library->GetItemCount(); ++i)
    if (CQxcsItem* item = library->GetItem(i))
      SetSunRadFromIni(item);
  return 1;
}
