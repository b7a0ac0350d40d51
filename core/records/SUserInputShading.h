// SUserInputShading.h - shading coefficients of a window's external shading entered by the user,
// and the same record as an element of the building model (SEUserInputShading).
//
// The coefficients are kept to three decimals between 0 and 1: a setter takes a value only when
// it rounds to such a number, and keeps the old one otherwise.
#pragma once

#include <string>

class SUserInputShading {
public:
  SUserInputShading() = default;
  SUserInputShading(const SUserInputShading&) = default;
  SUserInputShading& operator=(const SUserInputShading&) = default;

  double GetSummerSC() const { return SummerSC; }
  // The entered winter coefficient, or 1.0 when the applied standard counts no winter shading.
  double GetWinterSC() const;
  // The entered winter coefficient whatever the standard.
  double GetWinterSC_Value() const { return WinterSC; }
  // Half the sum of the summer and the (effective) winter coefficient.
  double GetAvgSC() const { return (GetSummerSC() + GetWinterSC()) / 2.0; }
  double GetTransparency() const { return Transparency; }
  int IfAllCoverSC() const { return IfAllCover; }
  void SetIfAllCoverSC(int cover) { IfAllCover = cover; }
  // False, and the old value kept, unless value x 1000 rounded half away from zero lies in 0..1000;
  // the value is kept as given, unrounded.
  bool SetSummerSC(const double& value);
  bool SetWinterSC(const double& value);
  bool SetTransparency(double value);

  double SummerSC = 1.0;    // summer shading coefficient
  double WinterSC = 1.0;    // winter shading coefficient
  int IfAllCover = 0;       // not 0: the shading covers the whole window
  double Transparency = 0.0;
  std::string Desc;         // description
  std::string ManuInfo;     // manufacturer information
};

// The user-input coefficients as the building model holds them.
class SEUserInputShading : public SUserInputShading {
public:
  SEUserInputShading() = default;
  SEUserInputShading(const SUserInputShading& s) : SUserInputShading(s) {}
};
