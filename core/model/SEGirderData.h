// SEGirderData.h - a girder, girder bar, girder wall or lintel part of a wall or opening.
#pragma once

#include "model/SEObject.h"
#include "model/SEStructElement.h"

class SEGirderData : public SEObject, public SEStructElement {
public:
  // The key of the construction group the part takes its construction from.
  explicit SEGirderData(std::string groupKey = {}) : m_sGroupKey(std::move(groupKey)) {}
  SEGirderData(const SEGirderData&) = default;
  SEGirderData& operator=(const SEGirderData&) = default;

  SEObject* Clone() const override { return new SEGirderData(*this); }
  void UnitConvert(double f) override { m_dDim *= f; }
  // OnGirderDataBegin, structure part, OnGirderDataEnd.
  CScanner::TNextAction Scan(CBldgScanner& scanner) override;
  std::string GetGroupKey() const override { return m_sGroupKey; }

  // The part's dimension (height of a girder, depth of a lintel), model length units.
  double GetDim() const { return m_dDim; }
  void SetDim(double d) { m_dDim = d; }

private:
  std::string m_sGroupKey;
  double m_dDim = 0.0;
};
