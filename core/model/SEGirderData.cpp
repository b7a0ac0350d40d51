// SEGirderData.cpp - the walk of a girder part.
#include "model/SEGirderData.h"

#include "model/CBldgScanner.h"

CScanner::TNextAction SEGirderData::Scan(CBldgScanner& scanner) {
  return ScanWrapped([&] { return scanner.OnGirderDataBegin(*this); },
                     [&] { return SEStructElement::Scan(scanner); },
                     [&] { return scanner.OnGirderDataEnd(*this); });
}
