// DrawingLookup.cpp - open drawings by file name; id lists into selection sets.
#include "model/DrawingLookup.h"

#include "base/AppPaths.h"
#include "base/Text.h"
#include "cad/AcApDocManager.h"
#include "cad/AcutWcMatch.h"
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

AcApDocument* FindOpenStoreyDocument(const std::string& file) {
  if (!acDocManager)
    return nullptr;
  if (AcApDocument* doc = acDocManager->findDocument(file))
    return doc;
  const std::string name = PathFileName(file);
  for (AcApDocument* doc : acDocManager->documents())
    if (doc && WcMatch(PathFileName(doc->fileName()), name, true) && PathFileName(doc->fileName()).size() == name.size())
      return doc;
  return nullptr;
}
