// AcDbProxyEntity.cpp - entities of unknown classes, kept item for item.
#include "cad/AcDbProxyEntity.h"

VESK_DB_DEFINE_MEMBERS(AcDbProxyEntity, AcDbEntity, "PROXY_ENTITY")

AcDbProxyEntity::AcDbProxyEntity() = default;
AcDbProxyEntity::~AcDbProxyEntity() = default;

void AcDbProxyEntity::setOriginalClass(const std::string& className, const std::string& dxfName,
                                       const std::string& appName, int proxyFlags, const std::string& parentName,
                                       int dwgVersion, int maintVersion) {
  m_record.setOriginalClass(className, dxfName, appName, proxyFlags, parentName, dwgVersion, maintVersion);
}

Acad::ErrorStatus AcDbProxyEntity::dwgOutFields(AcDbDwgFiler* filer) const {
  AcDbEntity::dwgOutFields(filer);
  return m_record.dwgOut(filer);
}

Acad::ErrorStatus AcDbProxyEntity::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  return m_record.dwgIn(filer);
}

Acad::ErrorStatus AcDbProxyEntity::dxfOutFields(AcDbDxfFiler* filer) const {
  AcDbEntity::dxfOutFields(filer);
  return m_record.dxfOut(filer);
}

Acad::ErrorStatus AcDbProxyEntity::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  return m_record.dxfIn(filer);
}

Acad::ErrorStatus AcDbProxyEntity::subErase(bool erasing) {
  return m_record.checkErase(erasing);
}
