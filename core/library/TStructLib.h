// TStructLib.h - the root of a construction library.
#pragma once

#include "library/TMatLib.h"

#include <string>

class TStructLib : public TMatLib {
public:
  explicit TStructLib(std::string name = {}) : TMatLib(std::move(name)) {}
  TStructLib(const TStructLib&) = default;
  TStructLib& operator=(const TStructLib&) = default;
  TTreeItem* Clone() const override { return new TStructLib(*this); }

  // The first direct child group of that name, the library's cursor left on it; null when none.
  TItemGroup* GetStructGroup(const std::string& name);
};

// Copies the construction group `group` of `source` to the end of `target` (each construction
// copied with its own materials). True when copied, and true without copying when `target`
// already has such a group; false when `source` has none.
bool CopyItmGrpToGrp(TStructLib& source, const std::string& group, TStructLib& target);
