// CAutoSysVar.cpp - scoped integer system variables.
#include "foundation/CAutoSysVar.h"

#include "cad/AcDbDatabase.h"
#include "cad/AcutResbuf.h"

#include <cstdlib>

int SetIntSysVar(const std::string& name, int value) {
  resbuf rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = static_cast<short>(value);
  return acedSetVar(name.c_str(), &rb);
}

bool GetIntSysVar(const std::string& name, int& value) {
  resbuf rb{};
  if (acedGetVar(name.c_str(), &rb) != RTNORM)
    return false;
  if (rb.restype == RTSHORT)
    value = rb.resval.rint;
  else if (rb.restype == RTLONG)
    value = static_cast<int>(rb.resval.rlong);
  else {
    if (rb.restype == RTSTR)
      std::free(rb.resval.rstring); // a text variable: the caller owns the copy
    return false;
  }
  return true;
}

CAutoSysVar::CAutoSysVar(const std::string& name, int value) : m_name(name) {
  GetIntSysVar(m_name, m_saved);
  SetIntSysVar(m_name, value);
}

CAutoSysVar::~CAutoSysVar() { SetIntSysVar(m_name, m_saved); }
