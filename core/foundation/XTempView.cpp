// XTempView.cpp - scoped plan view of the world system through the host's commands.
#include "foundation/XTempView.h"

#include "foundation/CAutoSysVar.h"
#include "foundation/CadViewQueries.h"

#include "cad/AdsCodes.h"
#include "cad/EdCommandLine.h"

XTempView::XTempView() {
  // EXPERT 8 lets -VIEW Save replace a view of the same name without asking.
  CAutoSysVar expert("EXPERT", 8);
  m_viewName = "_QEL_BVIEW";
  acedCommand(RTSTR, "-VIEW", RTSTR, "S", RTSTR, m_viewName.c_str(), RTNONE);
  acedCommand(RTSTR, ".PLAN", RTSTR, "W", RTNONE);
  if (!IsWorldUcsCurrent()) {
    CAutoSysVar echo("CMDECHO", 0);
    acedCommand(RTSTR, "UCS", RTSTR, "", RTNONE); // Enter takes the default: World
  }
}

XTempView::~XTempView() { acedCommand(RTSTR, "-VIEW", RTSTR, "R", RTSTR, m_viewName.c_str(), RTNONE); }
