// AcEdCommandStack.h - the host's registered commands, by group.
//
// Commands are kept in groups (a plug-in's group bears its name). A command has a global name and a
// local name (the same unless given), flags passed through unchanged (0 modal, 1 transparent,
// 2 pick-first selection, 4 redraw, 0x200000 runs in the application context), its handler and the
// module that registered it. Names are matched ignoring ASCII case. When two groups hold a name, the
// group added last wins, as its commands were registered on top of the others.
#pragma once

#include "cad/AcRxEntry.h"
#include "cad/EdCodes.h"

#include <string>
#include <string_view>
#include <vector>

enum : int {
  ACRX_CMD_MODAL = 0,
  ACRX_CMD_TRANSPARENT = 1,
  ACRX_CMD_USEPICKSET = 2,
  ACRX_CMD_REDRAW = 4,
  ACRX_CMD_SESSION = 0x200000,
};

struct AcEdCommand {
  std::string groupName;
  std::string globalName;
  std::string localName;
  int commandFlags = 0;
  AcRxFunctionPtr functionAddr = nullptr;
  void* app = nullptr; // the application id of the module that registered it (null: the host)
};

class AcEdCommandStack {
public:
  // Adds a command to a group (the group is made when new). eDuplicateKey when the group already
  // holds that global name; eInvalidInput for an empty name or a null handler.
  Acad::ErrorStatus addCommand(const char* cmdGroupName, const char* cmdGlobalName, const char* cmdLocalName,
                               int commandFlags, AcRxFunctionPtr functionAddr);
  // Removes one command, or a whole group; eKeyNotFound when it is not there.
  Acad::ErrorStatus removeCmd(const char* cmdGroupName, const char* cmdGlobalName);
  Acad::ErrorStatus removeGroup(const char* groupName);
  // Removes every command a module registered (the host does this after the module's unload
  // message, so no handler of an unmapped library stays callable). Returns how many were removed.
  int removeCommandsOf(void* app);

  // The command of a global (or local) name; with several, the one of the group added last.
  const AcEdCommand* lookupGlobalCmd(std::string_view name) const;
  const AcEdCommand* lookupLocalCmd(std::string_view name) const;
  // Global name first, then local.
  const AcEdCommand* lookupCmd(std::string_view name) const;
  // The groups holding a command of that global or local name, most recent group first.
  std::vector<std::string> groupsOf(std::string_view name) const;
  // Group names, most recent first.
  std::vector<std::string> groupNames() const;
  // Commands of a group in the order they were added.
  std::vector<AcEdCommand> commandsOf(std::string_view groupName) const;
  bool hasGroup(std::string_view groupName) const;

  // Which module adds commands now (set by the host while a module's entry point runs).
  void setRegisteringApp(void* app) { m_registeringApp = app; }
  void* registeringApp() const { return m_registeringApp; }

private:
  struct Group {
    std::string name;
    std::vector<AcEdCommand> commands;
  };
  Group* findGroup(std::string_view name);
  const AcEdCommand* lookup(std::string_view name, bool global) const;

  std::vector<Group> m_groups; // oldest first
  void* m_registeringApp = nullptr;
};

// The host's command stack.
AcEdCommandStack* acedRegCmds();
