// XPushUndo.h - an undo group of the CAD host held open for the life of a scope.
//
// Everything a function changes between the construction and the destruction of an XPushUndo is
// one step for the user's UNDO. The group is ended on every path out of the scope, also when an
// exception leaves it.
#pragma once

class XPushUndo {
public:
  // Begins an undo group in the current document (the host's UNDO BEgin).
  XPushUndo();
  // Ends the group (UNDO End) when it was begun.
  ~XPushUndo();
  XPushUndo(const XPushUndo&) = delete;
  XPushUndo& operator=(const XPushUndo&) = delete;

  // False when the host refused to begin the group (no document); nothing is ended then.
  bool IsOpen() const { return m_open; }

private:
  bool m_open = false;
};
