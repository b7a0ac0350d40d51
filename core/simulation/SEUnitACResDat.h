// SEUnitACResDat.h - the result of one air-conditioning system served by unit air conditioners after
// a DOE-2 run: its cooling and heating efficiency and energy and whether the units cool and heat.
#pragma once

#include <string>

class CMarkup;

class SEUnitACResDat {
public:
  SEUnitACResDat() = default;
  SEUnitACResDat(const SEUnitACResDat&) = default;
  SEUnitACResDat& operator=(const SEUnitACResDat&) = default;
  ~SEUnitACResDat() = default;

  // Order of two records by the code-page-936 bytes of their labels: < 0, 0 or > 0.
  static int Compare(const SEUnitACResDat* a, const SEUnitACResDat* b);

  // XML: the children "Label", "EER", "Energy", "HeatingEER", "HeatingEnergy" (reals "%g"), "Note",
  // "UnitCool", "UnitHeat" ("%d") of the current element. LoadFrom looks for each after the one
  // found last; a missing one leaves its field unchanged.
  void SaveTo(CMarkup& xml) const;
  void LoadFrom(CMarkup& xml);

  std::string Label;         // the air-conditioning system's label
  double EER = 2.3;          // cooling efficiency of the units, W/W
  double Energy = 0.0;       // cooling energy
  double HeatingEER = 2.3;   // heating efficiency of the units, W/W
  double HeatingEnergy = 0.0; // heating energy
  std::string Note;          // the system's note
  int UnitCool = 0;          // 1 when the units cool
  int UnitHeat = 0;          // 1 when the units heat
};
