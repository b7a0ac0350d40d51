// OptionsTestSupport.h - helpers of ProjectOptions' tests: a temporary installation root with files
// written in code page 936, and cadhost runs.
#pragma once

#include <string>

namespace optionstest {

// A fresh private folder, removed with the object.
class TempFolder {
public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& Path() const { return m_path; }
  // `relative` uses "/" between folders.
  std::string File(const std::string& relative) const { return m_path + "/" + relative; }
  // Writes the UTF-8 text converted to code page 936 (folders made as needed).
  void WriteCp936(const std::string& relative, const std::string& utf8) const;
  // Writes the bytes as they are.
  void WriteBytes(const std::string& relative, const std::string& bytes) const;

private:
  std::string m_path;
};

// Runs a shell command line; its exit status, stdout and stderr together in `output`.
int RunCommand(const std::string& command, std::string& output);
std::string ReadText(const std::string& path);

} // namespace optionstest
