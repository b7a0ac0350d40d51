// MatLibCommands.cpp - the material library commands ("CLK", "XCLK", "ModiCLKCode") and the LISP
// function "GetMatFromLib", all through the material library browser.
#include "module/LayerCatalogModule.h"
#include "module/LibFolders.h"

#include "browsers/CMatLibDlg.h"

#include "library/TMaterial.h"
#include "settings/TWorkSet.h"

#include "cad/AcutResbuf.h"
#include "cad/AdsCodes.h"
#include "cad/EdCommandLine.h"
#include "cad/EdLisp.h"

#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "ui/CTemporaryResourceOverride.h"
#include "ui/HostFrame.h"
#include "ui/MessageBoxService.h"

namespace {

// Runs the material library browser modally to browse, pick or renumber. g_sMatLibDir keeps the
// current folder between commands; SelectMatFromLib and CmdModiCLKCode settle it first, open that
// library with OpenCurMatLib and only then build the dialog. ShowMatLib browses through
// SelectMatFromLib with mode 0, LispGetMatFromLib picks with mode 1 and returns the chosen row as
// a list. Folder texts must end in a separator, since the table name is appended directly.
bool HasMatTable(const std::string& folder) { return FileExists(ResolvePath(folder + "MATERIAL.DBF")); }

} // namespace

bool SelectMatFromLib(TMaterial& mat, CWnd* parent, int mode) {
  const std::string start = GetLibRoot() + GetLastCurLib() + "\\";
  if (g_sMatLibDir.empty()) {
    g_sMatLibDir = start;
  } else if (!HasMatTable(g_sMatLibDir)) {
    AfxMessageBox("不能打开材料库: " + g_sMatLibDir + "MATERIAL.DBF");
    g_sMatLibDir = start;
  }
  // Also reached on first use: with g_sMatLibDir empty and a last library "A" without its table,
  // the folder becomes "<root>A\" and then the default library's. That last choice is not tested
  // here; if it cannot be opened, the call ends below with false.
  if (g_sMatLibDir == start && !HasMatTable(g_sMatLibDir)) {
    AfxMessageBox("不能打开材料库: " + g_sMatLibDir + "MATERIAL.DBF");
    g_sMatLibDir = GetLibRoot() + GetDefaultLibSubPath();
  }
  if (!OpenCurMatLib(g_sMatLibDir)) {
    AfxMessageBox("打不开dbf");
    return false;
  }
  const std::string name = LastFolderName(g_sMatLibDir);
  CTemporaryResourceOverride resources;
  TWorkSet ws;
  CMatLibDlg dlg(&ws, parent ? parent : acedGetAcadFrame());
  if (mode != 0) {
    dlg.SetMode(CMatLibDlg::kPick);
    dlg.SetOkAllowed(true);
  } else {
    dlg.SetOkAllowed(false);
    dlg.SetCheckUpdates(true);
  }
  if (!IsUserLib(name)) {
    dlg.SetEditable(false);
    dlg.Grid().SetReadOnly(true);
  }
  // Must follow the IsUserLib test, so that the editing switch has the last word.
  if (g_bEditLib) {
    dlg.SetEditable(true);
    dlg.Grid().SetReadOnly(false);
  }
  const int ended = dlg.DoModal();
  // Edits the library could not save fail the command that showed them.
  if (dlg.SaveRefused())
    EdSetCommandFailed();
  if (ended != IDOK)
    return false;
  // `mat` is written only past this point; a caller that gets false still holds its old value.
  CSGridRow* row = TLibGrid::GetSingleSelectedRow(dlg.Grid());
  if (!row)
    return false;
  dlg.Grid().ReadMaterialRow(mat, *row);
  mat.SetDataSourceFrom(mat);
  return true;
}

void ShowMatLib() {
  TMaterial scratch;
  SelectMatFromLib(scratch, nullptr, 0);
  // Done whatever the browser returned, so the construction browser starts from the same folder
  // next time.
  g_sStructLibDir = g_sMatLibDir;
}

void CmdModiCLKCode() {
  if (!RecoverStructLibForCommand()) {
    EdSetCommandFailed();
    return;
  }
  std::string folder = GetLibRoot();
  // The root itself remains the fallback when the default library lacks either of its tables. A
  // g_sMatLibDir that still has its table takes precedence over both.
  if (HasDefaultLib(GetLibRoot()))
    folder = GetLibRoot() + GetDefaultLibSubPath();
  if (g_sMatLibDir.empty() || !HasMatTable(g_sMatLibDir))
    g_sMatLibDir = folder;
  if (!OpenCurMatLib(g_sMatLibDir)) {
    AfxMessageBox("打不开dbf");
    EdSetCommandFailed();
    return;
  }
  CTemporaryResourceOverride resources;
  TWorkSet ws;
  CMatLibDlg dlg(&ws, acedGetAcadFrame());
  dlg.SetMode(CMatLibDlg::kRenumber);
  dlg.SetEditable(g_bEditLib);
  dlg.Grid().SetReadOnly(!g_bEditLib);
  dlg.DoModal();
  // A renumbering whose table pair could not be saved changed nothing on disk: the command fails.
  if (dlg.SaveRefused())
    EdSetCommandFailed();
}

void LispGetMatFromLib() {
  const resbuf* args = acedGetArgs();
  if (!args)
    return;
  TMaterial mat;
  if (!SelectMatFromLib(mat, nullptr, 1))
    return;
  resbuf* list = acutBuildList(RTSTR, mat.GetId().c_str(), RTSTR, mat.GetName().c_str(), RTREAL, mat.GetConductivity(),
                               RTSTR, mat.GetHatch().c_str(), RTREAL, mat.GetInfiltrate(), 0);
  acedRetList(list);
  acutRelRb(list);
}
