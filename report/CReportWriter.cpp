// CReportWriter.cpp - the report's writer and its reference document.
#include "report/CReportWriter.h"

#include "forms/TemplateFiles.h"
#include "writer/OfficeErrorBox.h"

#include "office/OfficeError.h"
#include "office/WordApp.h"
#include "office/WordDocument.h"
#include "office/WordSelection.h"

#include "base/AppPaths.h"

#include <cctype>

// Copies bookmarked texts from a reference document into the report. CopyReferenceText opens that
// document on first use and pastes through the base writer; the destructor closes it while the
// base class, which gives access to the word processor, still exists.
CReportWriter::~CReportWriter() {
  try {
    CloseReferenceDocument();
  } catch (...) {
    // A destructor lets nothing out; the reference document is dropped with the application.
  }
}

bool CReportWriter::OpenReferenceDocument() {
  if (m_refDoc)
    return true;
  if (m_bRefTried || !App())
    return false;
  // Set before the search, so a file that was not found is not looked for again with each note.
  m_bRefTried = true;
  std::string path;
  if (!FindOfficeFile(kReferenceDocument, path))
    return false;
  m_refDoc = App()->AddDocument(path);
  return m_refDoc != nullptr;
}

void CReportWriter::CopyReferenceText(const std::string& bookmark) {
  if (bookmark.empty())
    return;
  try {
    if (!OpenReferenceDocument())
      return;
    m_refDoc->Activate();
    if (m_refDoc->BookmarkExists(bookmark)) {
      m_refDoc->GetSelection().Select(m_refDoc->BookmarkRange(bookmark));
      m_refDoc->GetSelection().Copy();
      PasteIntoDocument();
    } else if (GetDocument()) {
      GetDocument()->Activate();
    }
  } catch (const office::OfficeError& e) {
    ShowOfficeErrorBox(e);
  }
}

void CReportWriter::CloseReferenceDocument() {
  if (!m_refDoc)
    return;
  // The member is emptied before the close, so if closing throws, a second call finds nothing to
  // close.
  std::shared_ptr<office::Document> doc = std::move(m_refDoc);
  m_refDoc.reset();
  CloseWordDocument(doc.get());
  if (GetDocument() && !GetDocument()->IsClosed())
    GetDocument()->Activate();
}
