// WallBridgeTreatment.h - how the mean K of the external walls takes in their structural thermal
// bridges, for a standard whose wall limit is a mean K including them (JGJ 26-2018 4.2.1, 4.2.3).
//
// The bridges the design enters count as they are: linear thermal bridges (K + ΣψL/A), columns and
// beams weighted by their own area, or a coefficient method of the working set. Without any, the
// standard's simplified correction applies (JGJ 26-2018 Appendix B, clause B.0.1: Km = φ·K for an
// externally insulated wall, φ of Table B.0.1 by the wall's K limit and by ordinary or bay windows),
// from the standard's correction-coefficient file (key "线性热桥修正系数文件", the linear thermal
// bridge library format: group 200 + insulation type, items "普通窗" and "凸窗", rows Thick = the K
// limit in W/(m²·K), Tran = φ). A factor the file does not give leaves the mean K unknown.
//
// φ is read at the wall's limit of the standard's table of limits (Table 4.2.1, by the project's
// sub-zone and storeys), whichever rule file judges the walls: the trade-off bounds of Table 4.3.2-2
// judge the same mean K, they do not change it. Every output of the walls' mean K (the checks, the
// reports, the review forms, the mean-K dialog) takes it from here.
#pragma once

#include "VeskOrient.h"

#include <optional>
#include <string>

class SCalMeanValue;
class SEBuilding;

struct SWallBridgeTreatment {
  enum Kind {
    kEnteredBridges,    // linear thermal bridges entered: the model's mean includes ΣψL/A
    kWeightedParts,     // columns and beams weighted by their area in the model's mean
    kCoefficientMethod, // the working set's coefficient method scaled the model's mean
    kSimplified,        // none entered: Km = φ·K
    kNoFactor,          // none entered and no φ: the mean K is unknown
  };
  Kind kind = kEnteredBridges;
  // The mean K the check compares, W/(m²·K); no value for kNoFactor.
  std::optional<double> meanK;
  // Table B.0.1's factor (kSimplified only), the window column it was read in and the wall kind and
  // window kind of that column as the words name them ("外保温墙体、凸窗").
  double phi = 1.0;
  bool bayWindows = false;
  std::string column;
  // The walls' mean K as the model gives it, W/(m²·K), that φ scales (kSimplified).
  double modelK = 0.0;
  // Σψ·l of the entered linear thermal bridges, W/K (kEnteredBridges).
  double bridgeHeat = 0.0;
  // The wall K limit φ was read at (kSimplified), or the limit that was looked for; none when the
  // standard's table gives none for the building.
  std::optional<double> limitK;
  // The words of the check row: "热桥：..." naming the treatment (and for kNoFactor what is missing),
  // its factors beside the mean K as WallMeanKFigure prints it with two decimals.
  std::string note;
};

// Whether the applied standard asks for the treatment: it names a correction-coefficient file.
bool WallBridgeTreatmentApplies();

// The wall K limit of the standard's table of limits for the building, W/(m²·K): the attribute
// "限值-外墙K" of the standard's prescriptive rule file, of its item "外墙限值" where it has one, else
// of its external-wall construction item (the construction check of the group "外墙"), evaluated for
// the building in a rule set of its own (the caller's stays current). None when the file, the item or
// the value is missing.
std::optional<double> WallTableLimitK(SEBuilding& building);

// The treatment of the building's external walls `walls` (the weighted items of the wall check, not
// condensed) whose mean K as the model gives it is `modelK` (W/(m²·K), with the entered linear bridges
// already added), φ read at the wall K limit `limitK` (W/(m²·K); none when the standard's row gives
// none).
SWallBridgeTreatment TreatWallBridges(SEBuilding& building, const SCalMeanValue& walls, double modelK,
                                      std::optional<double> limitK);
// The same at the building's wall limit of the table (WallTableLimitK), asked only when no bridge is
// entered: what every output uses.
SWallBridgeTreatment TreatWallBridges(SEBuilding& building, const SCalMeanValue& walls, double modelK);

// The treatment of the building's external walls of orientation `o` (-1 all) as the wall check
// collects them (the group "外墙"), their model mean K the building's attribute "外墙K" (for all
// orientations) or the items' area-weighted mean; none when the standard asks for no treatment
// (WallBridgeTreatmentApplies) or the building has no external walls with a K.
std::optional<SWallBridgeTreatment> TreatBuildingWalls(SEBuilding& building,
                                                       Vesk::OrientType o = Vesk::kOrientUndetermined);

// The mean K of a treatment as every page prints it beside the wall's verdict: `decimals` decimals,
// more where a figure above the table's limit would read as that limit (ftoaAgainstLimit); "－" when
// the mean K is unknown.
std::string WallMeanKFigure(const SWallBridgeTreatment& t, int decimals);

// The words of the treatment beside the mean K printed as `meanK` (a figure with more decimals where
// its page tells it from a limit): the factors read so that they multiply to that figure ("Km=φ·K=
// 1.4×0.251" beside 0.351, "1.4×0.25" beside 0.35). The note itself for a treatment without factors.
std::string WallTreatmentNote(const SWallBridgeTreatment& t, const std::string& meanK);

// φ of the standard's correction-coefficient file for the insulation type (CLinearThermalType::
// HeatType) and window kind, read at the row of exactly that K limit (the table's rows are the limits
// of Table 4.2.1; no interpolation between them). None, with `why` saying what is missing, when the
// file, its group, its item or the row is not there.
std::optional<double> WallPlaneFactor(int heatType, bool bayWindows, double limitK, std::string& why);
