// CPrDormer.cpp - dormer construction ids and their values.
#include "records/CPrDormer.h"

#include "records/EntityXData.h"

#include "cad/AcDbEntity.h"

#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

namespace {
constexpr const char* kWallApp = "QEL_DORMER_WALL_STRUCT_ID";
constexpr const char* kRoofApp = "QEL_DORMER_ROOF_STRUCT_ID";
constexpr const char* kWinApp = "QEL_DORMER_WIN_STRUCT_ID";
constexpr const char* kWallGroup = "外墙";
constexpr const char* kRoofGroup = "屋顶";
constexpr const char* kWinGroup = "外窗";

TMatStruct* Applied(int id, const char* group) {
  TWorkSet* ws = GetCurWorkSetPtr();
  return ws ? ws->m_structLib.GetAppliedStruct(id, group) : nullptr;
}
} // namespace

void CPrDormer::SetWallStructId(AcDbEntity* entity, int id) { WriteXDataShort(entity, kWallApp, id); }
void CPrDormer::SetRoofStructId(AcDbEntity* entity, int id) { WriteXDataShort(entity, kRoofApp, id); }
void CPrDormer::SetWinStructId(AcDbEntity* entity, int id) { WriteXDataShort(entity, kWinApp, id); }
int CPrDormer::GetWallStructId(const AcDbEntity* entity) { return ReadXDataShort(entity, kWallApp, -1); }
int CPrDormer::GetRoofStructId(const AcDbEntity* entity) { return ReadXDataShort(entity, kRoofApp, -1); }
int CPrDormer::GetWinStructId(const AcDbEntity* entity) { return ReadXDataShort(entity, kWinApp, -1); }

double CPrDormer::GetWallStructK(const AcDbEntity* entity) {
  TMatStruct* s = Applied(GetWallStructId(entity), kWallGroup);
  return s ? s->GetUValue(0) : 0.0;
}
double CPrDormer::GetWallStructD(const AcDbEntity* entity) {
  TMatStruct* s = Applied(GetWallStructId(entity), kWallGroup);
  return s ? s->GetDValue() : 0.0;
}
double CPrDormer::GetRoofStructK(const AcDbEntity* entity) {
  TMatStruct* s = Applied(GetRoofStructId(entity), kRoofGroup);
  return s ? s->GetUValue(0) : 0.0;
}
double CPrDormer::GetRoofStructD(const AcDbEntity* entity) {
  TMatStruct* s = Applied(GetRoofStructId(entity), kRoofGroup);
  return s ? s->GetDValue() : 0.0;
}
double CPrDormer::GetWinStructK(const AcDbEntity* entity) {
  TMatStruct* s = Applied(GetWinStructId(entity), kWinGroup);
  return s ? s->GetUValue(0) : 0.0;
}
double CPrDormer::GetWinStructSC(const AcDbEntity* entity) {
  TMatStruct* s = Applied(GetWinStructId(entity), kWinGroup);
  return s ? s->GetSC() : 0.0;
}
