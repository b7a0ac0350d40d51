// CGbXmlReader.h - the reader of one gbXML import: units, polygons, zones, storeys and spaces.
//
// gbXML is the published building-geometry exchange schema (gbxml.org); the reader takes the subset
// the energy model needs and ignores the rest (constructions, materials, schedules, results). It
// lives for one import and owns its maps and space records; the storeys and spaces it makes belong
// to the building from the moment they are listed there.
//
// Lengths of the file are scaled to model millimetres by the root's lengthUnit. Areas are stored in
// m², converted by areaUnit when the file states one; a space's height is its volume over its area,
// in millimetres.
#pragma once

#include "model/GbXmlSpaceRecord.h"

#include "draftkernel/XPoint.h"
#include "draftkernel/XPoly2D.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SEBuilding;
class SEMainEnclosure;
class SESpace;
class SEStorey;
class TMatStruct;
class TWorkSet;
class TiXmlElement;

// Elevation difference under which two levels are the same (model millimetres), and the level above
// which a storey stands above ground.
constexpr double kGbXmlLevelTol = 0.001;
// A coordinate farther than this from the origin (model millimetres, 10 000 km) cannot belong to a
// building: its loop is refused rather than carried into area and inside-point arithmetic.
constexpr double kGbXmlMaxCoord = 1.0e10;
// More storeys than this cannot be a building; such a file is refused before any storey is made
// (the placing of spaces tries every storey for every space).
constexpr int kGbXmlMaxStoreys = 1000;
// More points than this in one loop cannot be a face of a building (a curved wall tessellated
// finely has a few thousand); such a loop is refused, since the inside-point search of a footprint
// grows with the square of its points.
constexpr size_t kGbXmlMaxLoopPoints = 20000;
// At most this many skipped elements are listed; the rest are only counted.
constexpr int kGbXmlMaxSkipLines = 20;

class CGbXmlReader {
public:
  CGbXmlReader();
  ~CGbXmlReader();
  CGbXmlReader(const CGbXmlReader&) = delete;
  CGbXmlReader& operator=(const CGbXmlReader&) = delete;

  SEBuilding* GetBuilding() const { return m_pBuilding; }
  TWorkSet* GetWorkSet() const { return m_pWorkSet; }
  // Sets the target building and takes its working set.
  void SetBuilding(SEBuilding* b);

  // Millimetres per file length unit (1000 unless the file says otherwise).
  double GetLengthScale() const { return m_dLengthScale; }
  // Takes the three unit attributes of the root; an absent or empty one keeps its default reading.
  void SetUnits(std::string_view lengthUnit, std::string_view areaUnit, std::string_view volumeUnit);
  // Millimetres per unit of a lengthUnit text, case ignored; 1000 (metres) for a text not known.
  static double LengthScaleOf(std::string_view unit);
  // mm² (areaUnit) or mm³ (volumeUnit) per unit, case ignored; nothing for a text not known.
  static std::optional<double> AreaScaleOf(std::string_view unit);
  static std::optional<double> VolumeScaleOf(std::string_view unit);

  // Zones of the root, storeys and spaces of the Building element, in the order an import calls them.
  void ReadGbXmlZone(const TiXmlElement& root);
  // False (with `error` set and nothing made) when the Building holds more than kGbXmlMaxStoreys
  // storeys.
  bool ReadGbXmlStorey(const TiXmlElement& building, std::string& error);
  // False (with `error` set) when the spaces without a storey would need more than kGbXmlMaxStoreys
  // storeys; the spaces made so far stay in the building for the caller to drop.
  bool ReadGbXmlSpace(const TiXmlElement& building, std::string& error);

  const std::map<std::string, SEStorey*>& GetStoreyMap() const { return m_storeys; }
  const std::map<std::string, std::string>& GetZoneMap() const { return m_zones; }
  const std::vector<std::unique_ptr<GbXmlSpaceRecord>>& GetSpaceRecords() const { return m_records; }
  // Constructions known to the import; nothing fills it (elements take the working set's defaults).
  std::vector<TMatStruct*>& GetStructs() { return m_structs; }

