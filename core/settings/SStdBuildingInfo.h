// SStdBuildingInfo.h - what the standard's corrections ask of an assembled building.
//
// The building model implements this; the standard's orientation and reflective-finish corrections
// read the building's north and its mean solar absorptances through it.
#pragma once

class SStdBuildingInfo {
public:
  virtual ~SStdBuildingInfo() = default;
  // North direction (radians, measured like drawing angles; pi/2 when north points along +Y).
  virtual double GetNorthAngle() const = 0;
  // Area-weighted mean solar absorptance of the external walls of the orientation (Vesk::OrientType;
  // -1 all walls, 4 the roofs), with the project's absorptance correction applied.
  virtual double GetMeanExWallAbsorbCo(int orient) const = 0;
  // The same without the absorptance correction.
  virtual double GetMeanExWallAbsorbCoNoModi(int orient) const = 0;
  // The roofs' mean solar absorptance without correction.
  virtual double GetMeanRoofAbsorbCoNoModi() const { return GetMeanExWallAbsorbCoNoModi(4); }
};
