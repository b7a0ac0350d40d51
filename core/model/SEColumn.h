// SEColumn.h - a column of a storey, or the start or end column of a wall.
#pragma once

#include "model/SEObject.h"
#include "model/SEStructElement.h"

class SEColumn : public SEObject, public SEStructElement {
public:
  SEColumn() = default;
  SEColumn(const SEColumn&) = default;
  SEColumn& operator=(const SEColumn&) = default;

  SEObject* Clone() const override { return new SEColumn(*this); }
  // OnColumnBegin, object part, structure part, OnColumnEnd.
  CScanner::TNextAction Scan(CBldgScanner& scanner) override;
  std::string GetGroupKey() const override { return "梁柱"; }
  // A copy of every value (the column refers to nothing the map would re-point yet).
  void CopyTo(SEColumn& dst, const class CPtrMap&) const { dst = *this; }
};
