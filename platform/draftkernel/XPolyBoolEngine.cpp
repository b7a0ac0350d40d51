// XPolyBoolEngine.cpp - the slot holding the polygon boolean engine in use.
#include "draftkernel/XPolyBoolEngine.h"

#include "draftkernel/CurveGraphBoolEngine.h"

namespace {

std::unique_ptr<XPolyBoolEngine>& Installed() {
  static std::unique_ptr<XPolyBoolEngine> engine;
  return engine;
}

} // namespace

XPolyBoolEngine& GetPolyBoolEngine() {
  static CurveGraphBoolEngine builtIn;
  return Installed() ? *Installed() : builtIn;
}

std::unique_ptr<XPolyBoolEngine> SetPolyBoolEngine(std::unique_ptr<XPolyBoolEngine> engine) {
  std::unique_ptr<XPolyBoolEngine> previous = std::move(Installed());
  Installed() = std::move(engine);
  return previous;
}
