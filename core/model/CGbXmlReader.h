// CGbXmlReader.h - the reader of one gbXML import: units, polygons, zones, storeys and spaces.
//
// gbXML is the published building-geometry exchange schema (gbxml.org); the reader takes the subset
// the energy model needs and ignores the rest (constructions, materials, schedules, results). It
// lives for one import and owns its maps and space records; the storeys and spaces it makes belong
// to the building from the moment they are listed there.
//
// Lengths of the file are scaled to model millimetres by the root's lengthUnit before any tolerance
// is applied to them, so that a file in metres or feet meets the same tolerances as one in
// millimetres. Areas are stored in m², converted by areaUnit when the file states one; a space's
// height (millimetres) is as high as the faces that bound it reach where they tell it, else its
// volume over its area. Whatever the reader passes over or has to
// assume is noted with the element's id and line (SGbXmlNote) for one summary of the import.
//
// Nothing of the file becomes a figure that the file does not give: every number is read whole
// (ChildValue), every opening is checked against the face that holds it (OpeningMisfit), a surface
// or an opening given twice is counted once (IndexSurfaces), and a face is a face by its own width,
// not the drawing's snap (IsUsableLoop). docs/gbxml.md says what is refused and why.
//
// The volume above ground is the one the exterior surfaces enclose above grade when they close
// (GbXmlShell.h): each storey gets the part between its level and the next storey's, and nothing below
// grade counts. A plan times a height cannot tell the
// volume under a pitched ceiling or of a space without geometry; the surfaces can. When they do not
// close (a face missing, turned the wrong way or crossing itself), the Volume the spaces
// above ground declare is taken when every one of them declares one; otherwise the volume is not
// known ("－"). A Space without geometry of its own takes its plan from the floor surfaces that name
// it. The summary says which way the volume was taken.
#pragma once

#include "model/GbXmlExtension.h"
#include "model/GbXmlShell.h"
#include "model/GbXmlSpaceRecord.h"
#include "model/GbXmlTolerances.h"

#include "draftkernel/XPoint.h"
#include "draftkernel/XPoly2D.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CAuditStatusBar;
class SEBuilding;
class SEMainEnclosure;
class SEOpening;
class SESpace;
class SEStorey;
class SEWall;
class TMatStruct;
class TWorkSet;
class TiXmlElement;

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
// At most this many notes are listed; the rest are only counted.
constexpr int kGbXmlMaxSkipLines = 20;

