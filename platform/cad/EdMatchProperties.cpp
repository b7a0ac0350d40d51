// EdMatchProperties.cpp - the built-in matching module and its command.
#include "cad/EdMatchProperties.h"

#include "cad/AcDbEntity.h"
#include "cad/AcDbMatchProperties.h"
#include "cad/AcEdCommandStack.h"
#include "cad/AcRxService.h"
#include "cad/EdCommandLine.h"
#include "cad/EdSelection.h"

#include "base/AdsOut.h"
#include "base/Text.h"

#include <string>
#include <vector>

namespace {

bool g_loaded = false;

// The host's own matching: layer and colour.
class CHostMatchProperties final : public AcDbMatchProperties {
public:
  void copyProperties(AcDbEntity* source, AcDbEntity* target, unsigned int) const override {
    if (!source || !target || source == target)
      return;
    if (!source->layerId().isNull())
      target->setLayer(source->layerId());
    target->setColorIndex(source->colorIndex());
  }
};

CHostMatchProperties* HostMatch() {
  static CHostMatchProperties host;
  return &host;
}

void CmdMatchProp() {
  ads_name ent;
  ads_point pt;
  AcDbObjectId sourceId;
  const int rc = acedEntSel("\n选择源对象: ", ent, pt);
  if (rc != RTNORM || acdbGetObjectId(sourceId, ent) != Acad::eOk) {
    if (rc != RTCAN)
      EdSetCommandFailed();
    return;
  }
  ads_name ss;
  const int src = acedSSGet(nullptr, nullptr, nullptr, nullptr, ss);
  if (src != RTNORM) {
    if (src != RTCAN)
      EdSetCommandFailed();
    return;
  }
  std::vector<AcDbObjectId> targets;
  EdObjectsOfAnswer("ss=" + std::to_string(ss[0]), targets);
  acedSSFree(ss);
  int matched = 0;
  for (const AcDbObjectId& id : targets) {
    if (id == sourceId)
      continue;
    AcDbEntity* source = nullptr;
    if (acdbOpenObject(source, sourceId, AcDb::kForRead) != Acad::eOk) {
      adsout << "\n源对象无法打开。\n";
      EdSetCommandFailed();
      return;
    }
    AcDbEntity* target = nullptr;
    if (acdbOpenObject(target, id, AcDb::kForWrite) != Acad::eOk) {
      source->close();
      adsout << "\n对象 " << id.handle().ascii() << " 无法打开，未匹配。";
      continue;
    }
    if (auto* match = AcDbMatchProperties::cast(target->isA()->queryX(AcDbMatchProperties::desc()))) {
      match->copyProperties(source, target, kEdMatchFlagsAll);
      ++matched;
    }
    target->close();
    source->close();
  }
  adsout << "\n已匹配 " << matched << " 个对象。\n";
}

void LoadMatchModule() {
  AcRxService::desc();
  if (!acrxServiceAt("MatchProperties"))
    acrxServiceAtPut("MatchProperties", new AcRxService());
  AcRxClass* entity = AcDbEntity::desc();
  if (!entity->getX(AcDbMatchProperties::desc()))
    entity->addX(AcDbMatchProperties::desc(), HostMatch());
  // The host's command, in the module's own group and owned by no plug-in, whoever loads it.
  if (AcEdCommandStack* stack = acedRegCmds()) {
    void* previous = stack->registeringApp();
    stack->setRegisteringApp(nullptr);
    stack->addCommand("ACMATCH", "MATCHPROP", "MATCHPROP", ACRX_CMD_MODAL, CmdMatchProp);
    stack->setRegisteringApp(previous);
  }
  g_loaded = true;
}

} // namespace

bool EdLoadBuiltinModule(const char* fileName) {
  if (!fileName || !EqualsNoCase(fileName, kEdMatchModuleName))
    return false;
  if (!g_loaded)
    LoadMatchModule();
  return true;
}

bool EdMatchModuleLoaded() { return g_loaded; }

void EdUnloadMatchModule() {
  if (!g_loaded)
    return;
  if (AcEdCommandStack* stack = acedRegCmds())
    stack->removeGroup("ACMATCH");
  acrxServiceAtPut("MatchProperties", nullptr);
  AcRxClass* entity = AcDbEntity::desc();
  if (entity->getX(AcDbMatchProperties::desc()) == HostMatch())
    entity->delX(AcDbMatchProperties::desc());
  g_loaded = false;
}
