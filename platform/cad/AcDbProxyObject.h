// AcDbProxyObject.h - an object whose class is not registered (its plug-in is not loaded).
//
// The drawing reader keeps such an object as a proxy: it remembers the class name, DXF name,
// application text and proxy flags the drawing gave for the class, and every item of the object's
// data, and writes them back unchanged, so saving a drawing without the plug-in loses nothing.
#pragma once

#include "cad/AcDbObject.h"
#include "cad/AcDbProxyRecord.h"

#include <string>
#include <vector>

class AcDbProxyObject : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(AcDbProxyObject);
  // Proxy flag: the proxy may be erased.
  enum { kNoOperation = AcDbProxyRecord::kNoOperation, kEraseAllowed = AcDbProxyRecord::kEraseAllowed };

  AcDbProxyObject();
  ~AcDbProxyObject() override;

  const char* originalClassName() const { return m_record.className().c_str(); }
  const char* originalDxfName() const { return m_record.dxfName().c_str(); }
  const char* applicationDescription() const { return m_record.appName().c_str(); }
  int proxyFlags() const { return m_record.flags(); }
  const std::vector<AcDbResValue>& rawItems() const { return m_record.items(); }
  const std::string& dwgRecordText() const { return m_record.dwgRecord(); }
  void setDwgRecordText(std::string text) { m_record.setDwgRecord(std::move(text)); }
  const char* originalParentName() const { return m_record.parentName().c_str(); }
  int originalDwgVersion() const { return m_record.dwgVersion(); }
  int originalMaintenanceVersion() const { return m_record.maintVersion(); }
  void setOriginalClass(const std::string& className, const std::string& dxfName, const std::string& appName,
                        int proxyFlags, const std::string& parentName = "", int dwgVersion = 0, int maintVersion = 0);
  const char* fileClassName() const override { return m_record.className().c_str(); }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
  // Erasing is refused unless the class's proxy flags allow it (kEraseAllowed).
  Acad::ErrorStatus subErase(bool erasing) override;

private:
  AcDbProxyRecord m_record;
};
