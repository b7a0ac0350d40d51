// PickSet.cpp - sets of picked entities over the host's selection sets.
#include "draftkernel/PickSet.h"

#include "cad/EdHighlight.h"
#include "cad/AcDbEntity.h"
#include "cad/AcDbExtents.h"
#include "cad/AdsCodes.h"
#include "cad/AcutResbuf.h"
#include "cad/EdRegen.h"
#include "cad/EdSelection.h"
#include "draftkernel/XPointList.h"

#include <algorithm>

// Common ending of the Get overloads. Any code but RTNORM is passed on with the old members kept,
// so a cancelled pick loses nothing. On RTNORM it takes over the host set, copies its ids and
// frees it.
int PickSet::TakeSelection(int rc, const std::int64_t* ss) {
  if (rc != RTNORM)
    return rc;
  Clear();
  std::int32_t n = 0;
  acedSSLength(ss, &n);
  for (std::int32_t i = 0; i < n; ++i) {
    ads_name e;
    AcDbObjectId id;
    if (acedSSName(ss, i, e) == RTNORM && acdbGetObjectId(id, e) == Acad::eOk)
      Add(id);
  }
  acedSSFree(ss);
  // The host may report success while no entity name resolves to an id; the set is then empty and
  // the answer is RTERROR.
  return m_ids.empty() ? RTERROR : RTNORM;
}

int PickSet::Get(const char* mode, const resbuf* filter) {
  ads_name ss = {0, 0};
  return TakeSelection(acedSSGet(mode, nullptr, nullptr, filter, ss), ss);
}

int PickSet::Get(const char* mode, const XPoint& pt1, const XPoint& pt2, const resbuf* filter) {
  ads_point a = {pt1.x, pt1.y, pt1.z}, b = {pt2.x, pt2.y, pt2.z};
  ads_name ss = {0, 0};
  return TakeSelection(acedSSGet(mode, a, b, filter, ss), ss);
}

int PickSet::Get(const char* mode, const XPointList& polygon, const resbuf* filter) {
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  // Chains the corners as RT3DPOINT buffers in polygon order; `head` stays null for an empty
  // polygon.
  for (const XPoint& p : polygon) {
    resbuf* rb = acutNewRb(RT3DPOINT);
    rb->resval.rpoint[0] = p.x;
    rb->resval.rpoint[1] = p.y;
    rb->resval.rpoint[2] = p.z;
    (tail ? tail->rbnext : head) = rb;
    tail = rb;
  }
  ads_name ss = {0, 0};
  const int rc = acedSSGet(mode, head, nullptr, filter, ss);
  // Freed before the result is looked at, so the chain goes on every outcome; `filter` stays the
  // caller's.
  acutRelRb(head);
  return TakeSelection(rc, ss);
}

int PickSet::Get(const char* mode, const char* addPrompt, const char* removePrompt, const resbuf* filter) {
  // The two prompts travel in the argument that carries the first point in the other overloads.
  const char* prompts[2] = {addPrompt, removePrompt};
  ads_name ss = {0, 0};
  return TakeSelection(acedSSGet(mode, prompts, nullptr, filter, ss), ss);
}

int PickSet::SetPickFirst() const {
  if (m_ids.empty())
    return acedSSSetFirst(nullptr, nullptr);
  ads_name ss = {0, 0};
  // With both leading arguments null, acedSSAdd makes a new empty set, which the loop then fills.
  if (acedSSAdd(nullptr, nullptr, ss) != RTNORM)
    return RTERROR;
  int rc = RTNORM;
  for (const AcDbObjectId& id : m_ids) {
    ads_name e = {0, 0};
    ads_name same = {0, 0};
    if (acdbGetAdsName(e, id) != Acad::eOk || acedSSAdd(e, ss, same) != RTNORM) {
      rc = RTERROR;
      break;
    }
  }
  if (rc == RTNORM)
    rc = acedSSSetFirst(ss, nullptr);
  // Reached after a refused member as well, so the temporary set is freed either way.
  acedSSFree(ss);
  return rc;
}

bool PickSet::Has(AcDbObjectId id) const { return m_members.count(id) != 0; }

bool PickSet::Add(AcDbObjectId id) {
  // m_members decides whether the id is new and m_ids keeps the order of adding; both must change
  // together.
  if (id.isNull() || !m_members.insert(id).second)
    return false;
  m_ids.push_back(id);
  return true;
}

bool PickSet::Remove(AcDbObjectId id) {
  if (m_members.erase(id) == 0)
    return false;
  // The find cannot miss, since an id in m_members is also in m_ids. It walks the vector, so
  // removal costs time in proportion to the set's size.
  m_ids.erase(std::find(m_ids.begin(), m_ids.end(), id));
  return true;
}

PickSet& PickSet::operator+=(const PickSet& o) {
  // Adding a set to itself is harmless: Add refuses each id, so the vector being walked does not
  // grow.
  for (AcDbObjectId id : o.m_ids)
    Add(id);
  return *this;
}

PickSet PickSet::BaseFilter(const resbuf* filter) const {
  // The result carries this set's flag; a null filter keeps every member.
  PickSet out(m_flag);
  if (filter == nullptr) {
    out.m_ids = m_ids;
    out.m_members = m_members;
    return out;
  }
  std::vector<AcDbObjectId> kept;
  EdFilterEntities(m_ids, filter, kept);
  for (AcDbObjectId id : kept)
    out.Add(id);
  return out;
}

// Members that cannot be opened or have no extents are skipped. When none contributes, minPt and
// maxPt are left as they were.
bool PickSet::GetExtend(XPoint& minPt, XPoint& maxPt) const {
  AcDbExtents all;
  bool any = false;
  for (AcDbObjectId id : m_ids) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
      continue;
    AcDbExtents ext;
    if (e->getGeomExtents(ext) == Acad::eOk) {
      all.addPoint(ext.minPoint());
      all.addPoint(ext.maxPoint());
      any = true;
    }
    e->close();
  }
  if (any) {
    minPt = XPoint(all.minPoint());
    maxPt = XPoint(all.maxPoint());
  }
  return any;
}

// Not all or nothing: a member that fails is passed over and the others stay transformed, so
// compare the result with GetCount() to notice a partial change.
int PickSet::Transform(const AcGeMatrix3d& xform) {
  int done = 0;
  for (AcDbObjectId id : m_ids) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk)
      continue;
    if (e->transformBy(xform) == Acad::eOk)
      ++done;
    // Closed whether or not the transform worked, as an object left open for write would refuse
    // later opens.
    e->close();
  }
  return done;
}

int PickSet::Redraw(int mode) const {
  if (m_ids.empty() || mode < 1 || mode > 4)
    return RTERROR;
  // 3 highlights the entities, 4 takes the highlight off; 1 and 2 only redraw them.
  if (mode == 3 || mode == 4)
    for (AcDbObjectId id : m_ids)
      EdHighlight(id, mode == 3);
  return acdbQueueForRegen(m_ids.data(), GetCount());
}

int PickSet::Delete() {
  int done = 0;
  for (AcDbObjectId id : m_ids) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk)
      continue;
    if (e->erase() == Acad::eOk)
      ++done;
    e->close();
  }
  // Ids whose erase failed are dropped too, so afterwards only the returned count hints at them.
  Clear();
  return done;
}
