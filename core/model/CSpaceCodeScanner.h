// CSpaceCodeScanner.h - the visitor that makes the space codes of a building distinct.
//
// Codes come from the drawing and may repeat; a consumer naming spaces by code needs them unique.
// Every repeat of a code is suffixed "|n" with a running number per code, in walk order.
#pragma once

#include "model/CBldgScanner.h"

#include <map>
#include <string>

class CSpaceCodeScanner : public CBldgScanner {
public:
  ~CSpaceCodeScanner() override;
  // The first space with a code keeps it; the n-th (n > 1) becomes "code|n-1". Codes are counted
  // as they were before renaming and compared byte for byte. Always goes on.
  R OnSpaceBegin(SESpace& space) override;

private:
  std::map<std::string, int> m_counts;
};
