// EdLisp.cpp - LISP functions: definitions, calls by name, arguments and results.
#include "cad/EdLisp.h"

#include "cad/AcApDocManager.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/EdLispRegistry.h"

#include "cad/AcutResbuf.h"

#include <string>
#include <vector>

namespace {

// One call in progress (calls may nest: a function may call another).
struct Frame {
  int code = 0;
  resbuf* args = nullptr;   // owned copy
  resbuf* result = nullptr; // owned until handed to the caller
};

std::vector<Frame> g_frames;

// Sets the result of the innermost call, taking ownership of `rb`.
int SetResult(resbuf* rb) {
  if (g_frames.empty()) {
    acutRelRb(rb);
    return RTERROR;
  }
  acutRelRb(g_frames.back().result);
  g_frames.back().result = rb;
  return RTNORM;
}

// Calls a defined function with an owned copy of its arguments; the result goes to *result.
void Call(const EdLispRegistry::Function& f, resbuf* args, resbuf** result) {
  g_frames.push_back(Frame{f.code, args, nullptr});
  acrxDynamicLinker->sendMessage(f.app, AcRx::kInvkSubrMsg);
  Frame done = g_frames.back();
  g_frames.pop_back();
  acutRelRb(done.args);
  if (result)
    *result = done.result;
  else
    acutRelRb(done.result);
}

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

resbuf* acedGetArgs() { return g_frames.empty() ? nullptr : g_frames.back().args; }

int acedRetList(const resbuf* rb) {
  if (g_frames.empty())
    return RTERROR;
  return SetResult(acutDupRb(rb));
}

int acedRetNil() { return g_frames.empty() ? RTERROR : SetResult(nullptr); }
int acedRetVoid() { return g_frames.empty() ? RTERROR : SetResult(nullptr); }
int acedRetT() { return g_frames.empty() ? RTERROR : SetResult(acutNewRb(RTT)); }

int acedRetInt(int value) {
  if (g_frames.empty())
    return RTERROR;
  resbuf* rb = acutNewRb(RTLONG);
  rb->resval.rlong = value;
  return SetResult(rb);
}

int acedRetReal(ads_real value) {
  if (g_frames.empty())
    return RTERROR;
  resbuf* rb = acutNewRb(RTREAL);
  rb->resval.rreal = value;
  return SetResult(rb);
}

int acedRetStr(const char* value) {
  if (g_frames.empty() || !value)
    return RTERROR;
  return SetResult(acutBuildList(RTSTR, value, 0));
}

int acedInvoke(const resbuf* args, resbuf** result) {
  if (result)
    *result = nullptr;
  if (!args || args->restype != RTSTR || !args->resval.rstring)
    return RTERROR;
  const EdLispRegistry::Function* found = EdLispFunctions().find(curDoc(), args->resval.rstring);
  if (!found)
    return RTERROR;
  const EdLispRegistry::Function f = *found; // the call may change the table
  Call(f, acutDupRb(args->rbnext), result);
  return RTNORM;
}

bool EdRunLispCommand(const char* name) {
  if (!name || !*name)
    return false;
  const EdLispRegistry::Function* found = EdLispFunctions().find(curDoc(), std::string("C:") + name);
  if (!found)
    return false;
  const EdLispRegistry::Function f = *found;
  Call(f, nullptr, nullptr);
  return true;
}

bool EdLispFunctionDefined(const char* name) {
  return name && EdLispFunctions().find(curDoc(), name) != nullptr;
}