// One element the import passed over, or a value it had to assume, for the summary of the import.
struct SGbXmlNote {
  bool guessed = false;  // an assumption made, rather than an element left out
  std::string element;   // the element's name ("Surface", "PolyLoop" ...)
  std::string id;        // its id, or that of the nearest element above it that has one
  int line = 0;          // its line in the file (0 when unknown)
  std::string why;
  // Whether what was left out or assumed belongs to the envelope (a face or opening to the outside
  // or the ground), so that the model's envelope figures miss it; and its area (m²) when the file
  // tells it (0 when unknown).
  bool envelope = false;
  double areaM2 = 0.0;
  // One line: element, id, line, why, and the envelope area left out.
  std::string Text() const;
};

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
  // The meter the space and surface passes move, a step for each Space and Surface element (none:
  // no progress shown). The caller owns it and keeps it alive while reading.
  void SetMeter(CAuditStatusBar* meter) { m_pMeter = meter; }

  // Whether the closing steps split the ground floors into inner and perimeter ground, and the roofs
  // along the fire-barrier band (both by default; SEBuilding::LoadGbXmlBud sets them as the set-up's
  // mode asks).
  void SetSideSplits(bool ground, bool roofs) {
    m_bSplitGround = ground;
    m_bSplitRoofs = roofs;
  }
  bool SplitsGround() const { return m_bSplitGround; }
  bool SplitsRoofs() const { return m_bSplitRoofs; }

  // Millimetres per file length unit (1000 unless the file says otherwise).
  double GetLengthScale() const { return m_dLengthScale; }
  // Takes the three unit attributes of the root; an absent or empty one keeps its default reading.
  // A unit name not known, or a length unit of one system (metric, imperial) with an area or volume
  // unit of the other, is noted as assumed (against `root` when given).
  void SetUnits(std::string_view lengthUnit, std::string_view areaUnit, std::string_view volumeUnit,
                const TiXmlElement* root = nullptr);
  // Millimetres per unit of a lengthUnit text, case ignored; 1000 (metres) for a text not known.
  static double LengthScaleOf(std::string_view unit);
  // mm² (areaUnit) or mm³ (volumeUnit) per unit, case ignored; nothing for a text not known.
  static std::optional<double> AreaScaleOf(std::string_view unit);
  static std::optional<double> VolumeScaleOf(std::string_view unit);

  // The suite's own extension of the document (GbXmlExtension.h), when the file has one: what the
  // model held beyond the schema's elements, applied to the elements as they are read. Read first.
  // False, with `error` naming each value refused (its record, line, attribute and why, one line
  // each), when a number of the extension is not wholly a finite number, lies beyond what a building
  // can have (a negative size, a magnitude above kGbXmlExtMaxMagnitude) or names a kind the model
  // does not know: the file is then refused, so that no figure is made from a value that is not
  // the file's.
  bool ReadExtension(const TiXmlElement& root, std::string& error);
  const CGbXmlExtension& GetExtension() const { return m_ext; }

  // The thickness (mm) of each Construction of the root whose layers give one: the sum of the
  // Thickness of every Material its Layers name, each a finite length above 0 in a unit of the
  // schema. A construction with a layer or material that does not tell gives none. Read before the
  // surfaces.
  void ReadConstructions(const TiXmlElement& root);
  // The thickness (mm) of the construction the file gives a wall; nothing when it gives none.
  std::optional<double> WallThickness(const SEWall* wall) const;

  // Zones of the root, storeys and spaces of the Building element, in the order an import calls them.
  void ReadGbXmlZone(const TiXmlElement& root);
  // False (with `error` set and nothing made) when the Building holds more than kGbXmlMaxStoreys
  // storeys.
  bool ReadGbXmlStorey(const TiXmlElement& building, std::string& error);
  // False (with `error` set) when the spaces without a storey would need more than kGbXmlMaxStoreys
  // storeys; the spaces made so far stay in the building for the caller to drop. The spaces read,
  // their geometry (PlanarGeometry, ShellGeometry) is let go: nothing reads it again. The storeys the
  // file gives no outline get theirs from OutlinesFromSpaces, once the surfaces are read.
  bool ReadGbXmlSpace(TiXmlElement& building, std::string& error);
  // Before the storeys and spaces are read: a space bounded only by faces of the type "Roof" and the
  // floors under it that part it from the spaces below (an attic under a roof without walls of its
  // own) is the space under the roof, as a drawing has it: its Space is left out (and its
  // BuildingStorey, left without spaces), its roof faces bound the space below them, and the floors
  // under it, inside the volume the roof closes, are no faces. Its volume is the part of the volume
  // the exterior faces enclose above the spaces below; its plan is no floor of the building area.
  // Named as assumed. Not for the suite's own files.
  void FoldRoofSpaces(TiXmlElement& campus);
  // After FoldRoofSpaces: a face of the type "Roof" of one space that lies under another of the same
  // space over the same plan (an exporter that writes a roof assembly as two faces, the slab and a
  // roof layer above it) is a layer of that roof: the outer face is the roof, the inner one lies
  // inside the volume the outer closes and is no face (counted, the roof's area was twice its own).
  // The inner one is named as assumed, with the face over it. Not for the suite's own files.
  void FoldStackedRoofs(TiXmlElement& campus);
  // A storey that the file gives no outline gets the union of its spaces' footprints (and of the
  // footprints of taller spaces below that reach through it, where it stands over their storey's
  // rooms: not those of a storey beside which it stands as a split level). Reads only the model's
  // spaces and storeys, none of the document: ReadGbXmlElements calls it once the document's spaces
  // and surfaces are let go (the join of a storey of 10^5 rooms beside the whole document was the
  // read's peak of memory).
  void OutlinesFromSpaces();

  const std::map<std::string, SEStorey*>& GetStoreyMap() const { return m_storeys; }
  const std::map<std::string, std::string>& GetZoneMap() const { return m_zones; }
  const std::vector<std::unique_ptr<GbXmlSpaceRecord>>& GetSpaceRecords() const { return m_records; }
  // Constructions known to the import; nothing fills it (elements take the working set's defaults).
  std::vector<TMatStruct*>& GetStructs() { return m_structs; }

  // ---- values and loops of the file ----
  // The text of the first child element `name` of `e`; empty when there is none or it has no text.
  static std::string ChildText(const TiXmlElement& e, const char* name);
  // Every number of the file is read whole (ParseFiniteDouble: one finite number in the lexical form
  // of the schema's xsd:decimal or xsd:double, blanks around it allowed), as the suite's extension's
  // are: a text read by its leading digits takes "10,5" written with a decimal comma for 10, "2.4e2x"
  // for 240, and "abc" or an empty text for 0.
  // A number child of an element: whether the child is there, its number when it holds one, and when
  // it is there and holds none (an empty text among them) the fault naming it, its text and its line.
  struct SValue {
    bool given = false;
    std::optional<double> value;
    std::string fault;
  };
  static SValue ChildValue(const TiXmlElement& e, const char* name);
  // The number of ChildValue; nothing when the child is absent or holds no number.
  static std::optional<double> ChildNumber(const TiXmlElement& e, const char* name);
  // A text of the file as a message quotes it: in double quotes, cut to a few dozen characters, line
  // breaks and tabs as blanks.
  static std::string Quoted(std::string_view text);
  // An element whose text holds no number, for a message: its name, its text quoted and its line,
  // then "不是有限的数" (e.g. Volume "2.4e2x" (第12行) 不是有限的数).
  static std::string NumberFault(const TiXmlElement& e, std::string_view text);
  // The points of a PolyLoop in file units: x, y, z from the first three Coordinate children of each
  // CartesianPoint (missing ones 0). False, with `fault` naming the Coordinate, its text and its line,
  // when a coordinate holds no number, or when the loop has more than
  // kGbXmlMaxLoopPoints points.
  static bool ReadLoopPoints(const TiXmlElement& loop, XPointList& pts, std::string* fault = nullptr);
  // A loop is usable when it spans a plane: its mean width (twice its area over its perimeter) is at
  // least kGbXmlMinFaceWidth, whatever the distance tolerance of the drawing in force. Its unit normal
  // is the right-hand rule's (Newell's vector area), the same for a strip 1 mm wide as for a wall.
  static bool IsUsableLoop(const XPointList& pts);
  static bool LoopNormal(const XPointList& pts, XPoint& normal);
  static bool LoopNormal(const std::vector<XPoint>& pts, XPoint& normal);
  // The usable PolyLoops of `parent` (a PlanarGeometry or ClosedShell), in model millimetres. Every
  // loop is scaled before it is tested, so that the tolerance in force (model millimetres) means the
  // same whatever unit the file is written in. A loop that cannot be used is noted as skipped; when
  // none can and `why` is given, nothing is noted and `why` tells the first loop's fault, for the
  // caller to note the element that is left without geometry.
  std::vector<XPoly2D> ReadLoops(const TiXmlElement& parent, std::string* why = nullptr);
  // The storey outlines of plan loops by their intent: a loop inside another is a courtyard, any
  // other an outer boundary, whichever way the file runs them. Outers come out clockwise (positive
  // PathArea), courtyards counter-clockwise, as the storey quantities add them.
  static std::vector<XPoly2D> OutlinesByIntent(std::vector<XPoly2D> loops);

  // ---- surfaces and openings ----
  // The outward normal of a face from its gbXML tilt (degrees: 0 faces up, 90 is vertical, 180 faces
  // down) and azimuth (degrees clockwise from north, the model's +y); unit length.
  static XPoint NormalFromTiltAzimuth(double tilt, double azimuth);
  // The tilt (degrees, gbXML's sense) of a unit outward normal.
  static double TiltOfNormal(const XPoint& normal);
  // Whether a face of this tilt (degrees) may be a wall: it lies more than 30 degrees out of
  // horizontal, facing up or down. A face of a wall type is taken at its word within this band
  // (exporters write sloped walls of tilts from about 75 to 142 degrees); a face lying flatter than
  // this is a roof or a floor whatever its type says.
  static bool InWallTiltBand(double tilt);
  // The label of an opening: the prefix, then its width and height in whole decimetres rounded half
  // away from zero, each at least two digits ("C" 1449 x 2050 mm gives "C1421").
  static std::string OpeningLabel(std::string_view prefix, double widthMm, double heightMm);
  // Every Surface of the Campus as a wall or floor between the spaces read, or as a shading obstacle
  // of the building when it names no space; their openings with them. Each surface's geometry and its
  // openings' (PlanarGeometry, RectangularGeometry) is taken out of the document once it is read: the
  // model holds what was read of it, and the elements stay for the notes that name them (a storey of
  // 10^5 rooms holds hundreds of megabytes of it).
  void ReadGbXmlSurface(TiXmlElement& campus);
  // The Opening children of a surface as windows, skylights and doors of `host`, whose face has the
  // outward normal `normal`.
  void ReadGbXmlOpening(const TiXmlElement& surface, SEMainEnclosure& host, const XPoint& normal);
  // The line a face stands on, from the face's points (mm): the edges, flattened to the lowest
  // elevation, in loop order; the first edge of some length is the segment and later ends on its
  // line beyond either end stretch it. False when every edge is too short.
  static bool VerticalBaseSegment(const XPointList& pts, XPoint& start, XPoint& end);

  // ---- storeys ----
  // The level of grade (mm), as the file gives it: the lowest point of its SlabOnGrade surfaces (the
  // schema's slab on the earth at grade), or the model's 0 when it has none. Storeys are numbered up
  // from it, a wall reaching below it is underground there, and the volume above ground is the part
  // of the closed shell above it. Read before the storeys.
  void ReadGrade(const TiXmlElement& campus);
  double GetGrade() const { return m_dGrade; }
  // Sorts the building's storeys by elevation (stable), numbers them from the first one above
  // `grade` - kGbXmlLevelTol (1, 2 ... up; -1, -2 ... down) and gives each but the last the height
  // up to the next. All below: sorted only.
  static void NumberStoreys(SEBuilding& b, double grade = 0.0);
  // The storey a space of floor level e and height h (mm) joins, made when none matches; null when
  // making one would exceed kGbXmlMaxStoreys.
  SEStorey* StoreyForSpace(double e, double h);
  // The last storey takes its spaces' greatest height and gets a storey of that height on top, which
  // holds the roofs over it.
  void CompleteTopStorey();

  // ---- bay windows ----
  // After the surfaces: every box standing out of a space's plan around a window (a bay window, as
  // exporters write one: front, sides, top and bottom plate) becomes a window of the space's wall
  // with bay data, as the drawing road has it: the box's volume and surface count as the bay's, not
  // as the building's volume, walls, roof and floors.
  void FindBayWindows();

  // ---- the volume ----
  // How the model's volume was taken.
  enum class EVolumeWay { kNone, kShell, kSpaces, kUnknown };
  // After the surfaces: checks the shell of the exterior surfaces and, when it closes, gives every
  // storey its part of the volume it encloses between its level and the next one's, above grade
  // (GetGrade) for the storeys above ground (numbered up from grade). When the shell does not close, every
  // storey above ground takes the Volume its spaces declare, when every such space declares one;
  // otherwise the volume is not known. A volume from the storeys' plans and heights is never taken:
  // where the surfaces do not tell the height under a roof or of a space without geometry it can be
  // several times wrong. Faces of the extension given twice are noted (surfaces given twice are
  // counted once as they are read, and faces turned the wrong way or crossing themselves were noted
  // then); a shell that does not close is no fault of one
  // element: VolumeText says so, with the spaces whose surfaces do not close.
  void CloseShell();
  // Lets go of what the reader keeps of the document's Space and Surface elements (pointers into
  // them, by id or by face): once the shell is closed nothing reads them, and the document's elements
  // may go before the model's closing step (ReadGbXmlElements).
  void LetElementsGo();
  EVolumeWay GetVolumeWay() const { return m_volumeWay; }
  // What the summary says of the volume: which way it was taken (and how many spaces took their
  // plan from their floors, and the storeys split into their floors). Empty before CloseShell.
  std::string VolumeText() const;
  // What was said of each BuildingStorey whose spaces stand on floors one above another, split into a
  // storey per floor (the summary says it after the volume).
  const std::vector<std::string>& GetFloorSplits() const { return m_floorSplits; }
  // The inner layers of roofs written as two faces (FoldStackedRoofs), one line each as its note says.
  const std::vector<std::string>& GetStackedRoofs() const { return m_stackedRoofs; }

  // ---- what was passed over or assumed ----
  // Notes an element that was skipped, or a value assumed for it, with its id and line, for the
  // summary of the import. `envelope`: what was left out or assumed belongs to the envelope, of
  // `areaM2` m² when known.
  void NoteSkipped(const TiXmlElement& e, std::string_view why, bool envelope = false, double areaM2 = 0.0);
  void NoteGuessed(const TiXmlElement& e, std::string_view why, bool envelope = false, double areaM2 = 0.0);
  const std::vector<SGbXmlNote>& GetNotes() const { return m_notes; }
  int GetSkippedCount() const;
  int GetGuessedCount() const;
  // Whether an element left out carries envelope area: the model's envelope figures (areas, volume,
  // ratios) are then incomplete.
  bool IsIncomplete() const;
  // What is missing of an incomplete model, as its summary says it ("GbXml模型不完整: ..."); empty for a
  // whole one.
  std::string IncompleteText() const;
  // The summary for the command line: a heading naming the file, the first kGbXmlMaxSkipLines notes
  // one a line, the count of the rest, the way the volume was taken, and the warning that the
  // figures are incomplete when they are. Empty when no note was made.
  std::string SummaryText(const std::string& path) const;
  // The summary of a file is shown once a session, and a later read of the same file unchanged (the
  // same path, size and time of change) giving the same summary says only that it stands. True the
  // first time a file in this state is asked about with this `summary` (the text shown), which records
  // it as shown: ask only when the summary goes to the user as it is written (not gathered by a
  // capture, AdsOut::IsGathered). A read of the same file that finds other notes (another precision
  // in force, another mode) has a list of its own, which was never shown. The record lives until
  // ForgetShownSummaries.
  static bool FirstSummaryOf(const std::string& path, std::string_view summary = {});
  static void ForgetShownSummaries();

