// EdLisp.cpp - LISP functions: definitions, calls by name, arguments and results.
#include "cad/EdLisp.h"

#include "cad/AcApDocManager.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/EdLispRegistry.h"

#include <string>
#include <vector>

namespace {

// One call in progress (calls may nest: a function may call another).
struct Frame {
  int code = 0;
};

std::vector<Frame> g_frames;

} // namespace

int acedDefun(const char* name, int funcCode) {
  if (!name || !*name)
    return RTERROR;
  EdLispFunctions().define(curDoc(), name, funcCode, acrxDynamicLinker->runningApp());
  return RTNORM;
}

int acedUndef(const char* name, int funcCode) {
  if (!name)
    return RTERROR;
  return EdLispFunctions().undefine(curDoc(), name, funcCode) ? RTNORM : RTERROR;
}

int acedGetFunCode() { return g_frames.empty() ? RTERROR : g_frames.back().code; }
