// CDoe2File.h - the writer of one DOE-2.1E input file (BDL, ".inp") and its line writer.
//
// Every line of the file passes through WriteLine, which keeps the lines within what the DOE-2
// reader takes (80 columns, continuation pieces of at most 40 characters cut after a separator).
// The text is gathered as UTF-8 with CRLF line ends and written once, converted to code page 936,
// by Save (whole or not at all: the previous file stays when anything failed). The first failure
// (a line that cannot be written, a character code page 936 cannot hold, a number that is not
// finite) is kept in Error(); the writing goes on so that one run shows where it failed.
//
// The block writers of the LOADS head, the libraries, the schedules and space conditions, the
// section keywords and the counters of the sizes DOE-2 accepts live here; the spaces, zones,
// systems and plant writers add theirs to this class.
#pragma once

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "records/CPrExtShadeDataList.h"

#include "draftkernel/XPoint.h"
#include "draftkernel/XTriangle.h"

#include "base/StrFormat.h"

class CDoe2;
class CDaySchedule;
class CPrRoomType;
class CRoomTypeList;
class CScheduleMgr;
class CStructDatEx;
class CWeekSchedule;
class CYearSchedule;
class SEAcSystem;
class SEAcSystemList;
class SEBuilding;
class SEBuildingOutline;
class SEComplexObject3d;
class SEEnclosure;
class SEExtShading;
class SEOpening;
class SESpace;
class SEStorey;
class SEWindow;
class X3DFace;
class XPoly2D;
class TMaterial;
class TMatStruct;
class TWorkSet;

// A civil date (year with century, month 1..12, day 1..31).
struct SDoe2Date {
  int year = 0;
  int month = 0;
  int day = 0;
};

// The values that decide between the layered and the quick (U-value only) form of a construction.
struct SDoe2ConsForm {
  bool hasLayers = false;
  double lag = 0.0;      // time lag of the temperature wave, h
  double dValue = 0.0;   // thermal inertia index D
  double beta = 0.0;     // check factor β
  bool underground = false;
};
// True when DOE-2 gets the construction's layers: lag 1..27 h, D at most 8.0, and not an
// underground construction with β below 0.055. A construction without layers never.
bool Doe2UseLayers(const SDoe2ConsForm& form);
// The deciding values of a construction (its K and D set first when it is not underground).
SDoe2ConsForm Doe2ConsFormOf(TMatStruct& construction);

class CDoe2File {
public:
  // Limits of the DOE-2 programs.
  static constexpr int kMaxExtSurf = 4096;
  static constexpr int kMaxIntSurf = 3048;
  static constexpr int kMaxGndSurf = 256;
  static constexpr int kMaxHourlyRpt = 32;
  static constexpr int kMaxLayers = 9;

  explicit CDoe2File(CDoe2* doe2);
  CDoe2File(const CDoe2File&) = delete;
  CDoe2File& operator=(const CDoe2File&) = delete;

  // ---- Line writer ----
  // Writes one logical line, cut into pieces after `sep` (null, " " or ","). False when nothing
  // was written: a line longer than 80 characters without separator, or a line of more than 40
  // characters that has no separator to cut at; such a line is kept as the file's error (the
  // file must not go to DOE-2 without it). A comment line ("$" first) is never cut into pieces
  // (a piece would lose its "$") and is shortened to 80 characters instead.
  bool WriteLine(const std::string& text, const char* sep = nullptr);
  void WriteBlankLine();
  // Appends text that already holds its line ends ("\n"), past the line writer.
  void WriteRaw(const std::string& text);

  // Formats with the system's C format, checking that no number is NaN or infinite (which DOE-2
  // would read as a name): such a number becomes the file's error, naming the format.
  template <class... Args> std::string Fmt(const char* fmt, const Args&... args) {
    if (!(IsFinite(args) && ...))
      Fail(StrFormat("数值无效（非有限数）：%s", fmt) + (m_strElement.empty() ? "" : "（" + m_strElement + "）"));
    return StrFormat(fmt, args...);
  }

  // ---- LOADS head ----
  void WriteTitle();
  void WriteLoadsHeader();
  void WriteDiagnostics();
  void WriteRunPeriod();
  bool WriteLocation(double northAngle, double latitude, double longitude, double altitude);
  void WriteHolidays();
  void WriteLoadsReport();

  // ---- Section keywords ----
  void WriteEnd();
  void WriteComputeLoads();
  void WriteInputSystems();
  void WriteComputeSystems();
  void WriteInputPlant();
  void WritePlantReport();
  void WriteComputePlant();
  void WriteStop();

  // ---- Materials and constructions ----
  void WriteLibrary(TWorkSet& ws);
  void WriteMaterial(const TMaterial& material);
  void WriteExtraResMaterial(const CStructDatEx& exData);
  void WriteGlassType(TMatStruct& construction);
  void WriteLayers(TMatStruct& construction);
  void WriteCons(TMatStruct& construction);
  void WriteConstruction(TMatStruct& construction);
  void MakeLayerLists(TMatStruct& construction, std::string& mats, std::string& thicks);

