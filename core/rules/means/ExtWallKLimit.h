// ExtWallKLimit.h - the applied standard's external-wall K limit for a building, read from the
// standard's rule file.
//
// The coefficient methods of linear thermal bridges read their coefficient table at this limit.
// The rule file is loaded into a rule set of its own, so the rule set current before stays current.
#pragma once

class SEBuilding;

// The attribute "限值-外墙K" (W/(m²·K)) of the item "外墙限值" of the standard's rule file, evaluated
// for the building; 0 when the file, the item or the attribute's value is missing, and without a
// building.
double GetTMScaleLTMethodKL(SEBuilding* building);
