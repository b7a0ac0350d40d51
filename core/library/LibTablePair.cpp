// LibTablePair.cpp - the switch of a library folder's material and construction tables.
#include "library/LibTablePair.h"

#include "base/AppPaths.h"
#include "base/FileSetReplace.h"
#include "base/Text.h"

namespace {

// The journal of the switch, a hidden file of the folder.
std::string Journal(const std::string& tablePath) { return PathFolder(PairMatTable(tablePath)) + ".LibTables.switch"; }

// The names the switch replaces (a library folder written on Windows may spell them in any case).
bool IsPairTableName(const std::string& name) {
  return EqualsNoCase(name, kMatTableName) || EqualsNoCase(name, kStructTableName);
}

} // namespace

std::string PairMatTable(const std::string& tablePath) {
  return ResolvePath(PathFolder(ResolvePath(tablePath)) + kMatTableName);
}

std::string PairStructTable(const std::string& tablePath) {
  return ResolvePath(PathFolder(ResolvePath(tablePath)) + kStructTableName);
}

bool FinishLibTablePair(const std::string& tablePath, std::string* error) {
  return FinishFileSetReplace(Journal(tablePath), IsPairTableName, error);
}

std::vector<std::string> RemoveLibTablePairLeftovers(const std::string& tablePath, std::vector<std::string>* kept) {
  return RemoveFileSetLeftovers(Journal(tablePath), IsPairTableName, kept);
}

std::string LibTablePairJournal(const std::string& tablePath) { return Journal(tablePath); }
