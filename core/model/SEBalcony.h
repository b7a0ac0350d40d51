// SEBalcony.h - a balcony of a storey (data part; the model-object operations complete it).
#pragma once

#include "model/SEObject.h"

class CPtrMap;
class SEStorey;

class SEBalcony : public SEObject {
public:
  SEBalcony() = default;
  SEBalcony(const SEBalcony&) = default;
  SEBalcony& operator=(const SEBalcony&) = default;

  SEObject* Clone() const override { return new SEBalcony(*this); }
  // The storey holding it; not owned.
  SEStorey* GetStorey() const { return m_pStorey; }
  void SetStorey(SEStorey* s) { m_pStorey = s; }
  // A copy whose storey is re-pointed through the map.
  void CopyTo(SEBalcony& dst, const CPtrMap& map) const;

private:
  SEStorey* m_pStorey = nullptr;
};
