// LibFolderSwap.cpp - the side folders of a library update, the check of a checkout, the journal of
// the swap, its moves and their recovery.
#include "update/LibFolderSwap.h"
#include "update/UpdateTools.h"

#include "draftkernel/CodeBase.h"
#include "draftkernel/XDbfTable.h"

#include "base/FileIO.h"
#include "base/Text.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kCheckoutKind = "checkout";
constexpr const char* kOldKind = "old";
constexpr size_t kSideSuffixLength = 6; // what mkdtemp puts for "XXXXXX"

// The library folder without a trailing separator.
fs::path LibPath(const std::string& lib) {
  const fs::path p = fs::path(lib).lexically_normal();
  return p.has_filename() ? p : p.parent_path();
}

fs::path Journal(const fs::path& lib) { return lib.parent_path() / ("." + lib.filename().string() + ".swap"); }

std::string SidePrefix(const fs::path& lib, const char* kind) {
  return "." + lib.filename().string() + "." + kind + ".";
}

// A side folder's name of the library: the prefix of its kind and six letters or digits, as
// MakeLibSideFolder makes them. Nothing else a journal names is acted on, so that a damaged or
// planted journal can neither move nor remove anything else.
bool IsSideName(const fs::path& lib, const std::string& name, const char* kind) {
  const std::string prefix = SidePrefix(lib, kind);
  if (name.size() != prefix.size() + kSideSuffixLength || name.compare(0, prefix.size(), prefix) != 0)
    return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  });
}

bool IsAnySideName(const fs::path& lib, const std::string& name) {
  return IsSideName(lib, name, kCheckoutKind) || IsSideName(lib, name, kOldKind);
}

