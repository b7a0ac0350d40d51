// FileSetReplace.cpp - the journal of a replacement of several files, its renames, their recovery,
// the leftovers of stopped writers and the folder lock their writers share.
#include "base/FileSetReplace.h"

#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "base/Text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

void SetError(std::string* error, const std::string& text) {
  if (error)
    *error = text;
}

// Makes the renames of the folder lasting: a journal removed before they reach the disk would
// otherwise leave the old names after a power cut.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return;
  ::fsync(fd);
  ::close(fd);
}

// What lies under a name, its links not followed.
enum class EEntry { kNone, kFile, kOther };

EEntry EntryAt(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0)
    return EEntry::kNone;
  return S_ISREG(st.st_mode) ? EEntry::kFile : EEntry::kOther;
}

// Removes a staged file: only a regular file, never what a link leads to.
void RemoveStaged(const std::string& staged) {
  if (EntryAt(staged) == EEntry::kFile)
    ::unlink(staged.c_str());
}

bool RenameStaged(const std::string& target, std::string* error) {
  const std::string staged = StagedName(target);
  if (std::rename(staged.c_str(), target.c_str()) != 0) {
    SetError(error, target + "：" + std::strerror(errno));
    return false;
  }
  return true;
}

bool IsPlainName(const std::string& name) {
  return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

bool SameFolder(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return ::stat(a.empty() ? "." : a.c_str(), &sa) == 0 && ::stat(b.empty() ? "." : b.c_str(), &sb) == 0 &&
         sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// The folders this process holds the lock of: the descriptor that holds it and how many FolderLock
// objects share it.
struct SHeldFolder {
  int fd;
  int count;
};
std::mutex g_heldMutex;
std::map<std::pair<dev_t, ino_t>, SHeldFolder> g_held;

// The staged files the writers of this process are writing now (full paths): a clean-up of their
// folder leaves them alone.
std::mutex g_liveMutex;
std::multiset<std::string> g_liveStaged;

bool IsLiveStaged(const std::string& staged) {
  std::lock_guard<std::mutex> guard(g_liveMutex);
  return g_liveStaged.count(staged) != 0;
}

// The staged file names the record of `journal` names (plain names only; a damaged line is no name).
std::vector<std::string> ReadStagingRecord(const std::string& journal) {
  std::vector<std::string> names;
  const std::string record = StagingRecordName(journal);
  std::string text;
  if (EntryAt(record) != EEntry::kFile || !ReadFileBytes(record, text))
    return names;
  for (const std::string& name : Split(text, "\n", false))
    if (IsPlainName(name) && std::find(names.begin(), names.end(), name) == names.end())
      names.push_back(name);
  return names;
}

bool WriteStagingRecord(const std::string& journal, const std::vector<std::string>& names, std::string* error) {
  const std::string record = StagingRecordName(journal);
  if (names.empty()) {
    if (EntryAt(record) == EEntry::kFile)
      ::unlink(record.c_str());
    return true;
  }
  std::string text;
  for (const std::string& name : names)
    text += name + "\n";
  std::string why;
  if (!WriteFileAtomic(record, text, &why)) {
    SetError(error, why);
    return false;
  }
  return true;
}

} // namespace

std::string StagingRecordName(const std::string& journal) { return journal + ".staged"; }

bool NoteStagedFile(const std::string& journal, const std::string& target, std::string* error) {
  const std::string staged = StagedName(target);
  const std::string name = PathFileName(staged);
  std::vector<std::string> names = ReadStagingRecord(journal);
  const bool recorded = std::find(names.begin(), names.end(), name) != names.end();
  if (EntryAt(staged) != EEntry::kNone && !recorded && !IsLiveStaged(staged)) {
    SetError(error, staged + "：已有同名文件，不是保存时写的，未覆盖；请将它移走或改名后再保存");
    return false;
  }
  if (recorded)
    return true;
  names.push_back(name);
  return WriteStagingRecord(journal, names, error);
}

void ForgetStagedFiles(const std::string& journal, const std::vector<std::string>& targets) {
  std::vector<std::string> names = ReadStagingRecord(journal);
  const size_t before = names.size();
  for (const std::string& target : targets)
    std::erase(names, PathFileName(StagedName(target)));
  if (names.size() != before || names.empty())
    WriteStagingRecord(journal, names, nullptr);
}

FolderLock::FolderLock(const std::string& folder, Mode mode) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  struct stat st;
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    if (fd >= 0)
      ::close(fd);
    m_held = true; // no lock to be had: as before there were locks
    return;
  }
  std::lock_guard<std::mutex> guard(g_heldMutex);
  const auto key = std::make_pair(st.st_dev, st.st_ino);
  if (auto it = g_held.find(key); it != g_held.end()) {
    ::close(fd);
    ++it->second.count;
    m_dev = st.st_dev;
    m_ino = st.st_ino;
    m_counted = true;
    m_held = true;
    return;
  }
  int rc;
  do
    rc = ::flock(fd, LOCK_EX | (mode == kTry ? LOCK_NB : 0));
  while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const bool busy = errno == EWOULDBLOCK;
    ::close(fd);
    m_held = !busy; // a file system without locks: as before
    return;
  }
  g_held.emplace(key, SHeldFolder{fd, 1});
  m_dev = st.st_dev;
  m_ino = st.st_ino;
  m_counted = true;
  m_held = true;
}