private:
  // The space a surface's AdjacentSpaceId names: a record of one space gives it, one of several the
  // first whose footprint holds `locate` in plan; never `exclude`. Null for a reference that names
  // no record or no fitting space (`named` tells which).
  SESpace* AdjacentSpace(const TiXmlElement& adj, const XPoint& locate, const SESpace* exclude, bool& named);
  SEStorey* MakeStorey(double elevation, double height);
  double SpaceHeight(double area, double volume) const;
  double SpaceAreaM2(double area) const;
  std::vector<XPoly2D> ShellFootprint(const TiXmlElement& space);
  // The plan of a Space without geometry from the surfaces that name it: the union of its lowest
  // horizontal faces (its floor), and the height (mm) its faces reach above that floor; `prism` when
  // every vertex of its faces lies at that floor or at that top; `eave` the height (mm) above that
  // floor of the lowest vertex of its faces that are neither upright nor at the floor (its top's lowest
  // edge: the eave of a sloped top), 0 when none. Empty when no surface names it with a horizontal face.
  std::vector<XPoly2D> FloorFootprint(const TiXmlElement& space, double& height, bool& prism, double& eave);
  // Files the face of a surface into the shells: every space it bounds gets it turned away from that
  // space; the building's shell gets the faces of one space.
  void FileShellFace(const TiXmlElement& surface, const XPointList& pts, SESpace* first, SESpace* second);
  // The bay window whose front is `front`: when a box of the space's exterior faces (the front with
  // its window, up to two sides, a top and a bottom plate) stands before a side of the space's plan,
  // the box's faces leave the model and a window with bay data fills the box's mouth in the line of
  // that side. False, with nothing changed, when there is no such box.
  bool MakeBayWindow(SESpace& space, SEWall& front);
  // Every BuildingStorey whose spaces stand on floors one above another gets a storey per floor
  // (CGbXmlReaderFloors.cpp). True when a storey was split.
  bool SplitStoreysByFloors();
  // Before the surfaces are read: the face of every surface of the Campus (its first loop, mm) but
  // the shades, for the openings that lie over the faces beside their own (AreaOffCoplanarFaces); and
  // the surfaces that repeat an earlier one's polygon (the same points within 1 mm, in any order:
  // CGbXmlShell::KeyOf): each is counted once, as the earlier one, which takes the spaces a repeat
  // names that it does not (the space on its other side, when an exporter writes a face once for
  // each space it parts). Faces of the suite's extension (SurfaceRole) are not compared.
  void IndexSurfaces(const TiXmlElement& campus);
  // The area (mm²) of an opening's loop (world points, mm) on no face of the file in the plane of its
  // host's face (`face`, world points, of the surface `host`): off the host's outline and off those
  // of the other surfaces whose every point lies within kGbXmlOpeningOffPlane of that plane.
  double AreaOffCoplanarFaces(const TiXmlElement& host, const std::vector<XPoint>& face,
                              const XPointList& opening) const;
  // Why an opening's loop (world points, mm) is no opening of the face `face` (world points, mm) of
  // the element `host`, named `hostName` in the message: farther off its plane than
  // kGbXmlOpeningOffPlane, or past its outline, and past the faces beside it in its plane
  // (AreaOffCoplanarFaces), by more than kGbXmlOpeningPastEdge; by how much. Empty when it fits.
  // `outline` comes back as the opening's outline in the face's plane.
  std::string OpeningMisfit(const TiXmlElement& host, const std::string& hostName, const std::vector<XPoint>& face,
                            const XPointList& opening, XPoly2D& outline) const;
  // ---- the extension's records (CGbXmlReaderExtension.cpp) ----
  // The storeys as the extension lists them: numbers, heights and counts of the storeys read, the
  // roof storeys without spaces made, each with its roof slabs, dormers and columns; the storeys kept
  // in elevation order. Stands for CompleteTopStorey.
  void ApplyStoreyRecords();
  // A space's code, description, usage, height, features and the constructions its record names.
  void ApplySpaceRecord(const TiXmlElement& space, SESpace& sp);
  // The role of a surface that is no element of the model ("gable", "dormer", "piece", "device");
  // empty for an element.
  std::string SurfaceRole(const TiXmlElement& surface) const;
  // An element's kind, construction, features, wall values (base line, sides) and columns; a roof cut
  // in pieces gets its whole face (in the object coordinates of `normal`). `first` and `second` are
  // the spaces the surface's AdjacentSpaceId elements name, in the file's order.
  void ApplySurfaceRecord(const TiXmlElement& surface, SEMainEnclosure& e, const XPoint& normal, SESpace* first,
                          SESpace* second);
  // An opening's label, kind, construction, features, shading device and bay-window data. False when
  // the file has no record of it (its label is then made from its size).
  bool ApplyOpeningRecord(const TiXmlElement& opening, SEOpening& o);
  // The values of a record (a surface's, an opening's, or those of a wall made from the extension).
  void ApplySurfaceValues(const TiXmlElement& r, SEMainEnclosure& e, const XPoint& normal, SESpace* first,
                          SESpace* second);
  void ApplyOpeningValues(const TiXmlElement& r, SEOpening& o);
