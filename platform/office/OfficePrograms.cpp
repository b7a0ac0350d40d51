// OfficePrograms.cpp - the "program installed" switch of the office object models.
#include "office/OfficePrograms.h"

#include "base/Text.h"

#include <cstdlib>
#include <optional>

namespace office {
namespace {

std::optional<bool> g_override[2];

bool MissingByEnvironment(OfficeProgram program) {
  const char* env = std::getenv("VESK_NO_OFFICE");
  if (env == nullptr)
    return false;
  for (const std::string& item : Split(env, ",", false)) {
    const std::string name = AsciiLower(Trim(item));
    if (name == "all" || (name == "word" && program == OfficeProgram::Word) ||
        (name == "excel" && program == OfficeProgram::Excel))
      return true;
  }
  return false;
}

} // namespace

bool IsProgramInstalled(OfficeProgram program) {
  const auto& set = g_override[program == OfficeProgram::Word ? 0 : 1];
  return set ? *set : !MissingByEnvironment(program);
}

void SetProgramInstalled(OfficeProgram program, bool installed) {
  g_override[program == OfficeProgram::Word ? 0 : 1] = installed;
}

} // namespace office
