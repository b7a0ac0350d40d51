// CRoofMeshBase.cpp - welding, edges and twins, walks and merge passes of the face-merging meshes.
#include "model/CRoofMeshBase.h"

#include "cad/AcutPointMath.h"

#include "base/AdsOut.h"

#include <algorithm>
#include <cmath>

namespace {

// Grid cells as large as the weld distance: a position's weld partners lie in its own cell or
// one of the neighbouring ones.
std::int64_t CellOf(double v) { return static_cast<std::int64_t>(std::floor(v / kMeshWeldDistance)); }

} // namespace

size_t CRoofMeshBase::CellHash::operator()(const CellKey& k) const {
  std::uint64_t h = static_cast<std::uint64_t>(k.x) * 0x9E3779B97F4A7C15ull;
  h ^= static_cast<std::uint64_t>(k.y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
  h ^= static_cast<std::uint64_t>(k.z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
  return static_cast<size_t>(h);
}

CRoofMeshBase::~CRoofMeshBase() = default;

int CRoofMeshBase::AddVertex(const XPoint& p, bool& created) {
  const CellKey home{CellOf(p.x), CellOf(p.y), CellOf(p.z)};
  // Two positions closer than the weld distance are one vertex; of several such vertices the
  // nearest wins (the lower index on a tie).
  int best = -1;
  double bestDist = kMeshWeldDistance;
  for (std::int64_t dx = -1; dx <= 1; ++dx)
    for (std::int64_t dy = -1; dy <= 1; ++dy)
      for (std::int64_t dz = -1; dz <= 1; ++dz) {
        const auto it = m_cells.find({home.x + dx, home.y + dy, home.z + dz});
        if (it == m_cells.end())
          continue;
        for (int v : it->second) {
          const double d = m_vertices[static_cast<size_t>(v)].pos.Distance(p);
          if (d < bestDist || (best >= 0 && d == bestDist && v < best)) {
            best = v;
            bestDist = d;
          }
        }
      }
  if (best >= 0) {
    created = false;
    return best;
  }
  created = true;
  MeshVertex v;
  v.pos = p;
  m_vertices.push_back(std::move(v));
  const int index = static_cast<int>(m_vertices.size()) - 1;
  m_cells[home].push_back(index);
  return index;
}

int CRoofMeshBase::FindEdge(int a, int b) const {
  if (a < 0 || a >= GetVertexCount())
    return -1;
  for (int e : m_vertices[static_cast<size_t>(a)].outEdges)
    if (m_edges[static_cast<size_t>(e)].to == b)
      return e;
  return -1;
}

double CRoofMeshBase::PlanAngle(int a, int b) const {
  const XPoint& p = m_vertices[static_cast<size_t>(a)].pos;
  const XPoint& q = m_vertices[static_cast<size_t>(b)].pos;
  const ads_point p1 = {p.x, p.y, 0.0};
  const ads_point p2 = {q.x, q.y, 0.0};
  return acutAngle(p1, p2);
}

int CRoofMeshBase::AddEdge(int a, int b, int f, bool& taken, bool& claimed) {
  taken = false;
  claimed = false;
  const int found = FindEdge(a, b);
  if (found >= 0) {
    MeshEdge& e = m_edges[static_cast<size_t>(found)];
    if (e.face < 0) {
      e.face = f;
      e.firstFace = f;
      claimed = f >= 0;
    } else {
      taken = true;
    }
    return found;
  }
  MeshEdge e;
  e.from = a;
  e.to = b;
  e.face = f;
  e.firstFace = f;
  e.angle = PlanAngle(a, b);
  m_edges.push_back(e);
  const int index = static_cast<int>(m_edges.size()) - 1;
  std::vector<int>& out = m_vertices[static_cast<size_t>(a)].outEdges;
  out.push_back(index);
  m_slot.push_back(static_cast<int>(out.size()) - 1);
  m_seen.push_back(0);
  claimed = f >= 0;
  return index;
}

void CRoofMeshBase::GiveTwin(int e) {
  if (m_edges[static_cast<size_t>(e)].twin >= 0)
    return;
  bool taken = false, claimed = false;
  const int from = m_edges[static_cast<size_t>(e)].from;
  const int to = m_edges[static_cast<size_t>(e)].to;
  const int t = AddEdge(to, from, -1, taken, claimed);
  m_edges[static_cast<size_t>(e)].twin = t;
  m_edges[static_cast<size_t>(t)].twin = e;
}

int CRoofMeshBase::AddFaceSides(const int v[4], int f) {
  // The edges this face made or claimed: when the face is not kept they go back to no face, so
  // that no edge names a face the table does not hold.
  std::vector<int> mine;
  int counted = 0;
  int last = -1;
  for (int i = 0; i < 4; ++i) {
    const int a = v[i];
    const int b = v[(i + 1) % 4];
    if (a == b)
      continue;
    bool taken = false, claimed = false;
    const int e = AddEdge(a, b, f, taken, claimed);
    if (claimed)
      mine.push_back(e);
    GiveTwin(e);
    if (!taken)
      ++counted;
    last = e;
  }
  if (counted >= 3)
    return last;
  for (int e : mine) {
    m_edges[static_cast<size_t>(e)].face = -1;
    m_edges[static_cast<size_t>(e)].firstFace = -1;
  }
  return -1;
}

void CRoofMeshBase::LinkTwinEdges() {
  const int count = GetEdgeCount();
  for (int e = 0; e < count; ++e)
    GiveTwin(e);
}

void CRoofMeshBase::SortVertexLinks() {
  for (MeshVertex& v : m_vertices) {
    std::stable_sort(v.outEdges.begin(), v.outEdges.end(), [this](int a, int b) {
      return m_edges[static_cast<size_t>(a)].angle < m_edges[static_cast<size_t>(b)].angle;
    });
    for (size_t k = 0; k < v.outEdges.size(); ++k)
      m_slot[static_cast<size_t>(v.outEdges[k])] = static_cast<int>(k);
  }
}

int CRoofMeshBase::SlotOf(int e) const { return m_slot[static_cast<size_t>(e)]; }

int CRoofMeshBase::LiveNeighbour(int v, int k, int step) const {
  const std::vector<int>& out = m_vertices[static_cast<size_t>(v)].outEdges;
  const int m = static_cast<int>(out.size());
  for (int i = 1; i <= m; ++i) {
    const int idx = ((k + step * i) % m + m) % m;
    const int e = out[static_cast<size_t>(idx)];
    if (!m_edges[static_cast<size_t>(e)].removed)
      return e;
  }
  return -1;
}

void CRoofMeshBase::WalkFailed() {
  if (m_dumped)
    return;
  m_dumped = true;
  m_dumpPath = DumpAnalysisDrawing();
  if (!m_dumpPath.empty())
    adsout << "\n 面片网格遍历失败, 分析图已写入 " << m_dumpPath;
}

int CRoofMeshBase::Next(int e) {
  if (e < 0 || e >= GetEdgeCount())
    return -1;
  const MeshEdge& edge = m_edges[static_cast<size_t>(e)];
  const int t = edge.twin;
  if (t < 0 || m_edges[static_cast<size_t>(t)].removed || m_edges[static_cast<size_t>(t)].from != edge.to) {
    WalkFailed();
    return -1;
  }
  return LiveNeighbour(edge.to, SlotOf(t), -1);
}

int CRoofMeshBase::Prev(int e) {
  if (e < 0 || e >= GetEdgeCount())
    return -1;
  const MeshEdge& edge = m_edges[static_cast<size_t>(e)];
  if (edge.removed) {
    WalkFailed();
    return -1;
  }
  const int after = LiveNeighbour(edge.from, SlotOf(e), +1);
  const int t = after >= 0 ? m_edges[static_cast<size_t>(after)].twin : -1;
  if (t < 0) {
    WalkFailed();
    return -1;
  }
  return t;
}

std::vector<int> CRoofMeshBase::Loop(int e) {
  bool closed = false;
  return Walk(e, closed);
}

std::vector<int> CRoofMeshBase::Walk(int e, bool& closed) {
  closed = false;
  std::vector<int> loop;
  if (e < 0 || e >= GetEdgeCount())
    return loop;
  // An edge can appear once; a walk that would repeat one other than the start has gone wrong.
  ++m_stamp;
  loop.push_back(e);
  m_seen[static_cast<size_t>(e)] = m_stamp;
  for (int cur = Next(e); cur >= 0; cur = Next(cur)) {
    if (cur == e) {
      closed = true;
      break;
    }
    if (m_seen[static_cast<size_t>(cur)] == m_stamp)
      break;
    m_seen[static_cast<size_t>(cur)] = m_stamp;
    loop.push_back(cur);
  }
  return loop;
}

double CRoofMeshBase::LoopPathArea(const std::vector<int>& loop) const {
  // Shoelace sum of the start positions; XPoly2D::PathArea is its negative (negative for
  // counter-clockwise).
  double twice = 0.0;
  const size_t n = loop.size();
  for (size_t i = 0; i < n; ++i) {
    const XPoint& p = m_vertices[static_cast<size_t>(m_edges[static_cast<size_t>(loop[i])].from)].pos;
    const XPoint& q = m_vertices[static_cast<size_t>(m_edges[static_cast<size_t>(loop[(i + 1) % n])].from)].pos;
    twice += p.x * q.y - q.x * p.y;
  }
  return -0.5 * twice;
}

int CRoofMeshBase::SameLoop(int n, int p) {
  // The walk is a permutation of the live edges, so p lies on n's loop exactly when walking on
  // from n meets p. Walking on from n and from p in turn ends after twice the shorter of the two
  // stretches: a merge of a small face into a large one costs the small one's length.
  const int limit = GetEdgeCount();
  int a = n, b = p;
  for (int step = 0; step < limit; ++step) {
    a = Next(a);
    b = Next(b);
    if (a < 0 || b < 0)
      return -1;
    if (a == p || b == n)
      return 1;
    if (a == n || b == p)
      return 0;
  }
  return -1; // no cycle within the edge count: not a clean mesh
}

bool CRoofMeshBase::MayRemove(int e) {
  const int t = m_edges[static_cast<size_t>(e)].twin;
  const int n = Next(e);
  const int p = Prev(e);
  if (n < 0 || p < 0)
    return false;
  if (n == e || n == t || p == e || p == t)
    return true; // a spike: its end (or start) has no other live edge
  m_edges[static_cast<size_t>(e)].removed = true;
  m_edges[static_cast<size_t>(t)].removed = true;
  bool same = false;
  std::vector<int> merged;
  int quick = -1;
  if (NeedsMergedLoop()) {
    bool closed = false;
    merged = Walk(n, closed);
    if (closed)
      quick = std::find(merged.begin(), merged.end(), p) != merged.end() ? 1 : 0;
  } else {
    quick = SameLoop(n, p);
  }
  if (quick >= 0) {
    same = quick == 1;
  } else {
    // A walk that did not close: compare the two loops as sets, edge by edge.
    merged = Loop(n);
    std::vector<int> a = merged, b = Loop(p);
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    same = a == b;
  }
  m_edges[static_cast<size_t>(e)].removed = false;
  m_edges[static_cast<size_t>(t)].removed = false;
  if (!same)
    return false; // removing e would split the boundary in two
  return !NeedsMergedLoop() || MergedLoopAllowed(merged);
}

void CRoofMeshBase::Merge(int e) {
  const int t = m_edges[static_cast<size_t>(e)].twin;
  const int f = m_edges[static_cast<size_t>(e)].face;
  const int g = m_edges[static_cast<size_t>(t)].face;
  const std::vector<int> loop = Loop(t);
  int rep = -1;
  for (int x : loop) {
    m_edges[static_cast<size_t>(x)].face = f;
    if (rep < 0 && x != t && x != e)
      rep = x;
  }
  if (rep >= 0)
    SetFaceEdge(f, rep);
  if (g != f)
    SetFaceEdge(g, -1);
  m_edges[static_cast<size_t>(e)].removed = true;
  m_edges[static_cast<size_t>(t)].removed = true;
}

int CRoofMeshBase::MergePass() {
  if (GetVertexCount() < 3 || GetEdgeCount() < 5 || GetFaceCount() < 1)
    return 0;
  int merged = 0;
  const int count = GetEdgeCount();
  for (int e = 0; e < count; ++e) {
    const MeshEdge& edge = m_edges[static_cast<size_t>(e)];
    if (!VisitEdge(e) || edge.removed || edge.face < 0 || edge.twin < 0)
      continue;
    if (!EdgeMayMerge(e))
      continue;
    const int t = m_edges[static_cast<size_t>(e)].twin;
    const MeshEdge& twin = m_edges[static_cast<size_t>(t)];
    if (twin.removed || twin.face < 0 || !EdgeMayMerge(t))
      continue;
    if (!MayRemove(e))
      continue;
    Merge(e);
    ++merged;
  }
  return merged;
}

int CRoofMeshBase::Simplify() {
  int total = 0;
  for (int n = MergePass(); n > 0; n = MergePass())
    total += n;
  return total;
}
