// VeskOrient.h - the orientation codes shared by the suite: the faces of a building and the
// orientation argument of the solar values of a city record.
//
// Azimuths are in degrees counter-clockwise from the drawing's +X axis (0 east, 90 north); the
// energy standard decides which class an azimuth or a tilt falls in (CVesStdSetting).
#pragma once

namespace Vesk {

enum OrientType {
  kOrientUndetermined = -1, // not yet computed
  kEast = 0,
  kSouth = 1,
  kWest = 2,
  kNorth = 3,
  kUp = 4,          // roof-like face; horizontal radiation
  kDown = 5,        // floor-like face; the solar values of a city resolve it by latitude
  kOtherOrient = 6, // all orientations
};

} // namespace Vesk
