// QelPrWall.h - the object-store form of the tagPrWall data part: one custom object in the entity's
// extension dictionary under the entry "QelPrWall" (see QelPrBase.h).
#pragma once

#include "records/CPrWall.h"
#include "records/QelPrBase.h"

class QelPrWall : public QelPrBase, public tagPrWall, public QelPrStore<QelPrWall> {
public:
  ACRX_DECLARE_MEMBERS(QelPrWall);

  QelPrWall() = default;
  static const char* GetXDicName() { return "QelPrWall"; }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  static bool TakeDxfItem(void* self, const AcDbResValue& item);
};
