// CHyperLink.cpp - opening links through the shell hook.
#include "ui/CHyperLink.h"

namespace {

CHyperLink::ShellHook& Hook() {
  static CHyperLink::ShellHook hook;
  return hook;
}

std::vector<std::string>& Opened() {
  static std::vector<std::string> opened;
  return opened;
}

} // namespace

bool CHyperLink::Open() {
  const std::string target = m_url.empty() ? GetText() : m_url;
  if (target.empty())
    return false;
  Opened().push_back(target);
  if (Hook())
    Hook()(target);
  m_visited = true;
  return true;
}

CHyperLink::ShellHook CHyperLink::SetShellHook(ShellHook hook) {
  ShellHook old = std::move(Hook());
  Hook() = std::move(hook);
  return old;
}

const std::vector<std::string>& CHyperLink::OpenedLinks() { return Opened(); }

bool CHyperLink::DoUserAction(const CUiAction& action, std::string& error) {
  if (action.verb == "press" && IsWindowEnabled()) {
    Open();
    NotifyParent(STN_CLICKED);
    return true;
  }
  return CStatic::DoUserAction(action, error);
}

std::string CHyperLink::Describe() const {
  return "link " + std::to_string(GetDlgCtrlID()) + " \"" + GetText() + "\" -> " + (m_url.empty() ? GetText() : m_url);
}
