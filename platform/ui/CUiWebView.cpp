// CUiWebView.cpp - recording navigations.
#include "ui/CUiWebView.h"

#include "base/Text.h"

#include <filesystem>

void CUiWebView::Navigate(std::string_view url) {
  m_history.emplace_back(url);
  std::string path(url);
  if (StartsWithNoCase(path, "file:///"))
    path = path.substr(7);
  const bool remote = path.find("://") != std::string::npos || StartsWithNoCase(path, "about:");
  std::error_code ec;
  m_failed = !remote && !std::filesystem::exists(path, ec);
  Invalidate();
}

std::string CUiWebView::Describe() const {
  return "web " + std::to_string(GetDlgCtrlID()) + " " + GetLocationURL() + (m_failed ? " (cannot be shown)" : "");
}
