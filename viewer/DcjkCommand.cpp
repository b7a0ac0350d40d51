// DcjkCommand.cpp - DCJK and its remembered choice.
#include "viewer/DcjkCommand.h"

#include "viewer/CDlgExportTypeSel.h"

#include "draftkernel/AddCommand.h"

#include "cad/EdCommandLine.h"

namespace {

// The choice of the last DCJK, for as long as the module is loaded.
int g_nExportType = 0;

// DCDOE22 and DCEP are registered by no module of the suite; the host reports them as unknown.
const char* const kExportCommands[] = {"DCGB", "ExpDoe2", "DCDOE22", "DCEP"};

} // namespace

std::string ExportCommandOf(int index) {
  return index >= 0 && index < 4 ? kExportCommands[index] : std::string();
}

void ResetExportTypeChoice() { g_nExportType = 0; }

void CmdDCJK() {
  CDlgExportTypeSel dlg(g_nExportType);
  if (dlg.DoModal() != IDOK)
    return;
  const std::string command = ExportCommandOf(dlg.m_nIndex);
  if (command.empty())
    return;
  g_nExportType = dlg.m_nIndex;
  acedPostCommand((GetFullCmdName(command) + "\n").c_str());
}
