// DbNewProxy.cpp - proxies for objects of unregistered classes.
#include "cad/DbNewProxy.h"

#include "cad/AcDbProxyEntity.h"
#include "cad/AcDbProxyObject.h"

AcDbObject* DbNewProxy(const DbProxyClass& cls, bool entity) {
  if (entity) {
    auto* p = new AcDbProxyEntity();
    p->setOriginalClass(cls.name, cls.dxfName, cls.appName, cls.proxyFlags, cls.parent, cls.version, cls.maint);
    return p;
  }
  auto* p = new AcDbProxyObject();
  p->setOriginalClass(cls.name, cls.dxfName, cls.appName, cls.proxyFlags, cls.parent, cls.version, cls.maint);
  return p;
}

namespace {

template <class Proxy> DbProxyClass ClassOf(const Proxy& p) {
  return {p.originalClassName(),  p.originalDxfName(),    p.applicationDescription(),
          p.proxyFlags(),         p.originalParentName(), p.originalDwgVersion(),
          p.originalMaintenanceVersion()};
}

} // namespace

AcDbObject* DbNewProxyLike(const AcDbObject* proxy) {
  if (const auto* po = AcDbProxyObject::cast(proxy))
    return DbNewProxy(ClassOf(*po), false);
  if (const auto* pe = AcDbProxyEntity::cast(proxy))
    return DbNewProxy(ClassOf(*pe), true);
  return nullptr;
}
