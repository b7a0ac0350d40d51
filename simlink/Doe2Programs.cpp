// Doe2Programs.cpp - the DOE-2 folder and programs from "vesk.ini".
#include "simlink/Doe2Programs.h"

#include "library/IniKeyAccess.h"

#include "draftkernel/DelQuote.h"

#include "base/AppPaths.h"

namespace {

// The key of section "DOE2", without quotes; empty when the file or key is missing.
std::string ReadDoe2Key(const char* key) {
  std::string value;
  if (!QelReadFromIni("vesk.ini", "DOE2", key, value))
    return {};
  return DelQuote(value);
}

std::string WithSeparator(std::string folder) {
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
    folder += '/';
  return folder;
}

std::string ProgramPath(const char* key, const char* defaultName) {
  const std::string value = ReadDoe2Key(key);
  return value.empty() ? ResolvePath(GetDoe2Folder() + "EXE\\" + defaultName) : ResolvePath(value);
}

} // namespace

std::string GetDoe2Folder() {
  const std::string value = ReadDoe2Key("Doe2Dir");
  return WithSeparator(ResolvePath(value.empty() ? std::string("Doe2.1E\\") : value));
}

std::string GetDoeBdlExe() { return ProgramPath("DoeBdlExe", "doebdl.exe"); }

std::string GetDoeSimExe() { return ProgramPath("DoeSimExe", "doesim.exe"); }
