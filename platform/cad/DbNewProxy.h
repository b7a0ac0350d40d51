// DbNewProxy.h - making the proxy that stands for an object of a class that is not registered.
//
// The drawing reader makes one for an object of an unknown class (or of a newer version of a known
// one), and copying objects between drawings makes one for a proxy it copies. Both give the class
// as the drawing describes it: names, proxy flags, parent class and versions.
#pragma once

#include <string>

class AcDbObject;

// What a drawing says of an object's class (its class list entry).
struct DbProxyClass {
  std::string name;    // the class name the objects are filed under
  std::string dxfName; // the class's DXF name
  std::string appName; // the application text shown for the class
  int proxyFlags = 0;  // AcDbProxyRecord::kEraseAllowed and the like
  std::string parent;  // the parent class's name
  int version = 0;     // the drawing version the class was written for
  int maint = 0;       // and its maintenance release
};

// A new proxy (the caller owns it, not yet in a database) standing for an object of `cls`: an
// AcDbProxyEntity when `entity`, an AcDbProxyObject otherwise. It holds no items yet.
AcDbObject* DbNewProxy(const DbProxyClass& cls, bool entity);
// A new empty proxy of the same kind and class as `proxy`; null when `proxy` is no proxy.
AcDbObject* DbNewProxyLike(const AcDbObject* proxy);
