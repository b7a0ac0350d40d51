// CoreModule.h - EnergyModel as a plug-in of the host: start-up and unload of the core library.
//
// The host's entry point `acrxEntryPoint` (CoreModule.cpp) answers 0 to every message:
//   1 initialise: unlock, declare several open drawings workable, then InitCoreApplication;
//   2 unload:     UnloadCoreApplication;
//   3 drawing loaded: the LISP functions are defined in that drawing and its working set registered;
//   5 LISP call:  dispatched to the function called (its result is not passed on);
// every other message changes nothing.
#pragma once

// Start-up: global settings, shading settings, the document and editor reactors, the record
// classes, the space-usage callback, the command table. No step's result stops a later
// one; nothing is printed of its own.
void InitCoreApplication();
// Unload: the energy windows closed, the command group removed, the reactors removed, the
// space-usage callback removed and every working set freed. Every step runs.
void UnloadCoreApplication();
// true installs the space-usage callback in the architecture library (the usage text of a room from
// its room record), false removes it.
void InitSpaceUsagePtr(bool install);
