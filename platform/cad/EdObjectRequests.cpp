// EdObjectRequests.cpp - the edit and tip requests of one object, and their host commands.
#include "cad/EdObjectRequests.h"

#include "cad/AcDbObject.h"
#include "cad/AcEdCommandStack.h"
#include "cad/EdCommandLine.h"
#include "cad/EdSelection.h"

#include "base/AdsOut.h"

namespace {

EdObjectEditHandler g_edit;
EdObjectTipHandler g_tips;

// One object picked at the prompt; false (the command failed unless cancelled) when none.
bool PickObject(AcDbObjectId& id) {
  ads_name ent;
  ads_point pt;
  const int rc = acedEntSel("\n选择对象: ", ent, pt);
  if (rc != RTNORM || acdbGetObjectId(id, ent) != Acad::eOk) {
    if (rc != RTCAN)
      EdSetCommandFailed();
    return false;
  }
  return true;
}

void CmdObjEdit() {
  AcDbObjectId id;
  if (!PickObject(id))
    return;
  if (!EdRequestObjectEdit(id)) {
    adsout << "\n该对象没有编辑功能。\n";
    EdSetCommandFailed();
  }
}

void CmdObjTips() {
  AcDbObjectId id;
  if (!PickObject(id))
    return;
  const auto tips = EdRequestObjectTips(id);
  adsout << "\n对象 " << id.handle().ascii() << " (" << id.className() << "):";
  if (tips.empty())
    adsout << "\n  (无提示)";
  for (const auto& [label, value] : tips)
    adsout << "\n  " << label << ": " << value;
  adsout << "\n";
}

} // namespace

EdObjectEditHandler EdSetObjectEditHandler(EdObjectEditHandler handler) {
  EdObjectEditHandler previous = std::move(g_edit);
  g_edit = std::move(handler);
  return previous;
}

EdObjectTipHandler EdSetObjectTipHandler(EdObjectTipHandler handler) {
  EdObjectTipHandler previous = std::move(g_tips);
  g_tips = std::move(handler);
  return previous;
}

bool EdRequestObjectEdit(AcDbObjectId id) {
  // A copy: the handler may be replaced while it runs (a module unloaded from a dialog).
  const EdObjectEditHandler handler = g_edit;
  return handler && handler(id);
}

std::vector<std::pair<std::string, std::string>> EdRequestObjectTips(AcDbObjectId id) {
  const EdObjectTipHandler handler = g_tips;
  if (!handler)
    return {};
  return handler(id);
}

void EdRegisterObjectRequestCommands() {
  AcEdCommandStack* stack = acedRegCmds();
  stack->addCommand("ACAD", "OBJEDIT", "OBJEDIT", ACRX_CMD_MODAL, CmdObjEdit);
  stack->addCommand("ACAD", "OBJTIPS", "OBJTIPS", ACRX_CMD_MODAL, CmdObjTips);
}
