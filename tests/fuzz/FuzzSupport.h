// FuzzSupport.h - what the fuzz targets share: a quiet command line, a private folder for the files
// that readers open by path, and the shipped installation data.
//
// Every target is one libFuzzer program (LLVMFuzzerTestOneInput) over one reader of the suite. A
// target checks what must hold for any input: the reader refuses it with a reason or reads it, and
// what it read can be used and written and read again; the sanitizers catch the rest.
#pragma once

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/FileIO.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace fuzz {

// The input as a text.
inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// Stops the program at a broken promise of a reader: libFuzzer keeps the input as a crash.
inline void Require(bool ok, const char* what, const std::string& detail = {}) {
  if (ok)
    return;
  std::fprintf(stderr, "broken promise: %s\n%s\n", what, detail.c_str());
  std::abort();
}

// Readers report damage on the command line; a fuzzer runs far too many inputs to print them.
inline void QuietCommandLine() { adsout.SetSink([](std::string_view) {}); }

// A folder of this process (removed at exit) for the files a reader opens by path.
inline const std::string& Folder() {
  // Never destroyed: the removal at exit runs after the program's static objects are gone.
  static const std::string* dir = [] {
    auto* d = new std::string(GetTempFolder() + "fuzz-" + std::to_string(::getpid()) + "/");
    std::filesystem::create_directories(*d + "sys/STD");
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(*dir, ec);
    });
    return d;
  }();
  return *dir;
}

// Writes the input as the file `name` of the folder (sub-folders included) and answers its path.
inline std::string WriteInput(const std::string& bytes, const std::string& name) {
  const std::string path = Folder() + name;
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  return path;
}

// For a target whose reader writes files of its own for each input (whole, synced to disk): its
// folder goes to memory (/dev/shm, where a sync waits for no disk) when there is one, and the user's
// cache folder, where such files go, becomes one inside it. Called first, before the folder is made.
inline void PrivateMemoryFolders() {
  struct stat st;
  if (::stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) && ::access("/dev/shm", W_OK | X_OK) == 0)
    ::setenv("TMPDIR", "/dev/shm", 1);
  ::setenv("XDG_CACHE_HOME", (Folder() + "cache").c_str(), 1);
}

// The installation data folder of the source tree (the shipped tables and settings).
inline std::string DataFolder() { return std::string(VESK_SOURCE_DIR) + "/data/"; }

} // namespace fuzz
