// CSplitPath.h - the parts of a path: drive, folder, file name and extension.
//
// Windows-style and POSIX paths alike: "\" and "/" both separate. The folder keeps its trailing
// separator and the extension its dot, so that drive + folder + name + extension is the path again.
#pragma once

#include <string>
#include <string_view>

struct CSplitPath {
  explicit CSplitPath(std::string_view path = {});

  std::string m_sPath;  // the whole path
  std::string m_sDrive; // "C:" or empty
  std::string m_sDir;   // folder with its trailing separator, or empty
  std::string m_sName;  // file name without its extension
  std::string m_sExt;   // extension with its dot, or empty
};
