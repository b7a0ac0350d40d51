// CUiWebView.h - a web view that records the pages it is asked to show (the browser control
// wrappers of the dialogs stand on it).
//
// Nothing is rendered. Navigate records the address; a local file that does not exist is still
// recorded (a browser would show its error page) and reported by LastNavigationFailed().
#pragma once

#include "ui/CWnd.h"

#include <vector>

class CUiWebView : public CWnd {
public:
  void Navigate(std::string_view url);
  std::string GetLocationURL() const { return m_history.empty() ? std::string() : m_history.back(); }
  const std::vector<std::string>& History() const { return m_history; }
  bool LastNavigationFailed() const { return m_failed; }

  std::string Describe() const override;

private:
  std::vector<std::string> m_history;
  bool m_failed = false;
};
