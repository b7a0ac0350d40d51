// Doe2SettingsCommands.h - the commands that edit the energy-consumption inputs the working set
// keeps: the public parameters (CPSZ) and the energy-efficiency parameters (NXSZ, also reached
// through the LISP function "OnEnergyCoeSetting").
#pragma once

void CmdCpsz();
void CmdNxsz();
// The LISP function: NXSZ, then the normal return with no value.
void OnEnergyCoeSetting();