FolderLock::~FolderLock() {
  if (!m_counted)
    return;
  std::lock_guard<std::mutex> guard(g_heldMutex);
  auto it = g_held.find(std::make_pair(m_dev, m_ino));
  if (it != g_held.end() && --it->second.count == 0) {
    ::close(it->second.fd); // releases the lock
    g_held.erase(it);
  }
}

std::string StagedName(const std::string& target) { return target + ".new"; }

bool ReplaceFileSet(const std::vector<std::string>& targets, const std::string& journal, std::string* error,
                    const std::function<void(int step)>& afterStep) {
  FolderLock lock(PathFolder(journal), FolderLock::kWait);
  auto discard = [&] {
    for (const std::string& target : targets)
      RemoveStaged(StagedName(target));
    ForgetStagedFiles(journal, targets);
    return false;
  };
  std::string text;
  for (const std::string& target : targets) {
    if (EntryAt(StagedName(target)) != EEntry::kFile) {
      SetError(error, StagedName(target) + "：新文件不见了");
      return discard();
    }
    text += PathFileName(target) + "\n";
  }
  std::string why;
  if (!WriteFileAtomic(journal, text, &why)) {
    SetError(error, why);
    return discard();
  }
  if (afterStep)
    afterStep(0);
  for (size_t i = 0; i < targets.size(); ++i) {
    if (!RenameStaged(targets[i], error))
      return false;
    if (afterStep)
      afterStep(static_cast<int>(i) + 1);
  }
  SyncFolder(PathFolder(journal));
  // The staged names leave the record before the journal goes: a later file of such a name is no
  // longer this set's.
  ForgetStagedFiles(journal, targets);
  std::remove(journal.c_str());
  if (afterStep)
    afterStep(static_cast<int>(targets.size()) + 1);
  return true;
}

