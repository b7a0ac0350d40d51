// CadViewQueries.cpp - the current document's coordinate system, saved names and view direction.
#include "foundation/CadViewQueries.h"

#include "cad/AcApDocManager.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcutResbuf.h"
#include "cad/EdViewState.h"

#include "base/Text.h"

#include <cmath>
#include <cstdlib>

bool IsWorldUcsCurrent() {
  AcApDocument* doc = curDoc();
  return !doc || doc->viewState().isWorldUcs();
}

std::string FreeSymbolName(const std::string& table, const std::string& prefix) {
  AcApDocument* doc = curDoc();
  const bool ucs = EqualsNoCase(table, "UCS");
  if (!doc || (!ucs && !EqualsNoCase(table, "VIEW")))
    return {};
  const EdViewState& v = doc->viewState();
  for (int n = 1; n < 1000000; ++n) {
    const std::string name = prefix + std::to_string(n);
    if (!(ucs ? v.hasUcs(name) : v.hasView(name)))
      return name;
  }
  return {};
}

bool ViewDirection(double dir[3]) {
  resbuf rb{};
  if (acedGetVar("VIEWDIR", &rb) != RTNORM)
    return false;
  if (rb.restype != RT3DPOINT && rb.restype != RTPOINT) {
    if (rb.restype == RTSTR)
      std::free(rb.resval.rstring);
    return false;
  }
  const double len = std::sqrt(rb.resval.rpoint[0] * rb.resval.rpoint[0] + rb.resval.rpoint[1] * rb.resval.rpoint[1] +
                               rb.resval.rpoint[2] * rb.resval.rpoint[2]);
  if (len == 0)
    return false;
  for (int i = 0; i < 3; ++i)
    dir[i] = rb.resval.rpoint[i] / len;
  return true;
}
