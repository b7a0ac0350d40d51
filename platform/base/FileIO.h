// FileIO.h - reading files whole, writing them whole or not at all, and temporary files.
#pragma once

#include "base/BulkAllocator.h"

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

// Reads a file's bytes. On failure returns false with "<path>：<reason>（<system's reason>）" in `error`.
bool ReadFileBytes(std::string_view path, std::string& out, std::string* error = nullptr);
// The same into a text whose large blocks are mapped apart (BulkAllocator.h): for files read once
// and kept, such as a large settings file.
using BulkText = std::basic_string<char, std::char_traits<char>, BulkAllocator<char>>;
bool ReadFileBytes(std::string_view path, BulkText& out, std::string* error = nullptr);

// How a write meets a symbolic link at the path it is given.
enum class LinkWrite {
  // The file the link leads to is replaced and the link stays.
  kFollow,
  // A link whose file lies outside the folder the path names (another folder, a link that leads
  // nowhere or round in a loop) is replaced by the new file itself: the link goes and what it led
  // to is not touched. A link that stays within the folder is followed. For the files of a
  // project folder, which a link received with the project must not make the program write
  // elsewhere.
  kKeepInFolder,
};

// Writes `data` to a temporary file beside `path`, flushes it to disk and renames it into place: a
// failed write leaves the old file as it was. The new file gets mode 0644 (less the umask), or the
// mode of the file it replaces.
//
// A symbolic link is followed (`links` kFollow): the file it names is replaced and the link stays.
// A file without write permission (mode 0444, even for the superuser) or one this user may not write
// is not replaced: the answer is false with "<path>：文件是只读的".
//
// The temporary file is "<name>.tmp.<pid>.<proof>", locked (flock) by its writer for as long as the
// write lasts. The proof (sixteen hexadecimal digits) is a hash of the name, the writer's id and the
// file's device and inode: only a file the suite made under that name bears it, never one the user
// made or copied there. Temporary files of earlier writes whose writer is gone (killed mid-write: no
// lock held and no process of that id) are removed first; see RemoveStaleTempFiles.
bool WriteFileAtomic(std::string_view path, std::string_view data, std::string* error = nullptr,
                     LinkWrite links = LinkWrite::kFollow);

// Appends `data` to the end of a log file, creating it (mode 0644 less the umask) when missing and
// keeping what it holds; other processes may read it meanwhile. For logs only: an append cut short
// leaves a partial last entry, which a log can bear and a data file cannot. False with
// "<path>：<reason>" in `error` when the file cannot be opened or written.
bool AppendFileBytes(std::string_view path, std::string_view data, std::string* error = nullptr);

// Removes the temporary files that unfinished atomic writes of `path` (through its symbolic links)
// left beside it, when their writer is gone; files being written now are kept. A regular file named
// like one ("<name>.tmp.…") that does not bear the suite's proof is someone else's: kept, and its name
// goes into `kept` when given. Answers how many were removed.
int RemoveStaleTempFiles(std::string_view path, std::vector<std::string>* kept = nullptr);

// Removes from `folder` the files MakeTempFile and the atomic writes made there whose process is
// gone (killed before it removed them); only files bearing the suite's proof. Answers how many.
// Done for the per-user temporary folder at a program's first use of it.
int RemoveKilledTempFiles(const std::string& folder);

// The file a path finally names, following symbolic links (a relative link read against the folder
// of the link; the result is not normalised). The file need not exist. False (errno ELOOP) for a
// loop or a chain too long.
bool FollowLinks(const std::string& path, std::string& out);

// True when `path` is a symbolic link (or a chain of them) that does not lead to a file of the
// folder the path names: the file it leads to lies in another folder (which need not exist), or the
// chain cannot be followed (a loop). `target` gets the file it leads to (empty for a loop). False for
// anything that is not a link, and for a link within its folder.
bool LinksOutOfFolder(const std::string& path, std::string* target = nullptr);
// Whether two paths name one folder (the same device and inode; links followed).
bool IsSameFolder(const std::string& a, const std::string& b);

// True when `path` (through its symbolic links) names an existing file that may not be replaced:
// no write permission bit is set, or this user is refused write access.
bool IsReadOnlyFile(std::string_view path);

// Keeps a file that could not be read, before it is written over, as "<file>.bad"; when a ".bad" of
// other bytes is there already, as ".bad.2", ".bad.3" ... up to ".bad.99". A kept file is never
// overwritten, nor written through a link that leads out of its folder (the link is replaced).
// Answers in `keptAs` the name it is kept under (also when those bytes were kept before); false when
// it could not be kept (the file cannot be read, or no name is free).
bool KeepUnreadFile(const std::string& path, std::string& keptAs);

// Writes a file in pieces and puts it in place whole, as WriteFileAtomic does (same rules: links
// followed, read-only files refused, the temporary file named and locked for its writer): the
// pieces go to a temporary file beside the target, and Commit flushes it and renames it into
// place. A writer that is not committed, or whose writing failed, removes its temporary file and
// leaves the old file as it was. For files too large to assemble in memory first. A temporary file
// this process made (MakeTempFile) is the exception: it is written where it is, so that it keeps the
// proof that it is the suite's (a write that fails leaves it cut short).
class AtomicFileWriter {
public:
  explicit AtomicFileWriter(std::string_view path, LinkWrite links = LinkWrite::kFollow);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // False when the file may not be written or the temporary file could not be made (GetError says
  // why).
  bool IsOpen() const { return m_fd >= 0; }
  // Appends bytes; false (and every later call false) once a write failed.
  bool Write(std::string_view data);
  // Flushes, gives the file the mode of the file it replaces (0644 less the umask for a new one) and
  // renames it into place. False, the old file untouched, when anything failed.
  bool Commit();
  // What went wrong, "<path>：<reason>"; empty while all went well.
  const std::string& GetError() const { return m_error; }

private:
  void Fail(const char* what);

  std::string m_path;   // as given
  std::string m_target; // the file its links lead to (the path itself for a link replaced)
  std::string m_tmp;
  std::string m_error;
  mode_t m_mode = 0644;
  int m_fd = -1;
  bool m_inPlace = false; // a temporary file of this process, written where it is
};

// The per-user temporary folder ($TMPDIR or /tmp, then "vesk-<uid>/"), created private (0700) on
// first use; ends with '/'. A folder of that name owned by someone else is refused: the answer is
// then a fresh private folder of a unique name.
std::string GetTempFolder();

// The per-user cache folder ($XDG_CACHE_HOME, else ~/.cache, then "vesk/"), made (0700) when
// missing; ends with '/'. Read again at every call, so that a test's world is followed; empty when
// it cannot be made. For files the program makes for itself and can make again (schema caches):
// the installation folder may not be writable.
std::string GetUserCacheFolder();

// The program's own temporary folder: "tmp/" in the per-user cache folder (in the per-user temporary
// folder when there is no cache folder), never under the installation, which stays unchanged at run
// time. With `create` the folder is made (0700) when missing. Ends with '/'.
std::string GetAppTempFolder(bool create);

// Creates a new, empty file of a unique name in the per-user temporary folder, named
// "<prefix><pid>.<proof><suffix>" (the proof as the atomic writes' temporary files bear it), and
// returns its path (empty on failure). The file is created exclusively, so no other process can have
// placed it there first; once its process is gone the next program of the suite removes it.
std::string MakeTempFile(std::string_view prefix, std::string_view suffix = {});
