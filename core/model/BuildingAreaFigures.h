// BuildingAreaFigures.h - the building's areas, volume and shape coefficient as "TJZMJ" prints them,
// measured in one place so that whatever quotes them (the command, DRGB's check of a drawing against
// the file it was drawn from) gives the same figures and the same reasons where a figure is none.
#pragma once

#include <optional>
#include <string>
#include <vector>

class SEBuilding;

struct SBuildingAreaFigures {
  // m² and m³, always figures.
  double sideArea = 0.0;
  double addVolume = 0.0;   // what bay windows stand out by
  double addSurfArea = 0.0;
  // None where rooms of the drawing were left out because their walls do not close them: the area
  // and the volume would miss them. The volume is none too when the model cannot tell it.
  std::optional<double> buildingArea;
  std::optional<double> volume; // above ground
  // m²; none where the region boolean that measures them failed (its reason on the command line).
  std::optional<double> extFloorArea;
  std::optional<double> roofArea;
  // None as the volume, as the roofs and the floors over outdoor air, and over a volume no
  // building of the building area has.
  std::optional<double> shapeCoef;
  // The rooms left out, by their numbers (names where they have none), each once.
  std::vector<std::string> roomsNotClosed;
  // The line saying why the coefficient is none; empty when it is a figure or the volume is unknown.
  std::string why;
};

// The figures of a model set up as MeasureBuildingAreas sets it up (under its precision).
SBuildingAreaFigures BuildingAreaFiguresOf(const SEBuilding& b);

// The model of the current drawing as the shape coefficient reads it (natural storeys in mode 0,
// joined under the architecture settings' wall snap, in metres, the drawing's own turn, bay windows
// as drawn, what they stand out by added), measured. False when the model cannot be built (said as
// every command says it).
bool MeasureBuildingAreas(SBuildingAreaFigures& figures);

// The rooms named for a line, the first few of them with the count of the rest ("101, 102 等5个").
std::string RoomListText(const std::vector<std::string>& rooms);
