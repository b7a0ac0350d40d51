// CurveGraph.h - the planar graph of a set of plan curves: curves cut at every meeting point,
// end points closer than the tolerance merged into one node, duplicate pieces dropped, and the
// loops of the faces traced. Region search, curve clipping and the built-in polygon boolean
// backend all stand on it. Internal to the geometry layer.
//
// Every edge gives two half-edges of opposite direction. A face loop keeps its face on its left:
// loops around bounded faces run counter-clockwise, the loop around the outside of each connected
// piece runs clockwise.
#pragma once

#include "draftkernel/XCurveSegment.h"
#include "draftkernel/XPoly2D.h"

#include <unordered_map>
#include <vector>

class CurveGraph {
public:
  struct Half {
    int from = -1;
    int to = -1;
    int twin = -1;
    XCurveSegment curve; // runs from node `from` to node `to`
    double angle = 0.0;  // plan direction of departure from `from`, [0, 2*pi)
    bool alive = true;
    int tag = 0;         // free for the user (which input the edge came from)
    // For each of two operands: how many of its input curves run along this half-edge, less
    // those running against it (so the winding of that operand steps by it across the edge).
    int count[2] = {0, 0};
  };
  struct Node {
    XPoint pt;
    std::vector<int> out; // alive outgoing half-edges, counter-clockwise by departure angle
  };

  explicit CurveGraph(double tol);

  // Adds the curves cut at every meeting point; `tag` is stored on their half-edges. Pieces
  // duplicating an existing edge are dropped (the first tag stays) but still counted for their
  // operand (0 or 1, from `operands`; none when it is empty).
  void Build(const std::vector<XCurveSegment>& curves, const std::vector<int>& tags = {},
             const std::vector<int>& operands = {});
  // Winding number about `p` of the curves of one operand, as the graph holds them (merged nodes).
  int Winding(const XPoint& p, int operand) const;
  // The same from the half-edges listed only (ascending), which must hold every edge the rightward
  // ray from p may cross.
  int Winding(const XPoint& p, int operand, const std::vector<int>& near) const;
  // Removes edges with an end of degree one, repeatedly, and edges that only join two loops
  // (both of their halves in one face loop), so that every edge left bounds two faces.
  void PruneToCycles();
  // Every alive half-edge in exactly one loop.
  std::vector<std::vector<int>> TraceFaces() const;
  // The loop's curves as a closed polygon (node angles from the arcs).
  XPoly2D LoopPolygon(const std::vector<int>& loop) const;
  // Loops through the half-edges marked in `keep` (one per edge at most), turning at every node
  // to the kept half-edge next clockwise from the way back: the minimal loops of a boundary.
  std::vector<std::vector<int>> TraceKept(const std::vector<bool>& keep) const;

  std::vector<Half> halves;
  std::vector<Node> nodes;

private:
  int NodeAt(const XPoint& p);
  void AddEdge(const XCurveSegment& c, int tag, int operand);
  void AddEdgeBetween(int a, int b, const XCurveSegment& c, int tag, int c0, int c1);
  void Kill(int h);
  void SplitAtNearNodes();
  void SortNode(int n);
  int NextInFace(int h) const;

  double m_tol;
  // Nodes by grid cell of the tolerance's size: a point's node is in its cell or a neighbour.
  std::unordered_map<long long, std::vector<int>> m_cells;
};
