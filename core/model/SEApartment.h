// SEApartment.h - a dwelling unit of a storey (data part; the model-object operations complete it).
#pragma once

#include "model/SEObject.h"

#include "foundation/DStack.h"

#include "draftkernel/XPoint.h"
#include "draftkernel/XPoly2D.h"

#include <string>

class CPtrMap;
class SCalMeanValue;
class SESpace;
class SEStorey;
class TDbSpace;

class SEApartment : public SEObject {
public:
  SEApartment() = default;
  // Copies id, handle, location, name, storey, outline and the same space pointers.
  SEApartment(const SEApartment& other);
  SEApartment& operator=(const SEApartment& other);

  SEObject* Clone() const override { return new SEApartment(*this); }
  // The storey holding it; not owned.
  SEStorey* GetStorey() const { return m_pStorey; }
  void SetStorey(SEStorey* s) { m_pStorey = s; }
  // A copy whose storey and spaces are re-pointed through the map (spaces in the source order).
  void CopyTo(SEApartment& dst, const CPtrMap& map) const;
  // The unit's code; a null text gives the empty code.
  const std::string& GetCode() const { return m_sCode; }
  void SetCode(const char* code) { m_sCode = code ? code : ""; }
  // The unit's outline and label point (plan, the storey's model coordinates).
  const XPoly2D& GetBoundary() const { return m_boundary; }
  void SetBoundary(const XPoly2D& b) { m_boundary = b; }
  XPoint GetLocation() const { return m_location; }
  void SetLocation(const XPoint& p) { m_location = p; }
  // The space's location lies inside the outline or on it (not outside).
  bool IsIn(const SESpace& space) const;
  // Location times f, outline scaled about the origin.
  void UnitConvert(double f) override;
  void TransformBy(const AcGeMatrix3d& m) override;

  // ---- set-up from the drawing, spaces, quantities and attribute keys (SEApartmentCalc.cpp) ----
  using SEObject::InitFrom;
  // Storey, handle, outline, label point and name of a dwelling-unit space entity; in a repeated
  // storey the name gets "@" and the storey number so the units of the block stay apart. 0 (and
  // the handle only) when the entity has no handle or is missing.
  int InitFrom(const TDbSpace* entity, SEStorey* storey);
  // Refills the space list with the storey's spaces whose label point lies inside the outline,
  // in the storey's order. A null storey leaves the list empty.
  void GetSpc(SEStorey* storey);
  // The spaces of the unit (borrowed from its storey).
  const DStack<SESpace>& GetSpcLst() const { return m_spaces; }
  DStack<SESpace>& GetSpcLst() { return m_spaces; }
  // Unsigned area of the outline (model units²).
  double GetBaseArea() const;
  // Sums over the unit's spaces (orientation o: -1 all facades, 0 east .. 3 north).
  double CalWinArea(int o) const;
  double CalEnvelopArea(int o) const;
  double CalEnvelopArea2(int o) const;
  double GetUseAreaM2() const;
  double GetAxisAreaM2() const;
  // Window area over envelope area, the envelope taken with the spaces' entered facade areas
  // (space-area mode 1 for the call); 0 below 1e-6 of envelope.
  double CalWinRatio(int o) const;
  double CalWinRatio2(int o) const;
  // Window-to-floor ratio: floor from the axis areas (useAxis) or use areas, windows of all
  // facades. False (ratio 0) when the floor is 1e-6 or less; win and floor are set either way.
  bool CalWinRatio2Ground(double& win, double& floor, double& ratio, int useAxis) const;
  bool CalWinRatio2Ground(double& win, double& floor, double& ratio) const {
    return CalWinRatio2Ground(win, floor, ratio, 0);
  }
  // Mean window value: kind 0 K, 1 SC, 2 R, 3 SCz; season 0 year, 1 summer, 2 winter. SC and SCz
  // over all facades weigh each facade's mean by its window area times the standard's facade
  // weight, 1.0 when there is no weight; the other means are 0 without windows.
  double CalMeanWinKSC(int kind, int o, int season) const;
  double CalMeanWinK(int o) const { return CalMeanWinKSC(0, o, 0); }
  double CalMeanWinSC(int o, int season) const { return CalMeanWinKSC(1, o, season); }
  // The windows of every space of the unit into the accumulator (item kind 0 K, 1 SC).
  void AddCalWinKSC(int kind, int o, SCalMeanValue& acc, int season) const;
  // "户型…" keys, optionally with a facade suffix: 1 with the value, -1 (value 0) for an unknown
  // key. The bay-window modes a key sets are put back on every way out.
  int CalAttrib(const char* key, double& value) const;

private:
  SEStorey* m_pStorey = nullptr;
  std::string m_sCode;
  XPoly2D m_boundary;
  XPoint m_location;
  DStack<SESpace> m_spaces;
};
