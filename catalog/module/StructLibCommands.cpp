// StructLibCommands.cpp - the construction library commands ("GZK", "XGZK"), the library notice
// branch of the library commands, and opening and saving a working set's construction library.
#include "module/LayerCatalogModule.h"
#include "module/LibFolders.h"

#include "browsers/CStructLibDlg.h"
#include "browsers/CTmpMatLibDlg.h"

#include "library/TMatStruct.h"
#include "settings/TWorkSet.h"
#include "simulation/EnergyResultWindows.h"

#include "cad/EdCommandLine.h"

#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "base/Text.h"
#include "ui/CTemporaryResourceOverride.h"
#include "ui/HostFrame.h"
#include "ui/MessageBoxService.h"

#include <vector>

namespace {

// Runs the construction library browser and opens and saves the library of a working set.
// SelectStructFromLib settles g_sStructLibDir, fills a local TWorkSet through OpenWorkStructLib,
// shows the dialog on it and reads the selected row into the caller's structure. CmdStructLib and
// CmdMatLib are the gates in front of the browsers: AutoUpdateStructLib must succeed before either
// the notice or a browser appears.
bool HasStructTable(const std::string& folder) { return FileExists(ResolvePath(folder + "STRUCTURE.DBF")); }

} // namespace

bool OpenWorkStructLib(TWorkSet& ws, const std::string& folder, CJudgeUsedMatLibCls* judge, bool allMaterials) {
  (void)judge;
  if (!ws.m_structLib.OpenStructLib(folder + "STRUCTURE.DBF", ws.m_matLib))
    return false;
  // Without allMaterials only "STRUCTURE.DBF" is opened here, and g_sMatLibDir and g_MatLib stay
  // as they were. With it, both move to this folder, and g_sMatLibDir keeps the new value even if
  // a table then fails to open.
  if (allMaterials) {
    std::vector<std::string> paths;
    CollectMatLibPaths(paths, GetLibRoot());
    g_sMatLibDir = folder;
    const std::string own = folder + "MATERIAL.DBF";
    if (!g_MatLib.OpenMatLib(own) || !ws.m_matLib.OpenMatLib(own))
      return false;
    // The folder's own table is already open and may be among the collected paths, so it is left
    // out, whatever the case of its letters. One other library that cannot be opened fails the
    // whole call.
    for (const std::string& path : paths)
      if (!EqualsNoCase(path, own) && !ws.m_matLib.TItemGroup::OpenMatLib(path, false, 0))
        return false;
  }
  ws.SetupMaterialPt();
  ws.m_curEnvSetting.GetDefaultEnclosureAr().GetFromStructLib(&ws.m_structLib);
  return true;
}

bool SaveWorkStructLib(TWorkSet& ws, const std::string& folder) {
  if (folder.empty())
    return false;
  const std::string path = folder + "STRUCTURE.DBF";
  // TMatLib::Save skips a library without items; a library emptied in the grid must still reach
  // its table, every row of which is then marked deleted.
  if (ws.m_structLib.GetLength() == 0) {
    if (!ws.m_structLib.TItemGroup::Save(path, false))
      return false;
    // Set only after a successful save, so a failed one leaves the former path in place.
    ws.m_structLib.SetFilePath(path);
    return true;
  }
  return ws.m_structLib.Save(path, false);
}

bool SelectStructFromLib(TMatStruct& st, CWnd* parent, int mode) {
  const std::string start = GetLibRoot() + GetLastCurLib() + "\\";
  if (g_sStructLibDir.empty()) {
    g_sStructLibDir = start;
  } else if (!HasStructTable(g_sStructLibDir)) {
    AfxMessageBox("不能打开构造库: " + g_sStructLibDir + "STRUCTURE.DBF");
    g_sStructLibDir = start;
  }
  if (g_sStructLibDir == start && !HasStructTable(g_sStructLibDir)) {
    AfxMessageBox("不能打开构造库: " + g_sStructLibDir + "STRUCTURE.DBF");
    g_sStructLibDir = GetLibRoot() + GetDefaultLibSubPath();
  }
  EnsureJudgeUsedMatLib();
  TWorkSet ws;
  if (!OpenWorkStructLib(ws, g_sStructLibDir, g_pJudgeUsedMatLib, true)) {
    AfxMessageBox("打不开dbf");
    return false;
  }
  const std::string name = LastFolderName(g_sStructLibDir);
  CTemporaryResourceOverride resources;
  CStructLibDlg dlg(&ws, g_pJudgeUsedMatLib, parent ? parent : acedGetAcadFrame(), mode);
  // Only the low byte of `mode` blocks editing: 1 does, while 0x100 & 0xFF is 0 and leaves a
  // library of "用户" editable. The update check below wants the whole value to be 0, so 0x100 does
  // not get it.
  if ((mode & 0xFF) != 0 || !IsUserLib(name))
    dlg.SetEditable(false);
  if (g_bEditLib)
    dlg.SetEditable(true);
  if (mode == 0)
    dlg.SetCheckUpdates(true);
  const int ended = dlg.DoModal();
  // Edits the library could not save fail the command that showed them.
  if (dlg.SaveRefused())
    EdSetCommandFailed();
  if (ended != IDOK)
    return false;
  CSGridRow* row = TLibGrid::GetSingleSelectedRow(dlg.Grid());
  if (!row)
    return false;
  dlg.Grid().ReadStructRow(st, *row);
  // The name alone decides: "门" anywhere in it makes the structure a door.
  if (st.GetName().find("门") == std::string::npos) {
    st.FindMatPtrIn(ws.m_matLib, true);
  } else {
    // A door has no layers to carry.
    st.GetLayers().Clear();
    st.GetLayers2().Clear();
  }
  return true;
}

void ShowStructLib() {
  TMatStruct scratch;
  SelectStructFromLib(scratch, nullptr, 0);
  // Done after a cancelled or failed browse too, so the material browser follows to this folder.
  g_sMatLibDir = g_sStructLibDir;
}

void CmdStructLib() {
  // False comes only from the recovery step. AutoUpdateStructLib does not pass on the outcome of
  // the update itself, so the browser opens even after an update that failed.
  if (!AutoUpdateStructLib(false)) {
    EdSetCommandFailed();
    return;
  }
  if (IsUsingIE_KB2962872_2014_7_8(0))
    ShowStructLibNotice();
  else
    ShowStructLib();
}

void CmdMatLib() {
  if (!AutoUpdateStructLib(false)) {
    EdSetCommandFailed();
    return;
  }
  if (IsUsingIE_KB2962872_2014_7_8(0))
    ShowMatLibNotice();
  else
    ShowMatLib();
}
