// BridgeModes.cpp - the display flag, the layer state word and the mode functions.
#include "BridgeModes.h"

#include "draftkernel/DrawingSpace.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbConfig.h"

#include "cad/AcAxDocLock.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbLayerTable.h"
#include "cad/AcDbLayerTableRecord.h"
#include "cad/AdsCodes.h"
#include "cad/EdCommandLine.h"
#include "cad/EdLisp.h"
#include "cad/EdRegen.h"
#include "cad/AcutResbuf.h"

#include "ui/CWnd.h"
#include "ui/HostFrame.h"

#include "base/Text.h"

#include <memory>
#include <vector>

namespace {

// Locks the current document while it lives when the code runs outside a command (the application
// context); inside a command the command's own lock serves.
class CAppContextLock {
public:
  CAppContextLock() {
    if (EdCurrentCommand().empty())
      m_lock = std::make_unique<AcAxDocLock>();
  }

private:
  std::unique_ptr<AcAxDocLock> m_lock;
};

std::string CurrentLayerName() {
  resbuf rb{};
  if (acedGetVar("CLAYER", &rb) != RTNORM || rb.restype != RTSTR || rb.resval.rstring == nullptr)
    return std::string();
  std::string name = rb.resval.rstring;
  acutDelString(rb.resval.rstring);
  return name;
}

void GiveFocusToView() {
  if (CWnd* view = acedGetAcadDwgView())
    view->SetFocus();
}

// The switching LISP functions of the two layers.
int SwitchLayer(const char* key) {
  const std::string name = LayerKey2Name(key, 1);
  const int state = GetLayerState(name);
  if (state == 0) {
    acedRetInt(0);
    return RTNORM;
  }
  CAppContextLock lock;
  const bool wasOn = (state & kLayerOn) != 0;
  AssureLayer(name, wasOn ? kLayerOff : kLayerOn);
  RefreshView();
  acedRetInt(wasOn ? 0 : 1);
  return RTNORM;
}

int ReadLayer(const char* key) {
  acedRetInt((GetLayerState(LayerKey2Name(key, 1)) & kLayerOn) != 0 ? 1 : 0);
  return RTNORM;
}

} // namespace

int GetLayerState(const std::string& layerName) {
  AcDbDatabase* db = acdbWorkingDatabase();
  if (db == nullptr || layerName.empty())
    return 0;
  AcDbLayerTable* table = nullptr;
  if (db->getLayerTable(table, AcDb::kForRead) != Acad::eOk)
    return 0;
  AcDbObjectId id;
  const bool found = table->getAt(layerName.c_str(), id) == Acad::eOk && !id.isNull();
  table->close();
  AcDbLayerTableRecord* rec = nullptr;
  if (!found || acdbOpenObject(rec, id, AcDb::kForRead) != Acad::eOk)
    return 0;
  int state = rec->isOff() ? kLayerOff : kLayerOn;
  state += rec->isFrozen() ? kLayerFrozen : kLayerThawed;
  state += rec->isLocked() ? kLayerLocked : kLayerUnlocked;
  if (EqualsNoCase(layerName, CurrentLayerName()))
    state += 64;
  rec->close();
  return state;
}

void RegenMaterialRects() {
  std::vector<AcDbObjectId> ids;
  GetEntByDxf("QEL_RECT", ids);
  if (!ids.empty())
    acdbQueueForRegen(ids.data(), static_cast<int>(ids.size()));
  GiveFocusToView();
}

void RefreshView() {
  if (acedGetAcadDwgView() == nullptr)
    return;
  acedUpdateDisplay();
  GiveFocusToView();
}

int GHBRectMode() {
  CAppContextLock lock;
  std::unique_ptr<TDbConfig> config = GetDwgGlobal(nullptr, 0);
  if (!config) {
    acedRetInt(0);
    return RTERROR;
  }
  acedRetInt(config->IsBitSet(kHBRectModeBit) ? 1 : 0);
  return RTNORM;
}

int SHBRectMode() {
  CAppContextLock lock;
  std::unique_ptr<TDbConfig> config = GetDwgGlobal(nullptr, 1);
  if (!config) {
    acedRetInt(0);
    return RTERROR;
  }
  const bool now = !config->IsBitSet(kHBRectModeBit);
  config->SetBitFlag(kHBRectModeBit, now);
  config->close();
  config.reset();
  acedRetInt(now ? 1 : 0);
  RegenMaterialRects();
  return RTNORM;
}

int GHBBaseLineMode() { return ReadLayer(kHBBaselineLayerKey); }
int SHBBaseLineMode() { return SwitchLayer(kHBBaselineLayerKey); }
int GHBResultMode() { return ReadLayer(kHBResultLayerKey); }
int SHBResultMode() { return SwitchLayer(kHBResultLayerKey); }

bool GetCurLayerOnOffMode(const std::string& layerName) {
  CAppContextLock lock;
  const int state = GetLayerState(layerName);
  return state == 0 || (state & kLayerOn) != 0;
}

int AssureLayerOnOffMode(const std::string& layerName, bool on) {
  CAppContextLock lock;
  const int state = GetLayerState(layerName);
  const bool isOn = (state & kLayerOn) != 0;
  if (state == 0 || isOn == on) {
    acedRetInt(0);
    return RTNORM;
  }
  AssureLayer(layerName, on ? kLayerOn : kLayerOff);
  RefreshView();
  acedRetInt(1);
  return RTNORM;
}

bool GetCurLinearHeatTranResMode() {
  CAppContextLock lock;
  std::unique_ptr<TDbConfig> config = GetDwgGlobal(nullptr, 0);
  return !config || config->IsBitSet(kHBRectModeBit);
}

int AssureLinearHeatTranResMode(bool on) {
  CAppContextLock lock;
  std::unique_ptr<TDbConfig> config = GetDwgGlobal(nullptr, 1);
  if (!config)
    return RTERROR;
  const bool old = config->IsBitSet(kHBRectModeBit);
  if (old != on)
    config->SetBitFlag(kHBRectModeBit, on);
  config->close();
  config.reset();
  if (old != on)
    RegenMaterialRects();
  return RTNORM;
}
