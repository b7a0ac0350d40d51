// CDynObjectTips.h - the tip lines of a drawing object: every palette property of the module that
// applies to it, as its display name and its current value (a choice by its name), read through
// the adapters registered with the host so that the tip shows what the palette would show.
#pragma once

#include "palette/CDynPropSet.h"

#include "draftkernel/SRootEntity.h"

#include <vector>

class AcDbObject;

// The module's object-query function (DraftKernel's AddObjQueryFun): appends the lines of the
// module's holder for the object; always false, so later functions are asked too.
bool QueryObjectTips(const AcDbObject* obj, std::vector<SObjectTip>& tips);

// The lines of one holder's registrations. The sink each property object had before the query is
// connected again afterwards.
void DynQueryTips(CDynPropSet& set, const AcDbObject* obj, std::vector<SObjectTip>& tips);

// The value text of an adapter for an object; false when the value's type has no text (no line).
bool DynTipValueText(IUnknown* adapter, AcDbObjectId id, std::string& text);
