// XPushVar.h - a text system variable of the CAD host set for the life of a scope.
#pragma once

#include <string>

// Keeps the variable's value at construction and sets the new one; the destructor puts the kept
// value back. A variable that cannot be read is left alone (IsSet says whether it was set).
class XPushVarStr {
public:
  XPushVarStr(const char* name, const std::string& value);
  ~XPushVarStr();
  XPushVarStr(const XPushVarStr&) = delete;
  XPushVarStr& operator=(const XPushVarStr&) = delete;
  bool IsSet() const { return m_set; }

private:
  std::string m_name;
  std::string m_saved;
  bool m_set = false;
};
