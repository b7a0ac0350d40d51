// CIntVarScope.h - an integer system variable set for the life of a scope and put back to the
// value it had (when it could be read) however the scope is left.
#pragma once

#include "cad/AcDbDatabase.h"
#include "cad/AcutResbuf.h"
#include "cad/AdsCodes.h"

class CIntVarScope {
public:
  CIntVarScope(const char* name, short value) : m_name(name) {
    resbuf rb{};
    if (acedGetVar(name, &rb) == RTNORM && rb.restype == RTSHORT) {
      m_saved = rb.resval.rint;
      m_read = true;
    }
    Set(value);
  }
  ~CIntVarScope() {
    if (m_read)
      Set(m_saved);
  }
  CIntVarScope(const CIntVarScope&) = delete;
  CIntVarScope& operator=(const CIntVarScope&) = delete;

private:
  void Set(short v) const {
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = v;
    acedSetVar(m_name, &rb);
  }
  const char* m_name;
  short m_saved = 0;
  bool m_read = false;
};