bool IsRealFolder(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() == fs::file_type::directory;
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// What a name is on disk (its device and inode, links not followed): a folder keeps it through the
// swap's renames, so the journal can tell the folders it moved from any other of the same name.
std::string FolderIdentity(const fs::path& p) {
  struct stat st;
  if (::lstat(p.c_str(), &st) != 0)
    return {};
  return std::to_string(static_cast<unsigned long long>(st.st_dev)) + ":" +
         std::to_string(static_cast<unsigned long long>(st.st_ino));
}

bool IsIdentityText(const std::string& text) {
  const size_t colon = text.find(':');
  auto digits = [](std::string_view d) {
    return !d.empty() && d.size() <= 20 && std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  return colon != std::string::npos && digits(std::string_view(text).substr(0, colon)) &&
         digits(std::string_view(text).substr(colon + 1));
}

// Removes a side folder: a real folder with what it holds (links inside are removed, not followed),
// or a link under that name itself; nothing a link leads to.
void RemoveSide(const fs::path& p) {
  std::error_code ec;
  if (IsRealFolder(p))
    fs::remove_all(p, ec);
  else
    fs::remove(p, ec);
}

// Whether a side folder found with no journal beside it is one a stopped run left: a checkout
// (empty, or a working copy of the client: ".svn" in it) or the empty folder made for the old
// library (the old library is moved there only once the journal is written, and the journal goes
// only after that folder). A folder under a side folder's name holding anything else is a user's.
bool IsStoppedRunsFolder(const fs::path& lib, const fs::path& p) {
  std::error_code ec;
  if (fs::is_empty(p, ec) && !ec)
    return true;
  return IsSideName(lib, p.filename().string(), kCheckoutKind) && IsRealFolder(p / ".svn");
}

// A library table of the checkout opens as one and has the columns every library table has.
bool IsReadableTable(const fs::path& table, std::string& why) {
  CodeBase cb;
  cb.SetReadOnly(true);
  XDbfTable* t = cb.Open(table.string());
  if (!t) {
    why = cb.GetError().empty() ? table.string() + " 读不出来" : cb.GetError();
    return false;
  }
  const bool ok = t->GetFieldContent("编号") && t->GetFieldContent("名称");
  t->Close();
  if (!ok)
    why = table.string() + " 不是构造库的表（没有“编号”和“名称”列）";
  return ok;
}

} // namespace

std::string LibLockFolder(const std::string& lib) { return LibPath(lib).parent_path().string(); }

std::string LibRealFolder(const std::string& libText) {
  const fs::path lib = LibPath(libText);
  if (Exists(lib))
    return lib.string();
  const std::string name = lib.filename().string();
  const std::string journalTail = ".swap";
  std::vector<fs::path> folders, journals;
  std::error_code ec;
  for (fs::directory_iterator it(lib.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (EqualsNoCase(entry, name)) {
      folders.push_back(it->path());
    } else if (entry.size() == name.size() + 1 + journalTail.size() && entry[0] == '.' &&
               entry.compare(entry.size() - journalTail.size(), journalTail.size(), journalTail) == 0 &&
               EqualsNoCase(entry.substr(1, name.size()), name)) {
      journals.push_back(lib.parent_path() / entry.substr(1, name.size()));
    }
  }
  // Two spellings of the same name on disk: neither is taken for the other.
  if (folders.size() == 1)
    return folders[0].string();
  if (folders.empty() && journals.size() == 1)
    return journals[0].string();
  return lib.string();
}

std::string MakeLibSideFolder(const std::string& libText, const char* what, std::string& error) {
  const fs::path lib = LibPath(libText);
  std::string pattern = (lib.parent_path() / (SidePrefix(lib, what) + "XXXXXX")).string();
  if (!mkdtemp(pattern.data())) {
    error = lib.parent_path().string() + " 中不能建立临时文件夹。";
    return {};
  }
  // mkdtemp makes it private; the library it may become is read by every user of the installation.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::chmod(pattern.c_str(), 0777 & ~mask);
  return pattern;
}

bool CheckLibCheckout(const std::string& folderText, std::string& why) {
  const fs::path folder = LibPath(folderText);
  std::error_code ec;
  int materials = 0, structures = 0;
  fs::recursive_directory_iterator it(folder, fs::directory_options::none, ec), end;
  if (ec) {
    why = "检出的文件夹 " + folder.string() + " 读不出来：" + ec.message();
    return false;
  }
  for (; it != end; it.increment(ec)) {
    if (ec) {
      why = "检出的文件夹 " + folder.string() + " 读不出来：" + ec.message();
      return false;
    }
    const fs::path& p = it->path();
    const std::string rel = p.lexically_relative(folder).string();
    std::error_code one;
    const fs::file_type type = it->symlink_status(one).type();
    if (type == fs::file_type::symlink) {
      why = "检出的 " + rel + " 是符号链接，不能放进构造库";
      return false;
    }
    if (type != fs::file_type::regular && type != fs::file_type::directory) {
      why = "检出的 " + rel + " 不是普通文件或文件夹";
      return false;
    }
    if (type != fs::file_type::regular || rel.rfind(".svn", 0) == 0)
      continue;
    const std::string name = p.filename().string();
    const bool material = EqualsNoCase(name, "MATERIAL.DBF");
    const bool structure = EqualsNoCase(name, "STRUCTURE.DBF");
    if (!material && !structure)
      continue;
    std::string bad;
    if (!IsReadableTable(p, bad)) {
      why = "检出的 " + rel + " 不能读：" + bad;
      return false;
    }
    materials += material ? 1 : 0;
    structures += structure ? 1 : 0;
  }
  if (materials == 0 || structures == 0) {
    why = "检出的文件夹中没有材料库和构造库（MATERIAL.DBF、STRUCTURE.DBF），不是构造库";
    return false;
  }
  return true;
}

bool SwapInLibFolder(const std::string& libText, const std::string& freshText, const std::string& oldText,
                     std::string& error, const std::function<void(int step)>& afterStep,
                     const LibRevisionRecorder& record) {
  const fs::path lib = LibPath(libText);
  const fs::path fresh = LibPath(freshText);
  const fs::path old = LibPath(oldText);
  if (fresh.parent_path() != lib.parent_path() || old.parent_path() != lib.parent_path() ||
      !IsSideName(lib, fresh.filename().string(), kCheckoutKind) || !IsSideName(lib, old.filename().string(), kOldKind) ||
      !IsRealFolder(fresh)) {
    error = lib.string() + " 不能替换。";
    return false;
  }
  auto step = [&](int n) {
    if (afterStep)
      afterStep(n);
  };
  // The journal names both side folders and what they are on disk: the checkout, and the folder that
  // goes aside (the library, or the empty folder made for it when there is none); the next start
  // moves or removes only folders that are still those.
  const std::string freshId = FolderIdentity(fresh);
  const std::string asideId = FolderIdentity(Exists(lib) ? lib : old);
  if (freshId.empty() || asideId.empty()) {
    error = lib.string() + " 不能替换。";
    return false;
  }
  if (!WriteFileAtomic(Journal(lib).string(),
                       fresh.filename().string() + "\n" + old.filename().string() + "\n" + freshId + "\n" + asideId + "\n",
                       &error))
    return false;
  step(kLibSwapJournalWritten);
  std::error_code ec;
  // The revision goes into the checkout before it can become the library: a stop from here on
  // leaves the old library with its old revision or the new one with its new.
  if (record) {
    std::string why;
    if (!record(fresh.string(), why)) {
      fs::remove(Journal(lib), ec);
      error = why;
      return false;
    }
  }
  step(kLibSwapRevisionRecorded);
  const bool hadLib = Exists(lib);
  if (hadLib) {
    fs::rename(lib, old, ec);
    if (ec) {
      fs::remove(Journal(lib), ec);
      error = lib.string() + " 不能替换。";
      return false;
    }
  }
  step(kLibSwapOldAside);
  fs::rename(fresh, lib, ec);
  if (ec) {
    std::error_code back;
    if (hadLib)
      fs::rename(old, lib, back);
    if (!back)
      fs::remove(Journal(lib), back);
    error = lib.string() + " 不能替换。";
    return false;
  }
  step(kLibSwapFreshIn);
  RemoveSide(old);
  step(kLibSwapOldRemoved);
  fs::remove(Journal(lib), ec);
  step(kLibSwapJournalRemoved);
  return true;
}

bool RecoverLibSwap(const std::string& libText, std::string& said) {
  said.clear();
  const fs::path lib = LibRealFolder(libText);
  const fs::path journal = Journal(lib);
  std::error_code ec;
  const fs::file_type journalType = fs::symlink_status(journal, ec).type();
  if (journalType == fs::file_type::not_found)
    return true;
  std::string text;
  if (journalType != fs::file_type::regular || !ReadFileBytes(journal.string(), text)) {
    said = "上次构造库更新中断，其记录 " + journal.string() + " 读不出来，未作处理；构造库及其旁的文件夹都未改动。";
    return false;
  }
  // Two names (a journal of an earlier version), or two names and what the two folders were on disk.
  const std::vector<std::string> names = Split(text, "\n", false);
  const bool withIds = names.size() == 4 && IsIdentityText(names[2]) && IsIdentityText(names[3]);
  if ((names.size() != 2 && !withIds) || !IsSideName(lib, names[0], kCheckoutKind) || !IsSideName(lib, names[1], kOldKind)) {
    std::string listed;
    for (const std::string& n : names)
      listed += (listed.empty() ? "“" : "、“") + n + "”";
    said = "上次构造库更新中断，其记录 " + journal.string() + " 已损坏，未作处理：它记的" +
           (listed.empty() ? std::string("（空）") : listed) +
           "不是更新程序所建的文件夹；构造库及其旁的文件夹都未改动。请检查后删除该记录，再更新构造库。";
    return false;
  }
  const fs::path fresh = lib.parent_path() / names[0];
  const fs::path old = lib.parent_path() / names[1];
  const bool hasLib = Exists(lib);
  const bool hasOld = Exists(old); // a library that was a link went aside as the link
  const bool hasFresh = Exists(fresh);
  // Whether a folder is still the one the journal says the swap moved: only such a folder is moved
  // back or removed. A journal without identities (an earlier version's) may move the old library
  // back, which loses nothing, but removes nothing that holds anything.
  const auto isFresh = [&](const fs::path& p) { return withIds && FolderIdentity(p) == names[2]; };
  const auto isAside = [&](const fs::path& p) { return withIds && FolderIdentity(p) == names[3]; };
  const std::string refused = "上次构造库更新中断，其记录 " + journal.string() +
                              " 所记的文件夹已不是那次更新所建或移开的，未作处理；构造库及其旁的文件夹都未改动。"
                              "请检查后删除该记录，再更新构造库。";
  std::vector<std::string> kept;
  if (!hasLib && hasOld) {
    // Stopped between the two moves: the old library goes back.
    if (withIds && !isAside(old)) {
      said = refused;
      return false;
    }
    fs::rename(old, lib, ec);
    if (ec) {
      said = "上次构造库更新中断，原构造库 " + old.string() + " 未能放回 " + lib.string() + "。";
      return false;
    }
    said = "上次构造库更新在替换时中断，原构造库已放回 " + lib.string() + "。";
  } else if (hasLib && !hasFresh) {
    // Stopped after the checkout was moved in: what is left of the old library goes.
    if (withIds && !isFresh(lib)) {
      said = refused;
      return false;
    }
    if (isAside(old))
      RemoveSide(old);
    else if (IsRealFolder(old) && !fs::remove(old, ec)) // only an empty folder goes
      kept.push_back(old.filename().string());
    said = "上次构造库更新在替换后中断，新的构造库已在 " + lib.string() + "。";
  } else {
    // Stopped before anything was moved.
    if (withIds && hasLib && (!isAside(lib) || (hasFresh && !isFresh(fresh)))) {
      said = refused;
      return false;
    }
    said = "上次构造库更新中断，构造库未改动。";
    if (IsRealFolder(old))
      fs::remove(old, ec); // only the empty folder made for the old library
  }
  if (isFresh(fresh))
    RemoveSide(fresh);
  else if (Exists(fresh) && !(IsRealFolder(fresh) && fs::remove(fresh, ec))) // only an empty folder goes
    kept.push_back(fresh.filename().string());
  if (!kept.empty())
    said += "记录中的 " + Join(kept, "、") + " 无法确认是那次更新所留，已保留。";
  fs::remove(journal, ec);
  return true;
}

std::vector<std::string> RemoveLibSideLeftovers(const std::string& libText, std::vector<std::string>* kept) {
  std::vector<std::string> removed;
  const fs::path lib = LibRealFolder(libText);
  if (Exists(Journal(lib)))
    return removed; // the journal's folders wait for RecoverLibSwap
  // A journal whose writing was stopped left its temporary file.
  RemoveStaleTempFiles(Journal(lib).string());
  std::error_code ec;
  std::vector<fs::path> found;
  for (fs::directory_iterator it(lib.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!IsAnySideName(lib, name) || !IsRealFolder(it->path()))
      continue;
    if (IsStoppedRunsFolder(lib, it->path()))
      found.push_back(it->path());
    else if (kept)
      kept->push_back(name);
  }
  if (kept)
    std::sort(kept->begin(), kept->end());
  for (const fs::path& p : found) {
    RemoveSide(p);
    if (!Exists(p))
      removed.push_back(p.filename().string());
  }
  std::sort(removed.begin(), removed.end());
  return removed;
}

bool CopyWorkCopyToSide(const std::string& lib, const std::string& side, std::string& why,
                        const std::function<void()>& afterClientFolder) {
  std::error_code ec;
  std::vector<fs::path> entries{fs::path(lib) / ".svn"};
  for (fs::directory_iterator it(lib, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code one;
    const std::string name = it->path().filename().string();
    if (name != ".svn" && !IsKeptLibEntry(name, it->is_directory(one)))
      entries.push_back(it->path());
  }
  if (ec) {
    why = lib + " 读不出来（" + ec.message() + "）";
    return false;
  }
  for (const fs::path& entry : entries) {
    std::error_code one;
    fs::copy(entry, fs::path(side) / entry.filename(), fs::copy_options::recursive | fs::copy_options::copy_symlinks, one);
    if (one) {
      why = entry.filename().string() + " 不能复制（" + one.message() + "）";
      return false;
    }
    if (entry == entries.front() && afterClientFolder)
      afterClientFolder();
  }
  return true;
}

bool CarryKeptLibEntries(const std::string& lib, const std::string& fresh, std::string& why) {
  std::error_code ec;
  for (fs::directory_iterator it(lib, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code one;
    if (!IsKeptLibEntry(name, it->is_directory(one)))
      continue;
    fs::remove_all(fs::path(fresh) / name, one);
    fs::copy(it->path(), fs::path(fresh) / name, fs::copy_options::recursive | fs::copy_options::copy_symlinks, one);
    if (one) {
      why = name + " 不能转入新的构造库";
      return false;
    }
  }
  // A library that is not there keeps nothing; one that does not read would lose what it keeps.
  if (ec && ec != std::errc::no_such_file_or_directory) {
    why = lib + " 读不出来（" + ec.message() + "）";
    return false;
  }
  return true;
}

std::string SwapInCheckedLib(const std::string& lib, const std::string& fresh,
                             const std::function<void(int step)>& afterStep, const LibRevisionRecorder& record) {
  const auto step = [&afterStep](int n) {
    if (afterStep)
      afterStep(n);
  };
  std::string why;
  // Only a library replaces the library: an empty one, one holding a link, a special file or a
  // table that does not read changes nothing.
  if (!CheckLibCheckout(fresh, why))
    return "构造库更新失败：" + why + "，构造库未改动。";
  step(kLibSwapChecked);
  // What the library keeps goes into the new one, links as links.
  if (!CarryKeptLibEntries(lib, fresh, why))
    return "构造库更新失败：" + why + "。";
  step(kLibSwapKeptCarried);
  const std::string old = MakeLibSideFolder(lib, "old", why);
  if (old.empty())
    return "构造库更新失败：" + why;
  if (!SwapInLibFolder(lib, fresh, old, why, afterStep, record)) {
    std::error_code ec;
    fs::remove(old, ec);
    return "构造库更新失败：" + why;
  }
  return "";
}
