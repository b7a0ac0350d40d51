// SEDoor.h - a door of the model.
#pragma once

#include "model/SEOpening.h"

class SEDoor : public SEOpening {
public:
  SEObject* Clone() const override { return new SEDoor(*this); }
  EnclosureType GetEnclosureType() override { return m_kind; }
  void SetEnclosureType(EnclosureType k) { m_kind = k; }
  // OnDoorBegin, the opening walk, OnDoorEnd.
  CScanner::TNextAction Scan(CBldgScanner& scanner) override;
  void CopyTo(SEOpening& dst, CPtrMap& map) const override;

private:
  EnclosureType m_kind = kExtDoor;
};
