// EdSelection.cpp - selection sets, filters applied to entities, picks.
#include "cad/EdSelection.h"

#include "cad/AcApDocManager.h"
#include "cad/AcDbBlockTableRecord.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/AcDbEntity.h"
#include "cad/AcRxClass.h"
#include "cad/AcutResbuf.h"
#include "cad/DbEntityIndex.h"
#include "cad/EdKeywords.h"
#include "cad/EdPrompts.h"
#include "cad/EdResponder.h"
#include "cad/EdSelectionFilter.h"

#include "base/AdsOut.h"
#include "base/NumberText.h"
#include "base/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Ids = std::vector<AcDbObjectId>;

std::map<std::int64_t, Ids> g_sets;
std::int64_t g_nextSet = 1;
Ids g_previous;
Ids g_pickFirst;
EdSSOtherCallback g_otherCallback = nullptr;

std::int64_t NewSet(Ids ids) {
  const std::int64_t token = g_nextSet++;
  g_sets[token] = std::move(ids);
  return token;
}

Ids* FindSet(const ads_name ss) {
  if (!ss)
    return nullptr;
  auto it = g_sets.find(ss[0]);
  return it == g_sets.end() ? nullptr : &it->second;
}

void Name(ads_name out, std::int64_t token) {
  out[0] = token;
  out[1] = 0;
}

// Model-space entities of the working drawing in handle order.
Ids AllEntities() {
  AcDbDatabase* db = acdbWorkingDatabase();
  if (!db)
    return {};
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk)
    return {};
  const Ids ids = ms->entityIds(false);
  ms->close();
  // Each handle is read once: reading it checks that the id is live, too dear for every comparison.
  std::vector<std::pair<std::uint64_t, AcDbObjectId>> keyed;
  keyed.reserve(ids.size());
  for (const AcDbObjectId& id : ids)
    keyed.emplace_back(id.handle().value(), id);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  Ids sorted;
  sorted.reserve(keyed.size());
  for (const auto& k : keyed)
    sorted.push_back(k.second);
  return sorted;
}

bool Extents(const AcDbObjectId& id, AcDbExtents& ext) {
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
    return false;
  const bool ok = e->getGeomExtents(ext) == Acad::eOk;
  e->close();
  return ok;
}

// What the filter sees of an entity: type, layer, colour, its applications and, when the filter
// asks for other codes (`filed`), its filed items.
bool Subject(const AcDbObjectId& id, EdFilterSubject& s, bool filed) {
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
    return false;
  s.values.insert({0, EdFilterValue::Text(0, e->isA()->dxfName())});
  s.values.insert({8, EdFilterValue::Text(8, e->layer())});
  s.values.insert({62, EdFilterValue::Number(62, e->colorIndex())});
  for (const auto& [app, items] : e->xDataItems())
    s.xdataApps.push_back(app);
  if (!filed) {
    e->close();
    return true;
  }
  AcDbDxfFiler filer(id.database());
  e->dxfOutFields(&filer);
  e->close();
  for (const AcDbResValue& v : filer.items()) {
    const int c = v.code();
    if (c == 0 || c == 8 || c == 62 || c == 100)
      continue;
    switch (v.type()) {
    case AcDbResValue::kText:
      s.values.insert({c, EdFilterValue::Text(c, v.textValue())});
      break;
    case AcDbResValue::kReal:
      s.values.insert({c, EdFilterValue::Number(c, v.realValue())});
      break;
    case AcDbResValue::kPoint:
      s.values.insert({c, EdFilterValue::Point(c, v.pointValue()[0], v.pointValue()[1], v.pointValue()[2])});
      break;
    default:
      if (AcDbResValue::isIntegerType(v.type()))
        s.values.insert({c, EdFilterValue::Number(c, static_cast<double>(v.intValue()))});
      break;
    }
  }
  return true;
}

