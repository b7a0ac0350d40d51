// DocData.cpp - the per-document data, dropped when its document is destroyed.
#include "draftkernel/DocData.h"

#include "cad/AcApDocManager.h"
#include "cad/AcApDocManagerReactor.h"

#include <map>
#include <memory>

namespace {

std::map<const AcApDocument*, std::unique_ptr<SDocData>> g_docData;

// Drops a document's data with the document, so that a later document made at the same address
// starts from the defaults.
class CDocDataReactor final : public AcApDocManagerReactor {
public:
  void documentToBeDestroyed(AcApDocument* doc) override { g_docData.erase(doc); }
};

void WatchDocuments() {
  // Made once and kept for the life of the process: the document manager calls it until the end.
  static CDocDataReactor* reactor = [] {
    auto* r = new CDocDataReactor;
    acDocManager->addReactor(r);
    return r;
  }();
  (void)reactor;
}

} // namespace

SDocData* GetCurDocData() {
  if (acDocManager == nullptr)
    return nullptr;
  AcApDocument* doc = acDocManager->curDocument();
  if (doc == nullptr)
    return nullptr;
  WatchDocuments();
  std::unique_ptr<SDocData>& data = g_docData[doc];
  if (!data)
    data = std::make_unique<SDocData>();
  return data.get();
}
