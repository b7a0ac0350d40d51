// QelPrOpening.h - the object-store form of the tagPrOpening data part: one custom object in the entity's
// extension dictionary under the entry "QelPrOpening" (see QelPrBase.h).
#pragma once

#include "records/CPrOpening.h"
#include "records/QelPrBase.h"

class QelPrOpening : public QelPrBase, public tagPrOpening, public QelPrStore<QelPrOpening> {
public:
  ACRX_DECLARE_MEMBERS(QelPrOpening);

  QelPrOpening() = default;
  static const char* GetXDicName() { return "QelPrOpening"; }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  static bool TakeDxfItem(void* self, const AcDbResValue& item);
};