  // ---- values and loops of the file ----
  // The text of the first child element `name` of `e`; empty when there is none or it has no text.
  static std::string ChildText(const TiXmlElement& e, const char* name);
  // That text as a number by the lenient rule of the C library (leading number, 0 when none);
  // nothing when the number is not finite.
  static std::optional<double> ChildNumber(const TiXmlElement& e, const char* name);
  // The points of a PolyLoop in file units: x, y, z from the first three Coordinate children of each
  // CartesianPoint (missing ones 0). False when a coordinate is not finite or the loop has more than
  // kGbXmlMaxLoopPoints points.
  static bool ReadLoopPoints(const TiXmlElement& loop, XPointList& pts);
  // A loop is usable when it spans a plane (SVeskUtil::GetPlane).
  static bool IsUsableLoop(const XPointList& pts);
  // The usable PolyLoops of `parent` (a PlanarGeometry or ClosedShell), scaled to millimetres. A
  // loop that cannot be used is noted as skipped. `scaleFirst`: storey and shell loops are scaled
  // before the test, the loops of space geometry after it.
  std::vector<XPoly2D> ReadLoops(const TiXmlElement& parent, bool scaleFirst);

  // ---- surfaces and openings ----
  // The outward normal of a face from its gbXML tilt (degrees: 0 faces up, 90 is vertical, 180 faces
  // down) and azimuth (degrees clockwise from north, the model's +y); unit length.
  static XPoint NormalFromTiltAzimuth(double tilt, double azimuth);
  // The label of an opening: the prefix, then its width and height in whole decimetres rounded half
  // away from zero, each at least two digits ("C" 1449 x 2050 mm gives "C1421").
  static std::string OpeningLabel(std::string_view prefix, double widthMm, double heightMm);
  // Every Surface of the Campus as a wall or floor between the spaces read, or as a shading obstacle
  // of the building when it names no space; their openings with them.
  void ReadGbXmlSurface(const TiXmlElement& campus);
  // The Opening children of a surface as windows, skylights and doors of `host`, whose face has the
  // outward normal `normal`.
  void ReadGbXmlOpening(const TiXmlElement& surface, SEMainEnclosure& host, const XPoint& normal);
  // The line a vertical face stands on, from the face's points (mm): the edges, flattened to the
  // lowest elevation, in loop order; the first edge of some length is the segment and later ends on
  // its line beyond either end stretch it. False when every edge is too short.
  static bool VerticalBaseSegment(const XPointList& pts, XPoint& start, XPoint& end);

  // ---- storeys ----
  // Sorts the building's storeys by elevation (stable), numbers them from the first one above
  // -kGbXmlLevelTol (1, 2 ... up; -1, -2 ... down) and gives each but the last the height up to the
  // next. All below: sorted only.
  static void NumberStoreys(SEBuilding& b);
  // The storey a space of floor level e and height h (mm) joins, made when none matches; null when
  // making one would exceed kGbXmlMaxStoreys.
  SEStorey* StoreyForSpace(double e, double h);
  // The last storey takes its spaces' greatest height and gets a storey of that height on top, which
  // holds the roofs over it.
  void CompleteTopStorey();

  // ---- elements passed over ----
  // Notes an element that was skipped, with its id and line, for the list at the end of the import.
  void NoteSkipped(const TiXmlElement& e, std::string_view why);
  int GetSkippedCount() const { return m_iSkipped; }
  // The first kGbXmlMaxSkipLines notes, one a line.
  const std::vector<std::string>& GetSkippedLines() const { return m_skipLines; }

private:
  // The space a surface's AdjacentSpaceId names: a record of one space gives it, one of several the
  // first whose footprint holds `locate` in plan; never `exclude`. Null for a reference that names
  // no record (noted as skipped) or no fitting space.
  SESpace* AdjacentSpace(const TiXmlElement& adj, const XPoint& locate, const SESpace* exclude);
  SEStorey* MakeStorey(double elevation, double height);
  double SpaceHeight(double area, double volume) const;
  double SpaceAreaM2(double area) const;
  std::vector<XPoly2D> ShellFootprint(const TiXmlElement& space);

  SEBuilding* m_pBuilding = nullptr;
  TWorkSet* m_pWorkSet = nullptr;
  std::map<std::string, SEStorey*> m_storeys;
  std::map<std::string, std::string> m_zones;
  std::vector<TMatStruct*> m_structs;
  std::vector<std::unique_ptr<GbXmlSpaceRecord>> m_records;
  double m_dLengthScale = 1000.0;
  // mm² and mm³ per unit of Area and Volume; nothing when the file states no unit (then Area is taken
  // as m² and Volume over Area as a file length).
  std::optional<double> m_areaScale;
  std::optional<double> m_volumeScale;
  std::vector<std::string> m_skipLines;
  int m_iSkipped = 0;
};
