// SSpaceSearchEngin.h - the spaces enclosed by wall sides, with the distances they keep from each.
//
// Sides are taken with the tolerance _distSnap in force at SearchSpaces: the axes are cut where
// they meet, dangling ends dropped, and every enclosed face becomes one space region whose edges
// remember the side they lie on and so the distance kept from it.
#pragma once

#include "draftkernel/SSpaceRegion.h"
#include "draftkernel/SSpaceSide.h"

#include <vector>

class SSpaceSearchEngin {
public:
  void AddSide(const SSpaceSide& side) { m_sides.push_back(side); }
  const std::vector<SSpaceSide>& GetSides() const { return m_sides; }
  void Reset();
  // Searches the spaces; returns how many were found.
  int SearchSpaces();
  const std::vector<SSpaceRegion>& GetRegions() const { return m_regions; }

private:
  std::vector<SSpaceSide> m_sides;
  std::vector<SSpaceRegion> m_regions;
};
