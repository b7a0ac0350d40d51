// ModelStatistics.h - counts of the model's rooms and envelope elements with how many of them have
// a non-convex outline: what the command "GMTJ" shows the user.
#pragma once

#include "model/CBldgScanner.h"

class XPoly2D;

// Whether a plan outline is convex: redundant vertices removed, the outline made clockwise, every
// vertex must then turn strictly right; a vertex where the outline runs straight on does not.
// Fewer than three vertices count as convex.
bool IsConvexOutline(XPoly2D outline);
// Step three alone, on an outline already clockwise and compressed.
bool TurnsRightEverywhere(const XPoly2D& clockwise);

class CModelCountScanner : public CBldgScanner {
public:
  R OnSpaceBegin(SESpace& s) override;
  R OnMainEnclosureBegin(SEMainEnclosure& e) override;
  R OnDoorBegin(SEDoor& d) override;
  R OnWindowBegin(SEWindow& w) override;

  // Sets the convex flag from the element's outline.
  void TestConvex(SEEnclosure& e);

  int m_nRooms = 0;
  int m_nExterior = 0;
  int m_nInterior = 0;
  int m_nUnderground = 0;
  int m_nDoors = 0;
  int m_nWindows = 0;
  int m_nExtWalls = 0;
  int m_nRoofs = 0;
  int m_nOverhangFloors = 0;
  int m_nExteriorNC = 0;
  int m_nInteriorNC = 0;
  int m_nUndergroundNC = 0;
  int m_nDoorsNC = 0;
  int m_nWindowsNC = 0;
  int m_nExtWallsNC = 0;
  int m_nRoofsNC = 0;
  int m_nOverhangFloorsNC = 0;
  int m_bConvex = 1;
};

// Writes the counts to the command line (no line end after the last number).
void PrintModelStatistics(const CModelCountScanner& counts);
