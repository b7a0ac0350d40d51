// LibraryTableFuzzer.cpp - material and construction library tables (dBase): refused, or read into a
// library that is saved back into its table (a library is saved into a table of its kind) and opens
// again with as many groups - or, when a text read cannot be stored again (a damaged character), the
// save is refused and the table left as it was.
#include "FuzzSupport.h"

#include "library/TMatLib.h"
#include "library/TStructLib.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCommandLine();
  SetAppRoot(fuzz::Folder());
  return 0;
}

namespace {

// The shipped material library, which the constructions' layers refer to.
TMatLib& Materials() {
  static TMatLib lib = [] {
    TMatLib m;
    m.OpenMatLib(fuzz::DataFolder() + "StrucLib/MATERIAL.DBF");
    return m;
  }();
  return lib;
}

// True when the library was saved; a refused save must leave the table as it was.
bool SavedOrKept(bool saved, const std::string& table, const std::string& before) {
  if (saved)
    return true;
  std::string after;
  fuzz::Require(ReadFileBytes(table, after) && after == before, "a refused save leaves the table as it was");
  return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::Text(data, size);
  // The bytes as a material table.
  const std::string matPath = fuzz::WriteInput(bytes, "MATERIAL.DBF");
  TMatLib mat;
  if (mat.OpenMatLib(matPath)) {
    const long count = mat.GetLength();
    const std::string copy = fuzz::WriteInput(bytes, "COPYMAT.DBF");
    if (SavedOrKept(mat.Save(copy, true), copy, bytes)) {
      TMatLib back;
      fuzz::Require(back.OpenMatLib(copy), "a saved material library opens");
      fuzz::Require(back.GetLength() == count, "a saved material library keeps its groups");
    }
  }
  // The same bytes as a construction table over the shipped materials.
  const std::string structPath = fuzz::WriteInput(bytes, "STRUCTURE.DBF");
  TStructLib structs;
  if (structs.OpenStructLib(structPath, Materials())) {
    const long count = structs.GetLength();
    structs.GetStructGroup("外墙");
    structs.IndexStruct(0, nullptr);
    const std::string copy = fuzz::WriteInput(bytes, "COPYSTRUCT.DBF");
    if (SavedOrKept(structs.Save(copy, false), copy, bytes)) {
      TStructLib back;
      fuzz::Require(back.OpenStructLib(copy, Materials()), "a saved construction library opens");
      fuzz::Require(back.GetLength() == count, "a saved construction library keeps its groups");
    }
  }
  return 0;
}
