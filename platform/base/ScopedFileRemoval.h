// ScopedFileRemoval.h - a file removed when the object that holds its name goes.
//
// For temporary files a reader or writer makes for the length of a scope (or, held static, of a
// program): the file is removed on every path out, and a failed removal (the file already gone) is
// no error. An empty name removes nothing.
#pragma once

#include <cstdio>
#include <string>
#include <utility>

class ScopedFileRemoval {
public:
  explicit ScopedFileRemoval(std::string path) : m_path(std::move(path)) {}
  ~ScopedFileRemoval() {
    if (!m_path.empty())
      std::remove(m_path.c_str());
  }
  ScopedFileRemoval(const ScopedFileRemoval&) = delete;
  ScopedFileRemoval& operator=(const ScopedFileRemoval&) = delete;

  const std::string& Path() const { return m_path; }

private:
  std::string m_path;
};
