// QelPrBayWindow.h - the object-store form of the tagPrBayWindow data part: one custom object in the entity's
// extension dictionary under the entry "QelPrBayWindow" (see QelPrBase.h).
#pragma once

#include "records/CPrBayWindow.h"
#include "records/QelPrBase.h"

class QelPrBayWindow : public QelPrBase, public tagPrBayWindow, public QelPrStore<QelPrBayWindow> {
public:
  ACRX_DECLARE_MEMBERS(QelPrBayWindow);

  QelPrBayWindow() = default;
  static const char* GetXDicName() { return "QelPrBayWindow"; }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  static bool TakeDxfItem(void* self, const AcDbResValue& item);
};
