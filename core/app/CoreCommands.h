// CoreCommands.h - EnergyModel's command table: the group "ENERGYMODEL" and its 62 commands.
//
// The table is handed whole to AddCommand at start-up; flags are the host's command flags, stored
// as they are (0 modal, 1 transparent, 2 pick-first selection, 6 pick-first selection and redraw).
// A command whose handler is not part of the program yet runs a stand-in that says so on the
// command line in one line and marks the command failed; the real handler replaces its table line.
#pragma once

#include "draftkernel/AddCommand.h"

constexpr const char* kCoreCommandGroup = "ENERGYMODEL";
constexpr int kCoreCommandCount = 62;
extern const ArxCommandTable g_CoreCommands[kCoreCommandCount];
