// FaceMerge.h - face merging: 3D faces and polyface meshes sorted into groups of one plane, each
// group merged into closed outlines that a receiver turns into slabs, polylines or 3D polygons.
//
// Two faces share a group when their plane offsets differ by less than g_dMinFacetHeight and
// their inclinations, and the directions of their horizontal normals, by less than
// g_dMinFacetAngle (FaceMergeSettings.h). Each group holds its faces in the object coordinate
// system of its first face's normal, flattened to z = 0. A group is merged by the building model's
// face-merging mesh, or, in the old mode, by a region search over the faces' edges.
#pragma once

#include "foundation/DList.h"

#include "draftkernel/X3DFace.h"
#include "draftkernel/XPoly2D.h"

#include <memory>
#include <vector>

class AcDbEntity;
class AcDbFace;

// A plane of faces.
struct SFaceGroup {
  double offset = 0.0; // z of the first face's first corner in the normal's object system (mm)
  XPoint normal;       // unit normal of the first face
  std::vector<X3DFace> faces; // in the normal's object system, z = 0
};

// A 3D polygon: a normal and its points in world coordinates (mm).
struct SPoly3d {
  XPoint normal;
  XPointList points;
};

// Takes the outlines of the merged faces.
class CFaceMergeReceiver {
public:
  virtual ~CFaceMergeReceiver() = default;
  // One outline of `group` (in its object system, counter-clockwise); true when taken.
  virtual bool Receive(const XPoly2D& outline) = 0;

  const SFaceGroup* group = nullptr; // the group being merged
  long faceTotal = 0;                // faces of all groups
  long accepted = 0;                 // outlines taken so far
};

// Slabs in the faces' planes (the caller adds them to the drawing, or deletes them).
class CSlabReceiver : public CFaceMergeReceiver {
public:
  ~CSlabReceiver() override;
  bool Receive(const XPoly2D& outline) override;
  std::vector<AcDbEntity*> made;
};

// Polylines in the faces' planes (the caller adds them to the drawing, or deletes them).
class CPolylineReceiver : public CFaceMergeReceiver {
public:
  ~CPolylineReceiver() override;
  bool Receive(const XPoly2D& outline) override;
  std::vector<AcDbEntity*> made;
};

// 3D polygons in world coordinates, appended to the caller's list.
class CPoly3dReceiver : public CFaceMergeReceiver {
public:
  explicit CPoly3dReceiver(DList<SPoly3d>& out) : m_out(out) {}
  bool Receive(const XPoly2D& outline) override;

private:
  DList<SPoly3d>& m_out;
};

// Asks for the height tolerance, the angle tolerance (in degrees) and the old mode; Enter keeps a
// value. False at any other answer (the values changed before stay changed).
bool AskMergeSettings();
// Adds a face to the group of its plane (a new group at the end when none matches). False for a
// face that is a point or a line.
bool AddFaceToGroups(std::vector<SFaceGroup>& groups, const X3DFace& face);
bool AddFaceToGroups(std::vector<SFaceGroup>& groups, const AcDbFace* face);
// Whether two groups lie in one plane within the tolerances.
bool SameFaceGroup(const SFaceGroup& a, const SFaceGroup& b);
// Merges every group and hands each outline to the receiver (its counts are set here).
void MergeFaceGroups(const std::vector<SFaceGroup>& groups, CFaceMergeReceiver& receiver);
// Asks the settings and a selection of polyface meshes and 3D faces, then merges them. False when
// a prompt was cancelled or nothing was selected.
bool MergeSelectedFaces(CFaceMergeReceiver& receiver);

// Splits a self-intersecting polygon at its crossings into simple polygons (appended to `out`).
void BreakPolygon(const XPoly2D& poly, std::vector<XPoly2D>& out);

// Commands: faces into slabs, faces into polylines, self-intersecting outlines split.
void MergeFacesCmd();
void MergeFaces2Cmd();
void TestBreakPolygonCmd();

