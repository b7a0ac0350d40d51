// EnclosureMeanKey.h - attribute keys of the building answered by one mean over the enclosures of
// given kinds: which kinds and facade, which spaces' boundaries, the thinning, the calculation
// modes set around the collection and the mean taken.
#pragma once

#include <cstddef>
#include <string>

class SEBuilding;

struct SEnclMeanKey {
  enum Mean : int { kMeanK, kMeanD, kMeanR, kMeanNormalInsR };
  // Which elements join: all, only those with a heated space on exactly one side, or that choice
  // by bit 12 (4096) of the standard's flag word (the joints' convention).
  enum Boundary : int { kAll, kHeatedBoundary, kJointFlag };
  // Thinning by the storey number of the element's left-hand space (SCalMeanValue).
  enum Cut : int { kCutNone, kCutSameSystem, kCutUpToStorey, kCutAboveStorey };

  const char* key = "";
  int types[2] = {0, 0};   // SEEnclosure::EnclosureType, collected in this order; 0 for none
  int orient = -1;         // Vesk::OrientType of the collection, -1 all
  Boundary boundary = kAll;
  Cut cut = kCutNone;
  int cutStorey = 0;       // storey number of kCutUpToStorey / kCutAboveStorey
  int topFloorMode = -1;   // g_nCalUnHeatSpcTopFlrMode meanwhile; -1 keeps it
  int departMode = -1;     // g_nDepartWallMode meanwhile; -1 keeps it
  bool insulation = false; // ground constructions report their insulation layers (g_iCalcInsAttrib)
  Mean mean = kMeanK;
};

// Collects, thins and averages as the row says; every mode it sets is restored on every way out.
// 0 with value 0 when no element is left; otherwise 1 with the mean (no threshold).
int CalEnclMeanKey(const SEBuilding& b, const SEnclMeanKey& row, double& value);

// The first row whose key equals `key` byte for byte; null when none.
const SEnclMeanKey* FindEnclMeanKey(const SEnclMeanKey* rows, std::size_t count, const std::string& key);
template <std::size_t N>
const SEnclMeanKey* FindEnclMeanKey(const SEnclMeanKey (&rows)[N], const std::string& key) {
  return FindEnclMeanKey(rows, N, key);
}
