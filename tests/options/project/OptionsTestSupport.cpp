// OptionsTestSupport.cpp - temporary folders, code page 936 files and command runs for the tests.
#include "OptionsTestSupport.h"

#include "base/Cp936.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace optionstest {

TempFolder::TempFolder() {
  // mkdtemp rewrites the six X characters in place, so it needs this writable buffer. If it fails,
  // m_path stays empty and the destructor removes nothing.
  std::string pattern = (fs::temp_directory_path() / "vesk-options-XXXXXX").string();
  if (char* made = mkdtemp(pattern.data()))
    m_path = made;
}

TempFolder::~TempFolder() {
  // The error_code overload reports a failed removal through ec, so no filesystem exception leaves
  // the destructor.
  std::error_code ec;
  if (!m_path.empty())
    fs::remove_all(m_path, ec);
}

void TempFolder::WriteBytes(const std::string& relative, const std::string& bytes) const {
  const fs::path path = File(relative);
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  // A failed ASSERT returns from this void function alone; the calling test runs on unless it
  // checks for the failure itself.
  ASSERT_TRUE(out.good()) << path;
}

void TempFolder::WriteCp936(const std::string& relative, const std::string& utf8) const {
  std::string bytes;
  ASSERT_TRUE(Cp936FromUtf8(utf8, bytes)) << relative;
  WriteBytes(relative, bytes);
}

int RunCommand(const std::string& command, std::string& output) {
  output.clear();
  // A caller that wants the streams apart puts its own redirection inside parentheses, as in "(cmd
  // 2>/dev/null)", which this outer one leaves intact.
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe)
    return -1;
  char buffer[4096];
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
    output.append(buffer, n);
  const int status = pclose(pipe);
  // pclose returns a wait status, so the exit code must be unpacked from it. A shell ended by a
  // signal gives -1, the same as a pipe that could not be opened.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

} // namespace optionstest
