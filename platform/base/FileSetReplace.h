// FileSetReplace.h - several files of one folder replaced as one step, so that no reader sees some
// of them new and the others old, even when the writer is stopped half way.
//
// The writer puts each new file beside its target under a staged name of its own (NewStagedName:
// "<target>.new." and a random token of sixteen hexadecimal digits, a name no other file of the folder
// has), then calls ReplaceFileSet. That writes a journal naming each target, its staged file and what
// that staged file is on disk (device, inode, size and modification time, which the rename keeps),
// whole or not at all (the step that decides), renames each staged file over its target and removes
// the journal. A reader calls FinishFileSetReplace before it reads any of the files: a journal left
// by a stopped writer has its renames completed, so the reader sees either all the old files or all
// the new ones. A journal is acted on only when every target it names is one of the files its writer
// replaces (the caller says which names those are), every staged name is one of the suite's for that
// target, and every file it would move is the one its writer staged (the staged file, or the target
// it already became, of the identity the journal holds); any other journal - a damaged one, a planted
// one, one of names only that an earlier version wrote - is refused and nothing is touched.
//
// A writer notes each staged name in the folder's staging record (StagingRecordName:
// "<journal>.staged") before it writes the file, and takes it out once the set is switched in or
// discarded. A writer stopped before its journal was written leaves staged files (and the temporary
// files of an unfinished write) that the record names: the old files are whole, and the writer
// removes those leftovers when it starts again (RemoveFileSetLeftovers). The token in the name is the
// record's proof: only files under a staged name of the suite's form that the record names are ever
// removed; a record line of any other name (an earlier version's "<target>.new", a planted name)
// removes nothing. A file of a staged form that no record names, and a "<target>.new" of the user's,
// are someone else's: kept, named, never written over - a later save goes on under a name of its own.
// The journal and the record are the suite's only as it writes them: a record is a line per staged
// name (each bearing its token), a journal one that the recovery completes. A file of anything else
// under the record's name, or a journal the recovery left alone, is kept and named: a save does not
// write over it or remove it, and stops saying so until it is moved away.
//
// The writers and the recovery of one folder keep out of each other's way through a lock on the
// folder (FolderLock): a recovery waits for a writer at work, a clean-up leaves its files alone.
//
// Journal: UTF-8 text, a line a file: "<target>\t<staged>\t<identity>", the names plain names of the
// journal's folder.
#pragma once

