// AddCommand.cpp - registration of a command table.
#include "draftkernel/AddCommand.h"

#include "cad/AcEdCommandStack.h"

int AddCommand(const char* group, const ArxCommandTable* table, int count, int flags) {
  if (!group || !*group || !table)
    return 0;
  int added = 0;
  for (int i = 0; i < count; ++i) {
    const ArxCommandTable& e = table[i];
    if (acedRegCmds()->addCommand(group, e.name, e.name, e.flags | flags, e.handler) == Acad::eOk)
      ++added;
  }
  return added;
}

std::string GetFullCmdName(const std::string& name) { return name; }
