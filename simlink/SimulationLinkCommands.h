// SimulationLinkCommands.h - the commands of SimulationLink that switch the DOE-2 input and fill a
// DOE-2 weather library.
#pragma once

// Toggles the K correction of the constructions' U-values and says which is now in force.
void CmdModWinK();
// Toggles the improved mode of the space and surface writers and says which is now in force.
void CmdDoe2GJ();
// Adds the ".bin" weather files of a chosen folder to a chosen DOE-2 weather library (".wea").
void CmdAddWea();
