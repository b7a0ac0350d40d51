// AcApDocManager.cpp - open documents, their files, locks and reactors.
#include "cad/AcApDocManager.h"

#include "cad/AcApDocManagerReactor.h"
#include "cad/AcApDrawingStore.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcEditor.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/EdLispRegistry.h"
#include "cad/EdProgressMeter.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "base/FileSetReplace.h"
#include "base/FileStamp.h"
#include "base/Text.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <unistd.h>

namespace {

// Drawings are databases read from and saved to `.dwx` files.
class DwxDrawingStore : public AcApDrawingStore {
public:
  AcDbDatabase* create() override { return new AcDbDatabase(true); }
  bool read(const std::string& path, AcDbDatabase*& db, std::string& error) override {
    // Saves of this drawing that were killed mid-write left their temporary files beside it, and so
    // did other writes of the suite into its folder (a report's document): those bearing the suite's
    // proof go once their writer is gone.
    RemoveStaleTempFiles(path);
    std::string real;
    if (FollowLinks(path, real))
      RemoveKilledTempFiles(PathFolder(real));
    auto fresh = std::make_unique<AcDbDatabase>(false);
    if (fresh->readDwgFile(path.c_str()) != Acad::eOk) {
      error = fresh->lastError().empty() ? path + "：图形文件读不出来" : fresh->lastError();
      return false;
    }
    db = fresh.release();
    return true;
  }
  bool save(AcDbDatabase* db, const std::string& path, std::string& error) override {
    if (!db) {
      error = path + "：没有要保存的图形";
      return false;
    }
    if (IsReadOnlyFile(path)) {
      error = "图形文件 " + path + " 是只读的，不能保存。";
      return false;
    }
    if (db->saveAs(path.c_str()) != Acad::eOk) {
      error = db->lastError().empty() ? path + "：图形文件无法写入" : db->lastError();
      return false;
    }
    return true;
  }
  void rename(AcDbDatabase* db, const std::string& path) override {
    if (db)
      db->setFileName(path);
  }
  int modification(const AcDbDatabase* db) const override { return db ? db->dbmod() : 0; }
  void setModification(AcDbDatabase* db, int value) override {
    if (db)
      db->setDbmod(value);
  }
  void destroy(AcDbDatabase* db) override {
    if (db && acdbWorkingDatabase() == db)
      acdbSetWorkingDatabase(nullptr);
    delete db;
  }
  void makeWorking(AcDbDatabase* db) override { acdbSetWorkingDatabase(db); }
};

DwxDrawingStore g_dwxStore;

// The journal of a save of drawings, a hidden file of the drawing's folder.
constexpr const char* kSaveJournal = ".drawing-save.journal";

// The user's record of the folders saves of drawings are writing in: a line "<process id>\t<folder>"
// a save, from before its first file is staged until its set is in place or discarded.
std::string SavesRecord() {
  const std::string cache = GetUserCacheFolder();
  return cache.empty() ? std::string() : cache + "drawing-saves";
}

// Adds (or takes out) this process's line for `folder`; with `gone`, takes out instead the lines of
// processes that have ended and answers their folders.
std::vector<std::string> NoteSaveFolder(const std::string& folder, bool add, bool gone = false) {
  std::vector<std::string> found;
  const std::string record = SavesRecord();
  if (record.empty())
    return found;
  FolderLock lock(PathFolder(record), FolderLock::kWait);
  std::string text;
  ReadFileBytes(record, text);
  const std::string mine = std::to_string(::getpid()) + "\t" + folder;
  std::vector<std::string> lines;
  for (const std::string& line : Split(text, "\n", false)) {
    const size_t tab = line.find('\t');
    if (tab == std::string::npos || tab == 0)
      continue; // a damaged line names no save
    if (gone) {
      const pid_t pid = static_cast<pid_t>(std::strtol(line.c_str(), nullptr, 10));
      if (pid > 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH) {
        found.push_back(line.substr(tab + 1));
        continue;
      }
    } else if (line == mine) {
      continue;
    }
    lines.push_back(line);
  }
  if (add)
    lines.push_back(mine);
  if (lines.empty())
    std::remove(record.c_str());
  else
    WriteFileAtomic(record, Join(lines, "\n") + "\n");
  return found;
}

} // namespace