  // ---- Schedules and space conditions ----
  void WriteSchedules(const CScheduleMgr& mgr);
  void WriteDaySchedule(const CDaySchedule& sch);
  void WriteWeekSchedule(const CWeekSchedule& sch);
  void WriteYearSchedule(const CYearSchedule& sch);
  void WriteAllSpaceConditions(SEBuilding& building);
  void WriteSpaceConditions(CPrRoomType& roomType);

  // ---- Spaces and their surfaces ----
  void WriteSpace(SESpace& space);
  void WriteExtWall(SEEnclosure& enclosure);
  void WriteIntWall(SEEnclosure& enclosure);
  void WriteIntPolygon(SEEnclosure& enclosure);
  void WriteIntTriangle(SEEnclosure& enclosure, const XTriangle& triangle, int index);
  void WriteUndergroundWall(SEEnclosure& enclosure);
  void WriteGroundFloor(SEEnclosure& enclosure);
  // roof 1: the keyword ROOF, else E-W. True when the block was written.
  bool WriteRectSurface(SEEnclosure& enclosure, int roof);
  void WriteRoofPieces(SEEnclosure& enclosure);
  void WriteRoofTriangle(SEEnclosure& enclosure, const XTriangle& triangle, int index);
  void WriteRoofPolygon(SEEnclosure& enclosure);
  void WriteDoor(SEOpening& door);
  void WriteTrianglePolygon(const std::string& name, const XTriangle& triangle, bool reversed);
  // Returns the first vertex in world coordinates, the origin of the POLYGON's coordinates.
  XPoint WritePlanPolygon(SEEnclosure& enclosure, const XPoly2D& plan, const std::string& name);

  // ---- Windows and shades ----
  void WriteOpenings(SEEnclosure& surface);
  void WriteOpening(SEOpening& opening);
  void WriteWindow(SEWindow& window);
  void WriteLouvreShades(SEWindow& window, const SEExtShading& shading);
  void WriteOtherBuildings();
  void WriteOtherBuilding(const SEBuildingOutline& outline);
  void WriteBuildingShadingBodies();
  void WriteStoreyShadingBodies(SEStorey& storey);
  // One shade rectangle (azimuth and tilt in radians, lengths in metres).
  void WriteShade(const std::string& prefix, int index, const XPoint& corner, double azimuth, double tilt,
                  double height, double width);
  // A face of a shading body written as its bounding rectangle in its own plane.
  void WriteFaceShade(const std::string& prefix, int index, const X3DFace& face);

  // ---- Storeys and rooms ----
  void WriteStoreys(SEBuilding& building);
  void WriteRoom(SESpace& space);
  void WriteWall(SEEnclosure& wall);
  void WriteRoofOrFloor(SEEnclosure& enclosure);
  void WriteFloorByMode(SEEnclosure& floor);
  void WriteExtFloorByMode(SEEnclosure& floor);
  // True when the roof's openings are to be written.
  bool WriteRoofByMode(SEEnclosure& roof);
  void WriteFloorTriangles(SEEnclosure& floor);
  static constexpr int kMaxRooms = 1024;

  // ---- Zones, systems and plant (the own SYSTEMS and PLANT text) ----
  // "$Zone Type:" and, storey by storey, the zone of every space not excluded.
  void WriteZones(SEBuilding& building);
  // The zone's comment line, its ZONE block and an empty line.
  void WriteSpaceZone(SESpace& space);
  // The ZONE block of a space (nothing without room type) and its zone report.
  void WriteZone(SESpace& space);
  // One SYSTEM block per system with spaces, then the plant assignment of the written systems.
  void WriteSystems(SEAcSystemList& systems);
  // The plant assignment of the SYSTEM objects of a document's BDL text; false (nothing written)
  // when the text names no system.
  bool WriteDocPlantAssignment(const std::string& docText);
  void WriteSystemReportBlocks(SEAcSystemList& systems);
  void WriteSystemsReport();
  void WriteRoomReportBlock(SESpace& space);
  void WritePlant();
  void WritePlantAssignment();
  void WritePlantEquipment();
  void WritePlantParameters();
  // The BDL name of a system: its label, or for the unlabelled system the list's unique label
  // ("Sys", "Sys0", ...), so that its SYSTEM block, report block and assignment agree.
  static std::string SystemBdlName(const SEAcSystemList& systems, const SEAcSystem& system);

  // ---- Sizes DOE-2 accepts ----
  bool CountExtSurface();
  bool CountIntSurface();
  bool CountGndSurface();
  bool CountHourlyReport();
  double GetSlabThickness() const;

  // ---- The result ----
  const std::string& Text() const { return m_text; }
  const std::string& Error() const { return m_strError; }
  bool Failed() const { return !m_strError.empty(); }
  // Converts the text to code page 936 and writes it whole; false (the previous file unchanged)
  // after an error of the writing or when the file cannot be written, with the reason in Error().
  bool Save(const std::string& path);

  // The date of the title; the local date unless a test sets another clock.
  void SetClock(std::function<SDoe2Date()> clock) { m_clock = std::move(clock); }

