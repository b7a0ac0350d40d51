// EdRegen.cpp - the record of redraw requests.
#include "cad/EdRegen.h"

#include "cad/AdsCodes.h"

namespace {
EdRegenRecord g_regen;
} // namespace

int acdbQueueForRegen(const AcDbObjectId* ids, int count) {
  if (ids == nullptr || count < 1)
    return RTERROR;
  ++g_regen.queueCalls;
  g_regen.queuedEntities += count;
  return RTNORM;
}

int acedUpdateDisplay() {
  ++g_regen.displayUpdates;
  return RTNORM;
}

const EdRegenRecord& EdRegenLog() { return g_regen; }
void EdResetRegenLog() { g_regen = EdRegenRecord(); }
