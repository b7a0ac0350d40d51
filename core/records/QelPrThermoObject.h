// QelPrThermoObject.h - the object-store form of the tagPrThermoObject data part: one custom object in the entity's
// extension dictionary under the entry "QelPrThermoObject" (see QelPrBase.h).
#pragma once

#include "records/CPrThermoObject.h"
#include "records/QelPrBase.h"

class QelPrThermoObject : public QelPrBase, public tagPrThermoObject, public QelPrStore<QelPrThermoObject> {
public:
  ACRX_DECLARE_MEMBERS(QelPrThermoObject);

  QelPrThermoObject() = default;
  static const char* GetXDicName() { return "QelPrThermoObject"; }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  static bool TakeDxfItem(void* self, const AcDbResValue& item);
};
