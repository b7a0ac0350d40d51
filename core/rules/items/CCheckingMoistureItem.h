// CCheckingMoistureItem.h - the figures of the interior condensation check of one construction
// (GB 50176: vapour resistance on the inner side of the condensation interface against its
// required minimum).
//
// Units: temperatures °C, vapour pressures Pa, vapour resistances m²·h·Pa/g, thermal resistances
// m²·K/W, density kg/m³, thickness m, [Δω] % by weight.
#pragma once

class TMatLayer;
class TMatStruct;

class CCheckingMoistureItem {
public:
  CCheckingMoistureItem() = default;
  CCheckingMoistureItem(const CCheckingMoistureItem&) = default;
  CCheckingMoistureItem& operator=(const CCheckingMoistureItem&) = default;

  // Ho.i is not below the requirement once both are rounded to the check's decimals
  // (CCheckingMoistureCondensation::Get_iH_O_i_Pre). False when either is not a finite number.
  bool IsOK() const;

  TMatStruct* m_pStruct = nullptr;   // the examined construction, not owned
  TMatLayer* m_pInsLayer = nullptr;  // the layer at which condensation is judged, not owned
  double m_dThetaC = 0.0;            // θc, temperature at the condensation interface
  double m_dHoi = 0.0;               // Ho.i: the insulation layer and all layers inside it
  double m_dHoiNeed = 0.0;           // the least allowed Ho.i
  double m_dHoe = 0.0;               // Ho.e: the layers outside the insulation layer
  double m_dRoi = 0.0;               // Ro.i: the insulation layer and all inside it, no surface
  double m_dPe = 0.0;                // outdoor vapour pressure
  double m_dPi = 0.0;                // indoor vapour pressure
  int m_iDw = 0;                     // [Δω] of the insulation material
  double m_dRo = 0.0;                // total resistance of the construction
  double m_dRi = 0.0;                // inner surface resistance
  double m_dPsc = 0.0;               // Ps.c, saturation pressure at θc
  double m_dRho0 = 0.0;              // ρ0, density of the insulation material
  double m_dDeltaI = 0.0;            // δi, thickness of the insulation layer
};
