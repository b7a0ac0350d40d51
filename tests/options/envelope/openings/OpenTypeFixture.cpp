// OpenTypeFixture.cpp - the drawing and project of the opening-type tests.
#include "OpenTypeFixture.h"

#include "openings/COpenTypeDlg.h"

#include "app/CurWorkSet.h"
#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "records/CPrDoor.h"
#include "records/CPrRoom.h"
#include "records/CPrThermoObject.h"
#include "records/CPrWindow.h"
#include "settings/CCurEnvSetting.h"

#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/TDbWall.h"

#include <numbers>

namespace openingtest {

namespace {

// The door and window groups of the project's library, with their constructions' ids 10g+1 and
// 10g+2 for the group at place g.
const char* const kGroups[] = {"外窗", "阳台隔窗", "幕墙",     "天窗", "阳台外窗", "外门",
                               "开敞阳台外门", "封闭阳台门", "户门", "内门"};

int GroupPlace(const std::string& group) {
  for (int g = 0; g < static_cast<int>(std::size(kGroups)); ++g)
    if (group == kGroups[g])
      return g + 1;
  return 0;
}

} // namespace

int StructIdOf(const std::string& group, int which) { return 10 * GroupPlace(group) + which; }

std::string StructNameOf(const std::string& group, int which) { return group + (which == 1 ? "甲" : "乙"); }

void OpenTypeDrawing::SetUp() {
  RegisterArchEntities();
  m_std = std::make_unique<ScopedValue<CVesStdSetting>>(CVesStdSetting::g_stdSet, CVesStdSetting());
  CVesStdSetting::g_stdSet.EnsureDefaultKeyAlias();
  m_previous = acDocManager->curDocument();
  m_doc = acDocManager->newDocument();
  ASSERT_NE(m_doc, nullptr);
  acDocManager->setCurDocument(m_doc);
  m_prevWs = GetCurWorkSet();
  m_ws.m_curEnvSetting.SetAngle(std::numbers::pi / 2); // north straight up: walls face as drawn
  m_ws.m_curEnvSetting.SetAutoCompassAng(0);
  // A public project without a room type list keeps the usages stored in the rooms as they are.
  m_ws.m_curEnvSetting.SetProjectType(CCurEnvSetting::PT_PUBLIC);
  m_ws.m_structLib.Clear();
  for (const char* name : kGroups) {
    auto* group = new TItemGroup(name);
    group->SetParent(&m_ws.m_structLib);
    for (int which : {1, 2}) {
      auto* st = new TMatStruct(StructNameOf(name, which));
      st->SetIdText(std::to_string(StructIdOf(name, which)));
      st->SetParent(group);
      group->AddTail(st);
    }
    m_ws.m_structLib.AddTail(group);
  }
  SetCurWorkSet(&m_ws);
  m_builder = std::make_unique<BuildingBuilder>(*m_doc->database());
}

void OpenTypeDrawing::TearDown() {
  DestroyOpenTypeDlg();
  m_builder.reset();
  SetCurWorkSet(m_prevWs);
  if (m_doc)
    acDocManager->closeDocument(m_doc);
  if (m_previous)
    acDocManager->setCurDocument(m_previous);
  m_std.reset();
}

AcDbObjectId OpenTypeDrawing::Space(double x, double y, Side kind, AcDbObjectId wall) {
  if (kind == Side::kOutside)
    return AcDbObjectId();
  const AcDbObjectId id = m_builder->AddSpace(MakeRectPoly(x, y, 6000.0, 3000.0), "房间", 0, 3000.0, {wall});
  const char* usage = kind == Side::kClosedBalcony ? "封闭阳台" : kind == Side::kStair ? "楼梯间" : nullptr;
  if (usage)
    WithWrite(id, [&](AcDbEntity* e) { CPrRoom::SetUsing(e, usage); });
  return id;
}

AcDbObjectId OpenTypeDrawing::Wall(double x, double y, int code, Side left, Side right) {
  const int outside = right == Side::kOutside ? 1 : left == Side::kOutside ? 0 : -1;
  const AcDbObjectId wall = m_builder->AddWall(XPoint(x, y), XPoint(x + 6000.0, y), code, 3000.0, 240.0, outside);
  Space(x, y, left, wall);
  Space(x, y - 3000.0, right, wall);
  // A stair room's usage moves its walls between codes 1 and 3: the wall keeps the code asked for.
  WithWrite(wall, [&](AcDbEntity* e) { TDbWall::cast(e)->SetCatalog(code); });
  return wall;
}

AcDbObjectId OpenTypeDrawing::Window(AcDbObjectId wall, double along, double width, double height,
                                     const std::string& label, int kind) {
  return m_builder->AddWindow(wall, along, width, height, 900.0, label, kind);
}

AcDbObjectId OpenTypeDrawing::Door(AcDbObjectId wall, double along, const std::string& label, int doorType) {
  const AcDbObjectId id = m_builder->AddDoor(wall, along, 600.0, 2100.0, label);
  WithWrite(id, [&](AcDbEntity* e) { CPrDoor::SetDoorType(e, doorType); });
  return id;
}

void OpenTypeDrawing::SetStruct(AcDbObjectId id, long structId) {
  WithWrite(id, [&](AcDbEntity* e) { tagPrThermoObject::SetStructIDTo(e, structId); });
}

long OpenTypeDrawing::GetStruct(AcDbObjectId id) {
  long structId = -2;
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForRead) == Acad::eOk) {
    structId = tagPrThermoObject::GetStructIDFrom(e);
    e->close();
  }
  return structId;
}

void OpenTypeDrawing::SetCurtain(AcDbObjectId id, int on) {
  WithWrite(id, [&](AcDbEntity* e) { CPrWindow::SetIsCurtain(e, on); });
}

int OpenTypeDrawing::GetCurtain(AcDbObjectId id) {
  int on = -1;
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForRead) == Acad::eOk) {
    on = CPrWindow::GetIsCurtain(e);
    e->close();
  }
  return on;
}

} // namespace openingtest