bool FinishFileSetReplace(const std::string& journal, const FileSetNames& allowed, std::string* error,
                          std::vector<std::string>* completed) {
  if (completed)
    completed->clear();
  const std::string folder = PathFolder(journal);
  FolderLock lock(folder, FolderLock::kWait);
  const EEntry kind = EntryAt(journal);
  if (kind == EEntry::kNone)
    return true;
  if (kind != EEntry::kFile) {
    SetError(error, journal + "：不是普通文件；拒绝执行，什么都没有改");
    return false;
  }
  std::string text;
  if (!ReadFileBytes(journal, text, error))
    return false;
  // Every name is checked before anything is renamed: a journal that names anything but the files
  // its writer replaces, or a new file that is no regular file, changes nothing.
  const std::vector<std::string> names = Split(text, "\n", false);
  for (const std::string& name : names) {
    if (!IsPlainName(name) || !allowed || !allowed(name)) {
      SetError(error, journal + "：列出的“" + name + "”不是它的文件；拒绝执行，什么都没有改");
      return false;
    }
    if (EntryAt(folder + StagedName(name)) == EEntry::kOther) {
      SetError(error, journal + "：" + StagedName(name) + "不是普通文件；拒绝执行，什么都没有改");
      return false;
    }
  }
  for (const std::string& name : names) {
    // A new file no longer there was renamed before the stop.
    if (EntryAt(folder + StagedName(name)) == EEntry::kFile && !RenameStaged(folder + name, error))
      return false;
  }
  SyncFolder(folder);
  std::vector<std::string> targets;
  for (const std::string& name : names)
    targets.push_back(folder + name);
  ForgetStagedFiles(journal, targets);
  std::remove(journal.c_str());
  if (completed)
    *completed = names;
  return true;
}

std::vector<std::string> RemoveFileSetLeftovers(const std::string& journal, const FileSetNames& allowed,
                                                std::vector<std::string>* kept) {
  std::vector<std::string> removed;
  const std::string folder = PathFolder(journal);
  FolderLock lock(folder, FolderLock::kTry);
  if (!lock.Held() || EntryAt(journal) != EEntry::kNone || !allowed)
    return removed; // a writer at work, or a journal that owns the staged files
  const std::string journalName = PathFileName(journal);
  const std::string recordName = PathFileName(StagingRecordName(journal));
  const std::vector<std::string> recorded = ReadStagingRecord(journal);
  const std::string newSuffix = ".new";
  std::vector<std::string> staged;
  std::set<std::string> tempBases;
  if (DIR* d = ::opendir(folder.empty() ? "." : folder.c_str())) {
    while (const dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      const size_t tmp = name.rfind(".tmp.");
      if (tmp != std::string::npos && tmp > 0) {
        std::string base = name.substr(0, tmp);
        std::string plain = base;
        if (plain.size() > newSuffix.size() && plain.compare(plain.size() - newSuffix.size(), newSuffix.size(), newSuffix) == 0)
          plain.resize(plain.size() - newSuffix.size());
        if (base == journalName || base == recordName || allowed(plain))
          tempBases.insert(base);
        continue;
      }
      if (name.size() > newSuffix.size() && name.compare(name.size() - newSuffix.size(), newSuffix.size(), newSuffix) == 0) {
        const std::string target = name.substr(0, name.size() - newSuffix.size());
        if (IsPlainName(target) && allowed(target))
          staged.push_back(name);
      }
    }
    ::closedir(d);
  }
  std::sort(staged.begin(), staged.end());
  std::vector<std::string> stillRecorded;
  for (const std::string& name : staged) {
    const bool ours = std::find(recorded.begin(), recorded.end(), name) != recorded.end();
    if (IsLiveStaged(folder + name)) {
      if (ours)
        stillRecorded.push_back(name); // a writer of this process is at work on it
    } else if (!ours) {
      if (kept && EntryAt(folder + name) == EEntry::kFile)
        kept->push_back(name);
    } else if (EntryAt(folder + name) == EEntry::kFile && ::unlink((folder + name).c_str()) == 0) {
      removed.push_back(name);
    }
  }
  // What the record named and is gone now (or was never written) leaves it with the files removed.
  for (const std::string& name : recorded)
    if (IsLiveStaged(folder + name) && std::find(stillRecorded.begin(), stillRecorded.end(), name) == stillRecorded.end())
      stillRecorded.push_back(name);
  WriteStagingRecord(journal, stillRecorded, nullptr);
  for (const std::string& base : tempBases)
    RemoveStaleTempFiles(folder + base);
  return removed;
}

