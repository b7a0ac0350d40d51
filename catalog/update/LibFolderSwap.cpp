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
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <random>
#include <system_error>
#include <utility>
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

// The record of the side folders the updaters of the library made (".<library>.sides"): a line a
// folder, its name noted before the folder is made, and what it is on disk once it is made
// ("<name>\t<identity>"). A side folder the record names with the identity it has is an updater's
// own, whatever it holds now (a refused checkout whose removal was stopped after its ".svn" went).
fs::path SideRecord(const fs::path& lib) { return lib.parent_path() / ("." + lib.filename().string() + ".sides"); }

using SideLines = std::vector<std::pair<std::string, std::string>>; // name, identity (empty: not yet made)

SideLines ReadSideRecord(const fs::path& lib) {
  SideLines lines;
  std::error_code ec;
  std::string text;
  if (fs::symlink_status(SideRecord(lib), ec).type() != fs::file_type::regular ||
      !ReadFileBytes(SideRecord(lib).string(), text))
    return lines;
  for (const std::string& line : Split(text, "\n", false)) {
    const std::vector<std::string> f = Split(line, "\t");
    if (f.size() == 1 && IsAnySideName(lib, f[0]))
      lines.emplace_back(f[0], std::string());
    else if (f.size() == 2 && IsAnySideName(lib, f[0]) && IsIdentityText(f[1]))
      lines.emplace_back(f[0], f[1]);
  }
  return lines;
}

// Whether the side record is absent or one an updater wrote: a regular file whose every line is a
// side folder's name of this library (each bearing its six random letters or digits), alone or with
// an identity. Anything else under the record's name is someone else's file: never rewritten or
// removed.
bool IsOwnSideRecord(const fs::path& lib) {
  std::error_code ec;
  const fs::file_type type = fs::symlink_status(SideRecord(lib), ec).type();
  if (type != fs::file_type::regular)
    return type == fs::file_type::not_found;
  std::string text;
  if (!ReadFileBytes(SideRecord(lib).string(), text) || text.empty() || text.back() != '\n')
    return false;
  text.pop_back();
  for (const std::string& line : Split(text, "\n")) {
    const std::vector<std::string> f = Split(line, "\t");
    if (!((f.size() == 1 && IsAnySideName(lib, f[0])) || (f.size() == 2 && IsAnySideName(lib, f[0]) && IsIdentityText(f[1]))))
      return false;
  }
  return true;
}

bool WriteSideRecord(const fs::path& lib, const SideLines& lines, std::string* error = nullptr) {
  std::error_code ec;
  if (!IsOwnSideRecord(lib)) {
    if (error)
      *error = SideRecord(lib).string() + "：不是更新时写的记录，已保留；请把它移开后再更新";
    return false;
  }
  if (lines.empty()) {
    if (fs::symlink_status(SideRecord(lib), ec).type() == fs::file_type::regular)
      fs::remove(SideRecord(lib), ec);
    return true;
  }
  std::string text;
  for (const auto& [name, id] : lines)
    text += name + (id.empty() ? "" : "\t" + id) + "\n";
  return WriteFileAtomic(SideRecord(lib).string(), text, error);
}

// Notes (or updates) the side folder `name` in the record.
bool NoteSide(const fs::path& lib, const std::string& name, const std::string& identity, std::string* error = nullptr) {
  SideLines lines = ReadSideRecord(lib);
  auto it = std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return l.first == name; });
  if (it == lines.end())
    lines.emplace_back(name, identity);
  else
    it->second = identity;
  return WriteSideRecord(lib, lines, error);
}

void ForgetSide(const fs::path& lib, const std::string& name) {
  SideLines lines = ReadSideRecord(lib);
  const size_t before = lines.size();
  std::erase_if(lines, [&](const auto& l) { return l.first == name; });
  if (lines.size() != before || lines.empty())
    WriteSideRecord(lib, lines);
}

