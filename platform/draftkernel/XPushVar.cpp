// XPushVar.cpp - a text system variable set for a scope.
#include "draftkernel/XPushVar.h"

#include "cad/AcDbDatabase.h"
#include "cad/AcutResbuf.h"
#include "cad/AdsCodes.h"

namespace {

bool SetStr(const std::string& name, const std::string& value) {
  resbuf rb{};
  rb.restype = RTSTR;
  rb.resval.rstring = const_cast<char*>(value.c_str());
  return acedSetVar(name.c_str(), &rb) == RTNORM;
}

} // namespace

XPushVarStr::XPushVarStr(const char* name, const std::string& value) : m_name(name ? name : "") {
  resbuf rb{};
  if (acedGetVar(m_name.c_str(), &rb) != RTNORM || rb.restype != RTSTR)
    return;
  m_saved = rb.resval.rstring ? rb.resval.rstring : "";
  acutDelString(rb.resval.rstring);
  m_set = SetStr(m_name, value);
}

XPushVarStr::~XPushVarStr() {
  if (m_set)
    SetStr(m_name, m_saved);
}
