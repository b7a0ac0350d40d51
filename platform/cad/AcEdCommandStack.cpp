// AcEdCommandStack.cpp - registered commands by group.
#include "cad/AcEdCommandStack.h"

#include "base/Text.h"

#include <algorithm>

AcEdCommandStack* acedRegCmds() {
  static AcEdCommandStack stack;
  return &stack;
}

AcEdCommandStack::Group* AcEdCommandStack::findGroup(std::string_view name) {
  for (Group& g : m_groups)
    if (EqualsNoCase(g.name, name))
      return &g;
  return nullptr;
}

Acad::ErrorStatus AcEdCommandStack::addCommand(const char* cmdGroupName, const char* cmdGlobalName,
                                               const char* cmdLocalName, int commandFlags,
                                               AcRxFunctionPtr functionAddr) {
  if (!cmdGroupName || !*cmdGroupName || !cmdGlobalName || !*cmdGlobalName || !functionAddr)
    return Acad::eInvalidInput;
  Group* g = findGroup(cmdGroupName);
  if (!g) {
    m_groups.push_back({cmdGroupName, {}});
    g = &m_groups.back();
  }
  for (const AcEdCommand& c : g->commands)
    if (EqualsNoCase(c.globalName, cmdGlobalName))
      return Acad::eDuplicateKey;
  AcEdCommand c;
  c.groupName = g->name;
  c.globalName = cmdGlobalName;
  c.localName = (cmdLocalName && *cmdLocalName) ? cmdLocalName : cmdGlobalName;
  c.commandFlags = commandFlags;
  c.functionAddr = functionAddr;
  c.app = m_registeringApp;
  g->commands.push_back(std::move(c));
  return Acad::eOk;
}

Acad::ErrorStatus AcEdCommandStack::removeCmd(const char* cmdGroupName, const char* cmdGlobalName) {
  Group* g = cmdGroupName ? findGroup(cmdGroupName) : nullptr;
  if (!g || !cmdGlobalName)
    return Acad::eKeyNotFound;
  auto it = std::find_if(g->commands.begin(), g->commands.end(),
                         [&](const AcEdCommand& c) { return EqualsNoCase(c.globalName, cmdGlobalName); });
  if (it == g->commands.end())
    return Acad::eKeyNotFound;
  g->commands.erase(it);
  return Acad::eOk;
}

Acad::ErrorStatus AcEdCommandStack::removeGroup(const char* groupName) {
  if (!groupName)
    return Acad::eKeyNotFound;
  auto it = std::find_if(m_groups.begin(), m_groups.end(),
                         [&](const Group& g) { return EqualsNoCase(g.name, groupName); });
  if (it == m_groups.end())
    return Acad::eKeyNotFound;
  m_groups.erase(it);
  return Acad::eOk;
}

int AcEdCommandStack::removeCommandsOf(void* app) {
  int removed = 0;
  for (Group& g : m_groups) {
    const auto before = g.commands.size();
    std::erase_if(g.commands, [&](const AcEdCommand& c) { return c.app == app; });
    removed += static_cast<int>(before - g.commands.size());
  }
  std::erase_if(m_groups, [](const Group& g) { return g.commands.empty(); });
  return removed;
}

const AcEdCommand* AcEdCommandStack::lookup(std::string_view name, bool global) const {
  for (auto g = m_groups.rbegin(); g != m_groups.rend(); ++g)
    for (const AcEdCommand& c : g->commands)
      if (EqualsNoCase(global ? c.globalName : c.localName, name))
        return &c;
  return nullptr;
}

const AcEdCommand* AcEdCommandStack::lookupGlobalCmd(std::string_view name) const { return lookup(name, true); }
const AcEdCommand* AcEdCommandStack::lookupLocalCmd(std::string_view name) const { return lookup(name, false); }

const AcEdCommand* AcEdCommandStack::lookupCmd(std::string_view name) const {
  const AcEdCommand* c = lookupGlobalCmd(name);
  return c ? c : lookupLocalCmd(name);
}

std::vector<std::string> AcEdCommandStack::groupsOf(std::string_view name) const {
  std::vector<std::string> out;
  for (auto g = m_groups.rbegin(); g != m_groups.rend(); ++g)
    for (const AcEdCommand& c : g->commands)
      if (EqualsNoCase(c.globalName, name) || EqualsNoCase(c.localName, name)) {
        out.push_back(g->name);
        break;
      }
  return out;
}

std::vector<std::string> AcEdCommandStack::groupNames() const {
  std::vector<std::string> out;
  for (auto g = m_groups.rbegin(); g != m_groups.rend(); ++g)
    out.push_back(g->name);
  return out;
}

std::vector<AcEdCommand> AcEdCommandStack::commandsOf(std::string_view groupName) const {
  for (const Group& g : m_groups)
    if (EqualsNoCase(g.name, groupName))
      return g.commands;
  return {};
}

bool AcEdCommandStack::hasGroup(std::string_view groupName) const {
  return std::any_of(m_groups.begin(), m_groups.end(), [&](const Group& g) { return EqualsNoCase(g.name, groupName); });
}
