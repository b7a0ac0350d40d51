// SEColumn.cpp - the walk of a column.
#include "model/SEColumn.h"

#include "model/CBldgScanner.h"

CScanner::TNextAction SEColumn::Scan(CBldgScanner& scanner) {
  if (scanner.OnColumnBegin(*this) == CScanner::kAbort || SEObject::Scan(scanner) == CScanner::kAbort ||
      SEStructElement::Scan(scanner) == CScanner::kAbort || scanner.OnColumnEnd(*this) == CScanner::kAbort)
    return CScanner::kAbort;
  return CScanner::kContinue;
}
