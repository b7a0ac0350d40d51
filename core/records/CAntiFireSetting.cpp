// CAntiFireSetting.cpp - the four orientation records loaded and saved together.
#include "records/CAntiFireSetting.h"

#include <initializer_list>

void CAntiFireSetting::SetValue(double sizeH, double sizeV, double gapWid, bool metres) {
  for (CAntiFireDat* d : {&m_east, &m_west, &m_south, &m_north})
    d->SetValue(sizeH, sizeV, gapWid, metres);
}

bool CAntiFireSetting::Load(AcDbDatabase* db) {
  return m_east.LoadFrom(kAntiFireKeyEast, db) && m_west.LoadFrom(kAntiFireKeyWest, db) &&
         m_south.LoadFrom(kAntiFireKeySouth, db) && m_north.LoadFrom(kAntiFireKeyNorth, db);
}

bool CAntiFireSetting::Save(AcDbDatabase* db) const {
  bool ok = m_east.Save2Db(kAntiFireKeyEast, db);
  ok = m_west.Save2Db(kAntiFireKeyWest, db) && ok;
  ok = m_south.Save2Db(kAntiFireKeySouth, db) && ok;
  ok = m_north.Save2Db(kAntiFireKeyNorth, db) && ok;
  return ok;
}
