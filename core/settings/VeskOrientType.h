// VeskOrientType.h - the orientation classes of envelope faces.
//
// Azimuths are in degrees counter-clockwise from the drawing's +X axis (0 east, 90 north); the
// energy standard decides which class an azimuth or a tilt falls in (CVesStdSetting).
#pragma once

namespace Vesk {

enum OrientType {
  OT_UNKNOWN = -1, // 待定: a face whose class is still to be decided (a wall, by its azimuth)
  OT_EAST = 0,     // 东
  OT_SOUTH = 1,    // 南
  OT_WEST = 2,     // 西
  OT_NORTH = 3,    // 北
  OT_UP = 4,       // 上 (roofs)
  OT_DOWN = 5,     // 下 (floors)
  OT_OTHER = 6,    // 其它
};

} // namespace Vesk