// Reads a filter chain. A malformed item makes the filter refuse everything.
bool ReadFilter(const resbuf* rb, EdSelectionFilter& filter) {
  std::vector<EdFilterValue> items;
  for (; rb; rb = rb->rbnext) {
    // The entity type may come as RTDXF0, the name of group 0 in lists that 0 would end.
    const int c = rb->restype == RTDXF0 ? 0 : rb->restype;
    if (c == -3) {
      items.push_back(EdFilterValue::Text(-3, ""));
      continue;
    }
    if (c == -4 || c == 1001 || (c >= 0 && c <= 9)) {
      if (!rb->resval.rstring)
        return false;
      items.push_back(EdFilterValue::Text(c, rb->resval.rstring));
      continue;
    }
    switch (AcDbResValue::typeOfCode(c)) {
    case AcDbResValue::kText:
      if (!rb->resval.rstring)
        return false;
      items.push_back(EdFilterValue::Text(c, rb->resval.rstring));
      break;
    case AcDbResValue::kReal:
      items.push_back(EdFilterValue::Number(c, rb->resval.rreal));
      break;
    case AcDbResValue::kPoint:
      items.push_back(EdFilterValue::Point(c, rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]));
      break;
    case AcDbResValue::kInt8:
    case AcDbResValue::kInt16:
    case AcDbResValue::kBool:
      items.push_back(EdFilterValue::Number(c, rb->resval.rint));
      break;
    case AcDbResValue::kInt32:
    case AcDbResValue::kInt64:
      items.push_back(EdFilterValue::Number(c, static_cast<double>(rb->resval.rlong)));
      break;
    default:
      return false;
    }
  }
  std::string error;
  if (!filter.set(items, &error)) {
    adsout << "\n选择过滤器有误: " << error << "\n";
    return false;
  }
  return true;
}

// A user-system point as a world point.
AcGePoint3d ToWorld(const double p[3]) {
  AcApDocument* doc = curDoc();
  const AcGePoint3d u(p[0], p[1], p[2]);
  return doc ? doc->viewState().ucsToWorld() * u : u;
}

struct Box {
  double x0, y0, x1, y1;
};

Box BoxOf(const AcGePoint3d& a, const AcGePoint3d& b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool Inside(const AcDbExtents& e, const Box& w) {
  return e.minPoint().x >= w.x0 && e.maxPoint().x <= w.x1 && e.minPoint().y >= w.y0 && e.maxPoint().y <= w.y1;
}

bool Crosses(const AcDbExtents& e, const Box& w) {
  return e.minPoint().x <= w.x1 && e.maxPoint().x >= w.x0 && e.minPoint().y <= w.y1 && e.maxPoint().y >= w.y0;
}

using Polygon = std::vector<AcGePoint2d>;

bool PointInPolygon(double x, double y, const Polygon& poly) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const AcGePoint2d& a = poly[i];
    const AcGePoint2d& b = poly[j];
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
      in = !in;
  }
  return in;
}

