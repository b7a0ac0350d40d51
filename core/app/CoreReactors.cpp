// CoreReactors.cpp - the document and editor reactors of EnergyModel and the reloads on activation.
#include "app/CoreReactors.h"

#include "app/CDocWorkSetMap.h"
#include "app/CurWorkSet.h"

#include "records/CWorkSetRoomTypes.h"
#include "simulation/ApplyStdStructsToDwg.h"
#include "settings/CEGlobalSetting.h"
#include "settings/COutWeaData.h"
#include "settings/CSettingGroupList.h"
#include "settings/CStdSubPath.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/AcDbEntity.h"
#include "cad/AcEditor.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbWall.h"

#include "base/AppPaths.h"
#include "base/Text.h"

#include <string>
#include <string_view>
#include <vector>

CCoreDocReactor g_CoreDocReactor;
CCoreEditorReactor g_CoreEditorReactor;

namespace {

// The extended option bit that tells the calculations the linear bridges come from the drawn node
// table (thermal method 5).
constexpr int kNodeTableBridges = 16;
constexpr int kNodeTableMethod = 5;

// The files a drawing's folder holds of its project, saved with the drawing.
constexpr const char* kSavedWithDrawings[] = {"qel_workset.ws", "qel_workset.ws.bak"};

// The standard file `name` under "SYS\STD\" (label 0) or "SYS\STE\" (label 1), else in the
// standard's sub-folder there. The name comes from the project's file: it may not leave the folder.
bool FindStandardFile(const std::string& name, int label, std::string& path) {
  return FindStdFolderFile(name, name, label, path);
}

void ForEachOpenSettingGroups(const std::function<void(CSettingGroupList&)>& f) {
  ForEachWorkSet([&](TWorkSet& ws) {
    f(ws.m_curEnvSetting.GetSettingGroupList());
    return true;
  });
}

} // namespace

bool IsDrawingFileName(const char* fileName) { return fileName && AcApDocManager::isDrawingFileName(fileName); }

void ReloadForWorkSet(TWorkSet& ws) {
  CVesStdSetting& std = CVesStdSetting::g_stdSet;
  std::string path;
  if (FindStandardFile(ws.GetStdName(), 0, path)) {
    std.LoadFromFile(path);
    if (veskSet.IsTARN()) {
      std::string overlay;
      if (FindStandardFile(ws.GetSteName(), 1, overlay))
        std.LoadFromFileNoReset(overlay);
    }
    COutWeaData::gs_OutWea.Init(std.GetWeatherParamFile().c_str());
    ws.m_curEnvSetting.UpdCurStdQxcs();
    ws.m_linearThermalSet.InitFrom(&std);
    ws.m_linearThermalSet.AdjustDivideType();
  } else {
    std = CVesStdSetting();
    std.EnsureDefaultKeyAlias();
  }
  if (ws.GetThermalMethod() == kNodeTableMethod)
    std.SetOtherExtFlag(kNodeTableBridges, 1);
  // The fixed room types of the standard just applied, then the working set's copies of them with
  // its overrides.
  LoadFixedTypes();
  if (CWorkSetRoomTypes* roomTypes = CWorkSetRoomTypes::HolderOf(&ws))
    roomTypes->RefreshFixedTypes(&ws);
  ws.m_structLib.AutoCalKD();
}

int QueueSpacesForRegen(AcDbDatabase* db) {
  std::vector<AcDbObjectId> ids;
  GetEntByDxf("QEL_SPACE", ids, 0, db);
  int count = 0;
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* space = nullptr;
    if (acdbOpenObject(space, id, AcDb::kForWrite) != Acad::eOk)
      continue;
    if (space->recordGraphicsModified() == Acad::eOk)
      ++count;
    space->close();
  }
  return count;
}

namespace {

// Opens each model-space entity of the DXF name for write and synchronises it; how many were.
template <class T>
int SyncEntities(AcDbDatabase* db, const char* dxfName) {
  std::vector<AcDbObjectId> ids;
  GetEntByDxf(dxfName, ids, 0, db);
  int count = 0;
  for (const AcDbObjectId& id : ids) {
    T* ent = nullptr;
    // One entity another command holds open is left as it is; the others still follow.
    if (acdbOpenObject(ent, id, AcDb::kForWrite) != Acad::eOk)
      continue;
    if (ent->SynchronizeVeskData() == Acad::eOk)
      ++count;
    ent->close();
  }
  return count;
}

} // namespace

int SyncWallOpeningData(AcDbDatabase* db) {
  if (db == nullptr)
    return 0;
  return SyncEntities<TDbWall>(db, "QEL_WALL") + SyncEntities<TDbOpening>(db, "QEL_OPENING");
}

void CCoreDocReactor::documentActivated(AcApDocument* doc) {
  g_BalcFixup.partition = false;
  g_BalcFixup.fromDefaults = false;
  // The id map then holds only the copies that opening this drawing's project makes: the copies
  // made for another project must not re-point this drawing's construction ids.
  g_BalcFixup.idMap.clear();
  TWorkSet* ws = ActivateDocWorkSet(doc);
  if (!ws)
    return;
  ReloadForWorkSet(*ws);
  // A project whose file did not load takes its unchanged form once its reloads are done.
  g_DocWorkSets.NoteActivated(ws);
  // Rooms draw their type's colour and name: redraw them with the types just loaded.
  QueueSpacesForRegen(doc->database());
  // The project's file lacked the balcony partition group, which opening it copied from the
  // external walls: the drawing's elements of the copied groups get the copies' construction ids.
  if (g_BalcFixup.partition)
    ApplyStdStructsToDwg(g_BalcFixup.idMap);
}

void CCoreDocReactor::documentToBeDestroyed(AcApDocument* doc) { ReleaseDocWorkSet(doc); }

void CCoreEditorReactor::saveComplete(AcDbDatabase* db, const char* fileName) {
  if (!IsDrawingFileName(fileName))
    return;
  SyncWallOpeningData(db);
  if (AcApDocument* doc = acDocManager->document(db))
    SaveDocWorkSet(doc);
}

void AddCoreReactors() {
  acDocManager->addReactor(&g_CoreDocReactor);
  acedEditor->addReactor(&g_CoreEditorReactor);
  // The project file and its backup are saved with the drawings of their folder, as one step.
  for (const char* name : kSavedWithDrawings)
    acDocManager->addSaveCompanion(name);
  CSettingGroupList::s_pfnForEachOpen = ForEachOpenSettingGroups;
}

void RemoveCoreReactors() {
  acDocManager->removeReactor(&g_CoreDocReactor);
  acedEditor->removeReactor(&g_CoreEditorReactor);
  for (const char* name : kSavedWithDrawings)
    acDocManager->removeSaveCompanion(name);
  if (CSettingGroupList::s_pfnForEachOpen == ForEachOpenSettingGroups)
    CSettingGroupList::s_pfnForEachOpen = nullptr;
  FreeAllWorkSets();
}
