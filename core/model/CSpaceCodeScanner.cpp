// CSpaceCodeScanner.cpp - running numbers for repeated space codes.
#include "model/CSpaceCodeScanner.h"

#include "model/SEBuilding.h"
#include "model/SESpace.h"

#include "base/StrFormat.h"

CSpaceCodeScanner::~CSpaceCodeScanner() { m_counts.clear(); }

CScanner::TNextAction CSpaceCodeScanner::OnSpaceBegin(SESpace& space) {
  const std::string code = space.GetCode();
  const int n = ++m_counts[code];
  if (n > 1)
    space.SetCode(StrFormat("%s|%d", code, n - 1));
  return CScanner::kContinue;
}

void SEBuilding::ReCodeSpaceCode() {
  CSpaceCodeScanner scanner;
  Scan(scanner);
}
