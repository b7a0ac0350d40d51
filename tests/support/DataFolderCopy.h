// DataFolderCopy.h - a copy of the installation's data folder for a test that changes its copy, and
// the listing that tells whether a run left the installation as it was.
//
// Other test programs run the host on the source data folder at the same time, and the host may
// write there while it runs (the report's QR picture in tmp/, files written through temporary files
// renamed into place). A plain recursive copy lists such a temporary file and fails when it
// is gone before its turn. This copy leaves out what the program writes for itself (tmp/, the
// temporary files of a whole-file write) and passes over a file that vanished after the listing;
// every other failure throws, as the plain copy does.
#pragma once

#include "base/FileIO.h"

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <system_error>

namespace testsupport {

inline bool IsTransientDataFile(const std::filesystem::path& relative) {
  if (!relative.empty() && *relative.begin() == "tmp")
    return true;
  return relative.filename().string().find(".tmp.") != std::string::npos;
}

inline void CopyDataFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
  namespace fs = std::filesystem;
  fs::create_directories(to);
  for (auto it = fs::recursive_directory_iterator(from); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path relative = fs::relative(it->path(), from);
    if (IsTransientDataFile(relative)) {
      if (it->is_directory())
        it.disable_recursion_pending();
      continue;
    }
    const fs::path target = to / relative;
    std::error_code ec;
    if (it->is_directory(ec)) {
      fs::create_directories(target);
      continue;
    }
    fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, ec);
    if (ec && fs::exists(it->path()))
      throw fs::filesystem_error("cannot copy the data folder", it->path(), target, ec);
  }
}

// Every entry below `root` (its path relative to root) with what a write would change: for a file
// its size, a hash of its bytes, its inode and modification time (a file written again with the
// same bytes, or replaced through a rename, shows); for a folder its modification time (a file
// made there and removed again shows). Links are listed, not followed.
inline std::map<std::string, std::string> InstallationListing(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> listing;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    struct stat st {};
    const std::string path = e.path().string();
    std::string entry;
    if (::lstat(path.c_str(), &st) != 0) {
      entry = "gone";
    } else {
      const std::string when = std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
      if (S_ISDIR(st.st_mode)) {
        entry = "dir mtime " + when;
      } else if (S_ISREG(st.st_mode)) {
        std::string bytes;
        entry = ReadFileBytes(path, bytes) ? std::to_string(bytes.size()) + " bytes, hash " +
                                                 std::to_string(std::hash<std::string>{}(bytes))
                                           : std::string("unreadable");
        entry += ", inode " + std::to_string(st.st_ino) + ", mtime " + when;
      } else {
        entry = "other mtime " + when;
      }
    }
    listing[fs::relative(e.path(), root).string()] = entry;
  }
  return listing;
}

// The entries two listings disagree on, one a line ("path: before -> after"), for a failure message.
inline std::string ListingChanges(const std::map<std::string, std::string>& before,
                                  const std::map<std::string, std::string>& after) {
  std::string text;
  for (const auto& [path, entry] : before) {
    const auto found = after.find(path);
    if (found == after.end())
      text += path + ": " + entry + " -> removed\n";
    else if (found->second != entry)
      text += path + ": " + entry + " -> " + found->second + "\n";
  }
  for (const auto& [path, entry] : after)
    if (!before.count(path))
      text += path + ": made -> " + entry + "\n";
  return text;
}

} // namespace testsupport
