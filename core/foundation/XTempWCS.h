// XTempWCS.h - the world coordinate system and a plan view for the life of a scope.
#pragma once

#include <string>

// The constructor saves the current user coordinate system under a free name ("_S_UCS_<n>") and
// switches to the world system when another one is current; then, when the view is not a plan view,
// saves it ("_S_VIEW_<n>") and switches to the plan view of the world system. The destructor
// restores and deletes the saved view, then the saved coordinate system. A copy restores the same
// saved state again.
class XTempWCS {
public:
  XTempWCS();
  ~XTempWCS();
  XTempWCS(const XTempWCS&) = default;
  XTempWCS& operator=(const XTempWCS&) = default;

  const std::string& ucsName() const { return m_ucsName; }
  const std::string& viewName() const { return m_viewName; }

private:
  std::string m_ucsName;  // empty when no coordinate system was saved
  std::string m_viewName; // empty when no view was saved
};
