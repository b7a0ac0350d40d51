// QelPrEnclose.h - the object-store form of the tagPrEnclose data part: one custom object in the entity's
// extension dictionary under the entry "QelPrEnclose" (see QelPrBase.h).
#pragma once

#include "records/CPrEnclose.h"
#include "records/QelPrBase.h"

class QelPrEnclose : public QelPrBase, public tagPrEnclose {
public:
  ACRX_DECLARE_MEMBERS(QelPrEnclose);

  QelPrEnclose() = default;
  static const char* GetXDicName() { return "QelPrEnclose"; }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // The entity's object, read or changed (made with cleared data when missing).
  template <class F>
  static void ReadField(const AcDbEntity* entity, F use) {
    UseStore<QelPrEnclose>(entity, AcDb::kForRead, [&](const QelPrEnclose& o) { use(o); });
  }
  template <class F>
  static void WriteField(const AcDbEntity* entity, F use) {
    UseStore<QelPrEnclose>(entity, AcDb::kForWrite, [&](QelPrEnclose& o) { use(o); });
  }

private:
  static bool TakeDxfItem(void* self, const AcDbResValue& item);
};
