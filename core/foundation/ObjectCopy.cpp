// ObjectCopy.cpp - copying a drawing object's data through the deep-clone filer.
#include "foundation/ObjectCopy.h"

#include "cad/AcDbConstants.h"
#include "cad/AcDbDeepCloneFiler.h"
#include "cad/AcDbObject.h"

bool CopyObjectData(const AcDbObject* source, AcDbObject* target) {
  if (!source || !target)
    return false;
  // A resident object changes only while open for write; a free-standing one belongs to its caller.
  if (target->isDatabaseResident() && !target->isWriteEnabled())
    return false;
  AcDbDeepCloneFiler filer;
  source->dwgOutFields(&filer);
  filer.seek(0, AcDb::kSeekFromStart);
  return target->dwgInFields(&filer) == Acad::eOk;
}
