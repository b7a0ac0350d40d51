// DrawingLookup.cpp - open drawings by file name; id lists into selection sets.
#include "model/DrawingLookup.h"

#include "base/Text.h"
#include "cad/AcApDocManager.h"
#include "cad/AcDbObjectId.h"
#include "draftkernel/PickSet.h"

void IdListToPickSet(const XList<AcDbObjectId>& ids, PickSet& set) {
  set.Clear();
  for (int i = 0; i < ids.Length(); ++i)
    set.Add(ids[i]);
}

AcDbDatabase* FindOpenDocDatabase(const char* name) {
  if (!name || !acDocManager)
    return nullptr;
  for (AcApDocument* doc : acDocManager->documents())
    if (doc && EqualsNoCase(doc->fileName(), name))
      return doc->database();
  return nullptr;
}
