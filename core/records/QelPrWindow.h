// QelPrWindow.h - the object-store form of the tagPrWindow data part: one custom object in the
// entity's extension dictionary under the entry "QelPrWindow" (see QelPrBase.h). It files the
// shading record and the three coefficients; the environment shading text is not filed.
#pragma once

#include "records/CPrWindow.h"
#include "records/QelPrBase.h"

class QelPrWindow : public QelPrBase, public tagPrWindow, public QelPrStore<QelPrWindow> {
public:
  ACRX_DECLARE_MEMBERS(QelPrWindow);

  QelPrWindow() = default;
  static const char* GetXDicName() { return "QelPrWindow"; }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  static bool TakeDxfItem(void* self, const AcDbResValue& item);
};
