// CHyperLink.h - a static that opens a link when pressed.
//
// Opening is handed to the shell hook (by default it is only recorded, as nothing is shown on a
// headless host); the link then counts as visited.
#pragma once

#include "ui/CStatic.h"

#include <functional>
#include <vector>

class CHyperLink : public CStatic {
public:
  void SetURL(std::string_view url) { m_url = std::string(url); }
  const std::string& GetURL() const { return m_url; }
  bool IsVisited() const { return m_visited; }

  // Opens the link through the shell hook; true when a link was set.
  bool Open();

  // Where opened links go; returns the previous hook. Every opened link is also in OpenedLinks().
  using ShellHook = std::function<void(const std::string&)>;
  static ShellHook SetShellHook(ShellHook hook);
  static const std::vector<std::string>& OpenedLinks();

  bool DoUserAction(const CUiAction& action, std::string& error) override;
  std::string Describe() const override;

private:
  std::string m_url;
  bool m_visited = false;
};
