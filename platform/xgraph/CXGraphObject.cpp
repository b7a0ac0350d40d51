// CXGraphObject.cpp - the registry of living chart objects.
#include "xgraph/CXGraphObject.h"

#include <unordered_set>

namespace {
// The chart objects alive in the process; touched only by the thread of the chart windows.
std::unordered_set<const void*>& Living() {
  static std::unordered_set<const void*> living;
  return living;
}
} // namespace

CXGraphObject::CXGraphObject() { Living().insert(static_cast<const void*>(this)); }

CXGraphObject::~CXGraphObject() { Living().erase(static_cast<const void*>(this)); }

CXGraphObject* CXGraphObject::FromHandle(const void* handle) {
  if (!handle || !Living().contains(handle))
    return nullptr;
  return static_cast<CXGraphObject*>(const_cast<void*>(handle));
}
