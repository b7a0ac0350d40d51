// CAntiFireDat.cpp - one orientation's band grid and its extended record in the drawing.
#include "records/CAntiFireDat.h"

#include "cad/AcDbOpened.h"
#include "cad/AcDbConstants.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbDictionary.h"
#include "cad/AcDbXrecord.h"
#include "cad/AcutResbuf.h"

namespace {
constexpr double kMetresPerMm = 0.001;

AcDbDatabase* OrWorking(AcDbDatabase* db) { return db ? db : acdbWorkingDatabase(); }

// The named-objects dictionary opened in `mode`; null when there is no drawing or it will not open.
AcDbDictionary* OpenNod(AcDbDatabase* db, AcDb::OpenMode mode) {
  db = OrWorking(db);
  AcDbDictionary* nod = nullptr;
  if (!db || db->getNamedObjectsDictionary(nod, mode) != Acad::eOk)
    return nullptr;
  return nod;
}

const char* const kOrientKeys[] = {kAntiFireKeyEast, kAntiFireKeySouth, kAntiFireKeyWest, kAntiFireKeyNorth};
} // namespace

void CAntiFireDat::SetValue(double sizeH, double sizeV, double gapWid, bool metres) {
  const double f = metres ? 1.0 : kMetresPerMm;
  m_dSizeH = sizeH * f;
  m_dSizeV = sizeV * f;
  m_dGapWid = gapWid * f;
}

bool CAntiFireDat::LoadFrom(const char* key, AcDbDatabase* db) {
  if (!key)
    return false;
  AcDbDictionary* nod = OpenNod(db, AcDb::kForRead);
  if (!nod)
    return false;
  AcDbOpened<AcDbDictionary> nodGuard(nod);
  AcDbObjectId recId;
  if (nod->getAt(key, recId) != Acad::eOk)
    return false;
  AcDbXrecord* rec = nullptr;
  if (acdbOpenObject(rec, recId, AcDb::kForRead) != Acad::eOk)
    return false;
  AcDbOpened<AcDbXrecord> recGuard(rec);
  resbuf* chain = nullptr;
  if (rec->rbChain(&chain) != Acad::eOk || !chain) {
    acutRelRb(chain);
    return false;
  }
  double* fields[] = {&m_dGapWid, &m_dSizeH, &m_dSizeV};
  int n = 0;
  for (const resbuf* rb = chain; rb && n < 3 && rb->restype == AcDb::kDxfReal; rb = rb->rbnext)
    *fields[n++] = rb->resval.rreal;
  acutRelRb(chain);
  return true;
}

bool CAntiFireDat::Save2Db(const char* key, AcDbDatabase* db) const {
  if (!key)
    return false;
  AcDbDictionary* nod = OpenNod(db, AcDb::kForWrite);
  if (!nod)
    return false;
  AcDbOpened<AcDbDictionary> nodGuard(nod);
  AcDbXrecord* rec = nullptr;
  bool made = false;
  AcDbObjectId recId;
  if (nod->getAt(key, recId) == Acad::eOk) {
    if (acdbOpenObject(rec, recId, AcDb::kForWrite) != Acad::eOk)
      return false;
  } else {
    rec = new AcDbXrecord();
    if (nod->setAt(key, rec) != Acad::eOk) {
      delete rec;
      return false;
    }
    made = true;
  }
  AcDbOpened<AcDbXrecord> recGuard(rec);
  resbuf* chain = acutBuildList(static_cast<int>(AcDb::kDxfReal), m_dGapWid, static_cast<int>(AcDb::kDxfReal),
                                m_dSizeH, static_cast<int>(AcDb::kDxfReal), m_dSizeV, 0);
  const bool ok = chain && rec->setFromRbChain(chain) == Acad::eOk;
  acutRelRb(chain);
  if (!ok && made)
    rec->erase(); // a record made only to hold a refused chain goes again
  return ok;
}

bool HasAntiFireSet(AcDbDatabase* db) {
  AcDbDictionary* nod = OpenNod(db, AcDb::kForRead);
  if (!nod)
    return false;
  AcDbOpened<AcDbDictionary> nodGuard(nod);
  for (const char* key : kOrientKeys)
    if (nod->has(key))
      return true;
  return false;
}

bool RemoveOrientAntiFireSet(const char* key, AcDbDatabase* db) {
  AcDbDictionary* nod = OpenNod(db, AcDb::kForWrite);
  if (!nod)
    return false;
  AcDbOpened<AcDbDictionary> nodGuard(nod);
  AcDbObjectId recId;
  if (key && nod->remove(key, recId) == Acad::eOk) {
    AcDbObject* rec = nullptr;
    if (acdbOpenObject(rec, recId, AcDb::kForWrite) == Acad::eOk) {
      rec->erase(); // the record leaves the drawing with its entry
      rec->close();
    }
  }
  return true;
}

int LoadOrientAntiFireDat(int orient, CAntiFireDat& dat, AcDbDatabase* db) {
  if (orient < 0 || orient > 3)
    return orient;
  return dat.LoadFrom(kOrientKeys[orient], db) ? 1 : 0;
}
