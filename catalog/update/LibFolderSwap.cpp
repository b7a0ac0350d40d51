// LibFolderSwap.cpp - the journal of a library folder swap, its moves and their recovery.
#include "update/LibFolderSwap.h"

#include "base/FileIO.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The library folder without a trailing separator.
fs::path LibPath(const std::string& lib) {
  const fs::path p = fs::path(lib).lexically_normal();
  return p.has_filename() ? p : p.parent_path();
}

fs::path Journal(const fs::path& lib) { return lib.parent_path() / ("." + lib.filename().string() + ".swap"); }

// A name the swap may use beside the library: a plain name that begins with the library's name (or
// a dot and it) and is not the library's own. What a journal names is checked so, so that a damaged
// journal can neither move nor remove anything else.
bool IsSideName(const fs::path& lib, const std::string& name) {
  const std::string own = lib.filename().string();
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == ".." || name == own)
    return false;
  // A control character (a NUL byte above all, which ends the name where the file system reads it:
  // "lib\0.new" named the library itself) is in no name the swap makes.
  if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
    return false;
  return name.rfind(own, 0) == 0 || name.rfind("." + own, 0) == 0;
}

} // namespace

bool SwapInLibFolder(const std::string& libText, const std::string& freshText, const std::string& oldText,
                     std::string& error, const std::function<void(int step)>& afterStep) {
  const fs::path lib = LibPath(libText);
  const fs::path fresh = LibPath(freshText);
  const fs::path old = LibPath(oldText);
  if (fresh.parent_path() != lib.parent_path() || old.parent_path() != lib.parent_path() ||
      !IsSideName(lib, fresh.filename().string()) || !IsSideName(lib, old.filename().string())) {
    error = lib.string() + " 不能替换。";
    return false;
  }
  auto step = [&](int n) {
    if (afterStep)
      afterStep(n);
  };
  if (!WriteFileAtomic(Journal(lib).string(), fresh.filename().string() + "\n" + old.filename().string() + "\n", &error))
    return false;
  step(0);
  std::error_code ec;
  const bool hadLib = fs::exists(lib, ec);
  if (hadLib) {
    fs::rename(lib, old, ec);
    if (ec) {
      fs::remove(Journal(lib), ec);
      error = lib.string() + " 不能替换。";
      return false;
    }
  }
  step(1);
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
  step(2);
  fs::remove_all(old, ec);
  step(3);
  fs::remove(Journal(lib), ec);
  step(4);
  return true;
}

bool RecoverLibSwap(const std::string& libText, std::string& said) {
  said.clear();
  const fs::path lib = LibPath(libText);
  const fs::path journal = Journal(lib);
  std::error_code ec;
  if (!fs::is_regular_file(journal, ec))
    return true;
  std::string text;
  if (!ReadFileBytes(journal.string(), text)) {
    said = "上次构造库更新中断，其记录 " + journal.string() + " 读不出来。";
    return false;
  }
  std::vector<std::string> names;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    if (end > start)
      names.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  if (names.size() != 2 || !IsSideName(lib, names[0]) || !IsSideName(lib, names[1])) {
    said = "上次构造库更新中断，其记录 " + journal.string() + " 已损坏，未作处理。";
    return false;
  }
  const fs::path fresh = lib.parent_path() / names[0];
  const fs::path old = lib.parent_path() / names[1];
  const bool hasLib = fs::exists(lib, ec);
  const bool hasOld = fs::exists(old, ec);
  const bool hasFresh = fs::exists(fresh, ec);
  if (!hasLib && hasOld) {
    // Stopped between the two moves: the old library goes back.
    fs::rename(old, lib, ec);
    if (ec) {
      said = "上次构造库更新中断，原构造库 " + old.string() + " 未能放回 " + lib.string() + "。";
      return false;
    }
    said = "上次构造库更新在替换时中断，原构造库已放回 " + lib.string() + "。";
  } else if (hasLib && !hasFresh) {
    // Stopped after the checkout was moved in: what is left of the old library goes.
    fs::remove_all(old, ec);
    said = "上次构造库更新在替换后中断，新的构造库已在 " + lib.string() + "。";
  } else {
    // Stopped before anything was moved.
    said = "上次构造库更新中断，构造库未改动。";
    fs::remove(old, ec); // only a folder made empty for the old library
  }
  fs::remove_all(fresh, ec);
  fs::remove(journal, ec);
  return true;
}