FileSetWriter::FileSetWriter(std::string journal, FolderLock::Mode mode)
    : m_journal(std::move(journal)), m_lock(PathFolder(m_journal), mode) {}

FileSetWriter::~FileSetWriter() {
  if (!m_done)
    Discard();
}

bool FileSetWriter::InFolder(const std::string& target) const {
  std::string real;
  return FollowLinks(target, real) && SameFolder(PathFolder(real), PathFolder(m_journal));
}

bool FileSetWriter::Stage(const std::string& target,
                          const std::function<bool(const std::string& staged, std::string& error)>& write,
                          std::string* error) {
  if (!Locked()) {
    SetError(error, PathFolder(m_journal) + "：另一个程序正在那里写入");
    return false;
  }
  std::string real;
  if (!FollowLinks(target, real)) {
    SetError(error, target + "：无法追随其符号链接");
    return false;
  }
  if (!SameFolder(PathFolder(real), PathFolder(m_journal))) {
    SetError(error, target + "：在文件夹" + PathFolder(m_journal) + "之外");
    return false;
  }
  mode_t mode;
  struct stat st;
  if (::stat(real.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) {
      SetError(error, target + "：不是普通文件");
      return false;
    }
    if (IsReadOnlyFile(real)) {
      SetError(error, target + "：文件是只读的");
      return false;
    }
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0644 & ~mask;
  }
  const std::string staged = StagedName(real);
  if (EntryAt(staged) == EEntry::kOther) {
    SetError(error, staged + "：不是普通文件");
    return false;
  }
  bool known = false;
  for (const std::string& t : m_targets)
    known = known || t == real;
  // The staged name is noted before anything is written under it, so that a stop from here on
  // leaves only what the record names.
  if (!known && !NoteStagedFile(m_journal, real, error))
    return false;
  if (!known) {
    m_targets.push_back(real);
    std::lock_guard<std::mutex> guard(g_liveMutex);
    g_liveStaged.insert(staged);
  }
  // A target whose first staging failed is no part of the set.
  auto drop = [&] {
    if (known)
      return false;
    m_targets.pop_back();
    {
      std::lock_guard<std::mutex> guard(g_liveMutex);
      if (auto it = g_liveStaged.find(staged); it != g_liveStaged.end())
        g_liveStaged.erase(it);
    }
    ForgetStagedFiles(m_journal, {real});
    return false;
  };
  std::string why;
  if (!write(staged, why)) {
    RemoveStaged(staged);
    SetError(error, why.empty() ? staged + "：无法写入" : why);
    return drop();
  }
  if (EntryAt(staged) != EEntry::kFile) {
    SetError(error, staged + "：没有写入");
    return drop();
  }
  ::chmod(staged.c_str(), mode);
  if (m_afterStage)
    m_afterStage();
  return true;
}

bool FileSetWriter::Stage(const std::string& target, std::string_view bytes, std::string* error) {
  return Stage(target, [bytes](const std::string& staged, std::string& why) { return WriteFileAtomic(staged, bytes, &why); },
               error);
}

void FileSetWriter::ForgetLive() {
  std::lock_guard<std::mutex> guard(g_liveMutex);
  for (const std::string& target : m_targets)
    if (auto it = g_liveStaged.find(StagedName(target)); it != g_liveStaged.end())
      g_liveStaged.erase(it);
}

bool FileSetWriter::Commit(std::string* error, const std::function<void(int step)>& afterStep) {
  m_done = true;
  if (m_targets.empty())
    return true;
  const bool ok = ReplaceFileSet(m_targets, m_journal, error, afterStep);
  ForgetLive();
  return ok;
}

void FileSetWriter::Discard() {
  for (const std::string& target : m_targets)
    RemoveStaged(StagedName(target));
  ForgetStagedFiles(m_journal, m_targets);
  ForgetLive();
  m_targets.clear();
  m_done = true;
}
