// ModelContext.cpp - the model's slot for its context and the queries that go through it.
#include "model/ModelContext.h"

#include <limits>

TContextSlot<IModelContext> g_ModelContext("model");

double GetExtWallKLimit(SEBuilding* building) {
  IModelContext* context = g_ModelContext.Get("the standard's external-wall K limit");
  return context ? context->ExtWallKLimit(building) : std::numeric_limits<double>::quiet_NaN();
}

bool GetClosedBalcPerformValues(SEBuilding& building, std::vector<SBalcPerformValue>& values) {
  IModelContext* context = g_ModelContext.Get("the closed-balcony check item's values");
  return context && context->ClosedBalcPerformValues(building, values);
}

IShadeCache* NewModelShadeCache() {
  IModelContext* context = g_ModelContext.Get("a new environment-shading cache");
  return context ? context->NewShadeCache() : nullptr;
}

double GetIndoorDewPoint() {
  IModelContext* context = g_ModelContext.Get("the indoor air's dew point");
  return context ? context->IndoorDewPoint() : std::numeric_limits<double>::quiet_NaN();
}

std::unique_ptr<IModelContext::IRoomNameFilter> NewOpenAreaRoomFilter() {
  IModelContext* context = g_ModelContext.Get("the openable-area item's room filter");
  return context ? context->NewOpenAreaFilter() : nullptr;
}