#include "base/FileIO.h"

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A file of a set: the target it replaces and the staged file its new form is written to (full
// paths, one folder).
struct SStagedFile {
  std::string target;
  std::string staged;
};

// A staged name for `target` that no file of its folder has now: "<target>.new." and sixteen random
// lowercase hexadecimal digits.
std::string NewStagedName(const std::string& target);
// The target's name of a plain file name of the staged form NewStagedName makes; empty for any
// other name (a "<target>.new" of the user's included).
std::string StagedTargetName(const std::string& name);

// The staging record of the writers of `journal`: the names of the staged files they are writing,
// one a line (UTF-8), beside the journal.
std::string StagingRecordName(const std::string& journal);

// Notes in the staging record of `journal` that `staged` (a file of the journal's folder of the
// staged form) is about to be written, before it is written. False with the reason, nothing written,
// when the name is not of the staged form, something is already under it that no writer of this
// process wrote, or the record cannot be written.
bool NoteStagedFile(const std::string& journal, const std::string& staged, std::string* error = nullptr);
// Takes staged files (full paths) out of the staging record (once they are switched in or removed);
// the record goes when it names nothing more.
void ForgetStagedFiles(const std::string& journal, const std::vector<std::string>& staged);

// Which plain file names of its folder a journal may name as targets: the names its writer replaces.
using FileSetNames = std::function<bool(const std::string& name)>;

// Replaces every target of `files` (of the journal's folder) by its staged file. `afterStep`, when
// given, is called after each step: 0 once the journal is written, k after the k-th rename,
// files.size() + 1 once the journal is removed (tests stop the process there). False with the
// reason when the journal cannot be written or a staged file is missing (nothing replaced, the
// staged files removed) or a rename fails (the journal stays for FinishFileSetReplace to complete).
bool ReplaceFileSet(const std::vector<SStagedFile>& files, const std::string& journal, std::string* error = nullptr,
                    const std::function<void(int step)>& afterStep = {});

// Completes a replacement that the journal names. True when there is no journal or it was done
// (`completed`, when given, gets the target names of a journal completed now; empty when there was
// none); false with the reason when the journal names anything `allowed` refuses or a file its writer
// did not stage, or is of names only (nothing is touched, the journal stays), or a rename fails (the
// journal stays).
bool FinishFileSetReplace(const std::string& journal, const FileSetNames& allowed, std::string* error = nullptr,
                          std::vector<std::string>* completed = nullptr);

// Removes what writers of the journal's folder stopped before their journal left, when no journal
// is there: the staged files of targets `allowed` accepts that the staging record names (regular
// files of the staged form only; a link or anything else under such a name is left as it is), and
// the temporary files of unfinished atomic writes of those names, of their staged files, of the
// journal and of the record whose writers are gone. A file under a staged name that the record does
// not name or that a writer of this process is writing, and a "<target>.new" of such a target, are
// kept: their names go into `kept` when given. A record line naming anything else removes nothing
// (and leaves the record with the lines dealt with). Nothing is removed while another process writes in the folder. Answers the
// names of the staged files removed.
std::vector<std::string> RemoveFileSetLeftovers(const std::string& journal, const FileSetNames& allowed,
                                                std::vector<std::string>* kept = nullptr);

// An advisory lock on a folder for the writers of its file sets and journals (flock on the folder
// itself), held for the life of the object. Within one process the lock is shared: a writer's own
// reads of the folder do not wait for it. A folder that cannot be opened is not locked (Held: true),
// as before there were locks.
class FolderLock {
public:
  enum Mode { kWait, kTry };
  FolderLock(const std::string& folder, Mode mode);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // False only for kTry when another process holds the lock.
  bool Held() const { return m_held; }

private:
  int m_fd = -1;
  dev_t m_dev = 0;
  ino_t m_ino = 0;
  bool m_counted = false; // counted in the process's table of held folders
  bool m_held = false;
};

// Files of one folder written together: each is written whole beside its target under a staged name
// of its own (Stage), and Commit replaces them all as one step (ReplaceFileSet). Staged files of a set
// that is not committed are removed when the writer goes. A writer that takes part in the set and
// cannot write its file refuses the set (Refuse): Commit then replaces nothing. The writer holds the
// folder's lock for its life.
class FileSetWriter {
public:
  // A set replaced through `journal` (a file of the set's folder). With kTry the writer does not wait
  // for another process writing in the folder: it then holds nothing (Locked false) and must not
  // write.
  explicit FileSetWriter(std::string journal, FolderLock::Mode mode = FolderLock::kWait);
  ~FileSetWriter();
  FileSetWriter(const FileSetWriter&) = delete;
  FileSetWriter& operator=(const FileSetWriter&) = delete;

  const std::string& Journal() const { return m_journal; }
  bool Locked() const { return m_lock.Held(); }
  // Whether `target` lies in the set's folder: its symbolic links followed, or with kKeepInFolder a
  // link of the folder that leads out of it (which Stage then replaces).
  bool InFolder(const std::string& target, LinkWrite links = LinkWrite::kFollow) const;
  // Writes the new form of `target` beside the file its links lead to, through `write` (given the
  // staged path; false with the reason), and gives it the mode of the file it will replace. False
  // with the reason when the target lies in another folder, is no regular file, is read-only, or
  // the write failed (nothing of it staged then). A target staged twice keeps the later form.
  // With kKeepInFolder a target that is a link of the set's folder leading out of it is staged under
  // its own name: the commit puts the new file in the link's place, and what the link led to is
  // neither read nor written.
  bool Stage(const std::string& target, const std::function<bool(const std::string& staged, std::string& error)>& write,
             std::string* error = nullptr, LinkWrite links = LinkWrite::kFollow);
  bool Stage(const std::string& target, std::string_view bytes, std::string* error = nullptr,
             LinkWrite links = LinkWrite::kFollow);
  // The files staged, in order (the targets' links followed).
  const std::vector<SStagedFile>& Files() const { return m_files; }
  // The staged file of `target` (its links followed); empty when it is not staged.
  std::string StagedOf(const std::string& target) const;
  // A part of the set could not be written (`why` says which and why): the set is replaced whole or
  // not at all, so Commit replaces nothing and fails with the first reason given.
  void Refuse(const std::string& why);
  bool Refused() const { return m_refused; }
  // Replaces every staged target as one step; `afterStep` as ReplaceFileSet's. True for an empty set
  // that nothing refused; false with the reason, nothing replaced and the staged files removed, for a
  // refused one.
  bool Commit(std::string* error = nullptr, const std::function<void(int step)>& afterStep = {});
  // Removes the staged files; nothing is replaced.
  void Discard();
  // `done` is called once Commit has put the set in place (never when it failed or was discarded):
  // a writer that takes part learns that its file is the one on disk now.
  void AfterCommit(std::function<void()> done);
  // Called after each file is staged (tests stop the process there).
  std::function<void()> m_afterStage;

private:
  void ForgetLive(); // the staged files are no longer being written by this process

  std::string m_journal;
  FolderLock m_lock;
  std::vector<SStagedFile> m_files;
  bool m_done = false;
  bool m_refused = false;
  std::string m_refusal;
  std::vector<std::function<void()>> m_afterCommit;
};
