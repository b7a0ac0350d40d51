// SetupScanners.h - the small visitors that the model set-up runs over a freshly built model.
#pragma once

#include "model/CBldgScanner.h"

// Closed-balcony slabs take the balcony space's constructions; every structural element's
// construction id is validated.
class CValidStructScanner : public CBldgScanner {
public:
  R OnEnclosureBegin(SEEnclosure& e) override;
  R OnStructElementBegin(SEStructElement& e) override;
};

// Walls at expansion and seismic joints have neither girder bar nor girder wall.
class CGirderClearScanner : public CBldgScanner {
public:
  R OnWallBegin(SEWall& w) override;
};

// Decides for each wall whether it lies entirely within one column.
class CColumnWallScanner : public CBldgScanner {
public:
  R OnWallBegin(SEWall& w) override;
};

// Whether the model has bay windows (top and bottom slabs) and bay side panels; stops at the first
// side panel.
class CBaySlabScanner : public CBldgScanner {
public:
  R OnWindowBegin(SEWindow& w) override;
  bool m_bSide = false;
  bool m_bTop = false;
  bool m_bBottom = false;
};

// Counts the underground walls that hold openings.
class CUndergroundWinScanner : public CBldgScanner {
public:
  R OnWallBegin(SEWall& w) override;
  int m_iCount = 0;
};
