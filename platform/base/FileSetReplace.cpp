// FileSetReplace.cpp - the journal of a replacement of several files, its renames, their recovery,
// the leftovers of stopped writers and the folder lock their writers share.
#include "base/FileSetReplace.h"

#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "base/Text.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// What a staged name adds to its target's: ".new." and the token.
constexpr std::string_view kStagedInfix = ".new.";
constexpr size_t kTokenLength = 16;
// The form a staged file had before staged names carried a token, and a user's copy may have.
constexpr std::string_view kPlainStagedSuffix = ".new";

void SetError(std::string* error, const std::string& text) {
  if (error)
    *error = text;
}

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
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

// What a regular file is on disk - device, inode, size and modification time - which a rename in its
// folder keeps: "dev:ino:size:seconds:nanoseconds". Empty for anything but a regular file.
std::string FileIdentity(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    return {};
  return std::to_string(static_cast<unsigned long long>(st.st_dev)) + ":" +
         std::to_string(static_cast<unsigned long long>(st.st_ino)) + ":" +
         std::to_string(static_cast<long long>(st.st_size)) + ":" +
         std::to_string(static_cast<long long>(st.st_mtim.tv_sec)) + ":" +
         std::to_string(static_cast<long long>(st.st_mtim.tv_nsec));
}

bool IsIdentityText(const std::string& text) {
  const std::vector<std::string> parts = Split(text, ":");
  return parts.size() == 5 && std::all_of(parts.begin(), parts.end(), [](const std::string& p) {
           return !p.empty() && p.size() <= 20 && std::all_of(p.begin(), p.end(), [](char c) { return c >= '0' && c <= '9'; });
         });
}

// Removes a staged file: only a regular file, never what a link leads to.
void RemoveStaged(const std::string& staged) {
  if (EntryAt(staged) == EEntry::kFile)
    ::unlink(staged.c_str());
}

bool RenameStaged(const std::string& staged, const std::string& target, std::string* error) {
  if (std::rename(staged.c_str(), target.c_str()) != 0) {
    SetError(error, target + "：" + std::strerror(errno));
    return false;
  }
  return true;
}

bool IsPlainName(const std::string& name) {
  return !name.empty() && name.find_first_of("/\\\t\r\n") == std::string::npos && name != "." && name != "..";
}

bool SameFolder(const std::string& a, const std::string& b) { return IsSameFolder(a, b); }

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

void AddLive(const std::string& staged) {
  std::lock_guard<std::mutex> guard(g_liveMutex);
  g_liveStaged.insert(staged);
}

void DropLive(const std::string& staged) {
  std::lock_guard<std::mutex> guard(g_liveMutex);
  if (auto it = g_liveStaged.find(staged); it != g_liveStaged.end())
    g_liveStaged.erase(it);
}

// The lines of the staging record of `journal` (each a plain name; a damaged line is no name).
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

// Whether the staging record of `journal` is absent or one a writer of the suite wrote: a regular
// file whose every line is a staged name (each bears its token). Anything else under the record's
// name is someone else's file, never rewritten or removed.
bool IsOwnRecord(const std::string& journal) {
  const std::string record = StagingRecordName(journal);
  const EEntry kind = EntryAt(record);
  if (kind != EEntry::kFile)
    return kind == EEntry::kNone;
  std::string text;
  if (!ReadFileBytes(record, text) || text.empty() || text.back() != '\n')
    return false;
  text.pop_back();
  const std::vector<std::string> lines = Split(text, "\n");
  return std::all_of(lines.begin(), lines.end(), [](const std::string& line) { return !StagedTargetName(line).empty(); });
}

// The reason a save stops at a file of someone else's under the name of one of the suite's own.
std::string ForeignFileReason(const std::string& path) {
  return path + "：不是保存时写的文件，已保留；请把它移开后再保存";
}

bool WriteStagingRecord(const std::string& journal, const std::vector<std::string>& names, std::string* error) {
  const std::string record = StagingRecordName(journal);
  if (!IsOwnRecord(journal)) {
    SetError(error, ForeignFileReason(record));
    return false;
  }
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

std::string RandomToken() {
  static std::mutex mutex;
  static std::random_device device;
  std::lock_guard<std::mutex> guard(mutex);
  const std::uint64_t value = (static_cast<std::uint64_t>(device()) << 32) ^ device();
  static const char* const kDigits = "0123456789abcdef";
  std::string token(kTokenLength, '0');
  for (size_t i = 0; i < kTokenLength; ++i)
    token[i] = kDigits[(value >> (4 * i)) & 0xF];
  return token;
}

// The journal's lines: target, staged file and the staged file's identity.
struct SJournalLine {
  std::string target, staged, identity;
};

} // namespace

