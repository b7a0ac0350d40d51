// WordApp.h - the word-processor application: its documents, the active one and its selection.
//
// Stands in for the automation object "Word.Application". There is no window: a document "shown
// to the user" is a file, written when the host's commands have run (RunningPrograms.h). Create()
// answers null when the program counts as not installed (OfficePrograms.h), so callers show their
// own message. Members fail by raising OfficeError.
#pragma once

#include "office/DatePicture.h"
#include "office/WordDocument.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace office {

class WordApp {
public:
  static std::unique_ptr<WordApp> Create();
  WordApp();
  ~WordApp();
  WordApp(const WordApp&) = delete;
  WordApp& operator=(const WordApp&) = delete;

  // Documents.Add: a new document from a template (a .dotx/.docx package; the legacy names ".dot"
  // and ".doc" find the package of the same name), or a blank one; it becomes the active document.
  std::shared_ptr<Document> AddDocument(const std::string& templatePath = {});
  // Documents.Open: the document at `path`, to be saved back there.
  std::shared_ptr<Document> OpenDocument(const std::string& path);
  int DocumentCount() const { return static_cast<int>(m_documents.size()); }
  std::shared_ptr<Document> DocumentItem(int index) const; // 1-based, in order of opening
  std::shared_ptr<Document> ActiveDocument() const;
  // The active document's selection; OfficeError when no document is open.
  Selection& GetSelection();

  bool Visible() const { return m_visible; }
  void SetVisible(bool visible) { m_visible = visible; }
  // Options.DefaultFilePath(documents folder).
  std::string DefaultFilePath() const { return m_defaultFilePath; }
  void SetDefaultFilePath(const std::string& folder) { m_defaultFilePath = folder; }

  // Closes every document without saving (0) or saving those with a path (-1).
  void Quit(int saveChanges = 0);

  // The date InsertDateTime writes: this program's clock when one is set, else the office
  // programs' clock (office::Today).
  void SetClock(std::function<CivilDate()> clock) { m_clock = std::move(clock); }
  CivilDate Today() const { return m_clock ? m_clock() : office::Today(); }

  // Used by Document.
  void SetActiveDocument(Document* doc);
  void Forget(Document* doc);

private:
  std::shared_ptr<Document> Adopt(std::shared_ptr<Document> doc);

  std::vector<std::shared_ptr<Document>> m_documents;
  Document* m_active = nullptr;
  bool m_visible = false;
  std::string m_defaultFilePath;
  int m_nextNumber = 1;
  std::function<CivilDate()> m_clock;
};

// Copy and paste of documents go through the process's clipboard (base/Clipboard.h) under this
// format name: a copy replaces the clipboard's content, so emptying the clipboard (or a copy of
// another kind) leaves nothing to paste.
inline constexpr const char* kWordFragmentFormat = "WordFragment";
// Puts a copy of the fragment on the clipboard (an empty fragment empties it).
void OfficeClipboardCopy(const WordFragment& fragment);
// The fragment on the clipboard, null when it holds none.
std::shared_ptr<const WordFragment> OfficeClipboardFragment();

} // namespace office
