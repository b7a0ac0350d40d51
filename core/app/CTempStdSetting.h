// CTempStdSetting.h - another standard in force for the life of a scope.
#pragma once

#include "settings/CVesStdSetting.h"

// Puts `replacement` in the place of the applied standard (CVesStdSetting::g_stdSet) and puts the
// previous standard back when destroyed, also when an exception leaves the scope.
class CTempStdSetting {
public:
  explicit CTempStdSetting(const CVesStdSetting& replacement);
  ~CTempStdSetting();
  CTempStdSetting(const CTempStdSetting&) = delete;
  CTempStdSetting& operator=(const CTempStdSetting&) = delete;

private:
  CVesStdSetting m_saved;
};
