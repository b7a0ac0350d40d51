// PickSet.h - a set of picked entities of the current drawing.
//
// The set keeps entity ids (not a host selection set, so it lives as long as the caller wants and
// copies freely). Get selects through the host (EdSelection.h) with its modes and filter lists and
// replaces the set's content; Add collects ids by hand. Answers follow the host: 5100 (RTNORM)
// when something was selected, RTCAN when the user cancelled, RTERROR otherwise.
#pragma once

#include "cad/AcDbObjectId.h"
#include "draftkernel/XPoint.h"

class AcGeMatrix3d;
class XPointList;

#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

struct resbuf;

class PickSet {
public:
  // flag is kept for callers that pass one (2: a set collected by hand); it changes nothing.
  explicit PickSet(int flag = 0) : m_flag(flag) {}

  // Selects with a host mode ("X", "W", "C", "I", "P", "L", "" to ask, ...); points are in the
  // user coordinate system (mm).
  int Get(const char* mode, const resbuf* filter = nullptr);
  int Get(const char* mode, const XPoint& pt1, const XPoint& pt2, const resbuf* filter = nullptr);
  // Selects with a polygon mode ("CP" crossing, "WP" inside) along the points (user coordinate
  // system, mm); RTERROR for fewer than three points.
  int Get(const char* mode, const XPointList& polygon, const resbuf* filter = nullptr);
  // Asks the user (mode ":$", optionally with ":S" etc. before it) with an add prompt and a remove
  // prompt (either may be null).
  int Get(const char* mode, const char* addPrompt, const char* removePrompt, const resbuf* filter);

  int GetCount() const { return static_cast<int>(m_ids.size()); }
  bool IsEmpty() const { return m_ids.empty(); }
  AcDbObjectId GetAt(int i) const { return i >= 0 && i < GetCount() ? m_ids[static_cast<size_t>(i)] : AcDbObjectId(); }
  const std::vector<AcDbObjectId>& GetIds() const { return m_ids; }
  bool Has(AcDbObjectId id) const;
  // Adds an id not in the set yet; false for a null id or one already there.
  bool Add(AcDbObjectId id);
  bool Remove(AcDbObjectId id);
  void Clear() {
    m_ids.clear();
    m_members.clear();
  }
  // Adds the other set's ids that this one lacks, in their order.
  PickSet& operator+=(const PickSet& o);
  // The members that pass a filter list (in set order).
  PickSet BaseFilter(const resbuf* filter) const;
  // The extents of the members that have extents (world, mm); false when none has.
  bool GetExtend(XPoint& minPt, XPoint& maxPt) const;
  // Makes the members the host's pick-first selection (an empty set clears it). 5100 (RTNORM), or
  // RTERROR when the host refuses a member.
  int SetPickFirst() const;
  int GetFlag() const { return m_flag; }

  // Transforms every member that can be opened for write by the matrix (world coordinates); the
  // number transformed.
  int Transform(const AcGeMatrix3d& xform);
  // Asks the host to redraw the members (mode 1 redraw, 2 hide, 3 highlight, 4 unhighlight, as the
  // host's redraw takes them; this host queues the members for regeneration, EdRegen.h). RTNORM, or
  // RTERROR for an empty set or another mode.
  int Redraw(int mode = 1) const;
  // Erases every member that can be opened for write and empties the set; the number erased.
  int Delete();

private:
  int TakeSelection(int rc, const std::int64_t* ss);
  struct IdHash {
    std::size_t operator()(const AcDbObjectId& id) const { return std::hash<const void*>()(id.stub()); }
  };

  std::vector<AcDbObjectId> m_ids;
  // The same ids, so that asking whether one is a member costs no walk over the set.
  std::unordered_set<AcDbObjectId, IdHash> m_members;
  int m_flag = 0;
};
