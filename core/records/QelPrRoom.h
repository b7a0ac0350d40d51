// QelPrRoom.h - the object-store form of the room record: one custom object in the space entity's
// extension dictionary under the entry "QelPrRoom" (see QelPrBase.h).
//
// Filed fields: the three room flags, the system and the usage, and six construction ids (floor,
// unheated floor, overhanging floor, the two grounds, roof). DWG files them in that order; DXF
// writes the roof id (91) first among the ids. The other fields of the record are not filed.
#pragma once

#include "records/CPrRoom.h"
#include "records/QelPrBase.h"

class QelPrRoom : public QelPrBase, public tagPrRoom, public QelPrStore<QelPrRoom> {
public:
  ACRX_DECLARE_MEMBERS(QelPrRoom);

  QelPrRoom() = default;
  static const char* GetXDicName() { return "QelPrRoom"; }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  static bool TakeDxfItem(void* self, const AcDbResValue& item);
};
