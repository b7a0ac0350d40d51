// FetcherTestSupport.h - temporary folders, files and a scripted version-control client for the
// tests of LibFetcher.
#pragma once

#include "core/FetcherUpdater.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <stdlib.h>
#include <sys/stat.h>

namespace fetchertest {

namespace fs = std::filesystem;

inline void WriteFile(const fs::path& path, const std::string& text, bool executable = false) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
  if (executable)
    chmod(path.c_str(), 0755);
}

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every file below `folder` with its bytes, and every folder (value "<dir>").
inline std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    const std::string rel = fs::relative(e.path(), folder).string();
    files[rel] = e.is_directory() ? std::string("<dir>") : ReadFile(e.path());
  }
  return files;
}

// A fresh folder below the system's temporary folder, removed at the end.
class TempDir {
public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "libfetcher.XXXXXX").string();
    m_path = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(m_path, ec);
  }
  const fs::path& Path() const { return m_path; }

private:
  fs::path m_path;
};

// A stand-in client: answers the n-th call of a command from "canned/<command>.<n>.out/.err/.code"
// (else "canned/<command>.out/..."), and records every call as its arguments, one a line, followed
// by a line "--". A script "canned/<command>.sh", when there is one, runs first with the call's
// arguments (what an update brings, made in the folder it updates: "$2").
inline constexpr const char* kFakeSvn = R"(#!/bin/sh
d=$(dirname "$0")/canned
mkdir -p "$d"
for a in "$@"; do printf '%s\n' "$a" >> "$d/calls"; done
echo -- >> "$d/calls"
n=$(cat "$d/$1.count" 2>/dev/null || echo 0)
n=$((n+1))
echo $n > "$d/$1.count"
[ -e "$d/$1.sh" ] && sh "$d/$1.sh" "$@"
f="$d/$1.$n"
[ -e "$f.code" ] || [ -e "$f.out" ] || [ -e "$f.err" ] || f="$d/$1"
[ -e "$f.out" ] && cat "$f.out"
[ -e "$f.err" ] && cat "$f.err" >&2
exit $(cat "$f.code" 2>/dev/null || echo 0)
)";

class FakeSvn {
public:
  explicit FakeSvn(const fs::path& folder) : m_folder(folder) { WriteFile(folder / "svn", kFakeSvn, true); }
  std::string Path() const { return (m_folder / "svn").string(); }
  // The answer of the n-th call of `command` (0: every call without its own answer).
  void Answer(const std::string& command, int n, const std::string& out, int code = 0, const std::string& err = {}) {
    const std::string base = command + (n ? "." + std::to_string(n) : std::string());
    WriteFile(m_folder / "canned" / (base + ".out"), out);
    WriteFile(m_folder / "canned" / (base + ".err"), err);
    WriteFile(m_folder / "canned" / (base + ".code"), std::to_string(code));
  }
  // Shell lines run by every call of `command` before its answer, the call's arguments in "$@".
  void Script(const std::string& command, const std::string& lines) { WriteFile(m_folder / "canned" / (command + ".sh"), lines + "\n"); }
  // Every call so far, as its argument vectors.
  std::vector<std::vector<std::string>> Calls() const {
    std::vector<std::vector<std::string>> calls(1);
    std::istringstream in(ReadFile(m_folder / "canned" / "calls"));
    for (std::string line; std::getline(in, line);) {
      if (line == "--")
        calls.emplace_back();
      else
        calls.back().push_back(line);
    }
    calls.pop_back();
    return calls;
  }

private:
  fs::path m_folder;
};

struct SEntry {
  int revision;
  const char* date; // nullptr: no date element
  const char* msg;  // nullptr: no msg element
};

inline std::string LogXml(const std::vector<SEntry>& entries, const char* encoding = "UTF-8") {
  std::string xml = std::string("<?xml version=\"1.0\" encoding=\"") + encoding + "\"?>\n<log>\n";
  for (const SEntry& e : entries) {
    xml += "<logentry revision=\"" + std::to_string(e.revision) + "\">\n<author>a</author>\n";
    if (e.date)
      xml += std::string("<date>") + e.date + "</date>\n";
    if (e.msg)
      xml += std::string("<msg>") + e.msg + "</msg>\n";
    xml += "</logentry>\n";
  }
  return xml + "</log>\n";
}

// The program's own dialogs (nobody answers them: the wait window runs the client and closes),
// with the change-log question answered by `agree` and every question and line recorded.
struct ScriptedUi {
  // The wait window's pauses are shortened; its news are posted as in the program.
  explicit ScriptedUi(bool agree = true) : ui(MakeFetcherUi(SRunPacing{true, 5, 5})) {
    ui.askUser = [this, agree](const std::string& message) {
      asked.push_back(message);
      return agree;
    };
    ui.askYesNo = [this](const std::string& question) {
      asked.push_back(question);
      return yes;
    };
    ui.tell = [this](const std::string& line) { lines.push_back(line); };
    ui.inform = [this](const std::string& message) { informed.push_back(message); };
    auto run = ui.runWaiting;
    ui.runWaiting = [this, run](const std::vector<std::string>& argv, const std::string& folder, bool checkLock) {
      lockChecks.push_back(checkLock);
      return run(argv, folder, checkLock);
    };
  }
  SFetcherUi ui;
  bool yes = false;
  std::vector<std::string> asked;
  std::vector<std::string> lines;
  std::vector<std::string> informed; // the messages the user acknowledges
  std::vector<bool> lockChecks; // the lock detection of each wait window
};

} // namespace fetchertest
