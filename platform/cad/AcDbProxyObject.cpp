// AcDbProxyObject.cpp - objects of unknown classes, kept item for item.
#include "cad/AcDbProxyObject.h"

VESK_DB_DEFINE_MEMBERS(AcDbProxyObject, AcDbObject, "PROXY_OBJECT")

AcDbProxyObject::AcDbProxyObject() = default;
AcDbProxyObject::~AcDbProxyObject() = default;

void AcDbProxyObject::setOriginalClass(const std::string& className, const std::string& dxfName,
                                       const std::string& appName, int proxyFlags, const std::string& parentName,
                                       int dwgVersion, int maintVersion) {
  m_record.setOriginalClass(className, dxfName, appName, proxyFlags, parentName, dwgVersion, maintVersion);
}

Acad::ErrorStatus AcDbProxyObject::dwgOutFields(AcDbDwgFiler* filer) const {
  AcDbObject::dwgOutFields(filer);
  return m_record.dwgOut(filer);
}

Acad::ErrorStatus AcDbProxyObject::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  return m_record.dwgIn(filer);
}

Acad::ErrorStatus AcDbProxyObject::dxfOutFields(AcDbDxfFiler* filer) const {
  AcDbObject::dxfOutFields(filer);
  return m_record.dxfOut(filer);
}

Acad::ErrorStatus AcDbProxyObject::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  return m_record.dxfIn(filer);
}

Acad::ErrorStatus AcDbProxyObject::subErase(bool erasing) {
  return m_record.checkErase(erasing);
}
