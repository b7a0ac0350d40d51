// GbXmlImporter.h - a gbXML document (gbxml.org) read into a building model and drawn into the
// current drawing as a building the suite can measure: a storey frame per storey side by side in
// plan with the floor table naming them, walls joined at their ends with their doors and windows,
// the rooms of the file's spaces and the storeys' outlines, the roofs over the top frame.
//
// The model is the one the energy model reads from the same file (CGbXmlReader, with the suite's own
// extension when the file has it), converted to metres whatever the file's lengthUnit; the drawing
// objects are in millimetres, sizes rounded to the millimetre. So the drawn building gives the figures
// the file gives when it stands in for a drawing. Every element the import leaves out (a storey,
// space, wall, opening or slab without usable geometry, a surface naming no space it read ...) is
// named with its id and line, as the energy model's reader names it.
#pragma once

#include "model/CGbXmlReader.h"

#include "draftkernel/XPoint.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class SEBuilding;
class SEOpening;
class SEStorey;
class SEWall;

// The thickness (mm) a wall is drawn at when the file's construction gives it none: the drawing's
// usual wall, 100 mm each side of its axis.
constexpr double kGbXmlDefaultWallThickness = 200.0;
// Smallest wall length and opening width (metres) drawn.
constexpr double kGbXmlMinSize = 1.0e-6;
// How far (share of the file's figure) a figure of the drawn building may lie from the file's: the
// areas and the volume are worked out from the same points, so only the millimetre rounding of the
// drawing separates them (below 0.1 % for a room of 1 m); 1 % leaves no doubt that what differs more
// was not drawn as the file has it.
constexpr double kGbXmlDrawnTol = 0.01;
// Areas (m²) and volumes (m³) below this are taken as none in that comparison.
constexpr double kGbXmlDrawnNone = 0.01;

class GbXmlImporter {
public:
  GbXmlImporter();
  ~GbXmlImporter();
  GbXmlImporter(const GbXmlImporter&) = delete;
  GbXmlImporter& operator=(const GbXmlImporter&) = delete;

  // Reads the file into a new building. False, after a message box "文档无效" naming the fault and the
  // parser's line, when the file cannot be read, is not text of its declared encoding, is not
  // well-formed, lacks gbXML, Campus or Building, or its Building yields no space; no model is made
  // then.
  bool Read(const std::string& path);

  // The model, in metres.
  SEBuilding* GetBuilding() const { return m_building.get(); }
  // The elements left out, each with its id, line and why.
  const std::vector<SGbXmlNote>& GetSkipped() const { return m_skipped; }
  int GetSkippedCount() const { return static_cast<int>(m_skipped.size()); }
  // The message that names them, the first kGbXmlMaxSkipLines one a line ("" when none was left out).
  std::string SkippedText() const;

  // The drawing objects of the model in the current drawing: for every storey with walls a frame with
  // its walls, openings, rooms, outline and columns, and a frame for the top storey with the roofs
  // over it (one polyface mesh) and their dormers; skylights in the frame of the storey they light; the
  // floor table naming the frames. The frames' insertion points come back in `inserts`. The number of
  // walls drawn is returned.
  int MakeDrawing(std::vector<XPoint>& inserts);

  // Lets the model go once it is drawn (MakeDrawing): CompareDrawnWithFile reads the file again and
  // keeps of this one only whether it has roof faces. GetBuilding is null after.
  void ReleaseModel();

  // The file's own model at `path` set up and measured as CompareDrawnWithFile measures it, the
  // figures kept for it. DRGB measures the file so before it reads and draws it: the file's model is
  // then read with neither the drawing nor this importer's model held beside it (a storey of 10^5
  // rooms held the drawn building beside the file's model as it was read). Prints nothing (what the
  // set-ups print is kept for CompareDrawnWithFile's `said`).
  void MeasureFile(const std::string& path);

  // The drawn building measured against the file's own model, both set up as the checks set them up
  // (the drawing with its project's north, the file north up) and measured as "TJZMJ" measures them
  // (BuildingAreaFigures.h): the exterior wall and window areas of each orientation and the roofs
  // (the rows "TWinRatio" prints), the building area, the floors over outside air and the volume
  // above ground. Rooms of the drawing that its walls do not close come first, named. Then a line
  // for each figure that differs by more than kGbXmlDrawnTol (share of the file's figure) or that one
  // of them lacks, unless it agrees once counted by the suite's conventions (the part of a top
  // storey's walls above the roof's lowest edge, and a wall standing on the roof, count with the
  // roof): `differ` is empty when the drawing gives the file's figures, and `conventions` says each
  // convention a figure needed. What the set-ups printed comes back in `said`, each distinct line
  // once. Where the file's building holds what the drawing's objects cannot (a wall whose face is no
  // upright rectangle, walls rising into the storey above, openings above a top storey's walls), a
  // line after the figures says which, once each. The file's figures are those MeasureFile kept for
  // this file, else the file is measured here, after the drawing.
  struct SComparison {
    std::vector<std::string> differ;
    std::vector<std::string> conventions;
    std::vector<std::string> said;
  };
  SComparison CompareDrawnWithFile() const;

