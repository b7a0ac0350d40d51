// SEDormer.h - a dormer of a storey (data part; the model-object operations complete it).
#pragma once

#include "model/SEObject.h"

class CPtrMap;
class SEStorey;

class SEDormer : public SEObject {
public:
  SEDormer() = default;
  SEDormer(const SEDormer&) = default;
  SEDormer& operator=(const SEDormer&) = default;

  SEObject* Clone() const override { return new SEDormer(*this); }
  // The storey holding it; not owned.
  SEStorey* GetStorey() const { return m_pStorey; }
  void SetStorey(SEStorey* s) { m_pStorey = s; }
  // A copy whose storey is re-pointed through the map.
  void CopyTo(SEDormer& dst, const CPtrMap& map) const;

private:
  SEStorey* m_pStorey = nullptr;
};
