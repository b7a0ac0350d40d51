// TestPlugStructPreview.cpp - a plug-in built only for tests: the command "YLCR" puts a fixture
// construction's figure into the current drawing through the construction preview control, as the
// construction library's "插入图中" button does.
//
// It asks the construction's name ("\n构造名称:", Enter: none), previews a construction of two
// layers (240 mm "砖墙" hatched "砖" in colour 1, then 50 mm "保温层" hatched "隔热材料01" in colour 2)
// into a private database and inserts the figure, whose drag the script answers.
#include "app/CStructPreviewCtrl.h"
#include "library/TMatLayer.h"
#include "library/TMaterial.h"
#include "library/TMultiMat.h"

#include "cad/AcDbDatabase.h"
#include "cad/AcEdCommandStack.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/AdsCodes.h"
#include "cad/EdPrompts.h"
#include "draftkernel/AddCommand.h"

#include <string>

namespace {

void CmdInsertPreview() {
  std::string name;
  const int rc = acedGetString(1, "\n构造名称:", name);
  if (rc == RTCAN)
    return;
  if (rc != RTNORM)
    name.clear();
  TMaterial brick("砖墙"), insulation("保温层");
  brick.SetHatch("砖");
  brick.SetColor(1);
  insulation.SetHatch("隔热材料01");
  insulation.SetColor(2);
  TMultiMat layers;
  TMatLayer layer;
  layer.SetMaterial(&brick, false);
  layer.SetThick(240);
  layers.AddTail(layer);
  layer.SetMaterial(&insulation, false);
  layer.SetThick(50);
  layers.AddTail(layer);

  AcDbDatabase privateDb;
  CStructPreviewCtrl preview;
  preview.Initialize(privateDb);
  preview.SetMaterials(layers, name.empty() ? nullptr : name.c_str());
  preview.InsertToCurDb();
}

const ArxCommandTable g_commands[] = {
    {"YLCR", CmdInsertPreview, 0},
};

} // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
  case AcRx::kInitAppMsg:
    acrxDynamicLinker->unlockApplication(appId);
    acrxDynamicLinker->registerAppMDIAware(appId);
    AddCommand("TestPlugStructPreview", g_commands, 1, 0);
    break;
  case AcRx::kUnloadAppMsg:
    acedRegCmds()->removeGroup("TestPlugStructPreview");
    break;
  default:
    break;
  }
  return AcRx::kRetOK;
}