  // What the reader said of storeys of the file it split into their floors (a BuildingStorey holding
  // several floors), one line each.
  const std::vector<std::string>& GetFloorSplits() const { return m_floorSplits; }
  // What the reader said of roofs written as two faces, one over the other (the outer taken as the
  // roof), one line each.
  const std::vector<std::string>& GetStackedRoofs() const { return m_stackedRoofs; }
  // The walls drawn at kGbXmlDefaultWallThickness because the file's construction gives them no
  // layer thickness (counted by MakeDrawing).
  int GetWallsOfDefaultThickness() const { return m_nDefaultThickness; }
  // The wall ends carried on to the wall they stopped short of, and the longest way one was carried
  // (mm), counted by MakeDrawing.
  int GetCarriedWallEnds() const { return m_nCarriedEnds; }
  double GetLongestCarry() const { return m_dCarriedMost; }
  // The jogs in walls' lines closed because they are no wider than the wall snap of the architecture
  // settings (archSet), the widest (mm), and the step walls between them left out with their area
  // (m²), counted by MakeDrawing.
  int GetClosedJogs() const { return m_nJogs; }
  double GetWidestJog() const { return m_dJogWidest; }
  int GetJogSteps() const { return m_nJogSteps; }
  double GetJogStepArea() const { return m_dJogStepArea; }

private:
  // The label a drawn opening takes: the file's own (the suite's extension), else "C" or "M" with its
  // size in decimetres (GbXmlOpeningLabel).
  std::string DrawnLabel(const SEOpening& o, bool window, double widthMm, double heightMm) const;

  std::unique_ptr<SEBuilding> m_building;
  bool m_bOwnLabels = false; // the file's openings carry their labels (the suite's extension)
  std::vector<SGbXmlNote> m_skipped;
  std::map<const SEWall*, double> m_wallThickness; // mm, from the file's constructions
  int m_nDefaultThickness = 0;
  int m_nCarriedEnds = 0;
  double m_dCarriedMost = 0.0; // mm
  int m_nJogs = 0;
  double m_dJogWidest = 0.0; // mm
  int m_nJogSteps = 0;
  double m_dJogStepArea = 0.0; // m²
  // What the drawing's objects could not hold as the file has it (MakeDrawing), each line once.
  std::vector<std::string> m_unlike;
  // The conventions the drawing follows where the file counts otherwise (MakeDrawing), one line each.
  std::vector<std::string> m_conventions;
  // The storeys whose walls are drawn up to a level below their top (m, the model's): what rises
  // above it counts with the roof.
  struct SCap {
    double level; // the storey's
    double cap;
  };
  std::vector<SCap> m_caps;
  // The figures of one model as CompareDrawnWithFile compares them, a wall of the file's model that
  // may count with the roof, and the file's side of the comparison (GbXmlImporter.cpp).
  struct SModelFigures;
  struct SSlantWall;
  struct SFileFigures;
  // The current drawing's model, or the file's while a CGbXmlModelOfFile lives, set up as the checks
  // read it and as "TJZMJ" measures it, each let go before the next; the file's walls that may count
  // with the roof into `slant` where given.
  static SModelFigures MeasureModel(std::vector<SSlantWall>* slant);
  static std::unique_ptr<SFileFigures> MeasureFileFigures(const std::string& path);
  std::unique_ptr<SFileFigures> m_file; // MeasureFile's
  // The area (m²) of each orientation (Vesk::OrientType) of the file's model that the drawing counts
  // with the roof by the conventions of m_caps, of the model's walls `slant` that may.
  std::map<int, double> MovedToRoof(const std::vector<SSlantWall>& slant) const;
  std::vector<std::string> m_floorSplits;
  std::vector<std::string> m_stackedRoofs;
  bool m_bFileHasRoof = false; // the model had roof faces when it was let go (ReleaseModel)
  double m_dTurn = 0.0; // the turn (radians) the model was drawn at: the project's north less 90°
  std::string m_path;
};
