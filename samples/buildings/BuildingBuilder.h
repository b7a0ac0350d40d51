// BuildingBuilder.h - draws buildings with the architecture entities: for tests, sample drawings
// and the generator of larger buildings.
//
// The builder adds entities to the model space of one database, on their standard layers, and
// keeps the links the entities carry consistent: an opening names its wall and the wall lists the
// opening; a wall names the rooms on its left and right and a room lists its walls; frames enter
// the floor table. Lengths are mm. Positions along a wall are measured from the wall's start to the
// middle of the opening.
//
// Walls run from junction to junction: SplitWallsAtJunctions cuts drawn walls where another wall
// ends on their middle or crosses them, the wall keeping its id as its first piece. Openings, corner
// windows and spaces given with a split wall's id go to its pieces: an opening to the piece that
// holds its middle (its position re-expressed along that piece), a corner window to the piece
// ending at its corner, a space to the pieces lying on its outline.
#pragma once

#include "cad/AcDbObjectId.h"
#include "draftkernel/FloorTable.h"
#include "draftkernel/XPoint.h"
#include "draftkernel/XPoly2D.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

class AcDbDatabase;
class TDbWall;

// A counter-clockwise axis-parallel rectangle from (x, y), w wide and h high (mm).
XPoly2D MakeRectPoly(double x, double y, double w, double h);
// A free-standing straight wall (the caller owns it).
TDbWall* MakeWall(const XPoint& start, const XPoint& end, double height = 3000.0, double leftWidth = 120.0,
                  double rightWidth = 120.0, int catalog = 1);

// What AddGridStorey drew.
struct SGridStorey {
  XPoly2D outline;                   // the exterior outline (counter-clockwise; the storey-outline
                                     // space runs it the other way: outer outlines run clockwise)
  AcDbObjectId south, east, north, west; // exterior walls, counter-clockwise from the south
  std::vector<AcDbObjectId> rooms;   // row by row from the south-west
  AcDbObjectId storeyOutline;        // the storey-outline space
};

class BuildingBuilder {
public:
  explicit BuildingBuilder(AcDbDatabase& db);

  AcDbDatabase& Database() const { return m_db; }

  // A straight wall; catalog is the position code (TDbWall::Catalog). extSide 0/1 for exterior
  // walls whose outside is known. Its end links name the walls drawn before that meet its ends
  // (a wall is taken into the energy model only when both its ends are joined).
  AcDbObjectId AddWall(const XPoint& start, const XPoint& end, int catalog, double height = 3000.0,
                       double thickness = 240.0, int extSide = -1);
  // A window or door in a wall, `along` mm from the wall's start to its middle.
  AcDbObjectId AddWindow(AcDbObjectId wall, double along, double width, double height, double sill,
                         const std::string& label, int kind = 1);
  AcDbObjectId AddDoor(AcDbObjectId wall, double along, double width, double height, const std::string& label);
  // A building entrance: a door whose door record (extended data "_VESK_DOOR_TYPE", the energy
  // model's door record) names it an exterior door (type 1). A door of the default type in an
  // exterior wall with no staircase on either side is read as a balcony's exterior door.
  AcDbObjectId AddEntranceDoor(AcDbObjectId wall, double along, double width, double height,
                               const std::string& label);
  // A door whose door record names its type (the energy model's door types: 1 exterior, 2 balcony,
  // 3 a dwelling's entrance, 4 interior); AddEntranceDoor is this with type 1.
  AcDbObjectId AddTypedDoor(AcDbObjectId wall, double along, double width, double height, const std::string& label,
                            short doorType);
  // A bay window with depth, both side panels glazed (or, with `glazedSides` false, both panels).
  AcDbObjectId AddBayWindow(AcDbObjectId wall, double along, double width, double height, double sill, double depth,
                            const std::string& label, bool glazedSides = true);
  // A corner window with legs on two walls meeting at `corner`.
  AcDbObjectId AddCornerWindow(AcDbObjectId wall1, AcDbObjectId wall2, const XPoint& corner, double leg1, double leg2,
                               double height, double sill, const std::string& label);
  // A space (0 room, 1 storey outline, 2 dwelling) with its boundary walls; its label point is
  // the outline's inside point. A room (kind 0) becomes the left or right space of each of its
  // walls, on the side its outline lies; the other side is kept.
  AcDbObjectId AddSpace(const XPoly2D& outline, const std::string& name, int kind = 0, double height = 3000.0,
                        const std::vector<AcDbObjectId>& walls = {});
  AcDbObjectId AddColumn(const XPoly2D& outline, double height = 3000.0, bool thermalBridge = false);
  AcDbObjectId AddSlab(const XPoly2D& outline, double elevation, double thickness,
                       const std::vector<XPoly2D>& holes = {});
  AcDbObjectId AddFlatRoof(const XPoly2D& outline, double elevation);
  AcDbObjectId AddSlopeRoof(const XPoly2D& outline, double elevation, double slopeRadians, int eaveEdge);
  AcDbObjectId AddBalcony(const XPoly2D& outline, int openEdgeMask, bool enclosed);
  AcDbObjectId AddNorthArrow(const XPoint& at, double northAngle);
  // A skylight entity, which belongs to the storey frame above the roof it lies in.
  AcDbObjectId AddSkylight(const XPoly2D& outline, const std::string& label);
  // A skylight drawn as its outline in the storey frame of its own roof: a closed polyline on the
  // skylight layer, its label in the extended data "_LOUVER_LBL_".
  AcDbObjectId AddSkylightOutline(const XPoly2D& outline, const std::string& label);
  // A dormer at `base` looking along `dir` (a 3D direction rising with the roof it sits on) whose
  // own roof rises `pitch` per unit of run: a gable dormer with side walls, 1800 mm wide with 1200 mm
  // to its eaves, and a window 1200 mm wide with 900 mm to its own eaves (centred in the eave height).
  AcDbObjectId AddDormer(const XPoint& base, const XPoint& dir, const std::string& label, double pitch);
  // A floor frame; it also becomes a line of the floor table (written by WriteFloorTable).
  AcDbObjectId AddFrame(const XPoint& lowLeft, const XPoint& upRight, const std::string& floors, double height);
  // Writes the frames added so far as the drawing's floor table (frame mode).
  bool WriteFloorTable();

