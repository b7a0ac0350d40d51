// ObjectHooks.cpp - the edit and object-query functions of the modules, and the host requests
// they answer.
#include "draftkernel/ObjectHooks.h"

#include "cad/AcDbObject.h"
#include "cad/AcDbOpened.h"
#include "cad/EdObjectRequests.h"

#include <algorithm>

namespace {

std::vector<ObjEditFun> g_editFuns;
std::vector<ObjQueryFun> g_queryFuns;

// Answers the host's requests while some function is registered, and only then: the handlers
// point into this library, which may go with the last module that uses it.
void SyncHostHandlers() {
  if (g_editFuns.empty() && g_queryFuns.empty()) {
    EdSetObjectEditHandler(nullptr);
    EdSetObjectTipHandler(nullptr);
    return;
  }
  EdSetObjectEditHandler([](AcDbObjectId id) { return EditObjectByHooks(id, false); });
  EdSetObjectTipHandler([](AcDbObjectId id) {
    std::vector<std::pair<std::string, std::string>> lines;
    for (const SObjectTip& t : QueryObjectTipsByHooks(id))
      lines.emplace_back(t.label, t.value);
    return lines;
  });
}

template <class F> bool AddTo(std::vector<F>& funs, F fun) {
  if (fun == nullptr || std::find(funs.begin(), funs.end(), fun) != funs.end())
    return false;
  funs.push_back(fun);
  SyncHostHandlers();
  return true;
}

template <class F> bool RemoveFrom(std::vector<F>& funs, F fun) {
  const auto it = std::find(funs.begin(), funs.end(), fun);
  if (it == funs.end())
    return false;
  funs.erase(it);
  SyncHostHandlers();
  return true;
}

} // namespace

bool AddObjEditFun(ObjEditFun fun) { return AddTo(g_editFuns, fun); }
bool RemoveObjEditFun(ObjEditFun fun) { return RemoveFrom(g_editFuns, fun); }
bool AddObjQueryFun(ObjQueryFun fun) { return AddTo(g_queryFuns, fun); }
bool RemoveObjQueryFun(ObjQueryFun fun) { return RemoveFrom(g_queryFuns, fun); }

bool EditObjectByHooks(AcDbObjectId id, bool flag) {
  // A copy: a function may add or remove functions while it runs.
  const std::vector<ObjEditFun> funs = g_editFuns;
  for (ObjEditFun f : funs)
    if (f(id, flag))
      return true;
  return false;
}

std::vector<SObjectTip> QueryObjectTipsByHooks(AcDbObjectId id) {
  std::vector<SObjectTip> tips;
  AcDbObject* raw = nullptr;
  if (acdbOpenObject(raw, id, AcDb::kForRead) != Acad::eOk)
    return tips;
  AcDbOpened<AcDbObject> obj(raw);
  if (const auto* root = dynamic_cast<const SRootEntity*>(obj.get()))
    root->GetObjTips(tips);
  const std::vector<ObjQueryFun> funs = g_queryFuns;
  for (ObjQueryFun f : funs)
    if (f(obj.get(), tips))
      break;
  return tips;
}
