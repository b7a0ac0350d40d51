// CStatic.cpp - picture and click of a static control.
#include "ui/CStatic.h"

std::string CStatic::SetPicture(std::string_view picture) {
  std::string old = std::move(m_picture);
  m_picture = std::string(picture);
  Invalidate();
  return old;
}

bool CStatic::DoUserAction(const CUiAction& action, std::string& error) {
  if (action.verb == "press" && m_notify && IsWindowEnabled()) {
    NotifyParent(STN_CLICKED);
    return true;
  }
  return CWnd::DoUserAction(action, error);
}

std::string CStatic::Describe() const {
  std::string s = "static " + std::to_string(GetDlgCtrlID()) + " \"" + GetText() + "\"";
  if (!m_picture.empty())
    s += " picture " + m_picture;
  return s;
}
