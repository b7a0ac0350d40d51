// CoreCommands.cpp - the table of EnergyModel's commands and the small handlers that live here.
#include "app/CoreCommands.h"

#include "app/CDocWorkSetMap.h"
#include "app/CGrdKDlg.h"
#include "app/CLinearHeatDlg.h"
#include "app/CurWorkSet.h"
#include "app/EnvelopeFigureCmds.h"
#include "app/GeometryToolCmds.h"
#include "app/IddSchemas.h"
#include "app/ModelOutputCmds.h"
#include "app/RouData.h"
#include "app/StandardLists.h"

#include "foundation/FaceMerge.h"
#include "foundation/FaceMergeSettings.h"
#include "library/SpaceLibCommands.h"
#include "model/ModelSetupCommands.h"
#include "model/PickBuildingOutlineCmd.h"
#include "model/PolyfaceMeshCommands.h"
#include "records/ColumnCommands.h"
#include "rules/util/RuleUtilCommands.h"
#include "settings/GlobalSettingCommands.h"
#include "settings/SEExtShadeSetting.h"
#include "simulation/CExtShadeBySim.h"
#include "simulation/EnergyAnalysisCmds.h"
#include "simulation/ExportEvaluationDataCmd.h"
#include "simulation/ModelStatisticsCmd.h"

#include "base/AdsOut.h"

#include <string>

namespace {

// "bMergeFacesOld": switches between the old and the new merging of face patches.
void MergeFacesOldCmd() {
  adsout << (FlipMergeFacesOld() ? "\n 当前模式：老式合并面片" : "\n 当前模式：新式合并面片");
}

// "InitExtShadeSet": reloads the environment-shading settings; prints nothing.
void InitExtShadeSetCmd() { g_ExtShadeSet.Init(); }

} // namespace

const ArxCommandTable g_CoreCommands[kCoreCommandCount] = {
    {"JN_JZGD", PickBuildingOutlineCmd, 2},
    {"ZRQZ2", MarkThermalBridgeColumnsCmd, 0},
    {"ZFQD", SplitWallsAtColumnsCmd, 0},
    {"FAQ", FaqCmd, 1},
    {"TCWDB", TestModelBuildCmd, 0},
    {"CPJK", ExportEvaluationDataCmd, 0},
    {"NHJS", EnergyEffCalcCmd, 0},
    {"NHFX", EnergyRunCmd, 0},
    {"NHFX2", EnergyEvalCmd, 0},
    {"WHNH", EnergyRunYearCmd, 0},
    {"GCL", ConstructionQuantityCmd, 0},
    {"tOffset", OffsetContourCmd, 0},
    {"TCJZJ", TrimSelfContourCmd, 0},
    {"TZYXS", WindowShadeCoefCmd, 0},
    {"TEXPR", TExprCmd, 0},
    {"TJZMJ", BuildingAreaFiguresCmd, 0},
    {"TWinRatio", WindowRatioFiguresCmd, 0},
    {"TestKD", WallKDFiguresCmd, 0},
    {"TestSC", WindowKSCFiguresCmd, 0},
    {"TestEC", TestECCmd, 0},
    {"TestRep", TestRuleReportCmd, 0},
    {"TestAllRep", TestAllRepCmd, 0},
    {"TWinType", TWinTypeCmd, 0},
    {"TView3d", TView3dCmd, 0},
    {"TEncArea", EnclosureAreaFiguresCmd, 0},
    {"TWDB", TWDBCmd, 0},
    {"AddSp", AddSpaceLibCmd, 0},
    {"ExpSp", ExportSpaceLibCmd, 0},
    {"TDumpWs", DumpWorkSets, 0},
    {"TDumpWsWea", TDumpWsWeaCmd, 0},
    {"ESet", ESetCmd, 0},
    {"InitExtShadeSet", InitExtShadeSetCmd, 0},
    {"WDSSFJ", RoofRoomCodeCmd, 6},
    {"MergeFaces", MergeFacesCmd, 6},
    {"MergeFaces2", MergeFaces2Cmd, 6},
    {"bMergeFaces", MergeFacesSwitchCmd, 6},
    {"bMergeFacesOld", MergeFacesOldCmd, 6},
    {"testBreakPolygon", TestBreakPolygonCmd, 6},
    {"zzm", WhichCmdGroupCmd, 0},
    {"BSWY", WriteIddSchemaHtmlCmd, 0},
    {"QDZZ", WallExtAreaCmd, 0},
    {"DMKZ", CmdGrdK, 0},
    {"XXCRXS", CmdLinearHeatTable, 0},
    {"YTZY", BalconyOverhangCmd, 0},
    {"DCQXSJ", ExportWeaDataCmd, 0},
    {"DMWGCS", MeshFacesUpCmd, 6},
    {"DMWGCX", MeshFacesDownCmd, 6},
    {"DMWGBD", MeshFacesAwayCmd, 6},
    {"DMWGJH", SimplifyPolyfaceMeshCmd, 6},
    {"DMWGFX", AnalysePolyfaceMeshCmd, 6},
    {"GMTJ", ModelStatisticsCmd, 0},
    {"JMGRTL", JMGRTL, 0},
    {"JMFSGRTL", JMFSGRTL, 0},
    {"FJMFSGRTL", FJMFSGRTL, 0},
    {"NXJG", EnergyResultCmd, 0},
    {"HJZYSim", HJZYSim, 0},
    {"MNZY", MnzyCmd, 0},
    {"ExpDebugInfo", ExpDebugInfoCmd, 0},
    {"NXJSDia", NXJSDiaCmd, 0},
    {"ClearRouExtR", ClearRouExtRCmd, 0},
    {"RestoreRouExtR", RestoreRouExtRCmd, 0},
    {"AllowMixRoof", AllowMixRoofCmd, 0},
};
