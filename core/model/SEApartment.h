// SEApartment.h - a dwelling unit of a storey (data part; the model-object operations complete it).
#pragma once

#include "model/SEObject.h"

#include "draftkernel/XPoint.h"
#include "draftkernel/XPoly2D.h"

#include <string>

class CPtrMap;
class SESpace;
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
  // The unit's outline and label point (plan, the storey's model coordinates).
  const XPoly2D& GetBoundary() const { return m_boundary; }
  void SetBoundary(const XPoly2D& b) { m_boundary = b; }
  XPoint GetLocation() const { return m_location; }
  void SetLocation(const XPoint& p) { m_location = p; }
  // The space's location lies strictly inside the outline.
  bool IsIn(const SESpace& space) const;
  // Location times f, outline scaled about the origin.
  void UnitConvert(double f) override;
  void TransformBy(const AcGeMatrix3d& m) override;

private:
  SEStorey* m_pStorey = nullptr;
  std::string m_sCode;
  XPoly2D m_boundary;
  XPoint m_location;
};
