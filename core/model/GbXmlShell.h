// GbXmlShell.h - the closed shell of a building's exterior surfaces and the volume it encloses.
//
// A shell is a set of planar faces, each a loop whose point order gives its outward normal by the
// right-hand rule (gbXML's rule for a PolyLoop: the normal points away from the first space the
// surface names). The volume a closed shell encloses follows from the divergence theorem: for the
// field F = (0, 0, z - z0) the flux through the boundary is the volume, so only faces that are not
// upright contribute, each by its vector area times the mean height of its points above z0. The
// part of the volume above a level z0 is the same sum over the faces clipped to z >= z0 (the cut
// face at z0 adds nothing, its height above z0 being 0); the volume between two levels is the
// difference of two such parts.
//
// A shell closes when the vector areas of its faces add up to nothing and the three fields (x, 0,
// 0), (0, y, 0) and (0, 0, z) give the same volume; a missing face, a face turned the wrong way or a
// face given twice breaks one or the other. Both tests are relative to the shell's own size
// (kShellClosureRel), so that the small gaps of real exporters' files pass and a missing face does
// not.
//
// Points are model millimetres; volumes mm³ and areas mm².
#pragma once

#include "draftkernel/XPoint.h"

#include <array>
#include <string>
#include <vector>

// Largest share of the shell's area by which the face vectors may fail to add up to nothing, and of
// its volume by which the three fields may disagree, in a shell that closes: 0.5 %. Exporters write
// the analytical faces of their models, which meet to within a few millimetres where a wall's face
// stops at a slab's (a 10 mm step over a 3 m storey is 0.33 % of its volume; files whose three axes
// agree to 0.11 % are common), while a face missing from a room, the smallest of a 3 m cube's six,
// breaks the sum by 1/6 of its area, and a face turned the wrong way by twice that.
constexpr double kShellClosureRel = 5.0e-3;
// Loops of more points than this are not searched for crossing edges (the search grows with the
// square of the points; a face of a building has tens).
constexpr size_t kShellMaxCrossingSearch = 2000;

struct SShellFace {
  std::vector<XPoint> pts; // mm, ordered so that the right-hand rule gives the outward normal
  std::string id;          // the surface's id, for messages
  int line = 0;            // its line in the file
};

class CGbXmlShell {
public:
  void AddFace(SShellFace face) { m_faces.push_back(std::move(face)); }
  const std::vector<SShellFace>& Faces() const { return m_faces; }
  bool IsEmpty() const { return m_faces.empty(); }

  // The vector area (mm²: the unit normal times the area) of a loop, by Newell's method.
  static XPoint VectorArea(const std::vector<XPoint>& pts);
  // Whether two edges of the loop that do not share a point cross each other (in the loop's plane).
  // Loops of more than kShellMaxCrossingSearch points are taken as they are.
  static bool SelfIntersects(const std::vector<XPoint>& pts);
  // The share of the volume above z0 (mm³) that one loop carries: its vector area's z component
  // times the mean height above z0 of the part of the loop at or above z0.
  static double FluxAbove(const std::vector<XPoint>& pts, double z0);

  // Whether the faces close; when they do not, `why` tells by how much (areas in m², volumes in m³).
  bool Closes(std::string* why = nullptr) const;
  // The volume (mm³) of the closed shell above the level z0 (mm).
  double VolumeAbove(double z0) const;
  // Pairs of faces given twice among `faces` (the same points, within 1 mm, in any order): the place
  // of the later face of each pair with the id of the earlier one.
  static std::vector<std::pair<size_t, std::string>> Duplicates(const std::vector<const SShellFace*>& faces);
  // What two faces given twice share: their points (mm) on a 1 mm grid, sorted, without repeats, so
  // that the same face in either direction and from any first point gives the same key.
  using FaceKey = std::vector<std::array<long long, 3>>;
  static FaceKey KeyOf(const std::vector<XPoint>& pts);

private:
  std::vector<SShellFace> m_faces;
};
