// QelPrBayWindow.h - the object-store form of the tagPrBayWindow data part: one custom object in the entity's
// extension dictionary under the entry "QelPrBayWindow" (see QelPrBase.h).
#pragma once

#include "records/CPrBayWindow.h"
#include "records/QelPrBase.h"

class QelPrBayWindow : public QelPrBase, public tagPrBayWindow {
public:
  ACRX_DECLARE_MEMBERS(QelPrBayWindow);

  QelPrBayWindow() = default;
  static const char* GetXDicName() { return "QelPrBayWindow"; }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // The entity's object, read or changed (made with cleared data when missing).
  template <class F>
  static void ReadField(const AcDbEntity* entity, F use) {
    UseStore<QelPrBayWindow>(entity, AcDb::kForRead, [&](const QelPrBayWindow& o) { use(o); });
  }
  template <class F>
  static void WriteField(const AcDbEntity* entity, F use) {
    UseStore<QelPrBayWindow>(entity, AcDb::kForWrite, [&](QelPrBayWindow& o) { use(o); });
  }

private:
  static bool TakeDxfItem(void* self, const AcDbResValue& item);
};
