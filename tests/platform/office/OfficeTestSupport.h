// OfficeTestSupport.h - helpers of the office layer's tests: temporary folders, pictures, tools.
#pragma once

#include <string>
#include <vector>

namespace officetest {

// A fresh private folder, removed when the object goes.
class TempFolder {
public:
  TempFolder();
  ~TempFolder();
  const std::string& Path() const { return m_path; }
  std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
  std::string m_path;
};

// A valid PNG of w x h pixels in one RGB colour (stored, uncompressed deflate blocks).
std::string MakePng(int width, int height, unsigned rgb);

// Runs a shell command line; returns its exit status and fills `output` with stdout+stderr.
int RunCommand(const std::string& command, std::string* output = nullptr);
bool HaveProgram(const std::string& name);
std::string ReadText(const std::string& path);

// Runs xmllint --noout on every XML part of a package file; returns the failures (empty = all fine).
std::vector<std::string> LintPackage(const std::string& path);

} // namespace officetest
