// TMatLib.h - the root of a material library (and the base of a construction library), with the
// path of the table it was opened from or last saved to.
#pragma once

#include "library/TItemGroup.h"

#include <string>

class TMatLib : public TItemGroup {
public:
  explicit TMatLib(std::string name = {}) : TItemGroup(std::move(name)) {}
  TMatLib(const TMatLib&) = default;
  TMatLib& operator=(const TMatLib&) = default;
  TTreeItem* Clone() const override { return new TMatLib(*this); }

  using TItemGroup::OpenMatLib;
  using TItemGroup::OpenStructLib;
  using TItemGroup::Save;

  // Reads a material table (children cleared first, library index 0); keeps the path on success.
  bool OpenMatLib(const std::string& path);
  // Reads a construction table; keeps the path on success.
  bool OpenStructLib(const std::string& path, TMatLib& matLib);
  // A library without children answers true and writes nothing; otherwise keeps the path and
  // writes the table.
  bool Save(const std::string& path, bool material);
  // Writes to the kept path (true without writing when none is kept).
  bool Save(bool material);
  // The kept path's folder, up to and including its last "\" (empty when it holds none).
  std::string GetPath() const;
  const std::string& GetFilePath() const { return m_path; }
  void SetFilePath(std::string path) { m_path = std::move(path); }

private:
  std::string m_path;
};
