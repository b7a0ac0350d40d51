// AcApDocManagerReactor.h - notifications of the document manager.
//
// A reactor added to the document manager hears when documents are created, become the active
// one, and are about to be destroyed. Every notification does nothing unless overridden.
#pragma once

class AcApDocument;

class AcApDocManagerReactor {
public:
  virtual ~AcApDocManagerReactor() = default;
  virtual void documentCreated(AcApDocument*) {}
  virtual void documentActivated(AcApDocument*) {}
  virtual void documentToBeDestroyed(AcApDocument*) {}
};
