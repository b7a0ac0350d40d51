// CRoofMesh3d.h - the spatial form of the face-merging mesh: faces of polyface meshes in world
// coordinates, merged across edges where their slope and facing direction agree.
//
// Each vertex keeps the running mean of the normals of the faces that use it; a face whose normal
// turns more than a right angle from a corner's mean normal (a face of the far side of a closed
// solid) is dropped. Faces merge when their slopes, and their azimuths, differ by at most the
// mesh-wide angle tolerance; azimuths are compared round the circle, and not at all when either
// face is flat (its azimuth means nothing then).
#pragma once

#include "model/CRoofMeshBase.h"

#include "draftkernel/X3DFace.h"
#include "draftkernel/XPoly2D.h"

class AcDbFace;
class PickSet;

// The mesh-wide angle tolerance (whole degrees), taken from the facet angle tolerance of face
// merging (g_dMinFacetAngle) each time a spatial mesh is made. 2 at load.
extern int g_nMeshAngleTol;

struct MeshFace {
  int edge = -1;         // one edge of the face's loop; -1 once absorbed
  XPoint normal;         // unit normal
  double elevation = 0.0; // z of the first corner in the entity coordinate system of the normal (mm)
  int slope = 0;         // angle between the normal and +z (whole degrees)
  int azimuth = 0;       // angle of the normal's plan projection from +x, counter-clockwise (whole degrees)
  XPoint centroid;       // mean of the four stored corners (a triangle's repeated corner twice)
};

class CRoofMesh3d : public CRoofMeshBase {
public:
  // An empty mesh; sets g_nMeshAngleTol from g_dMinFacetAngle.
  CRoofMesh3d();
  ~CRoofMesh3d() override;

  // Adds one face; false when it was dropped (no normal, incompatible with a corner's normal, or
  // fewer than three distinct vertices or three new sides).
  bool AddMeshFace(const X3DFace& face);
  // Adds a face entity: false when it was skipped as a point or a line (or dropped by AddMeshFace).
  bool AddFaceEntity(const AcDbFace* face);
  // Reads every selected polyface mesh (other entities are skipped), then gives every edge its
  // twin, computes the edge angles and sorts the vertex links: the mesh is then ready to merge.
  void LoadPolyfaceMeshes(const PickSet& set);
  // Direction of every edge about its start vertex's normal (after the last face, before sorting).
  void ComputeEdgeAngles();

  int GetFaceCount() const override { return static_cast<int>(m_faces.size()); }
  int GetFaceEdge(int face) const override;
  const MeshFace& GetFace(int face) const { return m_faces[static_cast<size_t>(face)]; }

  // The loop of one face entry as 3D points (redundant nodes removed); false for an absorbed face
  // or a loop of fewer than three nodes.
  bool GetOutlines(int face, XPoly2D& poly);

  // Vertices with their normals, half-edges and faces; texts on the layer "DMWG_TXT".
  void DrawAnalysis(AcDbDatabase* db, bool showAll, const XPoint& offset) const override;

protected:
  // Each pair once: from its edge whose start index is not greater than its end index.
  bool VisitEdge(int e) const override { return GetEdge(e).from <= GetEdge(e).to; }
  bool EdgeMayMerge(int e) override { return OrientationAgrees(e); }
  bool NeedsMergedLoop() const override { return false; }
  bool MergedLoopAllowed(const std::vector<int>&) const override { return true; }
  void SetFaceEdge(int face, int edge) override;

private:
  // The face now left of x and the first face of its twin agree in slope and azimuth.
  bool OrientationAgrees(int x) const;

  std::vector<MeshFace> m_faces;
};
