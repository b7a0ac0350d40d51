// QelPrOpening.h - the object-store form of the tagPrOpening data part: one custom object in the entity's
// extension dictionary under the entry "QelPrOpening" (see QelPrBase.h).
#pragma once

#include "records/CPrOpening.h"
#include "records/QelPrBase.h"

class QelPrOpening : public QelPrBase, public tagPrOpening {
public:
  ACRX_DECLARE_MEMBERS(QelPrOpening);

  QelPrOpening() = default;
  static const char* GetXDicName() { return "QelPrOpening"; }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // The entity's object, read or changed (made with cleared data when missing).
  template <class F>
  static void ReadField(const AcDbEntity* entity, F use) {
    UseStore<QelPrOpening>(entity, AcDb::kForRead, [&](const QelPrOpening& o) { use(o); });
  }
  template <class F>
  static void WriteField(const AcDbEntity* entity, F use) {
    UseStore<QelPrOpening>(entity, AcDb::kForWrite, [&](QelPrOpening& o) { use(o); });
  }

private:
  static bool TakeDxfItem(void* self, const AcDbResValue& item);
};
