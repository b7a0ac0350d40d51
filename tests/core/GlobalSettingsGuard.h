// GlobalSettingsGuard.h - the installation-wide switches (`veskSet`) put back after a test.
//
// The core test program keeps veskSet at its defaults between tests: nothing reads the settings
// files outside a test. A test that reads them (InitGlobal), or switches one at run time, holds a
// GlobalSettingsGuard, which brings every switch back to its default when it ends - including the
// two that a reading keeps, the standards address and the "DOE-2 is running" flag, which are put
// back to the values they had when the guard was made. CoreStateCheck.cpp fails a test that leaves
// a switch changed.
#pragma once

#include <string>

class GlobalSettingsGuard {
public:
  GlobalSettingsGuard();
  ~GlobalSettingsGuard();
  GlobalSettingsGuard(const GlobalSettingsGuard&) = delete;
  GlobalSettingsGuard& operator=(const GlobalSettingsGuard&) = delete;

private:
  std::string m_stdFactURL;
  int m_doe2Calcing = 0;
};

// Every switch of veskSet back to its default, with the standards address and the running flag
// given. The address can only be set by reading it from "sys\vesk.ini", so this reads a settings
// file holding just that key from a private folder.
void ResetGlobalSettings(const std::string& stdFactURL, int doe2Calcing);

// Every switch of veskSet that does not depend on the current drawing, as "name=value" lines:
// two readings that give the same text hold the same settings.
std::string GlobalSettingsText();
