// GbXmlExporter.h - the building model of the current drawing as a gbXML document (gbxml.org,
// schema version 0.37): storeys, spaces with their shells, wall, floor, ceiling and roof surfaces
// with their openings, the constructions they refer to, and one zone per space usage.
//
// The model is built from the drawing and converted to metres, turned north up; every length,
// area and volume of the document is in metres, square metres and cubic metres. Ids: storeys
// "bldg-stry-<n>" with n running over the written storeys (..., -1, 1, 2, ...), spaces
// "sp-<code>-<k>", surfaces "su-<k>", openings "<surface>-op-<k>", constructions "G<id>", zones
// "RmType<k>" by first use of a usage, materials "M<k>" per (material name, thickness), layers
// "L<id>".
//
// Every construction a surface refers to has its Construction element. A used construction of the
// library with layers of at least 1 mm (and D at most 8; an underground one with a decrement ratio
// of at least 0.055) is written with its layer make-up; any other gets its heat-transfer
// coefficient without a LayerId. The library itself is never changed by an export.
//
// The document is written as it is made, never held whole as a tree: each element is made as a small
// tree, printed and dropped (viewer/GbXmlTextSpool.h). The spaces come before the surfaces that give
// their boundaries, so the spaces and the surfaces wait as compact text until the surfaces are all
// made: the memory an export takes above the model is about one byte per byte of document.
#pragma once

#include "viewer/GbXmlTextSpool.h"

#include "draftkernel/XPoly2D.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class AcGePoint3d;
class CAuditStatusBar;
class SEDormer;
class XPoly2D;

class SEBuilding;
class SEEnclosure;
class SEMainEnclosure;
class SEObject;
class SEOpening;
class SESpace;
class SEStorey;
class TiXmlElement;

// With it set (the default), texts of the project's data stay out of the document: the location
// is "City-<number>", spaces are named by their codes and no Description is written.
extern int g_nGbXmlNoChinese;

class GbXmlExporter {
public:
  GbXmlExporter();
  ~GbXmlExporter();
  GbXmlExporter(const GbXmlExporter&) = delete;
  GbXmlExporter& operator=(const GbXmlExporter&) = delete;

  // Builds the calculation model of the current drawing (SetupCalcModel: mode 3, shading on), in
  // metres, north up, bay windows converted as the standard treats them; false ("\n模型错误!") when it
  // cannot be built.
  bool BuildModel();
  // Uses a model made elsewhere (already in metres and north up); not owned.
  void SetBuilding(SEBuilding* building);
  // Makes the document from the model and keeps its text (a small building's; ExportDocument writes
  // a district's without holding it).
  void WriteDocument();
  // The text WriteDocument made (UTF-8 inside; the file takes the output encoding); empty before.
  std::string DocumentText() const;
  // Saves the text WriteDocument made to `path` whole or not at all (UTF-8 or code page 936 by
  // g_bExpTinyXmlAsUTF8); false with `error` set.
  bool SaveDocument(const std::string& path, std::string& error) const;
  // Makes the document from the model straight into `path`, in the output encoding, whole or not at
  // all (nothing at `path` changes, no temporary file stays, when it fails); the same text as
  // WriteDocument's. False with `error` set. A document larger than the gbXML reader reads
  // (kGbXmlMaxFileBytes, or `maxBytes`) is not put in place: the suite could not read it back, so
  // it is no export of the suite's. Its writing stops at the limit and the document is made to its
  // end only to count its size; `error` names the size and the limit.
  bool ExportDocument(const std::string& path, std::string& error);
  bool ExportDocument(const std::string& path, std::string& error, long long maxBytes);
  // Makes the document from the model and hands its text (UTF-8) to `sink` in pieces, each ending
  // after an element; false as soon as the sink refused one.
  bool WriteDocument(const GbXmlTextSink& sink);

private:
  // "<handle>@<storey number>" of a model object, or the id the file it was read from gave it.
  std::string CadObjectId(const SEObject& o, const SEStorey* storey) const;
  // The document's text so far handed on once it reaches a piece's size (or `all`); false once the
  // sink refused a piece.
  bool HandOn(bool all);
  // The head of the document: declaration, root, campus with its location, building with its area
  // and storeys, as far as the first space.
  void WriteHead();
  // Each space's element up to its boundaries, kept until the surfaces are made.
  void WriteSpaces();
  void WriteWalls();
  void WriteFloors();
  // The surface being made (one at a time); EndSurface prints it, with the faces made meanwhile
  // after it, to the surfaces' text.
  TiXmlElement* NewSurface(const char* type, int structId);
  void EndSurface();
  // The reference to a space bounded by the surface, and the space's SpaceBoundary with the
  // surface's loop.
  void AddAdjacentSpace(TiXmlElement& surface, const SESpace* space, const std::vector<AcGePoint3d>& loop);
  // The openings of `host`, whose written loop is `hostLoop`, each turned as the host.
  void WriteOpenings(TiXmlElement& surface, SEMainEnclosure& host, const std::vector<AcGePoint3d>& hostLoop,
                     const std::string& surfaceName, bool wallPass);
  // The faces that close each storey's roof besides its roof floors: the upright faces under the
  // roof slabs and the dormers' faces with their windows, all of the kind "Roof" (the envelope
  // figures count them with the roof).
  void WriteRoofClosures();
  TiXmlElement* WriteRoofFace(const std::vector<AcGePoint3d>& loop, const SESpace* space, int structId,
                              std::string& name);
  void WriteDormerWindow(TiXmlElement& surface, const SEDormer& dormer, const std::vector<AcGePoint3d>& host,
                         const std::string& surfaceName);
  // The plans the storey's dormers cover on its roof (computed once per storey).
  const std::vector<XPoly2D>& DormerFootprintsOf(const SEStorey& storey);
  // Shading surfaces: one per face, and the prisms of the neighbouring buildings.
  // The id of the surface written (it follows the surface being made, if any), or empty for a face
  // of fewer than three points.
  std::string WriteShadeFace(const std::vector<AcGePoint3d>& face);
  void WriteShades();
  void WriteConstructions(TiXmlElement& root);
  void WriteZones(TiXmlElement& root);

