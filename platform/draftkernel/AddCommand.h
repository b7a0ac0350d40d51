// AddCommand.h - registration of a plug-in's command table with the host.
//
// A plug-in keeps its commands in a static table of {name, handler, flags} and hands the whole
// table to AddCommand with its group name, on the host's initialisation message. Each entry is
// registered under its name as both global and local name, with the entry's flags combined with the
// call's flags (0 adds nothing); the host keeps flags as they are. The plug-in removes the group on
// unload (acedRegCmds()->removeGroup).
#pragma once

#include "cad/AcRxEntry.h"

#include <string>

struct ArxCommandTable {
  const char* name;
  AcRxFunctionPtr handler;
  int flags;
};

// Registers `count` entries of `table` in `group`. Entries without a name or handler, and names the
// group holds already, are skipped. Returns how many were registered.
int AddCommand(const char* group, const ArxCommandTable* table, int count, int flags);

// The full name under which a command of this name is registered. Commands are registered under the
// name of their table entry, global and local alike, with no prefix of the library's own, so the
// full name is the name as given (a lookup by it finds what a lookup by the name finds).
std::string GetFullCmdName(const std::string& name);
