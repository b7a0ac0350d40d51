// CRoofMeshBase.h - the half-edge structure that the two face-merging meshes share: welded
// vertices, directed edges with twins, walks around faces and the merging of faces across edges.
//
// Faces lie on the left of their edges, so a face's corners run counter-clockwise seen from the
// side its normal points to. Vertices, edges and faces are kept in growable arrays and refer to
// each other by index (-1: none); nothing is ever taken out of an array, removal only marks an
// edge. Two positions closer than kMeshWeldDistance are one vertex.
//
// Merging deletes the edge pair between two faces whenever the merged boundary stays one closed
// loop; the plan form (CRoofMesh) and the spatial form (CRoofMesh3d) decide which pairs may go and
// keep their own face tables.
#pragma once

#include "cad/AcDbObjectId.h"
#include "draftkernel/XPoint.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class AcDbDatabase;

// Positions closer than this are welded into one vertex (drawing units, mm).
inline constexpr double kMeshWeldDistance = 20.0;

struct MeshVertex {
  XPoint pos;                // drawing units; z is 0 in the plan form
  std::vector<int> outEdges; // edges starting here, by ascending angle once sorted
  XPoint normal;             // spatial form: running mean of the normals of the faces using it
};

struct MeshEdge {
  int from = -1;
  int to = -1;
  // Direction (radians, [0, 2*pi)): in plan counter-clockwise from the x axis; in space about the
  // start vertex's normal (kept at float precision).
  double angle = 0.0;
  int face = -1;      // the face on the left, -1 for none
  int firstFace = -1; // the face it had when made or first claimed; merging never changes it
  int twin = -1;
  bool removed = false;
};

class CRoofMeshBase {
public:
  virtual ~CRoofMeshBase();
  CRoofMeshBase(const CRoofMeshBase&) = delete;
  CRoofMeshBase& operator=(const CRoofMeshBase&) = delete;

  int GetVertexCount() const { return static_cast<int>(m_vertices.size()); }
  int GetEdgeCount() const { return static_cast<int>(m_edges.size()); }
  const MeshVertex& GetVertex(int i) const { return m_vertices[static_cast<size_t>(i)]; }
  const MeshEdge& GetEdge(int i) const { return m_edges[static_cast<size_t>(i)]; }
  // Entries of the face table (absorbed faces included).
  virtual int GetFaceCount() const = 0;
  // The edge a face entry names; -1 for a face absorbed into another.
  virtual int GetFaceEdge(int face) const = 0;

  // Gives every edge without a twin its twin (the reverse edge, made when missing).
  void LinkTwinEdges();
  // Same pass: an edge without a twin gets one. Kept for callers that run both.
  void CollectBorderEdges() { LinkTwinEdges(); }
  // Sorts every vertex's out-edges by ascending angle. Runs after the last face, before merging.
  void SortVertexLinks();

  // The walk around a face: the edge after `e` (-1 when the walk fails), the edge before it, and
  // the loop that starts with `e`, stopping early at a failed step or a repeated edge.
  int Next(int e);
  int Prev(int e);
  std::vector<int> Loop(int e);

  // One merge pass over the edges that exist when it starts; returns the pairs merged.
  int MergePass();
  // Merge passes until one merges nothing; returns the pairs merged in all.
  int Simplify();

  // Draws the mesh into the model space of `db`, shifted by `offset`: every vertex with its number
  // and out-edges, every half-edge as a barbed stroke beside its line labelled "edge:twin(face)".
  // With `showAll` false removed edges are left out.
  virtual void DrawAnalysis(AcDbDatabase* db, bool showAll, const XPoint& offset) const = 0;
  // Writes the mesh twice (live part at the origin, everything 1 000 000 units to the right) into a
  // new drawing under a temporary name, and returns its path (empty when it could not be saved:
  // no file is then left).
  std::string DumpAnalysisDrawing() const;
  // Where the diagnostic drawing of a failed walk went (empty while no walk failed).
  const std::string& GetDumpPath() const { return m_dumpPath; }

protected:
  CRoofMeshBase() = default;

  // Vertex at `p` (welded to the nearest vertex closer than kMeshWeldDistance); `created` tells
  // whether it is new.
  int AddVertex(const XPoint& p, bool& created);
  // The edge from a to b, -1 when none.
  int FindEdge(int a, int b) const;
  // The edge a->b for face f: an existing edge without a face is claimed, one with a face is
  // returned as `taken`, a missing one is made. `claimed` tells whether f was written to the edge.
  int AddEdge(int a, int b, int f, bool& taken, bool& claimed);
  // Gives edge e its twin (the edge to->from, made without a face when missing).
  void GiveTwin(int e);
  // Adds the sides of a face of corners `v` (vertex indices, four, some repeated) as face f.
  // Returns the last side's edge when at least three sides were new or free, else -1; a face that
  // is not kept leaves no edge naming it.
  int AddFaceSides(const int v[4], int f);

  // Plan direction from vertex a to vertex b (radians, [0, 2*pi)).
  double PlanAngle(int a, int b) const;
  // Signed plan area of the loop's start positions with the sign of XPoly2D::PathArea
  // (negative counter-clockwise).
  double LoopPathArea(const std::vector<int>& loop) const;

  // May edge e (with its twin) be removed without splitting its face's boundary?
  bool MayRemove(int e);

  // The merge rules of each form.
  virtual bool EdgeMayMerge(int e) = 0;    // e, then its twin, before the removal test
  virtual bool VisitEdge(int e) const = 0; // whether the pass looks at e at all
  virtual bool MergedLoopAllowed(const std::vector<int>& loop) const = 0;
  virtual bool NeedsMergedLoop() const = 0;
  virtual void SetFaceEdge(int face, int edge) = 0;

  // Writes the diagnostic drawing once and says where on the command line.
  void WalkFailed();

  // Parts of the analysis drawing: each vertex as a red point with its number and out-edges (with
  // `normals`, also a green line along its normal), and each half-edge. Texts go on `textLayer`
  // (a null id: the database's current layer).
  void DrawVertices(AcDbDatabase* db, bool showAll, const XPoint& offset, AcDbObjectId textLayer, bool normals) const;
  void DrawEdges(AcDbDatabase* db, bool showAll, const XPoint& offset, AcDbObjectId textLayer) const;

  std::vector<MeshVertex> m_vertices;
  std::vector<MeshEdge> m_edges;

private:
  // Position of edge e in its start vertex's out-edge list (valid after sorting).
  int SlotOf(int e) const;
  // The live out-edge before (step -1) or after (step +1) slot k at vertex v, cyclically; -1 none.
  int LiveNeighbour(int v, int k, int step) const;
  // The loop from e; `closed` tells whether it came back to e (not stopped by a failed step or a
  // repeated edge).
  std::vector<int> Walk(int e, bool& closed);
  // 1 when p lies on the loop through n, 0 when not, -1 when a walk failed (see MayRemove).
  int SameLoop(int n, int p);
  void Merge(int e);

  struct CellKey {
    std::int64_t x, y, z;
    bool operator==(const CellKey& o) const { return x == o.x && y == o.y && z == o.z; }
  };
  struct CellHash {
    size_t operator()(const CellKey& k) const;
  };
  std::unordered_map<CellKey, std::vector<int>, CellHash> m_cells;
  std::vector<int> m_slot; // per edge: index in its start vertex's sorted out-edge list
  std::vector<unsigned> m_seen; // per edge: the stamp of the last walk that met it
  unsigned m_stamp = 0;
  bool m_dumped = false;
  std::string m_dumpPath;
};
