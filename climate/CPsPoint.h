// CPsPoint.h - one state of moist air on a psychrometric chart.
//
// The state is stored as enthalpy h (kJ per kg of dry air) and humidity ratio d (g per kg of dry
// air); dry-bulb, dew-point and wet-bulb temperatures (°C), relative humidity (%), vapour pressure
// (Pa) and density (kg/m³) are derived on demand. The owning chart supplies the atmospheric pressure
// B (Pa) and, for the wet-bulb calculations, its drawing geometry. Saturation pressures come from
// the table g_VPCal.
//
// Everything that needs B or the chart needs an owner: without one, derived values are NaN and
// setters answer false. A setter that would need a vapour pressure at or above B (no such state
// of moist air) also answers false and leaves the state as it was.
#pragma once

#include <string>

class AcDbDwgFiler;
class AcGeLine3d;
class QelIdGraph;

class CPsPoint {
public:
  CPsPoint(const QelIdGraph* owner = nullptr, double h = 50.0, double d = 4.0);
  CPsPoint(const CPsPoint&) = default;
  CPsPoint& operator=(const CPsPoint&) = default;
  ~CPsPoint() = default;

  bool SetName(const std::string& name);
  const std::string& GetName() const { return m_name; }
  const QelIdGraph* GetOwner() const { return m_pOwner; }
  void SetOwner(const QelIdGraph* owner) { m_pOwner = owner; }
  double GetEnthalpy() const { return m_dEnthalpy; } // kJ/kg
  double GetHumidity() const { return m_dHumidity; } // g/kg
  // False without an owner; otherwise stores h.
  bool SetEnthalpy(double h);
  // False without an owner or outside 0 <= d <= 42 g/kg (both accepted).
  bool SetHumidity(double d);

  double Get_T() const;   // dry-bulb temperature, °C
  double Get_Pq() const;  // vapour partial pressure, Pa
  double Get_Fa() const;  // relative humidity, %
  double Get_Rou() const; // density of moist air, kg/m³
  double Get_Tl() const;  // dew point, °C
  double Get_Ts() const;  // wet bulb, °C (found on the chart drawing)
  // True when the state lies beyond saturation (relative humidity above 100 %).
  bool IsDewState() const;

  // Setters named after the known pair; each stores h and d.
  bool Set_D_H(const double& d, const double& h);
  bool Set_D_T(const double& d, const double& t);
  bool Set_T_H(const double& t, const double& h);
  bool Set_D_Fa(const double& d, const double& fa);
  bool Set_T_Fa(const double& t, const double& fa);
  bool Set_H_Fa(const double& h, const double& fa);
  bool Set_Pq_Fa(const double& pq, const double& fa);
  bool Set_Pq_H(const double& pq, const double& h);
  bool Set_T_Pq(const double& t, const double& pq);
  bool Set_Tl_Fa(const double& tl, const double& fa);
  bool Set_Tl_H(const double& tl, const double& h);
  bool Set_T_Tl(const double& t, const double& tl);
  // Chart intersections with the wet-bulb line: false, state unchanged, when the lines do not meet.
  bool Set_D_Ts(const double& d, const double& ts);
  bool Set_Pq_Ts(const double& pq, const double& ts);
  bool Set_Tl_Ts(const double& tl, const double& ts);
  bool Set_T_Ts(const double& t, const double& ts);
  bool Set_Fa_Ts(const double& fa, const double& ts);

  // The saturated state of the same enthalpy, unnamed, same owner.
  CPsPoint GetSatPoint() const;
  CPsPoint& TrunToSatState();
  // The saturated state at this state's wet-bulb temperature, unnamed, same owner.
  CPsPoint GetDewPoint() const;
  CPsPoint& TrunToDewState();

  // The point record of a drawing: name, h, d.
  void dwgOutFields(AcDbDwgFiler* filer) const;
  void dwgInFields(AcDbDwgFiler* filer);

private:
  // Stores d and the enthalpy of (d, t).
  void StoreDT(double d, double t);
  // Humidity ratio of the saturated state at t (°C); false without owner or usable result.
  bool SaturatedHumidity(double t, double& d) const;
  // Stores the chart point of the drawing location X when the two lines meet.
  bool StoreCrossing(const AcGeLine3d& a, const AcGeLine3d& b);
  // The wet-bulb line: through the saturated state at ts along the direction of ε = 4.19 ts.
  bool WetBulbLine(double ts, AcGeLine3d& line) const;

  std::string m_name;
  double m_dEnthalpy;
  double m_dHumidity;
  const QelIdGraph* m_pOwner;
};
