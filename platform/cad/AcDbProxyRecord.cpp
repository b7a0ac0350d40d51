// AcDbProxyRecord.cpp - the original-class record of proxies and its filing.
#include "cad/AcDbProxyRecord.h"

#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/DbItemFiling.h"

void AcDbProxyRecord::setOriginalClass(const std::string& className, const std::string& dxfName,
                                       const std::string& appName, int proxyFlags, const std::string& parentName,
                                       int dwgVersion, int maintVersion) {
  m_parentName = parentName;
  m_dwgVersion = dwgVersion;
  m_maintVersion = maintVersion;
  m_className = className;
  m_dxfName = dxfName;
  m_appName = appName;
  m_flags = proxyFlags;
}

Acad::ErrorStatus AcDbProxyRecord::dwgOut(AcDbDwgFiler* filer) const {
  filer->writeString(m_className);
  filer->writeString(m_dxfName);
  filer->writeString(m_appName);
  filer->writeInt32(m_flags);
  filer->writeString(m_parentName);
  filer->writeInt32(m_dwgVersion);
  filer->writeInt32(m_maintVersion);
  DbWriteItems(filer, m_items);
  filer->writeString(m_dwgRecord);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbProxyRecord::dwgIn(AcDbDwgFiler* filer) {
  filer->readString(m_className);
  filer->readString(m_dxfName);
  filer->readString(m_appName);
  Adesk::Int32 flags = 0;
  filer->readInt32(&flags);
  m_flags = flags;
  filer->readString(m_parentName);
  filer->readInt32(&m_dwgVersion);
  filer->readInt32(&m_maintVersion);
  DbReadItems(filer, m_items);
  filer->readString(m_dwgRecord);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbProxyRecord::dxfOut(AcDbDxfFiler* filer) const {
  for (const auto& v : m_items)
    filer->writeItem(v);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbProxyRecord::dxfIn(AcDbDxfFiler* filer) {
  m_items.clear();
  AcDbResValue v;
  while (filer->readValue(v) == Acad::eOk)
    m_items.push_back(v);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbProxyRecord::checkErase(bool erasing) const {
  return erasing && (m_flags & kEraseAllowed) == 0 ? Acad::eNotApplicable : Acad::eOk;
}
