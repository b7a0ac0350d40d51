// SEUnitACResDat.h - the result of one air-conditioning system served by unit air conditioners after
// a DOE-2 run: its cooling and heating efficiency and energy and whether the units cool and heat.
#pragma once

#include <string>
#include <vector>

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
  // Every number is read whole: a text that is not one finite number ("1.5abc", "", "nan"; one whole
  // number for the flags) leaves its field unchanged, marks the figure refused (Known false) and,
  // with `refusals`, adds a line naming the element's line, the element and the text.
  void SaveTo(CMarkup& xml) const;
  void LoadFrom(CMarkup& xml, std::vector<std::string>* refusals = nullptr);

  // The figures of a record, for Known.
  enum Figure : unsigned { kEER = 1, kEnergy = 2, kHeatingEER = 4, kHeatingEnergy = 8, kUnitCool = 16, kUnitHeat = 32 };
  // False when the figure's text in the file was refused (the report shows "－" for it).
  bool Known(Figure figure) const { return (Refused & figure) == 0; }

  std::string Label;         // the air-conditioning system's label
  double EER = 2.3;          // cooling efficiency of the units, W/W
  double Energy = 0.0;       // cooling energy
  double HeatingEER = 2.3;   // heating efficiency of the units, W/W
  double HeatingEnergy = 0.0; // heating energy
  std::string Note;          // the system's note
  int UnitCool = 0;          // 1 when the units cool
  int UnitHeat = 0;          // 1 when the units heat
  unsigned Refused = 0;      // the Figure bits of the figures whose text was refused
};
