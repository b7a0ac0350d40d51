// CAutoSysVar.h - an integer system variable of the CAD host set for the life of a scope.
#pragma once

#include <string>

// Sets an integer system variable of the current document; returns the host's status (RTNORM when
// set, RTERROR or RTREJ when the variable is unknown or refuses the value).
int SetIntSysVar(const std::string& name, int value);

// Reads an integer system variable (RTSHORT or RTLONG) into `value`; false when it is unknown or
// not an integer.
bool GetIntSysVar(const std::string& name, int& value);

// Keeps the variable's value at construction and sets the new one; the destructor sets the kept
// value back, also when it equals the new one. Errors are not examined: what can be set back is.
class CAutoSysVar {
public:
  CAutoSysVar(const std::string& name, int value);
  ~CAutoSysVar();
  CAutoSysVar(const CAutoSysVar&) = delete;
  CAutoSysVar& operator=(const CAutoSysVar&) = delete;

private:
  std::string m_name;
  int m_saved = 0;
};
