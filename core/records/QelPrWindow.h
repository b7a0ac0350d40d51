// QelPrWindow.h - the object-store form of the tagPrWindow data part: one custom object in the
// entity's extension dictionary under the entry "QelPrWindow" (see QelPrBase.h). It files the
// shading record and the three coefficients; the environment shading text is not filed.
#pragma once

#include "records/CPrWindow.h"
#include "records/QelPrBase.h"

class QelPrWindow : public QelPrBase, public tagPrWindow {
public:
  ACRX_DECLARE_MEMBERS(QelPrWindow);

  QelPrWindow() = default;
  static const char* GetXDicName() { return "QelPrWindow"; }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // The entity's object, read or changed (made with cleared data when missing).
  template <class F>
  static void ReadField(const AcDbEntity* entity, F use) {
    UseStore<QelPrWindow>(entity, AcDb::kForRead, [&](const QelPrWindow& o) { use(o); });
  }
  template <class F>
  static void WriteField(const AcDbEntity* entity, F use) {
    UseStore<QelPrWindow>(entity, AcDb::kForWrite, [&](QelPrWindow& o) { use(o); });
  }

private:
  static bool TakeDxfItem(void* self, const AcDbResValue& item);
};
