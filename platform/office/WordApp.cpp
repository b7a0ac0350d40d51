// WordApp.cpp - the word-processor application object.
#include "office/WordApp.h"

#include "office/OfficeError.h"
#include "office/OfficePrograms.h"

#include "base/AppPaths.h"
#include "base/Clipboard.h"
#include "base/Text.h"

#include <algorithm>

namespace office {

std::unique_ptr<WordApp> WordApp::Create() {
  if (!IsProgramInstalled(OfficeProgram::Word))
    return nullptr;
  return std::make_unique<WordApp>();
}

WordApp::WordApp() = default;

// Callers may still hold shared pointers to the documents, so a document can outlive this object;
// detaching cuts its link back before the application goes.
WordApp::~WordApp() {
  for (auto& d : m_documents)
    d->DetachFromApp();
}

// New and opened documents both end here, once loading has succeeded: a template that raises
// leaves the list and the active document as they were.
std::shared_ptr<Document> WordApp::Adopt(std::shared_ptr<Document> doc) {
  m_documents.push_back(doc);
  m_active = doc.get();
  return doc;
}

std::shared_ptr<Document> WordApp::AddDocument(const std::string& templatePath) {
  auto doc = std::make_shared<Document>(this);
  if (!templatePath.empty()) {
    doc->LoadTemplate(templatePath);
    doc->SetAttachedTemplate(ResolvePath(templatePath));
  }
  // New documents are numbered as the word processor numbers them ("文档1", "文档2" ...).
  doc->SetName("文档" + std::to_string(m_nextNumber++));
  return Adopt(doc);
}

std::shared_ptr<Document> WordApp::OpenDocument(const std::string& path) {
  auto doc = std::make_shared<Document>(this);
  doc->LoadTemplate(path);
  doc->SetFullName(Document::SavePathFor(ResolvePath(path), EndsWithNoCase(path, ".dot") ? 1 : 16));
  doc->SetName(PathFileName(doc->FullName()));
  return Adopt(doc);
}

std::shared_ptr<Document> WordApp::DocumentItem(int index) const {
  if (index < 1 || index > DocumentCount())
    throw OfficeError("Documents.Item(" + std::to_string(index) + "): no such document");
  return m_documents[index - 1];
}

// m_active is a bare pointer. Looking it up in the list gives the caller shared ownership and
// turns a null or unlisted pointer into an OfficeError.
std::shared_ptr<Document> WordApp::ActiveDocument() const {
  for (const auto& d : m_documents)
    if (d.get() == m_active)
      return d;
  throw OfficeError("ActiveDocument: no document is open");
}

Selection& WordApp::GetSelection() { return ActiveDocument()->GetSelection(); }

void WordApp::SetActiveDocument(Document* doc) { m_active = doc; }

void WordApp::Forget(Document* doc) {
  auto it = std::find_if(m_documents.begin(), m_documents.end(),
                         [&](const auto& d) { return d.get() == doc; });
  if (it == m_documents.end())
    return;
  // The erase may release the last reference, so from here on doc is compared as an address and
  // not followed.
  m_documents.erase(it);
  if (m_active == doc)
    m_active = m_documents.empty() ? nullptr : m_documents.back().get();
}

void WordApp::Quit(int saveChanges) {
  // Close() calls back into Forget(), which shortens the list, so the loop takes the current last
  // document instead of iterating. An error while saving leaves the failing document and the
  // earlier ones open.
  while (!m_documents.empty())
    m_documents.back()->Close(saveChanges);
  m_visible = false;
}

void OfficeClipboardCopy(const WordFragment& fragment) {
  ClipboardReplace(kWordFragmentFormat, fragment.empty() ? nullptr : std::make_shared<const WordFragment>(fragment));
}

std::shared_ptr<const WordFragment> OfficeClipboardFragment() {
  return std::static_pointer_cast<const WordFragment>(ClipboardItem(kWordFragmentFormat));
}

} // namespace office