public:
  // After the surfaces: the walls the calculation's conversions replaced (the storeys' "Host"
  // records), made as they were with their openings and put back at their places among the storey's
  // walls, so that the model's own conversion makes their pieces again (the file's pieces, "converted",
  // are no elements). Their bay windows' boxes are counted apart from the volume.
  void MakeHosts();
private:
  void Note(const TiXmlElement& e, bool guessed, std::string_view why, bool envelope, double areaM2);

  SEBuilding* m_pBuilding = nullptr;
  TWorkSet* m_pWorkSet = nullptr;
  CGbXmlExtension m_ext;
  // The storeys the extension lists, by the number it gives them.
  std::map<int, SEStorey*> m_extStoreys;
  bool m_bSplitGround = true;
  bool m_bSplitRoofs = true;
  std::map<std::string, SEStorey*> m_storeys;
  std::map<std::string, std::string> m_zones;
  std::vector<TMatStruct*> m_structs;
  std::vector<std::unique_ptr<GbXmlSpaceRecord>> m_records;
  // The first record of each Space id, by the id: the spaces a surface names are found without
  // trying every record.
  std::unordered_map<std::string, const GbXmlSpaceRecord*> m_recordById;
  const GbXmlSpaceRecord* RecordById(const std::string& id) const;
  double m_dLengthScale = 1000.0;
  // mm² and mm³ per unit of Area and Volume; nothing when the file states no unit (then Area is taken
  // as m² and Volume over Area as a file length).
  std::optional<double> m_areaScale;
  std::optional<double> m_volumeScale;
  std::vector<SGbXmlNote> m_notes;

  // The Building element read, the Campus's surfaces by the ids of the spaces they name (filled when
  // a Space without geometry needs them), and the shells.
  const TiXmlElement* m_pBuildingElement = nullptr;
  std::map<std::string, std::vector<const TiXmlElement*>> m_surfacesBySpace;
  bool m_bSurfacesIndexed = false;
  CAuditStatusBar* m_pMeter = nullptr;
  long m_nMeterPos = 0;
  void StepMeter();
  CGbXmlShell m_shell;       // the faces of one space: the building's exterior
  // Every face bounding a space, for faces given twice: its first space's shell (of m_spaceShells)
  // and its place there (each face was held once more here).
  std::vector<std::pair<const CGbXmlShell*, size_t>> m_allFaces;
  std::vector<const TiXmlElement*> m_faceElements; // the surface of each face of m_allFaces
  // Surfaces repeating an earlier one, with it; the AdjacentSpaceIds of repeats naming a space the
  // earlier one does not, by the earlier one (IndexRepeatedSurfaces).
  std::map<const TiXmlElement*, const TiXmlElement*> m_repeatOf;
  std::map<const TiXmlElement*, std::vector<const TiXmlElement*>> m_moreSpaceRefs;
  // The repeats that name the same two spaces or more as their first, with as many openings: the
  // face written once for each space it parts, read as one.
  std::set<const TiXmlElement*> m_onePerSpace;
  // The openings taken, by their polygon, for an opening given twice.
  std::map<CGbXmlShell::FaceKey, const TiXmlElement*> m_openingKeys;
  // The faces of the surfaces (IndexSurfaces): their first loop (mm) and its extents.
  struct SIndexedFace {
    const TiXmlElement* surface = nullptr;
    std::vector<XPoint> pts;
    XPoint lo, hi;
  };
  std::vector<SIndexedFace> m_faceIndex;
  std::map<const SESpace*, CGbXmlShell> m_spaceShells;
  std::map<const SESpace*, std::string> m_spaceIds; // the Space id of each space made
  std::map<std::string, double> m_constructionThickness; // mm, by Construction id
  std::map<const SEWall*, double> m_wallThickness;       // mm, the walls whose construction tells
  int m_nShellFaults = 0;    // faces turned the wrong way or crossing themselves
  int m_nFloorPlans = 0;     // Spaces whose plan came from their floors
  int m_nBays = 0;           // bay windows found
  std::vector<std::string> m_floorSplits; // each BuildingStorey split into its floors, said as read
  std::vector<std::string> m_stackedRoofs; // each roof face taken as the inner layer of the one over it
  std::map<const SEStorey*, double> m_bayVolume; // mm³ of the bay boxes of each storey
  EVolumeWay m_volumeWay = EVolumeWay::kNone;
  std::string m_sVolumeWhy;  // why the shell was not taken
  double m_dGrade = 0.0;     // mm
  bool m_bGradeFromSlabs = false;
  // The Volume each Space declares (mm³; nothing when it declares none or a refused one), by the
  // spaces made from it.
  std::map<const SESpace*, std::optional<double>> m_declaredVolume;
  // Spaces above ground that declare no usable Volume (after CloseShell).
  int m_nWithoutVolume = 0;
  // The storeys' share of the volume between the levels `lo` and `hi` (mm; hi may be infinite), by
  // the shell: the shell's volume above the higher of lo and grade less that above the higher of hi
  // and grade (above ground), or the part below grade.
  double ShellPart(double lo, double hi, bool aboveGround) const;
};