  // Cuts the given walls where another of them ends on their middle or crosses them (straight
  // walls only). Each wall keeps its id as its first piece; the pieces share its properties, take
  // its openings by their middles (a corner window by its corner) and its end links at its own
  // ends, and are linked at the cuts to the wall that makes the cut. Links of other walls to a
  // split wall are moved to the piece they meet. Split walls before adding their rooms.
  void SplitWallsAtJunctions(const std::vector<AcDbObjectId>& walls);
  // The pieces of a wall from its start (the wall alone when it was not split).
  std::vector<AcDbObjectId> WallPieces(AcDbObjectId wall) const;

  // A rectangular storey in the plan region starting at `origin`: nx by ny rooms of roomW by
  // roomD, exterior walls around (outside known), interior walls between rooms, one door per room
  // on its south wall or its interior wall and one window per room on the exterior walls, the
  // rooms and a storey outline. The walls are split at their junctions, so each wall bounds at
  // most one room on each side and names it; the exterior walls' outside (right) names none.
  SGridStorey AddGridStorey(const XPoint& origin, int nx, int ny, double roomW, double roomD, double height);

private:
  AcDbObjectId Add(class AcDbEntity* ent, const char* layerKey);

  // Links the new wall's ends to the walls already drawn that meet them (end to end or end to
  // side), and the free ends of those walls to the new wall.
  void LinkWallEnds(AcDbObjectId wall);

  // A piece of a split wall: from and to are its ends' distances from the wall's start (mm).
  struct SWallPiece {
    AcDbObjectId id;
    double from, to;
  };
  // The piece of a split wall holding the point `along` from its start; along becomes the
  // distance from the piece's start. The wall itself when it was not split.
  AcDbObjectId PieceAt(AcDbObjectId wall, double& along) const;
  // The piece of a split wall with an end at p (the wall itself when it was not split).
  AcDbObjectId PieceEndingAt(AcDbObjectId wall, const XPoint& p) const;
  // Moves an opening or corner window of a split wall to its piece.
  void MoveOpeningToPiece(AcDbObjectId opening, AcDbObjectId wall, const XPoint& wallStart, const XPoint& dir);

  AcDbDatabase& m_db;
  std::vector<SFloorTableLine> m_floors;
  std::vector<AcDbObjectId> m_walls;
  // The walls of m_walls by the cells of a coarse plan grid their boxes (grown by the join
  // tolerance) touch, as indices into m_walls: a new wall looks for the walls it meets among those
  // of its cells only.
  std::unordered_map<long long, std::vector<std::size_t>> m_wallCells;
  void RememberWall(AcDbObjectId wall, const XPoint& s, const XPoint& e);
  std::map<AcDbObjectId, std::vector<SWallPiece>> m_pieces; // by the split wall's id
};
