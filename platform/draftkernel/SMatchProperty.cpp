// SMatchProperty.cpp - matching properties onto a library entity.
#include "draftkernel/SMatchProperty.h"

#include "cad/AcDbEntity.h"

void SMatchProperty::copyProperties(AcDbEntity* source, AcDbEntity* target, unsigned int) const {
  // A library entity's setPropertiesFrom (QelEntity) takes the library's properties too.
  if (source != nullptr && target != nullptr)
    target->setPropertiesFrom(source);
}
