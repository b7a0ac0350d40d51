// SampleBuildings.h - the sample buildings of the samples folder and the grid buildings of the
// benchmarks, drawn with BuildingBuilder.
//
// Every building is drawn in frame mode: a site frame "0" with a north arrow and one floor frame
// per storey, side by side along x, and the floor table naming them (storey height 3000 mm unless
// said otherwise). Lengths are mm.
//   Residential: two storeys of 2 x 2 rooms (3600 x 4800) with exterior and interior walls, doors
//     and windows, a bay window (west wall of the north-west room, storey 1), a corner window
//     (south-east, storey 1), a
//     dwelling outline per storey, a balcony (storey 2), a flat roof and a roof sloping 30 degrees
//     with a dormer.
//   Public: one storey (4200 mm) of 3 x 2 rooms (7200 x 6000), columns at the grid points (the
//     outer ones thermal-bridge columns), a flat roof with a skylight.
//   Grid: `storeys` storeys of exactly `rooms` rooms each (3600 x 4800 unless said, the rows by the largest
//     divisor of `rooms` not above its square root), `storeyHeight` high, and a flat roof over the
//     top one drawn in a roof frame above it.
//   Trial block: an L-shaped residential block of three storeys of three rooms (3600 x 4800): the two
//     rooms of the south row parted by a wall between dwellings with a door in it, a building
//     entrance, a balcony door (a door of a room in an exterior wall) and a door marked a balcony
//     door, a bay window whose sides are panels (storey 1), windows on every facade, a storey outline
//     per storey and a flat roof over the L; north turned 60 degrees from the drawing's +y.
#pragma once

class BuildingBuilder;

void DrawResidentialSample(BuildingBuilder& b);
void DrawPublicSample(BuildingBuilder& b);
void DrawGridBuilding(BuildingBuilder& b, int storeys, int rooms, double storeyHeight = 3000.0,
                      double roomWidth = 3600.0, double roomDepth = 4800.0);
void DrawTrialBlock(BuildingBuilder& b);
