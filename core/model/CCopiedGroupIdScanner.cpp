// CCopiedGroupIdScanner.cpp - construction ids of copied construction groups on the drawing.
#include "model/CCopiedGroupIdScanner.h"

#include "model/SEEnclosure.h"

#include "records/CPrThermoObject.h"
#include "records/CPrWall.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbEntity.h"
#include "cad/AcDbHandle.h"

namespace {

const char* const kHandledGroups[] = {"外墙", "阳台隔墙", "开敞阳台外门", "阳台隔窗", "天窗", "幕墙"};
constexpr const char* kExtWall = "外墙";
constexpr const char* kBalconyWall = "阳台隔墙";
constexpr const char* kGirderGroup1 = "热桥梁";
constexpr const char* kGirderGroup2 = "热桥板";

bool Handled(const std::string& group) {
  for (const char* g : kHandledGroups)
    if (EqualsNoCase(group, g))
      return true;
  return false;
}

} // namespace

long CCopiedGroupIdScanner::NewId(const std::string& group, long id) {
  const std::string& value = m_map[group + StrFormatC("%ld", id)];
  // No copy, or a copy id that is not one whole number: 0, the part keeps its construction.
  int copy = 0;
  return ParseWholeInt(value, copy) ? copy : 0;
}

CBldgScanner::R CCopiedGroupIdScanner::OnEnclosureBegin(SEEnclosure& e) {
  const std::string group = e.GetGroupKey();
  if (!Handled(group))
    return CScanner::kContinue;
  AcDbDatabase* db = m_db ? m_db : acdbWorkingDatabase();
  AcDbObjectId id;
  if (!db || e.GetHandle().empty() || db->getAcDbObjectId(id, false, AcDbHandle(e.GetHandle().c_str())) != Acad::eOk)
    return CScanner::kContinue;
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, id, AcDb::kForWrite) != Acad::eOk || !ent)
    return CScanner::kContinue;
  const bool extWall = EqualsNoCase(group, kExtWall);
  if (!extWall) {
    const long own = CPrThermoObject::GetStructIDFrom(ent);
    if (own > 0)
      if (const long copy = NewId(group, own))
        CPrThermoObject::SetStructIDTo(ent, copy);
  }
  if (extWall || EqualsNoCase(group, kBalconyWall)) {
    const long g1 = CPrWall::GetGirderStructID1(ent);
    if (g1 > 0)
      if (const long copy = NewId(kGirderGroup1, g1))
        CPrWall::SetGirderStructID1(ent, copy);
    const long g2 = CPrWall::GetGirderStructID2(ent);
    if (g2 > 0)
      if (const long copy = NewId(kGirderGroup2, g2))
        CPrWall::SetGirderStructID2(ent, copy);
  }
  ent->close();
  return CScanner::kContinue;
}