  // ---- the suite's extension (model/GbXmlExtension.h; GbXmlExporterExtension.cpp) ----
  // The parent of the extension's records being made (the extension's Model element once printed);
  // EndExt prints them to the extension's text, written under the root after everything else.
  TiXmlElement& Ext();
  void EndExt();
  // Every storey of the model (the roof storeys without spaces too) with its number, level, height
  // and count, its roof slabs, dormers and columns.
  void ExtStoreys();
  // A space's code, description, usage, height, features and the constructions its record names.
  void ExtSpace(const SESpace& s, const std::string& id);
  // The record of a written wall or floor: kind, construction, features, wall catalog, border,
  // ground share and columns; `whole`, when given, is the whole face of an element written in
  // pieces (a roof cut by dormers).
  void ExtSurface(const TiXmlElement& surface, SEMainEnclosure& e, const std::vector<AcGePoint3d>* whole = nullptr);
  // A surface that is no element of the model: "gable" (a face closing the space under roof
  // slabs), "dormer" (a face of a dormer), "piece" (a further piece of a roof cut by dormers),
  // "device" (a face of a window's shading device).
  void ExtRole(const std::string& surfaceId, const char* role);
  // An opening's label, kind, construction, features, shading device and bay-window data.
  void ExtOpening(const TiXmlElement& opening, SEOpening& o);
  // The values of a wall or floor's record, and of an opening's.
  void FillSurfaceRecord(TiXmlElement& r, SEMainEnclosure& e);
  void FillOpeningRecord(TiXmlElement& r, SEOpening& o);
  // Before the calculation's conversions (bay windows into pieces, walls split at their ground
  // share): every wall of the model as its record with its geometry and openings, and the walls and
  // floors there are. After them (KeepReplaced): the walls the conversions replaced are kept, to be
  // written as the storeys' "Host" records, and the elements they made are known ("converted"): a
  // reader that knows the records makes the walls as they were and converts them again.
  void RecordBeforeConversion(SEBuilding& b);
  void KeepReplaced();
  struct SHost {
    const SEStorey* storey = nullptr;
    const void* wall = nullptr; // compared, never used after the conversions
    int index = 0;              // its place in the storey's walls
    const SESpace* left = nullptr;
    const SESpace* right = nullptr;
    std::unique_ptr<TiXmlElement> record;
  };
  std::vector<SHost> m_hosts;
  std::set<const void*> m_before;    // the walls and floors before the conversions
  std::set<const void*> m_converted; // the walls and floors the conversions made

  SEBuilding* m_pBuilding = nullptr;
  bool m_bOwnsBuilding = false;
  std::string m_text; // what WriteDocument() made

  // ---- the writing of one document ----
  const GbXmlTextSink* m_pSink = nullptr;
  std::string m_out; // text not yet handed on
  bool m_bSinkOk = true;
  // A space's text up to its boundaries, and its boundaries, in m_spaceText.
  struct SSpaceText {
    GbXmlTextSpool::SPiece head;
    std::vector<GbXmlTextSpool::SPiece> boundaries;
  };
  GbXmlTextSpool m_spaceText, m_surfaceText, m_extText;
  std::vector<SSpaceText> m_spaces;                // in the document's order
  std::map<const SESpace*, std::size_t> m_spaceAt; // a written space's place in m_spaces
  std::unique_ptr<TiXmlElement> m_surface;         // the surface being made
  std::string m_afterSurface;                      // the faces that follow it
  std::unique_ptr<TiXmlElement> m_extRecords;      // the extension's records being made

  std::map<const SESpace*, std::string> m_spaceIds;
  std::map<std::string, std::string> m_zoneIds; // usage name -> zone id
  std::map<int, bool> m_structsUsed;             // construction ids referred to by surfaces
  std::map<const SEStorey*, std::vector<XPoly2D>> m_dormerFootprints;
  std::map<const SEStorey*, std::string> m_storeyIds; // the BuildingStorey written for a storey
  bool m_bExt = false;                                // the document has the extension
  bool m_bShades = false;                             // shading surfaces were written
  int m_nSpace = 1, m_nSurface = 1, m_nOpening = 1, m_nMaterial = 1;
  // The progress of a document being written: a step for each space and surface made.
  CAuditStatusBar* m_pMeter = nullptr;
  long m_nMade = 0;
};
