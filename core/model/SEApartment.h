// SEApartment.h - a dwelling unit of a storey (data part; the model-object operations complete it).
#pragma once

#include "model/SEObject.h"

#include <string>

class CPtrMap;
class SEStorey;

class SEApartment : public SEObject {
public:
  SEApartment() = default;
  SEApartment(const SEApartment&) = default;
  SEApartment& operator=(const SEApartment&) = default;

  SEObject* Clone() const override { return new SEApartment(*this); }
  // The storey holding it; not owned.
  SEStorey* GetStorey() const { return m_pStorey; }
  void SetStorey(SEStorey* s) { m_pStorey = s; }
  // A copy whose storey is re-pointed through the map.
  void CopyTo(SEApartment& dst, const CPtrMap& map) const;
  // The unit's code; a null text gives the empty code.
  const std::string& GetCode() const { return m_sCode; }
  void SetCode(const char* code) { m_sCode = code ? code : ""; }

private:
  SEStorey* m_pStorey = nullptr;
  std::string m_sCode;
};