// Six letters or digits, as the side folders' names end.
std::string RandomSideSuffix() {
  static std::mutex mutex;
  static std::random_device device;
  static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::lock_guard<std::mutex> guard(mutex);
  std::string suffix(kSideSuffixLength, 'a');
  for (char& c : suffix)
    c = kChars[device() % (sizeof kChars - 1)];
  return suffix;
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

namespace {

// The folders beside the library whose name is the library's in another case, and the libraries
// whose swap journal beside it is the library's journal in another case (not the exact ones).
void CaseVariants(const fs::path& lib, std::vector<fs::path>& folders, std::vector<fs::path>& journals) {
  const std::string name = lib.filename().string();
  const std::string journalTail = ".swap";
  std::error_code ec;
  for (fs::directory_iterator it(lib.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (entry != name && EqualsNoCase(entry, name)) {
      folders.push_back(it->path());
    } else if (entry.size() == name.size() + 1 + journalTail.size() && entry[0] == '.' &&
               entry.compare(entry.size() - journalTail.size(), journalTail.size(), journalTail) == 0 &&
               entry.substr(1, name.size()) != name && EqualsNoCase(entry.substr(1, name.size()), name)) {
      journals.push_back(lib.parent_path() / entry.substr(1, name.size()));
    }
  }
  std::sort(folders.begin(), folders.end());
  std::sort(journals.begin(), journals.end());
}

} // namespace

std::string LibRealFolder(const std::string& libText) {
  const fs::path lib = LibPath(libText);
  // The name as given wins: a folder of it, or the journal of a swap that moved it aside.
  if (Exists(lib) || Exists(Journal(lib)))
    return lib.string();
  std::vector<fs::path> folders, journals;
  CaseVariants(lib, folders, journals);
  // A stopped swap's journal knows the library it moved aside, whatever other folders share its name
  // in another case; two spellings of the name on disk are otherwise neither taken for the other.
  if (journals.size() == 1)
    return journals[0].string();
  if (journals.empty() && folders.size() == 1)
    return folders[0].string();
  return lib.string();
}

std::string MakeLibSideFolder(const std::string& libText, const char* what, std::string& error) {
  const fs::path lib = LibPath(libText);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = SidePrefix(lib, what) + RandomSideSuffix();
    const fs::path side = lib.parent_path() / name;
    if (Exists(side))
      continue;
    // Noted before it is made: a stop from here on leaves a folder the record names.
    std::string why;
    if (!NoteSide(lib, name, std::string(), &why)) {
      error = lib.parent_path().string() + " 中不能建立临时文件夹（" + why + "）。";
      return {};
    }
    // The mode a new folder of this user gets: the library it may become is read by every user of
    // the installation.
    if (::mkdir(side.c_str(), 0777) != 0) {
      const int err = errno;
      ForgetSide(lib, name);
      if (err == EEXIST)
        continue;
      break;
    }
    NoteSide(lib, name, FolderIdentity(side));
    return side.string();
  }
  error = lib.parent_path().string() + " 中不能建立临时文件夹。";
  return {};
}

void RemoveLibSideFolder(const std::string& libText, const std::string& sideText,
                         const std::function<void()>& afterClientFolderRemoved) {
  const fs::path lib = LibPath(libText);
  const fs::path side = LibPath(sideText);
  std::error_code ec;
  if (IsRealFolder(side)) {
    fs::remove_all(side / ".svn", ec);
    if (afterClientFolderRemoved)
      afterClientFolderRemoved();
  }
  RemoveSide(side);
  if (!Exists(side))
    ForgetSide(lib, side.filename().string());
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
  // Neither side folder is there any more under its name: the record forgets both.
  ForgetSide(lib, fresh.filename().string());
  ForgetSide(lib, old.filename().string());
  fs::remove(Journal(lib), ec);
  step(kLibSwapJournalRemoved);
  return true;
}

bool RecoverLibSwap(const std::string& libText, std::string& said, std::string* library) {
  said.clear();
  const fs::path lib = LibRealFolder(libText);
  if (library)
    *library = lib.string();
  const fs::path journal = Journal(lib);
  std::error_code ec;
  const fs::file_type journalType = fs::symlink_status(journal, ec).type();
  if (journalType == fs::file_type::not_found) {
    std::vector<fs::path> folders, journals;
    if (!Exists(lib))
      CaseVariants(lib, folders, journals);
    if (journals.size() > 1) {
      std::vector<std::string> names;
      for (const fs::path& j : journals)
        names.push_back(Journal(j).filename().string());
      said = "构造库 " + lib.string() + " 旁有几个名字只差大小写的更新中断记录（" + Join(names, "、") +
             "），不知是哪一个的，未作处理；构造库及其旁的文件夹都未改动。";
      return false;
    }
    return true;
  }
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
  // A journal of names only (an earlier version's, or planted) proves nothing of what the folders
  // are: it may put a folder back where no library is, which loses nothing, and acts on nothing else.
  if (!withIds && !(!hasLib && hasOld)) {
    said = "上次构造库更新中断，其记录 " + journal.string() +
           " 只记了文件夹的名字（旧版本的记录），无法确认它们是那次更新所建或移开的，未作处理；构造库及其旁的文件夹都未改动。"
           "请检查后删除该记录，再更新构造库。";
    return false;
  }
  // Whether a folder is still the one the journal says the swap moved: only such a folder is moved
  // back or removed.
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
    if (!withIds)
      said += "（记录是旧版本的，只记了名字：构造库不在原处，放回的是记录中的 " + old.filename().string() + "。）";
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
  // A journal or a record whose writing was stopped left its temporary file.
  RemoveStaleTempFiles(Journal(lib).string());
  RemoveStaleTempFiles(SideRecord(lib).string());
  // A record of someone else's proves nothing: it stays, and so does every folder only it names.
  const bool ownRecord = IsOwnSideRecord(lib);
  const SideLines recorded = ownRecord ? ReadSideRecord(lib) : SideLines();
  // A folder the record names with the identity it has now is an updater's own, whatever it holds.
  const auto isRecorded = [&](const fs::path& p) {
    const std::string id = FolderIdentity(p);
    return std::any_of(recorded.begin(), recorded.end(), [&](const auto& l) {
      return l.first == p.filename().string() && !l.second.empty() && l.second == id;
    });
  };
  std::error_code ec;
  std::vector<fs::path> found;
  std::vector<std::string> keptNames;
  for (fs::directory_iterator it(lib.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!IsAnySideName(lib, name) || !IsRealFolder(it->path()))
      continue;
    if (isRecorded(it->path()) || IsStoppedRunsFolder(lib, it->path()))
      found.push_back(it->path());
    else
      keptNames.push_back(name);
  }
  if (!ownRecord && fs::symlink_status(SideRecord(lib), ec).type() == fs::file_type::regular)
    keptNames.push_back(SideRecord(lib).filename().string());
  std::sort(keptNames.begin(), keptNames.end());
  if (kept)
    kept->insert(kept->end(), keptNames.begin(), keptNames.end());
  for (const fs::path& p : found) {
    RemoveSide(p);
    if (!Exists(p))
      removed.push_back(p.filename().string());
  }
  std::sort(removed.begin(), removed.end());
  // Every line is dealt with: its folder removed, gone, or not the one it names (kept as the user's).
  if (ownRecord)
    WriteSideRecord(lib, {});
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
    RemoveLibSideFolder(lib, old);
    return "构造库更新失败：" + why;
  }
  return "";
}