  // ---- Data shared by the block writers ----
  std::string m_strInfSch;
  CDoe2* m_pDoe2;
  std::string m_strCity;
  std::string m_strWeaFile;
  SESpace* m_pCurSpace = nullptr;
  std::set<SEEnclosure*> m_setWritten;
  int m_nExtSurfCount = 0;
  int m_nIntSurfCount = 0;
  int m_nGndSurfCount = 0;
  int m_nHourlyRptCount = 0;
  int m_nShadeCount = 0;
  bool m_bRectRoof = false;
  double m_dRectRoofW = 0.0;
  double m_dRectRoofH = 0.0;
  CPrExtShadeDataList m_lstExtShade;
  // The air-conditioning year schedule of each system (AddAcSchedules); a system without one
  // has no entry.
  std::map<const SEAcSystem*, std::string> m_mapAcSchNames;
  // The residential thermostat schedules (QJS-, WS-) were written; the ZONE blocks name them
  // only then.
  bool m_bJjTempSchedules = false;
  // The all-year report schedule YearSchALL1 is defined in the SYSTEMS section.
  bool m_bSystemsYearSch = false;
  // The construction and glass-type names the library block defined ("AirCons", "G<id>").
  std::set<std::string> m_setDefinedCons;
  // The elements whose construction the library does not define (none given, or one that is not in
  // the working set's library), as "<name>（句柄 <handle>）", each once, in the order written.
  std::vector<std::string> m_lstNoConstruction;

  // The construction name of a surface (GetSurfaceConsName), noting the element when the name is
  // not defined: DOE-2 would stop at an undefined name, so such a file must not be written.
  std::string SurfaceConsName(SEEnclosure& enclosure, const std::string& elementName);
  // The same for a name already made (a window's glass type).
  void NoteConsName(SEEnclosure& enclosure, const std::string& elementName, const std::string& cons);

private:
  template <class T> static bool IsFinite(const T& v) {
    if constexpr (std::is_floating_point_v<T>)
      return std::isfinite(v);
    else
      return true;
  }
  void Fail(const std::string& why);
  // The shading suffix of exterior rectangles and roof pieces: " S-D=%d" (improved mode), " S-S=".
  std::string ShadingSuffix(SEEnclosure& enclosure, double width, bool noSelfShade = false) const;
  // The rectangle values of a surface; false when W or H lies outside 0.001 to 610 m.
  struct SRectValues {
    std::string name, cons;
    double w = 0, h = 0, az = 0, tilt = 0;
    XPoint corner;
  };
  bool RectValues(SEEnclosure& enclosure, bool exchange, SRectValues& v);
  // "  AREA/PERSON=%.3f" when DOE-2 takes the value; false (nothing written) otherwise.
  bool WriteAreaPerPerson(double area);
  void Put(const std::string& line);
  int EnergyKind() const;
  bool Count(int& counter, int limit, const char* message);

  std::string m_text;
  std::string m_strError;
  // The name of the element whose block is being written, for the messages; empty outside one.
  std::string m_strElement;
  std::function<SDoe2Date()> m_clock;
};

// Registers the people, lighting and equipment schedules of the room types the building uses
// (then the automatically added ones) in `mgr` and stores the schedule names in the room types.
void AddRoomTypeSchedules(SEBuilding& building, CScheduleMgr& mgr);
// The same for a list of room types, in its order.
void AddRoomTypeSchedules(CRoomTypeList& list, CScheduleMgr& mgr);

// The values the input file needs that a room type the building uses (or an automatically added
// one) leaves empty (CPrRoomType::HasFieldValue): the design temperatures of a conditioned zone
// (unless the residential options give them) and the lighting and equipment gains (when the internal
// loads are counted and no fixed value replaces them), one line each naming the room type and the
// field; empty when nothing is missing. No program default stands in for such a value.
std::string MissingRoomTypeFields(SEBuilding& building, const CDoe2* doe2);
// m²: a space of a smaller floor area gets no SPACE block (nor its surfaces).
inline constexpr double kDoe2MinSpaceArea = 0.005;
// The room types that the spaces the input file gets a SPACE block for (not excluded, of a floor
// area the file writes) name and that neither the standard's nor the project's room types define,
// each once in the order of the storeys and spaces (an empty name for a space that names none): a
// SPACE-CONDITIONS of such a name is defined nowhere in the file, and DOE-2 stops there.
std::vector<std::string> UndefinedRoomTypes(SEBuilding& building);

// Registers the air-conditioning schedules of the working set's systems (schedule type 2, by the
// standard's energy-calculation date mode) and the working-time high and low temperature
// schedules of the room types (type 3, stored in csHighTSchName and csLowTSchName) in `mgr`.
// Returns each system's year schedule name; a system whose day texts do not give 24 values each,
// or whose periods are no dates, gets none (a line on the command line names it).
std::map<const SEAcSystem*, std::string> AddAcSchedules(SEBuilding& building, CScheduleMgr& mgr);
// 1/EER for COOLING-EIR and HEATING-EIR; for an EER of at most 0.001, 1.0 and a line naming the
// system and which efficiency (DOE-2 would read an infinite ratio as a name).
double Doe2EirOfEer(double eer, const std::string& system, const char* which);
