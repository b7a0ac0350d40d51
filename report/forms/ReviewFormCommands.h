// ReviewFormCommands.h - the review-form commands "BSB" (a review form of the standard) and "BSBB" (a
// report form of the label mode), and the quiet fill of every listed form into the keyword-value
// cache that the project information file is written from.
#pragma once

#include <string>

// Empties the module-wide caches of the keyword calculators; every run that builds a model calls it
// before it fills anything.
void ClearCalculatorCaches();

// The path of a form template under "sys\std\" (useSte 0) or "sys\ste\" (1), else where the
// standard's sub-folder places it; with useSte 1 a template the label folders do not hold is looked
// for under "sys\std\" as with 0. `found` tells whether a file stands there.
std::string FindFormTemplate(const std::string& name, int useSte, bool& found);

// Fills every template that the standard lists, quietly, into the keyword-value cache (reset first,
// left in the normal mode afterwards with the values).
void FillAllAuditForms();

void CmdBSB();
void CmdBSBB();