AcApDocManager* acDocManagerPtr() {
  static AcApDocManager manager;
  return &manager;
}

AcApDocument* curDoc() { return acDocManagerPtr()->curDocument(); }

AcApDocManager::AcApDocManager() : m_store(&g_dwxStore) {}

AcApDocManager::~AcApDocManager() {
  // The process ends: free the drawings without messages (modules may be gone already).
  for (auto& d : m_docs)
    m_store->destroy(d->m_db);
}

void AcApDocManager::setDrawingStore(AcApDrawingStore* store) { m_store = store ? store : &g_dwxStore; }

std::vector<AcApDocument*> AcApDocManager::documents() const {
  std::vector<AcApDocument*> out;
  for (const auto& d : m_docs)
    out.push_back(d.get());
  return out;
}

AcApDocument* AcApDocManager::document(const AcDbDatabase* db) const {
  if (!db)
    return nullptr;
  for (const auto& d : m_docs)
    if (d->m_db == db)
      return d.get();
  return nullptr;
}

AcApDocument* AcApDocManager::findDocument(std::string_view fileName) const {
  for (const auto& d : m_docs)
    if (EqualsNoCase(d->m_fileName, fileName))
      return d.get();
  return nullptr;
}

bool AcApDocManager::isOpen(const AcApDocument* doc) const {
  return doc && std::any_of(m_docs.begin(), m_docs.end(), [&](const auto& d) { return d.get() == doc; });
}

template <class F> void AcApDocManager::eachReactor(F f) {
  for (AcApDocManagerReactor* r : std::vector<AcApDocManagerReactor*>(m_reactors))
    if (std::find(m_reactors.begin(), m_reactors.end(), r) != m_reactors.end())
      f(r);
}

