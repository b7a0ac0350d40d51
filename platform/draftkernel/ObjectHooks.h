// ObjectHooks.h - the functions that modules give the library for objects of the drawing: edit
// functions (what editing an object, by a double-click say, does) and object-query functions (the
// tip lines of the object under the cursor).
//
// Functions are kept in the order they were added; adding one that is there already changes
// nothing. An edit request asks the edit functions in that order until one answers true (handled).
// A tip request lists the tips of a library entity itself (SRootEntity::GetObjTips) and then asks
// the query functions in order; each may append lines, and the first that answers true ends the
// request. While any function is registered the library answers the host's edit and tip requests
// (EdObjectRequests.h); when the last goes, it stops answering them.
#pragma once

#include "draftkernel/SRootEntity.h"

#include "cad/AcDbObjectId.h"

#include <vector>

class AcDbObject;

// Edit function. `flag` set: only tell whether the function handles the object (true), showing
// and changing nothing; clear: edit it. True when the object is the function's.
using ObjEditFun = bool (*)(AcDbObjectId id, bool flag);
// Object-query function: appends its tip lines for the object (open for read); true ends the
// request.
using ObjQueryFun = bool (*)(const AcDbObject* obj, std::vector<SObjectTip>& tips);

// True when added (false for null or one already there).
bool AddObjEditFun(ObjEditFun fun);
// True when it was there.
bool RemoveObjEditFun(ObjEditFun fun);
bool AddObjQueryFun(ObjQueryFun fun);
bool RemoveObjQueryFun(ObjQueryFun fun);

// The edit request of an object: true when some edit function handled it.
bool EditObjectByHooks(AcDbObjectId id, bool flag = false);
// The tip lines of an object; empty when it cannot be opened.
std::vector<SObjectTip> QueryObjectTipsByHooks(AcDbObjectId id);
