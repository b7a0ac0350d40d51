// XTempView.h - the plan view of the world coordinate system for the life of a scope.
#pragma once

#include <string>

// The constructor saves the current view as "_QEL_BVIEW" (replacing an earlier view of that name),
// shows the plan view of the world system and makes the world system current; the destructor shows
// the saved view again. The saved view stays in the drawing, and a user coordinate system replaced
// by the world system is not set back (the view does not record it).
class XTempView {
public:
  XTempView();
  virtual ~XTempView();
  XTempView(const XTempView&) = delete;
  XTempView& operator=(const XTempView&) = delete;

private:
  std::string m_viewName;
};