Acad::ErrorStatus AcApDocManager::setCurDocument(AcApDocument* doc, AcAp::DocLockMode mode, bool activate) {
  if (!isOpen(doc))
    return Acad::eInvalidInput;
  m_current = doc;
  m_store->makeWorking(doc->m_db);
  if (mode != AcAp::kNone)
    lockDocument(doc, mode);
  if (activate)
    return activateDocument(doc);
  return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::activateDocument(AcApDocument* doc) {
  if (!isOpen(doc))
    return Acad::eInvalidInput;
  m_current = doc;
  m_store->makeWorking(doc->m_db);
  if (m_active != doc) {
    m_active = doc;
    eachReactor([&](AcApDocManagerReactor* r) { r->documentActivated(doc); });
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::lockDocument(AcApDocument* doc, AcAp::DocLockMode mode) {
  if (!isOpen(doc))
    return Acad::eInvalidInput;
  ++doc->m_lockCount;
  doc->m_lockMode = mode;
  return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::unlockDocument(AcApDocument* doc) {
  if (!isOpen(doc))
    return Acad::eInvalidInput;
  if (doc->m_lockCount == 0)
    return Acad::eNotApplicable;
  --doc->m_lockCount;
  return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::pushResourceHandle(void* handle) {
  m_resources.push_back(handle);
  return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::popResourceHandle() {
  if (m_resources.empty())
    return Acad::eNotApplicable;
  m_resources.pop_back();
  return Acad::eOk;
}

AcApDocument* AcApDocManager::adopt(AcDbDatabase* db, const std::string& fileName, bool untitled,
                                    std::optional<SFileState> onDisk) {
  auto doc = std::unique_ptr<AcApDocument>(new AcApDocument());
  doc->m_db = db;
  doc->m_fileName = fileName;
  doc->m_untitled = untitled;
  doc->m_onDisk = std::move(onDisk);
  AcApDocument* d = doc.get();
  m_docs.push_back(std::move(doc));
  eachReactor([&](AcApDocManagerReactor* r) { r->documentCreated(d); });
  activateDocument(d);
  acrxDynamicLinker->sendToAll(AcRx::kLoadDwgMsg);
  return d;
}

AcApDocument* AcApDocManager::newDocument() {
  if (!m_savesElsewhereDone)
    finishSavesElsewhere();
  AcDbDatabase* db = m_store->create();
  return adopt(db, "Drawing" + std::to_string(++m_untitledCount) + ".dwx", true);
}

AcApDocument* AcApDocManager::openDocument(const std::string& fileName, std::string& error) {
  const std::string path = ResolvePath(fileName);
  if (AcApDocument* open = findDocument(path)) {
    activateDocument(open);
    return open;
  }
  if (!m_savesElsewhereDone)
    finishSavesElsewhere();
  // A save of this folder stopped half way is completed or undone before anything of it is read.
  std::string real;
  if (isDrawingFileName(path) && FollowLinks(path, real))
    finishInterruptedSave(PathFolder(real));
  // What the file is, taken before it is read: a file another program puts in place during the read
  // shows as a change at the next save, never the other way round.
  std::optional<SFileState> onDisk;
  if (SFileState state; ReadFileState(path, state))
    onDisk = state;
  AcDbDatabase* db = nullptr;
  if (!m_store->read(path, db, error))
    return nullptr;
  return adopt(db, path, false, std::move(onDisk));
}

Acad::ErrorStatus AcApDocManager::appContextNewDocument(const char*) {
  newDocument();
  return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::appContextOpenDocument(const char* fileName) {
  if (!fileName || !*fileName)
    return Acad::eInvalidInput;
  std::string error;
  return openDocument(fileName, error) ? Acad::eOk : Acad::eFileNotFound;
}

bool AcApDocManager::saveDocument(AcApDocument* doc, std::string& error) {
  if (!isOpen(doc)) {
    error = "no such document";
    return false;
  }
  if (doc->m_untitled) {
    error = std::string(doc->m_fileName) + ": an untitled drawing needs a file name";
    return false;
  }
  return saveDocumentAs(doc, doc->m_fileName, error);
}

bool AcApDocManager::saveDocumentAs(AcApDocument* doc, const std::string& fileName, std::string& error) {
  if (!isOpen(doc)) {
    error = "no such document";
    return false;
  }
  const std::string path = ResolvePath(fileName);
  std::string real;
  if (!isDrawingFileName(path) || !FollowLinks(path, real) || !isDrawingFileName(real)) {
    // Not a drawing file: written alone, and nothing is saved with it.
    if (!m_store->save(doc->m_db, path, error))
      return false;
    doc->m_fileName = path;
    doc->m_untitled = false;
    doc->m_onDisk.reset();
    doc->m_pendingDigest.reset();
    acedEditor->notifySaveComplete(doc->m_db, path.c_str());
    return true;
  }
  if (IsReadOnlyFile(path)) {
    error = "图形文件 " + path + " 是只读的，不能保存。";
    return false;
  }
  const std::string folder = PathFolder(real);
  // A save under the document's own file (QSAVE, or SAVEAS naming it) is compared with what this
  // session opened or last saved; a SAVEAS onto another file replaces it as the user asked.
  std::string ownReal;
  const bool ownFile = !doc->m_untitled && (EqualsNoCase(path, doc->m_fileName) ||
                                            (FollowLinks(doc->m_fileName, ownReal) && ownReal == real));
  // A large drawing takes a while: the drawing written, the files saved with it, all put in place.
  EdProgressScope progress(("正在保存图形 " + PathFileName(path)).c_str(), 3);
  finishInterruptedSave(folder);
  // The drawing and what the reactors save with it go beside their files first, then in place
  // together.
  FileSetWriter set(folder + kSaveJournal, FolderLock::kTry);
  if (!set.Locked()) {
    error = "文件夹 " + folder + " 正由另一个程序保存，请稍后再保存。";
    return false;
  }
  set.m_afterStage = m_saveStep;
  // Named while the save writes there: a program killed meanwhile leaves its next start the folder
  // to put right, wherever its next drawing is.
  NoteSaveFolder(folder, true);
  struct SDone {
    const std::string& folder;
    ~SDone() {
      if (!FileExists(folder + kSaveJournal)) // a journal left for the next open keeps the folder named
        NoteSaveFolder(folder, false);
    }
  } done{folder};
  auto write = [&](const std::string& staged, std::string& why) { return m_store->save(doc->m_db, staged, why); };
  // A save that puts nothing in place leaves the drawing as changed as it was, under its own name.
  const int modification = m_store->modification(doc->m_db);
  const std::string previousName = doc->m_fileName;
  const bool untitled = doc->m_untitled;
  const auto unsaved = [&] {
    if (!untitled)
      m_store->rename(doc->m_db, previousName);
    m_store->setModification(doc->m_db, modification);
  };
  if (!set.Stage(path, write, &error)) {
    unsaved();
    return false;
  }
  // Under the folder's lock, so no save of another session gets in between the compare and the
  // renames.
  std::optional<uint64_t> written;
  SFileState staged;
  if (ReadFileState(set.StagedOf(path), staged))
    written = staged.digest;
  if (ownFile && !meetOtherSave(doc, path, real, written, error)) {
    unsaved();
    return false; // the staged files go with the set: nothing of this save is written
  }
  progress.Move(1);
  m_store->rename(doc->m_db, path);
  doc->m_fileName = path;
  doc->m_untitled = false;
  doc->m_saveSet = &set;
  acedEditor->notifySaveComplete(doc->m_db, path.c_str());
  doc->m_saveSet = nullptr;
  progress.Move(2);
  std::function<void(int)> step;
  if (m_saveStep)
    step = [this](int) { m_saveStep(); };
  std::string why;
  // A file the reactors could not write refuses the set: the drawing is not put in place without it.
  const bool refused = set.Refused();
  if (!set.Commit(&why, step)) {
    error = "图形 " + path + " 未能保存：" + why;
    const bool journalLeft = !refused && FileExists(folder + kSaveJournal);
    if (refused)
      error += "；图形及与它一同保存的文件都保持原样";
    else if (journalLeft)
      error += "（下次打开或保存该文件夹的图形时完成）";
    if (!ownFile) {
      // The document goes by the new name now: its next save compares with the file found there.
      doc->m_onDisk.reset();
      if (SFileState found; ReadFileState(real, found))
        doc->m_onDisk = found;
    }
    // A journal left puts this save's drawing in place later: then that file is this session's.
    doc->m_pendingDigest = journalLeft ? written : std::nullopt;
    m_store->setModification(doc->m_db, modification);
    return false;
  }
  notePlaced(doc, real, written ? std::optional<SFileState>(staged) : std::nullopt);
  progress.Move(3);
  return true;
}

bool AcApDocManager::meetOtherSave(AcApDocument* doc, const std::string& path, const std::string& real,
                                   std::optional<uint64_t> written, std::string& error) {
  if (!doc->m_onDisk)
    return true; // nothing known of the file to compare with
  const SFileState& known = *doc->m_onDisk;
  SFileStamp now;
  if (!ReadFileStamp(real, now))
    return true; // no file there now: nothing of another save to lose
  if (known.settled && now == known.stamp)
    return true;
  const std::string other = "图形文件 " + path + " 在本次打开之后已被其他会话保存（" + FileSaveTime(real) + "）";
  const std::string keep = "，本次保存未写入，与它一同保存的文件也未写入；本图仍在内存中，请用 SAVEAS 另存为其他文件名";
  SFileState disk;
  std::string why;
  if (!ReadFileState(real, disk, &why)) {
    error = "图形文件 " + path + " 无法与本次打开时比较（" + why + "）" + keep;
    return false;
  }
  // Touched, or copied over with the same bytes: nothing of another save is there. The stamp read
  // now tells the next change once it has settled.
  if (disk.stamp.size == known.stamp.size && disk.digest == known.digest) {
    doc->m_onDisk = disk;
    return true;
  }
  if (doc->m_pendingDigest && disk.digest == *doc->m_pendingDigest) {
    // This session's earlier save, put in place after all (its journal completed later).
    doc->m_onDisk = disk;
    doc->m_pendingDigest.reset();
    return true;
  }
  // Another save that wrote the very drawing this one writes: nothing of it is lost.
  if (written && disk.digest == *written)
    return true;
  error = other + keep;
  return false;
}

void AcApDocManager::notePlaced(AcApDocument* doc, const std::string& real, std::optional<SFileState> staged) {
  doc->m_pendingDigest.reset();
  doc->m_onDisk.reset();
  if (!staged) {
    // What was written could not be read back: the file put in place is taken as this save's.
    if (SFileState found; ReadFileState(real, found))
      doc->m_onDisk = found;
    return;
  }
  // The rename keeps the staged file's inode, size and modification time; a file found there of any
  // other is not this save's, and the next save finds it changed.
  SFileState placed = *staged;
  SFileStamp now;
  if (ReadFileStamp(real, now) && now.dev == staged->stamp.dev && now.ino == staged->stamp.ino &&
      now.size == staged->stamp.size && now.mtime == staged->stamp.mtime)
    placed.stamp = now;
  // Just renamed: its change time is now, so the stamp alone does not tell a later change.
  placed.settled = false;
  doc->m_onDisk = placed;
}

void AcApDocManager::addSaveCompanion(const std::string& name) {
  if (std::find(m_saveCompanions.begin(), m_saveCompanions.end(), name) == m_saveCompanions.end())
    m_saveCompanions.push_back(name);
}

void AcApDocManager::removeSaveCompanion(const std::string& name) { std::erase(m_saveCompanions, name); }

bool AcApDocManager::isSavedWithDrawings(const std::string& name) const {
  return isDrawingFileName(name) ||
         std::find(m_saveCompanions.begin(), m_saveCompanions.end(), name) != m_saveCompanions.end();
}

bool AcApDocManager::isDrawingFileName(std::string_view name) {
  if (name.size() < 4)
    return false;
  const std::string_view ext = name.substr(name.size() - 4);
  return EqualsNoCase(ext, ".dwg") || EqualsNoCase(ext, ".dwx");
}

void AcApDocManager::finishInterruptedSave(const std::string& folder) {
  // Another program saving into the folder right now (it may wait on its user) is left to finish:
  // what lies there is its own, and no wait is made for it.
  FolderLock lock(folder, FolderLock::kTry);
  if (!lock.Held())
    return;
  const std::string journal = folder + kSaveJournal;
  const FileSetNames allowed = [this](const std::string& name) { return isSavedWithDrawings(name); };
  std::vector<std::string> completed;
  std::string error;
  if (!FinishFileSetReplace(journal, allowed, &error, &completed)) {
    adsout << "\n 上次保存在中途停止，其记录未能处理，文件未改动：" << error;
    return;
  }
  if (!completed.empty())
    adsout << "\n 上次保存在中途停止：已按其记录完成那次保存，" << Join(completed, "、") << " 都是那次保存的新内容。";
  std::vector<std::string> kept;
  const std::vector<std::string> removed = RemoveFileSetLeftovers(journal, allowed, &kept);
  if (!removed.empty())
    adsout << "\n 上次保存在中途停止：已删除未写完的 " << Join(removed, "、") << "，原有文件仍是那次保存之前的内容。";
  if (!kept.empty())
    adsout << "\n " << Join(kept, "、") << " 不是保存时写的，已保留。";
}

void AcApDocManager::finishSavesElsewhere() {
  m_savesElsewhereDone = true;
  std::vector<std::string> folders = NoteSaveFolder({}, false, true);
  std::sort(folders.begin(), folders.end());
  folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
  for (const std::string& folder : folders)
    finishInterruptedSave(folder);
}

Acad::ErrorStatus AcApDocManager::closeDocument(AcApDocument* doc) {
  if (!isOpen(doc))
    return Acad::eInvalidInput;
  AcApDocument* previous = m_current;
  eachReactor([&](AcApDocManagerReactor* r) { r->documentToBeDestroyed(doc); });
  m_current = doc;
  m_store->makeWorking(doc->m_db);
  acrxDynamicLinker->sendToAll(AcRx::kUnloadDwgMsg);
  EdLispFunctions().removeDocument(doc);
  AcDbDatabase* db = doc->m_db;
  std::erase_if(m_docs, [&](const auto& d) { return d.get() == doc; });
  m_store->destroy(db);
  if (m_active == doc)
    m_active = nullptr;
  m_current = (previous != doc && isOpen(previous)) ? previous : nullptr;
  if (!m_docs.empty() && !m_active)
    activateDocument(m_docs.back().get());
  else if (m_current)
    m_store->makeWorking(m_current->m_db);
  else if (m_docs.empty())
    m_store->makeWorking(nullptr);
  return Acad::eOk;
}

void AcApDocManager::closeAll() {
  while (!m_docs.empty())
    closeDocument(m_docs.back().get());
}

void AcApDocManager::addReactor(AcApDocManagerReactor* reactor) {
  if (reactor && std::find(m_reactors.begin(), m_reactors.end(), reactor) == m_reactors.end())
    m_reactors.push_back(reactor);
}

void AcApDocManager::removeReactor(AcApDocManagerReactor* reactor) { std::erase(m_reactors, reactor); }
