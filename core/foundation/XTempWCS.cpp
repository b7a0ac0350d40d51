// XTempWCS.cpp - scoped world coordinate system and plan view through the host's commands.
#include "foundation/XTempWCS.h"

#include "foundation/CadViewQueries.h"

#include "cad/AdsCodes.h"
#include "cad/EdCommandLine.h"

#include <cmath>

namespace {

// A normalised view direction this close to +z in every component is a plan view.
constexpr double kPlanViewTolerance = 1e-9;

} // namespace

XTempWCS::XTempWCS() {
  if (!IsWorldUcsCurrent()) {
    m_ucsName = FreeSymbolName("UCS", "_S_UCS_");
    if (!m_ucsName.empty()) {
      acedCommand(RTSTR, ".UCS", RTSTR, "S", RTSTR, m_ucsName.c_str(), RTNONE);
      acedCommand(RTSTR, ".UCS", RTSTR, "W", RTNONE);
    }
  }
  double dir[3];
  if (!ViewDirection(dir))
    return;
  if (std::fabs(dir[0]) <= kPlanViewTolerance && std::fabs(dir[1]) <= kPlanViewTolerance &&
      std::fabs(dir[2] - 1.0) <= kPlanViewTolerance)
    return;
  m_viewName = FreeSymbolName("VIEW", "_S_VIEW_");
  if (!m_viewName.empty()) {
    acedCommand(RTSTR, "-VIEW", RTSTR, "S", RTSTR, m_viewName.c_str(), RTNONE);
    acedCommand(RTSTR, ".PLAN", RTSTR, "W", RTNONE);
  }
}

XTempWCS::~XTempWCS() {
  if (!m_viewName.empty()) {
    acedCommand(RTSTR, "-VIEW", RTSTR, "R", RTSTR, m_viewName.c_str(), RTNONE);
    acedCommand(RTSTR, "-VIEW", RTSTR, "D", RTSTR, m_viewName.c_str(), RTNONE);
  }
  if (!m_ucsName.empty()) {
    acedCommand(RTSTR, ".UCS", RTSTR, "R", RTSTR, m_ucsName.c_str(), RTNONE);
    acedCommand(RTSTR, ".UCS", RTSTR, "D", RTSTR, m_ucsName.c_str(), RTNONE);
  }
}
