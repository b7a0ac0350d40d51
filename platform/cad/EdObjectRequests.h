// EdObjectRequests.h - the host's requests about one object that a library of custom entities
// answers: edit it (what a double-click on it does) and list its tips (what the tip under the
// cursor shows). Two host commands make them from a script or the terminal:
//
//   OBJEDIT   one object (an entity prompt): the edit request. When nobody handles it: "该对象没有
//             编辑功能。" and the command fails.
//   OBJTIPS   one object: its tips, one line each, "  label: value"; "(无提示)" when it has none.
//
// A library installs one handler of each kind while it has something to answer, and takes it away
// (null) before its code may go; without a handler the requests find nobody.
#pragma once

#include "cad/AcDbObjectId.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// Handles the edit request of an object; true when it was handled.
using EdObjectEditHandler = std::function<bool(AcDbObjectId)>;
// The tips of an object: (label, value) pairs in display order.
using EdObjectTipHandler = std::function<std::vector<std::pair<std::string, std::string>>(AcDbObjectId)>;

// Install a handler (null removes it); the previous one is returned.
EdObjectEditHandler EdSetObjectEditHandler(EdObjectEditHandler handler);
EdObjectTipHandler EdSetObjectTipHandler(EdObjectTipHandler handler);

// The requests as the commands make them: false / no tips when no handler is installed.
bool EdRequestObjectEdit(AcDbObjectId id);
std::vector<std::pair<std::string, std::string>> EdRequestObjectTips(AcDbObjectId id);

// Registers OBJEDIT and OBJTIPS in the host's group (EdRegisterHostCommands calls it).
void EdRegisterObjectRequestCommands();
