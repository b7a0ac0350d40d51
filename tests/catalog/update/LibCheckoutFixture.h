// LibCheckoutFixture.h - what a construction library holds, for the tests of the library updaters:
// a library folder with a material table and a construction table (real dBase tables, one row each)
// and a text file that tells one version of the library from another.
#pragma once

#include "draftkernel/CodeBase.h"
#include "draftkernel/XDbfTable.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

// Makes `root`/pub/MATERIAL.DBF and STRUCTURE.DBF, and `root`/version.txt holding `version`.
inline bool MakeLibraryCheckout(const std::filesystem::path& root, const std::string& version) {
  const std::filesystem::path lib = root / "pub";
  std::filesystem::create_directories(lib);
  for (const char* table : {"MATERIAL.DBF", "STRUCTURE.DBF"}) {
    std::filesystem::remove(lib / table);
    CodeBase db;
    XDbfTable* t = db.Create((lib / table).string(), {{"编号", 'C', 10, 0}, {"名称", 'C', 40, 0}});
    if (!t || !t->AppendBegin())
      return false;
    t->GetFieldContent("编号")->SetText("1");
    t->GetFieldContent("名称")->SetText(version);
    if (!t->AppendEnd() || !t->Close())
      return false;
  }
  std::ofstream(root / "version.txt", std::ios::binary) << version;
  return true;
}

} // namespace testsupport
