// AcDbProxyRecord.h - what a proxy remembers of an unregistered class, and its filing.
//
// Both proxies (entity and object) keep the class name, DXF name, application text, proxy flags,
// parent class name and versions the drawing gave for the class, and every item of the object's
// data; this record holds them and files them the same way for both.
#pragma once

#include "cad/AcDbResValue.h"
#include "cad/AcadErrorStatus.h"

#include <string>
#include <utility>
#include <vector>

class AcDbDwgFiler;
class AcDbDxfFiler;

class AcDbProxyRecord {
public:
  // Proxy flag: the proxy may be erased.
  enum { kNoOperation = 0, kEraseAllowed = 1 };

  const std::string& className() const { return m_className; }
  const std::string& dxfName() const { return m_dxfName; }
  const std::string& appName() const { return m_appName; }
  int flags() const { return m_flags; }
  const std::vector<AcDbResValue>& items() const { return m_items; }
  // The object's binary record as the drawing file gave it (its <dwg> element as text; empty when
  // none), written back unchanged.
  const std::string& dwgRecord() const { return m_dwgRecord; }
  void setDwgRecord(std::string text) { m_dwgRecord = std::move(text); }
  const std::string& parentName() const { return m_parentName; }
  int dwgVersion() const { return m_dwgVersion; }
  int maintVersion() const { return m_maintVersion; }
  void setOriginalClass(const std::string& className, const std::string& dxfName, const std::string& appName,
                        int proxyFlags, const std::string& parentName, int dwgVersion, int maintVersion);

  // The record after the owner's own fields: names, flags and versions, then the items.
  Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer);
  // Only the items go to and come from DXF; the class is described in the file's class list.
  Acad::ErrorStatus dxfOut(AcDbDxfFiler* filer) const;
  Acad::ErrorStatus dxfIn(AcDbDxfFiler* filer);

  // Erasing (erasing = true) is refused unless the flags allow it (kEraseAllowed); unerasing always is.
  Acad::ErrorStatus checkErase(bool erasing) const;

private:
  std::string m_className, m_dxfName, m_appName, m_parentName;
  int m_flags = 0, m_dwgVersion = 0, m_maintVersion = 0;
  std::vector<AcDbResValue> m_items;
  std::string m_dwgRecord;
};
