// AuditPackageFuzzer.cpp - the member records of an audit package through the import's reader: any
// bytes are read member by member into a fresh folder until the end or a refusal, and whatever is
// unpacked is a file directly in that folder under a bare name, never a path outside it or a member
// written twice.
#include "FuzzSupport.h"

#include "forms/CAuditPackage.h"

#include "draftkernel/FileRemoveList.h"

#include <filesystem>
#include <set>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCommandLine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string package = fuzz::Text(data, size);
  const std::string folder = fuzz::Folder() + "import/";
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder);
  CAuditPackage reader;
  size_t pos = 1;
  std::set<std::string> names;
  for (int rc = 1; rc == 1;) {
    std::string name;
    const size_t before = pos;
    rc = reader.ReadMember(package, pos, folder, name);
    fuzz::Require(rc != 1 || pos > before, "a member read moves on");
    if (rc == 1) {
      fuzz::Require(IsBareMemberName(name), "a member unpacked has a bare name", name);
      fuzz::Require(names.insert(name).second, "no member is unpacked twice", name);
    }
  }
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    fuzz::Require(entry.is_regular_file() && entry.path().parent_path() == std::filesystem::path(folder).parent_path(),
                  "only files directly in the import folder", entry.path().string());
    fuzz::Require(names.count(entry.path().filename().string()) == 1, "only the members read", entry.path().string());
  }
  RemoveListedFiles();
  return 0;
}
