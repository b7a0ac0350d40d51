// Doe2B1Options.cpp - the B1 switches of "vesk.ini" and the options' EER factors.
#include "simlink/Doe2B1Options.h"

#include "simlink/CDlgDoe2JjOpt.h"

#include "app/CurWorkSet.h"
#include "library/IniKeyAccess.h"
#include "settings/CCurEnvSetting.h"

#include "base/NumberText.h"

#include <optional>
#include <string>

namespace {

// The value of the B1 key of the project's kind; false when the key is absent.
bool ReadB1Key(bool publicProject, std::string& value) {
  return QelReadFromIni("vesk.ini", "DOE2", publicProject ? "公建B1" : "居建B1", value) != 0;
}

bool ResidentialKeyIs(const char* what) {
  if (IsPublicProject())
    return false;
  std::string value;
  return ReadB1Key(false, value) && value == what;
}

} // namespace

bool IsPublicProject() { return GetCurEnvSetting().GetProjectType() != CCurEnvSetting::PT_RESIDENTIAL; }

bool IsB1FromSsd() {
  std::string value;
  return !ReadB1Key(IsPublicProject(), value) || value == "SS-D";
}

bool IsB1FromLsdEer() { return ResidentialKeyIs("LS-D/EER"); }

bool IsB1FromBepu() { return ResidentialKeyIs("BEPU"); }

void GetOptionEerFactors(double& summer, double& winter) {
  summer = 1.0;
  winter = 1.0;
  if (const std::optional<CDlgDoe2JjOpt::SNumbers> jj = g_pDoe2JjOpt ? g_pDoe2JjOpt->Numbers() : std::nullopt) {
    summer = jj->summerEer;
    winter = jj->winterEer;
  }
}

void DivideByOptionEer(double& heating, double& cooling) {
  double summer = 1.0, winter = 1.0;
  GetOptionEerFactors(summer, winter);
  // An EER that does not read as a positive number divides nothing (no infinite load).
  if (summer > 0.0)
    cooling /= summer;
  if (winter > 0.0)
    heating /= winter;
}
