// CRoofMesh.h - the plan form of the face-merging mesh: faces of one roof plane, given in that
// plane's own coordinates, merged into the plane's outlines.
//
// The caller adds every face of the plane, sorts the vertex links, simplifies and then asks each
// face entry for its outline. A face is kept only when it runs counter-clockwise (it faces up in
// the plane's coordinates) and covers at least kMeshMinFaceArea; a loop that runs clockwise is an
// outer boundary seen from outside (or a loop turned inside out) and is never merged.
#pragma once

#include "model/CRoofMeshBase.h"

#include "draftkernel/X3DFace.h"
#include "draftkernel/XPoly2D.h"

// Least area of a face, and of an outline, that the mesh keeps (drawing units^2, mm^2).
inline constexpr double kMeshMinFaceArea = 5000.0;

class CRoofMesh : public CRoofMeshBase {
public:
  CRoofMesh();
  ~CRoofMesh() override;

  // Adds one face of four corners in plane coordinates (z ignored; a triangle repeats a corner).
  // A clockwise face, one smaller than kMeshMinFaceArea, or one that collapses to fewer than three
  // vertices leaves no face entry.
  void AddQuadFace(const XPoint& c0, const XPoint& c1, const XPoint& c2, const XPoint& c3);
  void AddQuadFace(const X3DFace& face) { AddQuadFace(face[0], face[1], face[2], face[3]); }

  int GetFaceCount() const override { return static_cast<int>(m_faces.size()); }
  int GetFaceEdge(int face) const override;

  // The outline of one face entry, counter-clockwise (PathArea < 0), cleaned of redundant nodes.
  // False for an absorbed face, a loop of fewer than three nodes or one smaller than
  // kMeshMinFaceArea.
  bool GetOutlines(int face, XPoly2D& poly);
  // An edge's loop runs clockwise (PathArea > 0).
  bool IsPositiveLoop(int e);

  // Vertices and half-edges at z = 0 plus the offset; texts on the current layer.
  void DrawAnalysis(AcDbDatabase* db, bool showAll, const XPoint& offset) const override;

protected:
  bool VisitEdge(int) const override { return true; }
  bool EdgeMayMerge(int e) override { return !IsPositiveLoop(e); }
  bool NeedsMergedLoop() const override { return true; }
  bool MergedLoopAllowed(const std::vector<int>& loop) const override { return LoopPathArea(loop) <= 0.0; }
  void SetFaceEdge(int face, int edge) override;

private:
  std::vector<int> m_faces; // per face: one edge of its loop, -1 once absorbed
};
