// AcDbLayerTableRecord.h - a layer: name, colour index and the on / frozen / locked states.
//
// Filed as group 62 colour index (1 to 255), 70 flags (1 frozen, 4 locked) and 290 off.
#pragma once

#include "cad/AcDbSymbolTableRecord.h"

class AcDbLayerTableRecord : public AcDbSymbolTableRecord {
public:
  ACRX_DECLARE_MEMBERS(AcDbLayerTableRecord);
  AcDbLayerTableRecord();
  ~AcDbLayerTableRecord() override;

  // Palette colour index 1 to 255 (7 by default).
  int colorIndex() const { return m_color; }
  Acad::ErrorStatus setColorIndex(int index);
  bool isOff() const { return m_off; }
  Acad::ErrorStatus setIsOff(bool off);
  bool isFrozen() const { return m_frozen; }
  Acad::ErrorStatus setIsFrozen(bool frozen);
  bool isLocked() const { return m_locked; }
  Acad::ErrorStatus setIsLocked(bool locked);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  int m_color = 7;
  bool m_off = false, m_frozen = false, m_locked = false;
};
