// Doe2ResultNames.cpp - the result file's folder and name.
#include "simlink/Doe2ResultNames.h"

#include "app/CurWorkSet.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include <cstring>

// Builds the folder and name of a result path from whichever working set is current at each call,
// so a switch between the two calls would mix projects.
std::string GetResultFolder() {
  const TWorkSet* ws = GetCurWorkSet();
  return ws ? ws->GetFilePath() : std::string();
}

std::string GetResultName(bool comparison) {
  const TWorkSet* ws = GetCurWorkSet();
  if (!ws)
    return {};
  std::string name = ws->m_curEnvSetting.GetPrjName(1);
  if (comparison)
    name += CVesStdSetting::g_stdSet.GetBldgType() == 1 ? "_REF" : "_BASE";
  // strchr also matches the terminating zero, hence the second test; "A/B" with the "_REF" suffix
  // becomes "A-B_REF".
  for (char& c : name)
    if (std::strchr("\\/:*?\"<>|", c) && c != '\0')
      c = '-';
  return name;
}
