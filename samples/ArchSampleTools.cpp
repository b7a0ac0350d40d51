// ArchSampleTools.cpp - a plug-in that lets the host read and list buildings drawn with the
// architecture entities.
//
// On loading it registers the architecture classes, so drawings opened from then on hold walls,
// openings and spaces instead of proxies. Its command ARCHLIST lists the model-space entities of
// the current drawing, one line each: handle, DXF name, layer and what the entity is (wall length
// and height, opening size and label, space name and area in m², roof face area in m², storey
// numbers of a frame), then the count of entities by DXF name.
#include "base/AdsOut.h"
#include "base/StrFormat.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbEntity.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/AcEdCommandStack.h"
#include "draftkernel/AddCommand.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/TDbCornerWin.h"
#include "draftkernel/TDbFloorFrame.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbRoof.h"
#include "draftkernel/TDbSpace.h"
#include "draftkernel/TDbWall.h"

#include <map>
#include <string>
#include <vector>

namespace {

// An area of mm² in m², cut (not rounded) after two decimals; '.' whatever the machine's locale.
std::string SquareMetres(double mm2) {
  const std::string s = StrFormat("%f", mm2 * 1e-6);
  return s.substr(0, s.find('.') + 3) + "m²";
}

std::string Describe(const AcDbEntity* e) {
  if (const TDbWall* w = TDbWall::cast(e))
    return "墙 长" + std::to_string(static_cast<long>(w->GetLength())) + " 高" +
           std::to_string(static_cast<long>(w->GetHeight())) + " 类别" + std::to_string(w->GetCatalog()) + " 门窗" +
           std::to_string(w->GetOpeningIds().size());
  if (const TDbOpening* o = TDbOpening::cast(e))
    return std::string(o->IsDoor() ? "门 " : "窗 ") + o->GetLabelText() + " " +
           std::to_string(static_cast<long>(o->GetWidth())) + "x" + std::to_string(static_cast<long>(o->GetHeight()));
  if (const TDbCornerWin* c = TDbCornerWin::cast(e))
    return "转角窗 " + c->GetLabelText();
  if (const TDbSpace* s = TDbSpace::cast(e))
    return "空间 " + s->GetName() + " " + SquareMetres(s->GetArea());
  if (const TDbRoof* r = TDbRoof::cast(e))
    return "屋顶 " + SquareMetres(r->GetFaceArea());
  if (const TDbFloorFrame* f = TDbFloorFrame::cast(e))
    return "楼层框 " + f->GetFloorText();
  return "";
}

void CmdArchList() {
  std::vector<AcDbObjectId> ids;
  if (!GetEntityFromDatabase(ids)) {
    adsout << "\n没有打开的图形。";
    return;
  }
  std::map<std::string, int> counts;
  for (AcDbObjectId id : ids) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
      continue;
    const std::string dxf = e->isA()->dxfName();
    ++counts[dxf];
    adsout << "\n" << id.handle().ascii().c_str() << " " << dxf.c_str() << " " << e->layer().c_str() << " "
           << Describe(e).c_str();
    e->close();
  }
  for (const auto& [name, n] : counts)
    adsout << "\n" << name.c_str() << ": " << n;
  adsout << "\n共 " << static_cast<int>(ids.size()) << " 个对象";
}

const ArxCommandTable g_commands[] = {{"ARCHLIST", CmdArchList, 0}};

} // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
  case AcRx::kInitAppMsg:
    acrxDynamicLinker->unlockApplication(appId);
    acrxDynamicLinker->registerAppMDIAware(appId);
    RegisterArchEntities();
    AddCommand("ArchSampleTools", g_commands, 1, 0);
    break;
  case AcRx::kUnloadAppMsg:
    acedRegCmds()->removeGroup("ArchSampleTools");
    break;
  default:
    break;
  }
  return AcRx::kRetOK;
}
