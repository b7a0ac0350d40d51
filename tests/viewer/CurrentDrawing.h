// CurrentDrawing.h - a drawing made the current document for a test's life, the previous one
// current again afterwards.
#pragma once

#include "draftkernel/ArchEntities.h"

#include "cad/AcApDocManager.h"

#include <string>

namespace scene_test {

class CurrentDrawing {
public:
  // A new drawing, or the drawing file `file`.
  explicit CurrentDrawing(const std::string& file = {}) {
    RegisterArchEntities();
    m_previous = acDocManager->curDocument();
    std::string error;
    m_doc = file.empty() ? acDocManager->newDocument() : acDocManager->openDocument(file, error);
    if (m_doc)
      acDocManager->setCurDocument(m_doc);
  }
  ~CurrentDrawing() {
    if (m_doc)
      acDocManager->closeDocument(m_doc);
    if (m_previous)
      acDocManager->setCurDocument(m_previous);
  }
  CurrentDrawing(const CurrentDrawing&) = delete;
  CurrentDrawing& operator=(const CurrentDrawing&) = delete;
  bool Ok() const { return m_doc != nullptr; }

private:
  AcApDocument* m_previous = nullptr;
  AcApDocument* m_doc = nullptr;
};

} // namespace scene_test
