// QelPrDoor.h - the object-store form of the tagPrDoor data part: one custom object in the entity's
// extension dictionary under the entry "QelPrDoor" (see QelPrBase.h).
#pragma once

#include "records/CPrDoor.h"
#include "records/QelPrBase.h"

class QelPrDoor : public QelPrBase, public tagPrDoor, public QelPrStore<QelPrDoor> {
public:
  ACRX_DECLARE_MEMBERS(QelPrDoor);

  QelPrDoor() = default;
  static const char* GetXDicName() { return "QelPrDoor"; }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  static bool TakeDxfItem(void* self, const AcDbResValue& item);
};
