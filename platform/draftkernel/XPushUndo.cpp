// XPushUndo.cpp - scoped undo groups through the host's UNDO command.
#include "draftkernel/XPushUndo.h"

#include "cad/AdsCodes.h"
#include "cad/EdCommandLine.h"

XPushUndo::XPushUndo() { m_open = acedCommand(RTSTR, "_.UNDO", RTSTR, "_BE", RTNONE) == RTNORM; }

XPushUndo::~XPushUndo() {
  if (m_open)
    acedCommand(RTSTR, "_.UNDO", RTSTR, "_E", RTNONE);
}