bool SegmentsCross(const AcGePoint2d& p, const AcGePoint2d& q, const AcGePoint2d& r, const AcGePoint2d& s) {
  auto cross = [](const AcGePoint2d& o, const AcGePoint2d& a, const AcGePoint2d& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  const double d1 = cross(r, s, p), d2 = cross(r, s, q), d3 = cross(p, q, r), d4 = cross(p, q, s);
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

bool BoxInPolygon(const AcDbExtents& e, const Polygon& poly) {
  const double xs[2] = {e.minPoint().x, e.maxPoint().x};
  const double ys[2] = {e.minPoint().y, e.maxPoint().y};
  for (double x : xs)
    for (double y : ys)
      if (!PointInPolygon(x, y, poly))
        return false;
  return true;
}

bool BoxCrossesPolygon(const AcDbExtents& e, const Polygon& poly) {
  const Box b{e.minPoint().x, e.minPoint().y, e.maxPoint().x, e.maxPoint().y};
  const AcGePoint2d c[4] = {{b.x0, b.y0}, {b.x1, b.y0}, {b.x1, b.y1}, {b.x0, b.y1}};
  for (const AcGePoint2d& p : c)
    if (PointInPolygon(p.x, p.y, poly))
      return true;
  for (const AcGePoint2d& p : poly)
    if (p.x >= b.x0 && p.x <= b.x1 && p.y >= b.y0 && p.y <= b.y1)
      return true;
  for (std::size_t i = 0; i < poly.size(); ++i)
    for (int k = 0; k < 4; ++k)
      if (SegmentsCross(poly[i], poly[(i + 1) % poly.size()], c[k], c[(k + 1) % 4]))
        return true;
  return false;
}

// The model-space entities whose extents meet the box (world x-y), with their extents, in handle
// order: through the drawing's index, which keeps each entity's extents until it changes.
std::vector<DbEntityIndex::Hit> Near(const Box& w) {
  std::vector<DbEntityIndex::Hit> hits;
  if (AcDbDatabase* db = acdbWorkingDatabase())
    db->entityIndex().query(w.x0, w.y0, w.x1, w.y1, hits);
  return hits;
}

// The smallest entity whose extents hold the point (world x-y).
AcDbObjectId PickAt(const AcGePoint3d& w) {
  AcDbObjectId best;
  double bestArea = 0.0;
  for (const DbEntityIndex::Hit& h : Near({w.x, w.y, w.x, w.y})) {
    const AcDbExtents& e = h.extents;
    if (w.x < e.minPoint().x || w.x > e.maxPoint().x || w.y < e.minPoint().y || w.y > e.maxPoint().y)
      continue;
    const double area = (e.maxPoint().x - e.minPoint().x) * (e.maxPoint().y - e.minPoint().y);
    if (best.isNull() || area < bestArea) {
      best = h.id;
      bestArea = area;
    }
  }
  return best;
}

// The entities inside ("W") or crossing ("C") the window.
Ids InWindow(const Box& w, bool inside) {
  Ids found;
  for (const DbEntityIndex::Hit& h : Near(w))
    if (inside ? Inside(h.extents, w) : Crosses(h.extents, w))
      found.push_back(h.id);
  return found;
}

bool ParseXyz(std::string_view text, double out[3]) {
  const std::vector<std::string> parts = Split(Trim(text), ",", true);
  if (parts.size() < 2 || parts.size() > 3)
    return false;
  out[2] = 0.0;
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (!ParseDouble(parts[i], out[i]) || !std::isfinite(out[i]))
      return false;
  return true;
}

// Resolves an object answer ("handle=1A", "ename=N", a point) to an entity of the drawing.
AcDbObjectId ObjectOf(const std::string& answer) {
  if (StartsWithNoCase(answer, "handle=")) {
    AcDbDatabase* db = acdbWorkingDatabase();
    AcDbObjectId id;
    const std::string hex = Trim(answer.substr(7));
    if (!db || hex.empty() || db->getAcDbObjectId(id, false, AcDbHandle(hex.c_str())) != Acad::eOk || id.isErased())
      return {};
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
      return {};
    e->close();
    return id;
  }
  if (StartsWithNoCase(answer, "ename=")) {
    long long token = 0;
    if (!ParseInt64(answer.substr(6), token))
      return {};
    return AcDbObjectId::fromToken(token);
  }
  double p[3];
  if (ParseXyz(answer, p))
    return PickAt(ToWorld(p));
  return {};
}

void AddUnique(Ids& to, const AcDbObjectId& id) {
  if (!id.isNull() && std::find(to.begin(), to.end(), id) == to.end())
    to.push_back(id);
}

Ids Filtered(const Ids& ids, const EdSelectionFilter* filter) {
  if (!filter)
    return ids;
  const bool filed = filter->needsFiledItems();
  Ids out;
  for (const AcDbObjectId& id : ids) {
    EdFilterSubject s;
    if (Subject(id, s, filed) && filter->matches(s))
      out.push_back(id);
  }
  return out;
}

bool AskCorner(const char* prompt, const double* base, double out[3]) {
  acedInitGet(RSG_NONULL);
  return base ? acedGetCorner(base, prompt, out) == RTNORM : acedGetPoint(nullptr, prompt, out) == RTNORM;
}

// The interactive selection. Returns RTNORM (also for an empty set: the caller decides), or RTCAN.
int AskObjects(Ids& set, const EdSelectionFilter* filter, const char* addPrompt, const char* removePrompt,
               bool single, const EdKeywords& keywords) {
  bool removing = false;
  const std::string add = addPrompt ? addPrompt : "\n选择对象: ";
  const std::string remove = removePrompt ? removePrompt : "\n删除对象: ";
  for (;;) {
    const std::string& prompt = removing ? remove : add;
    adsout << prompt;
    std::string answer;
    if (!EdAsk(EdAskKind::kSelection, prompt, answer) || answer == kEdCancelAnswer) {
      EdNoteCancel();
      return RTCAN;
    }
    const std::string a = Trim(answer);
    if (a.empty())
      return RTNORM;
    Ids found;
    std::string global;
    if (EqualsNoCase(a, "ALL")) {
      found = AllEntities();
    } else if (EqualsNoCase(a, "W") || EqualsNoCase(a, "C")) {
      double p1[3], p2[3];
      if (!AskCorner("\n指定第一个角点: ", nullptr, p1) || !AskCorner("\n指定对角点: ", p1, p2)) {
        EdNoteCancel();
        return RTCAN;
      }
      found = InWindow(BoxOf(ToWorld(p1), ToWorld(p2)), EqualsNoCase(a, "W"));
    } else if (EqualsNoCase(a, "P")) {
      found = g_previous;
    } else if (EqualsNoCase(a, "L")) {
      const Ids all = AllEntities();
      if (!all.empty())
        found.push_back(all.back());
    } else if (EqualsNoCase(a, "R")) {
      removing = true;
      continue;
    } else if (EqualsNoCase(a, "A")) {
      removing = false;
      continue;
    } else if (keywords.Match(a, &global) >= 0) {
      EdSetLastInput(global);
      if (g_otherCallback)
        acutRelRb(g_otherCallback(global.c_str()));
      continue;
    } else if (StartsWithNoCase(a, "ss=")) {
      long long token = 0;
      if (ParseInt64(a.substr(3), token)) {
        const ads_name named = {token, 0};
        if (const Ids* s = FindSet(named))
          found = *s;
      }
    } else {
      const AcDbObjectId id = ObjectOf(a);
      if (id.isNull()) {
        if (g_otherCallback) {
          acutRelRb(g_otherCallback(a.c_str()));
          continue;
        }
        adsout << "\n*无效选择*";
        continue;
      }
      found.push_back(id);
    }
    const Ids kept = Filtered(found, filter);
    if (kept.size() < found.size())
      adsout << "\n已滤除 " << static_cast<int>(found.size() - kept.size()) << " 个。";
    std::size_t changed = 0;
    for (const AcDbObjectId& id : kept) {
      auto it = std::find(set.begin(), set.end(), id);
      if (removing && it != set.end()) {
        set.erase(it);
        ++changed;
      } else if (!removing && it == set.end()) {
        set.push_back(id);
        ++changed;
      }
    }
    adsout << "\n找到 " << static_cast<int>(kept.size()) << " 个";
    if (single && !set.empty())
      return RTNORM;
  }
}

} // namespace

int acedSSGet(const char* mode, const void* pt1, const void* pt2, const resbuf* filterList, ads_name ss) {
  if (!ss)
    return RTERROR;
  EdSelectionFilter filter;
  const bool hasFilter = filterList != nullptr;
  if (hasFilter && !ReadFilter(filterList, filter))
    return RTERROR;
  const EdSelectionFilter* f = hasFilter ? &filter : nullptr;
  const std::string m = AsciiUpper(mode ? mode : "");
  Ids set;
  if (m.empty() || m[0] == ':') {
    const char* addPrompt = nullptr;
    const char* removePrompt = nullptr;
    if (m.find(":$") != std::string::npos && pt1) {
      const char* const* prompts = static_cast<const char* const*>(pt1);
      addPrompt = prompts[0];
      removePrompt = prompts[1];
    }
    // Keywords of a preceding acedInitGet serve this selection.
    const EdKeywords keywords(EdTakeInitKeywords());
    const int rc = AskObjects(set, f, addPrompt, removePrompt, m.find(":S") != std::string::npos, keywords);
    if (rc != RTNORM)
      return rc;
  } else if (m == "X") {
    set = Filtered(AllEntities(), f);
  } else if (m == "W" || m == "C") {
    if (!pt1 || !pt2)
      return RTERROR;
    const Box w = BoxOf(ToWorld(static_cast<const double*>(pt1)), ToWorld(static_cast<const double*>(pt2)));
    set = Filtered(InWindow(w, m == "W"), f);
  } else if (m == "CP" || m == "WP") {
    Polygon poly;
    for (const resbuf* rb = static_cast<const resbuf*>(pt1); rb; rb = rb->rbnext) {
      if (rb->restype != RTPOINT && rb->restype != RT3DPOINT)
        return RTERROR;
      const AcGePoint3d w = ToWorld(rb->resval.rpoint);
      poly.push_back({w.x, w.y});
    }
    if (poly.size() < 3)
      return RTERROR;
    // Inside or crossing the polygon means meeting its box.
    Box around{poly[0].x, poly[0].y, poly[0].x, poly[0].y};
    for (const AcGePoint2d& p : poly)
      around = {std::min(around.x0, p.x), std::min(around.y0, p.y), std::max(around.x1, p.x), std::max(around.y1, p.y)};
    Ids hit;
    for (const DbEntityIndex::Hit& h : Near(around))
      if (m == "WP" ? BoxInPolygon(h.extents, poly) : BoxCrossesPolygon(h.extents, poly))
        hit.push_back(h.id);
    set = Filtered(hit, f);
  } else if (m == "I") {
    set = Filtered(g_pickFirst, f);
  } else if (m == "P") {
    set = Filtered(g_previous, f);
  } else if (m == "L") {
    const Ids all = AllEntities();
    if (!all.empty())
      set = Filtered({all.back()}, f);
  } else {
    return RTERROR;
  }
  if (set.empty())
    return RTERROR;
  g_previous = set;
  Name(ss, NewSet(std::move(set)));
  return RTNORM;
}

int acedSSFree(const ads_name ss) { return (ss && g_sets.erase(ss[0]) > 0) ? RTNORM : RTERROR; }

int acedSSLength(const ads_name ss, std::int32_t* length) {
  const Ids* s = FindSet(ss);
  if (!s || !length)
    return RTERROR;
  *length = static_cast<std::int32_t>(s->size());
  return RTNORM;
}

int acedSSName(const ads_name ss, std::int32_t i, ads_name entity) {
  const Ids* s = FindSet(ss);
  if (!s || !entity || i < 0 || static_cast<std::size_t>(i) >= s->size())
    return RTERROR;
  return acdbGetAdsName(entity, (*s)[static_cast<std::size_t>(i)]) == Acad::eOk ? RTNORM : RTERROR;
}

int acedSSAdd(const ads_name entity, const ads_name ss, ads_name result) {
  if (!result)
    return RTERROR;
  AcDbObjectId id;
  if (entity && acdbGetObjectId(id, entity) != Acad::eOk)
    return RTERROR;
  if (!ss) {
    Ids ids;
    AddUnique(ids, id);
    Name(result, NewSet(std::move(ids)));
    return RTNORM;
  }
  Ids* s = FindSet(ss);
  if (!s)
    return RTERROR;
  AddUnique(*s, id);
  Name(result, ss[0]);
  return RTNORM;
}

int acedSSDel(const ads_name entity, const ads_name ss) {
  Ids* s = FindSet(ss);
  AcDbObjectId id;
  if (!s || !entity || acdbGetObjectId(id, entity) != Acad::eOk)
    return RTERROR;
  auto it = std::find(s->begin(), s->end(), id);
  if (it == s->end())
    return RTERROR;
  s->erase(it);
  return RTNORM;
}

int acedSSMemb(const ads_name entity, const ads_name ss) {
  const Ids* s = FindSet(ss);
  AcDbObjectId id;
  if (!s || !entity || acdbGetObjectId(id, entity) != Acad::eOk)
    return RTERROR;
  return std::find(s->begin(), s->end(), id) != s->end() ? RTNORM : RTERROR;
}

int acedSSSetFirst(const ads_name pickSet, const ads_name) {
  if (!pickSet) {
    g_pickFirst.clear();
    return RTNORM;
  }
  const Ids* s = FindSet(pickSet);
  if (!s)
    return RTERROR;
  g_pickFirst = *s;
  return RTNORM;
}

int acedSSGetFirst(resbuf** gripSet, resbuf** pickSet) {
  if (gripSet)
    *gripSet = nullptr;
  if (!pickSet)
    return RTNORM;
  *pickSet = nullptr;
  if (g_pickFirst.empty())
    return RTNORM;
  resbuf* rb = acutNewRb(RTPICKS);
  Name(rb->resval.rlname, NewSet(g_pickFirst));
  *pickSet = rb;
  return RTNORM;
}

EdSSOtherCallback acedSSSetOtherCallbackPtr(EdSSOtherCallback callback) {
  EdSSOtherCallback previous = g_otherCallback;
  g_otherCallback = callback;
  return previous;
}

int acedEntSel(const char* prompt, ads_name entity, ads_point point) {
  const EdKeywords keywords(EdTakeInitKeywords());
  const std::string text = prompt ? prompt : "\n选择对象: ";
  adsout << text;
  std::string answer;
  if (!EdAsk(EdAskKind::kEntity, text, answer) || answer == kEdCancelAnswer) {
    EdNoteCancel();
    return RTCAN;
  }
  const std::string a = Trim(answer);
  if (a.empty())
    return RTNONE;
  std::string global;
  if (keywords.Match(a, &global) >= 0) {
    EdSetLastInput(global);
    return RTKWORD;
  }
  const AcDbObjectId id = ObjectOf(a);
  if (id.isNull() || !entity) {
    adsout << "\n未选中对象。";
    return RTERROR;
  }
  acdbGetAdsName(entity, id);
  if (point) {
    double p[3] = {0.0, 0.0, 0.0};
    if (!ParseXyz(a, p)) {
      // Picked by handle: the point is the middle of the entity's extents, in user coordinates.
      AcDbExtents e;
      if (Extents(id, e)) {
        const AcGePoint3d mid(0.5 * (e.minPoint().x + e.maxPoint().x), 0.5 * (e.minPoint().y + e.maxPoint().y),
                              0.5 * (e.minPoint().z + e.maxPoint().z));
        AcApDocument* doc = curDoc();
        const AcGePoint3d u = doc ? doc->viewState().worldToUcs() * mid : mid;
        p[0] = u.x, p[1] = u.y, p[2] = u.z;
      }
    }
    point[0] = p[0], point[1] = p[1], point[2] = p[2];
  }
  return RTNORM;
}

int acdbEntLast(ads_name entity) {
  const Ids all = AllEntities();
  if (all.empty() || !entity)
    return RTERROR;
  return acdbGetAdsName(entity, all.back()) == Acad::eOk ? RTNORM : RTERROR;
}

bool EdObjectsOfAnswer(const std::string& answer, std::vector<AcDbObjectId>& ids) {
  const std::string a = Trim(answer);
  if (StartsWithNoCase(a, "ss=")) {
    long long token = 0;
    if (!ParseInt64(a.substr(3), token))
      return false;
    const ads_name named = {token, 0};
    const Ids* s = FindSet(named);
    if (!s)
      return false;
    ids.insert(ids.end(), s->begin(), s->end());
    return true;
  }
  const AcDbObjectId id = ObjectOf(a);
  if (id.isNull())
    return false;
  ids.push_back(id);
  return true;
}

bool EdFilterEntities(const std::vector<AcDbObjectId>& ids, const resbuf* filterList, std::vector<AcDbObjectId>& kept) {
  kept.clear();
  EdSelectionFilter filter;
  if (filterList && !ReadFilter(filterList, filter))
    return false;
  AcDbDatabase* db = acdbWorkingDatabase();
  if (!db)
    return true;
  const AcDbObjectId ms = db->modelSpaceId();
  Ids members;
  for (const AcDbObjectId& id : ids) {
    if (id.database() != db || !id.isValid() || id.isErased())
      continue;
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
      continue;
    const bool inModelSpace = e->ownerId() == ms;
    e->close();
    if (inModelSpace)
      members.push_back(id);
  }
  kept = Filtered(members, filterList ? &filter : nullptr);
  return true;
}

bool EdDrawingExtents(double minPt[3], double maxPt[3]) {
  AcDbDatabase* db = acdbWorkingDatabase();
  if (!db)
    return false;
  std::vector<DbEntityIndex::Hit> hits;
  db->entityIndex().all(hits);
  bool any = false;
  for (const DbEntityIndex::Hit& h : hits) {
    const AcDbExtents& e = h.extents;
    for (int i = 0; i < 3; ++i) {
      minPt[i] = any ? std::min(minPt[i], e.minPoint()[i]) : e.minPoint()[i];
      maxPt[i] = any ? std::max(maxPt[i], e.maxPoint()[i]) : e.maxPoint()[i];
    }
    any = true;
  }
  return any;
}
