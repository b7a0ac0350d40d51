// LayerCatalogModule.h - the construction library editor's module state and the module operations
// other parts of the editor call.
//
// The state is one per process and touched only on the host's user-interface thread. The two
// library folders are Windows-style texts ending in a backslash; empty until a library was browsed.
#pragma once

#include "library/TMatLib.h"

#include <cstdint>
#include <string>

class AcDbDatabase;
class CWnd;
class SEBuilding;
class CJudgeUsedMatLibCls;
class TMatStruct;
class TMaterial;
class TWorkSet;
struct resbuf;

// Folder of the current construction library and of the current material library.
extern std::string g_sStructLibDir;
extern std::string g_sMatLibDir;
// The current material library, shown and saved by the material grids.
extern TMatLib g_MatLib;
// The library editing switch ("EditLib"): every library editable while on.
extern bool g_bEditLib;
// The material libraries with their code ranges; made on first use, deleted at unload.
extern CJudgeUsedMatLibCls* g_pJudgeUsedMatLib;

// Makes and loads g_pJudgeUsedMatLib the first time; later calls do nothing.
void EnsureJudgeUsedMatLib();

// Stores `value` in the mode word of the drawing's configuration record (null: the working
// drawing), its document locked for the write; false when the drawing keeps no record.
bool SetDwgConfigMode(std::int16_t value, AcDbDatabase* db);

// Writes the current material folder, relative to the library root ("公共库\X"), as the library
// used last; nothing when the folder is empty or not below a folder "newStructLib".
void SaveLastCurLib();

// The nine-atom material list of the LISP functions: id, name (strings, 5005), conductivity
// (real, 5001), hatch (string), vapour permeability, heat storage coefficient, density, specific
// heat (reals), remark (string). Free with acutRelRb.
resbuf* BuildMatList(const TMaterial& mat);

// The material library operations of the grids and the browser. Folders end in a backslash.
// OpenCurMatLib: folder + "MATERIAL.DBF" into g_MatLib; that path becomes the only library name
// of the grids, whether or not it opened. OpenWorkMatLib: into the working set's material library,
// adding folder2's library when it differs. SaveCurMatLib: g_MatLib whole into folder +
// "MATERIAL.DBF" (an emptied library too: its rows are then all marked deleted); false, with the
// reason shown, when the table was not written.
bool OpenCurMatLib(const std::string& folder);
bool OpenWorkMatLib(TWorkSet& ws, const std::string& folder, const std::string& folder2);
bool SaveCurMatLib(const std::string& folder);

// The construction library operations of the grids and the browser. Folders end in a backslash.
// OpenWorkStructLib: folder + "STRUCTURE.DBF" into the working set's construction library (the
// judge list is accepted and not read); with all materials, folder + "MATERIAL.DBF" also becomes
// g_MatLib and the set's material library, and every other visible material library below the
// library root is added to the latter. The set's layers are then linked to its materials and its
// default envelope constructions refreshed. SaveWorkStructLib: the set's construction library whole
// into folder + "STRUCTURE.DBF" (an emptied library too); false, with the reason shown, when the
// table was not written, and for an empty folder.
bool OpenWorkStructLib(TWorkSet& ws, const std::string& folder, CJudgeUsedMatLibCls* judge, bool allMaterials);
bool SaveWorkStructLib(TWorkSet& ws, const std::string& folder);

// The construction library browser on the current construction library: mode 0 browses ("GZK"),
// mode 1 picks. True when a construction was picked and copied into `st` (a door's without layers).
bool SelectStructFromLib(TMatStruct& st, CWnd* parent, int mode);
// The body of "GZK" / "XGZK": the browser, then the material folder follows the construction folder.
void ShowStructLib();
// "GZK" / "XGZK" and "CLK" / "XCLK": the library notice first where the system needs it, else the
// browser at once.
void CmdStructLib();
void CmdMatLib();

// The material library browser on the current material library: mode 0 browses ("CLK"), mode 1
// picks. True when a material was picked and copied into `mat`.
bool SelectMatFromLib(TMaterial& mat, CWnd* parent, int mode);
// "CLK" / "XCLK": the browser, then the construction folder follows the material folder.
void ShowMatLib();
// "ModiCLKCode": the browser in renumbering mode on the current (else the default) library.
void CmdModiCLKCode();
// "GetMatFromLib" (function code 0): a pick from the browser as the five-atom list.
void LispGetMatFromLib();

// "GXGZ" and "GXGZ2": the construction library update, checked and forced; "\n 更新完成!" after an
// update pass. AutoUpdateStructLib: when a library command starts, a replacement an updater was
// stopped in put right (RecoverStructLibBeforeOpening), then the check (update method 1); false when
// the library is not in place (the reason told): the command fails without opening it.
void CmdUpdateStructLib();
void CmdUpdateStructLibForced();
bool AutoUpdateStructLib(bool force);
// The same recovery alone, for the library commands without the update check ("ModiCLKCode").
bool RecoverStructLibForCommand();

// The project construction sheet on a copy of the current working set, opened on the page named
// `pageName` (null: the first), with the library update check; the copy becomes the current working
// set when the sheet ends with OK (true). The help page window is closed afterwards.
bool ShowWorkSheet(CWnd* parent, const char* pageName);
// "GCGZ": the sheet owned by the host's window.
void CmdWorkSheet();
// "CZGZ": the reference building of the standard's trade-off item assembled from the drawing; its
// working set, purged of what the reference building does not use, shown in the sheet on a copy
// that is dropped whatever the user does. ShowRefWorkSheet is the step on the reference building.
void ShowRefWorkSheet(SEBuilding& reference);
void CmdRefWorkSheet();
// "DoWorkStructLibActivePage" (function code 3): the sheet on the page the argument names; nil.
void LispDoWorkStructLibActivePage();
// "GetMatFromWorkMat" (function code 1): a project material chosen in the sheet (the argument: the
// id to preselect) as the nine-atom list, the sheet's working set taken over; nil when cancelled.
void LispGetMatFromWorkMat();

// "EditLib": toggles the editing switch and tells its new state on the command line.
void CmdEditLib();
// "GetMatFromCurMatLib" (function code 2): the argument "id#name"; the first material of the current
// working set's material library with exactly that id and name, as the nine-atom list; nil for
// anything else.
void LispGetMatFromCurMatLib();
