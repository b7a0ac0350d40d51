// SEDoor.cpp - copy and walk of a door.
#include "model/SEDoor.h"

#include "model/CBldgScanner.h"

CScanner::TNextAction SEDoor::Scan(CBldgScanner& scanner) {
  return ScanWrapped([&] { return scanner.OnDoorBegin(*this); }, [&] { return SEOpening::Scan(scanner); },
                     [&] { return scanner.OnDoorEnd(*this); });
}

void SEDoor::CopyTo(SEOpening& dst, CPtrMap& map) const {
  SEOpening::CopyTo(dst, map);
  if (auto* d = dynamic_cast<SEDoor*>(&dst))
    d->m_kind = m_kind;
}
