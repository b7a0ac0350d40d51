// AcApDocument.h - one open drawing in the host: its file, database, lock and view.
//
// A document opened from a file carries the file's full path; a new one is untitled and its name
// is "Drawing<n>.dwx" without a folder (no separator in it), until it is saved under a path.
#pragma once

#include "cad/AcadErrorStatus.h"
#include "cad/EdViewState.h"

#include "base/FileStamp.h"

#include <optional>
#include <string>
#include <vector>

class AcDbDatabase;
class AcApDocManager;
class FileSetWriter;

namespace AcAp {
enum DocLockMode {
  kNone = 0x00,
  kAutoWrite = 0x01,
  kNotLocked = 0x02,
  kWrite = 0x04,
  kProtectedAutoWrite = 0x14,
  kRead = 0x20,
  kXWrite = 0x40,
};
} // namespace AcAp

class AcApDocument {
public:
  // Full path, or "Drawing<n>.dwx" while untitled.
  const char* fileName() const { return m_fileName.c_str(); }
  // The file name without its folder.
  const char* docTitle() const;
  bool isUntitled() const { return m_untitled; }
  AcDbDatabase* database() const { return m_db; }

  // The lock mode held now (kNotLocked when nobody holds a lock) and how many locks are held.
  AcAp::DocLockMode lockMode() const { return m_lockCount > 0 ? m_lockMode : AcAp::kNotLocked; }
  int lockCount() const { return m_lockCount; }

  // The drawing's modification counter (DBMOD) kept aside and put back: changes a program makes
  // between the two do not count as the user's. popDbmod gives eNotApplicable when nothing was
  // pushed; both eNullPtr without a drawing.
  Acad::ErrorStatus pushDbmod();
  Acad::ErrorStatus popDbmod();

  EdViewState& viewState() { return m_view; }
  const EdViewState& viewState() const { return m_view; }

  // While the drawing's save tells the editor's reactors (saveComplete): the files written with the
  // drawing, replaced together with it once the reactors are done (AcApDocManager::saveDocumentAs).
  // A module stages its own file of the drawing's folder there, and refuses the set (Refuse) when it
  // cannot write it: the save then fails whole. Null outside a save, and for a drawing saved under a
  // name that is no drawing file's.
  FileSetWriter* saveSet() const { return m_saveSet; }

private:
  friend class AcApDocManager;
  AcApDocument() = default;

  std::string m_fileName;
  mutable std::string m_title;
  bool m_untitled = true;
  AcDbDatabase* m_db = nullptr;
  AcAp::DocLockMode m_lockMode = AcAp::kNotLocked;
  int m_lockCount = 0;
  EdViewState m_view;
  std::vector<int> m_dbmodStack;
  FileSetWriter* m_saveSet = nullptr;
  // The drawing file as this session opened it or its last save put it in place (none for an
  // untitled drawing, or one whose file could not be read whole): a save of the document's own file
  // that finds another file there meets another session's save.
  std::optional<SFileState> m_onDisk;
  // The digest of what a save staged whose journal was left to be completed later: once completed,
  // that file is this session's own.
  std::optional<uint64_t> m_pendingDigest;
};
