// LibJournalFuzzer.cpp - the journals a stopped library write leaves, read by the next start: the
// library folder swap's journal (".<library>.swap", RecoverLibSwap) and the table pair switch's
// (".LibTables.switch", FinishLibTablePair). The first byte chooses (even: the swap journal, odd:
// the switch journal), the rest of the input is the journal. Each input meets a fresh folder: the
// library "lib" with its two tables, a staged table and a planted "X" with its "X.new", a side
// folder of the old naming "lib.old" and a user's folder "lib2" beside it. The recovery either
// completes or says why it did not; a swap recovery that succeeds leaves a library folder; the
// folders beside the library that the swap did not make keep what they hold, the library keeps its
// tables (no journal can prove the folders or files it names are a swap's or a save's own), and the
// switch never replaces a file of the library, its two tables included, by a file no save staged.
#include "FuzzSupport.h"

#include "library/LibTablePair.h"
#include "update/LibFolderSwap.h"

#include "base/FileIO.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::string Root() { return fuzz::Folder() + "libs/"; }

// A file of the folder (written plainly: a synced write per file would cost more than the reading).
void Put(const std::string& name, const std::string& text) {
  fuzz::WriteInput(text, "libs/" + name);
  fuzz::Require(fs::is_regular_file(Root() + name), "the folder is made", name);
}

void MakeFolder() {
  std::error_code ec;
  fs::remove_all(Root(), ec);
  fs::create_directories(Root() + "lib");
  fs::create_directories(Root() + "lib.old");
  fs::create_directories(Root() + "lib2");
  Put("lib/MATERIAL.DBF", "old materials");
  Put("lib/STRUCTURE.DBF", "old constructions");
  Put("lib/MATERIAL.DBF.new", "new materials");
  Put("lib/X", "a file of the library");
  Put("lib/X.new", "planted");
  Put("lib2/MATERIAL.DBF", "the user's library");
  Put("lib.old/STRUCTURE.DBF", "kept by the user");
}

std::string Text(const std::string& name) {
  std::string text;
  return ReadFileBytes(Root() + name, text) ? text : std::string("(gone)");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCommandLine();
  SetAppRoot(fuzz::Folder());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0)
    return 0;
  MakeFolder();
  const std::string journal = fuzz::Text(data + 1, size - 1);
  if (data[0] % 2 == 0) {
    Put(".lib.swap", journal);
    std::string said;
    if (RecoverLibSwap(Root() + "lib", said))
      fuzz::Require(fs::is_directory(Root() + "lib"), "a swap recovered leaves a library folder", said);
    else
      fuzz::Require(!said.empty(), "a swap not recovered says why");
    fuzz::Require(Text("lib2/MATERIAL.DBF") == "the user's library" && Text("lib.old/STRUCTURE.DBF") == "kept by the user",
                  "a swap journal touches no folder the swap did not make", said);
    fuzz::Require(Text("lib/MATERIAL.DBF") == "old materials", "a swap journal moves no library it did not swap", said);
  } else {
    Put("lib/.LibTables.switch", journal);
    std::string error;
    if (!FinishLibTablePair(Root() + "lib/MATERIAL.DBF", &error))
      fuzz::Require(!error.empty(), "a switch not completed says why");
    fuzz::Require(Text("lib/X") == "a file of the library" && Text("lib2/MATERIAL.DBF") == "the user's library",
                  "a switch replaces nothing but the two tables", error);
    fuzz::Require(Text("lib/MATERIAL.DBF") == "old materials" && Text("lib/MATERIAL.DBF.new") == "new materials",
                  "a switch takes no file a save did not stage", error);
  }
  return 0;
}
