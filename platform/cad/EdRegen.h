// EdRegen.h - requests to redraw entities and to bring the display up to date.
//
// The headless host has nothing on screen to redraw; it counts the requests so that code and its
// tests can tell whether a redraw was asked for, and of how many entities.
#pragma once

class AcDbObjectId;

// Queues entities for regeneration. RTNORM; RTERROR for a null list or a count below 1.
int acdbQueueForRegen(const AcDbObjectId* ids, int count);
// Flushes pending graphics and updates the display. RTNORM.
int acedUpdateDisplay();

// What was asked since the last reset: queue calls, entities queued, display updates.
struct EdRegenRecord {
  int queueCalls = 0;
  int queuedEntities = 0;
  int displayUpdates = 0;
};
const EdRegenRecord& EdRegenLog();
void EdResetRegenLog();
