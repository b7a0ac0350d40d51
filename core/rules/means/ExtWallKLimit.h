// ExtWallKLimit.h - the applied standard's external-wall K limit for a building, read from the
// standard's rule file.
//
// The coefficient methods of linear thermal bridges read their coefficient table at this limit.
// The rule file is loaded into a rule set of its own, so the rule set current before stays current.
#pragma once

class SEBuilding;

// The attribute "限值-外墙K" (W/(m²·K)) of the item "外墙限值" of the standard's rule file, evaluated
// for the building (the item's model figures and rules); 0 when the file, the item or the attribute's
// value is missing. Without a building, one is prepared from the current drawing for the rules
// (through the model's context, IModelContext::ExtWallKLimit) and destroyed afterwards; 0 when it
// cannot be built.
double GetTMScaleLTMethodKL(SEBuilding* building);
