// Doe2ResultNames.h - where the hourly-load commands look for the result file of a run first: the
// current working set's folder and the project's file-safe name.
#pragma once

#include <string>

// The folder of the current working set; empty without one.
std::string GetResultFolder();
// The project name of the current working set (for output), with "_REF" (the standard compares
// with a reference building) or "_BASE" when `comparison` is set; every \ / : * ? " < > | becomes
// "-". Empty without a working set.
std::string GetResultName(bool comparison);
