// QelPrThermoObject.h - the object-store form of the tagPrThermoObject data part: one custom object in the entity's
// extension dictionary under the entry "QelPrThermoObject" (see QelPrBase.h).
#pragma once

#include "records/CPrThermoObject.h"
#include "records/QelPrBase.h"

class QelPrThermoObject : public QelPrBase, public tagPrThermoObject {
public:
  ACRX_DECLARE_MEMBERS(QelPrThermoObject);

  QelPrThermoObject() = default;
  static const char* GetXDicName() { return "QelPrThermoObject"; }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // The entity's object, read or changed (made with cleared data when missing).
  template <class F>
  static void ReadField(const AcDbEntity* entity, F use) {
    UseStore<QelPrThermoObject>(entity, AcDb::kForRead, [&](const QelPrThermoObject& o) { use(o); });
  }
  template <class F>
  static void WriteField(const AcDbEntity* entity, F use) {
    UseStore<QelPrThermoObject>(entity, AcDb::kForWrite, [&](QelPrThermoObject& o) { use(o); });
  }

private:
  static bool TakeDxfItem(void* self, const AcDbResValue& item);
};
