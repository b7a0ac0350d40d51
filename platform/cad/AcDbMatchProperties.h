// AcDbMatchProperties.h - the protocol of matching properties: an entity class carries one object
// of it as its protocol extension (AcRxClass::addX with AcDbMatchProperties::desc()), and the
// match-properties command asks it to copy the properties of one entity onto another.
#pragma once

#include "cad/AcRxClass.h"
#include "cad/AcRxObject.h"

class AcDbEntity;

class AcDbMatchProperties : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(AcDbMatchProperties);
  ~AcDbMatchProperties() override;
  // Copies the properties the flags name (bits of the match-properties settings; the implementer
  // decides which it honours) from the source onto the target, which is open for write.
  virtual void copyProperties(AcDbEntity* source, AcDbEntity* target, unsigned int flags) const = 0;
};