std::string NewStagedName(const std::string& target) {
  for (;;) {
    std::string staged = target + std::string(kStagedInfix) + RandomToken();
    if (EntryAt(staged) == EEntry::kNone && !IsLiveStaged(staged))
      return staged;
  }
}

std::string StagedTargetName(const std::string& name) {
  if (!IsPlainName(name) || name.size() <= kStagedInfix.size() + kTokenLength)
    return {};
  const size_t at = name.size() - kTokenLength - kStagedInfix.size();
  if (name.compare(at, kStagedInfix.size(), kStagedInfix) != 0)
    return {};
  const bool hex = std::all_of(name.end() - static_cast<std::ptrdiff_t>(kTokenLength), name.end(),
                               [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
  return hex ? name.substr(0, at) : std::string();
}

std::string StagingRecordName(const std::string& journal) { return journal + ".staged"; }

bool NoteStagedFile(const std::string& journal, const std::string& staged, std::string* error) {
  const std::string name = PathFileName(staged);
  if (StagedTargetName(name).empty()) {
    SetError(error, staged + "：不是保存所用的新文件名");
    return false;
  }
  std::vector<std::string> names = ReadStagingRecord(journal);
  const bool recorded = std::find(names.begin(), names.end(), name) != names.end();
  if (EntryAt(staged) != EEntry::kNone && !recorded && !IsLiveStaged(staged)) {
    SetError(error, staged + "：已有同名文件，不是保存时写的，未覆盖");
    return false;
  }
  if (recorded)
    return true;
  names.push_back(name);
  return WriteStagingRecord(journal, names, error);
}

void ForgetStagedFiles(const std::string& journal, const std::vector<std::string>& staged) {
  std::vector<std::string> names = ReadStagingRecord(journal);
  const size_t before = names.size();
  for (const std::string& path : staged)
    std::erase(names, PathFileName(path));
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

bool ReplaceFileSet(const std::vector<SStagedFile>& files, const std::string& journal, std::string* error,
                    const std::function<void(int step)>& afterStep) {
  const std::string folder = PathFolder(journal);
  FolderLock lock(folder, FolderLock::kWait);
  std::vector<std::string> staged;
  for (const SStagedFile& f : files)
    staged.push_back(f.staged);
  auto discard = [&] {
    for (const std::string& s : staged)
      RemoveStaged(s);
    ForgetStagedFiles(journal, staged);
    return false;
  };
  std::string text;
  for (const SStagedFile& f : files) {
    const std::string identity = FileIdentity(f.staged);
    if (identity.empty()) {
      SetError(error, f.staged + "：新文件不见了");
      return discard();
    }
    if (!SameFolder(PathFolder(f.target), folder) || !SameFolder(PathFolder(f.staged), folder) ||
        StagedTargetName(PathFileName(f.staged)) != PathFileName(f.target)) {
      SetError(error, f.staged + "：不是 " + f.target + " 的新文件");
      return discard();
    }
    text += PathFileName(f.target) + "\t" + PathFileName(f.staged) + "\t" + identity + "\n";
  }
  // A journal still there is none a save of the suite could complete (the recovery before the save
  // left it alone): it is kept as it is, and the set waits.
  if (EntryAt(journal) != EEntry::kNone) {
    SetError(error, ForeignFileReason(journal));
    return discard();
  }
  std::string why;
  if (!WriteFileAtomic(journal, text, &why)) {
    SetError(error, why);
    return discard();
  }
  if (afterStep)
    afterStep(0);
  for (size_t i = 0; i < files.size(); ++i) {
    if (!RenameStaged(files[i].staged, files[i].target, error))
      return false;
    if (afterStep)
      afterStep(static_cast<int>(i) + 1);
  }
  SyncFolder(folder);
  // The staged names leave the record before the journal goes: a later file of such a name is no
  // longer this set's.
  ForgetStagedFiles(journal, staged);
  std::remove(journal.c_str());
  if (afterStep)
    afterStep(static_cast<int>(files.size()) + 1);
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
  // Every line is checked before anything is renamed: a journal that names anything but the files
  // its writer replaces, a staged name not of the suite's form for its target, or a file that is not
  // the one its writer staged, changes nothing.
  std::vector<SJournalLine> lines;
  for (const std::string& line : Split(text, "\n", false)) {
    const std::vector<std::string> f = Split(line, "\t");
    const std::string target = f.empty() ? std::string() : f[0];
    if (!IsPlainName(target) || !allowed || !allowed(target)) {
      SetError(error, journal + "：列出的“" + target + "”不是它的文件；拒绝执行，什么都没有改");
      return false;
    }
    if (f.size() == 1) {
      SetError(error, journal + "：只列了文件名“" + target +
                          "”，没有记下保存时写的新文件是哪一个（旧版本的记录）；拒绝执行，什么都没有改");
      return false;
    }
    if (f.size() != 3 || StagedTargetName(f[1]) != target || !IsIdentityText(f[2])) {
      SetError(error, journal + "：列出的“" + Join(f, " ") + "”不是保存时写的新文件；拒绝执行，什么都没有改");
      return false;
    }
    const std::string staged = folder + f[1];
    switch (EntryAt(staged)) {
    case EEntry::kOther:
      SetError(error, journal + "：" + f[1] + "不是普通文件；拒绝执行，什么都没有改");
      return false;
    case EEntry::kFile:
      if (FileIdentity(staged) != f[2]) {
        SetError(error, journal + "：" + f[1] + "已不是那次保存写的文件；拒绝执行，什么都没有改");
        return false;
      }
      break;
    case EEntry::kNone:
      // Renamed before the stop: the target is then the file that was staged.
      if (FileIdentity(folder + target) != f[2]) {
        SetError(error, journal + "：" + f[1] + "不见了，" + target + "也不是它；拒绝执行，什么都没有改");
        return false;
      }
      break;
    }
    lines.push_back({target, f[1], f[2]});
  }
  for (const SJournalLine& line : lines)
    if (EntryAt(folder + line.staged) == EEntry::kFile && !RenameStaged(folder + line.staged, folder + line.target, error))
      return false;
  SyncFolder(folder);
  std::vector<std::string> staged, names;
  for (const SJournalLine& line : lines) {
    staged.push_back(folder + line.staged);
    names.push_back(line.target);
  }
  ForgetStagedFiles(journal, staged);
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
  // A record of someone else's proves nothing: what it names stays, and so does it.
  const bool ownRecord = IsOwnRecord(journal);
  const std::vector<std::string> recorded = ownRecord ? ReadStagingRecord(journal) : std::vector<std::string>();
  // The target a staged file of either form stands for (empty: none of an allowed target).
  const auto targetOf = [&allowed](const std::string& name, bool& tokened) {
    std::string target = StagedTargetName(name);
    tokened = !target.empty();
    if (!tokened && EndsWith(name, kPlainStagedSuffix))
      target = name.substr(0, name.size() - kPlainStagedSuffix.size());
    return IsPlainName(target) && allowed(target) ? target : std::string();
  };
  std::vector<std::string> staged, strays;
  std::set<std::string> tempBases;
  if (DIR* d = ::opendir(folder.empty() ? "." : folder.c_str())) {
    while (const dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      bool tokened = false;
      const size_t tmp = name.rfind(".tmp.");
      if (tmp != std::string::npos && tmp > 0) {
        const std::string base = name.substr(0, tmp);
        if (base == journalName || base == recordName || allowed(base) || !targetOf(base, tokened).empty())
          tempBases.insert(base);
        continue;
      }
      if (targetOf(name, tokened).empty())
        continue;
      (tokened ? staged : strays).push_back(name);
    }
    ::closedir(d);
  }
  std::sort(staged.begin(), staged.end());
  std::sort(strays.begin(), strays.end());
  std::vector<std::string> stillRecorded;
  std::vector<std::string> keptNames;
  for (const std::string& name : staged) {
    const bool ours = std::find(recorded.begin(), recorded.end(), name) != recorded.end();
    if (IsLiveStaged(folder + name)) {
      if (ours)
        stillRecorded.push_back(name); // a writer of this process is at work on it
    } else if (!ours) {
      if (EntryAt(folder + name) == EEntry::kFile)
        keptNames.push_back(name);
    } else if (EntryAt(folder + name) == EEntry::kFile && ::unlink((folder + name).c_str()) == 0) {
      removed.push_back(name);
    }
  }
  // A file of the form staged files had before they carried a token: no record proves a save wrote
  // it, so it is someone else's, whatever a record says of it.
  for (const std::string& name : strays)
    if (EntryAt(folder + name) == EEntry::kFile)
      keptNames.push_back(name);
  if (!ownRecord && EntryAt(folder + recordName) == EEntry::kFile)
    keptNames.push_back(recordName);
  // Files under the temporary names of unfinished writes that bear no proof of the suite's are kept.
  for (const std::string& base : tempBases)
    RemoveStaleTempFiles(folder + base, &keptNames);
  std::sort(keptNames.begin(), keptNames.end());
  if (kept)
    kept->insert(kept->end(), keptNames.begin(), keptNames.end());
  // What the record named and is gone now (or was never written) leaves it with the files removed;
  // a line that is no staged name of the suite's form leaves it too: it names nothing a save wrote.
  for (const std::string& name : recorded)
    if (IsLiveStaged(folder + name) && std::find(stillRecorded.begin(), stillRecorded.end(), name) == stillRecorded.end())
      stillRecorded.push_back(name);
  if (ownRecord)
    WriteStagingRecord(journal, stillRecorded, nullptr);
  return removed;
}

FileSetWriter::FileSetWriter(std::string journal, FolderLock::Mode mode)
    : m_journal(std::move(journal)), m_lock(PathFolder(m_journal), mode) {}

FileSetWriter::~FileSetWriter() {
  if (!m_done)
    Discard();
}

bool FileSetWriter::InFolder(const std::string& target, LinkWrite links) const {
  if (links == LinkWrite::kKeepInFolder && LinksOutOfFolder(target))
    return SameFolder(PathFolder(target), PathFolder(m_journal));
  std::string real;
  return FollowLinks(target, real) && SameFolder(PathFolder(real), PathFolder(m_journal));
}

std::string FileSetWriter::StagedOf(const std::string& target) const {
  std::string real;
  if (!FollowLinks(target, real) || !SameFolder(PathFolder(real), PathFolder(m_journal)))
    return {};
  real = PathFolder(m_journal) + PathFileName(real);
  for (const SStagedFile& f : m_files)
    if (f.target == real)
      return f.staged;
  return {};
}

bool FileSetWriter::Stage(const std::string& target,
                          const std::function<bool(const std::string& staged, std::string& error)>& write,
                          std::string* error, LinkWrite links) {
  if (!Locked()) {
    SetError(error, PathFolder(m_journal) + "：另一个程序正在那里写入");
    return false;
  }
  // A link of the folder leading out of it is replaced, never followed.
  const bool replaceLink = links == LinkWrite::kKeepInFolder && LinksOutOfFolder(target);
  std::string real = target;
  if (!replaceLink && !FollowLinks(target, real)) {
    SetError(error, target + "：无法追随其符号链接");
    return false;
  }
  if (!SameFolder(PathFolder(real), PathFolder(m_journal))) {
    SetError(error, target + "：在文件夹" + PathFolder(m_journal) + "之外");
    return false;
  }
  // The set's files are named by the journal's folder as written, so that the journal and the
  // renames speak of one folder whichever way to it the links took.
  real = PathFolder(m_journal) + PathFileName(real);
  mode_t mode;
  struct stat st;
  if (!replaceLink && ::stat(real.c_str(), &st) == 0) {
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
  auto known = std::find_if(m_files.begin(), m_files.end(), [&](const SStagedFile& f) { return f.target == real; });
  const bool first = known == m_files.end();
  const std::string staged = first ? NewStagedName(real) : known->staged;
  // The staged name is noted before anything is written under it, so that a stop from here on
  // leaves only what the record names.
  if (first) {
    if (!NoteStagedFile(m_journal, staged, error))
      return false;
    m_files.push_back({real, staged});
    AddLive(staged);
  }
  // A target whose first staging failed is no part of the set.
  auto drop = [&] {
    if (!first)
      return false;
    m_files.pop_back();
    DropLive(staged);
    ForgetStagedFiles(m_journal, {staged});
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

bool FileSetWriter::Stage(const std::string& target, std::string_view bytes, std::string* error, LinkWrite links) {
  return Stage(target, [bytes](const std::string& staged, std::string& why) { return WriteFileAtomic(staged, bytes, &why); },
               error, links);
}

void FileSetWriter::Refuse(const std::string& why) {
  if (!m_refused)
    m_refusal = why;
  m_refused = true;
}

void FileSetWriter::ForgetLive() {
  for (const SStagedFile& f : m_files)
    DropLive(f.staged);
}

bool FileSetWriter::Commit(std::string* error, const std::function<void(int step)>& afterStep) {
  if (m_refused) {
    Discard();
    SetError(error, m_refusal);
    return false;
  }
  m_done = true;
  bool ok = true;
  if (!m_files.empty()) {
    ok = ReplaceFileSet(m_files, m_journal, error, afterStep);
    ForgetLive();
  }
  if (ok)
    for (const auto& done : m_afterCommit)
      done();
  return ok;
}

void FileSetWriter::AfterCommit(std::function<void()> done) {
  if (done)
    m_afterCommit.push_back(std::move(done));
}

void FileSetWriter::Discard() {
  std::vector<std::string> staged;
  for (const SStagedFile& f : m_files) {
    RemoveStaged(f.staged);
    staged.push_back(f.staged);
  }
  ForgetStagedFiles(m_journal, staged);
  ForgetLive();
  m_files.clear();
  m_done = true;
}
