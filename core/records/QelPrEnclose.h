// QelPrEnclose.h - the object-store form of the tagPrEnclose data part: one custom object in the entity's
// extension dictionary under the entry "QelPrEnclose" (see QelPrBase.h).
#pragma once

#include "records/CPrEnclose.h"
#include "records/QelPrBase.h"

class QelPrEnclose : public QelPrBase, public tagPrEnclose, public QelPrStore<QelPrEnclose> {
public:
  ACRX_DECLARE_MEMBERS(QelPrEnclose);

  QelPrEnclose() = default;
  static const char* GetXDicName() { return "QelPrEnclose"; }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  static bool TakeDxfItem(void* self, const AcDbResValue& item);
};
