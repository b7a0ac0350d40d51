// AcApDocManager.h - the open documents, the current one, their locks, files and reactors.
//
// Opening or making a document makes it current and active, tells the reactors (created, then
// activated) and sends every loaded module kLoadDwgMsg for it. Closing one tells the reactors
// (to be destroyed), sends kUnloadDwgMsg with it current, drops its LISP functions and frees its
// drawing; the last document left becomes active. Saving writes the drawing whole through the
// drawing store and then tells the editor's reactors (saveComplete). Failures are status values;
// nothing is half done.
//
// A drawing file (".dwx" or ".dwg") and the files modules keep with it in its folder (their names
// given by addSaveCompanion) are saved as one step: the drawing is written beside its file, the
// reactors write their files beside theirs into the document's saveSet(), and then all of them are
// put in place through one journal of the folder (FileSetReplace.h). A reactor that cannot write its
// file refuses the set, and the save fails with nothing of it in place. A save stopped at any point
// leaves the old files or the new ones, all of them: the next open of a drawing of that folder, and
// the next save into it, complete a save whose journal was written or remove what a save stopped
// before its journal left, and say which on the command line.
//
// Two sessions (two runs of the program, or another program) may have one drawing file. A document
// keeps what its file was when it was opened or last saved (FileStamp.h: its stamp and the digest of
// its bytes). A save of the document's own file (a save by its name, a SAVEAS naming it, the save at
// the end of a run) compares the file on disk with it under the folder's lock, once the drawing is
// staged: a file only touched, copied over with the same bytes, gone, or holding what this save
// writes loses nothing; any other is another save's, and the save is refused naming the file and
// that save's time - nothing of its set is written, the drawing stays in memory as changed as it
// was, and a SAVEAS to another name saves it. A SAVEAS onto another file replaces it as asked.
#pragma once

#include "cad/AcApDocument.h"
#include "cad/EdCodes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AcApDocManagerReactor;
class AcApDrawingStore;
class AcDbDatabase;

class AcApDocManager {
public:
  AcApDocManager();
  ~AcApDocManager();
  AcApDocManager(const AcApDocManager&) = delete;
  AcApDocManager& operator=(const AcApDocManager&) = delete;

  AcApDocument* curDocument() const { return m_current; }
  AcApDocument* mdiActiveDocument() const { return m_active; }
  int documentCount() const { return static_cast<int>(m_docs.size()); }
  // Open documents in the order they were opened.
  std::vector<AcApDocument*> documents() const;
  AcApDocument* document(const AcDbDatabase* db) const;
  // The open document of a file, matching the path without regard to ASCII case; null when none.
  AcApDocument* findDocument(std::string_view fileName) const;

  // Makes a document current (and, when asked, active); with a lock mode other than kNone it is
  // locked too. eInvalidInput for a document that is not open.
  Acad::ErrorStatus setCurDocument(AcApDocument* doc, AcAp::DocLockMode mode = AcAp::kNone, bool activate = false);
  Acad::ErrorStatus activateDocument(AcApDocument* doc);
  Acad::ErrorStatus lockDocument(AcApDocument* doc, AcAp::DocLockMode mode = AcAp::kWrite);
  // eNotApplicable when the document holds no lock.
  Acad::ErrorStatus unlockDocument(AcApDocument* doc);
  // Resource scopes of the modules: kept as a stack, nothing to look up in it on this host.
  Acad::ErrorStatus pushResourceHandle(void* handle);
  Acad::ErrorStatus popResourceHandle();

  // The host's document functions, also called from the application context.
  Acad::ErrorStatus appContextNewDocument(const char* templateName = nullptr);
  Acad::ErrorStatus appContextOpenDocument(const char* fileName);
  Acad::ErrorStatus closeDocument(AcApDocument* doc);

  // The same with the document and the error text (for the host's messages).
  AcApDocument* newDocument();
  // An open document of that file is activated instead of being opened twice.
  AcApDocument* openDocument(const std::string& fileName, std::string& error);
  // Saves under the document's file; an untitled document has none and fails.
  bool saveDocument(AcApDocument* doc, std::string& error);
  // Saves under a new path, which becomes the document's file.
  bool saveDocumentAs(AcApDocument* doc, const std::string& fileName, std::string& error);
  // Closes every document, the last opened first.
  void closeAll();

  // A plain file name saved with the drawings of a folder (see above); a module adds its names when
  // it loads and removes them when it unloads.
  void addSaveCompanion(const std::string& name);
  void removeSaveCompanion(const std::string& name);
  // Whether a save of drawings may name the file in its journal: a drawing file or a companion.
  bool isSavedWithDrawings(const std::string& name) const;
  // Whether a file name (or path) ends in ".dwx" or ".dwg" (any case).
  static bool isDrawingFileName(std::string_view name);
  // Puts right what a save stopped half way left in `folder` and says so on the command line.
  void finishInterruptedSave(const std::string& folder);
  // Puts right, as finishInterruptedSave does, every folder a save of drawings of a program that is
  // gone was writing in (a SAVEAS into a folder no drawing is opened from again included): each save
  // names its folder in the user's record of saves under way ("drawing-saves" in the user's cache
  // folder) while it writes there. Done by itself once per program, before its first drawing is
  // opened or made.
  void finishSavesElsewhere();
  // Called after each step of a save of a drawing file: each file written beside its target, the
  // journal written, each file put in place, the journal removed (tests stop the process there).
  void setSaveStepHook(std::function<void()> hook) { m_saveStep = std::move(hook); }

  void addReactor(AcApDocManagerReactor* reactor);
  void removeReactor(AcApDocManagerReactor* reactor);

  // The store that makes, reads and saves drawings (the caller keeps it alive); null restores the
  // default one.
  void setDrawingStore(AcApDrawingStore* store);
  AcApDrawingStore* drawingStore() const { return m_store; }

private:
  AcApDocument* adopt(AcDbDatabase* db, const std::string& fileName, bool untitled,
                      std::optional<SFileState> onDisk = std::nullopt);
  // Under the folder's lock, before a save of the document's own file puts anything in place: false
  // with `error` naming the other save when the file on disk is no longer the one this session
  // opened or last saved, nor holds what this save writes (`written`, the digest of the staged
  // drawing).
  bool meetOtherSave(AcApDocument* doc, const std::string& path, const std::string& real,
                     std::optional<uint64_t> written, std::string& error);
  // After a save put the drawing in place at `real`: the file this session knows there now.
  void notePlaced(AcApDocument* doc, const std::string& real, std::optional<SFileState> staged);
  bool isOpen(const AcApDocument* doc) const;
  template <class F> void eachReactor(F f);

  std::vector<std::unique_ptr<AcApDocument>> m_docs;
  AcApDocument* m_current = nullptr;
  AcApDocument* m_active = nullptr;
  std::vector<AcApDocManagerReactor*> m_reactors;
  std::vector<void*> m_resources;
  AcApDrawingStore* m_store = nullptr;
  int m_untitledCount = 0;
  std::vector<std::string> m_saveCompanions;
  std::function<void()> m_saveStep;
  bool m_savesElsewhereDone = false;
};

AcApDocManager* acDocManagerPtr();
#define acDocManager (acDocManagerPtr())
// The current document (null when none is open).
AcApDocument* curDoc();
