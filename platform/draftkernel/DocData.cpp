// DocData.cpp - the per-document data, dropped with documents that are no longer open.
#include "draftkernel/DocData.h"

#include "cad/AcApDocManager.h"

#include <algorithm>
#include <map>
#include <memory>

namespace {
std::map<const AcApDocument*, std::unique_ptr<SDocData>> g_docData;
} // namespace

SDocData* GetCurDocData() {
  if (acDocManager == nullptr)
    return nullptr;
  AcApDocument* doc = acDocManager->curDocument();
  // A closed document's data goes, so that a later document at the same address starts afresh.
  const std::vector<AcApDocument*> open = acDocManager->documents();
  for (auto it = g_docData.begin(); it != g_docData.end();)
    it = std::find(open.begin(), open.end(), it->first) == open.end() ? g_docData.erase(it) : std::next(it);
  if (doc == nullptr)
    return nullptr;
  std::unique_ptr<SDocData>& data = g_docData[doc];
  if (!data)
    data = std::make_unique<SDocData>();
  return data.get();
}
