// RecordsContext.cpp - the records' slot for their context and the queries that go through it.
#include "records/RecordsContext.h"

TContextSlot<IRecordsContext> g_RecordsContext("records");

int RecordsIsAnHuiStd() {
  IRecordsContext* context = g_RecordsContext.Get("whether the project lies in Anhui");
  return context ? context->IsAnHuiStd() : 0;
}

bool RecordsSetSpaceWallsByStairUsage(AcDbEntity* space, const std::string& newUsage, const std::string& oldUsage) {
  IRecordsContext* context = g_RecordsContext.Get("the walls of a space following its usage");
  if (!context)
    return false;
  context->SetSpaceWallsByStairUsage(space, newUsage, oldUsage);
  return true;
}
